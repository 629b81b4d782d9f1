#include "hospital/Register.h"

void orl_register_hospital_frmPFVDetail();
void orl_register_hospital_frmRFVDetail();
void orl_register_hospital_frmPFVEntry();

// Each window of the level registers itself here, one line per unit.
void orl_register_hospital_frmBuildPayroll();
void orl_register_hospital_frmDataImport();

namespace orl {
void registerHospital()
{
    orl_register_hospital_frmBuildPayroll();
    orl_register_hospital_frmDataImport();
    orl_register_hospital_frmPFVDetail();
    orl_register_hospital_frmRFVDetail();
    orl_register_hospital_frmPFVEntry();
}
} // namespace orl
