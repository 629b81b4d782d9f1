// The demo books' journal vouchers of the current month and the hospital's
// audit of the day before the folder was made: enough for the book reports
// and the daily copy to show something on a first run.
#include "platform/server/Schema.h"

#include <QDate>

namespace {
// Fills the journal tables `JV` and `JVDT` and the two audit tables in `REPORTS` from literal
// rows, in one migration body. Dates are worked out from the clock at the moment it runs, and the
// rows then keep them. Each journal batch writes its lines first and its header last, because the
// header carries the sum of the lines. The audit rows are what the daily summary procedures select
// by `ReportDate`.
const orl::server::MigrationDef bookReportsDemo(
    "0851_demo_bookreports",
    [](orl::db::Connection &cn) {
        const QDate today = QDate::currentDate();
        const QString period = today.toString(QStringLiteral("yyyyMM"));
        const QDate first(today.year(), today.month(), 1);
        // `Total`, `Debits` and `Credits` of a header are all filled from the debit sum, so the
        // lines of a batch must balance: in batch 000003, 310000000 is debited against 250000000
        // and 60000000 credited. An empty `{}` fills the place of an unused third line.
        struct Batch {
            const char *batch, *type, *particular;
            int day;
            struct { const char *code, *description; qint64 debit, credit; } lines[3];
        } batches[] = {
            {"000001", "JV", "Accrual of the month's light, power and water", 1,
             {{"6610", "Light, power and water", 1854000000, 0}, {"2210", "Accrued utilities", 0, 1854000000}, {}}},
            {"000002", "JV", "Depreciation of the hospital building", 2,
             {{"6640", "Depreciation expense", 925000000, 0},
              {"1600", "Accumulated depreciation - building", 0, 925000000}, {}}},
            {"000003", "JV", "Reclassification of advances to suppliers", 3,
             {{"2010", "Vouchers payable", 310000000, 0}, {"1140", "Advances to suppliers", 0, 250000000},
              {"7020", "Bank charges", 0, 60000000}}},
        };
        for (const Batch &b : batches) {
            // `day` counts from 1, so 1 gives the first of the month itself and 3 the third. Keep
            // it at 28 or below, or in a short month the date would leave the month named by
            // `period`. A date may lie ahead of today when this runs early in the month.
            const QString date = first.addDays(b.day - 1).toString(QStringLiteral("yyyy-MM-dd"));
            qint64 total = 0;
            int seq = 0;
            for (const auto &l : b.lines) {
                // An empty entry has a null `code`; without this skip a two-line batch would get a
                // third journal line with no account.
                if (!l.code)
                    continue;
                total += l.debit;
                // `seq` rises just for lines that are written, so the numbers of a batch run from
                // 1 without gaps.
                cn.Execute(QStringLiteral("INSERT INTO JVDT (Batch, SeqNo, Period, Code, BatchDate, Description, Debit, "
                                          "Credit) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {QString::fromLatin1(b.batch), ++seq, period, QString::fromLatin1(l.code), date,
                            QString::fromLatin1(l.description), l.debit, l.credit});
            }
            // Both flags go in as 0, so the batches start out neither posted nor cancelled.
            cn.Execute(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Total, Debits, Credits, "
                                      "Particular, Encoder, Posted, Cancelled, TransDate) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'DEMO', 0, 0, ?)"),
                       {QString::fromLatin1(b.batch), date, period, QString::fromLatin1(b.type), total, total, total,
                        QString::fromLatin1(b.particular), date});
        }
        // On the first of a month this day falls in the previous month, so the audit rows can
        // belong to an earlier period than the journal batches above.
        const QString yesterday = today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        // Each transaction is a pair, a receivable debited and a revenue account credited by the
        // same amount. Summed per account for type "I", 1100 shows a debit of 35000000 + 12500000
        // = 47500000. `sp_Insert_ARDT` refuses an account that `ACCTCODE` lacks, so the codes used
        // here should exist in the chart.
        const struct {
            const char *type, *trans, *patient, *centre, *acct, *name;
            qint64 debit, credit;
        } charges[] = {
            {"I", "CS-10021", "Dela Rosa, Marco", "ROOMS", "1100", "Accounts Receivable - In-Patients", 35000000, 0},
            {"I", "CS-10021", "Dela Rosa, Marco", "ROOMS", "4010", "Room and Board - Wards", 0, 35000000},
            {"I", "CS-10022", "Villanueva, Iris", "PHARMACY", "1100", "Accounts Receivable - In-Patients", 12500000, 0},
            {"I", "CS-10022", "Villanueva, Iris", "PHARMACY", "4020", "Pharmacy Sales - Medicines", 0, 12500000},
            {"O", "CS-20007", "Santos, Lea", "LABORATORY", "1105", "Accounts Receivable - Out-Patients", 4800000, 0},
            {"O", "CS-20007", "Santos, Lea", "LABORATORY", "4030", "Laboratory Fees", 0, 4800000},
        };
        for (const auto &c : charges)
            cn.Execute(QStringLiteral("INSERT INTO REPORTS.tbRepAuditTrail (ReportDate, PatientType, TransNo, "
                                      "PatientName, RevenueCenter, Acct, GLAccountName, Debit, Credit) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {yesterday, QString::fromLatin1(c.type), QString::fromLatin1(c.trans),
                        QString::fromLatin1(c.patient), QString::fromLatin1(c.centre), QString::fromLatin1(c.acct),
                        QString::fromLatin1(c.name), c.debit, c.credit});
        // Each receipt debits cash and credits a receivable equally, which gives 1010 a debit of
        // 19800000 for the day. Receipt 0051201 matches the out-patient charge CS-20007, so
        // account 1105 nets to zero over both tables.
        const struct {
            const char *orNo, *cashier, *payor, *acct, *name;
            qint64 debit, credit;
        } collections[] = {
            {"0051201", "CASHIER 1", "Santos, Lea", "1010", "Cash on Hand", 4800000, 0},
            {"0051201", "CASHIER 1", "Santos, Lea", "1105", "Accounts Receivable - Out-Patients", 0, 4800000},
            {"0051202", "CASHIER 2", "Reyes, Paolo", "1010", "Cash on Hand", 15000000, 0},
            {"0051202", "CASHIER 2", "Reyes, Paolo", "1100", "Accounts Receivable - In-Patients", 0, 15000000},
        };
        for (const auto &c : collections)
            cn.Execute(QStringLiteral("INSERT INTO REPORTS.tbRepCashAudit (ReportDate, ORNo, Cashier, Payor, Acct, "
                                      "GLAccountName, Debit, Credit) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {yesterday, QString::fromLatin1(c.orNo), QString::fromLatin1(c.cashier),
                        QString::fromLatin1(c.payor), QString::fromLatin1(c.acct), QString::fromLatin1(c.name),
                        c.debit, c.credit});
    },
    true);
} // namespace

void orl_register_bookreports_demo()
{
    // The audit tables come from migration 0850, which is registered after this one, yet has to
    // run before it.
    orl::server::addMigration(bookReportsDemo);
}
