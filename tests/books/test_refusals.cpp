// What the books refuse is told as a message and the window goes on: a
// document another workstation changed between its load and its save, and a
// total of typed amounts past the range of money.
#include "test_ap_verify_fixture.h"
#include "test_credit_memo_fixture.h"

#include "books/payables/frmAPAdjust.h"
#include "books/payables/frmAPVCancel.h"
#include "platform/db/Connection.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace orltest_test_refusals {

using orltest_apverify::APVerifyTest;
using orltest_creditmemo::CreditMemoTest;

class Refusals : public APVerifyTest {
protected:
    void SetUp() override
    {
        APVerifyTest::SetUp();
        // 000101 is paid in part; 000102 posted, unpaid, with its lines.
        db.exec(QStringLiteral(
            "INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Description, Debit, Credit, Period) VALUES "
            "('000102', 1, '', '5102', 'REPAIRS', 5000000, 0, '202603'),"
            "('000102', 2, NULL, '2020', 'OTHER PAYABLES', 0, 5000000, '202603');"));
        db.openAnother(other);
    }
    QString books()
    {
        return db.scalar(QStringLiteral(
            "SELECT group_concat(Voucher || ':' || Posted || Cancelled || ':' || COALESCE(Batch, '-'), ',') FROM "
            "(SELECT Voucher, Posted, Cancelled, Batch FROM AP ORDER BY Voucher)")) +
               u'|' + db.scalar(QStringLiteral("SELECT COUNT(*) FROM JVDT")) + u'|' +
               db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE 'Cancelled%'"));
    }
    orl::db::Connection other{QStringLiteral("orl-refusals-other")};
};

// Row: the window and its action, what the second workstation does after
// the window loaded the document, and what the window says.
TEST_F(Refusals, WhatAnotherWorkstationDidMeanwhileIsToldAndTheWindowKeepsItsWork)
{
    enum class Action { CancelVoucher, CancelMemo, Adjust };
    const struct Row {
        const char *name;
        Action action;
        const char *document;
        const char *meanwhile;
        const char *message;
    } rows[] = {
        {"AP voucher posted meanwhile", Action::CancelVoucher, "000102",
         "UPDATE AP SET Posted = 1 WHERE Voucher = '000102'", "AP Voucher 000102 is posted. Nothing was cancelled."},
        {"AP voucher's month closed meanwhile", Action::CancelVoucher, "000102",
         "INSERT INTO GL (Period, BatchType) VALUES ('202603', 'AP')",
         "The AP book is closed for 202603. Nothing was cancelled."},
        {"AP voucher adjusted meanwhile", Action::Adjust, "000102",
         "UPDATE AP SET Date_Adjusted = '2026-03-30', Batch = 'JV-0902' WHERE Voucher = '000102'",
         "AP Voucher 000102 was already adjusted using JV # JV-0902."},
        {"AP voucher paid meanwhile", Action::Adjust, "000102",
         "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES "
         "('000102', 'CV-0001', 100, '', '2020', 3)",
         "AP Voucher 000102 has been paid."},
        // Last: a cancellation is never undone.
        {"AP voucher cancelled meanwhile", Action::CancelVoucher, "000102",
         "UPDATE AP SET Cancelled = 1 WHERE Voucher = '000102'",
         "AP Voucher 000102 is already cancelled. Nothing was cancelled."},
        {"credit memo cancelled meanwhile", Action::CancelMemo, "CM000001",
         "UPDATE AP SET Cancelled = 1 WHERE Voucher = 'CM000001'",
         "AP Voucher CM000001 is already cancelled. Nothing was cancelled."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The month reopened, the payment and the adjustment taken back, then
        // the voucher posted or unposted as the row needs.
        db.exec(QStringLiteral("DELETE FROM GL WHERE Period = '202603'; DELETE FROM APCDB WHERE ApVoucher = '000102';"
                               "UPDATE AP SET Date_Adjusted = NULL, Batch = NULL WHERE Voucher IN ('000102', 'CM000001');"
                               "UPDATE AP SET Posted = %1 WHERE Voucher IN ('000102', 'CM000001');")
                    .arg(row.action == Action::Adjust ? 1 : 0));
        const QString document = QString::fromLatin1(row.document);
        QString meanwhile;
        if (row.action == Action::Adjust) {
            auto w = orltest::openActive<frmAPAdjust>();
            w->BatchNum = QStringLiteral("JV-0100");
            w->BatchPeriod = QStringLiteral("202603");
            w->Form_Load();
            orltest::typeInto(w->txtVoucher, document);
            w->cmdAdjust->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(w->txtPayee->text(), QStringLiteral("ACME SUPPLY"));
            other.Execute(QString::fromLatin1(row.meanwhile));
            meanwhile = books();
            ui.expectBox(QString::fromLatin1(row.message));
            QTest::keyClick(w->cmdAdjust, Qt::Key_Space);
            QApplication::processEvents();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->txtVoucher->text(), document);
            EXPECT_EQ(w->grdAccounts->rowCount(), 2);
        } else {
            auto w = orltest::openActive<frmAPVCancel>();
            w->CancelMode = row.action == Action::CancelMemo ? 1 : 0;
            w->Form_Load();
            orltest::typeInto(w->txtAPVoucher, document);
            w->cmdOption[0]->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(w->txtPayee->text(), QStringLiteral("ACME SUPPLY"));
            other.Execute(QString::fromLatin1(row.meanwhile));
            meanwhile = books();
            ui.expectBox(QStringLiteral("Are you sure"), orl::forms::Yes);
            ui.expectBox(QString::fromLatin1(row.message));
            QTest::keyClick(w->cmdOption[0], Qt::Key_Space);
            QApplication::processEvents();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->txtAPVoucher->text(), document);
            EXPECT_EQ(w->txtPayee->text(), QStringLiteral("ACME SUPPLY"));
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        // The window wrote nothing: the books are as the other workstation left them.
        EXPECT_EQ(books(), meanwhile);
    }
}

// Row: a column of the manual credit memo; two lines each take the largest
// amount the window accepts, typed by keys under fr_FR. The second is refused
// in its cell, the memo stays on screen and nothing is written.
TEST_F(CreditMemoTest, ATotalPastTheRangeIsRefusedInTheCellThatWouldMakeIt)
{
    orltest::LocaleScope fr("fr_FR");
    const QString largest = QStringLiteral("500000000000");
    const struct Row {
        const char *name;
        bool invoices;
        qint16 col;
    } rows[] = {
        {"debit lines", false, frmCreditMemoEntry::acDebit},
        {"credit lines", false, frmCreditMemoEntry::acCredit},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString before = memoRows();
        auto w = openMemo();
        fillMemo(*w);
        ctlGrid *g = row.invoices ? w->grdInvoice : w->grdAccounts;
        if (row.invoices) {
            w->tabVoucher->setCurrentWidget(w->fraReferences);
            g->setRows(4);
            enter(g, 1, frmCreditMemoEntry::invNo, QStringLiteral("SI-1"));
            enter(g, 2, frmCreditMemoEntry::invNo, QStringLiteral("SI-2"));
        } else {
            g->setRows(5);
            enter(g, 3, frmCreditMemoEntry::acCode, QStringLiteral("5101"));
            enter(g, 4, frmCreditMemoEntry::acCode, QStringLiteral("5101"));
        }
        const qint16 first = row.invoices ? 1 : 3, second = first + 1;
        enter(g, first, row.col, largest);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ui.expectBox(QStringLiteral("With this amount the total would be too large."));
        enter(g, second, row.col, largest);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        EXPECT_FALSE(ui.programEnded());
        // The refused amount stays in the cell's box as typed; the cell and
        // the totals keep what they held.
        EXPECT_EQ(g->txtEntry()->text(), largest);
        EXPECT_TRUE(module1::Value(g->GetText(second, row.col)).isZero());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtReference->text(), QStringLiteral("2026030001"));
        EXPECT_EQ(memoRows(), before);
    }
}

} // namespace orltest_test_refusals
