#pragma once
// A command for the server: a procedure name with its values in the
// procedure's order, already in the encodings the procedure expects (text,
// Money, integer, flag 1/0, rate, Null), or a statement with bound values.
// The builders make commands; nothing is written until the caller runs one.
#include <QString>
#include <QVariantList>
#include <functional>
#include <utility>
#include <vector>

namespace module1 {

struct Command {
    QString procedure;   // the procedure called, or empty for a statement
    QString statement;   // the statement with "?" markers when there is no procedure
    QVariantList values;
    // Log lines that describe the call; written once the call has run, on the
    // same connection (inside the caller's transaction when it has one).
    std::function<void()> afterRun;

    // Runs the command on module1::Connection; a failure raises the database's error.
    void Execute() const;
};

// A command for a procedure that declares its parameters: the values are
// given by parameter name (matched without regard to case) and put in the
// declared order; a parameter not named keeps its declared default. A value
// that does not suit its parameter (a text longer than its size, a text that
// is no number for a numeric one) and a name the procedure does not declare
// are refused with the server's error, before anything is run.
using NamedValues = std::vector<std::pair<QString, QVariant>>;
Command NamedCommand(const QString &procedure, const NamedValues &values);

} // namespace module1
