#pragma once
// The database's own date texts, read without the format parser: the lists
// and the reports read thousands of them.
#include <QDate>
#include <QStringView>
#include <QTime>

namespace orl {

// "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.zzz]]" (a blank or "T" before the
// time; "T" only with seconds). False for anything else, and for a day or
// time that does not exist.
bool readIsoDateTime(QStringView text, QDate &date, QTime &time, bool &hasTime);

} // namespace orl
