#include "core/Register.h"

void orl_register_core_frmUserSettings();

namespace orl {
void registerCore()
{
    orl_register_core_frmUserSettings();
}
} // namespace orl
