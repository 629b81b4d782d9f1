// The hospital upload console driven as the accounting staff do: a payroll
// day blocked by a code without its account, linked in the fixer, retrieved
// again and posted once as one balanced journal batch.
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "hospital/frmBuildPayroll_2.h"
#include "hospital/frmDataImport.h"
#include "hospital/frmDataImportFixers.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/forms/Seam.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
class UploadConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E01");
        module1::ARAcct = QStringLiteral("1100");
        module1::CRBAcct = QStringLiteral("1010");
        QString grants;
        for (int i = 1; i <= 14; ++i)
            grants += QStringLiteral("('E01', 'IS%1', 1),").arg(i);
        db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES %1 ('E01', 'HLINK', 1), ('E01', 'LINK3', 1)")
                    .arg(grants));
        access.LoadSettings(QStringLiteral("E01"));
        module1::UserAccess = &access;
        const QDate prev = QDate::currentDate().addMonths(-1);
        payday = QDate(prev.year(), prev.month(), 15);
    }
    void TearDown() override { module1::UserAccess = nullptr; }

    // The type picked from the list by keys, as a person walks it.
    static void choose(frmDataImport *w, const QString &caption)
    {
        w->cmbParameters->setFocus();
        const int target = w->cmbParameters->findText(caption);
        ASSERT_GE(target, 0) << caption.toStdString();
        if (w->cmbParameters->currentIndex() == target)
            QTest::keyClick(w->cmbParameters, target > 0 ? Qt::Key_Up : Qt::Key_Down);
        while (w->cmbParameters->currentIndex() < target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Down);
        while (w->cmbParameters->currentIndex() > target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Up);
        QApplication::processEvents();
    }
    static void setDay(frmDataImport *w, const QDate &d)
    {
        w->dtpReportDate1->setFocus();
        w->dtpReportDate1->setDate(d);
        QApplication::processEvents();
    }
    QString jv(const QDate &d)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(SUM(Debits), 0) || ':' || COALESCE(SUM(Credits), 0) FROM JV "
                                        "WHERE BatchDate = ? AND BatchType = '10'"),
                         {d.toString(QStringLiteral("yyyy-MM-dd"))});
    }
    QString logs() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM REPORTS.tbRepUploadLog WHERE ReportType = '10'")); }

    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
    QDate payday;
};

TEST_F(UploadConsole, PayrollDayBlockedByAnUnlinkedCodeIsLinkedInTheFixerAndPostedOnce)
{
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Payroll"));
    setDay(w.get(), payday);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_GT(w->mshList_1->rowCount(), 0);
    EXPECT_FALSE(w->cmdUpload[1]->isEnabled());
    EXPECT_FALSE(w->cmdCheck->isHidden());
    EXPECT_NE(w->txtDifference->text(), QStringLiteral("0,00"));

    ui.expectModal(QStringLiteral("frmDataImportMissingCodesPayroll"), [this](QDialog *d) {
        auto *fix = static_cast<frmDataImportMissingCodesPayroll *>(d);
        ASSERT_EQ(fix->lvwList->topLevelItemCount(), 1);
        EXPECT_EQ(fix->lvwList->topLevelItem(0)->text(1), QStringLiteral("HAZ"));
        const QRect r = fix->lvwList->visualItemRect(fix->lvwList->topLevelItem(0));
        QTest::mouseClick(fix->lvwList->viewport(), Qt::LeftButton, {}, r.center());
        ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [](QDialog *l) {
            auto *dlg = static_cast<frmBuildPayroll_2 *>(l);
            orltest::typeInto(dlg->txtAcct, QStringLiteral("5020"));
            QTest::keyClick(dlg->txtAcct, Qt::Key_Tab);
            QTest::keyClick(dlg->comDepartments, Qt::Key_Down);
            QTest::keyClick(dlg->comDepartments, Qt::Key_Tab);
            orltest::clickOn(dlg->cmdAccept);
        });
        ui.expectBox(QStringLiteral("Incomplete data has been fixed."));
        orltest::clickOn(fix->cmdFix);
    });
    orltest::clickOn(w->cmdCheck);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACode || '/' || Subsidiary FROM Payroll_Codes_Link WHERE PPCode = 'HAZ'")),
              QStringLiteral("5020/1"));

    // Retrieve Data stays off until the type is chosen again.
    EXPECT_FALSE(w->cmdUpload[0]->isEnabled());
    choose(w.get(), QStringLiteral("Payroll"));
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->cmdUpload[1]->isEnabled());
    EXPECT_EQ(w->txtDifference->text(), QStringLiteral("0,00"));
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_EQ(jv(payday), QStringLiteral("1:300000000:300000000"));
    EXPECT_EQ(logs(), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JVDT d JOIN JV h ON h.Batch = d.Batch WHERE h.BatchType = '10' AND d.Dept = 'LAB'")),
              QStringLiteral("0"));

    // A second retrieval of the unposted day asks, and its posting replaces the batch.
    choose(w.get(), QStringLiteral("Payroll"));
    ui.expectBox(QStringLiteral("A FILE for the set parameters has been generated last"), orl::forms::Yes);
    orltest::clickOn(w->cmdUpload[0]);
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_EQ(jv(payday), QStringLiteral("1:300000000:300000000"));

    // Once posted in the book, the day is not retrieved again.
    db.exec(QStringLiteral("UPDATE JV SET Posted = 1 WHERE BatchType = '10'"));
    choose(w.get(), QStringLiteral("Payroll"));
    ui.expectBox(QStringLiteral("is already posted. This will not be re-uploaded."));
    orltest::clickOn(w->cmdUpload[0]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(UploadConsole, FailingSecondPostingCallLeavesNoBatchAndNoLog)
{
    db.exec(QStringLiteral("UPDATE Payroll_Codes_Link SET ACode = '5010', Subsidiary = 1 WHERE PPCode = 'BASIC';"
                           "INSERT INTO Payroll_Codes_Link (PPCode, PDescription, ACode, ADescription, Subsidiary, DefaultDept) "
                           "VALUES ('HAZ', 'HAZARD PAY', '5010', 'Salaries and Wages', 1, '')"));
    auto previous = orl::db::Registry::replaceProcedure(QStringLiteral("sp_Export_ARCR"), [](orl::db::Connection &, const orl::db::Args &)
                                                            -> orl::db::Recordset {
        throw orl::AppError(50000, QStringLiteral("sp_Export_ARCR"), QStringLiteral("The lines could not be written."));
    });
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Payroll"));
    setDay(w.get(), payday);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    ui.expectBox(QStringLiteral("The lines could not be written."));
    try {
        orltest::clickOn(w->cmdUpload[1]);
    } catch (const orl::forms::ProgramEnded &) {
    }
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Export_ARCR"), previous);
    EXPECT_EQ(jv(payday), QStringLiteral("0:0:0"));
    EXPECT_EQ(logs(), QStringLiteral("0"));
}

// The payroll question comes on any day but the 15th and the month's last;
// No leaves the console as it was, with nothing extracted.
TEST_F(UploadConsole, PayrollDatesOtherThanTheFifteenthAndMonthEndAsk)
{
    struct Case { QDate day; bool asks; };
    const Case cases[] = {{QDate(2024, 2, 15), false}, {QDate(2024, 2, 29), false}, {QDate(2023, 2, 28), false},
                          {QDate(2024, 2, 28), true},  {QDate(2024, 4, 30), false}, {QDate(2024, 4, 16), true}};
    auto w = orltest::openActive<frmDataImport>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        choose(w.get(), QStringLiteral("Payroll"));
        setDay(w.get(), c.day);
        if (c.asks)
            ui.expectBox(QStringLiteral("The usual payroll date is the 15th and end of the month."), orl::forms::No);
        else
            ui.expectBox(QStringLiteral("There is no data to upload on this date."));
        orltest::clickOn(w->cmdUpload[0]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (c.asks) {
            EXPECT_EQ(ui.boxes().back().buttons, orl::forms::YesNo | orl::forms::DefaultButton2);
        }
    }
}

// Each type's book, the check that guards it and what its extraction
// stages: the demo day of each kind leaves one code unlinked, so each is
// refused until linked, and then lands in its own book.
TEST_F(UploadConsole, EachTypeStagesThroughItsLinksAndPostsIntoItsBook)
{
    db.exec(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET GLCode = '4070' WHERE RevenueID = 'PT';"
                           "INSERT INTO tbinvclass_Link (ClassID, PurchaseCode, CostCode, ExpenseCode) VALUES ('DIE', '1240', '6510', '6510');"
                           "INSERT INTO PARAMETERS (Code, ParamValue, Client) VALUES ('READERSFEEAPCODE', '2030', NULL), "
                           "('ENABLEREADERSFEE', 'Y', NULL), ('DEPRECIATIONCODE', '6640', NULL);"));
    struct Case { const char *caption; int type; const char *book; qint64 debits; };
    const Case cases[] = {
        {"Daily Charges", 1, "AR", 34500000},
        {"Cashier Collection", 4, "CRB", 8000000},
        {"Inventory Stock Issuance (Retail)", 13, "JV", 25000000},
        {"Inventory Stock Issuance (Consumption)", 14, "JV", 12000000},
        {"Cost of Sales", 11, "JV", 18000000},
        {"Readers Fee", 21, "JV", 1200000},
    };
    const QDate yesterday = QDate::currentDate().addDays(-1);
    auto w = orltest::openActive<frmDataImport>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(frmDataImport::bookOf(c.type), QString::fromLatin1(c.book));
        choose(w.get(), QString::fromLatin1(c.caption));
        setDay(w.get(), yesterday);
        orltest::clickOn(w->cmdUpload[0]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w->cmdUpload[1]->isEnabled());
        ui.expectBox(QStringLiteral("Files were successfully saved."));
        orltest::clickOn(w->cmdUpload[1]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || SUM(Debits) || ':' || SUM(Credits) FROM %1 WHERE BatchDate = ? AND BatchType = ?")
                                .arg(QString::fromLatin1(c.book)),
                            {yesterday.toString(QStringLiteral("yyyy-MM-dd")), QString::number(c.type)}),
                  QStringLiteral("1:%1:%1").arg(c.debits));
    }
}
} // namespace
