// What happened to a check or its voucher since it was written, against the
// windows that act on it afterwards.
// - A check the book voided or staled is no longer a payment: its voucher's
//   lines were reversed, or its amount made payable again to be paid anew.
//   Released to the cashier or to the payee, it would be cashed besides.
// - "Receive Checks from Accounting" when another workstation acts between the
//   Load and the Save: a check cancelled, voided or staled meanwhile is no
//   longer the cashier's to take, and one another cashier received meanwhile,
//   which this list never showed as received, keeps its receipt.
// - The cancellation of a check voucher whose month another workstation
//   closes while the question is open: the closing took the voucher's lines
//   into the ledger, so cancelling it then would leave the ledger holding lines
//   of a document the book no longer counts.
// - "Clear Check" on a check another workstation cleared after the lookup:
//   the date the bank cleared it on, which the reconciliation of its month
//   reads, is not written over.
#include "books/BoxHook.h"
#include "books/checks/frmCheckClear.h"
#include "books/checks/frmChkReceive.h"
#include "books/checks/frmChkRelease.h"
#include "books/disbursements/frmCVCancel.h"
#include "books/test_checks_fixture.h"
#include "books/test_cv_posting_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace orltest_test_disbursements_release_adjusted {

class CheckReleaseAdjusted : public orltest_checks::ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO JV (Batch, Cancelled) VALUES ('SC0001', 0);"));
    }
    std::unique_ptr<frmChkRelease> open(bool direct)
    {
        db.exec(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'ISDIRECTCHECKRELEASE';"));
        if (direct)
            setting("ISDIRECTCHECKRELEASE");
        auto w = std::make_unique<frmChkRelease>();
        w->Form_Load();
        expectBankListing(7);
        w->cmdCashInBank_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return w;
    }
    bool lookUp(frmChkRelease &w, const QString &number)
    {
        w.txtCheckNum->setText(number);
        bool cancel = false;
        w.txtCheckNum_Validate(cancel);
        return !cancel;
    }
    // The release leaves no trace on the check, its receipt or the log.
    void expectUnreleased(const char *cv)
    {
        EXPECT_EQ(column(cv, "Released"), u"0");
        EXPECT_EQ(column(cv, "Transfer"), QString());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CheckOR WHERE CVNo = ?"), {QString::fromLatin1(cv)}),
                  u"0");
        EXPECT_TRUE(logs().isEmpty()) << logs().join(u'|').toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(db.cn().transactionDepth(), 0);
    }
};

const struct Adjustment {
    const char *name, *set, *state;
} kAdjustments[] = {
    {"voided", "Date_Adjusted = '2024-03-20', Batch = 'SC0001'", "was voided on 2024-03-20"},
    {"staled", "Date_Adjusted = '2024-03-21', Batch = 'AP-STALE1'", "was staled on 2024-03-21"},
};

// The posted check 000104 of bank 7, adjusted before it is looked up: the
// lookup tells why and loads nothing, so Save has nothing to release.
TEST_F(CheckReleaseAdjusted, AnAdjustedCheckIsRefusedAtItsLookup)
{
    for (const Adjustment &a : kAdjustments)
        for (bool direct : {false, true}) {
            SCOPED_TRACE(std::string(a.name) + (direct ? ", direct" : ", to the cashier"));
            db.exec(QStringLiteral("UPDATE CHECKS SET %1 WHERE CVNo = 'CV-0004';").arg(QString::fromLatin1(a.set)));
            auto w = open(direct);
            ui.expectBox(QStringLiteral("Check 000104 %1: it cannot be released.").arg(QString::fromLatin1(a.state)));
            EXPECT_FALSE(lookUp(*w, QStringLiteral("000104")));
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_TRUE(w->txtPayee->text().isEmpty());
            // Save looks the number up again and is refused again.
            ui.expectBox(QStringLiteral("Check 000104 %1: it cannot be released.").arg(QString::fromLatin1(a.state)));
            w->cmdSave->click();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            expectUnreleased("CV-0004");
        }
}

// Adjusted by another workstation after the lookup: the save reads the
// check again inside its transaction and is refused, the check kept on screen.
TEST_F(CheckReleaseAdjusted, ACheckAdjustedAfterItsLookupIsRefusedAtSave)
{
    orl::db::Connection other(QStringLiteral("release-adjusted-other"));
    db.openAnother(other);
    for (const Adjustment &a : kAdjustments)
        for (bool direct : {false, true}) {
            SCOPED_TRACE(std::string(a.name) + (direct ? ", direct" : ", to the cashier"));
            db.exec(QStringLiteral("UPDATE CHECKS SET Date_Adjusted = NULL, Batch = NULL WHERE CVNo = 'CV-0004';"));
            auto w = open(direct);
            ASSERT_TRUE(lookUp(*w, QStringLiteral("000104")));
            ASSERT_EQ(w->txtPayee->text(), QStringLiteral("Posted Payee"));
            const QString adjust =
                QStringLiteral("UPDATE CHECKS SET %1 WHERE CVNo = 'CV-0004'").arg(QString::fromLatin1(a.set));
            const QString refusal = QStringLiteral("Check 000104 %1: it cannot be released. Nothing was saved.")
                                        .arg(QString::fromLatin1(a.state));
            orltest_books::BoxHook hook(ui);
            if (direct) {
                w->txtORNo->setText(QStringLiteral("OR-9"));
                w->chkORDate->setChecked(true);
                other.Execute(adjust);
            } else {
                hook.at(QStringLiteral("Confirm to transfer"), [&] { other.Execute(adjust); });
                ui.expectBox(QStringLiteral("Confirm to transfer the handling of checks to the Cashier"),
                             orl::forms::Yes);
            }
            ui.expectBox(refusal);
            w->cmdSave->click();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(ui.boxes().back().text, refusal);
            EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
            EXPECT_EQ(w->txtCheckNum->text(), QStringLiteral("000104"));
            EXPECT_EQ(w->txtPayee->text(), QStringLiteral("Posted Payee"));
            expectUnreleased("CV-0004");
        }
}

} // namespace orltest_test_disbursements_release_adjusted

namespace orltest_test_disbursements_receive_meanwhile {

class CheckReceiveMeanwhile : public orltest_checks::ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        // Handed to the cashier: 000101 received on the 9th, 000102 and
        // 000104 waiting.
        db.exec(QStringLiteral(
            "UPDATE CHECKS SET Transfer = 'A', Date_Transfer = '2024-03-09' WHERE CVNo = 'CV-0001';"
            "UPDATE CHECKS SET Transfer = 'A' WHERE CVNo IN ('CV-0002', 'CV-0004');"
            "INSERT INTO JV (Batch, Cancelled) VALUES ('SC0001', 0);"));
        module1::CSHAcct = QStringLiteral("1020");
    }
    void TearDown() override
    {
        module1::CSHAcct.clear();
        ChecksTest::TearDown();
    }
    static QTreeWidgetItem *item(const frmChkReceive &w, const char *number)
    {
        for (int i = 0; i < w.lvwChecks->topLevelItemCount(); ++i)
            if (w.lvwChecks->topLevelItem(i)->text(0) == QLatin1String(number))
                return w.lvwChecks->topLevelItem(i);
        return nullptr;
    }
    QString state(const char *cv)
    {
        return column(cv, "Transfer") + u'/' + column(cv, "Date_Transfer");
    }
};

// Row: what the other workstation does to 000102 after the Load, before
// 000102 is ticked and saved here. The save is refused with the check's
// number, nothing of it is written and the window stays with its ticks.
TEST_F(CheckReceiveMeanwhile, ATickedCheckCancelledOrAdjustedMeanwhileRefusesTheSave)
{
    const struct Row {
        const char *name, *meanwhile;
    } rows[] = {
        {"voided", "UPDATE CHECKS SET Date_Adjusted = '2024-03-09', Batch = 'SC0001' WHERE CVNo = 'CV-0002'"},
        // Last: a cancellation is never undone.
        {"cancelled", "UPDATE CHECKS SET Cancelled = 1 WHERE CVNo = 'CV-0002'"},
    };
    orl::db::Connection other(QStringLiteral("receive-meanwhile-other"));
    db.openAnother(other);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A void whose batch is not posted is taken back.
        db.exec(QStringLiteral("UPDATE CHECKS SET Date_Adjusted = NULL, Batch = NULL "
                               "WHERE CVNo = 'CV-0002'; DELETE FROM tbUserLogs;"
                               "UPDATE CHECKS SET Transfer = 'A', Date_Transfer = '2024-03-09' WHERE CVNo = 'CV-0001';"));
        frmChkReceive w;
        w.ReceiveDate = QStringLiteral("2024-03-09");
        w.Form_Load();
        w.show();
        w.cmdLoad->click();
        ASSERT_NE(item(w, "000102"), nullptr);
        ASSERT_NE(item(w, "000101"), nullptr);
        other.Execute(QString::fromLatin1(row.meanwhile));
        item(w, "000101")->setCheckState(0, Qt::Unchecked);
        item(w, "000102")->setCheckState(0, Qt::Checked);
        const QString refusal =
            QStringLiteral("Check 000102 was cancelled, voided or staled by another user. Nothing was saved.");
        ui.expectBox(refusal);
        w.cmdSave->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().text, refusal);
        EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(item(w, "000102")->checkState(0), Qt::Checked);
        EXPECT_EQ(state("CV-0002"), QStringLiteral("A/"));
        EXPECT_EQ(state("CV-0001"), QStringLiteral("A/2024-03-09"));
        EXPECT_TRUE(logs().isEmpty()) << logs().join(u'|').toStdString();
    }
}

// 000104 is received by another cashier after this Load: this list shows it
// unticked, and this save leaves that receipt as it stands.
TEST_F(CheckReceiveMeanwhile, ACheckReceivedElsewhereMeanwhileKeepsItsReceipt)
{
    frmChkReceive w;
    w.ReceiveDate = QStringLiteral("2024-03-09");
    w.Form_Load();
    w.show();
    w.cmdLoad->click();
    ASSERT_NE(item(w, "000104"), nullptr);
    ASSERT_EQ(item(w, "000104")->checkState(0), Qt::Unchecked);
    {
        orl::db::Connection other(QStringLiteral("receive-elsewhere-other"));
        db.openAnother(other);
        other.Execute(QStringLiteral("UPDATE CHECKS SET Date_Transfer = '2024-03-09' WHERE CVNo = 'CV-0004'"));
    }
    item(w, "000102")->setCheckState(0, Qt::Checked);
    ui.expectBox(QStringLiteral("Cleared checks successfully saved!"));
    w.cmdSave->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(state("CV-0002"), QStringLiteral("A/2024-03-09"));
    EXPECT_EQ(state("CV-0001"), QStringLiteral("A/2024-03-09"));
    EXPECT_EQ(state("CV-0004"), QStringLiteral("A/2024-03-09"));
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Recieved Check: %1").arg(checkId("CV-0001")),
                                   QStringLiteral("Recieved Check: %1").arg(checkId("CV-0002"))}));
}

} // namespace orltest_test_disbursements_receive_meanwhile

namespace orltest_test_disbursements_voucher_cancel {

class CVCancelClosed : public orltest_cvpost::CVPostTest {
protected:
    bool leave(frmCVCancel &w, const QString &number)
    {
        w.txtAPVoucher->setText(number);
        bool cancel = false;
        w.txtAPVoucher_Validate(cancel);
        return !cancel;
    }
};

TEST_F(CVCancelClosed, AMonthClosedWhileTheQuestionIsOpenKeepsTheVoucher)
{
    // Booked in March (its period), and one booked by its date alone.
    const struct Row {
        const char *name, *cv, *period;
    } rows[] = {
        {"booked by its period", "000981", "202403"},
        {"booked by its date", "000982", ""},
    };
    orl::db::Connection other(QStringLiteral("cv-cancel-closed-other"));
    db.openAnother(other);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString cv = QString::fromLatin1(row.cv);
        addCV(cv, QStringLiteral("2024-03-05"), 100000);
        db.cn().Execute(QStringLiteral("UPDATE CDB SET Period = ? WHERE CVNo = ?"), {QString::fromLatin1(row.period), cv});
        frmCVCancel w;
        w.show();
        ASSERT_TRUE(leave(w, cv));
        ASSERT_TRUE(w.cmdOption[0]->isEnabled());
        orltest_books::BoxHook hook(ui);
        hook.at(QStringLiteral("Are you sure"), [&] {
            other.Call(QStringLiteral("sp_PostCDBtoGL"), {QStringLiteral("202403"), QStringLiteral("OTHER")});
        });
        const QString message = QStringLiteral("Check voucher ") + cv +
                                QStringLiteral(" is booked in 202403, a closed month of the CD book; it cannot be "
                                               "cancelled. Nothing was cancelled.");
        ui.expectBox(QStringLiteral("Are you sure you want to cancel the Check Voucher?"), orl::forms::Yes);
        ui.expectBox(message);
        w.cmdOption[0]->click();
        QApplication::processEvents();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().text, message);
        EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        EXPECT_EQ(w.txtAPVoucher->text(), cv);
        EXPECT_EQ(cdbFlag(cv, "Cancelled"), 0);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(Cancelled) FROM CDBDT WHERE CVNo = ?"), {cv}), QStringLiteral("0"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM CHECKS WHERE CVNo = ?"), {cv}), QStringLiteral("0"));
        EXPECT_EQ(logLines(QStringLiteral("Cancelled Check Voucher : ") + cv), 0);
        // A second Ok is told by the window itself that the month is closed.
        ui.expectBox(QStringLiteral("This month is already closed."));
        w.cmdOption[0]->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(cdbFlag(cv, "Cancelled"), 0);
        // Reopened for the next row.
        other.Call(QStringLiteral("sp_UnpostBook"), {QStringLiteral("202403"), QStringLiteral("CD")});
    }
}

} // namespace orltest_test_disbursements_voucher_cancel

namespace orltest_test_disbursements_check_clear {

class CheckClearMeanwhile : public orltest_checks::ChecksTest {};

// 000101 is looked up uncleared; before Clear another workstation clears it
// on the 15th. The clearing is refused with that date, which stays, and
// nothing is logged; Clear looked up again is no longer offered.
TEST_F(CheckClearMeanwhile, ACheckClearedElsewhereAfterTheLookupKeepsItsDate)
{
    frmCheckClear w;
    w.ClearingDate = QStringLiteral("2024-03-31");
    w.BankId = QStringLiteral("7");
    w.AcctCode = QStringLiteral("1020");
    w.Form_Load();
    w.txtCheckNo->setText(QStringLiteral("000101"));
    bool cancel = false;
    w.txtCheckNo_Validate(cancel);
    ASSERT_FALSE(cancel);
    ASSERT_TRUE(w.cmdClear->isEnabled());
    {
        orl::db::Connection other(QStringLiteral("check-clear-other"));
        db.openAnother(other);
        other.Execute(QStringLiteral("UPDATE CHECKS SET Date_Cleared = '2024-03-15' WHERE CVNo = 'CV-0001'"));
    }
    const QString refusal =
        QStringLiteral("Check 000101 was cleared on 2024-03-15 by another user. Nothing was saved.");
    ui.expectBox(refusal);
    w.mnuF1->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().text, refusal);
    EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(db.cn().transactionDepth(), 0);
    EXPECT_EQ(column("CV-0001", "Date_Cleared"), u"2024-03-15");
    EXPECT_TRUE(logs().isEmpty()) << logs().join(u'|').toStdString();
}

} // namespace orltest_test_disbursements_check_clear
