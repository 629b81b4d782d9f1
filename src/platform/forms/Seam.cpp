/*
 * Holds the backend built on Qt dialogs and the switch that puts another in its place. The free
 * functions fill in defaults, such as the program title for a null one, and then call whichever
 * backend is in force at that moment, so setBackend counts from the next call on. The pointer is a
 * plain global that neither owns nor locks: an installed backend must outlive its use.
 */
#include "platform/forms/Seam.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>

namespace orl::forms {

namespace {
class RealBackend final : public Backend {
public:
    int messageBox(const QString &text, int buttons, Icon icon, const QString &title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::None: break;
        }
        struct B { QMessageBox::StandardButton b; int answer; };
        // The order matters: the default button is picked by its index in this list, and the
        // answer is looked up in it after the box closes.
        std::vector<B> set;
        switch (buttonSet(buttons)) {
        case OKCancel: set = {{QMessageBox::Ok, OK}, {QMessageBox::Cancel, Cancel}}; break;
        case AbortRetryIgnore: set = {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}}; break;
        case YesNoCancel: set = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}}; break;
        case YesNo: set = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
        case RetryCancel: set = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
        default: set = {{QMessageBox::Ok, OK}}; break;
        }
        QMessageBox::StandardButtons all;
        for (const B &b : set)
            all |= b.b;
        box.setStandardButtons(all);
        // Bits 8 and 9 carry the default button. YesNo | DefaultButton2 is 4 + 256 = 260: the low
        // four bits give 4, YesNo, and 260 >> 8 gives 1, the No button.
        const std::size_t preset = std::size_t((buttons >> 8) & 3);
        // An index past the end falls back to the first button: OKCancel with DefaultButton3 gives
        // 2, but the set has two entries, so OK is preset.
        box.setDefaultButton(set[preset < set.size() ? preset : 0].b);
        const int r = box.exec();
        for (const B &b : set)
            if (r == b.b)
                return b.answer;
        // Reached when the result matches no button of the set. Cancel can therefore be the answer
        // even to a YesNo box, which has no such button.
        return buttonSet(buttons) == OKOnly ? OK : Cancel;
    }

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText, bool &ok) override
    {
        return QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    }

    int showModal(QDialog *dialog) override { return dialog->exec(); }

    [[noreturn]] void endProgram(int code) override
    {
        // At once: no further event, no clean-up handler of any window.
        std::_Exit(code);
    }
};

RealBackend &real()
{
    // Built on first use, so it does not depend on the order in which globals of different source
    // files are initialised.
    static RealBackend r;
    return r;
}
Backend *g_backend = nullptr;
} // namespace

Backend &backend()
{
    return g_backend ? *g_backend : real();
}

void setBackend(Backend *b)
{
    g_backend = b;
}

int MsgBox(const QString &text, int buttons, Icon icon, const QString &title)
{
    return backend().messageBox(text, buttons, icon, title.isNull() ? programTitle() : title);
}

int MsgBoxNoTitle(const QString &text, Icon icon)
{
    // Goes straight to the backend, because MsgBox would put the program's title in place of a
    // null one.
    return backend().messageBox(text, OKOnly, icon, QStringLiteral(""));
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString t = backend().inputBox(prompt, title.isNull() ? programTitle() : title, defaultText, ok);
    // A cancelled box gives a null string, whatever text the backend returned with it.
    return ok ? t : QString();
}

int ShowModal(QDialog *dialog)
{
    return backend().showModal(dialog);
}

void EndProgram(int code)
{
    // A backend that throws ProgramEnded unwinds through here to the caller, which satisfies
    // [[noreturn]] as well as exiting does.
    backend().endProgram(code);
    // Only a backend that broke its promise gets here.
    std::abort();
}

} // namespace orl::forms
