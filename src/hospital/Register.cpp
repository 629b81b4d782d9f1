#include "hospital/Register.h"

// Each window of the level registers itself here, one line per unit.

void orl_register_hospital_frmBuildDoctor();
void orl_register_hospital_frmBuildSupplier();

namespace orl {
void registerHospital()
{
    orl_register_hospital_frmBuildDoctor();
    orl_register_hospital_frmBuildSupplier();
}
} // namespace orl
