#pragma once
// The books' invariants, checked after every database test: what no window,
// procedure or second workstation may ever leave behind.
#include "platform/db/Connection.h"

#include <QStringList>

namespace orltest {

// One line per broken rule, naming the rows that break it; empty while the
// books hold together.
QStringList booksFaults(orl::db::Connection &cn);

} // namespace orltest
