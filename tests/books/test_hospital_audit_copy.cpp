// The hospital's daily audit in the journal book window: a day copied into
// the receivable or cash receipts book as one batch (its number, header and
// lines, netted to one side), copied again, refused when posted, and rolled
// back whole when it fails; and the day's audit reports with their values.
#include "books/JournalsFixture.h"
#include "books/journals/frmGeneral.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modReports.h"
#include "support/LocaleScope.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>

namespace orltest_test_hospital_audit_copy {

using orltest_journals::JournalsTest;

// Amounts are whole ten-thousandths, so 1000000 prints as 100.00. The in-patient rows of
// 2024-07-09 cover three cases: account 1100 nets to a debit (1000000 - 300000 = 700000), 4100 to
// a credit of the same size, and 4200 to nothing at all (50000 each way). The out-patient row and
// the row of 2024-07-08 are there to be left out of an in-patient copy of the 9th. The tests below
// rely on these figures and on the counters 124 and 10.
const char *kDay = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('1100', 'Accounts Receivable - In-Patients'),
 ('1105', 'Accounts Receivable - Out-Patients'), ('4200', 'Pharmacy Sales');
UPDATE SYS SET ARBatch = 124, CRBBatch = 10;
INSERT INTO REPORTS.tbRepAuditTrail (ReportDate, PatientType, TransNo, PatientName, Acct, GLAccountName, Debit, Credit) VALUES
 ('2024-07-09', 'I', 'CS-1', 'Cruz, Ana', '1100', 'Accounts Receivable - In-Patients', 1000000, 0),
 ('2024-07-09', 'I', 'CS-1', 'Cruz, Ana', '1100', 'Accounts Receivable - In-Patients', 0, 300000),
 ('2024-07-09', 'I', 'CS-1', 'Cruz, Ana', '4100', 'Room and Board', 300000, 1000000),
 ('2024-07-09', 'I', 'CS-2', 'Lim, Bo', '4200', 'Pharmacy Sales', 50000, 50000),
 ('2024-07-09', 'O', 'CS-3', 'Go, Cy', '1105', 'Accounts Receivable - Out-Patients', 200000, 0),
 ('2024-07-08', 'I', 'CS-0', 'Old, Day', '1100', 'Accounts Receivable - In-Patients', 990000, 0);
INSERT INTO REPORTS.tbRepCashAudit (ReportDate, ORNo, Cashier, Payor, Acct, GLAccountName, Debit, Credit) VALUES
 ('2024-07-09', '0001', 'CASHIER 1', 'Cruz, Ana', '1010', 'Cash on Hand', 450000, 0),
 ('2024-07-09', '0001', 'CASHIER 1', 'Cruz, Ana', '1100', 'Accounts Receivable - In-Patients', 0, 450000);
)SQL";

// Puts the audit day on top of the journal books and gives the tests their shorthand. A test
// queues what the user will answer, runs the menu action, which consumes those answers while it
// runs, and then reads the books back as text.
class HospitalCopy : public JournalsTest {
protected:
    void SetUp() override
    {
        // The base goes first because kDay inserts into and updates tables of the database that
        // the base prepares.
        JournalsTest::SetUp();
        db.exec(QString::fromLatin1(kDay));
    }
    // Chooses the day in the date dialog; `proposed` receives the date it opened on.
    void chooseDay(QDate day, QDate *proposed = nullptr)
    {
        // This only queues the answer; the lambda runs later, when the copy or report opens its
        // dialog. It must therefore be called before the action, and the date behind `proposed`
        // must still be alive at that point.
        ui.expectModal(QStringLiteral("frmSelectReportDate"), [day, proposed](QDialog *d) {
            auto *w = static_cast<frmSelectReportDate *>(d);
            if (proposed)
                *proposed = w->dtpReportDate->date();
            // The proposed date has to be read before this line overwrites it.
            w->dtpReportDate->setDate(day);
            w->cmdOption0->click();
        });
    }
    // Returns a batch's detail rows in SeqNo order, one string each, with amounts scaled to two
    // decimals: a stored 700000 reads 70.00. An unknown batch gives an empty list.
    QStringList lines(const char *table, const QString &batch)
    {
        // The table name is spliced into the text because SQL cannot bind an identifier; the batch
        // number is bound as a parameter.
        orl::db::Recordset rs = db.cn().Open(
            QStringLiteral("SELECT SeqNo, Code, Description, Debit, Credit, Period, BatchDate FROM %1 WHERE Batch = ? "
                           "ORDER BY SeqNo")
                .arg(QLatin1String(table)),
            {batch});
        QStringList out;
        // All seven values go into a single arg call, which fills the places in one pass, so a
        // percent sign with a digit in a description would not be taken for a place to fill.
        for (; !rs.eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(rs.Fields(QStringLiteral("SeqNo")).toString(), rs.Fields(QStringLiteral("Code")).toString(),
                            rs.Fields(QStringLiteral("Description")).toString(),
                            rs.money(QStringLiteral("Debit")).toFixed(2), rs.money(QStringLiteral("Credit")).toFixed(2),
                            rs.Fields(QStringLiteral("Period")).toString(),
                            rs.Fields(QStringLiteral("BatchDate")).toString());
        return out;
    }
    // `columns` is any SQL expression over the header row, so several columns can be joined and
    // compared at once. In SQL a NULL in one joined column makes the whole text NULL, so a column
    // left unset fails the comparison too. Amounts come back unscaled here, unlike in lines().
    std::string header(const char *table, const QString &batch, const char *columns)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Batch = ?").arg(QLatin1String(columns), QLatin1String(table)),
                         {batch})
            .toStdString();
    }
};

// A new in-patient day: batch 125 from the counter's 124, the header of the
// day, one line per account netted to one side, the counter moved.
TEST_F(HospitalCopy, ADayIsCopiedAsTheNextBatch)
{
    book("AR");
    frmGeneral w;
    QDate proposed;
    chooseDay(QDate(2024, 7, 9), &proposed);
    // Queued after the date dialog, in the order the user meets them. Both must be in place before
    // HospitalPost, which returns once the copy is over.
    ui.expectBox(QStringLiteral("Report is successfully copied as Batch No. 125."));
    w.HospitalPost(QStringLiteral("I"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The dialog opens on yesterday, while the copy below carries the day chosen in it, which
    // shows that the choice and not the proposal is used.
    EXPECT_EQ(proposed, QDate::currentDate().addDays(-1));
    EXPECT_EQ(w.ReportDate, QStringLiteral("2024-07-09"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARBatch FROM SYS")), QStringLiteral("125"));
    // Total is the sum of the netted debits, 700000, and not the 1350000 that the day's raw
    // in-patient debits add up to.
    EXPECT_EQ(header("AR", QStringLiteral("125"),
                     "BatchDate || '|' || Period || '|' || BatchType || '|' || Particular || '|' || Encoder || '|' || "
                     "ReportDate || '|' || ReportType || '|' || Posted || '|' || Total"),
              "2024-07-09|202407|AR|TO RECORD IPAC BOOK FOR 2024-07-09|E01|2024-07-09|IP|0|700000");
    // 1100 keeps 100.00 - 30.00 = 70.00 on the debit side and 4100 the same on the credit side.
    // 4200 balances to zero and still gets its line. Account 1105 is missing because its row
    // belongs to an out-patient.
    EXPECT_EQ(lines("ARDT", QStringLiteral("125")),
              (QStringList{QStringLiteral("1 1100 Accounts Receivable - In-Patients 70.00 0.00 202407 2024-07-09"),
                           QStringLiteral("2 4100 Room and Board 0.00 70.00 202407 2024-07-09"),
                           QStringLiteral("3 4200 Pharmacy Sales 0.00 0.00 202407 2024-07-09")}));
}

// The amounts reach the books as they were under every regional setting.
TEST_F(HospitalCopy, AmountsDoNotFollowTheRegionalSettings)
{
    book("AR");
    // The database is kept from one locale to the next, so the first pass makes batch 125 and the
    // later ones replace it. fr_FR writes a decimal comma, where the other two write a point.
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        SCOPED_TRACE(locale);
        orltest::LocaleScope scope(locale);
        // A posted batch would be refused, so the copy of the previous pass is held open. On the
        // first pass there is no row to change.
        db.exec(QStringLiteral("UPDATE AR SET Posted = 0"));
        frmGeneral w;
        chooseDay(QDate(2024, 7, 9));
        // The question comes only when a copy exists, so it is queued from the second pass on.
        // Queued on the first pass, it would stay unanswered and ui.done() would fail.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM AR")) != u"0")
            ui.expectBox(QStringLiteral("This batch is already uploaded. Do you wish to re-upload?"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("Report is successfully copied as Batch No. 125."));
        w.HospitalPost(QStringLiteral("I"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The stored number is read rather than a formatted one, so an amount written through a
        // locale's decimal sign would show up as a different value.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Debit FROM ARDT WHERE Batch = '125' AND SeqNo = 1")),
                  QStringLiteral("700000"));
    }
}

// Copying again keeps the number and replaces the lines; No keeps the copy
// as it was; a posted day is refused; out-patients are a batch of their own.
TEST_F(HospitalCopy, CopiedDaysAreReplacedOrRefused)
{
    book("AR");
    frmGeneral w;
    chooseDay(QDate(2024, 7, 9));
    ui.expectBox(QStringLiteral("Report is successfully copied as Batch No. 125."));
    w.HospitalPost(QStringLiteral("I"));
    // Takes away the only rows of account 4200. A fresh copy then has two lines where the first
    // had three, which makes it visible whether the lines were replaced.
    db.exec(QStringLiteral("DELETE FROM REPORTS.tbRepAuditTrail WHERE PatientName = 'Lim, Bo'"));
    const char *question = "This batch is already uploaded. Do you wish to re-upload?";
    chooseDay(QDate(2024, 7, 9));
    ui.expectBox(QString::fromLatin1(question), orl::forms::No);
    w.HospitalPost(QStringLiteral("I"));
    // The source has already changed, so three lines prove that No left the old copy alone.
    EXPECT_EQ(lines("ARDT", QStringLiteral("125")).size(), 3);
    chooseDay(QDate(2024, 7, 9));
    ui.expectBox(QString::fromLatin1(question), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Report is successfully copied as Batch No. 125."));
    w.HospitalPost(QStringLiteral("I"));
    // Two lines show that the old ones were removed first; adding to them would have left five.
    EXPECT_EQ(lines("ARDT", QStringLiteral("125")).size(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARBatch FROM SYS")), QStringLiteral("125"));
    // The same day is already copied for in-patients, yet no question is expected: an existing
    // copy is looked up by report type as well as by date.
    chooseDay(QDate(2024, 7, 9));
    ui.expectBox(QStringLiteral("Report is successfully copied as Batch No. 126."));
    w.HospitalPost(QStringLiteral("O"));
    EXPECT_EQ(header("AR", QStringLiteral("126"), "ReportType || '|' || Particular"),
              "OP|TO RECORD OPAC BOOK FOR 2024-07-09");
    // Posting is set directly in the table. The next copy must then be refused without the
    // re-upload question, so only the refusal is queued.
    db.exec(QStringLiteral("UPDATE AR SET Posted = 1 WHERE Batch = '125'"));
    chooseDay(QDate(2024, 7, 9));
    ui.expectBox(QStringLiteral("This batch is already posted."));
    w.HospitalPost(QStringLiteral("I"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(lines("ARDT", QStringLiteral("125")).size(), 2);
    // The boxes are kept in the order shown: index 0 is the first success message and index 1 the
    // first re-upload question. Its second button, No, is the default, so a plain Enter keeps the
    // existing copy.
    const auto &boxes = ui.boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[1].icon, orl::forms::Icon::Exclamation);
    EXPECT_EQ(boxes[1].buttons, orl::forms::YesNo | orl::forms::DefaultButton2);
}

// The cash receipts day: its own counter, particulars and line procedure; a
// day without rows still gets its header; a number a batch already holds is
// passed over.
TEST_F(HospitalCopy, CashReceiptsDaysAndEmptyDays)
{
    book("CR");
    // The counter stands at 10, so the next number would be 11. This batch occupies it, and the
    // copy has to move on to 12 and leave the counter there.
    db.exec(QStringLiteral("INSERT INTO CRB (Batch, BatchDate, Period, Particular) VALUES ('11', '2024-07-01', "
                           "'202407', 'Entered by hand')"));
    frmGeneral w;
    chooseDay(QDate(2024, 7, 9));
    ui.expectBox(QStringLiteral("Report is successfully copied as Batch No. 12."));
    w.mnuCRCopy_Click();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CRBBatch FROM SYS")), QStringLiteral("12"));
    EXPECT_EQ(header("CRB", QStringLiteral("12"), "Particular || '|' || BatchType || '|' || Total"),
              "TO RECORD THE CASH RECEIPT BOOK FOR 2024-07-09.|CR|450000");
    EXPECT_EQ(lines("CRBDT", QStringLiteral("12")),
              (QStringList{QStringLiteral("1 1010 Cash on Hand 45.00 0.00 202407 2024-07-09"),
                           QStringLiteral("2 1100 Accounts Receivable - In-Patients 0.00 45.00 202407 2024-07-09")}));
    EXPECT_EQ(header("CRB", QStringLiteral("11"), "Particular"), "Entered by hand");
    // There are no cash rows for this day. The copy still takes number 13 and reports success,
    // with a header and no lines.
    chooseDay(QDate(2024, 7, 20));
    ui.expectBox(QStringLiteral("Report is successfully copied as Batch No. 13."));
    w.mnuCRCopy_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(header("CRB", QStringLiteral("13"), "ReportDate"), "2024-07-20");
    EXPECT_TRUE(lines("CRBDT", QStringLiteral("13")).isEmpty());
}

// Row = (book, a copy made before the closing) -> the refusal, asked nothing
// more, and the book as it was, the counter included.
TEST_F(HospitalCopy, AClosedMonthTakesNoCopy)
{
    // The case copied beforehand comes last on purpose: the first AR case leaves nothing behind,
    // so the third can make its copy without meeting the re-upload question.
    struct Case {
        const char *book;
        bool copiedBefore;
    } cases[] = {{"AR", false}, {"CR", false}, {"AR", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.book) + (c.copiedBefore ? " copied before" : ""));
        book(c.book);
        const bool receivable = QLatin1String(c.book) == u"AR";
        frmGeneral w;
        // Runs the copy that belongs to the book under test, so the steps below are the same for
        // both.
        auto copy = [&] { receivable ? w.HospitalPost(QStringLiteral("I")) : w.mnuCRCopy_Click(); };
        if (c.copiedBefore) {
            chooseDay(QDate(2024, 7, 9));
            ui.expectBox(QStringLiteral("Report is successfully copied"));
            copy();
        }
        // Closing follows the earlier copy, since a closed month would have refused that one as
        // well.
        closeMonth(c.book, "202407");
        const QString table = receivable ? QStringLiteral("ARDT") : QStringLiteral("CRBDT");
        // A fingerprint of the lines and both counters. In the third case it reads 3|700000
        // followed by 125|10. COALESCE is needed because SUM over an empty table is NULL and would
        // turn the joined text into NULL.
        const QString before = db.scalar(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(SUM(Debit), 0) FROM %1").arg(table)) +
                               db.scalar(QStringLiteral("SELECT ARBatch || '|' || CRBBatch FROM SYS"));
        chooseDay(QDate(2024, 7, 9));
        // No re-upload question is queued even for the case with an earlier copy, so the closed
        // month must be checked before the existing batch.
        ui.expectBox(QStringLiteral("The ") + QString::fromLatin1(c.book) +
                     QStringLiteral(" book is already closed for the month of 2024-07-09. Nothing was copied."));
        copy();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(SUM(Debit), 0) FROM %1").arg(table)) +
                      db.scalar(QStringLiteral("SELECT ARBatch || '|' || CRBBatch FROM SYS")),
                  before);
        // Reopens the month for the next case: the third one has to copy into the AR book that the
        // first one closed.
        db.cn().Execute(QStringLiteral("DELETE FROM GL"));
    }
    // A closed month is an ordinary refusal; it must not end the program the way a failed copy
    // does.
    EXPECT_FALSE(ui.programEnded());
}

// A failure half way: the box, the end of the program, and nothing of the
// copy left behind, the counter included.
TEST_F(HospitalCopy, AFailedCopyLeavesNothing)
{
    book("AR");
    int calls = 0;
    const orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_ARDT"), [&calls, original = *orl::db::Registry::procedure(QStringLiteral("sp_Insert_ARDT"))](
                                              orl::db::Connection &cn, const orl::db::Args &a) {
            // The first line goes in for real and the second is refused, so there is already work
            // in the transaction to undo. Failing on the first call would not prove that written
            // lines are taken back.
            if (++calls == 2)
                throw orl::AppError(547, QStringLiteral("SQLite"), QStringLiteral("The line was refused."));
            return original(cn, a);
        });
    frmGeneral w;
    chooseDay(QDate(2024, 7, 9));
    ui.expectBox(QStringLiteral("The line was refused."));
    // The end of the program can arrive here as an exception. It is caught so that the restore
    // below still runs; whether the program really ended is checked afterwards.
    try {
        w.HospitalPost(QStringLiteral("I"));
    } catch (const orl::forms::ProgramEnded &) {
    }
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_ARDT"), held);
    EXPECT_TRUE(ui.programEnded());
    // Exactly one box also means that no success message followed the error. It is an ASSERT
    // because the next lines read the first element.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
    // The text is compared up to the word before the line number, so edits that move the code do
    // not break the test.
    EXPECT_TRUE(ui.boxes()[0].text.contains(QStringLiteral("in Orlanbrooke.frmGeneral.CopyToAR at line")));
    // Back at 124, the number is free again, and the next copy can take 125 without a gap.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARBatch FROM SYS")), QStringLiteral("124"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AR")), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ARDT")), QStringLiteral("0"));
}

// The day's reports: template, database, values and viewer of each item.
TEST_F(HospitalCopy, TheDaysReportsTakeTheirValues)
{
    // The templates are found from the program folder, which is pointed at the source tree here
    // and cleared at the end.
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    module1::Address1 = QStringLiteral("12 Riverside Road");
    module1::Company = QStringLiteral("Saint Orlan Hospital");
    // One menu item and what its viewer must receive. `values` is compared in order, and an empty
    // `database` means that the database is not checked.
    struct Case {
        const char *book;
        std::function<void(frmGeneral &)> item;
        const char *file, *database;
        QStringList values;
        const char *caption;
        bool tree;
    };
    // Parameter order differs by template: the receivable reports take the address last, the cash
    // summary and journal take it first, and the cash audit trail takes none.
    const QStringList ar = {QStringLiteral("2024-07-09"), QStringLiteral("I"), QStringLiteral("12 Riverside Road")};
    const QStringList cash = {QStringLiteral("2024-07-09"), QStringLiteral("2024-07-09")};
    const Case cases[] = {
        {"AR", [](frmGeneral &w) { w.HospitalAudit(QStringLiteral("I")); }, "DailyAuditTrail.rpt", "REPORTS", ar,
         "Accounts Receivable", true},
        {"AR", [](frmGeneral &w) { w.HospitalSummary(QStringLiteral("I")); }, "DailyAuditSummarybyAR.rpt", "REPORTS",
         ar, "Accounts Receivable", false},
        {"AR", [](frmGeneral &w) { w.HospitalJournal(QStringLiteral("O")); }, "DailyAuditSummarybyGL.rpt", "REPORTS",
         {QStringLiteral("2024-07-09"), QStringLiteral("O"), QStringLiteral("12 Riverside Road")},
         "Accounts Receivable", false},
        {"CR", [](frmGeneral &w) { w.mnuCRAudit_Click(); }, "CRBAuditTrail.rpt", "", cash, "Cash Receipts", true},
        {"CR", [](frmGeneral &w) { w.mnuCRSummary_Click(); }, "CRBAuditSummary.rpt", "",
         QStringList{QStringLiteral("12 Riverside Road")} + cash, "Cash Receipts", false},
        {"CR", [](frmGeneral &w) { w.mnuCRJournal_Click(); }, "CRBAuditJournal.rpt", "",
         QStringList{QStringLiteral("12 Riverside Road")} + cash, "Cash Receipts", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        book(c.book);
        frmGeneral w;
        chooseDay(QDate(2024, 7, 9));
        // These are filled while the viewer is open, because the action does not return until the
        // viewer is closed.
        QString file, caption, database, title, text;
        QStringList values;
        bool tree = false;
        ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            caption = v->windowTitle();
            tree = v->ShowGroupTree;
            file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            // A parameter may hold a date or plain text; both are brought to text, dates as
            // 2024-07-09, so that one list can be compared.
            for (const auto &p : module1::CurrentReport->ParameterFields())
                values << (p.value().userType() == QMetaType::QDate ? p.value().toDate().toString(Qt::ISODate)
                                                                    : p.value().toString());
            // Takes the part of the location before the first dot, so REPORTS.tbRepAuditTrail
            // would give REPORTS. With several tables the last one decides.
            for (const auto &t : module1::CurrentReport->Tables())
                database = t.Location.section(u'.', 0, 0);
            // Rendering here runs the report with exactly the values the menu item set, before the
            // viewer goes away.
            text = module1::CurrentReport->render(db.cn()).text();
            // Without this the modal viewer would stay open and the menu item would never return.
            d->reject();
        });
        c.item(w);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(file, QString::fromLatin1(c.file));
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(tree, c.tree);
        if (*c.database) {
            EXPECT_EQ(database, QString::fromLatin1(c.database));
        }
        EXPECT_TRUE(text.contains(QStringLiteral("2024"))) << text.toStdString();
    }
    modReports::SetProgramFolder(QString());
    // The current report is global, so it is dropped rather than left for the next test.
    module1::CurrentReport.reset();
}

// The six audit templates over the day: what each lists, read off the text.
TEST_F(HospitalCopy, TheAuditTemplatesListTheDay)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    module1::Company = QStringLiteral("Saint Orlan Hospital");
    const char *ad = "12 Riverside Road";
    // `reports` chooses whether the template is opened on the REPORTS database. `shows` must
    // appear in the rendered text and `hides` must not, which is how the filters on day and
    // patient type are proved.
    struct Case {
        const char *file;
        bool reports;
        module1::ReportValues values;
        std::vector<const char *> shows, hides;
    };
    // The reports do not net as the copy does: 1100 shows 100.00 and 30.00 here, where the copied
    // batch has 70.00. CS-1 adds up to 100.00 + 30.00 = 130.00 on each side, and CS-2 brings 5.00,
    // which makes 135.00. The number in brackets counts what is listed: 4 rows in the trail, 3
    // accounts in the journal.
    const std::vector<Case> cases = {
        {"DailyAuditTrail.rpt", true, {"2024-07-09", "I", ad},
         {"Saint Orlan Hospital", "DAILY AUDIT TRAIL", "July 9, 2024", "CS-1 Cruz, Ana",
          "1100 Accounts Receivable - In-Patients 100.00 0.00", "Total CS-1 130.00 130.00", "Total (4) 135.00 135.00"},
         {"CS-3", "Old, Day"}},
        {"DailyAuditSummarybyAR.rpt", true, {"2024-07-09", "O", ad},
         {"DAILY AUDIT SUMMARY BY PATIENT", "CS-3 Go, Cy 20.00 0.00"}, {"CS-1"}},
        {"DailyAuditSummarybyGL.rpt", true, {"2024-07-09", "I", ad},
         {"DAILY AUDIT JOURNAL", "1100 Accounts Receivable - In-Patients 100.00 30.00", "4100 Room and Board 30.00 100.00",
          "Total (3) 135.00 135.00"},
         {"1105"}},
        {"CRBAuditTrail.rpt", false, {"2024-07-09", "2024-07-09"},
         {"CASH RECEIPTS AUDIT TRAIL", "CASHIER 1", "07/09/2024 0001 Cruz, Ana 1010 Cash on Hand 45.00 0.00",
          "Total CASHIER 1 45.00 45.00"},
         {}},
        {"CRBAuditSummary.rpt", false, {ad, "2024-07-09", "2024-07-09"},
         {"CASH RECEIPTS AUDIT SUMMARY", "Total CASHIER 1 (2) 45.00 45.00"}, {"Cruz, Ana"}},
        {"CRBAuditJournal.rpt", false, {ad, "2024-07-09", "2024-07-09"},
         {"CASH RECEIPTS AUDIT JOURNAL", "1010 Cash on Hand 45.00 0.00",
          "1100 Accounts Receivable - In-Patients 0.00 45.00", "Total (2) 45.00 45.00"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = module1::ReportPath(QString::fromLatin1(c.file));
        if (c.reports)
            module1::OpenMainReport1(QStringLiteral("REPORTS"), path, c.values);
        else
            module1::OpenMainReport(path, c.values);
        // Runs of blanks and line breaks become single spaces, so the expected lines do not depend
        // on column positions or page layout.
        const QString text = module1::CurrentReport->render(db.cn()).text().simplified();
        for (const char *line : c.shows)
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
        for (const char *line : c.hides)
            EXPECT_FALSE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }
    module1::CurrentReport.reset();
    modReports::SetProgramFolder(QString());
}

} // namespace orltest_test_hospital_audit_copy
