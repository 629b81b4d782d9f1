/*
 * Calls the registration function of one master-file window after another, so that each is known
 * before it is opened.
 */
#include "masters/Register.h"

// Declared at global scope, outside orl, to match the names the linker looks for. A new window
// needs a line here and a call below.
void orl_register_masters_frmBuildAcct();
void orl_register_masters_frmBuildEquity();
void orl_register_masters_frmBuildMOP();
void orl_register_masters_frmBuildPayables();
void orl_register_masters_frmBuildTerms();
void orl_register_masters_frmBuildVendors();
void orl_register_masters_frmMergeVendors();
void orl_register_masters_frmTaxAccountCode();
void orl_register_masters_frmBuildCstCtr();
void orl_register_masters_frmBuildRevenue();
void orl_register_masters_frmBuildDept();
void orl_register_masters_frmBuildBank();
void orl_register_masters_frmBuildPCFundings();

namespace orl {
// These direct calls also make the linker keep the object files that define the functions when
// they sit in a static library.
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
    orl_register_masters_frmBuildCstCtr();
    orl_register_masters_frmBuildRevenue();
    orl_register_masters_frmBuildDept();
    orl_register_masters_frmBuildBank();
    orl_register_masters_frmBuildPCFundings();
}
} // namespace orl
