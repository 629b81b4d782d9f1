#include "links/Register.h"

// Each window of the level registers itself here, one line per unit.

void orl_register_links_frmBuildFixedAssetCategory();
void orl_register_links_frmBuildFixedAssetDepartment();
void orl_register_links_frmBuildInvClass();
void orl_register_links_frmBuildInvClassMatrix();
void orl_register_links_frmBuildInvLocation();
void orl_register_links_frmBuildSupplierFA();

namespace orl {
void registerLinks()
{
    orl_register_links_frmBuildFixedAssetCategory();
    orl_register_links_frmBuildFixedAssetDepartment();
    orl_register_links_frmBuildInvClass();
    orl_register_links_frmBuildInvClassMatrix();
    orl_register_links_frmBuildInvLocation();
    orl_register_links_frmBuildSupplierFA();
}
} // namespace orl
