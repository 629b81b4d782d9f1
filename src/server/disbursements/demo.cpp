// The demo books' check vouchers of the current month, as the voucher form
// saves them: header, printed number, journal, check and withholding lines.
// One is posted, one pays a doctor, and one had its first check cancelled
// and a second one written, so the lists meet a re-issued check at once.
#include "platform/server/Schema.h"

#include <QDate>

namespace {
// One journal line of a demo voucher. Amounts are whole integers in the unit the tables store. A
// null code marks an unused slot of the fixed array and a null dept is stored as NULL, so an entry
// may leave out its trailing lines with {}.
struct DemoLine {
    const char *code, *dept, *description;
    qint64 debit, credit;
};
// The withholding line, with its figures written out rather than computed. For 000001, the gross
// 185400000 at 12 percent VAT holds 185400000 * 12 / 112 = 19864300, rounded to hundreds. The 2
// percent is taken on the remaining 165535700, giving 3310700. A null code means the voucher
// withholds nothing.
struct DemoTax {
    const char *code;
    qint64 gross;
    double rate;
    double vatRate;
    qint64 vat, wheld;
};
// The bank is the BankId and glBank the account credited for it in the journal. A null number
// marks an unused slot.
struct DemoCheck {
    int bank;
    const char *glBank, *number;
    bool cancelled;
};
// One voucher with its rows in the other tables. The first check slot must be filled even when
// that check is cancelled, because the header takes its BankID from there. An apType of 0 is
// stored as NULL.
struct DemoCV {
    const char *cv, *vendor, *payee, *particular;
    int day;
    qint64 amount;
    bool posted;
    int apType;
    DemoLine lines[4];
    DemoTax tax;
    DemoCheck checks[2];
};

const orl::server::MigrationDef disbursementsDemo(
    "0950_demo_disbursements",
    [](orl::db::Connection &cn) {
        // Period and dates both come from the day the migration runs, so the vouchers fall in the
        // month then current. The days used, 2 to 9, exist in any month.
        const QDate today = QDate::currentDate();
        const QString period = today.toString(QStringLiteral("yyyyMM"));
        const QDate first(today.year(), today.month(), 1);
        // The figures must agree by hand, as nothing below checks them: debits equal credits, and
        // the bank credit equals the voucher amount and its live check. In 000003, 100000000 +
        // 12000000 is debited, and 1000000 withheld plus 111000000 paid is credited.
        const DemoCV cvs[] = {
            {"000001", "V00004", "BAYVIEW POWER AND LIGHT", "Electricity of the main building", 2, 182089300, true, 4,
             {{"6610", "ADM", "Light, Power and Water", 165535700, 0},
              {"1310", nullptr, "Input VAT", 19864300, 0},
              {"2105", nullptr, "Withholding Tax Payable - Expanded", 0, 3310700},
              {"1020", nullptr, "Cash in Bank - Harbor Savings Bank Current", 0, 182089300}},
             {"WI 160", 185400000, 2, 12, 19864300, 3310700},
             {{1, "1020", "100001", false}, {}}},
            {"000002", "V00003", "ALCANTARA, BENIGNO S.", "Professional fees, reading of x-ray films", 5, 225000000,
             false, 6,
             {{"5030", nullptr, "Professional Fees", 250000000, 0},
              {"2105", nullptr, "Withholding Tax Payable - Expanded", 0, 25000000},
              {"1020", nullptr, "Cash in Bank - Harbor Savings Bank Current", 0, 225000000},
              {}},
             {"WI 151", 250000000, 10, 0, 0, 25000000},
             {{1, "1020", "100002", false}, {}}},
            {"000003", "V00001", "MERCADO MEDICAL SUPPLY", "Office supplies for the business office", 8, 111000000,
             false, 2,
             {{"6650", "ADM", "Office Supplies Used", 100000000, 0},
              {"1310", nullptr, "Input VAT", 12000000, 0},
              {"2105", nullptr, "Withholding Tax Payable - Expanded", 0, 1000000},
              {"1022", nullptr, "Cash in Bank - Calderon Commercial Bank Current", 0, 111000000}},
             {"WI 158", 112000000, 1, 12, 12000000, 1000000},
             {{2, "1022", "500001", false}, {}}},
            {"000004", "V00005", "SANTOS, MARIA L.", "Replenishment of the cashier's revolving fund", 9, 50000000, false,
             0,
             {{"1012", nullptr, "Revolving Fund - Cashier", 50000000, 0},
              {"1020", nullptr, "Cash in Bank - Harbor Savings Bank Current", 0, 50000000},
              {},
              {}},
             {},
             {{1, "1020", "100003", true}, {1, "1020", "100004", false}}},
        };
        for (const DemoCV &v : cvs) {
            // Day 1 is the first itself, hence the minus one: day 2 adds one day.
            const QDate date = first.addDays(v.day - 1);
            const QString iso = date.toString(QStringLiteral("yyyy-MM-dd"));
            const QString cv = QString::fromLatin1(v.cv);
            const QString stamp = iso + QStringLiteral(" 09:30:00.000");
            // PostedBy and PostedDate stay NULL on a voucher that is not posted. Only 000001 gets
            // them, with its own date as the posting time.
            cn.Execute(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, VendorID, Payee, Period, Posted, "
                                      "PostedBy, PostedDate, Cancelled, Encoder, TransDate, BankID, APType, VariousDr) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'DEMO', ?, ?, ?, 0)"),
                       {cv, iso, v.amount, QString::fromLatin1(v.particular), QString::fromLatin1(v.vendor),
                        QString::fromLatin1(v.payee), period, v.posted ? 1 : 0,
                        v.posted ? QVariant(QStringLiteral("DEMO")) : QVariant(), v.posted ? QVariant(stamp) : QVariant(),
                        stamp, v.checks[0].bank, v.apType ? QVariant(v.apType) : QVariant()});
            // The last three digits of the CV serve as the series, so 000001 prints as
            // month-year-001. They differ between the four vouchers, which keeps the printed
            // numbers distinct, as sp_Insert_CDB2 demands of saved ones.
            cn.Execute(QStringLiteral("INSERT INTO CDB2 (CVNo, PrintCVNo, Division, CVYear, CVMonth, CVSeries) "
                                      "VALUES (?, ?, '', ?, ?, ?)"),
                       {cv, date.toString(QStringLiteral("MM-yyyy-")) + cv.right(3), date.toString(QStringLiteral("yyyy")),
                        date.toString(QStringLiteral("MM")), cv.right(3)});
            // Counts only the lines written, so SeqNo runs from 1 without gaps.
            int seq = 0;
            for (const DemoLine &l : v.lines) {
                if (!l.code)
                    continue;
                cn.Execute(QStringLiteral("INSERT INTO CDBDT (CVNo, SeqNo, Code, Dept, Description, Debit, Credit, Period, "
                                          "Posted, Cancelled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                           {cv, ++seq, QString::fromLatin1(l.code), l.dept ? QVariant(QString::fromLatin1(l.dept)) : QVariant(),
                            QString::fromLatin1(l.description), l.debit, l.credit, period, v.posted ? 1 : 0});
            }
            // At most one line per voucher, hence the fixed RowNo 1. It names the header's own
            // vendor, so sp_Load_WTax shows the header's payee for it.
            if (v.tax.code)
                cn.Execute(QStringLiteral("INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) "
                                          "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                           {cv, v.tax.gross, v.tax.rate, v.tax.wheld, QString::fromLatin1(v.vendor),
                            QString::fromLatin1(v.tax.code), v.tax.vatRate, v.tax.vat});
            // Slots are written in order, so in 000004 the cancelled 100003 goes in before its
            // replacement 100004.
            for (const DemoCheck &c : v.checks) {
                if (!c.number)
                    continue;
                // The check takes Posted from its voucher, the state sp_PostCheckVoucher would
                // leave. Released is 0 and no clearing or adjusting date is set, so checkStateText
                // returns empty for these checks.
                cn.Execute(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, Period, Posted, "
                                          "Cancelled, BankId, Date_Prepared, Encoder, TransDate, Released) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DEMO', ?, 0)"),
                           {cv, QString::fromLatin1(c.number), iso, QString::fromLatin1(v.payee), v.amount,
                            QString::fromLatin1(c.glBank), period, v.posted ? 1 : 0, c.cancelled ? 1 : 0, c.bank, iso,
                            stamp});
            }
        }
        // The counters hold the next number to use, one past the last written above: CV 5 after
        // 000004, and check 100005 after 100004. fn_NewCVNum then returns 000005. A voucher or
        // check added to the list needs these raised too.
        cn.Execute(QStringLiteral("UPDATE SYS SET CVNo = 5, CheckNo = 100005"));
        cn.Execute(QStringLiteral("UPDATE BANK SET CheckNo = 100005 WHERE BankId = 1"));
        // The second bank has its own check series, where only 500001 is used.
        cn.Execute(QStringLiteral("UPDATE BANK SET CheckNo = 500002 WHERE BankId = 2"));
    },
    true);

// The demo hospital shows the whole road of a payable: AP - Others, the debit
// memo, and checks released to their payees against a receipt, so that a
// released check can be cleared.
const orl::server::MigrationDef demoSwitches("0982_demo_site_switches", R"SQL(
INSERT INTO PARAMETERS (Code, ParamValue, Description, Client) VALUES
 ('ENABLEAPOTHERSENTRY', 'Y', 'AP - Others entry', 'SAMC'),
 ('ENABLEDEBITMEMO', 'Y', 'Debit memo entry', 'SAMC'),
 ('ISDIRECTCHECKRELEASE', 'Y', 'Checks released to their payees', 'SAMC');
)SQL", true);
} // namespace

void orl_register_disbursements_demo()
{
    orl::server::addMigration(disbursementsDemo);
    orl::server::addMigration(demoSwitches);
}
