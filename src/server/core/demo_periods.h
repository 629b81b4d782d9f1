#pragma once
// The demo books' months: a year's twelve PERIODS rows, each from its first
// to its last day.
#include "platform/db/Connection.h"

namespace orl::server::core {

void addDemoYearPeriods(db::Connection &cn, int year);

} // namespace orl::server::core
