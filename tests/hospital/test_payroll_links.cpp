// The payroll links window driven as an accountant does: a code linked in
// Link Details and saved, the department and payable-name grids saved while
// a search narrows them.
#include "controls/ctlGrid.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "hospital/frmBuildPayroll.h"
#include "hospital/frmBuildPayroll_2.h"
#include "platform/forms/Seam.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
class PayrollLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E01");
        db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('E01', 'LINK3', 1)"));
        access.LoadSettings(QStringLiteral("E01"));
        module1::UserAccess = &access;
    }
    void TearDown() override { module1::UserAccess = nullptr; }

    // Grid cells as the grid counts them: the header row and the fixed column are not the view's.
    static void clickCell(ctlGrid *g, int row, int col)
    {
        QTableView *t = g->grdGrid();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row - 1, col - 1)).center());
        QApplication::processEvents();
    }
    static void typeCell(ctlGrid *g, const QString &text)
    {
        QTest::keyClick(g->txtEntry(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(g->txtEntry(), text);
        QTest::keyClick(g->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    }
    static QTreeWidgetItem *rowOf(QTreeWidget *list, const QString &code)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == code)
                return list->topLevelItem(i);
        return nullptr;
    }
    void doubleClick(QTreeWidget *list, QTreeWidgetItem *row)
    {
        list->scrollToItem(row);
        const QPoint at = list->visualItemRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
};

TEST_F(PayrollLinks, CodeLinkedInLinkDetailsIsSavedWithItsRuleAndLogged)
{
    auto w = orltest::openActive<frmBuildPayroll>();
    QTreeWidgetItem *haz = rowOf(w->grdPPcode, QStringLiteral("HAZ"));
    ASSERT_NE(haz, nullptr);
    EXPECT_TRUE(haz->text(2).isEmpty());
    ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [](QDialog *d) {
        auto *dlg = static_cast<frmBuildPayroll_2 *>(d);
        EXPECT_EQ(dlg->txtCode->text(), QStringLiteral("HAZ"));
        orltest::typeInto(dlg->txtAcct, QStringLiteral("5010"));
        QTest::keyClick(dlg->txtAcct, Qt::Key_Tab);
        EXPECT_EQ(dlg->txtAcctDesc->text(), QStringLiteral("Salaries and Wages"));
        // The account needs a department: "No department" is refused on leaving the list.
        dlg->comDepartments->setFocus();
        QTest::keyClick(dlg->comDepartments, Qt::Key_Down);
        QTest::keyClick(dlg->comDepartments, Qt::Key_Down);
        QTest::keyClick(dlg->comDepartments, Qt::Key_Tab);
        orltest::typeInto(dlg->txtDept, QStringLiteral("lab"));
        EXPECT_EQ(dlg->txtDept->text(), QStringLiteral("LAB"));
        QTest::keyClick(dlg->txtDept, Qt::Key_Tab);
        orltest::clickOn(dlg->cmdAccept);
    });
    doubleClick(w->grdPPcode, haz);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(frmBuildPayroll::isChanged(haz));
    EXPECT_EQ(haz->text(2), QStringLiteral("5010"));
    EXPECT_EQ(haz->text(4), QStringLiteral("2"));
    ui.expectBox(QStringLiteral("Payroll Code Link successfully saved..."));
    orltest::clickOn(w->cmdPsave);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Payroll Link"));
    EXPECT_FALSE(frmBuildPayroll::isChanged(haz));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACode || '/' || Subsidiary || '/' || DefaultDept FROM Payroll_Codes_Link WHERE PPCode = 'HAZ'")),
              QStringLiteral("5010/2/LAB"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Created File Maintenance | Payroll: HAZ | Acct Code: 5010'")),
              QStringLiteral("1"));
}

TEST_F(PayrollLinks, AcceptRefusesNoDepartmentForAnAccountThatNeedsOne)
{
    frmBuildPayroll_2 dlg;
    QString code = QStringLiteral("HAZ"), desc = QStringLiteral("HAZARD PAY"), acct, title, dept, deptDesc;
    qint16 rule = 0;
    ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [](QDialog *d) {
        auto *dl = static_cast<frmBuildPayroll_2 *>(d);
        orltest::typeInto(dl->txtAcct, QStringLiteral("5010"));
        orltest::clickOn(dl->cmdAccept);
        // Esc gives up the showing with nothing handed back.
        QTest::keyClick(dl->comDepartments, Qt::Key_Escape);
    });
    ui.expectBox(QStringLiteral("The account \u00ABSalaries and Wages\u00BB needs a department\n\nPlease select either "
                                "\u00ABUse payroll department\u00BB or \u00ABUse specified department\u00BB."));
    EXPECT_EQ(dlg.ShowDialog(code, desc, acct, title, rule, dept, deptDesc), 2);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(acct.isEmpty());
    EXPECT_EQ(rule, 0);
}

TEST_F(PayrollLinks, NarrowedDepartmentGridKeepsTheRowsItDoesNotShow)
{
    auto w = orltest::openActive<frmBuildPayroll>();
    w->tabAcct->setCurrentIndex(1);
    orltest::typeInto(w->txtDsearch, QStringLiteral("ADM"));
    ASSERT_EQ(w->grdPDcode->GetText(1, 1), QStringLiteral("ADM"));
    clickCell(w->grdPDcode, 1, 3);
    typeCell(w->grdPDcode, QStringLiteral("adm"));
    EXPECT_EQ(w->grdPDcode->GetText(1, 3), QStringLiteral("ADM"));
    EXPECT_EQ(w->grdPDcode->GetText(1, 4), QStringLiteral("Administration"));
    ui.expectBox(QStringLiteral("Payroll Department Link successfully saved..."));
    orltest::clickOn(w->cmdSavePD);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(pdCode || '=' || aCode, ',') FROM (SELECT * FROM Payroll_Dept_Link ORDER BY pdCode)")),
              QStringLiteral("ADM=ADM,LAB=LAB,NUR=NUR"));
    // A search that finds nothing shows nothing, and saving it removes nothing.
    orltest::typeInto(w->txtDsearch, QStringLiteral("ZZZ"));
    EXPECT_TRUE(w->grdPDcode->GetText(1, 1).isEmpty());
    ui.expectBox(QStringLiteral("Payroll Department Link successfully saved..."));
    orltest::clickOn(w->cmdSavePD);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Payroll_Dept_Link")), QStringLiteral("3"));
}

TEST_F(PayrollLinks, PayableNameCodeHeldTwiceIsRefusedAndNothingIsWritten)
{
    auto w = orltest::openActive<frmBuildPayroll>();
    w->tabAcct->setCurrentIndex(2);
    // Narrowed to one name, the other stored code can still not be taken again.
    orltest::typeInto(w->txtNsearch, QStringLiteral("BIR"));
    ASSERT_EQ(w->grdPNcode->GetText(1, 1), QStringLiteral("BIR"));
    w->grdPNcode->setRows(3);
    clickCell(w->grdPNcode, 2, 1);
    typeCell(w->grdPNcode, QStringLiteral("sss"));
    typeCell(w->grdPNcode, QStringLiteral("it's new"));
    ui.expectBox(QStringLiteral("'SSS' already exists. Please select another code."));
    orltest::clickOn(w->cmdPN);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(PPNameCode || ':' || PPDescription, ',') FROM (SELECT * FROM payroll_payableName ORDER BY PPNameCode)")),
              QStringLiteral("BIR:BIR WITHHOLDING TAX,SSS:SSS PREMIUMS PAYABLE"));
    clickCell(w->grdPNcode, 2, 1);
    typeCell(w->grdPNcode, QStringLiteral("phic"));
    ui.expectBox(QStringLiteral("Payable Names successfully saved..."));
    orltest::clickOn(w->cmdPN);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PPDescription FROM payroll_payableName WHERE PPNameCode = 'PHIC'")),
              QStringLiteral("IT'S NEW"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM payroll_payableName")), QStringLiteral("3"));
}
} // namespace
