// The actions of the Period Selection dialog that change the state of the
// books: closing a month, posting its beginning balances, reopening it,
// moving a current period and preparing the financial reports.
//
// A closing's procedure and its user-log line are one unit of work, the line
// written after the procedure, so a failed closing leaves no line telling of
// it. The dialog asks and reports as it always does, also for a month already
// closed: the procedures leave a closed month as it is.
#include "books/periods/frmEntPeriod.h"

#include "core/ErrTrail.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QLineEdit>
#include <QLocale>

using orl::forms::Icon;
using orl::forms::MsgBox;
using orl::forms::OKOnly;
using orl::forms::Yes;
using orl::forms::YesNo;

namespace {

// The last day of a month as the questions name it ("31 Jan 2026", "31 janv.
// 2026"), in the words the dialog's month picker used.
QString closingMonthEnding(const QString &period)
{
    return modDialogDates::dayMonthText(module1::GetPeriodEndDate(period));
}

// The refusal naming the month's first unbalanced batch of a journal book,
// or empty when every batch balances.
QString closingUnbalancedRefusal(const QString &period, const QString &book)
{
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_UnbalancedBatch"), {period, book});
    if (rs.eof())
        return QString();
    const QString batch = rs.text(QStringLiteral("Batch"));
    const orl::Money debits = rs.money(QStringLiteral("Debits")), credits = rs.money(QStringLiteral("Credits"));
    rs.Close();
    QString shown = batch;
    if (book == u"JV") {
        orl::db::Recordset printed =
            module1::Connection->Open(QStringLiteral("SELECT PrintJVBatch FROM JV2 WHERE Batch = ?"), {batch});
        if (!printed.eof() && !printed.text(QStringLiteral("PrintJVBatch")).trimmed().isEmpty())
            shown = printed.text(QStringLiteral("PrintJVBatch"));
    }
    return QStringLiteral("Batch ") + shown + QStringLiteral(" is not balanced (debits ") +
           module1::FormatAmount(debits) + QStringLiteral(", credits ") + module1::FormatAmount(credits) +
           QStringLiteral("). The month was not closed.");
}

// The month of a closed year is neither closed nor reopened: told before
// anything is asked. True when it was told.
bool closingYearClosed(const QString &period)
{
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("fn_YearOfPeriod"), {period});
    if (rs.eof() || rs.Fields(QStringLiteral("Closed")).toInt() == 0)
        return false;
    MsgBox(QStringLiteral("The year %1 is closed; its months can no longer be closed or reopened.")
               .arg(rs.Fields(QStringLiteral("Year")).toInt()),
           OKOnly, Icon::Exclamation);
    return true;
}

} // namespace

// Options 21 (AP book), 22 (cash disbursement book), 23 (beginning balances).
void frmEntPeriod::CloseBook()
{
    ORL_PROC("frmEntPeriod.cmdOption0_Click");
    if (closingYearClosed(module1::SelectedPeriod))
        return;
    if (MsgBox(QStringLiteral("Transactions on the current period can no longer be edited after closing. Do you wish "
                              "to proceed?"),
               YesNo, Icon::Question, QStringLiteral("Warning")) != Yes)
        return;
    const QString p = module1::SelectedPeriod;
    QString procedure, log;
    switch (OptionCode) {
    case 21:
        procedure = QStringLiteral("sp_PostAPtoGL");
        log = QStringLiteral("Close Period > Post AP to GL period: ");
        break;
    case 22:
        procedure = QStringLiteral("sp_PostCDBtoGL");
        log = QStringLiteral("Close Period > Post CDB to GL period: ");
        break;
    default:
        procedure = QStringLiteral("sp_PostBegBaltoGL");
        log = QStringLiteral("Close Period > Post BegBal to GL period: ");
        break;
    }
    {
        orl::forms::Hourglass wait;
        orl::db::Transaction tx(*module1::Connection);
        module1::Connection->Call(procedure, {p, module1::EmployeeCode});
        module1::SaveUserLog(log + p);
        tx.commit();
    }
    MsgBox(QStringLiteral("The month has been closed."), OKOnly, Icon::Exclamation);
    ORL_ENDS;
}

// Option 3: the cash-receipt, receivable or journal-voucher book of the
// book context.
void frmEntPeriod::PostGLPeriod()
{
    ORL_PROC("frmEntPeriod.PostGLPeriod");
    const QString p = module1::SelectedPeriod;
    const QString b = module1::BookCode;
    if (closingYearClosed(p))
        return;
    if (MsgBox(QStringLiteral("About to close the month ending ") + closingMonthEnding(p) +
                   QStringLiteral(". All transactions for this period can no longer be editted. Are you sure?."),
               YesNo, Icon::Question, QStringLiteral("Confirmation")) != Yes)
        return;
    QString refusal;
    {
        orl::db::Transaction tx(*module1::Connection);
        // A batch that does not balance, whichever door it came in by, keeps
        // the month open; a month already closed takes nothing more anyway.
        if (module1::IsBookOpen(b, p))
            refusal = closingUnbalancedRefusal(p, b);
        if (refusal.isEmpty()) {
            module1::Connection->Call(QStringLiteral("sp_PostGLtoGL"), {p, b, module1::EmployeeCode});
            module1::SaveUserLog(QStringLiteral("Posted GL to GL : ") + p + QStringLiteral(" | BatchType : ") + b);
            tx.commit();
        }
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal, OKOnly, Icon::Exclamation);
        return;
    }
    MsgBox(QStringLiteral("The month has been closed. You must rerun the Financial Preparation to update the Reports."),
           OKOnly, Icon::Information);
    ORL_ENDS;
}

// Options 51 (GL), 61 (AP), 71 (cash disbursements). SYS is written first,
// so the copy of the run never holds a month the books do not.
bool frmEntPeriod::UpdatePrd()
{
    ORL_PROC("frmEntPeriod.UpdatePrd");
    const QString p = module1::SelectedPeriod;
    if (p.isEmpty())
        return true;
    QString statement, log;
    QString *copy = nullptr;
    switch (OptionCode) {
    case 51:
        statement = QStringLiteral("UPDATE SYS SET GLPeriod = ?");
        log = QStringLiteral("Set GL Period : ");
        copy = &module1::GLPeriod;
        break;
    case 61:
        statement = QStringLiteral("UPDATE SYS SET APPeriod = ?");
        log = QStringLiteral("Set AP Period : ");
        copy = &module1::APPeriod;
        break;
    case 71:
        statement = QStringLiteral("UPDATE SYS SET CDBPeriod = ?");
        log = QStringLiteral("Set CDB Period : ");
        copy = &module1::CDBPeriod;
        break;
    default:
        return true;
    }
    {
        orl::db::Transaction tx(*module1::Connection);
        module1::Connection->Execute(statement, {p});
        module1::SaveUserLog(log + p);
        tx.commit();
    }
    *copy = OptionCode == 71 ? p : p.trimmed();
    return true;
    ORL_ENDS_OR(false);
}

// Option 52: reopens the month of the book typed in the Book box, for the
// users whose rights allow it (the same rights that enable the menu item).
void frmEntPeriod::UnPostBook()
{
    ORL_PROC("frmEntPeriod.UnPostBook");
    const QString p = module1::SelectedPeriod;
    const QString typed = txtEntity->text();
    const QString rights = UserRights ? UserRights() : QString();
    if (!rights.contains(u'S') && !rights.contains(u'A')) {
        MsgBox(QStringLiteral("You have no access to reopen a book."), OKOnly, Icon::Exclamation);
        return;
    }
    const QString b = typed.trimmed();
    if (!modPeriod::isPeriodBook(b)) {
        MsgBox(QStringLiteral("Invalid book."), OKOnly, Icon::Exclamation);
        return;
    }
    if (closingYearClosed(p))
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to open ") + typed + QStringLiteral(" Book for month ending ") +
                   closingMonthEnding(p) + QStringLiteral("?"),
               YesNo, Icon::Question, QStringLiteral("Warning")) != Yes)
        return;
    {
        orl::db::Transaction tx(*module1::Connection);
        module1::Connection->Call(QStringLiteral("sp_UnpostBook"), {p, b});
        module1::SaveUserLog(QStringLiteral("Opened Book : ") + b + QStringLiteral(" period: ") + p);
        tx.commit();
    }
    MsgBox(QStringLiteral("The month has been opened."), OKOnly, Icon::Information);
    ORL_ENDS;
}

// Option 100: the preparation and the prepared month in SYS stand or fall
// together.
bool frmEntPeriod::ReportPreparation()
{
    ORL_PROC("frmEntPeriod.ReportPreparation");
    const QString p = module1::SelectedPeriod;
    {
        orl::forms::Hourglass wait;
        orl::db::Transaction tx(*module1::Connection);
        module1::Connection->Call(QStringLiteral("sp_PrepareFinance"), {p});
        module1::Connection->Execute(QStringLiteral("UPDATE SYS SET rptpdStart = ?, rptpdEnd = ?"), {p, p});
        tx.commit();
    }
    module1::rptpdStart = p;
    module1::rptpdEnd = p;
    return true;
    ORL_ENDS_OR(false);
}
