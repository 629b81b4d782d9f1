// The bank's book side ties to the ledger: a month holding every kind of
// document that touches a bank account, closed, reconciles to the balance GL
// holds for the account, and the bank side made of what the bank saw agrees.
#include "bank/clsBankRecon.h"
#include "core/module1.h"
#include "platform/base/AppError.h"

#include <QPushButton>

#include "books/test_checks_fixture.h"

namespace orltest_bank_book_side {

using orl::Money;
using orltest_checks::ChecksTest;

Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Bank 9 (GL 1040), reconciled at nothing at the end of April 2024 with
// nothing in the ledger before May. Lines go in before their headers: the
// books take no line for a posted batch.
const char *kAccount = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1040', 'Cash in Bank - Coastal', 'AS'),
 ('1010', 'Cash on Hand', 'AS'), ('2010', 'Accounts Payable', 'LI'), ('2015', 'Stale Checks Payable', 'LI'),
 ('6620', 'Bank Charges', 'EX');
INSERT INTO BANK (BankId, Description, Acct, CheckNo, Status) VALUES (9, 'Coastal Trust', '1040', 300, 'A');
INSERT INTO BANKRECON (Period, GLBank, BalancePerBook, BalancePerBank, OutstandingCheck, DepositInTransit,
  PreviousBalancePerBook, Disbursements, ReportDate, LastEdited, LastEditedBy)
  VALUES ('202404', '1040', 0, 0, 0, 0, 0, 0, '2024-04-30', '2024-05-01 08:00:00', 'TESTER');
)SQL";

// One kind of document on the account in May: what it writes, and what the
// bank saw of it by the end of the month.
struct Kind {
    const char *name;
    const char *sql;
    const char *bankSaw; // what the statement holds of it
};

const Kind kKinds[] = {
    {"a check voucher and its check, cleared",
     "INSERT INTO CDB (CVNo, CVDate, Payee, Period, BankID, CVAmt) VALUES ('CV-M001', '2024-05-03', 'Payee One', '202405', 9, 10000000);"
     "INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES "
     "  ('CV-M001', 1, '2010', 'Payment', 10000000, 0, '202405'), ('CV-M001', 2, '1040', 'Payment', 0, 10000000, '202405');"
     "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period, Posted, Cancelled, Date_Cleared) "
     "  VALUES ('CV-M001', '000300', '2024-05-03', 'Payee One', 10000000, 9, '1040', '202405', 1, 0, '2024-05-08');",
     "-1000"},
    {"a debit memo, cleared", // the bank's own charge, no check
     "INSERT INTO CDB (CVNo, CVDate, Payee, Period, BankID, CVAmt, Particular) VALUES "
     "  ('DM-0001', '2024-05-20', 'Coastal Trust', '202405', 9, 30000000, 'Debit memo');"
     "INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES "
     "  ('DM-0001', 1, '6620', 'Debit memo', 30000000, 0, '202405'), ('DM-0001', 2, '1040', 'Debit memo', 0, 30000000, '202405');",
     "-3000"},
    {"a cash receipt, cleared",
     "INSERT INTO CRBDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES "
     "  ('CR-M001', 1, '1040', '2024-05-10', 'Collections', 200000000, 0), ('CR-M001', 2, '1010', '2024-05-10', 'Collections', 0, 200000000);"
     "INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Particular, Posted) VALUES ('CR-M001', '2024-05-10', '202405', 'CR', 'Collections', 1);",
     "20000"},
    {"a deposit, in transit",
     "INSERT INTO CRBDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES "
     "  ('DS-M001', 1, '1040', '2024-05-31', 'Deposit', 50000000, 0), ('DS-M001', 2, '1010', '2024-05-31', 'Deposit', 0, 50000000);"
     "INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Particular, Posted) VALUES ('DS-M001', '2024-05-31', '202405', '12', 'Deposit', 1);",
     "0"},
    {"a posted journal batch, cleared",
     "INSERT INTO JVDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES "
     "  ('JV-M001', 1, '6620', '2024-05-15', 'Service charge', 2500000, 0), ('JV-M001', 2, '1040', '2024-05-15', 'Service charge', 0, 2500000);"
     "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted) VALUES ('JV-M001', '2024-05-15', '202405', 'JV', 'Service charge', 1);",
     "-250"},
    {"a check staled by an AP voucher",
     "INSERT INTO CDB (CVNo, CVDate, Payee, Period, BankID, CVAmt) VALUES ('CV-M003', '2024-05-02', 'Payee Three', '202405', 9, 4500000);"
     "INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES "
     "  ('CV-M003', 1, '2010', 'Payment', 4500000, 0, '202405'), ('CV-M003', 2, '1040', 'Payment', 0, 4500000, '202405');"
     "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period, Posted, Cancelled) "
     "  VALUES ('CV-M003', '000302', '2024-05-02', 'Payee Three', 4500000, 9, '1040', '202405', 1, 0);"
     "INSERT INTO APDT (Voucher, SeqNo, Code, Description, Debit, Credit, Period) VALUES "
     "  ('AP-M001', 1, '1040', 'Stale check 000302', 4500000, 0, '202405'), ('AP-M001', 2, '2015', 'Stale check 000302', 0, 4500000, '202405');"
     "INSERT INTO AP (Voucher, Payee, VoucherDate, Amount, Balance, Particular, Period, Posted) VALUES "
     "  ('AP-M001', 'Payee Three', '2024-05-18', 4500000, 4500000, 'Stale check 000302', '202405', 0);",
     "0"},
    {"a check voided by a journal batch",
     "INSERT INTO CDB (CVNo, CVDate, Payee, Period, BankID, CVAmt) VALUES ('CV-M002', '2024-05-05', 'Payee Two', '202405', 9, 12000000);"
     "INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES "
     "  ('CV-M002', 1, '2010', 'Payment', 12000000, 0, '202405'), ('CV-M002', 2, '1040', 'Payment', 0, 12000000, '202405');"
     "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period, Posted, Cancelled) "
     "  VALUES ('CV-M002', '000301', '2024-05-05', 'Payee Two', 12000000, 9, '1040', '202405', 1, 0);"
     "INSERT INTO JVDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES "
     "  ('JV-M002', 1, '1040', '2024-05-25', 'Void of check 000301', 12000000, 0), ('JV-M002', 2, '2010', '2024-05-25', 'Void of check 000301', 0, 12000000);"
     "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted) VALUES ('JV-M002', '2024-05-25', '202405', 'SC', 'Void of check 000301', 1);",
     "0"},
};

class BankBookSide : public ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        db.exec(QString::fromLatin1(kAccount));
    }
    Money glBalance()
    {
        return Money::fromRaw(db.scalar(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM GL "
                                                       "WHERE Code = '1040' AND Period <= '202405'"))
                                  .toLongLong());
    }
    QStringList bankTransactions()
    {
        QStringList out;
        for (orl::db::Recordset rs = db.cn().Call(QStringLiteral("fn_BankTransactions"), {QStringLiteral("1040"), QVariant(), QVariant(), 0});
             !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("DocSource")) + u'/' + rs.text(QStringLiteral("OrigDocNum"));
        return out;
    }
};

TEST_F(BankBookSide, AClosedMonthOfEveryKindOfDocumentReconcilesToTheLedger)
{
    Money bankSaw;
    for (const Kind &k : kKinds) {
        db.exec(QString::fromLatin1(k.sql));
        bankSaw = bankSaw + money(k.bankSaw);
    }
    db.cn().Call(QStringLiteral("sp_PostStaledCheck"), {QStringLiteral("AP-M001"), QStringLiteral("2024-05-18"),
                                                       QStringLiteral("000302"), 9, QStringLiteral("TESTER"), QStringLiteral("AP")});
    db.cn().Call(QStringLiteral("sp_PostStaledCheck"), {QStringLiteral("JV-M002"), QStringLiteral("2024-05-25"),
                                                       QStringLiteral("000301"), 9, QStringLiteral("TESTER"), QStringLiteral("JV")});
    // The bank sees the receipt, the memo and the charge, not the void nor
    // the stale check's voucher; each is cleared as the window clears it.
    EXPECT_EQ(bankTransactions(), (QStringList{QStringLiteral("CRB/CR-M001"), QStringLiteral("JV/JV-M001"),
                                               QStringLiteral("CDB/DM-0001"), QStringLiteral("CRB/DS-M001")}));
    for (const auto &[source, doc, seq, day] :
         {std::tuple{"CRB", "CR-M001", 1, "2024-05-11"}, {"CDB", "DM-0001", 2, "2024-05-20"}, {"JV", "JV-M001", 2, "2024-05-16"}})
        db.cn().Call(QStringLiteral("sp_ClearTransaction"),
                     {QString::fromLatin1(source), QString::fromLatin1(doc), seq, QString::fromLatin1(day)});
    EXPECT_THROW(db.cn().Call(QStringLiteral("sp_ClearTransaction"),
                              {QStringLiteral("JV"), QStringLiteral("JV-M002"), 1, QStringLiteral("2024-05-26")}),
                 orl::AppError);

    for (const char *book : {"CR", "JV", "AR"})
        db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {QStringLiteral("202405"), QString::fromLatin1(book)});
    db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {QStringLiteral("202405")});
    db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {QStringLiteral("202405")});

    clsBankRecon r;
    r.Refresh(QStringLiteral("1040"), QStringLiteral("202405"));
    EXPECT_EQ(glBalance(), money("20750"));
    EXPECT_EQ(r.BalancePerBook, glBalance());
    EXPECT_EQ(r.Adjustments.Total(), Money());
    // Only the deposit of the 31st is in transit; the voided and the staled
    // checks are out of the outstanding ones.
    EXPECT_EQ(r.DepositInTransit, money("5000"));
    EXPECT_EQ(r.OutstandingCheck, Money());
    EXPECT_EQ(bankSaw + r.DepositInTransit - r.OutstandingCheck, r.BalancePerBook);
}

// The older cleared-checks window's balance per book on a day of May: April
// as the books hold it now (an interest batch of April, posted since or
// not, counted once), less May's check up to the day.
TEST_F(BankBookSide, TheBalancePerBookOnADayCarriesTheMonthBeforeAsTheBooksHoldIt)
{
    db.exec(QString::fromLatin1(kKinds[0].sql));
    db.exec(QStringLiteral("INSERT INTO JVDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES "
                           "  ('JV-A001', 1, '1040', '2024-04-30', 'Interest', 500000, 0);"
                           "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted) VALUES "
                           "  ('JV-A001', '2024-04-30', '202404', 'JV', 'Interest', 0);"));
    for (const bool posted : {false, true}) {
        SCOPED_TRACE(posted);
        if (posted)
            db.exec(QStringLiteral("UPDATE JV SET Posted = 1 WHERE Batch = 'JV-A001'"));
        orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_ReconBookBalance"),
                                             {QStringLiteral("202405"), QStringLiteral("1040"), QStringLiteral("2024-05-15")});
        EXPECT_EQ(rs.money(QStringLiteral("Amount")), money("-950"));
    }
}

} // namespace orltest_bank_book_side
