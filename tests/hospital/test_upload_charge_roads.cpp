// A hospital charge reaches income once, whichever of the daily road (Daily
// Charges) and the discharge road (Discharged Patient) uploads it first; a
// charge taken by the other road after this retrieval refuses the posting.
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

namespace orltest_upload_charge_roads {

class UploadChargeRoads : public ::testing::Test {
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
                               "INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct, Dept) "
                               "VALUES ('PT', '', '4070', '4070', '1105', 'NUR');")
                    .arg(grants));
        access.LoadSettings(QStringLiteral("E01"));
        module1::UserAccess = &access;
        day = QDate::fromString(db.scalar(QStringLiteral("SELECT MIN(ChargeDate) FROM BILLING..tbUploadCharges")),
                                QStringLiteral("yyyy-MM-dd"));
        // Both bills complete, as billing leaves them at the end of the day.
        db.cn().Call(QStringLiteral("sp_MOLT_RecomputeInPatient"), {QStringLiteral("24002")});
    }
    void TearDown() override { module1::UserAccess = nullptr; }

    void choose(frmDataImport *w, const QString &caption)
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
        w->dtpReportDate1->setFocus();
        w->dtpReportDate1->setDate(day);
        QApplication::processEvents();
    }
    // Retrieved and posted as the clerk does; a road with nothing left to
    // book says so and posts nothing.
    void upload(frmDataImport *w, const QString &caption, bool expectLines)
    {
        choose(w, caption);
        if (!expectLines)
            ui.expectBox(QStringLiteral("There is no data to upload on this date."));
        orltest::clickOn(w->cmdUpload[0]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        if (!expectLines)
            return;
        ASSERT_TRUE(w->cmdUpload[1]->isEnabled()) << caption.toStdString();
        ui.expectBox(QStringLiteral("Files were successfully saved."));
        orltest::clickOn(w->cmdUpload[1]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Income by account over every charge batch of the books, and the same
    // worked out from the charges and their links, each charge once.
    QString incomeBooked()
    {
        return db.scalar(QStringLiteral(
            "SELECT group_concat(Line, ',') FROM (SELECT d.Code || ':' || SUM(d.Credit) AS Line FROM ARDT d "
            "JOIN AR h ON h.Batch = d.Batch WHERE h.BatchType IN ('1', '19', '2') AND d.Credit <> 0 GROUP BY d.Code ORDER BY d.Code) x"));
    }
    QString incomeOfTheCharges()
    {
        return db.scalar(QStringLiteral(
            "SELECT group_concat(Line, ',') FROM (SELECT r.ChargeInAcct || ':' || SUM(c.Amount) AS Line "
            "FROM BILLING.tbUploadCharges c JOIN RevenueCode r ON r.RevenueID = c.RevenueID AND r.ItemID = '' "
            "GROUP BY r.ChargeInAcct ORDER BY r.ChargeInAcct) x"));
    }
    QString receivables()
    {
        return db.scalar(QStringLiteral("SELECT SUM(d.Debit) FROM ARDT d JOIN AR h ON h.Batch = d.Batch "
                                        "WHERE h.BatchType IN ('1', '19', '2') AND d.Code = '1100'"));
    }

    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
    QDate day;
};

// Either road first: what the second books is only what the first left,
// and the receivable is the day's charges once.
TEST_F(UploadChargeRoads, EachChargeReachesIncomeOnceWhicheverRoadComesFirst)
{
    struct Case { const char *first, *second; bool secondHasLines; };
    const Case cases[] = {
        // The daily road took every charge of the two discharged patients.
        {"Daily Charges", "Discharged Patient", false},
        // The discharge road took the admissions'; the outpatients' are left.
        {"Discharged Patient", "Daily Charges", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        db.exec(QStringLiteral("DELETE FROM ARDT; DELETE FROM AR; DELETE FROM REPORTS.tbRepUploadLog;"));
        auto w = orltest::openActive<frmDataImport>();
        upload(w.get(), QString::fromLatin1(c.first), true);
        upload(w.get(), QString::fromLatin1(c.second), c.secondHasLines);
        EXPECT_EQ(incomeBooked(), incomeOfTheCharges());
        EXPECT_EQ(receivables(), QStringLiteral("34500000"));
    }
}

// The discharge road retrieved here; the daily road posts the same charges
// at another workstation before this posting: the posting is refused, and
// the discharge retrieved again has nothing left of them.
TEST_F(UploadChargeRoads, ChargesTakenByTheOtherRoadSinceTheRetrievalRefuseThePosting)
{
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Discharged Patient"));
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    {
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
        other.Call(QStringLiteral("sp_IncomeUpload"), {d, d, QStringLiteral("1100")});
        other.Call(QStringLiteral("sp_ExportReport"), {QStringLiteral("1"), d, QStringLiteral("E02")});
        other.Call(QStringLiteral("sp_Export_ARCR"), {QStringLiteral("1"), d, QStringLiteral("E02")});
        other.Close();
    }
    ui.expectBox(QStringLiteral(" are already uploaded as Daily Charges. Please retrieve the data again."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AR WHERE BatchType = '2'")), QStringLiteral("0"));
    upload(w.get(), QStringLiteral("Discharged Patient"), false);
    EXPECT_EQ(incomeBooked(), incomeOfTheCharges());
}

} // namespace orltest_upload_charge_roads
