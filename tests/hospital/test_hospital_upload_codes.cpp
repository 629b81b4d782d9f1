// The codes an upload posts to, read again at its posting: a cost center
// deleted at another workstation after the retrieval is not posted to, and
// what another day holds staged is that day's, not a reason to refuse this one.
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "hospital/frmDataImport.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_hospital_upload_codes {

class HospitalUploadCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E01");
        module1::ARAcct = QStringLiteral("1100");
        module1::CRBAcct = QStringLiteral("1010");
        QString grants;
        for (int i = 1; i <= 14; ++i)
            grants += QStringLiteral("('E01', 'IS%1', 1), ").arg(i);
        db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES %1 ('E01', 'HLINK', 1);"
                               "INSERT INTO Payroll_Codes_Link (PPCode, PDescription, ACode, ADescription, Subsidiary, DefaultDept) "
                               "VALUES ('HAZ', 'HAZARD PAY', '5020', 'Employee Benefits', 1, '')")
                    .arg(grants));
        access.LoadSettings(QStringLiteral("E01"));
        module1::UserAccess = &access;
        // The demo's payroll: the 15th of the month before the demo's hospital day.
        const QDate day = QDate::fromString(db.scalar(QStringLiteral("SELECT MIN(ChargeDate) FROM BILLING..tbUploadCharges")),
                                            QStringLiteral("yyyy-MM-dd"))
                              .addDays(1)
                              .addMonths(-1);
        payday = QDate(day.year(), day.month(), 15);
    }
    void TearDown() override { module1::UserAccess = nullptr; }

    // The payroll of the day retrieved as the clerk does it: the type picked
    // (again) by keys, the day set, Retrieve Data.
    void retrieve(frmDataImport *w)
    {
        w->cmbParameters->setFocus();
        const int target = w->cmbParameters->findText(QStringLiteral("Payroll"));
        ASSERT_GT(target, 0);
        if (w->cmbParameters->currentIndex() == target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Up);
        while (w->cmbParameters->currentIndex() < target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Down);
        QApplication::processEvents();
        w->dtpReportDate1->setFocus();
        w->dtpReportDate1->setDate(payday);
        QApplication::processEvents();
        orltest::clickOn(w->cmdUpload[0]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    }
    QString batches()
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV WHERE BatchType = '10' AND BatchDate = ?"),
                         {payday.toString(QStringLiteral("yyyy-MM-dd"))});
    }

    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
    QDate payday;
};

// The nurses' cost center is given up at another workstation between the
// retrieval and the posting: their department now goes to Administration and
// the old cost center is deleted. The staged lines still name it; the
// posting names it and writes nothing, and a second retrieval posts to the
// cost center the link names now.
TEST_F(HospitalUploadCodes, ACostCenterDeletedAfterTheRetrievalIsRefusedByName)
{
    auto w = orltest::openActive<frmDataImport>();
    retrieve(w.get());
    {
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        other.Execute(QStringLiteral("UPDATE Payroll_Dept_Link SET aCode = 'ADM', aDept = 'Administration' WHERE pdCode = 'NUR'"));
        other.Execute(QStringLiteral("DELETE FROM CSTCTR WHERE CstCtr = 'NUR'"));
        other.Close();
    }
    ui.expectBox(QStringLiteral("Cost center NUR"));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(ui.boxes().back().text.endsWith(QStringLiteral("is no longer on file. Nothing was posted.")))
        << ui.boxes().back().text.toStdString();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(batches(), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM REPORTS.tbRepUploadLog WHERE ReportType = '10'")), QStringLiteral("0"));

    retrieve(w.get());
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(batches(), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JVDT d JOIN JV h ON h.Batch = d.Batch WHERE h.BatchType = '10' "
                                       "AND COALESCE(d.Dept, '') <> '' "
                                       "AND NOT EXISTS (SELECT 1 FROM CSTCTR c WHERE c.CstCtr = d.Dept)")),
              QStringLiteral("0"));
    // The revenue codes that name the cost center find it on file again.
    db.exec(QStringLiteral("INSERT INTO CSTCTR (CstCtr, Description) VALUES ('NUR', 'Nursing')"));
}

// Another payroll date lies staged at another workstation with an account
// deleted since (its clerk will be refused when posting it). This date's
// lines name none of it and are posted.
TEST_F(HospitalUploadCodes, AnotherDaysStagingDoesNotRefuseThisDay)
{
    const QDate other(payday.year(), payday.month(), payday.daysInMonth());
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('5099', 'Old Allowances', 'EX');"
                           "INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) VALUES "
                           "('10', '%1', '5099', 'PAYROLL %1 - ALLOWANCE', 10000000, 0, ''), "
                           "('10', '%1', '2200', 'PAYROLL %1 - NET PAY', 0, 10000000, '');"
                           "DELETE FROM ACCTCODE WHERE Code = '5099';")
                .arg(other.toString(QStringLiteral("yyyy-MM-dd"))));
    auto w = orltest::openActive<frmDataImport>();
    retrieve(w.get());
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(batches(), QStringLiteral("1"));
    // The other date stays staged for its own posting.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUploadStaging WHERE UploadType = '10' AND TransDate = ?"),
                        {other.toString(QStringLiteral("yyyy-MM-dd"))}),
              QStringLiteral("2"));
}

} // namespace orltest_hospital_upload_codes
