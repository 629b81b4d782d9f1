/*
 * Registers the hospital windows by calling one routine per window unit, in the order listed. The
 * routines are declared here and not in headers, so a new window needs both a declaration and a
 * call.
 */
#include "hospital/Register.h"

// These stand outside any namespace, so each unit must define its routine at global scope with the
// same signature, or the program does not link.
void orl_register_hospital_frmPFVDetail();
void orl_register_hospital_frmRFVDetail();
void orl_register_hospital_frmPFVEntry();

// Each window of the level registers itself here, one line per unit.
void orl_register_hospital_frmBuildPayroll();
void orl_register_hospital_frmDataImport();

void orl_register_hospital_frmBuildDoctor();
void orl_register_hospital_frmBuildSupplier();
void orl_register_hospital_frmBuildAR();
void orl_register_hospital_frmBuildBankDeposit();
void orl_register_hospital_frmBuildCard();
void orl_register_hospital_frmBuildChargeSlip();
void orl_register_hospital_frmBuildCompanyAR();
void orl_register_hospital_frmBuildCompanyClass();
void orl_register_hospital_frmRevenueCodes();
void orl_register_hospital_frmRevenueCodesQEX();

namespace orl {
// A routine declared above but not called here still compiles, yet its window is not registered by
// this function.
void registerHospital()
{
    orl_register_hospital_frmBuildPayroll();
    orl_register_hospital_frmDataImport();
    orl_register_hospital_frmPFVDetail();
    orl_register_hospital_frmRFVDetail();
    orl_register_hospital_frmPFVEntry();
    orl_register_hospital_frmBuildDoctor();
    orl_register_hospital_frmBuildSupplier();
    orl_register_hospital_frmBuildAR();
    orl_register_hospital_frmBuildBankDeposit();
    orl_register_hospital_frmBuildCard();
    orl_register_hospital_frmBuildChargeSlip();
    orl_register_hospital_frmBuildCompanyAR();
    orl_register_hospital_frmBuildCompanyClass();
    orl_register_hospital_frmRevenueCodes();
    orl_register_hospital_frmRevenueCodesQEX();
}
} // namespace orl
