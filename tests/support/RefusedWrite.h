#pragma once
// A write the books refuse, in a form both backends run: while it is on, a
// trigger on the table inserts a Null into the NOT NULL column of a table
// named `what`, so the database's message names `what` on either backend.
#include "support/TestDb.h"

#include <QString>

namespace orltest {

class RefusedWrite {
public:
    // when: "BEFORE INSERT", "BEFORE UPDATE", "BEFORE DELETE". A table of a
    // hospital database names that database: its trigger lives there and
    // reads only its tables.
    RefusedWrite(TestDb &db, const QString &what, const QString &when, const QString &table,
                 const QString &database = QString())
        : db_(db), switch_((database.isEmpty() ? QString() : database + QLatin1Char('.')) + what + QStringLiteral("_on"))
    {
        static int serial = 0;
        const QString in = database.isEmpty() ? QString() : database + QLatin1Char('.');
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1%2 (v INTEGER NOT NULL);"
                               "CREATE TABLE IF NOT EXISTS %3 (v INTEGER);"
                               "DELETE FROM %3; INSERT INTO %3 (v) VALUES (NULL);"
                               "CREATE TRIGGER %1%2_t%4 %5 ON %6 BEGIN INSERT INTO %2 (v) SELECT v FROM %2_on; END;")
                    .arg(in, what, switch_)
                    .arg(++serial)
                    .arg(when, table));
    }
    ~RefusedWrite()
    {
        try {
            off();
        } catch (...) {
        }
    }
    void off() { db_.exec(QStringLiteral("DELETE FROM %1;").arg(switch_)); }
    RefusedWrite(const RefusedWrite &) = delete;
    RefusedWrite &operator=(const RefusedWrite &) = delete;

private:
    TestDb &db_;
    QString switch_;
};

} // namespace orltest
