#pragma once
namespace modGeneral {
// Loads the site's settings and keeps the check-number and CV-number masks.
void MainHospitalSettings();
}
