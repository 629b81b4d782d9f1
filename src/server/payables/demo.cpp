// The demo hospital's payables code tables: its terms (one for post-dated
// checks), payable types with their accounts, withholding-tax codes and modes
// of payment.
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/server/Schema.h"

#include <QDate>

namespace {
using orl::server::MigrationDef;

const MigrationDef demoPayables("0640_demo_payables", R"SQL(
INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) VALUES
 (1, 'CASH ON DELIVERY', 0, 'A', 0),
 (2, '15 DAYS', 15, 'A', 0),
 (3, '30 DAYS', 30, 'A', 0),
 (4, '60 DAYS', 60, 'A', 0),
 (5, '30 DAYS POST-DATED CHECK', 30, 'A', 1),
 (6, '90 DAYS', 90, 'I', 0);

INSERT INTO APTYPE (Code, Description, Status, VATClass, AcctCode, APAcct, ITxAcctCode, DisAcctCode) VALUES
 ('1', 'TRADE - MEDICINES', 'A', '0', '1200', '2010', '1310', ''),
 ('2', 'TRADE - MEDICAL SUPPLIES', 'A', '0', '1210', '2010', '1310', ''),
 ('3', 'TRADE - LABORATORY REAGENTS', 'A', '0', '1220', '2010', '1310', ''),
 ('4', 'NON-TRADE - UTILITIES', 'A', '0', '6610', '2020', '1310', ''),
 ('5', 'NON-TRADE - REPAIRS AND MAINTENANCE', 'A', '0', '6630', '2020', '1310', ''),
 ('6', 'PROFESSIONAL FEES', 'A', '0', '5030', '2030', '', ''),
 ('7', 'OFFICE SUPPLIES (OLD)', 'I', '0', '6650', '2020', '1310', '');

INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES
 ('WI 150', 'Professional fees - individuals, gross income up to the threshold', 5, '2105'),
 ('WI 151', 'Professional fees - individuals, gross income above the threshold', 10, '2105'),
 ('WC 150', 'Professional fees - juridical persons, gross income up to the threshold', 10, '2105'),
 ('WC 151', 'Professional fees - juridical persons, gross income above the threshold', 15, '2105'),
 ('WI 100', 'Rentals of real property - individuals', 5, '2105'),
 ('WC 100', 'Rentals of real property - juridical persons', 5, '2105'),
 ('WI 120', 'Contractors and subcontractors - individuals', 2, '2105'),
 ('WC 120', 'Contractors and subcontractors - juridical persons', 2, '2105'),
 ('WI 158', 'Purchases of goods from regular suppliers', 1, '2105'),
 ('WI 160', 'Purchases of services from regular suppliers', 2, '2105');

INSERT INTO MODESOFPAYMENT (PaymentID, Modes, Status) VALUES
 ('1', 'CHECK', 'A'),
 ('2', 'CASH', 'A'),
 ('3', 'BANK TRANSFER', 'A'),
 ('4', 'DEBIT MEMO', 'I');
)SQL", true);

// The month's accrual of light, power and water is an other payable of the
// power company, so that AP - Others has an account and an open item to
// settle on the demo books.
const MigrationDef demoOtherPayables("3035_demo_other_payables", R"SQL(
INSERT INTO ACCTVEND (Acct, VendorID) VALUES ('2210', 'V00004');
)SQL", true);

// The payables the demo year opens with (Accounts Payable in its beginning
// balances) are the open invoices of a supplier, each held by a voucher of
// no amount of its own whose beginning balance the Beginning Balances window
// typed, so that the vouchers add up to the control account. The month's
// reclassification of advances (journal batch 000003) debits the account on
// its first line: it applies to the second invoice, as the journal window
// links a line to the voucher it names.
const MigrationDef demoOpeningPayables(
    "2170_demo_payables_opening",
    [](orl::db::Connection &cn) {
        const QDate today = QDate::currentDate();
        const QDate entered(today.year(), today.month(), 1);
        const QString period = entered.toString(QStringLiteral("yyyyMM"));
        const QString enteredOn = entered.toString(QStringLiteral("yyyy-MM-dd"));
        const QString yearEve = QDate(today.year() - 1, 12, 31).toString(QStringLiteral("yyyy-MM-dd"));
        const QString stamp = enteredOn + QStringLiteral(" 08:00:00.000");
        const struct {
            const char *voucher, *particular;
            qint64 amount;
        } opening[] = {
            {"BB0001", "Medicines delivered in November, SI-88120", 520000},
            {"BB0002", "Medicines delivered in December, SI-88342", 330000},
        };
        for (const auto &o : opening) {
            const QString voucher = QString::fromLatin1(o.voucher);
            cn.Execute(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Amount, Particular, "
                                      "Period, Posted, PostedBy, PostedDate, Encoder, Cancelled, Terms, TermsID, Trade, "
                                      "APType, Acct, TransDate) "
                                      "SELECT ?, v.VendorID, v.Company, ?, ?, 0, ?, ?, 1, 'DEMO', ?, 'DEMO', 0, "
                                      "'30 DAYS', 3, 1, v.APType, '2010', ? FROM VEND v WHERE v.VendorID = 'V00002'"),
                       {voucher, enteredOn, entered.addDays(30).toString(QStringLiteral("yyyy-MM-dd")),
                        QString::fromLatin1(o.particular), period, stamp, stamp});
            // The window's save: the voucher's rows up to the cut-off
            // replaced, its own (empty) amount the first row of the grid.
            cn.Call(QStringLiteral("sp_Init_VouchersPayableBegin"), {voucher, enteredOn});
            cn.Call(QStringLiteral("sp_Insert_VouchersPayableBegin"),
                    {voucher, QStringLiteral("2"), QVariant::fromValue(orl::Money()),
                     QVariant::fromValue(orl::Money::fromInt(o.amount)), QStringLiteral("2010"), yearEve,
                     QStringLiteral("BEGINNING BALANCE")});
        }
        cn.Call(QStringLiteral("sp_Insert_APCDB"),
                {QStringLiteral("BB0002"), QStringLiteral("000003"), QVariant::fromValue(orl::Money::fromInt(31000)),
                 QStringLiteral("2010"), QStringLiteral("JV"), 1});
    },
    true);

} // namespace

void orl_register_payables_demo()
{
    orl::server::addMigration(demoPayables);
    orl::server::addMigration(demoOtherPayables);
    orl::server::addMigration(demoOpeningPayables);
}
