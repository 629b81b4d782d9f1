// Two workstations edit the same master record: the later save never
// silently replaces the earlier one. The older copy is refused, its window
// keeps what was typed, and the record opened again saves.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "masters/frmBuildBank.h"
#include "masters/frmBuildCstCtr.h"
#include "masters/frmBuildDept.h"
#include "masters/frmBuildMOP.h"
#include "masters/frmBuildPCFundings.h"
#include "masters/frmBuildPayables.h"
#include "masters/frmBuildTerms.h"
#include "masters/frmTaxAccountCode.h"
#include "support/Keys.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orltest_test_masters_later_saves {

const char *const kMasterRows = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank - Harbor'), ('1200', 'Inventory - Medicines'),
  ('1310', 'Input VAT'), ('2010', 'Vouchers Payable'), ('2105', 'Withholding Tax Payable - Expanded');
INSERT INTO DEPARTMENTS (Code, Department) VALUES ('1', 'ANCILLIARY SERVICES');
INSERT INTO CSTCTR (CstCtr, Description, DeptCode) VALUES ('LAB', 'Laboratory', '1');
INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) VALUES
  (1, 'Harbor Savings - Current', '1020', 'A', 1001, 'ChkHarbor.rpt');
INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) VALUES (1, '30 DAYS', 30, 'A', 0);
INSERT INTO MODESOFPAYMENT (PaymentID, Modes, Status) VALUES ('1', 'CHECK', 'A');
INSERT INTO APTYPE (Code, Description, Status, VATClass, AcctCode, APAcct, ITxAcctCode, DisAcctCode) VALUES
  ('1', 'TRADE - MEDICINES', 'A', '0', '1200', '2010', '1310', '');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 150', 'Professional fees low', 5, '2105');
INSERT INTO PC_FundCodes (code, description, oTaxacct) VALUES ('1', 'Office Fund', '1020');
)SQL";

class MastersLaterSaves : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QString::fromLatin1(kMasterRows));
        module1::Parameters().LoadParameters(module1::Client);
    }
    void TearDown() override { orl::forms::setBackend(nullptr); }
    QString cell(const QString &sql, const QVariantList &params = {}) { return db.scalar(sql, params); }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// The record `code` on the edit tab, as a click on its row and on "Edit" show it.
void openRecord(FileMaintenanceWindow &w, const QString &code)
{
    w.tabAcct->setCurrentIndex(0);
    ASSERT_TRUE(w.selectCode(code)) << code.toStdString();
    w.tabAcct->setCurrentIndex(1);
}

void typeDescription(FileMaintenanceWindow &w, const QString &text)
{
    if (w.txtDescription)
        orltest::typeInto(w.txtDescription, text);
    else
        w.txtDescriptionLines->setPlainText(text);
}

TEST_F(MastersLaterSaves, AnOlderCopyOfACodeTableRecordIsRefused)
{
    struct Row {
        const char *name, *code, *saved, *query;
        std::function<std::unique_ptr<FileMaintenanceWindow>()> make;
    };
    auto make = [](auto *tag) {
        return [] { return std::unique_ptr<FileMaintenanceWindow>(orltest::openActive<std::remove_pointer_t<decltype(tag)>>()); };
    };
    const Row rows[] = {
        {"banks", "1", "Banks updated.", "SELECT Description FROM BANK WHERE BankId = 1", make((frmBuildBank *)nullptr)},
        {"cost centers", "LAB", "Code updated.", "SELECT Description FROM CSTCTR WHERE CstCtr = 'LAB'",
         make((frmBuildCstCtr *)nullptr)},
        {"departments", "1", "Code updated.", "SELECT Department FROM DEPARTMENTS WHERE Code = '1'",
         make((frmBuildDept *)nullptr)},
        {"terms", "1", "Terms updated.", "SELECT Terms FROM TERMS WHERE TermsID = 1", make((frmBuildTerms *)nullptr)},
        {"modes of payment", "1", "Mode of Payment updated.", "SELECT Modes FROM MODESOFPAYMENT WHERE PaymentID = '1'",
         make((frmBuildMOP *)nullptr)},
        {"payable types", "1", "Payable Type updated.", "SELECT Description FROM APTYPE WHERE Code = '1'",
         make((frmBuildPayables *)nullptr)},
        {"tax codes", "WI 150", "Withholding Tax Account file updated.",
         "SELECT TaxDesc FROM WTAXCODE WHERE TaxCode = 'WI 150'", make((frmTaxAccountCode *)nullptr)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString code = QString::fromLatin1(row.code);
        const QString query = QString::fromLatin1(row.query);
        auto a = row.make();
        auto b = row.make();
        openRecord(*a, code);
        openRecord(*b, code);
        typeDescription(*b, QStringLiteral("SAVED AT B"));
        ui.expectBox(QString::fromLatin1(row.saved));
        orltest::clickOn(b->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(cell(query), QStringLiteral("SAVED AT B"));

        typeDescription(*a, QStringLiteral("SAVED AT A"));
        ui.expectBox(QStringLiteral("'%1' was saved at another workstation since you opened it. Nothing was saved; "
                                    "open it again.")
                         .arg(code));
        orltest::clickOn(a->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(cell(query), QStringLiteral("SAVED AT B"));
        EXPECT_EQ(a->description(), QStringLiteral("SAVED AT A"));
        EXPECT_EQ(a->tabAcct->currentIndex(), 1);

        // Opened again, the record is A's to change, and its own saves follow one another.
        openRecord(*a, code);
        EXPECT_EQ(a->description(), QStringLiteral("SAVED AT B"));
        for (const char *text : {"SAVED AT A", "SAVED AGAIN"}) {
            typeDescription(*a, QString::fromLatin1(text));
            ui.expectBox(QString::fromLatin1(row.saved));
            orltest::clickOn(a->cmdSave);
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(cell(query), QString::fromLatin1(text));
            openRecord(*a, code);
        }
    }
    EXPECT_FALSE(ui.programEnded());
}

TEST_F(MastersLaterSaves, AnOlderCopyOfAPettyCashFundIsRefused)
{
    auto a = orltest::openActive<frmBuildPCFundings>();
    auto b = orltest::openActive<frmBuildPCFundings>();
    auto openFund = [](frmBuildPCFundings &w) {
        w.grid_DblClick(0);
        ASSERT_EQ(w.txtCode->text(), QStringLiteral("1"));
    };
    openFund(*a);
    openFund(*b);
    orltest::typeInto(b->txtDesc, QStringLiteral("FUND B"));
    orltest::clickOn(b->Command1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT description FROM PC_FundCodes WHERE code = '1'")), QStringLiteral("FUND B"));
    orltest::typeInto(a->txtDesc, QStringLiteral("FUND A"));
    ui.expectBox(QStringLiteral("Petty cash fund 1 was saved at another workstation since you opened it. Nothing was "
                                "saved; open it again."));
    orltest::clickOn(a->Command1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT description FROM PC_FundCodes WHERE code = '1'")), QStringLiteral("FUND B"));
    EXPECT_EQ(a->txtDesc->text(), QStringLiteral("FUND A"));
    // Opened again, it shows B's save and takes A's.
    openFund(*a);
    EXPECT_EQ(a->txtDesc->text(), QStringLiteral("FUND B"));
    orltest::typeInto(a->txtDesc, QStringLiteral("FUND A"));
    orltest::clickOn(a->Command1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT description FROM PC_FundCodes WHERE code = '1'")), QStringLiteral("FUND A"));
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_test_masters_later_saves
