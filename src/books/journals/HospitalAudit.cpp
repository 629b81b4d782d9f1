// The hospital's daily audit in the journal book window: the audit trail,
// summary and journal of one day (in-patients, out-patients, cash), and the
// copy of the day's journal into the receivable or cash receipts book as one
// batch. The two "&Hospital" menus are never shown; their items work all
// the same.
//
// A copy is one transaction: the book's counter, the header and the lines
// go in together or not at all, so a failed copy leaves no half batch and
// burns no number. The header keeps the total of its lines, as every other
// batch does. A copied day keeps its batch number on every re-upload; a
// posted day is never copied again.
#include "books/DocumentSave.h"
#include "books/journals/JournalBook.h"
#include "books/journals/frmGeneral.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modReports.h"

#include <QDate>
#include <QMenu>
#include <QMenuBar>

namespace {

// Shows one day's audit reports and copies that day's journal into the AR or CRB tables. The
// window's ReportDate is the shared state: the day dialogs work on it, and the report values and
// the copy callbacks read it afterwards. A copy passes from the menu item through
// hospitalAuditCopy, which asks and checks, to hospitalAuditCopyDay, which hands its guard,
// number, write and saved steps to books::saveDocument. UploadStatus and UploadBatchNum find the
// day's batch with the same query, so the re-upload question and the reused number concern the
// same row.
void hospitalAuditShow(const QString &caption, bool groupTree)
{
    module1::ShowReportViewer(groupTree, caption, false, QString(), QString(), 100, false, QString());
}

QString hospitalAuditReportType(const QString &patientType)
{
    return patientType == u"I" ? QStringLiteral("IP") : QStringLiteral("OP");
}

} // namespace

void frmGeneral::buildHospitalMenus()
{
    // The work is copied into the slot, so it outlives this function, and the open parameter list
    // swallows the checked flag that triggered sends.
    auto item = [this](QMenu *menu, const QString &text, std::function<void()> run) {
        QAction *a = menu->addAction(text);
        connect(a, &QAction::triggered, this, orl::trail::guarded([run](auto &&...) { run(); }));
        return a;
    };
    mnuHospitalAR = menuBar()->addMenu(QStringLiteral("&Hospital"));
    mnuIP = mnuHospitalAR->addMenu(QStringLiteral("&Inpatient"));
    mnuOP = mnuHospitalAR->addMenu(QStringLiteral("&Outpatient"));
    // Holds addresses of the window's QAction fields, so that one loop builds both branches and
    // still fills the eight separate members.
    struct Branch {
        QMenu *menu;
        const char *type;
        QAction **audit, **summary, **journal, **copy;
    } branches[] = {{mnuIP, "I", &mnuIPAudit, &mnuIPSummary, &mnuIPJournal, &mnuIPCopy},
                    {mnuOP, "O", &mnuOPAudit, &mnuOPSummary, &mnuOPJournal, &mnuOPCopy}};
    for (const Branch &b : branches) {
        const QString type = QString::fromLatin1(b.type);
        *b.audit = item(b.menu, QStringLiteral("Audit Report"), [this, type] { HospitalAudit(type); });
        *b.summary = item(b.menu, QStringLiteral("Summary"), [this, type] { HospitalSummary(type); });
        *b.journal = item(b.menu, QStringLiteral("Journal"), [this, type] { HospitalJournal(type); });
        b.menu->addSeparator();
        *b.copy = item(b.menu, QStringLiteral("Copy to Book"), [this, type] { HospitalPost(type); });
    }
    mnuHospitalCR = menuBar()->addMenu(QStringLiteral("&Hospital"));
    mnuCRAudit = item(mnuHospitalCR, QStringLiteral("Audit Report"), [this] { mnuCRAudit_Click(); });
    mnuCRSummary = item(mnuHospitalCR, QStringLiteral("Summary"), [this] { mnuCRSummary_Click(); });
    mnuCRJournal = item(mnuHospitalCR, QStringLiteral("Journal"), [this] { mnuCRJournal_Click(); });
    mnuHospitalCR->addSeparator();
    mnuCRCopy = item(mnuHospitalCR, QStringLiteral("Copy to Book"), [this] { mnuCRCopy_Click(); });
    // Hidden in every book, and nothing shows them again.
    mnuHospitalAR->menuAction()->setVisible(false);
    mnuHospitalCR->menuAction()->setVisible(false);
}

// ---- The day's reports ---------------------------------------------------------

namespace {

// The hospital's own reports read the reporting database.
void hospitalAuditOpenReports(frmGeneral &w, const char *file, const QString &patientType, const QString &caption,
                              bool groupTree)
{
    // ReportDate is the window's field and not a local: the report values read it after the
    // dialog, and the next dialog is opened with what it then holds.
    frmSelectReportDate dialog(&w);
    if (!dialog.ShowDialog(w.ReportDate, false))
        return;
    module1::OpenMainReport1(QStringLiteral("REPORTS"), module1::ReportPath(QString::fromLatin1(file)),
                             {w.ReportDate, patientType, module1::Address1});
    hospitalAuditShow(caption, groupTree);
}

void hospitalAuditOpenCash(frmGeneral &w, const char *file, bool withAddress, bool groupTree)
{
    frmSelectReportDate dialog(&w);
    if (!dialog.ShowDialog(w.ReportDate, false))
        return;
    // The list is address, date, date or just date, date, and the flag has to match the .rpt file:
    // CRBAuditTrail.rpt gets no address, the summary and the journal do. The single day fills both
    // date places.
    module1::ReportValues values;
    if (withAddress)
        values << module1::Address1;
    values << w.ReportDate << w.ReportDate;
    module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
    hospitalAuditShow(QStringLiteral("Cash Receipts"), groupTree);
}

} // namespace

void frmGeneral::HospitalAudit(const QString &patientType)
{
    ORL_PROC("frmGeneral.HospitalAudit");
    hospitalAuditOpenReports(*this, "DailyAuditTrail.rpt", patientType, QStringLiteral("Accounts Receivable"), true);
    ORL_RETURNS();
}

void frmGeneral::HospitalSummary(const QString &patientType)
{
    ORL_PROC("frmGeneral.HospitalSummary");
    hospitalAuditOpenReports(*this, "DailyAuditSummarybyAR.rpt", patientType, QStringLiteral("Accounts Receivable"),
                             false);
    ORL_RETURNS();
}

void frmGeneral::HospitalJournal(const QString &patientType)
{
    ORL_PROC("frmGeneral.HospitalJournal");
    hospitalAuditOpenReports(*this, "DailyAuditSummarybyGL.rpt", patientType, QStringLiteral("Accounts Receivable"),
                             false);
    ORL_RETURNS();
}

void frmGeneral::mnuCRAudit_Click()
{
    ORL_PROC("frmGeneral.mnuCRAudit_Click");
    hospitalAuditOpenCash(*this, "CRBAuditTrail.rpt", false, true);
    ORL_RETURNS();
}

void frmGeneral::mnuCRSummary_Click()
{
    ORL_PROC("frmGeneral.mnuCRSummary_Click");
    hospitalAuditOpenCash(*this, "CRBAuditSummary.rpt", true, false);
    ORL_RETURNS();
}

void frmGeneral::mnuCRJournal_Click()
{
    ORL_PROC("frmGeneral.mnuCRJournal_Click");
    hospitalAuditOpenCash(*this, "CRBAuditJournal.rpt", true, false);
    ORL_RETURNS();
}

// ---- Copy to book --------------------------------------------------------------

namespace {

// The day's copy in the open book: its header, if there is one.
orl::db::Recordset hospitalAuditDayBatch(const QString &bookCode, const QString &reportDate, const QString &patientType)
{
    // A receivable day has separate in-patient and out-patient batches, so the type is part of the
    // search; a cash day is found by its date alone. Callers read just the first row, and ORDER BY
    // Batch makes that the same row for the status and for the number.
    if (bookCode == u"AR")
        return module1::Connection->Open(
            QStringLiteral("SELECT Batch, Posted FROM AR WHERE ReportDate = ? AND ReportType = ? ORDER BY Batch"),
            {reportDate, hospitalAuditReportType(patientType)});
    return module1::Connection->Open(QStringLiteral("SELECT Batch, Posted FROM CRB WHERE ReportDate = ? ORDER BY Batch"),
                                     {reportDate});
}

// The refusal for a day whose month the book has closed; empty while open.
QString hospitalAuditClosedMonth(const QString &bookCode, const QString &reportDate)
{
    const QDate day = QDate::fromString(reportDate, QStringLiteral("yyyy-MM-dd"));
    // A text that is not a date also gets the empty answer, so hospitalAuditCopyDay has to refuse
    // it on its own. For 2024-03-15 the month asked about is 202403.
    if (!day.isValid() || module1::IsBookOpen(bookCode, day.toString(QStringLiteral("yyyyMM"))))
        return QString();
    return QStringLiteral("The ") + bookCode + QStringLiteral(" book is already closed for the month of ") +
           reportDate + QStringLiteral(". Nothing was copied.");
}

// Asks the day, then copies it unless its month is closed, it is posted or
// the user keeps the copy already made.
void hospitalAuditCopy(frmGeneral &w, const QString &bookCode, const QString &patientType,
                       const std::function<void()> &copy)
{
    // The order decides which message appears: the right to change books comes before the day is
    // asked, then the closed month, then the day's own state. A posted batch in a closed month is
    // thus reported as a closed month.
    if (!journals::mayChangeBooks())
        return;
    frmSelectReportDate dialog(&w);
    if (!dialog.ShowDialog(w.ReportDate, false))
        return;
    if (const QString closed = hospitalAuditClosedMonth(bookCode, w.ReportDate); !closed.isEmpty()) {
        orl::forms::MsgBox(closed, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    switch (w.UploadStatus(w.ReportDate, patientType)) {
    case 0:
        copy();
        break;
    case 1:
        // No is the default button, because a re-upload deletes the lines the batch already has
        // and writes them anew.
        if (orl::forms::MsgBox(QStringLiteral("This batch is already uploaded. Do you wish to re-upload?"),
                               orl::forms::YesNo | orl::forms::DefaultButton2,
                               orl::forms::Icon::Exclamation) == orl::forms::Yes)
            copy();
        break;
    default:
        orl::forms::MsgBox(QStringLiteral("This batch is already posted."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        break;
    }
}

// The names are constants placed in the SQL text, since a table name cannot be bound as a
// parameter. The cash book's code is CR but its table is CRB, so one cannot stand in for the
// other.
struct HospitalAuditBook {
    const char *header, *detail, *lineProcedure, *bookCode;
};

// The day's lines, totals and header under the batch number, inside the
// copy's transaction.
void hospitalAuditWriteDay(const HospitalAuditBook &book, const QString &batch, const QString &reportDate,
                           const QString &patientType)
{
    orl::db::Connection &cn = *module1::Connection;
    const QDate day = QDate::fromString(reportDate, QStringLiteral("yyyy-MM-dd"));
    const QString period = day.toString(QStringLiteral("yyyyMM"));
    const bool receivable = QLatin1String(book.bookCode) == u"AR";
    QString particular;
    if (!receivable)
        particular = QStringLiteral("TO RECORD THE CASH RECEIPT BOOK FOR ") + reportDate + u'.';
    else if (patientType == u"I")
        particular = QStringLiteral("TO RECORD IPAC BOOK FOR ") + reportDate;
    else
        particular = QStringLiteral("TO RECORD OPAC BOOK FOR ") + reportDate;
    const QString header = QString::fromLatin1(book.header);
    const QString detail = QString::fromLatin1(book.detail);

    orl::db::Recordset rs = cn.Call(receivable ? QStringLiteral("REPORTS..sp_Rep_AuditTrailSummaryByGL")
                                               : QStringLiteral("sp_Report_CRB_AuditJournal"),
                                    receivable ? QVariantList{reportDate, patientType} : QVariantList{reportDate, reportDate});
    struct Line {
        QString acct, name;
        orl::Money debit, credit;
    };
    std::vector<Line> lines;
    orl::Money debits, credits;
    for (; !rs.eof(); rs.MoveNext()) {
        Line l{rs.Fields(QStringLiteral("Acct")).toString(), rs.Fields(QStringLiteral("GLAccountName")).toString(),
               rs.money(QStringLiteral("Debit")), rs.money(QStringLiteral("Credit"))};
        // One side per account.
        if (l.debit > l.credit) {
            // The subtraction has to come before the other side is cleared. Debit 100 and credit
            // 30 become debit 70, while 30 and 100 become credit 70. Equal sides leave a line of
            // two zeros, which is still written, and a debit of -50 without a credit turns into a
            // credit of 50.
            l.debit -= l.credit;
            l.credit = orl::Money();
        } else {
            l.credit -= l.debit;
            l.debit = orl::Money();
        }
        // The amounts are rounded before they are added, because the lines are written with two
        // decimals and the header must agree with them. Three debits of 0.335 add up to 1.02 this
        // way; rounding their sum of 1.005 would give 1.01.
        debits += l.debit.roundHalfAway(2);
        credits += l.credit.roundHalfAway(2);
        lines.push_back(l);
    }
    rs.Close();

    // The values follow the placeholders of the SET text one by one, so a new column goes into
    // both at the same place. ReportType is appended to both for receivables, and the batch number
    // comes last for the WHERE. Total carries the credits.
    QVariantList values{reportDate, period, QString::fromLatin1(book.bookCode), credits.toDb(), debits.toDb(),
                        credits.toDb(), particular, module1::EmployeeCode, reportDate};
    QString set = QStringLiteral("BatchDate = ?, Period = ?, BatchType = ?, Total = ?, Debits = ?, Credits = ?, "
                                 "Particular = ?, Encoder = ?, ReportDate = ?");
    if (receivable) {
        set += QStringLiteral(", ReportType = ?");
        values << hospitalAuditReportType(patientType);
    }
    orl::db::Recordset existing =
        cn.Open(QStringLiteral("SELECT Batch FROM %1 WHERE Batch = ?").arg(header), {batch});
    const bool found = !existing.eof();
    existing.Close();
    // A new header starts bare, unposted and uncancelled, and the UPDATE below fills the rest, so
    // a first copy and a re-upload share one path. A re-upload leaves Posted and Cancelled as they
    // are.
    if (!found)
        cn.Execute(QStringLiteral("INSERT INTO %1 (Batch, Posted, Cancelled) VALUES (?, 0, 0)").arg(header), {batch});
    cn.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE Batch = ?").arg(header, set), values << batch);
    // The old lines go first, so that a re-upload replaces them instead of adding to them. The new
    // ones are numbered from 1 in the order the procedure returned them.
    cn.Execute(QStringLiteral("DELETE FROM %1 WHERE Batch = ?").arg(detail), {batch});
    int n = 0;
    for (const Line &l : lines)
        cn.Call(QString::fromLatin1(book.lineProcedure),
                {batch, period, l.acct, reportDate, l.name, l.debit.toFixed(2), l.credit.toFixed(2), ++n});
}

void hospitalAuditCopyDay(frmGeneral &w, const HospitalAuditBook &book, const QString &reportDate,
                          const QString &patientType)
{
    // Refused here because the closed-month test lets such a text pass, and the period made from
    // it would be empty.
    if (!QDate::fromString(reportDate, QStringLiteral("yyyy-MM-dd")).isValid())
        orl::trail::raiseOwn(QStringLiteral("The report date '%1' is not a date.").arg(reportDate));
    const bool receivable = QLatin1String(book.bookCode) == u"AR";
    // The steps below hold references to this function's parameters and locals, so they must not
    // run after saveDocument has returned.
    books::DocumentSave save;
    // Another workstation may have closed the month since the question.
    save.guard = [&] { return hospitalAuditClosedMonth(QString::fromLatin1(book.bookCode), reportDate); };
    save.number = [&] {
        // On a re-upload this is the number the day already has. An empty answer means NewBatchNum
        // knows no counter for the window's book, and the copy stops.
        const QString batch = w.UploadBatchNum(reportDate, receivable ? patientType : QString());
        if (batch.isEmpty())
            orl::trail::raiseOwn(QStringLiteral("No batch number is kept for the ") + module1::BookCode +
                                 QStringLiteral(" book."));
        return batch;
    };
    save.write = [&](const QString &batch) {
        hospitalAuditWriteDay(book, batch, reportDate, patientType);
        return QString();
    };
    save.saved = [](const QString &batch) {
        orl::forms::MsgBox(QStringLiteral("Report is successfully copied as Batch No. ") + batch + u'.',
                           orl::forms::OKOnly, orl::forms::Icon::Information);
    };
    books::saveDocument(save);
}

const HospitalAuditBook kHospitalAuditAR{"AR", "ARDT", "sp_Insert_ARDT", "AR"};
const HospitalAuditBook kHospitalAuditCR{"CRB", "CRBDT", "sp_Insert_CRBDT", "CR"};

} // namespace

void frmGeneral::HospitalPost(const QString &patientType)
{
    ORL_PROC("frmGeneral.HospitalPost");
    // The callback reads ReportDate when it runs, after the dialog in hospitalAuditCopy. Capturing
    // the date here would copy the day the window held before the question.
    hospitalAuditCopy(*this, QStringLiteral("AR"), patientType, [this, patientType] { CopyToAR(ReportDate, patientType); });
    ORL_ENDS;
}

void frmGeneral::mnuCRCopy_Click()
{
    ORL_PROC("frmGeneral.mnuCRCopy_Click");
    hospitalAuditCopy(*this, QStringLiteral("CR"), QString(), [this] { CopyToCRB(ReportDate); });
    ORL_ENDS;
}

int frmGeneral::UploadStatus(const QString &reportDate, const QString &patientType)
{
    ORL_PROC("frmGeneral.UploadStatus");
    orl::db::Recordset rs = hospitalAuditDayBatch(BookCode, reportDate, patientType);
    // 0 means no batch for the day, 1 an unposted one and 2 a posted one. The switch in
    // hospitalAuditCopy relies on these values and refuses whatever is not 0 or 1.
    const int status = rs.eof() ? 0 : rs.Fields(QStringLiteral("Posted")).toInt() != 0 ? 2 : 1;
    rs.Close();
    return status;
    ORL_ENDS_OR(0);
}

QString frmGeneral::UploadBatchNum(const QString &reportDate, const QString &patientType)
{
    ORL_PROC("frmGeneral.UploadBatchNum");
    orl::db::Recordset rs = hospitalAuditDayBatch(BookCode, reportDate, patientType);
    const QString batch = rs.eof() ? QString() : rs.Fields(QStringLiteral("Batch")).toString();
    rs.Close();
    // Returning the number found is what lets a re-upload overwrite its own header. A day without
    // a batch takes a new number, which moves the book's counter, so this is not a call for a mere
    // look.
    return batch.isEmpty() ? NewBatchNum(BookCode) : batch;
    ORL_RAISES;
}

// The book's counter moves to the next number no batch of the book holds.
QString frmGeneral::NewBatchNum(const QString &bookCode)
{
    ORL_PROC("frmGeneral.NewBatchNum");
    // Only CR and AR have a counter here. Other codes get an empty string before the transaction
    // is opened, and the caller has to treat that as a failure.
    const char *counter = bookCode == u"CR" ? "CRBBatch" : bookCode == u"AR" ? "ARBatch" : nullptr;
    if (!counter)
        return QString();
    const QString header = bookCode == u"CR" ? QStringLiteral("CRB") : QStringLiteral("AR");
    orl::db::Connection &cn = *module1::Connection;
    orl::db::Transaction tx(cn);
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT COALESCE(%1, 0) AS Last FROM SYS").arg(QLatin1String(counter)));
    // A missing SYS row or a Null counter counts as 0, so numbering then starts at 1.
    qint64 next = (rs.eof() ? 0 : rs.Fields(QStringLiteral("Last")).toInt()) + 1;
    rs.Close();
    // Numbers in use are passed over: with the counter at 41 and batches 42 and 43 present, the
    // result is 44.
    for (;; ++next) {
        orl::db::Recordset taken =
            cn.Open(QStringLiteral("SELECT 1 FROM %1 WHERE Batch = ?").arg(header), {QString::number(next)});
        const bool used = !taken.eof();
        taken.Close();
        if (!used)
            break;
    }
    // Stores the number handed out and not the next free one, since the read above adds the 1
    // itself.
    cn.Execute(QStringLiteral("UPDATE SYS SET %1 = ?").arg(QLatin1String(counter)), {next});
    tx.commit();
    return QString::number(next);
    ORL_RAISES;
}

void frmGeneral::CopyToAR(const QString &reportDate, const QString &patientType)
{
    ORL_PROC("frmGeneral.CopyToAR");
    // The right to change books, the posted state and the re-upload question are dealt with in
    // hospitalAuditCopy, so another caller has to settle them before coming here.
    hospitalAuditCopyDay(*this, kHospitalAuditAR, reportDate, patientType);
    ORL_ENDS;
}

void frmGeneral::CopyToCRB(const QString &reportDate)
{
    ORL_PROC("frmGeneral.CopyToCRB");
    // The patient type is left empty because the cash path uses it neither to find the batch nor
    // to read or write the lines.
    hospitalAuditCopyDay(*this, kHospitalAuditCR, reportDate, QString());
    ORL_ENDS;
}
