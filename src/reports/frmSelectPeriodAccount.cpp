/*
 * Runs a modal dialog that takes a month and an account and prints bank reports from them. Show
 * resets the fields through Form_Load before going modal; a click on OK stores the month in
 * module1::SelectedPeriod and lets Task pick the print routine. The print routines meet in
 * printBankReport, which reads that stored period and the account text back. Default hands out one
 * long-lived window, so Task keeps its value between openings and has to be set before OK is
 * clicked. An event filter on the two fields swaps the note text as the focus moves.
 */
#include "reports/frmSelectPeriodAccount.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_lookups.h"
#include "core/module1_periods.h"
#include "records/clsAccount.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmSelectPeriodAccount::frmSelectPeriodAccount(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectPeriodAccount"));
    setWindowTitle(QStringLiteral("Select Period / Account Code"));
    modReports::WidenForTitle(this);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;

    fraFrame1 = new QGroupBox(this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
    auto *grid = new QGridLayout(fraFrame1);
    const char *labels[] = {"Report Month", "Account"};
    for (int i = 0; i < 2; ++i) {
        // The index doubles as the grid row, so the label texts must stay in the order of the
        // fields placed below: row 0 the month picker, row 1 the account.
        lblLabel2[i] = new QLabel(QString::fromLatin1(labels[i]), fraFrame1);
        lblLabel2[i]->setObjectName(QStringLiteral("lblLabel2_%1").arg(i));
        grid->addWidget(lblLabel2[i], i, 0);
    }
    dtpPeriod = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpPeriod"), modDialogDates::monthFormat());
    txtEntity = new QLineEdit(fraFrame1);
    txtEntity->setObjectName(QStringLiteral("txtEntity"));
    cmdEntity = new QPushButton(QStringLiteral("..."), fraFrame1);
    cmdEntity->setObjectName(QStringLiteral("cmdEntity"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the account
    // field could then press this one instead of moving on.
    cmdEntity->setAutoDefault(false);
    orl::forms::setCausesValidation(cmdEntity, false);
    grid->addWidget(dtpPeriod, 0, 1, 1, 2);
    grid->addWidget(txtEntity, 1, 1);
    grid->addWidget(cmdEntity, 1, 2);
    top->addWidget(fraFrame1, 1);

    // Fills cmdOption at the indexes named here, so slot 2 stays null; code that walks the array
    // has to skip it. The tab order below and keyPressEvent rely on these buttons existing.
    modDialogDates::addButtonColumn(this, top, cmdOption, {{0, "OK"}, {3, "&Help"}, {1, "&Cancel", false}},
                                    [this](int i) { cmdOption_Click(i); });
    outer->addLayout(top);

    // The note's text follows the field in use (Form_Load, eventFilter).
    modDialogDates::addNoteFrame(this, outer, QStringLiteral("Messages"), QString(), fraFrame2, imgImage1, lblLabel3);

    orl::forms::enterMovesNext(txtEntity);
    orl::forms::setValidator(txtEntity, [this](bool &cancel) { txtEntity_Validate(cancel); });
    // Enter or Tab onto "..." looks the typed account up; a click searches.
    orl::forms::setLookupButton(txtEntity, cmdEntity);
    connect(cmdEntity, &QPushButton::clicked, this, [this] { cmdEntity_Click(); });
    // Both fields report to the same eventFilter, which tells them apart by pointer.
    txtEntity->installEventFilter(this);
    dtpPeriod->installEventFilter(this);

    setTabOrder(dtpPeriod, txtEntity);
    setTabOrder(txtEntity, cmdEntity);
    setTabOrder(cmdEntity, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[3]);
    setTabOrder(cmdOption[3], cmdOption[1]);
}

// Built on the first call, so the QApplication must exist by then. It is held by pointer and not
// deleted, which keeps a static destructor from tearing down widgets after the application has
// gone.
frmSelectPeriodAccount &frmSelectPeriodAccount::Default()
{
    static frmSelectPeriodAccount *w = new frmSelectPeriodAccount;
    return *w;
}

void frmSelectPeriodAccount::Show()
{
    ORL_PROC("frmSelectPeriodAccount.Show");
    // The window is reused, so what the last opening left in the fields is cleared before it
    // appears.
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

void frmSelectPeriodAccount::Form_Load()
{
    ORL_PROC("frmSelectPeriodAccount.Form_Load");
    lblLabel3->setText(QStringLiteral("NOTE: The Period Entered Determines The Period For All Subsequent  Reports."));
    // Starts from the ledger's period again, not from the month picked in an earlier opening.
    dtpPeriod->setDate(module1::GetPeriodEndDate(module1::GLPeriod));
    txtEntity->clear();
    // Set before the focus is placed, so that the focus event this causes finds the flag up and
    // leaves the general note standing.
    keepNote_ = true;
    dtpPeriod->setFocus();
    ORL_ENDS;
}

// Changes the note on focus events without consuming them. After Form_Load, the first FocusIn on
// the picker just lowers keepNote_; going to the account field and back then shows the account
// hint and the period hint in turn.
bool frmSelectPeriodAccount::eventFilter(QObject *watched, QEvent *event)
{
    // The picker's first focus comes with the opening: the note stays until
    // the user moves.
    if (event->type() == QEvent::FocusIn && watched == dtpPeriod && keepNote_) {
        keepNote_ = false;
    } else if (event->type() == QEvent::FocusIn) {
        keepNote_ = false;
        if (watched == txtEntity)
            lblLabel3->setText(QStringLiteral("Select the account to be used for the report."));
        else if (watched == dtpPeriod)
            lblLabel3->setText(QStringLiteral("Select the period for the report."));
    }
    // The base result is passed on so that the fields still receive their own focus events.
    return QDialog::eventFilter(watched, event);
}

void frmSelectPeriodAccount::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the button, so Escape takes the same route through cmdOption_Click as a
        // mouse click.
        cmdOption[1]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSelectPeriodAccount::txtEntity_Validate(bool &cancel)
{
    ORL_PROC("frmSelectPeriodAccount.txtEntity_Validate");
    // The focus always moves on: a text that names no account stays as typed.
    cancel = false;
    // A match replaces the typed text with the record's own AccountCode, the text that later goes
    // to the report.
    clsAccount account;
    if (account.Validate(txtEntity->text(), QStringLiteral("ALL")))
        txtEntity->setText(account.AccountCode);
    ORL_ENDS;
}

// Passes an empty text where the validator passes the typed one, so what stands in the field does
// not narrow the search. Without a successful result the field keeps its text.
void frmSelectPeriodAccount::cmdEntity_Click()
{
    ORL_PROC("frmSelectPeriodAccount.cmdEntity_Click");
    clsAccount account;
    if (account.Validate(QString(), QStringLiteral("ALL")))
        txtEntity->setText(account.AccountCode);
    ORL_ENDS;
}

void frmSelectPeriodAccount::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectPeriodAccount.cmdOption_Click");
    // Has to come before the print routines run, because printBankReport takes the period from
    // this shared value and not from the picker.
    module1::SelectedPeriod = module1::GetPeriod(dtpPeriod->date());
    // Task is read when the callback runs, not when the window opens.
    modDialogDates::printOrCancel(this, index, [this] {
        if (Task == 2)
            PrintUnreleasedChecks();
        else if (Task == 3)
            PrintCashInBankAdjustments();
    });
    ORL_ENDS;
}

// Looks up the account's description for the report heading. The account is bound as a parameter,
// so quotes in the typed text cannot break the statement.
QString frmSelectPeriodAccount::acctTitle(const QString &account) const
{
    ORL_PROC("frmSelectPeriodAccount.acctTitle");
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("select Description from acct where acct = ?"), {account});
    // An account without a row gives an empty title, and the report is still opened.
    return rs.eof() ? QString() : rs.text(QStringLiteral("Description"));
    ORL_RAISES;
}

// Common last step of the print routines: the templates get the same six values in the same order,
// so a change to the list affects each of them.
void frmSelectPeriodAccount::printBankReport(const QString &file, const QString &accountTitle, const QString &caption)
{
    ORL_PROC("frmSelectPeriodAccount.printBankReport");
    // With a period end date of 31 March 2024 this reads "Month Ending March 31, 2024".
    const QString month = QStringLiteral("Month Ending ") +
                          module1::GetPeriodEndDate(module1::SelectedPeriod).toString(QStringLiteral("MMMM dd, yyyy"));
    module1::OpenMainReport(module1::ReportPath(file),
                            {module1::Company, module1::Address1, module1::SelectedPeriod, txtEntity->text(),
                             accountTitle, month});
    module1::ShowReportViewer(caption);
    ORL_RAISES;
}

void frmSelectPeriodAccount::PrintUnreleasedChecks()
{
    ORL_PROC("frmSelectPeriodAccount.PrintUnreleasedChecks");
    // The title is looked up with the trimmed text, so stray blanks around the code do not lose
    // the description.
    printBankReport(QStringLiteral("ReconUnreleasedChecks.rpt"), acctTitle(module1::ATrim(txtEntity->text())),
                    QStringLiteral("Unreleased Checks"));
    ORL_RETURNS();
}

void frmSelectPeriodAccount::PrintCashInBankAdjustments()
{
    ORL_PROC("frmSelectPeriodAccount.PrintCashInBankAdjustments");
    printBankReport(QStringLiteral("BankAdjustments.rpt"), acctTitle(module1::ATrim(txtEntity->text())),
                    QStringLiteral("Cash In Bank - Book Adjustments"));
    ORL_RETURNS();
}

// Differs from the two routines above in taking the title from module1::GetAcctName instead of
// acctTitle.
void frmSelectPeriodAccount::PrintBankReconReport()
{
    ORL_PROC("frmSelectPeriodAccount.PrintBankReconReport");
    printBankReport(QStringLiteral("BankReconReport.rpt"),
                    module1::GetAcctName(module1::ATrim(txtEntity->text()), QString()),
                    QStringLiteral("Bank Recon Report"));
    ORL_RETURNS();
}
