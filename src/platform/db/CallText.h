#pragma once
// Call texts such as "sp_Search_Acct '0','##','ALL'" are parsed into a
// procedure name and literal values and never run as SQL: nothing inside a
// literal can change what runs.
#include <QString>
#include <QVariantList>
#include <optional>

namespace orl::db {

struct CallText {
    QString procedure;
    QVariantList args;
};

// Parses "[EXEC] [DB..][dbo.]name [literal {, literal}]" where a literal is
// 'text' (inner quotes doubled), N'text', a number or NULL. Returns nullopt
// for anything else.
std::optional<CallText> parseCallText(const QString &text);

// Whether the text starts like a procedure call rather than an SQL statement.
bool looksLikeCall(const QString &text);

} // namespace orl::db
