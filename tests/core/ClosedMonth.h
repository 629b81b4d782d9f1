// The guard's tests close March 2026 of a book as the month's closing does.
#pragma once

#include "support/TestDb.h"

#include <QString>

namespace orltest {

inline void closeMarchOfBook(TestDb &db, const QString &book)
{
    const QString month = QStringLiteral("202603"), user = QStringLiteral("TESTER");
    if (book == u"AP")
        db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {month, user});
    else if (book == u"CD")
        db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {month, user});
    else
        db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {month, book, user});
}

} // namespace orltest
