// The monthly bank reconciliation as the accountant does it: the book's item
// asks the month and the bank, the window shows the figures, the bank
// statement's balance is typed, Save stores and prints it.
#include "bank/clsBankRecon.h"
#include "bank/frmBankRecon.h"
#include "books/test_checks_fixture.h"
#include "controls/ctlGrid.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/base/NumberText.h"
#include "platform/db/Registry.h"
#include "reports/frmSelectPeriodBank.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace orltest_bank_recon {

using orl::Money;
using orltest_checks::ChecksTest;

// Takes a literal with a decimal point even though the tests run under a French locale. The parse
// result is dereferenced unchecked, so the text has to be a valid amount.
Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
// Reads the box back as an amount, so the assertions compare values and do not depend on the
// grouping signs or the decimal comma on screen.
Money shown(const QLineEdit *box) { return module1::Value(box->text()); }

// March 2024 of bank 7 (GL 1020) on top of the checks of the fixture:
// February closed at 100,000.00 per book; two deposits (20,000.00 in
// transit), two unposted journal batches (-250.00 and +1,200.50, both on the
// statement) and a manual check of 700.00 from before the books.
//   transactions this month: checks 2,234.50 - deposits 70,000.00 = -67,765.50
//   balance per book 167,765.50, adjusted 168,716.00
//   outstanding 1,234.50 + 500.00 + 200.00 + 700.00 = 2,634.50
//   bank statement 151,350.50 + 20,000.00 - 2,634.50 = 168,716.00
// Lines go in before their headers: the books take no line for a posted batch.
const char *kMarch = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1010', 'Cash on Hand', 'AS');
INSERT INTO BANKRECON (Period, GLBank, BalancePerBook, BalancePerBank, ReportDate, LastEdited, LastEditedBy)
 VALUES ('202402', '1020', 1000000000, 1000000000, '2024-02-29', '2024-03-01 08:00:00', 'TESTER');
INSERT INTO CRBDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES
 ('CR-0001', 1, '1020', '2024-03-10', 'Deposit of the 9th', 500000000, 0),
 ('CR-0001', 2, '1010', '2024-03-10', 'Deposit of the 9th', 0, 500000000),
 ('CR-0002', 1, '1020', '2024-03-30', 'Deposit of the 29th', 200000000, 0);
INSERT INTO CRB (Batch, BatchDate, Period, Particular, Posted) VALUES
 ('CR-0001', '2024-03-10', '202403', 'Deposit', 1), ('CR-0002', '2024-03-30', '202403', 'Deposit', 1);
INSERT INTO JVDT (Batch, SeqNo, Code, BatchDate, Debit, Credit) VALUES
 ('JV-0001', 1, '1020', '2024-03-20', 0, 2500000), ('JV-0002', 1, '1020', '2024-03-25', 12005000, 0);
INSERT INTO JV (Batch, BatchDate, Period, Particular, Posted) VALUES
 ('JV-0001', '2024-03-20', '202403', 'Bank charges', 0), ('JV-0002', '2024-03-25', '202403', 'Interest earned', 0);
INSERT INTO tbBankTransCleared (DocSource, OrigDocNum, SeqNo, Date_Cleared) VALUES
 ('CRB', 'CR-0001', 1, '2024-03-11'), ('JV', 'JV-0001', 1, '2024-03-21'), ('JV', 'JV-0002', 1, '2024-03-26');
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period, Posted, Cancelled)
 VALUES ('', '000900', '2024-01-15', 'OLD PAYEE', 7000000, 7, '1020', '000000', 1, 0);
)SQL";

// Fixture for one bank's month, with helpers that answer the dialogs and read back what was
// stored. Amounts in the SQL and in the strings read back are whole numbers of ten-thousandths:
// 1000000000 is 100,000.00 and -2500000 is -250.00.
class BankRecon : public ChecksTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the rows of kMarch are added on top of its bank, accounts
        // and checks.
        ChecksTest::SetUp();
        db.exec(QString::fromLatin1(kMarch));
    }
    // The month-and-bank dialog answered with bank 7 and the month.
    void expectMonth(const QDate &month)
    {
        // This only queues the answer; it runs when the dialog comes up, so the call has to
        // precede whatever opens it. The handler fills the bank's id, description and account
        // itself instead of going through a lookup.
        ui.expectModal(QStringLiteral("frmSelectPeriodBank"), [month](QDialog *d) {
            auto *p = static_cast<frmSelectPeriodBank *>(d);
            p->txtBank->setText(QStringLiteral("Harbor Savings"));
            p->BankId = 7;
            p->BankDescription = QStringLiteral("Harbor Savings");
            p->BankAccountCode = QStringLiteral("1020");
            p->dtpReportDate->setDate(month);
            p->cmdOption[0]->click();
        });
    }
    // Opens the reconciliation window directly, without the book and the month dialog, and runs
    // drive on it while it is modal. ShowDialog returns only once the window is closed, so drive
    // may use the caller's locals by reference, and the database can be checked as soon as open
    // returns.
    void open(std::function<void(frmBankRecon *)> drive, const QString &period = QStringLiteral("202403"),
              const QString &glBank = QStringLiteral("1020"))
    {
        ui.expectModal(QStringLiteral("frmBankRecon"), [drive](QDialog *d) {
            drive(static_cast<frmBankRecon *>(d));
            // A drive that saves or cancels may have closed the window already. One that only
            // looks, or whose save was refused, leaves it up, and without this close ShowDialog
            // would not return.
            if (d->isVisible())
                d->close();
        });
        frmBankRecon w;
        EXPECT_EQ(w.ShowDialog(period, glBank), 0);
        // A box or viewer that was expected but did not come up inside drive is reported here,
        // with what is still pending.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // MIN folds the month to one line, so COUNT(*) can stand beside it: a result ending in /1
    // means a single row, and a second save that added a row would end in /2. A NULL in any of the
    // joined columns makes the SQL result NULL, so this suits rows with every figure filled in.
    QString row(const char *period = "202403")
    {
        // The row's figures and how many rows the month holds.
        return db.scalar(QStringLiteral("SELECT MIN(BalancePerBook || '/' || BalancePerBank || '/' || OutstandingCheck || '/' || "
                                        "DepositInTransit || '/' || PreviousBalancePerBook || '/' || Disbursements || '/' || "
                                        "ReportDate || '/' || LastEditedBy) || '/' || COUNT(*) FROM BANKRECON "
                                        "WHERE Period = ? AND GLBank = '1020'"),
                         {QString::fromLatin1(period)})
            .replace(QStringLiteral("//////////"), QString());
    }
    // Gives the count, a colon, then batch=amount=particulars for each adjustment in the order of
    // ID. group_concat over no rows is NULL, which would blank the whole string, so IFNULL turns
    // it into an empty text and a month without adjustments reads "0:".
    QString details()
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || IFNULL(group_concat(Batch || '=' || Amount || '=' || Particulars, ';'), '') "
                                        "FROM (SELECT * FROM BANKRECONDT WHERE Period = '202403' AND GLBank = '1020' ORDER BY ID)"));
    }
    // The actions logged under module CDB, oldest first, so a test can check their order as well
    // as their wording.
    QStringList audits()
    {
        QStringList out;
        orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT Action FROM tbAuditLog WHERE Module = 'CDB' ORDER BY LogID"));
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Action"));
        return out;
    }

    // Built with the fixture and so in force before SetUp and for the whole test. With French as
    // the locale, amounts are typed with a decimal comma, as in "151350,5".
    orltest::LocaleScope locale{"fr_FR"};
};

TEST_F(BankRecon, TheBookItemAsksTheMonthAndBankThenReconcilesSavesAndPrints)
{
    frmCDB book;
    QAction *item = book.item(QStringLiteral("mnuRecon2"));
    ASSERT_TRUE(item->isEnabled());
    // The two dialogs are queued in the order the menu item opens them, both before the trigger
    // below. The day picked is the 10th, yet the period becomes 202403 and the stored report date
    // 2024-03-31: only the month of the date counts.
    expectMonth(QDate(2024, 3, 10));
    std::vector<Viewed> printed;
    ui.expectModal(QStringLiteral("frmBankRecon"), [&](QDialog *d) {
        auto *w = static_cast<frmBankRecon *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Bank Reconciliation Entry"));
        EXPECT_EQ(w->txtPeriod->text(), QStringLiteral("202403"));
        EXPECT_EQ(w->txtBank->text(), QStringLiteral("1020 - Cash in Bank - Harbor"));
        // With no stored row there is no date and no editor to show, so the label is the bare
        // prefix. The next test sees it completed with " by " after a save.
        EXPECT_EQ(w->lblLastEdited->text(), QStringLiteral("Last edited "));
        // Recomputed: nothing was stored for March.
        EXPECT_EQ(shown(w->txtPreviousBalancePerBook), money("100000"));
        EXPECT_TRUE(w->txtPreviousBalancePerBook->isReadOnly());
        // Disbursements are checks less deposits, so a month with more paid in than out is
        // negative. The book balance subtracts them from the previous one: 100,000.00 -
        // (-67,765.50) = 167,765.50.
        EXPECT_EQ(shown(w->txtDisbursements), money("-67765.50"));
        EXPECT_EQ(shown(w->txtBookBalance), money("167765.50"));
        EXPECT_EQ(shown(w->txtOutstanding), money("2634.50"));
        EXPECT_EQ(shown(w->txtDeposit), money("20000"));
        EXPECT_TRUE(w->txtBankBalance->text().isEmpty());
        // Row 0 is above the data, the two unposted batches are in rows 1 and 2, and row 3 is
        // blank.
        ASSERT_EQ(w->grdRecon->Rows(), 4);
        EXPECT_EQ(w->grdRecon->GetText(1, 1), QStringLiteral("JV-0001"));
        // An adjustment is the debit less the credit on the bank's account: JV-0001 credits
        // 250.00, so it lowers the book balance.
        EXPECT_EQ(module1::Value(w->grdRecon->GetText(1, 2)), money("-250"));
        EXPECT_EQ(w->grdRecon->GetText(2, 3), QStringLiteral("Interest earned"));
        EXPECT_TRUE(w->grdRecon->GetText(3, 1).isEmpty());
        // The adjustments in the grid are added to the book balance: 167,765.50 - 250.00 +
        // 1,200.50 = 168,716.00. The box and AdjustedBookBalance() have to give the same figure.
        EXPECT_EQ(shown(w->txtBookAdj), money("168716"));
        EXPECT_EQ(w->AdjustedBookBalance(), money("168716"));
        // The adjusted balances bring their side's tab to the front.
        w->txtBankAdj->setFocus();
        EXPECT_EQ(w->sstabRecon->currentIndex(), 1);
        w->txtBookAdj->setFocus();
        EXPECT_EQ(w->sstabRecon->currentIndex(), 0);
        // The statement's balance typed as a French clerk types it; the
        // adjusted bank balance follows on leaving the field.
        w->txtBankAdj->setFocus();
        orltest::typeInto(w->txtBankBalance, QStringLiteral("151350,5"));
        QTest::keyClick(w->txtBankBalance, Qt::Key_Tab);
        EXPECT_EQ(w->txtBankBalance->text(), module1::FormatAmount(money("151350.50")));
        EXPECT_EQ(shown(w->txtBankAdj), money("168716"));
        // Saved twice: one row, one set of adjustments, each save printed.
        for (int i = 0; i < 2; ++i) {
            // Each save prints, so each turn of the loop needs its own viewer queued before the
            // click.
            expectViewer(printed);
            w->txtBankBalance->setFocus();
            orltest::clickOn(w->cmdSave);
        }
        orltest::clickOn(w->cmdCancel);
    });
    // Runs both dialogs to their end before it returns, so the checks below see the finished saves
    // and the filled printed list.
    item->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].caption, QStringLiteral("Bank Recon Report"));
    EXPECT_EQ(printed[0].file, QStringLiteral("BankReconReport.rpt"));
    EXPECT_EQ(printed[0].ordered.at(2), QStringLiteral("202403"));
    EXPECT_TRUE(printed[1].text.contains(QStringLiteral("Interest earned"))) << printed[1].text.toStdString();
    // The stored book balance is the one before adjustments, 167,765.50 and not 168,716.00; the
    // adjustments are kept in BANKRECONDT. The closing /1 shows that the second save replaced the
    // first row.
    EXPECT_EQ(row(), QStringLiteral("1677655000/1513505000/26345000/200000000/1000000000/-677655000/2024-03-31/TESTER/1"));
    // Two lines after two saves, not four: a save replaces the month's earlier adjustments.
    EXPECT_EQ(details(), QStringLiteral("2:JV-0001=-2500000=Bank charges;JV-0002=12005000=Interest earned"));
    // The first save finds no row for the month and logs a creation, the second finds one and logs
    // an edit.
    EXPECT_EQ(audits(), (QStringList{QStringLiteral("Created Bank Reconcilation | Acct : 1020 | Period : 202403"),
                                     QStringLiteral("Edited Bank Reconcilation | Acct : 1020 | Period : 202403")}));
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT LastEdited FROM BANKRECON WHERE Period = '202403'")).isEmpty());
}

TEST_F(BankRecon, AStoredMonthShowsWhatWasStoredUntilRefreshRecomputesIt)
{
    open([this](frmBankRecon *w) {
        orltest::typeInto(w->txtBankBalance, QStringLiteral("1000"));
        std::vector<Viewed> printed;
        expectViewer(printed);
        orltest::clickOn(w->cmdSave);
    });
    // A check clears after the save; the stored month does not move.
    db.exec(QStringLiteral("UPDATE CHECKS SET Date_Cleared = '2024-03-31' WHERE CheckNo = '000101' AND BankId = 7;"
                           "UPDATE BANKRECON SET LastEditedBy = 'E02' WHERE Period = '202403'"));
    // Check 000101 of 1,234.50 is cleared by now, but a stored month opens with its stored
    // figures, so 2,634.50 still shows until Refresh is clicked.
    open([this](frmBankRecon *w) {
        EXPECT_EQ(shown(w->txtOutstanding), money("2634.50"));
        EXPECT_EQ(shown(w->txtBankBalance), money("1000"));
        EXPECT_TRUE(w->lblLastEdited->text().startsWith(QStringLiteral("Last edited ")));
        EXPECT_TRUE(w->lblLastEdited->text().contains(QStringLiteral(" by "))) << w->lblLastEdited->text().toStdString();
        // Refresh reads the books again: 2,634.50 - 1,234.50 = 1,400.00 outstanding. A check
        // cleared on the last day of the month counts as cleared in it. The typed bank balance is
        // kept, and the adjusted one follows: 1,000.00 + 20,000.00 - 1,400.00 = 19,600.00.
        orltest::clickOn(w->cmdRefresh);
        EXPECT_EQ(shown(w->txtOutstanding), money("1400"));
        EXPECT_EQ(shown(w->txtBankBalance), money("1000"));
        EXPECT_EQ(shown(w->txtBankAdj), money("19600"));
        // The one who saves now is the last editor.
        std::vector<Viewed> printed;
        expectViewer(printed);
        orltest::clickOn(w->cmdSave);
    });
    // 14000000 is the refreshed 1,400.00, so the save stores the recomputed figure, and TESTER
    // takes the place of the E02 set above.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT OutstandingCheck || '/' || LastEditedBy FROM BANKRECON WHERE Period = '202403'")),
              QStringLiteral("14000000/TESTER"));
}

TEST_F(BankRecon, JanuaryTakesDecemberAndAMonthWithNoMonthBeforeTakesATypedBalance)
{
    db.exec(QStringLiteral(
        "INSERT INTO BANKRECON (Period, GLBank, BalancePerBook) VALUES ('202312', '1020', 55555000);"
        "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period) "
        " VALUES ('CV-0100', '000150', '2024-01-20', 'JANUARY PAYEE', 1000000, 7, '1020', '202401');"));
    // The month before 202401 is 202312, across the change of year: 5,555.50 from December less
    // the January check of 100.00 gives 5,455.50.
    open([](frmBankRecon *w) {
        EXPECT_EQ(shown(w->txtPreviousBalancePerBook), money("5555.50"));
        EXPECT_EQ(shown(w->txtBookBalance), money("5455.50"));
    }, QStringLiteral("202401"));
    // Nothing is stored for 202310, so November 2023 has no balance to carry forward. The December
    // row is later than this month and is not used for it.
    open([this](frmBankRecon *w) {
        // No November: the previous balance is empty and typed.
        EXPECT_TRUE(w->txtPreviousBalancePerBook->text().isEmpty());
        EXPECT_FALSE(w->txtPreviousBalancePerBook->isReadOnly());
        EXPECT_EQ(shown(w->txtBookBalance), Money());
        // Queued before the typing, since the box comes up when Tab leaves the field. The refusal
        // keeps the focus in the field, so the correction can be typed straight away.
        ui.expectBox(QStringLiteral("Invalid amount. Please check your entry."));
        orltest::typeInto(w->txtPreviousBalancePerBook, QStringLiteral("abc"));
        QTest::keyClick(w->txtPreviousBalancePerBook, Qt::Key_Tab);
        EXPECT_TRUE(w->txtPreviousBalancePerBook->hasFocus());
        orltest::typeInto(w->txtPreviousBalancePerBook, QStringLiteral("2500,25"));
        QTest::keyClick(w->txtPreviousBalancePerBook, Qt::Key_Tab);
        // No transactions and no adjustments fall in this month, so the book balance and the
        // adjusted one both equal the typed 2,500.25.
        EXPECT_EQ(shown(w->txtBookBalance), money("2500.25"));
        EXPECT_EQ(shown(w->txtBookAdj), money("2500.25"));
        orltest::typeInto(w->txtBankBalance, QStringLiteral("2500,25"));
        std::vector<Viewed> printed;
        expectViewer(printed);
        orltest::clickOn(w->cmdSave);
    }, QStringLiteral("202311"));
    // The typed previous balance is stored along with the balance worked out from it; 25002500 is
    // 2,500.25.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PreviousBalancePerBook || '/' || BalancePerBook FROM BANKRECON "
                                       "WHERE Period = '202311' AND GLBank = '1020'")),
              QStringLiteral("25002500/25002500"));
}

TEST_F(BankRecon, TheBankBalanceMustBeAnAmountTheWindowCanHold)
{
    struct Case {
        const char *typed;   // nullptr: never typed into
        QString message;
    };
    // An empty box and a text that is no number share one message. Twenty nines do form a number,
    // but one beyond the range, and that has a message of its own.
    const Case cases[] = {{nullptr, QStringLiteral("Invalid amount. Please check your entry.")},
                          {"abc", QStringLiteral("Invalid amount. Please check your entry.")},
                          {"99999999999999999999", orl::amountTooLargeMessage()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(empty)");
        open([&](frmBankRecon *w) {
            if (c.typed)
                orltest::typeInto(w->txtBankBalance, QString::fromLatin1(c.typed));
            ui.expectBox(c.message);
            orltest::clickOn(w->cmdSave);
            // Checked inside the window and before the second box is queued, so it is certain that
            // the first click was refused and not only the second.
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            // The refusal brings forward the bank side's tab. The typed text stays as it was, so
            // it can be corrected.
            EXPECT_EQ(w->sstabRecon->currentIndex(), 1);
            if (c.typed) {
                EXPECT_EQ(w->txtBankBalance->text(), QString::fromLatin1(c.typed));
            }
            // A second click is refused the same way.
            ui.expectBox(c.message);
            orltest::clickOn(w->cmdSave);
        });
        // A refused save writes nothing: neither the month's row nor an audit line.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BANKRECON WHERE Period = '202403'")), QStringLiteral("0"));
        EXPECT_TRUE(audits().isEmpty());
    }
}

TEST_F(BankRecon, AFailureAtTheAdjustmentsLeavesTheMonthAsItWas)
{
    // Works on the class without its window, so that the exception from Save reaches the test.
    // Save returns an empty text when it has stored the month.
    clsBankRecon recon;
    recon.Load(QStringLiteral("1020"), QStringLiteral("202403"));
    recon.BalancePerBank = money("151350.50");
    ASSERT_TRUE(recon.Save().isEmpty());
    // Row, adjustments and audit lines as the good save left them; the failed save has to leave
    // all three identical.
    const QString before = row(), lines = details();
    const QStringList logged = audits();
    int calls = 0;
    // The replacement passes its calls on to the procedure it displaced. It captures real by
    // reference because real gets its value only when replaceProcedure returns; a copy taken while
    // the lambda is built would be of an object not yet initialised.
    orl::db::Procedure real = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_BankReconDT"), [&](orl::db::Connection &cn, const orl::db::Args &a) {
            // March has two adjustments, so failing at the second call means that one line of the
            // new set has already been written when the error comes. A failure at the first call
            // would not show that this line is taken back.
            if (++calls == 2)
                throw orl::AppError(2627, QStringLiteral("SQLite"), QStringLiteral("disk I/O error"));
            return real(cn, a);
        });
    // A different bank balance, so that a month's row left behind by the failed save would show up
    // in row().
    recon.BalancePerBank = money("1");
    EXPECT_THROW(recon.Save(), orl::AppError);
    // Put back before the remaining checks: the replacement refers to locals of this test and must
    // not stay registered after it. EXPECT_THROW does not end the test when it fails, so this line
    // is still reached.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_BankReconDT"), real);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(row(), before);
    EXPECT_EQ(details(), lines);
    EXPECT_EQ(audits(), logged);
}

TEST_F(BankRecon, ASaveOnAnotherWorkstationMeanwhileIsNotOverwritten)
{
    open([this](frmBankRecon *w) {
        orltest::typeInto(w->txtBankBalance, QStringLiteral("151350,50"));
        // The other workstation saves March while this window is open.
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        // Writes the month's row through the stored procedure, past the window and its class. This
        // window was opened when March had no row, so its save has to notice that one has appeared
        // since.
        other.Call(QStringLiteral("sp_Insert_BankRecon"),
                   {QStringLiteral("202403"), QStringLiteral("1020"), 0, QVariant::fromValue(money("999")), 0, 0, 0, 0,
                    0, QStringLiteral("2024-03-31"), QStringLiteral("OTHER")});
        other.Close();
        ui.expectBox(QStringLiteral("was saved on another workstation"));
        orltest::clickOn(w->cmdSave);
    });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BalancePerBank || '/' || LastEditedBy FROM BANKRECON WHERE Period = '202403'")),
              QStringLiteral("9990000/OTHER"));
    // The other save wrote only the month's row. A count above zero would mean that the refused
    // save had stored its adjustments anyway.
    EXPECT_EQ(details(), QStringLiteral("0:"));
    EXPECT_TRUE(audits().isEmpty());
}

TEST_F(BankRecon, TheListsBehindTheFiguresArePrintedForTheMonth)
{
    std::vector<Viewed> seen;
    open([&](frmBankRecon *w) {
        w->sstabRecon->setCurrentIndex(1);
        // One viewer is queued for each click, and both land in the same list, so seen[0] is the
        // checks and seen[1] the deposits.
        expectViewer(seen);
        orltest::clickOn(w->cmdOutstanding);
        expectViewer(seen);
        orltest::clickOn(w->cmdDepositInTransit);
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].file, QStringLiteral("ReconOutstandingChecks.rpt"));
    EXPECT_EQ(seen[0].caption, QStringLiteral("Outstanding Checks"));
    EXPECT_EQ(seen[0].values.value(QStringLiteral("@Period")).toString(), QStringLiteral("202403"));
    // The list of checks gets its month by period alone and has the date empty; the list of
    // deposits below gets the last day of the month.
    EXPECT_EQ(seen[0].values.value(QStringLiteral("@PeriodDate")).toString(), QString());
    // The manual check from before the books is listed with the others.
    for (const char *check : {"000101", "000102", "000104", "000900"})
        EXPECT_TRUE(seen[0].text.contains(QString::fromLatin1(check))) << check;
    EXPECT_FALSE(seen[0].text.contains(QStringLiteral("000105")));
    EXPECT_EQ(seen[1].file, QStringLiteral("ReconDepositInTransitByDate.rpt"));
    EXPECT_EQ(seen[1].values.value(QStringLiteral("@PeriodDate")).toString(), QStringLiteral("2024-03-31"));
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("CR-0002"))) << seen[1].text.toStdString();
    // CR-0001 cleared on 2024-03-11, within the month, so it is no longer in transit; CR-0002 has
    // no clearing date.
    EXPECT_FALSE(seen[1].text.contains(QStringLiteral("CR-0001")));
}

// Two check vouchers of the largest amount one document carries, on one
// bank in one month: the month is reconciled, saved and printed, and its
// outstanding checks listed, every total still within the range. One past
// that amount is refused by the books, whichever road writes it.
TEST_F(BankRecon, TwoChecksOfTheLargestAmountLeaveTheMonthReconciledAndListed)
{
    const QString largest = QString::number(orl::largestDocumentAmount().raw());
    // 100 ten-thousandths are 0.01, so this is the smallest step past the limit:
    // 1,000,000,000,000.00 against 999,999,999,999.99.
    const QString past = QString::number(orl::largestDocumentAmount().raw() + 100);
    const QString cv = QStringLiteral("INSERT INTO CDB (CVNo, CVDate, Payee, Period, BankID, CVAmt) VALUES (?, '2024-03-15', "
                                      "'Largest Payee', '202403', 7, ?)");
    const QString check = QStringLiteral(
        "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Date_Prepared, Payee, Amount, BankId, GlBank, Posted, Cancelled, "
        "Released) VALUES (?, ?, '2024-03-15', '2024-03-15', 'Largest Payee', ?, 7, '1020', 0, 0, 1)");
    for (const char *n : {"6", "7"}) {
        db.cn().Execute(cv, {QStringLiteral("CV-091") + QLatin1String(n), largest});
        db.cn().Execute(check, {QStringLiteral("CV-091") + QLatin1String(n), QStringLiteral("00010") + QLatin1String(n), largest});
    }
    const QString refusal = QStringLiteral("The amount is too large: a document or a line carries at most "
                                           "999,999,999,999.99. Nothing was saved.");
    // Tries the same amount on the voucher and on the check, since each table has to refuse it by
    // itself.
    for (const auto &[sql, values] : {std::pair{cv, QVariantList{QStringLiteral("CV-0918"), past}},
                                      std::pair{check, QVariantList{QStringLiteral("CV-0917"), QStringLiteral("000108"), past}}}) {
        try {
            db.cn().Execute(sql, values);
            // Reached only if Execute did not throw, that is, if the amount was accepted.
            ADD_FAILURE() << "an amount past the largest was written: " << sql.toStdString();
        } catch (const orl::AppError &e) {
            EXPECT_TRUE(e.description().contains(refusal)) << e.description().toStdString();
        }
    }
    // The limit itself is allowed, and an update is held to it just as an insert is.
    db.cn().Execute(QStringLiteral("UPDATE CDB SET CVAmt = ? WHERE CVNo = 'CV-0916'"), {largest});
    EXPECT_THROW(db.cn().Execute(QStringLiteral("UPDATE CDB SET CVAmt = ? WHERE CVNo = 'CV-0916'"), {past}), orl::AppError);
    // Still two vouchers at the full amount: the refused CV-0918 left no row, and the refused
    // update did not change CV-0916.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(CVAmt) FROM CDB WHERE CVNo LIKE 'CV-091%'")),
              QStringLiteral("2/") + QString::number(2 * orl::largestDocumentAmount().raw()));

    std::vector<Viewed> printed;
    open([&](frmBankRecon *w) {
        // 2 x 999,999,999,999.99 + 2,634.50 = 2,000,000,002,634.48. The limit is on one document,
        // so a total may go past it.
        EXPECT_EQ(module1::FigureValue(w->txtOutstanding->text()), money("2000000002634.48"));
        orltest::typeInto(w->txtBankBalance, QStringLiteral("151350,5"));
        QTest::keyClick(w->txtBankBalance, Qt::Key_Tab);
        // 151,350.50 + 20,000.00 - 2,000,000,002,634.48: the adjusted bank balance may be far
        // below zero, and the month can still be saved.
        EXPECT_EQ(module1::FigureValue(w->txtBankAdj->text()), money("-1999999831283.98"));
        expectViewer(printed);
        w->txtBankBalance->setFocus();
        orltest::clickOn(w->cmdSave);
        w->sstabRecon->setCurrentIndex(1);
        expectViewer(printed);
        orltest::clickOn(w->cmdOutstanding);
    });
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].file, QStringLiteral("BankReconReport.rpt"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT OutstandingCheck FROM BANKRECON WHERE Period = '202403'")),
              QString::number(money("2000000002634.48").raw()));
    EXPECT_EQ(printed[1].file, QStringLiteral("ReconOutstandingChecks.rpt"));
    // French grouping puts no-break spaces between the thousands. Both kinds, U+202F and U+00A0,
    // are turned into plain ones before the search, or the amounts would not be found.
    for (const char *text : {"000106", "000107", "999 999 999 999,99", "2 000 000 002 634,48"})
        EXPECT_TRUE(printed[1].text.replace(QChar(0x202F), u' ').replace(QChar(0xA0), u' ').contains(QString::fromUtf8(text)))
            << text << "\n" << printed[1].text.toStdString();
}

TEST_F(BankRecon, ScreenshotOfTheBookTabWithTwoAdjustments)
{
    open([](frmBankRecon *w) {
        // A fixed size and a fixed tab keep the picture the same from run to run, and the pending
        // events are handled before it is taken.
        w->resize(760, 520);
        w->sstabRecon->setCurrentIndex(0);
        QApplication::processEvents();
        orltest::expectDrawn(w, QStringLiteral("bank-reconciliation-entry-book"));
    });
}

// Three months in a row on two banks: January gets a check dated in it after
// it was saved, February an interest batch that is posted after February was
// saved. Each month's adjusted book balance is what the books truly hold, and
// the bank side is what the bank saw of the fixture's documents: its
// statement is December's plus what cleared in the month, and what had not
// cleared by the month's end is in transit or outstanding.
//   1020: December's statement 100,000.00 - 20,000.00 (CR-0002 of March 2024
//         in transit) + 2,634.50 (000101, 000102, 000104, the manual 000900)
//         = 82,634.50; January +30,000.00 - 5,000.00 (000501); February
//         -700.00 (000503) - 2,000.00 (000502); March nothing cleared;
//   1030: December 100,000.00 + 850.00 (its own 000101, 000201) = 100,850.00,
//         then as 1020.
// The interest of February and the deposit of March have not cleared.
TEST_F(BankRecon, ThreeMonthsInARowEachBalanceOnBothBanks)
{
    struct Month {
        const char *period, *book, *statement, *deposits, *outstanding;
    };
    struct Bank {
        const char *glBank;
        int id;
        const char *december;
        Month months[3];
    };
    // Book figures: 100,000 + 30,000 - 5,000 = 125,000; less the late 700 and 2,000, plus 50
    // interest = 122,350; plus 1,000 = 123,350. The bank side must meet them: for 1020 in
    // February, 104,934.50 + 20,050.00 - 2,634.50 = 122,350.00. The interest stays in the deposits
    // of March too, since it has not cleared.
    const Bank banks[] = {
        {"1020", 7, "82634.50",
         {{"202501", "125000", "107634.50", "20000", "2634.50"},
          {"202502", "122350", "104934.50", "20050", "2634.50"},
          {"202503", "123350", "104934.50", "21050", "2634.50"}}},
        {"1030", 8, "100850",
         {{"202501", "125000", "125850", "0", "850"},
          {"202502", "122350", "123150", "50", "850"},
          {"202503", "123350", "123150", "1050", "850"}}},
    };
    // Both banks run in the same database, one after the other, so the batch and voucher numbers
    // below carry the account to keep them apart.
    for (const Bank &b : banks) {
        const QString g = QString::fromLatin1(b.glBank);
        SCOPED_TRACE(b.glBank);
        // %1 is the account, %2 the bank's id and %3 December's statement in ten-thousandths. Each
        // arg() fills the lowest marker left, so the calls must stay in that order.
        db.exec(QStringLiteral(
            "INSERT INTO BANKRECON (Period, GLBank, BalancePerBook, BalancePerBank, OutstandingCheck, DepositInTransit, "
            "  PreviousBalancePerBook, Disbursements, ReportDate, LastEdited, LastEditedBy) "
            "  VALUES ('202412', '%1', 1000000000, %3, 0, 0, 1000000000, 0, '2024-12-31', '2025-01-01 08:00:00', 'TESTER');"
            "INSERT INTO CRBDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES "
            "  ('CR-%1', 1, '%1', '2025-01-10', 'Deposit', 300000000, 0);"
            "INSERT INTO CRB (Batch, BatchDate, Period, Particular, Posted) VALUES ('CR-%1', '2025-01-10', '202501', 'Deposit', 1);"
            "INSERT INTO tbBankTransCleared (DocSource, OrigDocNum, SeqNo, Date_Cleared) VALUES ('CRB', 'CR-%1', 1, '2025-01-11');"
            "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period, Posted, Cancelled, Date_Cleared) VALUES "
            "  ('CV-A%1', '000501', '2025-01-12', 'JANUARY PAYEE', 50000000, %2, '%1', '202501', 1, 0, '2025-01-20'), "
            "  ('CV-B%1', '000502', '2025-02-10', 'FEBRUARY PAYEE', 20000000, %2, '%1', '202502', 1, 0, '2025-02-15');")
                    .arg(g)
                    .arg(b.id)
                    .arg(money(b.december).raw()));
        // Each month: the adjusted book balance the books truly hold, the
        // bank's own statement, and the save.
        const auto reconcile = [&](const Month &m) {
            SCOPED_TRACE(m.period);
            open([&](frmBankRecon *w) {
                EXPECT_EQ(shown(w->txtBookAdj), money(m.book));
                EXPECT_EQ(shown(w->txtDeposit), money(m.deposits));
                EXPECT_EQ(shown(w->txtOutstanding), money(m.outstanding));
                // The table has decimal points, but the window reads French input, so the point
                // becomes a comma before it is typed.
                orltest::typeInto(w->txtBankBalance, QString::fromLatin1(m.statement).replace(u'.', u','));
                QTest::keyClick(w->txtBankBalance, Qt::Key_Tab);
                // The same figure as the book side: the month is reconciled only when both
                // adjusted balances meet.
                EXPECT_EQ(shown(w->txtBankAdj), money(m.book));
                std::vector<Viewed> printed;
                expectViewer(printed);
                orltest::clickOn(w->cmdSave);
            }, QString::fromLatin1(m.period), g);
        };
        // January has to be saved before the late check goes in, or the check would already be
        // part of January's balance and February would have no change to report.
        reconcile(b.months[0]);
        // A check dated in January, entered once January was saved.
        db.exec(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period, Posted, Cancelled, "
                               "Date_Cleared) VALUES ('CV-L%1', '000503', '2025-01-30', 'LATE PAYEE', 7000000, %2, '%1', '202501', 1, 0, "
                               "'2025-02-05');"
                               "INSERT INTO JV (Batch, BatchDate, Period, Particular, Posted) VALUES "
                               "  ('JV-%1', '2025-02-28', '202502', 'Interest earned', 0);"
                               "INSERT INTO JVDT (Batch, SeqNo, Code, BatchDate, Debit, Credit) VALUES "
                               "  ('JV-%1', 1, '%1', '2025-02-28', 500000, 0);")
                    .arg(g)
                    .arg(b.id));
        // Check 000503 belongs to period 202501, so January's balance is now 700.00 lower than the
        // one saved. Queued here because the box comes up while February is being reconciled.
        ui.expectBox(QStringLiteral("The adjusted book balance of the month before has changed by ") +
                     module1::FormatAmount(money("-700")));
        reconcile(b.months[1]);
        // The interest batch posted: counted once, now as a transaction of February.
        db.exec(QStringLiteral("UPDATE JV SET Posted = 1 WHERE Batch = 'JV-%1'; "
                               "INSERT INTO CRBDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES "
                               "  ('CS-%1', 1, '%1', '2025-03-15', 'Deposit', 10000000, 0);"
                               "INSERT INTO CRB (Batch, BatchDate, Period, Particular, Posted) VALUES ('CS-%1', '2025-03-15', '202503', 'Deposit', 1);")
                    .arg(g));
        // No box is expected this time: posting the interest moves it from February's adjustments
        // to its transactions, and February's adjusted balance stays at 122,350.00.
        reconcile(b.months[2]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

} // namespace orltest_bank_recon
