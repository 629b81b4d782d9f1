#include "core/Register.h"
#include "core/WindowRights.h"
#include "platform/forms/WindowRegistry.h"

void orl_register_core_frmUserSettings();

namespace orl {
void registerCore()
{
    // From here on every window that names a right is checked on opening.
    orl::forms::setRightCheck(&module1::UserMayOpen);
    orl_register_core_frmUserSettings();
}
} // namespace orl
