/*
 * Loads the parameters for module1::Client, which must be set beforehand, and copies their two
 * number masks into module1's globals.
 */
#include "core/modGeneral.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/clsParameters.h"

namespace modGeneral {

void MainHospitalSettings()
{
    ORL_PROC("modGeneral.MainHospitalSettings");
    module1::Parameters().LoadParameters(module1::Client);
    module1::CheckFormat = module1::Parameters().CheckFormat();
    module1::CVFormat = module1::Parameters().CVFormat();
    ORL_ENDS;
}

} // namespace modGeneral
