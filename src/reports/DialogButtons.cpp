/*
 * Creates the dialogs' buttons and turns a click's index into accepting, rejecting or printing.
 * addButtonColumn wraps addOptionButtons in a column, and the onClick given there receives the
 * index that answerOkCancel or printOrCancel can then act on.
 */
#include "reports/DialogButtons.h"
#include "platform/forms/Input.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace modDialogDates {

void addOkClose(QDialog *dialog, QVBoxLayout *layout, QPushButton *&ok, QPushButton *&close)
{
    auto *buttons = new QHBoxLayout;
    // The stretch comes before the buttons and so pushes them to the right.
    buttons->addStretch(1);
    ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOption0"));
    close = new QPushButton(QStringLiteral("&Close"), dialog);
    close->setObjectName(QStringLiteral("cmdOption1"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one.
    ok->setAutoDefault(false);
    close->setAutoDefault(false);
    orl::forms::setCausesValidation(close, false);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void addOptionButtons(QWidget *parent, QBoxLayout *buttons, QPushButton **cmdOption,
                      std::initializer_list<OptionButton> defs, const std::function<void(int)> &onClick)
{
    for (const OptionButton &d : defs) {
        const int i = d.index;
        auto *b = new QPushButton(QString::fromLatin1(d.caption), parent);
        b->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        b->setAutoDefault(false);
        if (!d.causesValidation)
            orl::forms::setCausesValidation(b, false);
        buttons->addWidget(b);
        // onClick and i are captured by value because the click comes long after this function and
        // its arguments are gone. With parent as context, the connection ends when parent is
        // destroyed.
        QObject::connect(b, &QPushButton::clicked, parent, [onClick, i] { onClick(i); });
        // The index is also the array position, so the caller's array must reach the highest index
        // in defs: 0 and 1 need two elements.
        cmdOption[i] = b;
    }
}

void addButtonColumn(QWidget *parent, QBoxLayout *layout, QPushButton **cmdOption,
                     std::initializer_list<OptionButton> defs, const std::function<void(int)> &onClick)
{
    auto *buttons = new QVBoxLayout;
    addOptionButtons(parent, buttons, cmdOption, defs, onClick);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

void answerOkCancel(QDialog *dialog, int index, bool &confirmed, const std::function<bool()> &takeValues)
{
    if (index == 0) {
        // On false, confirmed is left as it was, not cleared.
        if (!takeValues())
            return;
        // Set before accept, so whatever reacts to the closing already sees the answer.
        confirmed = true;
        dialog->accept();
    } else if (index == 1) {
        confirmed = false;
        dialog->reject();
    }
}

void printOrCancel(QDialog *dialog, int index, const std::function<void()> &print)
{
    if (index == 0)
        print();
    else if (index == 1)
        dialog->reject();
}

} // namespace modDialogDates
