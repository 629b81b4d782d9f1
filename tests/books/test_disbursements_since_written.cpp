// What happened to a check or its voucher since it was written, against the
// windows that act on it afterwards.
// - The cancellation of a check voucher whose month another workstation
//   closes while the question is open: the closing took the voucher's lines
//   into the ledger, so cancelling it then would leave the ledger holding lines
//   of a document the book no longer counts.
#include "books/BoxHook.h"
#include "books/disbursements/frmCVCancel.h"
#include "books/test_cv_posting_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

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
