// Saved check vouchers read back: the three lists in their orders and limits,
// one row per voucher whatever its cancelled checks, the journal's own
// accounts, one voucher by number, the pickers, and the demo month.
#include "books/disbursements/clsCheckVoucher.h"
#include "controls/Formats.h"
#include "controls/frmSearchVoucher.h"
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/forms/Seam.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace orltest_test_cdb_records {

// Each test gets a new fixture object, whose SetUp fills the database before the test body calls
// the query methods of q and compares the records with the rows put in. The seeded rows are shared
// by all the fixture's tests, so one more voucher, check or payment there can change the expected
// lists and counts in several of them. Tests that need further rows add them through db first. The
// demo test at the end stands outside the fixture and opens a database of its own.
class CDBRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The adjacent literals join into one script of several statements, so each piece must
        // bring its own comma, space or semicolon. Amounts are raw integers: the 12345678 stored
        // for 000010 is compared with Money::fromRaw(12345678).
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank'), ('2010', 'Vouchers Payable'), "
            "('2105', 'Withholding Tax Payable'), ('6650', 'Professional Fees'), ('7000', 'Miscellaneous Expense');"
            "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('ADM', 'Administration');"
            "INSERT INTO APTYPE (Code, Description) VALUES ('2', 'NON TRADE');"
            "INSERT INTO BANK (BankId, Description, Acct) VALUES (1, 'Harbor Savings', '1020');"
            "INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 158', 'Goods', 1, '2105'),"
            " ('WI 999', 'No account', 1, NULL);"
            "INSERT INTO VEND (VendorID, Company) VALUES ('V1', 'ONE'), ('V2', 'TWO'), ('V3', 'THREE');"
            // Two vouchers of one date, one without a printed number; a posted
            // one of another month; a cancelled one; one on another vendor.
            "INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, VendorID, Payee, Period, Posted, Cancelled, Encoder, "
            "TransDate, BankID, APType, VariousDr) VALUES "
            "('000010', '2024-03-05', 12345678, 'Supplies', 'V1', 'ONE', '202403', 0, 0, 'E1', '2024-03-05 10:15:00', 1, 2, 0),"
            "('000011', '2024-03-05', 10000, 'No printed number', 'V1', 'ONE', '202403', 0, 0, 'E1', '2024-03-05', NULL, NULL, 1),"
            "('000009', '2024-03-01', 20000, 'Earlier', 'V2', 'TWO', '202403', 0, 0, 'E1', '2024-03-01', 1, NULL, 0),"
            "('000008', '2024-02-20', 30000, 'Posted', 'V1', 'ONE', '202402', 1, 0, 'E1', '2024-02-20', 1, NULL, 0),"
            "('000007', '2024-02-21', 40000, 'Posted too', 'V2', 'TWO', '202402', 1, 0, 'E1', '2024-02-21', 1, NULL, 0),"
            "('000006', '2024-03-02', 50000, 'Cancelled', 'V1', 'ONE', '202403', 0, 1, 'E1', '2024-03-02', 1, NULL, 0),"
            "('000005', NULL, 60000, 'Undated', 'V3', 'THREE', '202403', 0, 0, 'E1', '2024-03-04 08:05:09', NULL, NULL, 0);"
            "INSERT INTO CDB2 (CVNo, PrintCVNo, CVYear, CVMonth, CVSeries) VALUES "
            "('000010', '03-2024-002', '2024', '03', '002'), ('000009', '03-2024-001', '2024', '03', '001'),"
            "('000008', '02-2024-001', '2024', '02', '001'), ('000007', '02-2024-002', '2024', '02', '002');"
            // The first check of 000010 was cancelled and a second written.
            "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, GlBank, BankId, Cancelled, Amount) VALUES "
            "('000010', '100001', '2024-03-05', '1020', 1, 1, 1110000), ('000010', '100002', '2024-03-06', '1020', 1, 0, 1110000),"
            "('000009', '100003', '2024-03-01', '1020', 1, 0, 0);"
            "INSERT INTO AP (Voucher, VendorID, Amount) VALUES ('AP1', 'V1', 105), ('AP2', 'V1', 101);"
            "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries) VALUES "
            "('AP1', '000010', 100, '2010', 'CV'), ('AP2', '000010', 100, '2010', 'CV'), ('AP1', '000010', 5, '2010', 'CV'),"
            "('12CV', '000010', 5, '2010', 'CV'), ('AP2', '000009', 1, '2010', 'JV');"
            "INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES "
            "('000010', 1, 1120000, 1, 10000, 'V1', 'WI 158', 12, 120000), ('000010', 3, 0, 1, 0, 'V1', 'WI 999', 0, 0);"
            "INSERT INTO CDBDT (CVNo, SeqNo, Code, Dept, Description, Debit, Credit, Period, Taxable) VALUES "
            "('000010', 2, '2010', NULL, 'Payable', 1000000, 0, '202403', NULL),"
            "('000010', 1, '6650', 'ADM', 'Supplies', 120000, 0, '202403', 'Y'),"
            "('000010', 3, '2105', NULL, 'Tax', 0, 10000, '202403', NULL),"
            "('000010', 4, '1020', NULL, 'Bank', 0, 1110000, '202403', NULL),"
            "('000010', NULL, '7000', NULL, 'Unnumbered', 0, 0, '202403', NULL);"));
    }
    // Walks the collection in its own order, so comparing the result checks the sorting as well as
    // which vouchers are there.
    static QStringList numbers(const clsCDBCollection &list)
    {
        QStringList out;
        for (const auto &[key, r] : list)
            out << r->CVNo;
        return out;
    }

    // Declared ahead of q, so the database exists before q is constructed and is destroyed after
    // it.
    orltest::TestDb db;
    orltest::UiDriver ui;
    clsCheckVoucher q;
};

// These starting values matter beyond a new record: GetVoucherByNumber leaves CheckNo and
// PaidVouchers at them.
TEST_F(CDBRecords, ANewRecordIsEmptyAndKeepsWhatItIsGiven)
{
    clsCDB r;
    EXPECT_EQ(r.PaidVouchers, 0);
    EXPECT_EQ(r.BankId, 0);
    EXPECT_EQ(r.APType, 0);
    EXPECT_EQ(r.CVAmt, orl::Money());
    EXPECT_FALSE(r.Posted || r.Cancelled || r.IsVariousDr);
    EXPECT_TRUE(r.CVNo.isEmpty() && r.PrintCVNo.isEmpty() && r.CheckNo.isEmpty() && r.Key.isEmpty());
    clsCDBDT l;
    EXPECT_EQ(l.SeqNo, 0);
    EXPECT_TRUE(l.IsAuto.isEmpty());
}

TEST_F(CDBRecords, ListsKeepTheirOrdersConditionsAndOneRowPerVoucher)
{
    // Oldest first; the undated one before every date; of one date the
    // voucher without a printed number first.
    const clsCDBCollection pending = q.GetPendingCheckVouchers();
    // 000007 and 000008 are posted and 000006 is cancelled, which leaves four. 000010 and 000011
    // share 5 March; sorting that day by CVNo would put 000010 first, so the order here shows that
    // the printed number decides.
    EXPECT_EQ(numbers(pending), (QStringList{"000005", "000009", "000011", "000010"}));
    // 000008 is dated 20 February and 000007 the day after, so the higher voucher number rightly
    // comes first.
    EXPECT_EQ(numbers(q.GetPostedCheckVouchers(QStringLiteral("202402"))), (QStringList{"000008", "000007"}));
    // A null period lifts the month condition. The result matches the line above because both
    // posted vouchers belong to 202402.
    EXPECT_EQ(numbers(q.GetPostedCheckVouchers(QString())), (QStringList{"000008", "000007"}));
    EXPECT_TRUE(numbers(q.GetPostedCheckVouchers(QStringLiteral("202403"))).isEmpty());
    // Newest first, posted or not, never cancelled.
    EXPECT_EQ(numbers(q.GetCheckVouchers(QStringLiteral("V1"))), (QStringList{"000011", "000010", "000008"}));
    // This is not the pending order turned round: the dates descend, but within 5 March 000011
    // still precedes 000010. The undated 000005 moves from first to last.
    EXPECT_EQ(numbers(q.GetCheckVouchers(QString())),
              (QStringList{"000011", "000010", "000009", "000007", "000008", "000005"}));
    EXPECT_EQ(q.GetCheckVouchers(QStringLiteral("NOBODY")).Count(), 0);

    // The re-issued check gives one row, with the live check.
    const auto cv = pending.Item(QStringLiteral("k000010"));
    ASSERT_NE(cv, nullptr);
    // The record was asked for with a small k, so the lookup by key ignores case while the record
    // itself holds the capital K.
    EXPECT_EQ(cv->Key, QStringLiteral("K000010"));
    // 000010 has two rows in CHECKS, 100001 cancelled and 100002 live. A plain join would list the
    // voucher twice, or show the dead check.
    EXPECT_EQ(cv->CheckNo, QStringLiteral("100002"));
    EXPECT_EQ(cv->PrintCVNo, QStringLiteral("03-2024-002"));
    EXPECT_EQ(cv->CVAmt, orl::Money::fromRaw(12345678));
    EXPECT_EQ(cv->BankId, 1);
    EXPECT_EQ(cv->APType, 2);
    // Two AP vouchers on file; a voucher paid twice counts once, a remainder key never.
    EXPECT_EQ(cv->PaidVouchers, 2);
    // A journal batch of another number is no payment of this voucher.
    EXPECT_EQ(pending.Item(QStringLiteral("K000009"))->PaidVouchers, 0);
    const auto bare = pending.Item(QStringLiteral("K000011"));
    // 000011 has no CDB2 row, so its own number stands in for the printed one, while the year and
    // series stay empty.
    EXPECT_EQ(bare->PrintCVNo, QStringLiteral("000011"));
    EXPECT_TRUE(bare->CVYear.isEmpty() && bare->CvSeries.isEmpty());
    EXPECT_TRUE(bare->CheckNo.isEmpty() && bare->CheckDate.isEmpty());
    EXPECT_TRUE(bare->IsVariousDr);
    // In a list a missing CVDate stays empty; GetVoucherByNumber fills it from TransDate instead.
    EXPECT_TRUE(pending.Item(QStringLiteral("K000005"))->CV_Date.isEmpty());
    EXPECT_EQ(pending.Item(QStringLiteral("K000006")), nullptr);
}

TEST_F(CDBRecords, TheVendorsListStopsAtTheNewest5000)
{
    // The recursive query counts from 1 to 5002, two more than the limit. Adding 100000 and
    // cutting off the leading 1 pads the number: i = 1 gives 100001, then 00001, then M00001.
    db.exec(QStringLiteral(
        "INSERT INTO VEND (VendorID, Company) VALUES ('MANY', 'MANY VOUCHERS');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5002) "
        "INSERT INTO CDB (CVNo, CVDate, VendorID, Period, Cancelled) "
        "SELECT 'M' || substr(CAST(100000 + i AS TEXT), 2, 5), '2025-01-01', 'MANY', '202501', 0 FROM n;"));
    const clsCDBCollection list = q.GetCheckVouchers(QStringLiteral("MANY"));
    EXPECT_EQ(list.Count(), 5000);
    // Item takes a position counted from 1 here, not a key. All these vouchers share one date and
    // have no printed number, so they come in CVNo order and M05001 and M05002 are the two
    // dropped.
    EXPECT_EQ(list.Item(1)->CVNo, QStringLiteral("M00001"));
    EXPECT_EQ(list.Item(5000)->CVNo, QStringLiteral("M05000"));
}

TEST_F(CDBRecords, JournalMarksTheVouchersOwnAccounts)
{
    const clsCDBDTCollection lines = q.GetVoucherDetails(QStringLiteral("000010"));
    // Stops the test on a wrong count, since the indexes up to 4 below would otherwise run past
    // the end.
    ASSERT_EQ(lines.size(), 5u);
    QStringList codes, auto_;
    for (const auto &l : lines) {
        codes << l->Code;
        auto_ << l->IsAuto;
    }
    // In sequence order; the line without a number reads 0 and comes first.
    EXPECT_EQ(codes, (QStringList{"7000", "6650", "2010", "2105", "1020"}));
    // The marked accounts come from the voucher's other rows: 2010 is the account of its APCDB
    // payments, 2105 the GLCode of tax code WI 158, and 1020 the account of its bank. WI 999 has a
    // null GLCode, which must not upset the marks on the other lines.
    EXPECT_EQ(auto_, (QStringList{"", "", "Y", "Y", "Y"}));
    EXPECT_EQ(lines[0]->SeqNo, 0);
    EXPECT_EQ(lines[1]->Dept, QStringLiteral("ADM"));
    EXPECT_EQ(lines[1]->Taxable, QStringLiteral("Y"));
    EXPECT_TRUE(lines[2]->Taxable.isEmpty());
    EXPECT_EQ(lines[4]->Credit, orl::Money::fromRaw(1110000));
    EXPECT_EQ(lines[4]->Debit, orl::Money());
    EXPECT_TRUE(q.GetVoucherDetails(QStringLiteral("NONE")).empty());
}

TEST_F(CDBRecords, OneVoucherByNumberWhateverItsState)
{
    // The date texts expected below are in the en_US form, so the locale is fixed for this test.
    orltest::LocaleScope en("en_US");
    const auto cancelled = q.GetVoucherByNumber(QStringLiteral("000006"));
    ASSERT_NE(cancelled, nullptr);
    EXPECT_TRUE(cancelled->Cancelled);
    EXPECT_TRUE(q.GetVoucherByNumber(QStringLiteral("000008"))->Posted);
    EXPECT_EQ(q.GetVoucherByNumber(QStringLiteral("NONE")), nullptr);

    const auto undated = q.GetVoucherByNumber(QStringLiteral("000005"));
    EXPECT_EQ(undated->PrintCVNo, QStringLiteral("000005"));
    EXPECT_EQ(undated->TransDate, QStringLiteral("3/4/2024 08:05:09"));
    // With CVDate null the entry date takes its place, time of day included.
    EXPECT_EQ(undated->CV_Date, undated->TransDate);
    // Read alone, the list's fields keep their new values.
    const auto one = q.GetVoucherByNumber(QStringLiteral("000010"));
    // The pending list gives 100002 and 2 for this same voucher, so code that needs the check or
    // the paid count must take the record from a list.
    EXPECT_TRUE(one->CheckNo.isEmpty());
    EXPECT_EQ(one->PaidVouchers, 0);
    EXPECT_EQ(one->CV_Date, QStringLiteral("3/5/2024"));
    EXPECT_EQ(one->Key, QStringLiteral("K000010"));
}

TEST_F(CDBRecords, DatesReadBackAsTheSameDayUnderEveryLocale)
{
    // Both days are also valid months, so a mix-up of day and month would pass as a real date: 5
    // March would read back as 3 May.
    for (const char *name : {"en_US", "en_GB", "fr_FR"}) {
        SCOPED_TRACE(name);
        orltest::LocaleScope scope(name);
        // Queried inside the loop, so that the date texts are written under the locale that then
        // reads them. The collection is a temporary, so the record must outlive it through what
        // Item returns.
        const auto cv = q.GetPendingCheckVouchers().Item(QStringLiteral("K000010"));
        EXPECT_EQ(orl::controls::readDate(cv->CV_Date), QDate(2024, 3, 5));
        EXPECT_EQ(orl::controls::readDate(cv->CheckDate), QDate(2024, 3, 6));
    }
}

TEST_F(CDBRecords, InvoiceLinesOfTheVoucherOnly)
{
    // All three rows carry the number 000010; only Source tells the voucher's own CD lines from
    // the AP one. B is inserted before A, so the order expected below has to come from SeqNo.
    db.exec(QStringLiteral("INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, SeqNo, Source) VALUES "
                           "('000010', 'V1', 'B', '2024-03-05', 5000, 2, 'CD'), ('000010', 'V1', 'A', NULL, 7, 1, 'CD'),"
                           "('000010', 'V1', 'X', NULL, 1, 3, 'AP');"));
    const auto lines = q.GetInvoicesByVoucher(QStringLiteral("000010"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Invoice, QStringLiteral("A"));
    EXPECT_TRUE(lines[0]->InvDate.isEmpty());
    EXPECT_EQ(lines[1]->Amount, orl::Money::fromRaw(5000));
    EXPECT_EQ(lines[1]->Source, QStringLiteral("CD"));
}

TEST_F(CDBRecords, PickersHandOnTheChoiceUnchecked)
{
    // The answer must be set up before the call, because the picker opens its dialog modally and
    // returns only once that is closed. A rejected dialog gives an empty string.
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) { d->reject(); });
    EXPECT_EQ(q.ListPending(), QString());
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) {
        auto *w = static_cast<frmSearchVoucher *>(d);
        EXPECT_EQ(w->SearchCaption, QStringLiteral("Check Vouchers"));
        EXPECT_EQ(w->Query, QStringLiteral("sp_SearchCV"));
        // The handler fills in the result itself, without a search. The code it sets belongs to no
        // voucher, yet ListCVs returns it as it stands, so callers must cope with a number that is
        // not on file.
        w->Valid = true;
        w->ResultCode = QStringLiteral("NOT-ON-FILE");
        d->accept();
    });
    EXPECT_EQ(q.ListCVs(), QStringLiteral("NOT-ON-FILE"));
    // Fails if an expected dialog never opened, and names what is still waiting.
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST(CDBDemo, TheDemoMonthReadsThroughTheQueries)
{
    orltest::TestDb demo(true);
    clsCheckVoucher q;
    const clsCDBCollection pending = q.GetPendingCheckVouchers();
    EXPECT_EQ(pending.Count(), 3);
    EXPECT_EQ(pending.Item(QStringLiteral("K000004"))->CheckNo, QStringLiteral("100004"));
    // The demo's posted voucher is expected in the current month, so the period is worked out from
    // today's date.
    const QString period = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    EXPECT_EQ(q.GetPostedCheckVouchers(period).Count(), 1);
    // Every demo voucher balances.
    for (const char *cv : {"000001", "000002", "000003", "000004"}) {
        // Fresh totals for each voucher, starting from the zero of a default Money, so that one
        // voucher's difference cannot cancel another's.
        orl::Money debit, credit;
        for (const auto &l : q.GetVoucherDetails(QString::fromLatin1(cv))) {
            debit = debit + l->Debit;
            credit = credit + l->Credit;
        }
        EXPECT_EQ(debit, credit) << cv;
    }
}

} // namespace orltest_test_cdb_records
