#pragma once
// Every message box, input box, modal window and the end of the program goes
// through this seam, so that a test can answer them and see them happen.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace orl::forms {

enum class Icon { None, Critical, Question, Exclamation, Information };

// Button sets and answers keep the numbers of the original message box.
enum Buttons { OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
// Added to a button set: the second (or third) button is the one Enter presses.
enum DefaultButton { DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512 };
// The two enums combine into the one number the box takes.
constexpr int operator|(Buttons b, DefaultButton d) { return int(b) | int(d); }
inline int buttonSet(int buttons) { return buttons & 0xF; }
enum Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

inline const QString &programTitle()
{
    static const QString t = QStringLiteral("Orlanbrooke");
    return t;
}

// Thrown by a test backend when the program would end; never by the real one.
struct ProgramEnded {
    int code;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual int messageBox(const QString &text, int buttons, Icon icon, const QString &title) = 0;
    // Returns the typed text; `ok` false when the box was cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText, bool &ok) = 0;
    virtual int showModal(QDialog *dialog) = 0;
    [[noreturn]] virtual void endProgram(int code) = 0;
};

// The backend in force; the real one unless a test installed its own.
Backend &backend();
void setBackend(Backend *b);   // nullptr restores the real one

// A null title means the program's title.
int MsgBox(const QString &text, int buttons = OKOnly, Icon icon = Icon::None, const QString &title = QString());
// A box with no title at all (the "description only" variant).
int MsgBoxNoTitle(const QString &text, Icon icon = Icon::Exclamation);
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString());
int ShowModal(QDialog *dialog);
[[noreturn]] void EndProgram(int code = 1);

} // namespace orl::forms
