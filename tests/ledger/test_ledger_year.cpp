// A year in the ledger, from its forwarded balances to the first month of the
// next year: each step done through the routines the windows call (the
// yearly beginning balances' save, the year dialog, the month closings and
// the financial preparation), then the statements of the step printed from
// the shipped templates and read for the figures worked out by hand from the
// fixture's own amounts. What the books must refuse along the way is refused,
// and the ledger balances after every step.
#include "ledger/LedgerFixture.h"

#include "core/module1.h"
#include "ledger/frmRepYear.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestMoney.h"

#include <QLineEdit>
#include <QPushButton>

namespace orltest_test_ledger_year {

using orl::db::Connection;

// The chart, and the documents of the year as journal batches: January takes
// in 800.00 of room charges and pays 300.00 of supplies; February buys 200.00
// of supplies on account and adds 100.00 to the building; January of the next
// year takes in 50.00.
const char *const kYearRows = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type, Class, IsBankAcct) VALUES
 ('1010', 'Cash in Bank', 'AS', '', 1), ('1510', 'Hospital Building', 'AS', 'O', 0),
 ('2010', 'Accounts Payable', 'LI', '', 0), ('3010', 'Capital Stock', 'EQ', '', 0),
 ('3100', 'Retained Earnings', 'EQ', '', 0), ('4010', 'Room and Board', 'IN', '', 0),
 ('5020', 'Supplies Expense', 'EX', '', 0);
UPDATE SYS SET RetainedEarning = '3100', YearType = 'CALENDAR';
INSERT INTO JV (Batch, BatchDate, Period, Cancelled) VALUES ('J01', '2026-01-10', '202601', 0),
 ('J02', '2026-01-20', '202601', 0), ('J03', '2026-02-10', '202602', 0), ('J04', '2026-02-20', '202602', 0),
 ('J05', '2027-01-15', '202701', 0);
INSERT INTO JVDT (Batch, SeqNo, Code, Dept, Description, Debit, Credit) VALUES
 ('J01', 1, '1010', '', 'Collections', 8000000, 0), ('J01', 2, '4010', '', 'Room charges', 0, 8000000),
 ('J02', 1, '5020', '', 'Gloves', 3000000, 0), ('J02', 2, '1010', '', 'Check', 0, 3000000),
 ('J03', 1, '5020', '', 'Masks', 2000000, 0), ('J03', 2, '2010', '', 'Masks', 0, 2000000),
 ('J04', 1, '1510', '', 'Ramp', 1000000, 0), ('J04', 2, '1010', '', 'Check', 0, 1000000),
 ('J05', 1, '1010', '', 'Collections', 500000, 0), ('J05', 2, '4010', '', 'Room charges', 0, 500000);
)SQL";

class LedgerYear : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::RetainedEarning = QStringLiteral("3100");
        module1::YearType = QStringLiteral("CALENDAR");
        db.exec(QString::fromLatin1(kYearRows));
    }
    Connection &cn() { return db.cn(); }

    // The yearly entry's save: the year's rows replaced by these.
    void yearlyBalances(int year, std::initializer_list<std::tuple<const char *, const char *, const char *>> lines)
    {
        orl::db::Transaction tx(cn());
        cn().Call(QStringLiteral("sp_Init_BegBalance"), {year, QString()});
        for (const auto &[code, debit, credit] : lines)
            cn().Call(QStringLiteral("sp_Insert_BegBalance"),
                      {year, QString::fromLatin1(code), QVariant::fromValue(orltest::m(debit)),
                       QVariant::fromValue(orltest::m(credit)), QString()});
        tx.commit();
    }
    // The year dialog's item (22 forwarding, 23 closing) for the year typed,
    // answering its question Yes; the box that follows must start with `then`.
    void yearDialog(qint16 option, const QString &year, const QString &then)
    {
        ui.expectModal(QStringLiteral("frmRepYear"), [&](QDialog *d) {
            auto *y = static_cast<frmRepYear *>(d);
            orltest::typeInto(y->txtYear, year);
            ui.expectBox(option == 22 ? QStringLiteral("Proceed with Posting Forwarded Balances")
                                      : QStringLiteral("Please run Financial Report Preparation"),
                         orl::forms::Yes);
            ui.expectBox(then);
            orltest::clickOn(y->cmdOption[0]);
            orltest::clickOn(y->cmdOption[1]);
        });
        frmRepYear dialog;
        dialog.ShowDialog(option, 0);
        EXPECT_TRUE(ui.done()) << year.toStdString() << ' ' << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
    }
    QString refusal(const QString &procedure, const QVariantList &values)
    {
        try {
            cn().Call(procedure, values);
        } catch (const orl::AppError &e) {
            EXPECT_TRUE(e.refusal()) << e.description().toStdString();
            return e.description();
        }
        return QStringLiteral("(not refused)");
    }
    void prepare(const QString &period)
    {
        cn().Call(QStringLiteral("sp_PrepareFinance"), {period});
        cn().Execute(QStringLiteral("UPDATE SYS SET rptpdStart = ?, rptpdEnd = ?"), {period, period});
    }
    // A shipped template with the values named, as printed text.
    QString print(const char *file, const QMap<QString, QString> &values)
    {
        auto r = orl::report::Report::open(QStringLiteral(ORL_SOURCE_DIR "/reports/") + QString::fromLatin1(file));
        for (auto it = values.begin(); it != values.end(); ++it) {
            orl::report::ParameterField *f = r->parameter(it.key());
            EXPECT_NE(f, nullptr) << file << ' ' << it.key().toStdString();
            if (f)
                f->AddCurrentValue(it.value());
        }
        return r->render(cn()).text().simplified();
    }
    QString glSums() { return db.scalar(QStringLiteral("SELECT SUM(Debit) || ':' || SUM(Credit) FROM GL")); }
    void ledgerBalances()
    {
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM GL")), QStringLiteral("0"));
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// The statements of one step: the template, its values and the lines the
// figures of the step must make (blanks squeezed), or must not.
struct Printed {
    const char *step, *file;
    QMap<QString, QString> values;
    QStringList lines, absent;
};

TEST_F(LedgerYear, FromTheForwardedBalancesToTheNextYearsFirstMonth)
{
    orltest::LocaleScope scope("en_US");
    const QString p2026 = QStringLiteral("2026");
    yearlyBalances(2026, {{"1010", "1000", "0"}, {"1510", "5000", "0"}, {"3010", "0", "4000"}, {"3100", "0", "2000"}});
    yearDialog(22, p2026, QStringLiteral("Post successful! Press OK to continue."));
    yearDialog(22, p2026, QStringLiteral("The forwarded balances of 2026 were already posted."));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE BatchType = 'FB' AND Period = '202601' "
                                       "AND PostedBy = 'TESTER'")),
              QStringLiteral("4"));
    ledgerBalances();

    auto statements = [&](const char *step, const QString &period, std::vector<Printed> rows) {
        prepare(period);
        for (const Printed &p : rows) {
            SCOPED_TRACE(std::string(step) + ' ' + p.file);
            const QString text = print(p.file, p.values);
            for (const QString &l : p.lines)
                EXPECT_TRUE(text.contains(l)) << l.toStdString() << "\n in: " << text.toStdString();
            for (const QString &l : p.absent)
                EXPECT_FALSE(text.contains(l)) << l.toStdString() << "\n in: " << text.toStdString();
        }
        ledgerBalances();
    };
    // The month the window prepared, which the trial balance and the balance sheets are handed.
    auto prepared = [](const char *period) {
        return QMap<QString, QString>{{QStringLiteral("Period"), QString::fromLatin1(period)}};
    };
    auto at = [](const char *period) { return QMap<QString, QString>{{QStringLiteral("@Period"), QString::fromLatin1(period)}}; };
    auto asOf = [](const char *period) {
        return QMap<QString, QString>{{QStringLiteral("@Period"), QString::fromLatin1(period)},
                                      {QStringLiteral("@ReportType"), QStringLiteral("1")},
                                      {QStringLiteral("@Year"), QString::fromLatin1(period).left(4)}};
    };
    auto year = [](const char *y) { return QMap<QString, QString>{{QStringLiteral("@Year"), QString::fromLatin1(y)}}; };
    auto range = [](const char *from, const char *to) {
        return QMap<QString, QString>{{QStringLiteral("@Period1"), QString::fromLatin1(from)},
                                      {QStringLiteral("@Period2"), QString::fromLatin1(to)}};
    };
    auto compared = [](const char *period, const char *before, const char *lastYear) {
        return QMap<QString, QString>{{QStringLiteral("@Period"), QString::fromLatin1(period)},
                                      {QStringLiteral("@Compariod"), QString::fromLatin1(before)},
                                      {QStringLiteral("@LYPeriod"), QString::fromLatin1(lastYear)}};
    };

    // January: the opening is the beginning of the month and of the year,
    // never its activity, cash received, or an expenditure.
    orltest_ledger::closeEveryMonth(cn(), 2026, 1);
    statements("January", QStringLiteral("202601"), {
        {"Jan", "TrialBalance_PELR.rpt", prepared("202601"),
         {QStringLiteral("1010 Cash in Bank 1,000.00 800.00 300.00 1,500.00"),
          QStringLiteral("1510 Hospital Building 5,000.00 0.00 0.00 5,000.00"),
          QStringLiteral("3100 Retained Earnings -2,000.00 0.00 0.00 0.00 2,000.00")}, {}},
        {"Jan", "ReportCashFlowStandard.rpt", at("202601"),
         {QStringLiteral("4010 Room and Board 800.00"), QStringLiteral("5020 Supplies Expense -300.00"),
          QStringLiteral("1,000.00"), QStringLiteral("1,500.00")},
         {QStringLiteral("1510"), QStringLiteral("3010"), QStringLiteral("3100")}},
        {"Jan", "ReportStatementIncomeExpensesExpenditures.rpt", asOf("202601"),
         {QStringLiteral("4010 Room and Board 800.00"), QStringLiteral("5020 Supplies Expense 300.00")},
         {QStringLiteral("Hospital Building"), QStringLiteral("-4,500.00")}},
        {"Jan", "IS_DOMSK.rpt", at("202601"),
         {QStringLiteral("4010 Room and Board 800.00 800.00"),
          QStringLiteral("Retained earnings, beginning of the year 2,000.00"),
          QStringLiteral("Other changes during the year 0.00"), QStringLiteral("RETAINED EARNINGS, END OF 2,500.00")},
         {}},
        {"Jan", "GLReceiptsDisbursement.rpt", year("2026"),
         {QStringLiteral("January 1,000.00 800.00 300.00 1,500.00")}, {}},
    });

    // February: an addition to the building is an investing flow and an
    // expenditure; the year to date runs from January.
    orltest_ledger::closeEveryMonth(cn(), 2026, 2);
    statements("February", QStringLiteral("202602"), {
        {"Feb", "ReportCashFlowStandard.rpt", at("202602"),
         {QStringLiteral("1510 Hospital Building -100.00"), QStringLiteral("1,500.00"), QStringLiteral("1,400.00")}, {}},
        {"Feb", "ReportStatementIncomeExpensesExpenditures.rpt", asOf("202602"),
         {QStringLiteral("4010 Room and Board 800.00"), QStringLiteral("5020 Supplies Expense 500.00"),
          QStringLiteral("1510 Hospital Building 100.00")},
         {QStringLiteral("5,000.00"), QStringLiteral("5,100.00")}},
        {"Feb", "IS_DOMSK.rpt", at("202602"), {QStringLiteral("5020 Supplies Expense 200.00 500.00")}, {}},
        {"Feb", "GLReceiptsDisbursement.rpt", year("2026"),
         {QStringLiteral("February 1,500.00 0.00 100.00 1,400.00")}, {}},
    });

    // One-sided monthly beginning balances never reach the ledger.
    cn().Execute(QStringLiteral("INSERT INTO BegBalance (Year, Period, BatchType, Acct, Code, Dept, Debit, Credit) "
                                "VALUES ('2026', '202609', 'AP', '2010', '2010', '', 0, 5000000)"));
    const QString before = glSums();
    EXPECT_EQ(refusal(QStringLiteral("sp_PostBegBaltoGL"), {QStringLiteral("202609"), QStringLiteral("TESTER")}),
              QStringLiteral("The beginning balances of 09/2026 do not balance: debits 0.00, credits 500.00, "
                             "difference -500.00; nothing was posted."));
    EXPECT_EQ(glSums(), before);
    cn().Execute(QStringLiteral("DELETE FROM BegBalance WHERE Period = '202609'"));

    // The year closes only once every month of it is closed in every book.
    yearDialog(23, p2026, QStringLiteral("AP of March 2026 is still open."));
    orltest_ledger::closeEveryMonth(cn(), 2026, 11);
    cn().Call(QStringLiteral("sp_PostAPtoGL"), {QStringLiteral("202612")});
    yearDialog(23, p2026, QStringLiteral("CD of December 2026 is still open."));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE BatchType = 'YE'")), QStringLiteral("0"));
    orltest_ledger::closeEveryMonth(cn(), 2026);
    prepare(QStringLiteral("202612"));
    yearDialog(23, p2026, QStringLiteral("Post successful! Press OK to continue."));
    yearDialog(23, p2026, QStringLiteral("The year 2026 is already closed."));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE BatchType = 'YE' AND PostedBy = 'TESTER'")),
              QStringLiteral("3"));
    // A closed year's months are neither reopened nor closed into.
    const QString closedYear = QStringLiteral("The year 2026 is closed; its months can no longer be closed or reopened.");
    EXPECT_EQ(refusal(QStringLiteral("sp_UnpostBook"), {QStringLiteral("202611"), QStringLiteral("JV")}), closedYear);
    EXPECT_EQ(refusal(QStringLiteral("sp_PostBegBaltoGL"), {QStringLiteral("202612")}), closedYear);
    EXPECT_EQ(glSums(), db.scalar(QStringLiteral("SELECT SUM(Debit) || ':' || SUM(Credit) FROM GL")));

    // December prepared again after the closing: the closing is not the
    // month's activity nor the year's.
    statements("December after the closing", QStringLiteral("202612"), {
        {"Dec", "IS_DOMSK.rpt", at("202612"),
         {QStringLiteral("4010 Room and Board 0.00 800.00"), QStringLiteral("5020 Supplies Expense 0.00 500.00"),
          QStringLiteral("Retained earnings, beginning of the year 2,000.00"),
          QStringLiteral("Other changes during the year 0.00"), QStringLiteral("RETAINED EARNINGS, END OF 2,300.00")},
         {}},
        {"Dec", "ReportStatementIncomeExpensesExpenditures.rpt", asOf("202612"),
         {QStringLiteral("4010 Room and Board 800.00"), QStringLiteral("5020 Supplies Expense 500.00")}, {}},
        {"Dec", "Report_GL_CompInc.rpt", range("202601", "202612"),
         {QStringLiteral("4010 Room and Board 800.00"), QStringLiteral("5020 Supplies Expense 500.00")}, {}},
        {"Dec", "Report_GL_CompInc.rpt", range("202612", "202612"), {}, {QStringLiteral("4010"), QStringLiteral("5020")}},
    });

    // The next year opens on what the ledger carries: forwarding its
    // balances again would count the balance sheet twice.
    yearlyBalances(2027, {{"1010", "1400", "0"}, {"1510", "5100", "0"}, {"2010", "0", "200"}, {"3010", "0", "4000"},
                          {"3100", "0", "2300"}});
    yearDialog(22, QStringLiteral("2027"),
               QStringLiteral("The general ledger already carries the balances of 2026 into 2027"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE Period = '202701'")), QStringLiteral("0"));

    orltest_ledger::closeEveryMonth(cn(), 2027, 1);
    statements("January of the next year", QStringLiteral("202701"), {
        {"Jan27", "TrialBalance_PELR.rpt", prepared("202701"),
         {QStringLiteral("1010 Cash in Bank 1,400.00 50.00 0.00 1,450.00"),
          QStringLiteral("1510 Hospital Building 5,100.00 0.00 0.00 5,100.00"),
          QStringLiteral("3100 Retained Earnings -2,300.00 0.00 0.00 0.00 2,300.00")},
         {QStringLiteral("5020")}},
        {"Jan27", "BS_PELR.rpt", prepared("202701"), {QStringLiteral("6,550.00")}, {QStringLiteral("13,100.00")}},
        {"Jan27", "IS_DOMSK.rpt", at("202701"),
         {QStringLiteral("4010 Room and Board 50.00 50.00"),
          QStringLiteral("Retained earnings, beginning of the year 2,300.00"),
          QStringLiteral("Other changes during the year 0.00"), QStringLiteral("RETAINED EARNINGS, END OF 2,350.00")},
         {}},
        {"Jan27", "ReportCashFlowStandard.rpt", at("202701"),
         {QStringLiteral("4010 Room and Board 50.00"), QStringLiteral("1,400.00"), QStringLiteral("1,450.00")},
         {QStringLiteral("3100")}},
        {"Jan27", "GLReceiptsDisbursement.rpt", year("2027"),
         {QStringLiteral("January 1,400.00 50.00 0.00 1,450.00")}, {}},
        // This month, December (its closing is no activity), January 2026,
        // the year to date.
        {"Jan27", "IS_PELR.rpt", compared("202701", "202612", "202601"),
         {QStringLiteral("4010 Room and Board 50.00 0.00 800.00 50.00"),
          QStringLiteral("5020 Supplies Expense 0.00 0.00 300.00 0.00")}, {}},
        {"Jan27", "ISDeptal.rpt",
         {{QStringLiteral("@Period"), QStringLiteral("202701")}, {QStringLiteral("@LYPeriod"), QStringLiteral("202612")}},
         {QStringLiteral("4010 Room and Board 50.00 0.00 50.00")}, {QStringLiteral("5020")}},
    });

    // An earlier year forwarded once later ones are in the ledger would be
    // carried into every later balance sheet: refused, nothing written.
    yearlyBalances(2025, {{"1010", "150000", "0"}, {"3010", "0", "150000"}});
    const QString sums = glSums();
    yearDialog(22, QStringLiteral("2025"),
               QStringLiteral("The general ledger already holds January 2026, after the year 2025; "
                              "forwarded balances are posted only into the first year of the ledger."));
    EXPECT_EQ(glSums(), sums);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GLYearPosting WHERE Year = 2025")), QStringLiteral("0"));
}

} // namespace orltest_test_ledger_year
