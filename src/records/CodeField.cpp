/*
 * Builds a code box with its button and title, and turns typed or picked text into a code of the
 * field's kind. Leaving the box runs validate or validateListed, depending on the style, and the
 * button runs browse. Each of them calls lookUp when a listing may be needed, and a code found
 * goes through take and show into the controls. Only load sets invalid_; show and typing clear it.
 * The mark blocks nothing by itself: a window has to call recheck before it saves.
 */
#include "records/CodeField.h"

#include "core/ErrTrail.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"
#include "records/clsVendor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using orl::forms::tx;

CodeField::CodeField(Kind kind, const QString &labelText, const QString &boxName, const QString &buttonName,
                     const QString &descriptionName, QGridLayout *grid, int row, QWidget *parent, Style style)
    : QObject(parent), kind_(kind), style_(std::move(style))
{
    label = new QLabel(labelText, parent);
    // The first three characters of the box's name give way to \"lbl\", so a box named txtVendor
    // gets the label lblVendor.
    label->setObjectName(QStringLiteral("lbl") + boxName.mid(3));
    box = new QLineEdit(parent);
    box->setObjectName(boxName);
    button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(buttonName);
    // Without this, Enter in a dialog could press the button as the default one.
    button->setAutoDefault(false);
    description = new QLineEdit(parent);
    description->setObjectName(descriptionName);
    module1::LockTextBox(description, true);
    // The settings were moved out of the parameter, so from the initializer on only style_ may be
    // read.
    if (style_.hospital) {
        box->setFixedWidth(tx(1500));
        button->setFixedWidth(tx(450));
        // Click focus keeps the button out of the Tab order, as it does the title box below.
        button->setFocusPolicy(Qt::ClickFocus);
        description->setMinimumWidth(tx(3600));
        description->setFocusPolicy(Qt::ClickFocus);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(button, row, 2);
        grid->addWidget(description, row, 3);
    } else {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setMinimumWidth(tx(1400));
        button->setFixedWidth(tx(350));
        grid->addWidget(label, row, 0);
        auto *line = new QHBoxLayout;
        line->addWidget(box);
        line->addWidget(button);
        line->addWidget(description, 1);
        grid->addLayout(line, row, 1);
    }

    orl::forms::enterMovesNext(box);
    if (style_.hospital)
        orl::forms::setValidator(box, [this](bool &cancel) { validateListed(cancel); });
    else
        orl::forms::setValidator(box, [this](bool &cancel) { validate(cancel); });
    // With Browse::None the button is still built and laid out, but a click on it does nothing
    // here.
    if (style_.browse != Browse::None) {
        orl::forms::setLookupButton(box, button);
        connect(button, &QPushButton::clicked, this, [this] { browse(); });
    }
    // A typed code is another code: the stored one's mark goes with it.
    connect(box, &QLineEdit::textEdited, this, [this] { invalid_ = false; });
}

QString CodeField::code() const
{
    return box->text();
}

// The common way into the controls. It clears invalid_, so a caller that wants the mark has to set
// it afterwards, and it marks the new text as validated.
void CodeField::show(const QString &code, const QString &title)
{
    box->setText(code);
    description->setText(title);
    invalid_ = false;
    orl::forms::markValidated(box);
}

// Blanks around the code are dropped for accounts only; cost centers and vendors are searched with
// the text as given.
QString CodeField::titleOf(const QString &code) const
{
    switch (kind_) {
    case Kind::Account: {
        clsAccount a;
        a.Search(code.trimmed(), QStringLiteral("ALL"));
        return a.Found ? a.AccountTitle : QString();
    }
    case Kind::CostCenter:
        return clsCostCenter().Search_CostCenter(code);
    case Kind::Vendor: {
        clsVendor v;
        v.Search(code);
        return v.Found ? v.Company : QString();
    }
    }
    return QString();
}

// Searches at each call and keeps no result. Since accounts are trimmed, \" 1010 \" counts as held
// when 1010 exists.
bool CodeField::holdsCode(const QString &code) const
{
    switch (kind_) {
    case Kind::Account: {
        clsAccount a;
        a.Search(code.trimmed(), QStringLiteral("ALL"));
        return a.Found;
    }
    case Kind::CostCenter: {
        clsCostCenter c;
        c.Search(code);
        return c.Found;
    }
    case Kind::Vendor: {
        clsVendor v;
        v.Search(code);
        return v.Found;
    }
    }
    return false;
}

void CodeField::load(const QString &code)
{
    if (code.isEmpty()) {
        show(QString(), QString());
        return;
    }
    // For a code X9 that is not found, the box shows X9, the title box shows invalidText() and
    // invalid_ becomes true. The mark is set after show because show resets it.
    const bool held = holdsCode(code);
    show(code, held ? titleOf(code) : invalidText());
    invalid_ = !held;
}

void CodeField::clear()
{
    show(QString(), QString());
}

void CodeField::setShown(bool shown)
{
    for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(box), static_cast<QWidget *>(button),
                       static_cast<QWidget *>(description)})
        w->setVisible(shown);
}

bool CodeField::isShown() const
{
    // isHidden tells only whether the field itself was hidden. isVisible would also be false while
    // the window is not on screen, and recheck would then let an invalid code pass.
    return !box->isHidden();
}

bool CodeField::lookUp(const QString &text, QString &code, QString &title) const
{
    // code and title are written only on success, so a caller must not use them after false.
    switch (kind_) {
    case Kind::Account: {
        clsAccount a;
        if (!a.Validate(text, QStringLiteral("ALL")))
            return false;
        code = a.AccountCode;
        // The master-account listing hands back the title it showed.
        title = a.AccountTitle.isEmpty() ? a.AccountDesc : a.AccountTitle;
        return true;
    }
    case Kind::CostCenter: {
        clsCostCenter c;
        if (!c.Validate(text))
            return false;
        code = c.Code;
        title = c.Description;
        return true;
    }
    case Kind::Vendor: {
        clsVendor v;
        if (!v.Validate(text, QString()))
            return false;
        code = v.VendorID;
        title = v.Company;
        return true;
    }
    }
    return false;
}

void CodeField::take(const QString &code, const QString &title)
{
    show(code, title);
}

void CodeField::validate(bool &cancel)
{
    ORL_PROC("CodeField.Validate");
    const QString text = box->text();
    if (text.isEmpty())
        return;
    // A code of the file is taken at once; anything else goes through the
    // listing, and a pick there lets the focus go on as a code would.
    const QString exact = kind_ == Kind::Account ? text.trimmed() : text;
    // An account box holding only blanks gives an empty exact text; it skips the search and goes
    // to lookUp with the blanks still in it.
    if (!exact.isEmpty() && holdsCode(exact)) {
        if (kind_ == Kind::Account) {
            // holdsCode answers only yes or no, so the record is searched again for its stored
            // code and title, which replace what was typed.
            clsAccount a;
            a.Search(exact, QStringLiteral("ALL"));
            take(a.AccountCode, a.AccountTitle);
        } else if (kind_ == Kind::CostCenter) {
            clsCostCenter c;
            c.Search(exact);
            take(c.Code, c.Description);
        } else {
            clsVendor v;
            v.Search(exact);
            take(v.VendorID, v.Company);
        }
        return;
    }
    QString code, title;
    if (lookUp(text, code, title)) {
        take(code, title);
        return;
    }
    // Reached only when the lookup gave no code; the typed text stays in the box to be corrected.
    cancel = true;
    box->setFocus();
    ORL_ENDS;
}

// The hospital's check: what the lookup answers, with its listing or its
// message, decides.
void CodeField::validateListed(bool &cancel)
{
    const QString text = box->text();
    // trimmedEmpty changes only the test for emptiness: two blanks pass when it is set and go to
    // the lookup when it is not. The passes are compared with the untrimmed text, case included.
    if ((style_.trimmedEmpty ? text.trimmed() : text).isEmpty() || style_.passes.contains(text))
        return;
    QString code, title;
    if (lookUp(text, code, title))
        take(code, title);
    else
        cancel = true;
}

void CodeField::browse()
{
    ORL_PROC("CodeField.Browse");
    QString text;
    // WholeListing leaves the text empty, which is how the lookup is asked for everything.
    switch (style_.browse) {
    case Browse::ByKind:
        // The account listing starts from every account, whatever the box holds.
        text = kind_ == Kind::Account ? QString() : box->text();
        break;
    case Browse::TrimmedText:
        text = box->text().trimmed();
        break;
    case Browse::WholeListing:
    case Browse::None:
        break;
    }
    QString code, title;
    if (lookUp(text, code, title)) {
        take(code, title);
        // Sent after take, so a listener already finds the new code in the box, and before the
        // focus moves on.
        emit picked();
        if (style_.hospital)
            orl::forms::moveToNext(box);
    } else if (style_.hospital) {
        box->setFocus();
    }
    ORL_ENDS;
}

bool CodeField::recheck()
{
    // Only a code marked by load is checked again, and a hidden field does not block a save. The
    // user could not correct it there.
    if (!invalid_ || !isShown())
        return true;
    bool cancel = false;
    validate(cancel);
    // A pick made during validate goes through show, which clears the mark, so the save can go on
    // at once with the new code.
    if (cancel) {
        box->setFocus();
        return false;
    }
    return true;
}

bool CodeField::stands()
{
    const QString text = box->text();
    if (text.isEmpty() || holdsCode(text))
        return true;
    // The outcome in cancel is not used: even after a successful pick the answer is false, and the
    // caller has to ask again. The second call then finds a code that is held and returns true.
    bool cancel = false;
    validate(cancel);
    box->setFocus();
    return false;
}
