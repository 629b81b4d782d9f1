#include "masters/Register.h"

void orl_register_masters_frmBuildAcct();
void orl_register_masters_frmBuildEquity();
void orl_register_masters_frmBuildMOP();
void orl_register_masters_frmBuildPayables();
void orl_register_masters_frmBuildTerms();
void orl_register_masters_frmBuildVendors();
void orl_register_masters_frmMergeVendors();
void orl_register_masters_frmTaxAccountCode();

namespace orl {
void registerMasters()
{
    orl_register_masters_frmBuildAcct();
    orl_register_masters_frmBuildEquity();
    orl_register_masters_frmBuildMOP();
    orl_register_masters_frmBuildPayables();
    orl_register_masters_frmBuildTerms();
    orl_register_masters_frmBuildVendors();
    orl_register_masters_frmMergeVendors();
    orl_register_masters_frmTaxAccountCode();
}
} // namespace orl
