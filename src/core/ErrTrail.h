#pragma once
// Failures travel one way: each procedure that fails adds its location line
// ("in Orlanbrooke.<object>.<procedure> at line N") and raises again; the
// event handler at the top shows the trail in the "Application Error" box.
//
// A procedure states its behaviour once, at its two ends:
//
//   void module1::ResetGlobalVariables() {
//       ORL_PROC("module1.ResetGlobalVariables");
//       ...body...
//       ORL_RAISES;          // or ORL_ENDS (ORL_ENDS_OR(value)), or ORL_RETURNS(value)
//   }
//
// The line number of a location is counted from the ORL_PROC line: the first
// line of the body is 100 and each line below counts 2 more.
#include "platform/base/AppError.h"
#include "platform/forms/Seam.h"

#include <QString>
#include <functional>

namespace orl::trail {

// The location line of a procedure: "in Orlanbrooke.<loc> at line <n>".
QString locationLine(const QString &location, int line);
// The full location name: "Orlanbrooke." + loc.
QString locationName(const QString &location);

// The error in flight, extended with this procedure's location line.
AppError extend(const char *location, const char *file, int baseLine);

[[noreturn]] void raise(const char *location, const char *file, int baseLine);
// The "Application Error" box, then the end of the program. A refusal (the
// books said no: busy, changed meanwhile, a closed month, a total past the
// range) is rolled back and shown as its own message, and the program goes
// on: it returns, and the window keeps its work.
void showAndEnd(const char *location, const char *file, int baseLine);
// The "Application Error" box; the caller returns normally after it.
void showAndReturn(const char *location, const char *file, int baseLine);

// The box for a trail, with any open transaction rolled back first; a
// refusal shows its own words instead.
void showErrorBox(const AppError &e);
// A refusal's message box, after the rollback.
void showRefusal(const AppError &e);
// An error that left the start routine or an event with no handler: its
// number and whole text are shown, then the program ends.
[[noreturn]] void reportTopLevel(const AppError &e);
[[noreturn]] void reportTopLevelCurrent();
// The same for an event without a handler, except that a refusal is shown
// as its message and the program goes on.
void reportUnhandledCurrent();

// The program's own first failure (0x80040000 unless told otherwise).
[[noreturn]] void raiseOwn(const QString &description, qint32 number = kOwnFirstNumber,
                           const QString &source = QStringLiteral("Orlanbrooke"));

// A refusal raised by a window or record: shown as a message where it is
// caught, never the end of the program.
[[noreturn]] inline void refuse(const QString &text) { ::orl::refuse(text); }

// Each statement runs; a failing one is skipped (the "ignores errors" behaviour).
void ignoreErrors(std::initializer_list<std::function<void()>> statements);

// A slot body with no handler of its own: an error reaching it is reported
// at the top level and ends the program, as an event without a handler does.
template <typename F>
auto guarded(F fn)
{
    return [fn](auto &&...args) {
        try {
            fn(std::forward<decltype(args)>(args)...);
        } catch (const ::orl::forms::ProgramEnded &) {
            throw;
        } catch (...) {
            reportUnhandledCurrent();
        }
    };
}

} // namespace orl::trail

#define ORL_PROC(loc)                                   \
    static constexpr const char *orl_loc_ = loc;        \
    static constexpr int orl_base_ = __LINE__;          \
    try {

#define ORL_RAISES \
    }              \
    catch (const ::orl::forms::ProgramEnded &) { throw; } \
    catch (...) { ::orl::trail::raise(orl_loc_, __FILE__, orl_base_); }

#define ORL_ENDS \
    }            \
    catch (const ::orl::forms::ProgramEnded &) { throw; } \
    catch (...) { ::orl::trail::showAndEnd(orl_loc_, __FILE__, orl_base_); return; }

// ORL_ENDS for a procedure with a result: `value` is what it answers when the
// books were busy and the program goes on.
#define ORL_ENDS_OR(value) \
    }            \
    catch (const ::orl::forms::ProgramEnded &) { throw; } \
    catch (...) { ::orl::trail::showAndEnd(orl_loc_, __FILE__, orl_base_); return value; }

#define ORL_RETURNS(value)                                           \
    }                                                                \
    catch (const ::orl::forms::ProgramEnded &) { throw; }            \
    catch (...) {                                                    \
        ::orl::trail::showAndReturn(orl_loc_, __FILE__, orl_base_);  \
        return value;                                                \
    }
