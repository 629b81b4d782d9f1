#pragma once
// The hospital level's windows: the links of the hospital system's codes to
// the books, the payroll links and uploads, and the doctors' fee vouchers.
namespace orl {
void registerHospital();
}
