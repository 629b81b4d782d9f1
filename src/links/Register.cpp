#include "links/Register.h"

// Each window of the level registers itself here, one line per unit.

void orl_register_links_frmBuildInvLocation();

namespace orl {
void registerLinks()
{
    orl_register_links_frmBuildInvLocation();
}
} // namespace orl
