/*
 * Asks for a month range, an account and a cost center, and hands them back through the references
 * given to ShowDialog. ShowDialog copies the caller's texts into the kept fields, Form_Load shows
 * them, and OKButton_Click alone writes the user's choices back into those fields before they are
 * copied out. The account decides whether the cost center may be edited: its lookup sets a lock on
 * that text box, and the cost center's own handlers test the lock before doing anything with the
 * text. Answer records which way the window was closed.
 */
#include "reports/frmSelectPeriodAccountCstCtr.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The first day of the month a "yyyyMM" text names; a month above 12 counts
// on into the following year. Invalid for a text that is no number.
QDate periodStart(const QString &period)
{
    // The whole text must read as a number before it is cut up, which turns away an empty text and
    // words.
    bool numeric = false;
    period.trimmed().toDouble(&numeric);
    if (!numeric)
        return QDate();
    // The parts are checked again because a decimal passes the first test: "2024.5" is a number,
    // but its last two characters, ".5", are no whole month.
    bool yearOk = false, monthOk = false;
    const int year = period.left(4).toInt(&yearOk);
    const int month = period.right(2).toInt(&monthOk);
    if (!yearOk || !monthOk)
        return QDate();
    // Counting from January keeps odd months valid: "202403" gives 1 March 2024, "202414" adds 13
    // months and gives 1 February 2025, and "202400" steps back to 1 December 2023.
    return QDate(year, 1, 1).addMonths(month - 1);
}
} // namespace

frmSelectPeriodAccountCstCtr::frmSelectPeriodAccountCstCtr(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectPeriodAccountCstCtr"));
    setWindowTitle(QStringLiteral("Report Options"));
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);
    // Parents the label to Frame1, so it can be called only once the frame exists.
    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromLatin1(text), Frame1);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label1 = label("Label1", "Starting Month:");
    Label2 = label("Label2", "Ending Month:");
    Label3 = label("Label3", "Account :");
    Label4 = label("Label4", "Department :");
    dtpStart = modDialogDates::newDatePicker(Frame1, QStringLiteral("dtpStart"), modDialogDates::monthFormat());
    dtpEnd = modDialogDates::newDatePicker(Frame1, QStringLiteral("dtpEnd"), modDialogDates::monthFormat());
    txtAccount = new QLineEdit(Frame1);
    txtAccount->setObjectName(QStringLiteral("txtAccount"));
    cmdAccount = new QPushButton(QStringLiteral("..."), Frame1);
    cmdAccount->setObjectName(QStringLiteral("cmdAccount"));
    txtCstCtr = new QLineEdit(Frame1);
    txtCstCtr->setObjectName(QStringLiteral("txtCstCtr"));
    cmdCstCtr = new QPushButton(QStringLiteral("..."), Frame1);
    cmdCstCtr->setObjectName(QStringLiteral("cmdCstCtr"));
    // Auto-default is switched off so that Enter in a text field does not press a lookup button.
    for (QPushButton *b : {cmdAccount, cmdCstCtr}) {
        b->setAutoDefault(false);
        orl::forms::setCausesValidation(b, false);
    }
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(dtpStart, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(dtpEnd, 1, 1, 1, 2);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(txtAccount, 2, 1);
    grid->addWidget(cmdAccount, 2, 2);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(txtCstCtr, 3, 1);
    grid->addWidget(cmdCstCtr, 3, 2);
    layout->addWidget(Frame1, 1);

    auto *buttons = new QVBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton *b : {OKButton, CancelButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Cancel is exempt so that a code that fails its validator does not hold the user in the
    // window.
    orl::forms::setCausesValidation(CancelButton, false);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    orl::forms::enterMovesNext(txtAccount);
    orl::forms::enterMovesNext(txtCstCtr);
    orl::forms::setValidator(txtAccount, [this](bool &cancel) { txtAccount_Validate(cancel); });
    orl::forms::setValidator(txtCstCtr, [this](bool &cancel) { txtCstCtr_Validate(cancel); });
    // Enter or Tab onto a "..." looks its typed code up; a click searches.
    orl::forms::setLookupButton(txtAccount, cmdAccount);
    orl::forms::setLookupButton(txtCstCtr, cmdCstCtr);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(cmdAccount, &QPushButton::clicked, this, [this] { cmdAccount_Click(); });
    connect(cmdCstCtr, &QPushButton::clicked, this, [this] { cmdCstCtr_Click(); });

    setTabOrder(dtpStart, dtpEnd);
    setTabOrder(dtpEnd, txtAccount);
    // The account comes before the cost center because its validator decides whether the cost
    // center is open for typing.
    setTabOrder(txtAccount, cmdAccount);
    setTabOrder(cmdAccount, txtCstCtr);
    setTabOrder(txtCstCtr, cmdCstCtr);
    setTabOrder(cmdCstCtr, OKButton);
    setTabOrder(OKButton, CancelButton);
}

// One instance serves the whole run and is not deleted; ShowDialog therefore presets it anew at
// each call.
frmSelectPeriodAccountCstCtr &frmSelectPeriodAccountCstCtr::Default()
{
    static frmSelectPeriodAccountCstCtr *w = new frmSelectPeriodAccountCstCtr;
    return *w;
}

int frmSelectPeriodAccountCstCtr::ShowDialog(QString &startPeriod, QString &endPeriod, QString &account,
                                              QString &costCenter)
{
    ORL_PROC("frmSelectPeriodAccountCstCtr.ShowDialog");
    StartPeriod = startPeriod;
    EndPeriod = endPeriod;
    AccountCode = account;
    CostCenter = costCenter;
    // 0 stands for the close box, which sets no answer itself. Without this reset, a reused window
    // would return the answer of its previous opening.
    Answer = 0;
    Form_Load();
    orl::forms::ShowModal(this);
    // Copied back whatever the answer was. After Cancel or the close box the fields still hold
    // what was passed in, so the caller's texts do not change.
    startPeriod = StartPeriod;
    endPeriod = EndPeriod;
    account = AccountCode;
    costCenter = CostCenter;
    return Answer;
    ORL_ENDS_OR(0);
    return 0;
}

void frmSelectPeriodAccountCstCtr::Form_Load()
{
    ORL_PROC("frmSelectPeriodAccountCstCtr.Form_Load");
    // Today is the fallback, replaced below where the passed period can be read. The day of the
    // month has no effect, since OK keeps just the year and month.
    dtpStart->setDate(QDate::currentDate());
    dtpEnd->setDate(QDate::currentDate());
    const QDate start = periodStart(StartPeriod);
    if (start.isValid())
        dtpStart->setDate(start);
    const QDate end = periodStart(EndPeriod);
    if (end.isValid())
        dtpEnd->setDate(end);
    txtAccount->setText(AccountCode);
    txtCstCtr->setText(CostCenter);
    // The account is not looked up here. A passed cost center is taken as the sign that the
    // account uses one, and the lock is worked out afresh once the account is validated or
    // searched.
    setCostCenterLocked(CostCenter.isEmpty());
    dtpStart->setFocus();
    ORL_ENDS;
}

void frmSelectPeriodAccountCstCtr::setCostCenterLocked(bool locked)
{
    module1::LockTextBox(txtCstCtr, locked);
}

// The lock has no flag of its own: it is the read-only state of the text box, so LockTextBox must
// go on setting that property for the cost center handlers to work.
bool frmSelectPeriodAccountCstCtr::costCenterLocked() const
{
    return txtCstCtr->isReadOnly();
}

void frmSelectPeriodAccountCstCtr::txtAccount_Validate(bool &cancel)
{
    ORL_PROC("frmSelectPeriodAccountCstCtr.txtAccount_Validate");
    // No account is an accepted choice, and it takes the cost center with it.
    if (txtAccount->text().isEmpty()) {
        txtCstCtr->clear();
        return;
    }
    clsAccount account;
    if (account.Validate(txtAccount->text(), QStringLiteral("ALL"))) {
        txtAccount->setText(account.AccountCode);
        // Subsidiary 1 opens the cost center box; any other value locks it.
        setCostCenterLocked(account.Subsidiary != 1);
    } else {
        // An unknown account locks the cost center and, through cancel, keeps the focus on the
        // account until it is corrected or emptied.
        setCostCenterLocked(true);
        cancel = true;
    }
    ORL_ENDS;
}

// Does the same lookup as the validator but has no cancel to set: a search without a result leaves
// the text and the lock as they were.
void frmSelectPeriodAccountCstCtr::cmdAccount_Click()
{
    ORL_PROC("frmSelectPeriodAccountCstCtr.cmdAccount_Click");
    clsAccount account;
    if (account.Validate(txtAccount->text(), QStringLiteral("ALL"))) {
        txtAccount->setText(account.AccountCode);
        setCostCenterLocked(account.Subsidiary != 1);
    }
    ORL_ENDS;
}

void frmSelectPeriodAccountCstCtr::txtCstCtr_Validate(bool &cancel)
{
    ORL_PROC("frmSelectPeriodAccountCstCtr.txtCstCtr_Validate");
    if (txtCstCtr->text().isEmpty())
        return;
    // A text can still stand here after the account changed to one without cost centers. It is
    // dropped without a lookup, and the focus may move on.
    if (costCenterLocked()) {
        txtCstCtr->clear();
        return;
    }
    clsCostCenter cc;
    if (cc.Validate(txtCstCtr->text()))
        txtCstCtr->setText(cc.Code);
    else
        cancel = true;
    ORL_ENDS;
}

void frmSelectPeriodAccountCstCtr::cmdCstCtr_Click()
{
    ORL_PROC("frmSelectPeriodAccountCstCtr.cmdCstCtr_Click");
    // The button itself stays enabled, so the lock has to be tested here too, or a click could
    // fill a box that is closed for typing.
    if (costCenterLocked())
        return;
    clsCostCenter cc;
    if (cc.Validate(txtCstCtr->text()))
        txtCstCtr->setText(cc.Code);
    ORL_ENDS;
}

void frmSelectPeriodAccountCstCtr::OKButton_Click()
{
    ORL_PROC("frmSelectPeriodAccountCstCtr.OKButton_Click");
    // A picker standing on 17 March 2024 is kept as "202403", the form periodStart reads when the
    // caller passes it in again.
    StartPeriod = dtpStart->date().toString(QStringLiteral("yyyyMM"));
    EndPeriod = dtpEnd->date().toString(QStringLiteral("yyyyMM"));
    AccountCode = module1::ATrim(txtAccount->text());
    CostCenter = module1::ATrim(txtCstCtr->text());
    // Set before accept, because ShowDialog reads it as soon as the modal call returns.
    Answer = 1;
    accept();
    ORL_ENDS;
}

void frmSelectPeriodAccountCstCtr::CancelButton_Click()
{
    ORL_PROC("frmSelectPeriodAccountCstCtr.CancelButton_Click");
    Answer = 2;
    reject();
    ORL_ENDS;
}

// Escape is the Cancel button; the close box leaves the answer at 0.
void frmSelectPeriodAccountCstCtr::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own Escape handling would call reject directly and leave Answer at 0; clicking
        // the button makes it 2.
        CancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
