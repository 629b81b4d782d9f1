#include "hospital/Register.h"

// Each window of the level registers itself here, one line per unit.
void orl_register_hospital_frmBuildPayroll();
void orl_register_hospital_frmDataImport();

namespace orl {
void registerHospital()
{
    orl_register_hospital_frmBuildPayroll();
    orl_register_hospital_frmDataImport();
}
} // namespace orl
