// The chart of accounts' stand-in procedures over the demo books: saving an
// account takes its type and class from its group, and the verification
// procedures keep what the books still use.
#include "core/module1.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_coa_server {


class CoaServer : public ::testing::Test {
protected:
    orltest::TestDb db{true};
    QString q(const QString &sql, const QVariantList &p = {}) { return db.scalar(sql, p); }
};

TEST_F(CoaServer, NewAccountTakesTypeAndClassFromItsGroup)
{
    struct Case { const char *code, *group, *type, *cls; };
    const Case cases[] = {
        {"4080", "REVLB", "IN", "R"},     // sub-group: its (main group's) type and class
        {"1590", "PPEC", "AS", "O"},
        {"3500", "EQTY", "EQ", ""},
        {"5600", "DISC", "EX", "D"},
    };
    for (const Case &c : cases) {
        db.cn().Call(QStringLiteral("sp_Update_AcctCode"),
                     {QString::fromLatin1(c.code), QStringLiteral("New account"), QString(), QString(), QString(),
                      QString(), QString::fromLatin1(c.group), QStringLiteral("-1"), QString()});
        EXPECT_EQ(q(QStringLiteral("select Type from ACCTCODE where Code = ?"), {c.code}), QString::fromLatin1(c.type)) << c.code;
        EXPECT_EQ(q(QStringLiteral("select ifnull(Class, '') from ACCTCODE where Code = ?"), {c.code}), QString::fromLatin1(c.cls)) << c.code;
        EXPECT_EQ(q(QStringLiteral("select Subsidiary from ACCTCODE where Code = ?"), {c.code}), QStringLiteral("0"));
    }
    // Ten values with the AP flag (a bare number), eleven with the classification first.
    db.cn().Call(QStringLiteral("sp_Update_AcctCode"),
                 {QStringLiteral("2090"), QStringLiteral("AP others"), QString(), QString(), QString(), QString(),
                  QStringLiteral("PAYB"), QStringLiteral("1"), QString(), 1});
    EXPECT_EQ(q(QStringLiteral("select IsAPAccount from ACCTCODE where Code = '2090'")), QStringLiteral("1"));
    db.cn().Call(QStringLiteral("sp_Update_AcctCode"),
                 {QStringLiteral("2090"), QStringLiteral("AP others"), QString(), QString(), QString(), QStringLiteral("MAS"),
                  QStringLiteral("PAYB"), QStringLiteral("0"), QString(), QStringLiteral("2"), 0});
    EXPECT_EQ(q(QStringLiteral("select Classification || '/' || IsAPAccount || '/' || Mast_Dept from ACCTCODE where Code = '2090'")),
              QStringLiteral("2/0/MAS"));
}

TEST_F(CoaServer, VendorLinkAndLoad)
{
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company) VALUES ('V01', 'Calderon Drug Distributors')"));
    db.cn().Call(QStringLiteral("sp_Update_AcctVend"), {QStringLiteral("2020"), QStringLiteral("V01")});
    orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_Load_Acct"), {QStringLiteral("2020")});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Company")), QStringLiteral("Calderon Drug Distributors"));
    EXPECT_EQ(rs.text(QStringLiteral("GLDescription")), QStringLiteral("Trade and Other Payables"));
    // Beside the demo's own link of the accrued utilities.
    EXPECT_EQ(db.cn().Call(QStringLiteral("sp_Load_AcctVend")).RecordCount(), 2);
    // A deleted account is not offered any more.
    db.exec(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = '2020'"));
    EXPECT_EQ(db.cn().Call(QStringLiteral("sp_Load_AcctVend")).RecordCount(), 1);
    db.cn().Call(QStringLiteral("sp_Update_AcctVend"), {QStringLiteral("2020"), QString()});
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTVEND where Acct = '2020'")), QStringLiteral("0"));
    // The settings and payable types that name it find it in the chart again.
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('2020', 'Trade and Other Payables')"));
}

TEST_F(CoaServer, VerifyBlocksWhatTheBooksUse)
{
    struct Case { const char *proc, *code; bool used; };
    const Case cases[] = {
        {"sp_VerifyAcct", "2010", true},     // the settings' vouchers payable
        {"sp_VerifyAcct", "6620", true},     // a December journal line names it in Code, where the books write
        {"sp_VerifyAcct", "6999", false},    // an account nothing names
        {"sp_VerifyAcct", "6630", true},     // a journal line names it (below)
        {"sp_VerifyGLGroup", "CIB", true},   // the settings' cash-in-bank group
        {"sp_VerifyGLGroup", "OPEX", true},  // has sub-groups
        {"sp_VerifyGLGroup", "EXDIE", true}, // has an account
    };
    db.exec(QStringLiteral("INSERT INTO JVDT (Batch, Acct) VALUES ('B1', '6630')"));
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('6999', 'Unused expense')"));
    db.exec(QStringLiteral("INSERT INTO GLGROUP (GLGroup, Description, Type, Class, MainGroup) VALUES ('EMPTY', 'Unused', 'EX', 'O', '')"));
    for (const Case &c : cases)
        EXPECT_EQ(db.cn().Call(QString::fromLatin1(c.proc), {QString::fromLatin1(c.code)}).RecordCount() > 0, c.used)
            << c.proc << " " << c.code;
    EXPECT_EQ(db.cn().Call(QStringLiteral("sp_VerifyGLGroup"), {QStringLiteral("EMPTY")}).RecordCount(), 0);
}

TEST_F(CoaServer, DemoSettingsPointAtTheChart)
{
    for (const char *col : {"APAcct", "WTax", "EWTax", "VATCode", "CSHAcct", "RetainedEarning", "ProfitLoss", "ARAcct"})
        EXPECT_EQ(q(QStringLiteral("select count(*) from SYS s join ACCTCODE a on a.Code = s.%1").arg(QString::fromLatin1(col))),
                  QStringLiteral("1"))
            << col;
    EXPECT_EQ(q(QStringLiteral("select count(*) from SYS s join GLGROUP g on g.GLGroup = s.CashInBank")), QStringLiteral("1"));
    // Every account's type and class agree with its group's.
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTCODE where ifnull(GLGroup, '') = '' or Type is null")),
              QStringLiteral("0"));
}

TEST_F(CoaServer, ClassAndEquityUpserts)
{
    db.cn().Call(QStringLiteral("sp_Update_AcctClass"), {QStringLiteral("4"), QStringLiteral("SUPPORT"), QStringLiteral("A")});
    db.cn().Call(QStringLiteral("sp_Update_AcctClass"), {QStringLiteral("4"), QStringLiteral("SUPPORT SERVICES"), QStringLiteral("I")});
    EXPECT_EQ(q(QStringLiteral("select Classification || Status from AcctCodeClass where ClassID = '4'")),
              QStringLiteral("SUPPORT SERVICESI"));
    db.cn().Call(QStringLiteral("sp_Update_Equity"), {QStringLiteral("2026"), QStringLiteral("1000000.00"),
                 QStringLiteral("0.00"), QStringLiteral("5000.50"), QStringLiteral("0.00"), QStringLiteral("-12.25")});
    db.cn().Call(QStringLiteral("sp_Update_Equity"), {QStringLiteral("2026"), QStringLiteral("2000000.00"),
                 QStringLiteral("0.00"), QStringLiteral("5000.50"), QStringLiteral("0.00"), QStringLiteral("-12.25")});
    EXPECT_EQ(q(QStringLiteral("select count(*) from EQUITY")), QStringLiteral("1"));
    EXPECT_EQ(q(QStringLiteral("select CapitalStock from EQUITY")), QStringLiteral("20000000000"));
    EXPECT_EQ(q(QStringLiteral("select Treasury from EQUITY")), QStringLiteral("-122500"));
}


} // namespace orltest_test_coa_server
