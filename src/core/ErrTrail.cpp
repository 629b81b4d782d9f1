/*
 * Turns the exception in flight into an AppError whose text grows by one location line per
 * procedure, and shows the result at the top. The functions ending in "Current", and extend with
 * its callers, rethrow the active exception to learn its type, so they may be called only from
 * within a catch block. The stack frames of the first failure and a cursor into them travel along,
 * which lets each procedure find its own line. Before a box is shown, open transactions are rolled
 * back. ProgramEnded is passed on by the handlers here, so that ending the program is not reported
 * as an error.
 */
#include "core/ErrTrail.h"
#include "core/Log.h"
#include "core/module1.h"
#include "platform/db/Connection.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QFileInfo>

namespace orl::trail {

QString locationName(const QString &location)
{
    return QStringLiteral("Orlanbrooke.") + location;
}

QString locationLine(const QString &location, int line)
{
    return QStringLiteral("in ") + locationName(location) + QStringLiteral(" at line ") + QString::number(line);
}

namespace {
// The line of this procedure at which the failure reached it, from the
// frames of the first failure: the innermost frame not yet claimed by a
// procedure below that lies in this file at or below the procedure's start.
int failingLine(const AppError &e, const char *file, int baseLine, int &cursor)
{
    const auto &frames = e.frames();
    if (!frames)
        return 0;
    // Only the file name is compared, so differing directory parts in the two paths do not matter.
    const QString self = QFileInfo(QString::fromUtf8(file)).fileName();
    for (int i = e.frameCursor(); i < int(frames->size()); ++i) {
        const Frame &f = (*frames)[i];
        if (f.line > baseLine && QFileInfo(f.file).fileName() == self) {
            // The next procedure up starts its search after this frame, so two procedures in the
            // same source file do not claim the same one.
            cursor = i + 1;
            return 100 + 2 * (f.line - baseLine - 1);
        }
    }
    return 0;
}

// The order of the handlers matters: AppError comes first to keep its number and frames, then
// other standard exceptions keep their text, and anything else becomes "Unknown error".
AppError currentAsAppError()
{
    try {
        throw;
    } catch (const AppError &e) {
        return e;
    } catch (const std::exception &e) {
        return AppError(-2147467259, QStringLiteral("Orlanbrooke"), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return AppError(-2147467259, QStringLiteral("Orlanbrooke"), QStringLiteral("Unknown error"));
    }
}

// Nested transactions are undone level by level until the depth is 0. A failing rollback is
// swallowed, so the message can still be shown.
void rollBackOpenTransaction()
{
    if (db::Connection *cn = module1::Connection) {
        try {
            while (cn->transactionDepth() > 0)
                cn->RollbackTrans();
        } catch (...) {
        }
    }
}
} // namespace

AppError extend(const char *location, const char *file, int baseLine)
{
    const AppError inner = currentAsAppError();
    int cursor = inner.frameCursor();
    const int line = failingLine(inner, file, baseLine, cursor);
    const QString loc = QString::fromLatin1(location);
    // The inner text comes first and the new location is appended, so the trail reads from the
    // failing procedure outwards.
    AppError outer(kOwnErrorNumber, locationName(loc),
                   inner.description() + QStringLiteral("\r\n") + locationLine(loc, line), inner.frames(), cursor);
    outer.keepOrigin(inner);
    return outer;
}

void raise(const char *location, const char *file, int baseLine)
{
    throw extend(location, file, baseLine);
}

namespace {
// The trail as the box shows it, with the failing statement (never its
// values) for whoever reads the log.
void logTrail(const AppError &e)
{
    if (e.statement().isEmpty())
        qCWarning(orlCoreLog).noquote() << e.description();
    else
        qCWarning(orlCoreLog).noquote() << e.description() + QStringLiteral("\nstatement: ") + e.statement();
}
} // namespace

void showRefusal(const AppError &e)
{
    // The rollback comes before the box, so that it does not wait for the user's answer.
    rollBackOpenTransaction();
    qCInfo(orlCoreLog).noquote() << "refused:" << e.refusalText();
    forms::noteRefusalTold();
    try {
        forms::MsgBox(e.refusalText(), forms::OKOnly, forms::Icon::Exclamation);
    } catch (const forms::ProgramEnded &) {
        throw;
    } catch (...) {
    }
}

void showErrorBox(const AppError &e)
{
    if (e.refusal()) {
        showRefusal(e);
        return;
    }
    rollBackOpenTransaction();
    logTrail(e);
    try {
        forms::MsgBox(e.description(), forms::OKOnly, forms::Icon::Exclamation, QStringLiteral("Application Error"));
    } catch (const forms::ProgramEnded &) {
        throw;
    } catch (...) {
        // When showing the box itself fails nothing more is attempted.
    }
}

void showAndEnd(const char *location, const char *file, int baseLine)
{
    const AppError e = extend(location, file, baseLine);
    showErrorBox(e);
    // A refusal falls through to the caller, which is why ORL_ENDS has a return after this call.
    if (!e.refusal())
        forms::EndProgram(1);
}

void showAndReturn(const char *location, const char *file, int baseLine)
{
    showErrorBox(extend(location, file, baseLine));
}

void reportTopLevel(const AppError &e)
{
    if (e.refusal()) {
        // Only the start routine gets here with a refusal: the program has
        // nothing to go on with.
        showRefusal(e);
        forms::EndProgram(1);
    }
    rollBackOpenTransaction();
    logTrail(e);
    // The cast to unsigned gives the usual hexadecimal form: -2147467259 is shown as 80004005.
    const QString number = QString::number(quint32(e.number()), 16).toUpper();
    try {
        // The three texts are filled in by one call, so a "%1" inside the description is not taken
        // for a marker.
        forms::MsgBox(QStringLiteral("Run-time error '%1 (%2)':\r\n\r\n%3")
                          .arg(QString::number(e.number()), number, e.description()),
                      forms::OKOnly, forms::Icon::Critical, forms::programTitle());
    } catch (const forms::ProgramEnded &) {
        throw;
    } catch (...) {
    }
    forms::EndProgram(1);
}

void reportTopLevelCurrent()
{
    try {
        throw;
    } catch (const forms::ProgramEnded &) {
        throw;
    } catch (...) {
        reportTopLevel(currentAsAppError());
    }
}

void reportUnhandledCurrent()
{
    try {
        throw;
    } catch (const forms::ProgramEnded &) {
        throw;
    } catch (...) {
        const AppError e = currentAsAppError();
        // reportTopLevel does not return, so the line below is reached by refusals alone.
        if (!e.refusal())
            reportTopLevel(e);
        showRefusal(e);
    }
}

void raiseOwn(const QString &description, qint32 number, const QString &source)
{
    throw AppError(number, source, description);
}

void ignoreErrors(std::initializer_list<std::function<void()>> statements)
{
    for (const auto &s : statements) {
        try {
            s();
        } catch (const forms::ProgramEnded &) {
            throw;
        } catch (...) {
        }
    }
}

} // namespace orl::trail
