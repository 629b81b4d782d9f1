#include "masters/Register.h"

void orl_register_masters_frmBuildAcct();
void orl_register_masters_frmBuildEquity();

namespace orl {
void registerMasters()
{
    orl_register_masters_frmBuildAcct();
    orl_register_masters_frmBuildEquity();
}
} // namespace orl
