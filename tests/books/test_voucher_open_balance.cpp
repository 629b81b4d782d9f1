// A voucher's open balance, one figure: the books' reader, the listing of
// vouchers to pay (for a new document and for one that pays it already),
// the vouchers payable register and the paying documents' check agree on it
// for every kind of document that moves it, and the cancellation keeps a
// voucher that others stand on.
#include "books/disbursements/PaidBalances.h"
#include "books/payables/VoucherBalance.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

namespace orltest_test_voucher_open_balance {

using orl::Money;

// Vendor V001's vouchers of 1,000.00 each, with what moves each balance.
const char *const kBooks = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('2010', 'VOUCHERS PAYABLE');
INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME SUPPLY');
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Reference, Cancelled, Date_Adjusted, Batch, Period) VALUES
  ('A1', 'V001', 'ACME SUPPLY', '2026-03-01', 10000000, NULL, 0, NULL, NULL, '202603'),
  ('A2', 'V001', 'ACME SUPPLY', '2026-03-02', 10000000, NULL, 0, NULL, NULL, '202603'),
  ('CM1', 'V001', 'ACME SUPPLY', '2026-03-03', -3005000, 'A2', 0, NULL, NULL, '202603'),
  ('CM2', 'V001', 'ACME SUPPLY', '2026-03-03', -1000000, 'A2', 1, NULL, NULL, '202603'),
  ('A3', 'V001', 'ACME SUPPLY', '2026-03-04', 10000000, NULL, 0, NULL, NULL, '202603'),
  ('A4', 'V001', 'ACME SUPPLY', '2026-03-05', 10000000, NULL, 0, '2026-03-31', 'ADJ-1', '202603'),
  ('A5', 'V001', 'ACME SUPPLY', '2026-03-06', 10000000, NULL, 0, NULL, NULL, '202603'),
  ('A6', 'V001', 'ACME SUPPLY', '2026-03-07', 10000000, NULL, 1, NULL, NULL, '202603'),
  ('CM3', 'V001', 'ACME SUPPLY', '2026-03-08', -2000000, NULL, 0, NULL, NULL, '202603'),
  ('A7', 'V001', 'ACME SUPPLY', '2026-03-09', 10000000, NULL, 0, NULL, NULL, '202603'),
  ('CM4', 'V001', 'ACME SUPPLY', '2026-03-09', -2000000, 'A7', 0, NULL, NULL, '202603');
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Cancelled) VALUES
  ('000101', '2026-03-10', 0, 'V001', 'ACME SUPPLY', '202603', 0),
  ('000102', '2026-03-11', 0, 'V001', 'ACME SUPPLY', '202603', 1);
INSERT INTO JV (Batch, BatchDate, Period, Cancelled) VALUES ('JV-1', '2026-03-12', '202603', 0);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct) VALUES
  ('A3', '000101', 4000000, 'CV', '2010'), ('A3', '000102', 1000000, 'CV', '2010'),
  ('A3', 'JV-1', 500000, 'JV', '2010'),
  ('CM3', '000101', -500000, 'CV', '2010'),
  ('A7', '000101', 10000000, 'CV', '2010'), ('CM4', '000101', -2000000, 'CV', '2010');
INSERT INTO VouchersPayableBegin (Voucher, RowNo, Debit, Credit, Acct, ReportDate, Particulars) VALUES
  ('A5', 1, 2000000, 0, '2010', '2026-02-28', 'PAID BEFORE'),
  ('A6', 1, 1000000, 0, '2010', '2026-02-28', 'PAID BEFORE');
)SQL";

class OpenBalance : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        db.exec(QString::fromLatin1(kBooks));
    }
    // The listing's balance of each voucher it lists, for the document `cv`.
    QMap<QString, QString> listed(const QString &cv)
    {
        QMap<QString, QString> out;
        orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_Load_VouchersToPay"), {QStringLiteral("V001"), cv});
        for (; !rs.eof(); rs.MoveNext())
            out.insert(rs.text(QStringLiteral("ApVoucher")), rs.money(QStringLiteral("APVBalance")).toFixed(2));
        return out;
    }
    QString registerBalance(const QString &voucher)
    {
        return Money::fromRaw(db.scalar(QStringLiteral("SELECT COALESCE(SUM(Credit - Debit), 0) FROM VouchersPayable "
                                                       "WHERE Voucher = ?"),
                                        {voucher})
                                  .toLongLong())
            .toFixed(2);
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// Each voucher's balance as the reader, the listing (for a new document and
// for 000101, whose own links it gives back), and the register show it.
TEST_F(OpenBalance, EveryReaderShowsTheOneFigure)
{
    struct Case {
        const char *voucher, *holder, *balance, *besides000101;
        bool listed;   // by a new document
    };
    const Case cases[] = {
        {"A1", "A1", "1000.00", "1000.00", true},
        // 1,000.00 less the live memo CM1 of 300.50; the cancelled CM2 counts nothing.
        {"A2", "A2", "699.50", "699.50", true},
        {"CM1", "A2", "699.50", "699.50", false},
        {"CM2", "CM2", "0.00", "0.00", false},
        // 400.00 by 000101 and 50.00 by JV-1; the cancelled 000102 pays nothing.
        {"A3", "A3", "550.00", "950.00", true},
        // Reversed by an adjustment batch.
        {"A4", "A4", "0.00", "0.00", false},
        // 200.00 paid before the books began.
        {"A5", "A5", "800.00", "800.00", true},
        {"A6", "A6", "0.00", "0.00", false},
        // A memo on no voucher holds its own balance: 50.00 of it applied.
        {"CM3", "CM3", "-150.00", "-200.00", true},
        // Paid 1,000.00 by 000101, which also applied its memo CM4.
        {"A7", "A7", "0.00", "800.00", false},
        {"CM4", "A7", "0.00", "800.00", false},
    };
    const QMap<QString, QString> forNew = listed(QString());
    const QMap<QString, QString> for000101 = listed(QStringLiteral("000101"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.voucher);
        const QString v = QString::fromLatin1(c.voucher);
        const payables::OpenBalance b = payables::openBalance(db.cn(), v);
        EXPECT_TRUE(b.onFile);
        EXPECT_EQ(b.holder, QString::fromLatin1(c.holder));
        EXPECT_EQ(b.balance.toFixed(2), QString::fromLatin1(c.balance));
        EXPECT_EQ(payables::openBalance(db.cn(), v, QStringLiteral("000101")).balance.toFixed(2),
                  QString::fromLatin1(c.besides000101));
        if (v == QString::fromLatin1(c.holder)) {
            EXPECT_EQ(registerBalance(v), QString::fromLatin1(c.balance));
            EXPECT_EQ(forNew.value(v, QStringLiteral("not listed")),
                      c.listed ? QString::fromLatin1(c.balance) : QStringLiteral("not listed"));
            if (c.listed || QString::fromLatin1(c.besides000101) != u"0.00") {
                EXPECT_EQ(for000101.value(v), QString::fromLatin1(c.besides000101));
            }
        } else {
            // A memo held by its voucher is no row of its own anywhere.
            EXPECT_EQ(registerBalance(v), QStringLiteral("0.00"));
            EXPECT_FALSE(forNew.contains(v));
        }
    }
    EXPECT_EQ(payables::leftToCredit(db.cn(), QStringLiteral("A2"), QStringLiteral("CM1")).toFixed(2),
              QStringLiteral("1000.00"));
    EXPECT_EQ(payables::leftToCredit(db.cn(), QStringLiteral("A2"), QString()).toFixed(2), QStringLiteral("699.50"));
}

// What a paying document may still put on each voucher, by the one test its
// save runs (a debit memo's may give back what was paid of a voucher).
TEST_F(OpenBalance, APaymentFitsTheBalanceOrIsRefusedNamingIt)
{
    struct Case {
        const char *what;
        std::vector<std::pair<const char *, const char *>> rows;
        bool raises;
        const char *refusal;   // empty: it fits
    };
    const Case cases[] = {
        {"the balance less its memo", {{"A2", "699.50"}}, false, ""},
        {"the amount, past its memo", {{"A2", "1000.00"}}, false,
         "AP voucher A2 was paid by another document meanwhile: its open balance is now 699.50 and cannot take "
         "1,000.00. Nothing was saved."},
        {"the memo applied with its voucher", {{"A2", "1000.00"}, {"CM1", "-300.50"}}, false, ""},
        {"a memo applied past what is left of it", {{"CM3", "-200.00"}}, true,
         "AP voucher CM3 was paid by another document meanwhile: its open balance is now -150.00 and cannot take "
         "-200.00. Nothing was saved."},
        {"a memo applied within it", {{"CM3", "-150.00"}}, true, ""},
        {"a cancelled memo", {{"A1", "1000.00"}, {"CM2", "-100.00"}}, true,
         "AP voucher CM2 was cancelled by another user. Nothing was saved."},
        {"given back, what was paid", {{"A3", "-450.00"}}, true, ""},
        {"given back, past what was paid", {{"A3", "-450.01"}}, true,
         "AP voucher A3 was paid by another document meanwhile: its open balance is now 550.00 and cannot take "
         "-450.01. Nothing was saved."},
        {"given back by a check voucher", {{"A3", "-1.00"}}, false,
         "AP voucher A3 was paid by another document meanwhile: its open balance is now 550.00 and cannot take "
         "-1.00. Nothing was saved."},
        {"adjusted", {{"A4", "1.00"}}, false,
         "AP voucher A4 was reversed by an adjustment batch and owes nothing. Nothing was saved."},
        {"cancelled", {{"A6", "1.00"}}, false, "AP voucher A6 was cancelled by another user. Nothing was saved."},
        {"beginning balances", {{"A5", "800.01"}}, false,
         "AP voucher A5 was paid by another document meanwhile: its open balance is now 800.00 and cannot take "
         "800.01. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<cdbbook::Payment> payments;
        for (const auto &[voucher, amount] : c.rows)
            payments.push_back({QString::fromLatin1(voucher), module1::Value(QString::fromLatin1(amount))});
        EXPECT_EQ(cdbbook::paymentsBeyondBalance(db.cn(), QString(), payments, c.raises), QString::fromLatin1(c.refusal));
    }
}

// A voucher that live memos or beginning balances stand on, or that an
// adjustment reversed, is not cancelled; the refusal names what holds it.
TEST_F(OpenBalance, CancellingAVoucherOthersStandOnIsRefused)
{
    struct Case {
        const char *voucher, *refusal;
    };
    const Case cases[] = {
        {"A2", "AP Voucher A2 cannot be cancelled: credit memo CM1 stands on it. Cancel the memo first."},
        {"A5", "AP Voucher A5 cannot be cancelled: it has 1 beginning balance row(s) in the vouchers payable register."},
        {"A4", "AP Voucher A4 was reversed by adjustment batch ADJ-1."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.voucher);
        try {
            db.cn().Call(QStringLiteral("sp_APVCancel"), {QString::fromLatin1(c.voucher)});
            ADD_FAILURE() << "cancelled";
        } catch (const orl::AppError &e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.refusal))) << e.description().toStdString();
        }
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM AP WHERE Voucher = ?"), {QString::fromLatin1(c.voucher)}),
                  QStringLiteral("0"));
    }
    // Once its memo is cancelled, the voucher may go too.
    db.cn().Call(QStringLiteral("sp_APVCancel"), {QStringLiteral("CM1")});
    db.cn().Call(QStringLiteral("sp_APVCancel"), {QStringLiteral("A2")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM AP WHERE Voucher = 'A2'")), QStringLiteral("1"));
}

} // namespace orltest_test_voucher_open_balance
