#include "hospital/Register.h"

void orl_register_hospital_frmPFVDetail();
void orl_register_hospital_frmRFVDetail();

// Each window of the level registers itself here, one line per unit.

namespace orl {
void registerHospital()
{
    orl_register_hospital_frmPFVDetail();
    orl_register_hospital_frmRFVDetail();
}
} // namespace orl
