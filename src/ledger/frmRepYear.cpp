/*
 * Runs one of four year-based ledger jobs from a single dialog. Prepare stores the option and the
 * account flag, empties the fields and shows or hides the account row, so it has to run before Ok
 * means anything: with the initial option of 0, Ok does nothing. Ok reads the year again and
 * switches on the stored option. Two options open report templates. The other two call stored
 * procedures that change the books, and both ask for confirmation first.
 */
#include "ledger/frmRepYear.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "ledger/frmBegBalanceCommon.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"
#include "reports/modDialogDates.h"
#include "reports/modReports.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using orl::forms::Icon;

namespace {
} // namespace

// Builds the widgets and wires them once; what depends on the chosen action is left to Prepare.
// The account row is created for every use and hidden later when it is not wanted, so txtAcct and
// cmdAcct can be used without a null check.
frmRepYear::frmRepYear(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRepYear"));
    setWindowTitle(QStringLiteral("Report Year"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *fields = new QGroupBox(this);
    auto *grid = new QVBoxLayout(fields);
    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("Year"), fields));
    txtYear = new QLineEdit(fields);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    yearRow->addWidget(txtYear, 1);
    grid->addLayout(yearRow);
    auto *acctRow = new QHBoxLayout;
    lblAcct = new QLabel(QStringLiteral("GL Code"), fields);
    txtAcct = new QLineEdit(fields);
    txtAcct->setObjectName(QStringLiteral("txtAcct"));
    cmdAcct = new QPushButton(QStringLiteral("..."), fields);
    cmdAcct->setObjectName(QStringLiteral("cmdAcct"));
    cmdAcct->setAutoDefault(false);
    acctRow->addWidget(lblAcct);
    acctRow->addWidget(txtAcct, 1);
    acctRow->addWidget(cmdAcct);
    grid->addLayout(acctRow);
    left->addWidget(fields);
    auto *messages = new QGroupBox(QStringLiteral("Messages"), this);
    auto *note = new QVBoxLayout(messages);
    lblNote = new QLabel(QStringLiteral("NOTE: Enter Year to Report"), messages);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    note->addWidget(lblNote);
    left->addWidget(messages);
    layout->addLayout(left, 1);

    auto *buttons = new QVBoxLayout;
    // The index is the position in cmdOption and the number cmdOption_Click receives. Slot 2 stays
    // null, so code that walks the array has to skip it, as the tab order below does.
    modDialogDates::addOptionButtons(this, buttons, cmdOption, {{0, "&Ok"}, {1, "&Cancel"}, {3, "&Help"}},
                                     [this](int i) { cmdOption_Click(i); });
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Cancel is exempt from field validation; otherwise an empty or invalid year would hold the
    // user in the dialog.
    orl::forms::setCausesValidation(cmdOption[1], false);
    orl::forms::setValidator(txtYear, [this](bool &cancel) { txtYear_Validate(cancel); });
    orl::forms::setValidator(txtAcct, [this](bool &cancel) { txtAcct_Validate(cancel); });
    orl::forms::setLookupButton(txtAcct, cmdAcct);
    orl::forms::enterMovesNext(txtYear);
    orl::forms::enterMovesNext(txtAcct);
    // Account codes are typed in upper case, each key being converted as it arrives.
    orl::forms::setKeyFilter(txtAcct, [](QChar c) { return orl::forms::upperCaseKey(c); });
    connect(cmdAcct, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdAcct_Click(); }));
    setTabOrder(txtYear, txtAcct);
    setTabOrder(txtAcct, cmdAcct);
    setTabOrder(cmdAcct, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[3]);
}

// Sets the dialog up for one action. The account row appears only for option 1 with flag 0; any
// other pair, such as 1 with flag 1 or 21 with flag 0, leaves just the year.
void frmRepYear::Prepare(qint16 option, qint16 accountFlag)
{
    ORL_PROC("frmRepYear.Form_Load");
    option_ = option;
    accountFlag_ = accountFlag;
    // Clearing comes first so that a year or account from an earlier use of the same dialog is not
    // carried into the next action.
    Clear_Values();
    const bool account = option == 1 && accountFlag == 0;
    for (QWidget *w : std::initializer_list<QWidget *>{txtAcct, cmdAcct, lblAcct})
        w->setVisible(account);
    if (option == 23) {
        lblNote->setText(QStringLiteral("Enter Year to close."));
        setWindowTitle(QStringLiteral("Year End Closing"));
    }
    txtYear->setFocus();
    ORL_ENDS;
}

void frmRepYear::ShowDialog(qint16 option, qint16 accountFlag)
{
    Prepare(option, accountFlag);
    orl::forms::ShowModal(this);
}

void frmRepYear::Clear_Values()
{
    txtYear->clear();
    txtAcct->clear();
}

// A result of 0 from yearOf means the text is not a usable year. Setting cancel keeps the user in
// the field after the message.
void frmRepYear::txtYear_Validate(bool &cancel)
{
    ORL_PROC("frmRepYear.txtYear_Validate");
    if (begbal::yearOf(txtYear->text()) != 0)
        return;
    orl::forms::MsgBox(QStringLiteral("Invalid Year!"), orl::forms::OKOnly, Icon::Exclamation);
    cancel = true;
    ORL_ENDS;
}

// The cancel argument is left unnamed because this check never holds the focus. When the account
// is found, the typed text is replaced by the code as the record spells it.
void frmRepYear::txtAcct_Validate(bool &)
{
    ORL_PROC("frmRepYear.txtAcct_Validate");
    // An account not found keeps its text; the lookup has said so.
    clsAccount account;
    if (account.Validate(txtAcct->text().trimmed(), QStringLiteral("ALL")))
        txtAcct->setText(account.AccountCode);
    ORL_ENDS;
}

// Opens the lookup without passing on what was typed. The field changes only when an account comes
// back, and the focus returns to it either way.
void frmRepYear::cmdAcct_Click()
{
    ORL_PROC("frmRepYear.cmdAcct_Click");
    clsAccount account;
    if (account.Validate(QString(), QStringLiteral("ALL"))) {
        txtAcct->setText(account.AccountCode);
        // The code has just come from a found account, so the field is marked as validated rather
        // than looked up a second time.
        orl::forms::markValidated(txtAcct);
    }
    txtAcct->setFocus();
    ORL_ENDS;
}

// Cancel closes the dialog, and an index other than 0 or 1, such as Help, ends here without
// action. For Ok, a year of 0 stops everything before a report or posting starts.
void frmRepYear::cmdOption_Click(int index)
{
    ORL_PROC("frmRepYear.cmdOption_Click");
    if (index == 1) {
        reject();
        return;
    }
    if (index != 0)
        return;
    const int year = begbal::enteredYear(this, txtYear);
    if (year == 0)
        return;
    // The text is made from the parsed number, so reports and questions show the year as it was
    // understood, not as it was typed.
    const QString y = QString::number(year);
    switch (option_) {
    case 1:
        GLReport(y);
        break;
    case 21:
        rptBegBalances(y);
        break;
    case 22:
        // Only an explicit Yes posts; any other answer leaves the books untouched and the dialog
        // open.
        if (orl::forms::MsgBox(QStringLiteral("Proceed with Posting Forwarded Balances for the Year ") + y +
                                   QStringLiteral(" ?"),
                               orl::forms::YesNo, Icon::Question, QStringLiteral("Warning!")) == orl::forms::Yes)
            postForwarded(year);
        break;
    case 23:
        if (orl::forms::MsgBox(QStringLiteral("Please run Financial Report Preparation for the last period of the year "
                                              "first. If it has been done, do you wish to proceed with year end "
                                              "closing procedure for the year ") +
                                   y + QStringLiteral(" ?"),
                               orl::forms::YesNo, Icon::Question, QStringLiteral("Warning!")) == orl::forms::Yes)
            closeYear(year);
        break;
    default:
        break;
    }
    ORL_ENDS;
}

// The year and the account each go in under two names, one pair for each name the template
// expects. With a nonzero account flag the account is sent empty, whatever the hidden field holds.
void frmRepYear::GLReport(const QString &year)
{
    ORL_PROC("frmRepYear.GLReport");
    const QString account = accountFlag_ == 0 ? txtAcct->text().trimmed() : QString();
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportGL.rpt")),
                             module1::NamedReportValues{{QStringLiteral("HospitalName"), module1::Company},
                                                        {QStringLiteral("HospAddress"), module1::Address1},
                                                        {QStringLiteral("RepYear"), year},
                                                        {QStringLiteral("@Year"), year},
                                                        {QStringLiteral("@Acct"), account},
                                                        {QStringLiteral("@Code"), account},
                                                        {QStringLiteral("@pYearType"), module1::YearType}});
    module1::ShowReportViewer(false, QStringLiteral("GL Report"), false, QString(), QString(), 100, false, QString());
    ORL_RETURNS();
}

void frmRepYear::rptBegBalances(const QString &year)
{
    ORL_PROC("frmRepYear.rptBegBalances");
    // These values go by position, so their order must match the template: company, address,
    // heading, year, and a last value left empty.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("BegBalances_Ver2.rpt")),
                            {module1::Company, module1::Address1, QStringLiteral("For the Year ") + year, year, QString()});
    module1::ShowReportViewer(false, QStringLiteral("Beginning Balances"), false, QString(), QString(), 100, false,
                              QString());
    ORL_RETURNS();
}

void frmRepYear::postForwarded(int year)
{
    ORL_PROC("frmRepYear.postForwarded");
    {
        // The inner block ends the hourglass before the message box opens, so the user does not
        // face a question under a busy pointer. The success message is reached only if the call
        // returns normally.
        orl::forms::Hourglass hourglass;
        module1::Connection->Call(QStringLiteral("sp_PostForwardedBal"), {year, module1::EmployeeCode});
    }
    orl::forms::MsgBox(QStringLiteral("Post successful! Press OK to continue."), orl::forms::OKOnly, Icon::Information);
    ORL_RETURNS();
}

// Has the server close the year, passing the retained earnings account and the employee code along
// with it.
void frmRepYear::closeYear(int year)
{
    ORL_PROC("frmRepYear.closeYear");
    {
        orl::forms::Hourglass hourglass;
        // The procedure is handed the year after the one entered: 2023 in the dialog calls it with
        // 2024, although the confirmation names 2023. Keep this offset in mind when comparing with
        // postForwarded, which passes the year unchanged.
        module1::Connection->Call(QStringLiteral("sp_YearEndClose"), {year + 1, module1::RetainedEarning.trimmed(),
                                                                   module1::EmployeeCode});
    }
    orl::forms::MsgBox(QStringLiteral("Post successful! Press OK to continue."), orl::forms::OKOnly, Icon::Information);
    ORL_RETURNS();
}
