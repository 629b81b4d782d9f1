/*
 * Calls the registration function of the hospital information window, which is declared by hand
 * below.
 */
#include "settings/Register.h"

void orl_register_settings_frmHospitalInfo();

namespace orl {
void registerSettings()
{
    orl_register_settings_frmHospitalInfo();
}
} // namespace orl
