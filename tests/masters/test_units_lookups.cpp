// The bank and cost-center lookups as the report dialogs and books call them:
// an id or code taken at once, a description prefix through the listing, no
// match, and the last check issued on a bank.
#include "controls/frmSearch.h"
#include "core/module1.h"
#include "records/clsBank.h"
#include "records/clsCostCenter.h"
#include "records/clsDepartment.h"
#include "records/clsRevenueCenter.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_units_lookups {


class UnitsLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        db.exec(QStringLiteral(R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank - Harbor'), ('1021', 'Cash in Bank - Payroll'),
  ('1022', 'Cash in Bank - Calderon'), ('1023', 'Cash in Bank - Closed'), ('1024', 'Cash in Bank - Old Mill'),
  ('1025', 'Cash in Bank - Long Numbers');
INSERT INTO CSTCTR (CstCtr, Description) VALUES
  ('LAB', 'Laboratory'), ('RAD', 'Radiology'), ('RAH', 'Radiation Therapy'), ('NUR', 'Nursing');
INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) VALUES
  (1, 'Harbor Savings - Current', '1020', 'A', 1001, 'ChkHarbor.rpt'),
  (2, 'Harbor Savings - Payroll', '1021', 'A', 2001, NULL),
  (3, 'Harbor Trust - Closed', '1023', 'I', 3001, ''),
  (7, 'Calderon Commercial', '1022', 'A', 7001, ''),
  (8, 'Old Mill Bank', '1024', 'I', 0, ''),
  (9, 'Long Numbers Bank', '1025', 'I', 1, '');
INSERT INTO CHECKS (CheckNo, BankId, Cancelled) VALUES
  ('000998', 1, 0), ('001004', 1, 1), ('1002', 1, 0), ('VOID-9999', 1, 0), ('005000', 7, 0),
  ('9223372036854775807', 9, 0), ('00123456789012345678901', 9, 0), ('99999999999999999999', 9, 0);
)SQL"));
    }
    void TearDown() override { orl::forms::setBackend(nullptr); }

    // Picks the listed row whose code is `code`; the listing must show it.
    static void pickCode(SearchListing *s, const QString &code)
    {
        QTest::qWait(10);
        int row = 0;
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == code)
                row = r;
        ASSERT_GT(row, 0) << code.toStdString();
        s->setCurrentRow(row);
        s->cmdSelect->click();
    }
    static QStringList listedCodes(SearchListing *s)
    {
        QTest::qWait(10);
        QStringList codes;
        for (int r = 1; r < s->gridRows(); ++r)
            codes << s->cell(r, 2);
        return codes;
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

TEST_F(UnitsLookup, BankByIdIsTakenAtOnceWithEveryField)
{
    struct Case {
        const char *criteria;
        qint16 id;
        const char *desc, *acct, *layout;
        qint64 checkNum;
        const char *lastIssued;   // "" when the bank has issued none
    };
    // Bank 1's last check: cancelled numbers count, a number that is not all
    // digits does not. Bank 2 has issued none.
    const Case cases[] = {
        {"1", 1, "Harbor Savings - Current", "1020", "ChkHarbor.rpt", 1001, "1004"},
        {" 2 ", 2, "Harbor Savings - Payroll", "1021", "", 2001, ""},
        {"7", 7, "Calderon Commercial", "1022", "", 7001, "5000"},
        {"+3", 3, "Harbor Trust - Closed", "1023", "", 3001, ""},   // an inactive bank by its id
        // Numbers past 19 digits compare as numbers, not as a capped cast.
        {"9", 9, "Long Numbers Bank", "1025", "", 1, "123456789012345678901"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criteria);
        clsBank viaValidate;
        ASSERT_TRUE(viaValidate.Validate(QString::fromLatin1(c.criteria)));
        clsBank viaSearch;
        viaSearch.Search(QString::fromLatin1(c.criteria));
        EXPECT_TRUE(viaSearch.Found);
        EXPECT_FALSE(viaValidate.Found);   // Validate leaves Found alone
        for (const clsBank *b : {&viaValidate, &viaSearch}) {
            EXPECT_EQ(b->BankId, c.id);
            EXPECT_EQ(b->Description, QString::fromLatin1(c.desc));
            EXPECT_EQ(b->AccountCode, QString::fromLatin1(c.acct));
            EXPECT_EQ(b->ChkReportName, QString::fromLatin1(c.layout));
            EXPECT_EQ(b->CheckNum, c.checkNum);
            EXPECT_EQ(b->LastIssuedCheck, QString::fromLatin1(c.lastIssued));
        }
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(UnitsLookup, BankDescriptionPrefixListsOnlyActiveBanksAndRereadsThePick)
{
    clsBank bank;
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Bank Accounts"));
        EXPECT_EQ(s->Criteria, QStringLiteral("harbor"));
        EXPECT_EQ(listedCodes(s), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        pickCode(s, QStringLiteral("2"));
    });
    ASSERT_TRUE(bank.Validate(QStringLiteral("harbor")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(bank.BankId, 2);
    EXPECT_EQ(bank.AccountCode, QStringLiteral("1021"));

    // The empty text names no bank: every active bank is offered.
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        EXPECT_EQ(listedCodes(s), (QStringList{QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("2")}));
        pickCode(s, QStringLiteral("7"));
    });
    ASSERT_TRUE(bank.Validate(QString()));
    EXPECT_EQ(bank.Description, QStringLiteral("Calderon Commercial"));
}

TEST_F(UnitsLookup, BankWithoutMatchOrPickGivesFalseAndKeepsTheBank)
{
    clsBank bank;
    ASSERT_TRUE(bank.Validate(QStringLiteral("1")));

    // A number naming no bank is tried as a description too; quotes are only text.
    for (const char *text : {"99", "Nowhere' or '1'='1"}) {
        ui.expectBox(QStringLiteral("Item does not exists."));
        EXPECT_FALSE(bank.Validate(QString::fromLatin1(text))) << text;
    }
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Exclamation);

    // Only inactive banks begin with "Old": the listing opens empty and gives nothing.
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        EXPECT_TRUE(listedCodes(s).join(QString()).isEmpty());
        s->cmdCancel->click();
    });
    EXPECT_FALSE(bank.Validate(QStringLiteral("Old")));
    EXPECT_EQ(bank.BankId, 1);
    EXPECT_EQ(bank.Description, QStringLiteral("Harbor Savings - Current"));

    // Search of a text that is no number finds nothing and leaves the values.
    bank.Found = true;
    bank.Search(QStringLiteral("Harbor"));
    EXPECT_FALSE(bank.Found);
    bank.Search(QStringLiteral("42"));
    EXPECT_FALSE(bank.Found);
    EXPECT_EQ(bank.BankId, 1);
    EXPECT_EQ(bank.AccountCode, QStringLiteral("1020"));
    EXPECT_TRUE(ui.done());
}

TEST_F(UnitsLookup, BankTableWithoutBanksSaysSo)
{
    db.exec(QStringLiteral("CREATE TEMP TABLE kept_banks AS SELECT * FROM BANK; DELETE FROM BANK;"));
    clsBank bank;
    ui.expectBox(QStringLiteral("Item does not exists."));
    EXPECT_FALSE(bank.Validate(QString()));
    EXPECT_TRUE(ui.done());
    // The banks the checks name are on file again once the test is over.
    db.exec(QStringLiteral("INSERT INTO BANK SELECT * FROM kept_banks; DROP TABLE kept_banks;"));
}

TEST_F(UnitsLookup, CostCenterExactPrefixEmptyAndNone)
{
    clsCostCenter cc;
    ASSERT_TRUE(cc.Validate(QStringLiteral("lab")));   // codes compare without regard to case
    EXPECT_EQ(cc.Code, QStringLiteral("LAB"));
    EXPECT_EQ(cc.Description, QStringLiteral("Laboratory"));
    EXPECT_TRUE(ui.boxes().empty());

    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Cost Center"));
        EXPECT_EQ(s->Criteria, QStringLiteral("Radi"));
        EXPECT_EQ(listedCodes(s), (QStringList{QStringLiteral("RAH"), QStringLiteral("RAD")}));
        pickCode(s, QStringLiteral("RAD"));
    });
    ASSERT_TRUE(cc.Validate(QStringLiteral("Radi")));
    EXPECT_EQ(cc.Code, QStringLiteral("RAD"));
    EXPECT_EQ(cc.Description, QStringLiteral("Radiology"));

    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        EXPECT_EQ(listedCodes(s).size(), 4);
        s->cmdCancel->click();
    });
    EXPECT_FALSE(cc.Validate(QString()));
    EXPECT_EQ(cc.Code, QStringLiteral("RAD"));

    ui.expectBox(QStringLiteral("Item does not exists."));
    EXPECT_FALSE(cc.Validate(QStringLiteral("Pharm")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The lookups as the books call them, one case a row: what is typed, what
// the listing shows and is answered, and what the lookup settles.
TEST_F(UnitsLookup, CostCenterAndBankValidateAsTheBooksCallThem)
{
    db.exec(QStringLiteral("INSERT INTO CSTCTR (CstCtr, Description) VALUES ('PCT', '100% Covered'), "
                           "('Q1', 'O''Brien Ward');"));
    enum Answer { NoListing, Pick, Cancel };
    struct Case {
        const char *kind;       // "cc" or "bank"
        const char *text;
        Answer answer;
        const char *caption;    // the listing's caption
        const char *listed;     // the codes listed, in order, joined by ","
        const char *pick;       // the code picked
        bool result;
        const char *message;    // the one box shown, or nullptr
        const char *code;       // the code settled (the one before when false)
    };
    const Case cases[] = {
        {"cc", "RAD", NoListing, nullptr, nullptr, nullptr, true, nullptr, "RAD"},
        {"cc", "Radi", Pick, "Cost Center", "RAH,RAD", "RAH", true, nullptr, "RAH"},
        {"cc", "R_dio", Pick, "Cost Center", "RAD", "RAD", true, nullptr, "RAD"},   // "_" keeps its meaning
        {"cc", "%Cov", Pick, "Cost Center", "PCT", "PCT", true, nullptr, "PCT"},
        {"cc", "O'Brien", Pick, "Cost Center", "Q1", "Q1", true, nullptr, "Q1"},
        {"cc", "", Cancel, "Cost Center", "PCT,LAB,NUR,Q1,RAH,RAD", nullptr, false, nullptr, "LAB"},
        {"cc", "X' or '1'='1", NoListing, nullptr, nullptr, nullptr, false, "Item does not exists.", "LAB"},
        {"bank", "7", NoListing, nullptr, nullptr, nullptr, true, nullptr, "7"},
        {"bank", " 8 ", NoListing, nullptr, nullptr, nullptr, true, nullptr, "8"},   // inactive, by its id
        {"bank", "Harbor", Pick, "Bank Accounts", "1,2", "2", true, nullptr, "2"},
        {"bank", "", Cancel, "Bank Accounts", "7,1,2", nullptr, false, nullptr, "1"},
        // Texts that are no 16-bit whole number are never taken for an id.
        {"bank", "7.0", NoListing, nullptr, nullptr, nullptr, false, "Item does not exists.", "1"},
        {"bank", "7e0", NoListing, nullptr, nullptr, nullptr, false, "Item does not exists.", "1"},
        {"bank", "65543", NoListing, nullptr, nullptr, nullptr, false, "Item does not exists.", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " '" + c.text + "'");
        const std::size_t boxesBefore = ui.boxes().size();
        if (c.answer != NoListing)
            ui.expectModal(QStringLiteral("frmSearch"), [&c](QDialog *d) {
                auto *s = static_cast<frmSearch *>(d);
                EXPECT_EQ(s->SearchCaption, QString::fromLatin1(c.caption));
                EXPECT_EQ(s->Criteria, QString::fromLatin1(c.text));
                EXPECT_EQ(listedCodes(s).join(QLatin1Char(',')), QString::fromLatin1(c.listed));
                if (c.answer == Pick)
                    pickCode(s, QString::fromLatin1(c.pick));
                else
                    s->cmdCancel->click();
            });
        if (c.message)
            ui.expectBox(QString::fromLatin1(c.message));
        QString settled;
        if (QByteArray(c.kind) == "cc") {
            clsCostCenter cc;
            cc.Code = QStringLiteral("LAB");
            EXPECT_EQ(cc.Validate(QString::fromLatin1(c.text)), c.result);
            EXPECT_FALSE(cc.Found);
            settled = cc.Code;
        } else {
            clsBank bank;
            ASSERT_TRUE(bank.Validate(QStringLiteral("1")));
            EXPECT_EQ(bank.Validate(QString::fromLatin1(c.text)), c.result);
            settled = QString::number(bank.BankId);
            if (settled == QStringLiteral("7")) {
                EXPECT_EQ(bank.CheckNum, 7001);
                EXPECT_EQ(bank.AccountCode, QStringLiteral("1022"));
                EXPECT_EQ(bank.LastIssuedCheck, QStringLiteral("5000"));
            }
            if (settled == QStringLiteral("8")) {
                EXPECT_EQ(bank.Status, QStringLiteral("I"));
                EXPECT_EQ(bank.LastIssuedCheck, QString());
            }
        }
        EXPECT_EQ(settled, QString::fromLatin1(c.code));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().size() - boxesBefore, c.message ? 1u : 0u);
    }
}

TEST_F(UnitsLookup, SearchesTellThroughFoundAndTheNameQueriesTrimTheCode)
{
    db.exec(QStringLiteral(R"SQL(
INSERT INTO REVCTR (RevCtr, Description) VALUES ('ROOM', 'Room and Board');
INSERT INTO DEPARTMENTS (Code, Department) VALUES ('1', 'ANCILLIARY SERVICES'), ('7', 'Dietary');
)SQL"));
    clsCostCenter cc;
    cc.Search(QStringLiteral("NUR"));
    EXPECT_TRUE(cc.Found);
    EXPECT_EQ(cc.Description, QStringLiteral("Nursing"));
    cc.Search(QStringLiteral("NONE"));
    EXPECT_FALSE(cc.Found);
    EXPECT_EQ(cc.Code, QStringLiteral("NUR"));
    EXPECT_EQ(cc.Search_CostCenter(QStringLiteral("  RAD ")), QStringLiteral("Radiology"));
    EXPECT_EQ(cc.Search_CostCenter(QStringLiteral("NONE")), QString());
    EXPECT_EQ(cc.Code, QStringLiteral("NUR"));

    clsRevenueCenter rc;
    rc.Search(QStringLiteral("room"));
    EXPECT_TRUE(rc.Found);
    EXPECT_EQ(rc.Code, QStringLiteral("ROOM"));
    EXPECT_EQ(rc.Search_RevenueCenter(QStringLiteral(" ROOM")), QStringLiteral("Room and Board"));

    clsDepartment dept;
    dept.Search(QStringLiteral("7"));
    EXPECT_TRUE(dept.Found);
    EXPECT_EQ(dept.Description, QStringLiteral("Dietary"));
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Department"));
        EXPECT_EQ(listedCodes(s), (QStringList{QStringLiteral("1"), QStringLiteral("7")}));
        pickCode(s, QStringLiteral("1"));
    });
    ASSERT_TRUE(dept.Validate(QString()));
    EXPECT_EQ(dept.Description, QStringLiteral("ANCILLIARY SERVICES"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(UnitsDemo, DemoBooksHoldBanksOnBankAccountsAndCostCenters)
{
    orltest::TestDb db(true);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from BANK b join ACCTCODE a on a.Code = b.Acct "
                                       "where b.Status = 'A'")),
              QStringLiteral("2"));
    EXPECT_NE(db.scalar(QStringLiteral("select count(*) from CSTCTR")), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("select Description from acct where acct = ?"), {QStringLiteral("1020")}),
              QStringLiteral("Cash in Bank - Harbor Savings Bank Current"));
    // Every demo cost center belongs to a demo department; the revenue
    // centers and the two petty-cash funds are there, the funds on an account.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from CSTCTR c left join DEPARTMENTS d on d.Code = c.DeptCode "
                                       "where d.Code is null")),
              QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from DEPARTMENTS where Code in ('1', '2', '3')")),
              QStringLiteral("3"));
    EXPECT_NE(db.scalar(QStringLiteral("select count(*) from REVCTR")), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from PC_FundCodes p join ACCTCODE a on a.Code = p.oTaxacct")),
              QStringLiteral("2"));
}


} // namespace orltest_test_units_lookups
