// The disbursement voucher form: loading a vendor's vouchers, the totals and
// journal that follow the amounts, the check numbers of a bank, and the save
// with its counters, its edit and a failure that leaves no trace.
#include "books/disbursements/frmChkVoucherEntry.h"
#include "books/disbursements/ChkVoucherEntryGrids.h"
#include "books/disbursements/frmListCDB.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/base/NumberText.h"
#include "platform/db/Registry.h"
#include "platform/forms/Seam.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"
#include "books/GridKeys.h"
#include "books/test_cdb_other_workstation.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"
#include "support/TestMoney.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QImage>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace orltest_test_dv_entry {

// Amounts are stored in ten-thousandths, so 10000000 is 1000.00 and the two vouchers together come
// to 1500.00. AP1 has no due date and AP2 has no account of its own; the tests rely on both gaps.
// Bank 1 already holds check 100, cancelled, and check 101, stored without leading zeros, so its
// next free number is 102.
const char *const kBooks = R"SQL(
INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES
  ('5101', 'OFFICE SUPPLIES', 'EXPENSE', 0), ('5102', 'REPAIRS', 'EXPENSE', 0),
  ('2010', 'VOUCHERS PAYABLE', 'LIAB', 0), ('2150', 'WITHHOLDING TAX PAYABLE', 'LIAB', 0),
  ('1410', 'INPUT TAX', 'ASSET', 0), ('1020', 'CASH IN BANK', 'ASSET', 0);
INSERT INTO BANK (BankId, Description, Acct, CheckNo) VALUES (1, 'METRO BANK', '1020', 100), (2, 'CITY BANK', '1020', NULL);
INSERT INTO VEND (VendorID, Company, Active) VALUES ('V001', 'ACME SUPPLY', 1), ('V002', 'BETA TRADING', 1);
UPDATE SYS SET APAcct = '2010', WTax = '2150', VATCode = '1410', CVNo = 1, CheckNo = 1, sw_wDirect = '0';
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Amount, Acct, Cancelled) VALUES
  ('AP1', 'V001', 'ACME SUPPLY', '2026-03-01', NULL, 10000000, '2010', 0),
  ('AP2', 'V001', 'ACME SUPPLY', '2026-03-02', '2026-03-20', 5000000, '', 0);
INSERT INTO CHECKS (CVNo, CheckNo, BankId, Cancelled, ChkDate) VALUES ('OLD1', '000100', 1, 1, '2026-02-01'),
  ('OLD2', '101', 1, 0, '2026-02-02'), ('OLD3', '000102', 2, 0, '2026-02-03');
)SQL";

// Fixture for the voucher form over a small set of books. Tests drive the real form: open() loads
// it, payBoth() brings it to the point of saving, and a save is judged by reading the tables back.
// Boxes and prompts have to be announced to ui before the action that raises them, and ui.done()
// then tells whether the announced ones came.
class DVEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive a test, so they are cleared before the values below are set; in the
        // other order the reset would wipe them.
        module1::ResetGlobalVariables();
        db.exec(QString::fromLatin1(kBooks));
        // The accounts match those in the SYS row but are set here by hand. A test that needs one
        // missing empties the global after this, as the one about VAT without an account does.
        module1::APAcct = QStringLiteral("2010");
        module1::WTax = QStringLiteral("2150");
        module1::VATCode = QStringLiteral("1410");
        module1::sw_wDirect = QStringLiteral("0");
        module1::EmployeeCode = QStringLiteral("E01");
        module1::CheckFormat = QStringLiteral("000000");
        // These options start switched off, so a test that depends on one turns it on itself and
        // the others see the plain behaviour.
        for (const char *code : {"USEPRINTCVNO", "ENABLEMANUALENTRYCVNUMBER", "ENABLEPAYABLETYPEENTRYINAP",
                                 "CVPARTICULARSFROMAP", "USEPRINTVOUCHER"})
            setting(code, "N");
        // Six zeros give CV numbers such as 000001, the form in which the tests look them up.
        setting("CVFORMAT", "000000");
    }
    void setting(const char *code, const char *value)
    {
        // Deleting first leaves one row per code, whether or not the code was there before, so a
        // test can set the same option several times.
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(value)});
    }
    std::unique_ptr<frmChkVoucherEntry> open(const QString &type, const QString &cv, qint16 paid)
    {
        // The entry has to be set before Form_Load, which builds the form for it. In the tests
        // paid is 1 for a new CV that pays vouchers, 0 for one made of expenses and 2 for
        // reopening a CV that paid vouchers. Events are processed at the end so that the layout
        // has settled before anything is measured or clicked.
        auto w = std::make_unique<frmChkVoucherEntry>();
        w->setEntry(type, cv, paid, false);
        w->Form_Load();
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The journal as "code debit credit" lines, amounts read back as numbers.
    static QStringList journal(frmChkVoucherEntry &w)
    {
        QStringList out;
        for (int i = 0; i < w.lvwAccounts->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = w.lvwAccounts->topLevelItem(i);
            // An empty cell becomes a dash, so a line with nothing on one side can be told from
            // one that shows a zero. Parsing the text and printing it again with two decimals
            // keeps the expected lines free of regional separators.
            auto amount = [](const QString &t) { return t.isEmpty() ? QStringLiteral("-") : module1::Value(t).toFixed(2); };
            out << it->text(1) + u' ' + amount(it->text(4)) + u' ' + amount(it->text(5));
        }
        return out;
    }
    // A cell's entry handed to the form's grid events as the grid hands it.
    static void accept(ctlGrid *g, qint16 row, qint16 col, const QString &text)
    {
        // The grid's signals carry no position, so the cell must be made current before they are
        // sent.
        g->setRow(row);
        g->setCol(col);
        bool cancel = false;
        emit g->EnterCell(cancel);
        g->setTextEntry(text);
        emit g->ValidateEntry(cancel);
        // A fatal assertion in a helper leaves the helper, not the test: after a refused entry the
        // cell is not written and the caller goes on to its own expectations.
        ASSERT_FALSE(cancel);
        // The entry is read back from the grid instead of using the text passed in, because the
        // validation may have rewritten it.
        g->SetText(row, col, g->TextEntry());
        emit g->AfterValidate();
    }
    static void chooseBank(frmChkVoucherEntry &w, qint16 bank)
    {
        // Sets what choosing a bank would leave behind, without going through a picker. The CV
        // date, the payee and the amounts have to be in place already, since the check's date,
        // payee and amount are taken from them here.
        w.CheckBankID = bank;
        w.BankAcct = QStringLiteral("1020");
        w.txtBank->setText(bank == 1 ? QStringLiteral("METRO BANK") : QStringLiteral("CITY BANK"));
        // For bank 1 the search from 100 gives 000102, because 100 and 101 are both on file there.
        w.txtCheckNo->setText(w.GetNextCheckNo(bank, 100));
        // The date and payee a numbered check takes when its boxes are entered.
        w.txtCheckDate->setText(orl::controls::shortDate(w.dtpCVDate->date()));
        w.txtCheckPayee->setText(w.txtCVPayee->text());
        w.RefreshCheckAmount();
    }
    // A new CV of vendor V001 dated 10 March 2026 paying both its vouchers.
    std::unique_ptr<frmChkVoucherEntry> payBoth()
    {
        // The steps follow the order of the form: the date before the ticks, because a due date is
        // compared with it, and the bank last, because the check copies the date, the payee and
        // the total.
        auto w = open(QStringLiteral("NEW"), QString(), 1);
        w->dtpCVDate->setDate(QDate(2026, 3, 10));
        w->txtVendorID->setText(QStringLiteral("V001"));
        bool cancel = false;
        w->txtVendorID_Validate(cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(w->lvwVoucher->topLevelItemCount(), 2);
        // One question is expected for two ticks: AP2 is due on 20 March, while AP1 has no due
        // date to offer. It is announced before the ticks because it opens while the box is being
        // ticked. Answering No keeps 10 March, the date the saved rows are checked against.
        ui.expectBox(QStringLiteral("Do you want to use the due date ") + orl::controls::shortDate(QDate(2026, 3, 20)) +
                         QStringLiteral(" as the Check Voucher date?"),
                     orl::forms::No);
        for (int i = 0; i < 2; ++i)
            w->lvwVoucher->topLevelItem(i)->setCheckState(0, Qt::Checked);
        chooseBank(*w, 1);
        return w;
    }
    QString one(const char *sql) { return db.scalar(QString::fromLatin1(sql)); }
    // What a save writes and moves, as one text.
    QString books()
    {
        // The order of the parts matters to callers that cut the text at the bars: 0 to 4 are the
        // row counts of CDB, CDB2, APCDB, CDBDT and CHECKS, 5 is the audit log, 6 the counters in
        // SYS and 7 the check number of bank 1. With nothing saved it reads 0|0|0|0|3|0|1/1|100.
        return one("SELECT COUNT(*) || '|' || (SELECT COUNT(*) FROM CDB2) || '|' || (SELECT COUNT(*) FROM APCDB) || '|' || "
                   "(SELECT COUNT(*) FROM CDBDT) || '|' || (SELECT COUNT(*) FROM CHECKS) || '|' || "
                   "(SELECT COUNT(*) FROM tbAuditLog) || '|' || (SELECT CVNo || '/' || CheckNo FROM SYS) || '|' || "
                   "(SELECT COALESCE(CAST(CheckNo AS TEXT), '') FROM BANK WHERE BankId = 1) FROM CDB");
    }

    // Forms are held by the test bodies and so are destroyed before these members; a form closing
    // can still reach its database.
    orltest::TestDb db;
    orltest::UiDriver ui;
};

TEST_F(DVEntry, PayingTwoVouchersSavesTheCVItsCheckAndCounters)
{
    // The amounts are checked on the form before the save and in the tables after it, so a wrong
    // figure can be placed on one side or the other.
    auto w = payBoth();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(module1::Value(w->txtAmountAP->text()).toFixed(2), QStringLiteral("1500.00"));
    EXPECT_EQ(module1::Value(w->txtCheckAmount->text()).toFixed(2), QStringLiteral("1500.00"));
    EXPECT_EQ(w->txtCheckNo->text(), QStringLiteral("000102"));
    EXPECT_EQ(w->txtCVParticular->text(), QStringLiteral("FULL PAYMENT FOR APV NO. AP1; FULL PAYMENT FOR APV NO. AP2."));
    // Both vouchers credit the one payable account: one debit line.
    EXPECT_EQ(journal(*w), QStringList({QStringLiteral("2010 1500.00 -"), QStringLiteral("1020 - 1500.00")}));

    ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // 15000000 is 1500.00 in ten-thousandths, and the period 202603 is the month of the CV date.
    EXPECT_EQ(one("SELECT VendorID || '|' || CVDate || '|' || CVAmt || '|' || Period || '|' || BankID || '|' || "
                  "Encoder FROM CDB WHERE CVNo = '000001'"),
              QStringLiteral("V001|2026-03-10|15000000|202603|1|E01"));
    EXPECT_EQ(one("SELECT PrintCVNo || '|' || CVYear || '|' || CVMonth || '|' || CVSeries FROM CDB2"),
              QStringLiteral("000001|2026|03|000001"));
    // The inner query fixes the order of the rows, which group_concat alone would leave open. AP2
    // was entered without an account and is stored with 2010, the payable account of the settings.
    EXPECT_EQ(one("SELECT group_concat(ApVoucher || ':' || Amt_Paid || ':' || Acct || ':' || CvSeries, ',') FROM "
                  "(SELECT * FROM APCDB ORDER BY ApVoucher)"),
              QStringLiteral("AP1:10000000:2010:CV,AP2:5000000:2010:CV"));
    // Debit and credit both come to 15000000, so the stored journal balances, and it has the same
    // two lines the form showed.
    EXPECT_EQ(one("SELECT group_concat(SeqNo || ':' || Code || ':' || Debit || ':' || Credit, ',') FROM "
                  "(SELECT * FROM CDBDT ORDER BY SeqNo)"),
              QStringLiteral("1:2010:15000000:0,2:1020:0:15000000"));
    EXPECT_EQ(one("SELECT CheckNo || '|' || ChkDate || '|' || Amount || '|' || GlBank || '|' || Period FROM CHECKS "
                  "WHERE CVNo = '000001'"),
              QStringLiteral("000102|2026-03-10|15000000|1020|202603"));
    // The counters hold the next number to use: CV 1 was taken, so 2 follows, and check 102 was
    // taken, so 103 follows. The bank's own counter, checked next, moves with it.
    EXPECT_EQ(one("SELECT CVNo || '/' || CheckNo FROM SYS"), QStringLiteral("2/103"));
    EXPECT_EQ(one("SELECT CheckNo FROM BANK WHERE BankId = 1"), QStringLiteral("103"));
    // One save leaves three audit lines with the same text; the edit further down adds three of
    // its own.
    EXPECT_EQ(one("SELECT group_concat(Action, ',') FROM tbAuditLog"),
              QStringLiteral("Added on CV No : 000001,Added on CV No : 000001,Added on CV No : 000001"));
    // A finished save clears the transaction type. A refused one leaves it set, which is how other
    // tests here tell that the form is still on its voucher.
    EXPECT_TRUE(w->TransType.isEmpty());

    // Reopened, the voucher shows what it pays and saves again under its
    // number, moving no counter and replacing its check.
    const QString before = books();
    auto e = open(QStringLiteral("EDIT"), QStringLiteral("000001"), 2);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(module1::Value(e->txtCVAmount->text()).toFixed(2), QStringLiteral("1500.00"));
    // The form must know the row of the existing check, so that saving again replaces that check
    // instead of adding a second one.
    EXPECT_EQ(e->CheckRowID, db.scalar(QStringLiteral("SELECT CheckId FROM CHECKS WHERE CVNo = '000001'")).toInt());
    EXPECT_EQ(journal(*e), QStringList({QStringLiteral("2010 1500.00 -"), QStringLiteral("1020 - 1500.00")}));
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
    e->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Part 5, the audit log, is left out on both sides because an edit does add lines to it. The
    // row counts before it and the counters after it have to stay as they were.
    EXPECT_EQ(books().section(u'|', 0, 4), before.section(u'|', 0, 4));
    EXPECT_EQ(books().section(u'|', 6), before.section(u'|', 6));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tbAuditLog WHERE Action = 'Edited on CV No : 000001'"), QStringLiteral("3"));
}

// A voucher opened for editing and deleted, posted or cancelled by another
// workstation before the save is not saved over; the form stays open on it.
TEST_F(DVEntry, AVoucherChangedMeanwhileIsNotSavedOver)
{
    auto w = payBoth();
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Each case pairs what the other workstation does with the message the save must then show.
    // The changes touch the CDB row alone, so the refusal has to come from reading that row again
    // at the time of the save.
    const struct {
        const char *meanwhile, *box;
    } cases[] = {
        {"UPDATE CDB SET Posted = 1", "Check voucher 000001 was posted by another user. Nothing was saved."},
        {"DELETE FROM CDB", "Check voucher 000001 was deleted by another user. Nothing was saved."},
        // Last: a cancellation is never undone.
        {"UPDATE CDB SET Cancelled = 1", "Check voucher 000001 was cancelled by another user. Nothing was saved."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        auto e = open(QStringLiteral("EDIT"), QStringLiteral("000001"), 2);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        orltest_cdb::OtherWorkstation other(db);
        // What the other workstation deletes is put back after the case.
        other.cn.Execute(QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM CDB"));
        // Comes after the form was opened: a voucher already posted would open for reading only,
        // and the save would not be put to the test.
        other.cn.Execute(QString::fromLatin1(c.meanwhile));
        // Taken after the other workstation's change, so the comparison below covers what the
        // refused save did and not that change.
        const QString before = books() + one("SELECT COUNT(*) FROM CDB2");
        ui.expectBox(QString::fromLatin1(c.box));
        e->cmdOption0_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(books() + one("SELECT COUNT(*) FROM CDB2"), before);
        // The form keeps its type and its CV number, so it still stands on the voucher it failed
        // to save.
        EXPECT_FALSE(e->TransType.isEmpty());
        EXPECT_EQ(e->EditCVNo, QStringLiteral("000001"));
        // Puts the voucher back in a state that can be edited for the next case. The cancellation
        // has no branch here, as no case follows it.
        if (QString::fromLatin1(c.meanwhile).startsWith(u"DELETE"))
            other.cn.Execute(QStringLiteral("INSERT INTO CDB SELECT * FROM kept"));
        else if (QString::fromLatin1(c.meanwhile).contains(u"Posted"))
            other.cn.Execute(QStringLiteral("UPDATE CDB SET Posted = 0"));
        other.cn.Execute(QStringLiteral("DROP TABLE kept"));
    }
}

// Two workstations open the same voucher, the second on its own connection:
// the copy older than the other's save is refused and keeps what was typed.
TEST_F(DVEntry, AnOlderCopyDoesNotReplaceALaterSave)
{
    auto w = payBoth();
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Opened before the other workstation opens and saves, so this copy is the older one by the
    // time it is saved.
    auto a = open(QStringLiteral("EDIT"), QStringLiteral("000001"), 2);
    {
        orltest_cdb::OtherWorkstation other(db);
        // Until the end of the block, forms work over the second connection. The form b is
        // declared after it and so closes first, while its connection is still the current one.
        orltest_cdb::AsOther there(other);
        auto b = open(QStringLiteral("EDIT"), QStringLiteral("000001"), 2);
        b->txtCVParticular->setText(QStringLiteral("SAVED AT B"));
        ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
        b->cmdOption0_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    a->txtCVParticular->setText(QStringLiteral("SAVED AT A"));
    ui.expectBox(QStringLiteral("Check Voucher 000001 was saved at another workstation since you opened it. Nothing "
                                "was saved; open it again."));
    a->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The table keeps what B saved, while the form still shows what was typed at A, so the user
    // can copy it before opening the voucher again.
    EXPECT_EQ(one("SELECT Particular FROM CDB WHERE CVNo = '000001'"), QStringLiteral("SAVED AT B"));
    EXPECT_EQ(a->txtCVParticular->text(), QStringLiteral("SAVED AT A"));
    // Opened again, it saves.
    auto c = open(QStringLiteral("EDIT"), QStringLiteral("000001"), 2);
    c->txtCVParticular->setText(QStringLiteral("SAVED AT C"));
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
    c->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(one("SELECT Particular FROM CDB WHERE CVNo = '000001'"), QStringLiteral("SAVED AT C"));
    EXPECT_FALSE(ui.programEnded());
}

// A check printed or handed out keeps its number and amount; the voucher's
// other fields may still change, and a check still in the books takes a new
// number.
TEST_F(DVEntry, AReleasedChecksNumberAndAmountStayAsWritten)
{
    // A case marks the check in the table, changes or keeps the number in the form, and expects
    // either a refusal text or, with a null message, a save.
    struct Case {
        const char *what, *mark, *checkNo, *message; // no message: saved
    };
    // The pairs separate the two conditions: a mark with the number kept saves, and a changed
    // number without a mark saves, so only both together are refused. A check transferred to the
    // cashier is refused with the same words as a released one.
    const Case cases[] = {
        {"released, number changed", "UPDATE CHECKS SET Released = 1 WHERE CVNo = '000001'", "000150",
         "Check 000102 of CV 000001 was already released: its number, amount, bank, payee and date cannot change. Nothing was saved."},
        {"with the cashier, number changed", "UPDATE CHECKS SET Transfer = 'A' WHERE CVNo = '000001'", "000150",
         "Check 000102 of CV 000001 was already released: its number, amount, bank, payee and date cannot change. Nothing was saved."},
        {"released, number kept", "UPDATE CHECKS SET Released = 1 WHERE CVNo = '000001'", "000102", nullptr},
        {"not released, number changed", "UPDATE CHECKS SET Released = 0 WHERE CVNo = '000001'", "000160", nullptr},
        // Last: a check once printed stays printed.
        {"printed, number changed", "UPDATE CHECKS SET Printed = 1 WHERE CVNo = '000001'", "000150",
         "Check 000102 of CV 000001 was already printed: its number, amount, bank, payee and date cannot change. Nothing was saved."},
        {"printed, number kept", "UPDATE CHECKS SET Printed = 1 WHERE CVNo = '000001'", "000102", nullptr},
    };
    auto w = payBoth();
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the number and the marks left by the case before. Printed is not reset, so the
        // cases after the first printed one run on a check that is printed already.
        db.exec(QStringLiteral("UPDATE CHECKS SET CheckNo = '000102', Released = 0, Transfer = NULL "
                               "WHERE CVNo = '000001';"));
        auto e = open(QStringLiteral("EDIT"), QStringLiteral("000001"), 2);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // The mark is set behind the back of the open form, so the save has to read the check's
        // state again instead of trusting what was loaded.
        db.exec(QString::fromLatin1(c.mark));
        e->txtCheckNo->setText(QString::fromLatin1(c.checkNo));
        const QString before = one("SELECT CheckNo || '|' || Amount FROM CHECKS WHERE CVNo = '000001'");
        ui.expectBox(c.message ? QString::fromLatin1(c.message) : QStringLiteral("Voucher successfully saved as 000001."));
        e->cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        // After a refusal the row must equal what it was before the click. After a save it carries
        // the number from the form and the unchanged 1500.00, for example 000160|15000000.
        EXPECT_EQ(one("SELECT CheckNo || '|' || Amount FROM CHECKS WHERE CVNo = '000001'"),
                  c.message ? before : QString::fromLatin1(c.checkNo) + QStringLiteral("|15000000"));
        if (c.message) {
            EXPECT_TRUE(e->isVisible());
        }
    }
}

TEST_F(DVEntry, AFailingCheckWriterLeavesNoTraceAndSavesDrawTheirOwnNumbers)
{
    auto w = payBoth();
    const QString before = books();
    // The call returns the procedure it replaces, which is kept to be put back. The failure is
    // placed at the check, so that the rollback has other work of the save to undo.
    orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_Checks"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            throw orl::AppError(10, QStringLiteral("SQLite"), QStringLiteral("disk I/O error"));
        });
    ui.expectBox(QStringLiteral("disk I/O error"));
    // An unexpected database error is not handled like a refusal: it is shown in a box and then
    // ends the program, which reaches the test as ProgramEnded.
    EXPECT_THROW(w->cmdOption0_Click(), orl::forms::ProgramEnded);
    // Restored at once, because the registry is shared and the saves below need the real
    // procedure.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_Checks"), held);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    // Equal text means that the row counts, the audit log and the counters are all back, so the
    // failed save has not used up a number.
    EXPECT_EQ(books(), before);

    // Two workstations open their forms before either saves: each save
    // draws its own number.
    auto a = payBoth();
    orltest_cdb::OtherWorkstation other(db);
    // Declared outside the blocks so that the form lives from its opening to its save, and after
    // the connection so that it is destroyed before it.
    std::unique_ptr<frmChkVoucherEntry> b;
    {
        orltest_cdb::AsOther as(other);
        b = open(QStringLiteral("NEW"), QString(), 0);
        b->dtpCVDate->setDate(QDate(2026, 3, 10));
        b->txtVendorID->setText(QStringLiteral("V002"));
        bool cancel = false;
        b->txtVendorID_Validate(cancel);
        b->grdAccounts->SetText(1, 1, QStringLiteral("5101"));
        b->grdAccounts->SetText(1, 4, QStringLiteral("250"));
        b->RefreshExpenseTotals();
        // Bank 2 keeps this check apart from the other form's, which draws on bank 1, so the two
        // saves compete for the CV number alone.
        chooseBank(*b, 2);
        // The box still says NEW: opening a form reserves no number, which is why the order of the
        // saves decides who gets 000001.
        EXPECT_EQ(b->txtCVNO->text(), QStringLiteral("NEW"));
    }
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
    a->cmdOption0_Click();
    {
        // The save must run over the same connection the form was opened on, so the switch is made
        // again for this block.
        orltest_cdb::AsOther as(other);
        ui.expectBox(QStringLiteral("Voucher successfully saved as 000002."));
        b->cmdOption0_Click();
    }
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(one("SELECT group_concat(CVNo || ':' || VendorID, ',') FROM (SELECT * FROM CDB ORDER BY CVNo)"),
              QStringLiteral("000001:V001,000002:V002"));
}

TEST_F(DVEntry, JournalOfExpensesVatAndWithholding)
{
    // The three tax figures are texts as typed. An empty gross stands for a voucher with nothing
    // on the tax tab.
    struct Case {
        const char *name;
        std::vector<std::pair<const char *, const char *>> expenses;
        const char *gross, *vat, *wheld;
        QStringList lines;
    };
    // In the first case 1120 with 120 of VAT books 1000 as expense, and the bank pays 1120 less 10
    // withheld, 1110. In the second the VAT of 180 is shared over 1120 and 560 as 120 and 60,
    // leaving 1000 and 500; the line of -100 takes no share and turns into a credit, and the bank
    // pays 1680 less 100, 1580.
    const Case cases[] = {
        {"one expense with VAT and tax withheld", {{"5101", "1120"}}, "1120", "120", "10",
         {"5101 1000.00 -", "1410 120.00 -", "2150 - 10.00", "1020 - 1110.00"}},
        // The VAT comes off the positive lines in proportion, once.
        {"two expenses share the VAT", {{"5101", "1120"}, {"5102", "560"}, {"5101", "-100"}}, "1680", "180", "0",
         {"5101 1000.00 -", "5102 500.00 -", "5101 - 100.00", "1410 180.00 -", "1020 - 1580.00"}},
        {"an expense of nothing makes no line", {{"5101", "0"}, {"5102", "300"}}, "", "", "",
         {"5102 300.00 -", "1020 - 300.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(QStringLiteral("NEW"), QString(), 0);
        w->BankAcct = QStringLiteral("1020");
        qint16 r = 1;
        for (const auto &[code, amount] : c.expenses) {
            // The grid starts with a limited number of rows, so one is added when an expense would
            // fall past the end.
            if (r >= w->grdAccounts->Rows())
                w->grdAccounts->setRows(qint16(r + 1));
            w->grdAccounts->SetText(r, 1, QString::fromLatin1(code));
            w->grdAccounts->SetText(r, 4, QString::fromLatin1(amount));
            ++r;
        }
        w->RefreshExpenseTotals();
        // Tests the first character, so an empty text skips the tax row altogether and the journal
        // is built from the expenses alone.
        if (*c.gross) {
            w->grdWTax->SetText(1, 3, QString::fromLatin1(c.gross));
            w->grdWTax->SetText(1, 5, QString::fromLatin1(c.vat));
            w->grdWTax->SetText(1, 7, QString::fromLatin1(c.wheld));
            w->grdWTax->SetText(1, 11, QStringLiteral("2150"));
            // The cells are filled by code and not by typing, so the totals and the journal have
            // to be recomputed by this call, as with the expenses above.
            w->ComputeTaxGross();
        }
        EXPECT_EQ(journal(*w), c.lines);
    }

    // Vouchers paid with VAT on the tax tab: the VAT was booked on the
    // vouchers, so no input-tax line unbalances the check.
    auto w = payBoth();
    // 160.71 is the VAT contained in 1500 at 12 %, and 13.39 is 1 % of the remaining 1339.29. The
    // check is then 1500 less 13.39, 1486.61, and the journal balances without a line for the VAT.
    w->grdWTax->SetText(1, 3, QStringLiteral("1500"));
    w->grdWTax->SetText(1, 5, QStringLiteral("160.71"));
    w->grdWTax->SetText(1, 7, QStringLiteral("13.39"));
    w->grdWTax->SetText(1, 11, QStringLiteral("2150"));
    w->ComputeTaxGross();
    EXPECT_EQ(journal(*w), QStringList({QStringLiteral("2010 1500.00 -"), QStringLiteral("2150 - 13.39"),
                                        QStringLiteral("1020 - 1486.61")}));
}

// Without an input-tax account for its VAT, neither the category's nor the
// settings', an expense voucher would keep the VAT in its expense: refused.
TEST_F(DVEntry, VatWithoutAnInputTaxAccountIsRefused)
{
    // The category's account is not set either, so there is no account left that could take the
    // VAT.
    module1::VATCode = QString();
    auto w = open(QStringLiteral("NEW"), QString(), 0);
    w->dtpCVDate->setDate(QDate(2026, 3, 10));
    w->txtVendorID->setText(QStringLiteral("V002"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    w->grdAccounts->SetText(1, 1, QStringLiteral("5101"));
    w->grdAccounts->SetText(1, 4, QStringLiteral("1120"));
    w->RefreshExpenseTotals();
    w->grdWTax->SetText(1, 3, QStringLiteral("1120"));
    w->grdWTax->SetText(1, 5, QStringLiteral("120"));
    w->grdWTax->SetText(1, 7, QStringLiteral("10"));
    w->grdWTax->SetText(1, 11, QStringLiteral("2150"));
    w->ComputeTaxGross();
    chooseBank(*w, 1);
    // The VAT of 120 stays inside the expense of 1120. The lines still balance, 1120 against 10
    // and 1110, so a check of debit against credit would let this voucher through; the save needs
    // a test of its own for it.
    EXPECT_EQ(journal(*w), QStringList({QStringLiteral("5101 1120.00 -"), QStringLiteral("2150 - 10.00"),
                                        QStringLiteral("1020 - 1110.00")}));
    const QString before = books();
    ui.expectBox(QStringLiteral("The VAT of this voucher has no input tax account: neither its category nor the "
                                "settings name one. Nothing was saved."));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(books(), before);
    // The form stays open after the refusal, so the entry can be completed and saved again.
    EXPECT_TRUE(w->isVisible());
}

// At the site GRIB the particulars name the list's vouchers and amounts with
// no call to the server; elsewhere a voucher's own particulars lose only
// their trailing blanks.
TEST_F(DVEntry, ParticularsOfTheTwoVariants)
{
    // Blanks on both sides show which of them are dropped: the leading two survive into the
    // particulars, the trailing two go before the full stop is added.
    db.exec(QStringLiteral("UPDATE AP SET Particular = '  GAUZE AND TAPE  ' WHERE Voucher = 'AP1';"));
    setting("USEPRINTVOUCHER", "Y");
    setting("CVPARTICULARSFROMAP", "Y");
    // Reads the changed options into the shared parameters. They live outside the fixture, which
    // is why the end of the test switches both options off and loads them again.
    module1::Parameters().LoadParameters(module1::Client);
    {
        auto w = open(QStringLiteral("NEW"), QString(), 1);
        w->txtVendorID->setText(QStringLiteral("V001"));
        bool cancel = false;
        w->txtVendorID_Validate(cancel);
        // AP1 alone is ticked. It has no due date, so no question about the CV date has to be
        // announced.
        w->lvwVoucher->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(w->txtCVParticular->text(), QStringLiteral("  GAUZE AND TAPE."));
    }
    module1::Client = QStringLiteral("GRIB");
    // The replacement throws when it is called, so a test that gets through payBoth proves that
    // this variant builds its text from the list alone.
    orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Load_AP"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            throw orl::AppError(10, QStringLiteral("SQLite"), QStringLiteral("not to be called at this site"));
        });
    auto w = payBoth();
    // The procedure and the client name are put back before the text is checked, so a failed
    // expectation leaves neither of them changed for later tests.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Load_AP"), held);
    module1::Client = QString();
    // The amounts are the 1000 and 500 of the two vouchers, written by the same formatter the form
    // uses, so the expected text follows the regional settings of the machine.
    EXPECT_EQ(w->txtCVParticular->text(), QStringLiteral("PAYMENT FOR APV NO. AP1 (") +
                                              module1::FormatAmount(orl::Money::fromInt(1000)) +
                                              QStringLiteral("); AP2 (") + module1::FormatAmount(orl::Money::fromInt(500)) +
                                              QStringLiteral(")."));
    setting("USEPRINTVOUCHER", "N");
    setting("CVPARTICULARSFROMAP", "N");
    module1::Parameters().LoadParameters(module1::Client);
}

TEST_F(DVEntry, CheckNumbersOfABank)
{
    auto w = open(QStringLiteral("NEW"), QString(), 0);
    // Cancelled checks count and numbers compare by value; other banks do not count.
    EXPECT_EQ(w->GetNextCheckNo(1, 100), QStringLiteral("000102"));
    // Nothing at bank 2 has the number 0, so the starting number itself comes back. From 102,
    // which that bank has used, the next one is 103.
    EXPECT_EQ(w->GetNextCheckNo(2, 0), QStringLiteral("000000"));
    EXPECT_EQ(w->GetNextCheckNo(2, 102), QStringLiteral("000103"));

    w->CheckBankID = 1;
    // Typed without zeros on purpose: the message shows the number padded to 000101, and it is
    // matched with a check stored as 101.
    w->txtCheckNo->setText(QStringLiteral("101"));
    ui.expectBox(QStringLiteral("Check Number 000101 was already used by CV No. OLD2 last ") +
                 orl::controls::shortDate(QDate(2026, 2, 2)) + QStringLiteral("."));
    bool cancel = false;
    w->txtCheckNo_Validate(cancel);
    EXPECT_TRUE(cancel);
    // Check 100 belongs to a cancelled check, so it may be typed again, although the search for
    // the next number above passes over it.
    w->txtCheckNo->setText(QStringLiteral("100"));
    // Reset before the second call, as a value left over from the first would look like another
    // refusal.
    cancel = false;
    w->txtCheckNo_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, VendorWithoutVouchersAndAmountsAboveTheBalance)
{
    // V002 has no payable vouchers in the books, and the form was opened to pay vouchers, so there
    // is nothing to list.
    auto w = open(QStringLiteral("NEW"), QString(), 1);
    w->txtVendorID->setText(QStringLiteral("V002"));
    ui.expectBox(QStringLiteral("No APVoucher to pay. Please enter another!"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(w->fraVoucher->isEnabled());
    // With this switch on, the same vendor is accepted without a box, although there is still
    // nothing to pay.
    module1::sw_wDirect = QStringLiteral("1");
    cancel = false;
    w->txtVendorID_Validate(cancel);
    EXPECT_FALSE(cancel);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    auto p = payBoth();
    QTreeWidgetItem *it = p->lvwVoucher->topLevelItem(0);
    // The button works on the current row, so it has to be set first; the tick does not choose it.
    p->lvwVoucher->setCurrentItem(it);
    // One cent above the balance of 1000.00, the smallest amount that must be refused. Both the
    // prompt and the box are announced first, since they follow one another within a single click.
    ui.expectInput(QStringLiteral("Enter amount to pay."), QStringLiteral("1000.01"));
    ui.expectBox(QStringLiteral("Amount to Pay should not be greater than APV Balance."));
    p->cmdChangeAmount_Click();
    ui.expectInput(QStringLiteral("Enter amount to pay."), QStringLiteral("400"));
    p->cmdChangeAmount_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // 400 of AP1 and the whole 500 of AP2. The refused 1000.01 has left nothing behind, and the
    // particulars now call AP1 a partial payment.
    EXPECT_EQ(module1::Value(p->txtCVAmount->text()).toFixed(2), QStringLiteral("900.00"));
    EXPECT_EQ(p->txtCVParticular->text(),
              QStringLiteral("PARTIAL PAYMENT FOR APV NO. AP1; FULL PAYMENT FOR APV NO. AP2."));
}

TEST_F(DVEntry, ALongListOfVouchersIsLaidOutWithItsScrollBarWhenLoaded)
{
    // More vouchers than the list shows at once: the list must show its
    // scroll bar as it is loaded, not after a first paint it would redo.
    for (int i = 0; i < 60; ++i)
        db.cn().Execute(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Cancelled) "
                                       "VALUES (?, 'V002', 'BETA TRADING', '2026-03-05', 1000000, '2010', 0)"),
                        {QStringLiteral("BT%1").arg(i, 3, 10, QLatin1Char('0'))});
    auto w = open(QStringLiteral("NEW"), QString(), 1);
    // The width of the empty list, before it needs a scroll bar; the bar has to take its room out
    // of this.
    const int wide = w->lvwVoucher->viewport()->width();
    w->txtVendorID->setText(QStringLiteral("V002"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    ASSERT_EQ(w->lvwVoucher->topLevelItemCount(), 60);
    // No events are processed between the loading and these checks, so a scroll bar that waited
    // for the event loop would still be missing here.
    EXPECT_TRUE(w->lvwVoucher->verticalScrollBar()->isVisible());
    EXPECT_LT(w->lvwVoucher->viewport()->width(), wide);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, ALongListLeavesNoLayoutOfItsWindowForAfterItsFirstPaint)
{
    // Each layout the load sets off asks its parent's again, up to the
    // window; one left to the event loop comes after the first paint, and
    // the tab around the list (the list with it) is laid out and painted a
    // second time.
    for (int i = 0; i < 60; ++i)
        db.cn().Execute(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Cancelled) "
                                       "VALUES (?, 'V002', 'BETA TRADING', '2026-03-05', 1000000, '2010', 0)"),
                        {QStringLiteral("BT%1").arg(i, 3, 10, QLatin1Char('0'))});
    auto w = open(QStringLiteral("NEW"), QString(), 1);
    // Installed on the application, this sees the events of every widget and notes the layout
    // requests that concern the window or something inside it. It returns false, so it watches
    // without holding anything back.
    struct Layouts : QObject {
        QWidget *window = nullptr;
        QStringList asked;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::LayoutRequest && o->isWidgetType() &&
                (o == window || window->isAncestorOf(static_cast<QWidget *>(o))))
                asked << o->objectName() + u'/' + QString::fromLatin1(o->metaObject()->className());
            return false;
        }
    } layouts;
    layouts.window = w.get();
    w->txtVendorID->setText(QStringLiteral("V002"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    ASSERT_EQ(w->lvwVoucher->topLevelItemCount(), 60);
    // Put in place after the loading, so requests handled during the load are not counted, just
    // those still waiting in the event queue.
    QApplication::instance()->installEventFilter(&layouts);
    // Several rounds, because handling one request can post another to the parent, which a single
    // round might leave unseen.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    QApplication::instance()->removeEventFilter(&layouts);
    // The names and classes of the widgets that asked are printed on failure, which points to the
    // layout that was left over.
    EXPECT_TRUE(layouts.asked.isEmpty()) << layouts.asked.join(u' ').toStdString();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, TheVouchersToPayListShowsTheSamePixelsAsTheStyleDrawsThem)
{
    // The list's own cell drawer against the style's drawing of the same
    // rows: amounts and dates, a voucher without a due date, an invoice list
    // too long for its column, a ticked row, a selected one, the list with
    // and without the focus.
    for (int i = 0; i < 30; ++i)
        db.cn().Execute(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Amount, Acct, Cancelled) "
                                       "VALUES (?, 'V001', 'ACME SUPPLY', ?, ?, ?, '2010', 0)"),
                        {QStringLiteral("AC%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("2026-03-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                         i % 3 ? QVariant(QStringLiteral("2026-04-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))) : QVariant(),
                         qint64(1234567) * (i + 1) * (i % 5 ? 1 : 1000)});
    // The three invoices of AP1 make the text too long for its column, so shortened text is
    // compared as well; AC004 has one that fits.
    db.exec(QStringLiteral("INSERT INTO INVOICE (APVoucher, VendorID, Invoice, SeqNo, Source) VALUES "
                           "('AP1', 'V001', 'SI-0001', 1, 'AP'), ('AP1', 'V001', 'SI-0002', 2, 'AP'), "
                           "('AP1', 'V001', 'SI-0003', 3, 'AP'), ('AC004', 'V001', 'SI-9', 1, 'AP')"));
    auto w = open(QStringLiteral("NEW"), QString(), 1);
    w->txtVendorID->setText(QStringLiteral("V001"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    ASSERT_EQ(w->lvwVoucher->topLevelItemCount(), 32);
    // The drawer draws plain cells itself under this style only.
    ASSERT_STREQ(w->lvwVoucher->style()->metaObject()->className(), "QFusionStyle");
    // Whether a tick asks about the due date depends on the row, since every third added voucher
    // has none, so the box is announced just when the cell shows a date.
    QTreeWidgetItem *ticked = w->lvwVoucher->topLevelItem(2);
    if (!ticked->text(cvegrid::vcDueDate).isEmpty())
        ui.expectBox(QStringLiteral("Do you want to use the due date ") + ticked->text(cvegrid::vcDueDate) +
                         QStringLiteral(" as the Check Voucher date?"),
                     orl::forms::No);
    ticked->setCheckState(cvegrid::vcTick, Qt::Checked);
    w->lvwVoucher->setCurrentItem(w->lvwVoucher->topLevelItem(3));
    QAbstractItemDelegate *own = w->lvwVoucher->itemDelegate();
    QStyledItemDelegate styles;
    // Draws the same rows with the given drawer, everything else in the list being equal, so a
    // difference in the two pictures comes from the drawer.
    auto shown = [&w](QAbstractItemDelegate *drawer) {
        w->lvwVoucher->setItemDelegate(drawer);
        return w->lvwVoucher->viewport()->grab().toImage();
    };
    // The pass without focus has to come first, as nothing in the loop takes the focus away again.
    for (bool focused : {false, true}) {
        if (focused)
            w->lvwVoucher->setFocus();
        const QImage drawn = shown(own);
        EXPECT_EQ(drawn, shown(&styles)) << "focus " << focused;
    }
    // The list does not own its drawer, and the one used for comparison is a local that is
    // destroyed before the form, so the form's own is put back.
    w->lvwVoucher->setItemDelegate(own);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, AListedVoucherStartsUntickedAndUntickingItAgainChangesNothing)
{
    using namespace cvegrid;
    auto w = open(QStringLiteral("NEW"), QString(), 1);
    w->txtVendorID->setText(QStringLiteral("V001"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    // Counts the change signals from here on; the loading of the list is over and is not counted.
    int changes = 0;
    QObject::connect(w->lvwVoucher, &QTreeWidget::itemChanged, [&changes] { ++changes; });
    QTreeWidgetItem *it = w->lvwVoucher->topLevelItem(0);
    // The unticked state must be stored in the item and not just be missing. Setting an equal
    // value sends no signal, but setting one where none is stored would count as a change and
    // start the recalculation.
    EXPECT_EQ(it->data(vcTick, Qt::CheckStateRole), QVariant::fromValue(Qt::Unchecked));
    const QString left = it->text(vcLeft);
    it->setCheckState(vcTick, Qt::Unchecked);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(it->text(vcLeft), left);
    it->setCheckState(vcTick, Qt::Checked);
    // Checked as more than zero and not as one, because ticking also fills other cells of the row,
    // and these send the same signal.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(it->checkState(vcTick), Qt::Checked);
    // A tick offers the whole balance as the amount to pay; taking it away below empties the cell
    // instead of leaving a zero.
    EXPECT_EQ(it->text(vcToPay), it->text(vcBalance));
    it->setCheckState(vcTick, Qt::Unchecked);
    EXPECT_EQ(it->checkState(vcTick), Qt::Unchecked);
    EXPECT_TRUE(it->text(vcToPay).isEmpty());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, PostedVoucherOpensForReadingAndTheListShowsPendingOnes)
{
    // The two vouchers differ in being posted or not, which decides both how the first one opens
    // and which one the list shows.
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Posted, Cancelled) VALUES "
                           "('000050', '2026-03-01', 10000, 'V002', 'BETA TRADING', '202603', 1, 0),"
                           "('000051', '2026-03-02', 25000, 'V002', 'BETA TRADING', '202603', 0, 0);"));
    auto w = open(QStringLiteral("EDIT"), QStringLiteral("000050"), 0);
    EXPECT_TRUE(w->ReadOnly);
    // Both save buttons are off, so a posted voucher can be looked at but not changed from this
    // form.
    EXPECT_FALSE(w->cmdOption0->isEnabled());
    EXPECT_FALSE(w->cmdOption1->isEnabled());

    frmListCDB list;
    list.Load_List();
    ASSERT_EQ(list.lvwList->topLevelItemCount(), 1);
    EXPECT_EQ(list.lvwList->topLevelItem(0)->text(0), QStringLiteral("000051"));
    EXPECT_EQ(list.lvwList->topLevelItem(0)->text(2), QStringLiteral("2026-03-02"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, TheReducedListShowsTheSameRowsWithoutNewMenuOrLogLines)
{
    // One pending voucher and one cancelled: both lists must leave out the cancelled one, so one
    // row is left to compare cell by cell.
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Posted, Cancelled) VALUES "
                           "('000051', '2026-03-02', 25000, 'V002', 'BETA TRADING', '202603', 0, 0),"
                           "('000052', '2026-03-01', 5000, 'V002', 'BETA TRADING', '202603', 0, 1);"));
    frmListCDB full;
    frmListAP reduced;
    full.Load_List();
    reduced.Load_List();
    ASSERT_EQ(reduced.lvwList->topLevelItemCount(), 1);
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(reduced.lvwList->topLevelItem(0)->text(c), full.lvwList->topLevelItem(0)->text(c)) << c;
    // The reduced list has no menu for a new voucher, and clicking its New button must open
    // nothing; a form or box coming up would not have been announced.
    EXPECT_EQ(reduced.mnuNew, nullptr);
    reduced.cmdNew->click();
    // The reduced list is closed first and the log found empty. The one line read after the full
    // list closes can therefore come from that list alone.
    reduced.cmdClose_Click();
    EXPECT_EQ(one("SELECT COUNT(*) FROM tbUserLogs"), QStringLiteral("0"));
    full.cmdClose_Click();
    EXPECT_EQ(one("SELECT Activity FROM tbUserLogs"), QStringLiteral("Exit List of CDB Vouchers"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, NextWalksTheUsableTabsAndShowsOneNextButton)
{
    // The walk begins with the tab the form opens on; each further entry is where one click on
    // Next has to lead.
    struct Case {
        qint16 paid;
        bool taxTab, taxPayment;
        std::vector<int> walk;
    };
    using T = frmChkVoucherEntry;
    // Paying vouchers skips the tax tab unless the option opens it. A CV of expenses includes it
    // unless it is itself a tax payment, and it starts on the expenses. The first walk names the
    // journal twice: Next pressed on the last tab stays there.
    const Case cases[] = {
        {1, false, false, {T::TabVouchers, T::TabExpenses, T::TabPayment, T::TabJournal, T::TabJournal}},
        {1, true, false, {T::TabVouchers, T::TabExpenses, T::TabWTax, T::TabPayment, T::TabJournal}},
        {0, false, false, {T::TabExpenses, T::TabWTax, T::TabPayment, T::TabJournal}},
        {0, false, true, {T::TabExpenses, T::TabPayment, T::TabJournal}},
    };
    for (const Case &c : cases) {
        // Written before the form is opened, since the form takes its options over while loading.
        setting("ALWAYSENABLETAXENTRYINDISBURSEMENT", c.taxTab ? "Y" : "N");
        auto w = open(QStringLiteral("NEW"), QString(), c.paid);
        if (c.taxPayment)
            w->chkTaxPayment->setChecked(true);
        std::vector<int> seen{w->tabVoucher->currentIndex()};
        for (size_t i = 1; i < c.walk.size(); ++i) {
            QPushButton *shown = nullptr;
            // Each tab has a button of its own, and the ones on hidden tabs do not count as
            // visible. Finding two at once, or none, means the buttons do not follow the tab.
            for (QPushButton *b : {w->cmdNext, w->cmdNext1, w->cmdNext2, w->cmdNext3})
                if (b->isVisible()) {
                    EXPECT_EQ(shown, nullptr) << "two Next buttons on tab " << seen.back();
                    shown = b;
                }
            ASSERT_NE(shown, nullptr);
            shown->click();
            seen.push_back(w->tabVoucher->currentIndex());
        }
        EXPECT_EQ(seen, c.walk) << "paid " << c.paid << " tax tab " << c.taxTab << " tax payment " << c.taxPayment;
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, WideningTheFormStretchesTheFramesAndKeepsTheCommandsAtTheRight)
{
    auto w = open(QStringLiteral("NEW"), QString(), 1);
    // A known size first, so that the positions measured next do not depend on the size the form
    // opens with.
    w->resize(1100, 720);
    QApplication::processEvents();
    const int cv = w->fraCV->width(), tabs = w->tabVoucher->height(), save = w->cmdOption0->x();
    // The button lies on a page inside the tabs, so its own position would not move when the
    // window grows; it is translated into the window's coordinates.
    const int next = w->cmdNext->mapTo(w.get(), QPoint()).y();
    w->resize(1200, 770);
    QApplication::processEvents();
    // The window grew by 100 across and 50 down. The frame takes up the whole width and the tabs
    // the whole height, while the buttons move by as much and keep their distance from the edge.
    EXPECT_EQ(w->fraCV->width(), cv + 100);
    EXPECT_EQ(w->cmdOption0->x(), save + 100);
    EXPECT_EQ(w->tabVoucher->height(), tabs + 50);
    EXPECT_EQ(w->cmdNext->mapTo(w.get(), QPoint()).y(), next + 50);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, AManualNumberAlreadyOnFileIsRefused)
{
    setting("ENABLEMANUALENTRYCVNUMBER", "Y");
    // The number 50 is on file although the counter in SYS still stands at 1, so the form has to
    // look at the vouchers themselves.
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Posted, Cancelled) VALUES "
                           "('000050', '2026-03-01', 10000, 'V002', 'BETA TRADING', '202603', 0, 0);"));
    auto w = payBoth();
    // The proposal is one above the highest number on file, 50, and does not come from the
    // counter.
    EXPECT_EQ(w->txtCVNO->text(), QStringLiteral("000051"));
    // Typed short, it is filled up to 000050 before the comparison; compared as text it would pass
    // as a new number.
    w->txtCVNO->setText(QStringLiteral("50"));
    ui.expectBox(QStringLiteral("The check number 000050 was assigned to BETA TRADING last 01 Mar 2026. Please select another."));
    bool cancel = false;
    w->txtCVNO_Validate(cancel);
    EXPECT_TRUE(cancel);
    // The save runs the box's check again, with its message, and nothing is written.
    const QString before = books();
    // The typed number is still in the box after the refusal, so the save itself has to stop it,
    // even if the box is left without being corrected.
    ui.expectBox(QStringLiteral("The check number 000050 was assigned to BETA TRADING last 01 Mar 2026. Please select another."));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(books(), before);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(DVEntry, ThePaymentOfTwoVouchersOnItsJournalTab)
{
    auto w = payBoth();
    // A fixed size and a chosen tab, with the events processed, so that the window is drawn in the
    // same state each time.
    w->resize(1100, 720);
    w->tabVoucher->setCurrentIndex(frmChkVoucherEntry::TabJournal);
    QApplication::processEvents();
    orltest::expectDrawn(w.get(), QStringLiteral("dv-two-vouchers-journal"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, CheckDateOutsideTheCVPeriodIsRefused)
{
    // The period runs to 31 March inclusive; the two dates tried below are the first day after it
    // and its last day.
    db.exec(QStringLiteral("INSERT INTO PERIODS (Period, PD_Start, PD_END) VALUES ('202603', '2026-03-01', '2026-03-31');"));
    auto w = open(QStringLiteral("NEW"), QString(), 0);
    // The CV date decides the period against which the check date is held.
    w->dtpCVDate->setDate(QDate(2026, 3, 31));
    w->txtCheckDate->setText(orl::controls::shortDate(QDate(2026, 4, 1)));
    ui.expectBox(QStringLiteral("Date is not covered by the period."));
    bool cancel = false;
    w->txtCheckDate_Validate(cancel);
    EXPECT_TRUE(cancel);
    w->txtCheckDate->setText(orl::controls::shortDate(QDate(2026, 3, 31)));
    cancel = false;
    w->txtCheckDate_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DVEntry, TaxRowsComputeVatWithholdingAndNet)
{
    // The tax codes bring the rate withheld, and the vendor brings the 12 % VAT, so a row needs
    // just its code and its gross.
    db.exec(QStringLiteral("INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES "
                           "('WC160', 'SERVICES 2%', 2, '2150'), ('WI010', 'GOODS 1%', 1, '2150');"
                           "UPDATE VEND SET VatRate = 12 WHERE VendorID = 'V002';"));
    auto w = open(QStringLiteral("NEW"), QString(), 0);
    w->txtVendorID->setText(QStringLiteral("V002"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    w->tabVoucher->setCurrentIndex(frmChkVoucherEntry::TabWTax);
    QApplication::processEvents();
    struct Row { const char *atc, *gross, *vat, *wheld, *net; };
    // 560 contains 60 of VAT; 2 % of the remaining 500 is 10, and 550 is paid. For 1000 the VAT is
    // 107.1429, kept to four decimals; 1 % of 892.8571 is 8.93, rounded to the cent, and the net
    // is 991.07.
    const Row rows[] = {{"WC160", "560", "60", "10", "550"}, {"WI010", "1000", "107.1429", "8.93", "991.07"}};
    qint16 r = 1;
    for (const Row &row : rows) {
        if (r >= w->grdWTax->Rows())
            w->grdWTax->setRows(qint16(r + 1));
        // The code goes in before the gross, because it brings the rate with which the gross is
        // worked out.
        accept(w->grdWTax, r, 1, QString::fromLatin1(row.atc));
        accept(w->grdWTax, r, 3, QString::fromLatin1(row.gross));
        SCOPED_TRACE(row.atc);
        EXPECT_EQ(module1::Value(w->grdWTax->GetText(r, 5)).toPlain(), QString::fromLatin1(row.vat));
        EXPECT_EQ(module1::Value(w->grdWTax->GetText(r, 7)).toPlain(), QString::fromLatin1(row.wheld));
        EXPECT_EQ(module1::Value(w->grdWTax->GetText(r, 10)).toPlain(), QString::fromLatin1(row.net));
        ++r;
    }
    // 560 and 1000 add up to 1560, and 10 and 8.93 to 18.93.
    EXPECT_EQ(module1::Value(w->txtGross->text()).toPlain(), QStringLiteral("1560"));
    EXPECT_EQ(module1::Value(w->txtWheld->text()).toPlain(), QStringLiteral("18.93"));
    // Tax withheld comes off the CV amount and the check.
    EXPECT_EQ(module1::Value(w->txtCVAmount->text()).toFixed(2), QStringLiteral("-18.93"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Under fr_FR the computed cells and boxes of the tax tab are in the regional
// form, as the typed ones are: the rates as numbers, VAT and tax withheld to the cent.
TEST_F(DVEntry, TaxRowsShowTheRegionalForm)
{
    orltest::LocaleScope fr("fr_FR");
    db.exec(QStringLiteral("INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES "
                           "('WC165', 'SERVICES 2.5%', 2.5, '2150');"
                           "UPDATE VEND SET VatRate = 12.5 WHERE VendorID = 'V002';"));
    auto w = open(QStringLiteral("NEW"), QString(), 0);
    w->txtVendorID->setText(QStringLiteral("V002"));
    bool cancel = false;
    w->txtVendorID_Validate(cancel);
    w->tabVoucher->setCurrentIndex(frmChkVoucherEntry::TabWTax);
    QApplication::processEvents();
    accept(w->grdWTax, 1, 1, QStringLiteral("WC165"));
    // Rates with a decimal part are used because a whole number would look the same in both
    // regional forms.
    EXPECT_EQ(w->grdWTax->GetText(1, 4), QStringLiteral("12,5"));
    EXPECT_EQ(w->grdWTax->GetText(1, 6), QStringLiteral("2,5"));
    accept(w->grdWTax, 1, 3, QStringLiteral("1000"));
    // 1000 less 1000 / 1.125 is 111.1111; 2.5 % of the rest is 22.22.
    EXPECT_EQ(w->grdWTax->GetText(1, 5), QStringLiteral("111,1111"));
    // The cell keeps four decimals, while the box with the total shows cents: 111,1111 in the row
    // and 111.11 in the sum.
    EXPECT_EQ(w->txtVAT->text(), module1::FormatAmount(orltest::m("111.11")));
    EXPECT_EQ(w->txtWheld->text(), module1::FormatAmount(orltest::m("22.22")));
    EXPECT_EQ(w->txtGross->text(), module1::FormatAmount(orltest::m("1000")));
    // The net is the gross less the tax withheld, 1000 less 22.22; the VAT stays in it.
    EXPECT_EQ(module1::Value(w->grdWTax->GetText(1, 10)).toFixed(2), QStringLiteral("977.78"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Row: a grid of the voucher whose column is summed. Two lines take the
// largest amount the cell accepts (the most one document carries), typed by
// keys under fr_FR; the second is refused in its cell with the total's
// message, the voucher stays as it was and nothing is written.
TEST_F(DVEntry, ATotalPastTheRangeIsRefusedInTheCell)
{
    orltest::LocaleScope fr("fr_FR");
    // Written with a decimal comma, as it would be typed under this locale.
    const QString largest = QStringLiteral("999999999999,99");
    const struct Row {
        const char *name;
        frmChkVoucherEntry::Tab tab;
        qint16 col;
    } rows[] = {
        {"expenses", frmChkVoucherEntry::TabExpenses, 4},
        {"withholding gross", frmChkVoucherEntry::TabWTax, 3},
    };
    const auto type = orltest_books::typeInCell;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString before = books();
        auto w = open(QStringLiteral("NEW"), QString(), 0);
        w->BankAcct = QStringLiteral("1020");
        w->txtVendorID->setText(QStringLiteral("V002"));
        bool cancel = false;
        w->txtVendorID_Validate(cancel);
        ASSERT_FALSE(cancel);
        w->tabVoucher->setCurrentIndex(row.tab);
        QApplication::processEvents();
        // The two grids share the same steps from here on and differ in the column summed and the
        // box that shows the sum.
        ctlGrid *g = row.tab == frmChkVoucherEntry::TabExpenses ? w->grdAccounts : w->grdWTax;
        if (g->Rows() < 4)
            g->setRows(4);
        // An expense line takes its account before its amount; the tax rows are tried without a
        // code.
        if (g == w->grdAccounts) {
            type(g, 1, 1, QStringLiteral("5101"));
            type(g, 2, 1, QStringLiteral("5101"));
        }
        // A single line of this size is still within the range, so it must pass without a box and
        // appear in the total. This makes it certain that the refusal below is about the sum.
        type(g, 1, row.col, largest);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        QLineEdit *total = g == w->grdAccounts ? w->txtExpenses : w->txtGross;
        const QString shown = total->text();
        EXPECT_EQ(shown, module1::FormatAmount(orltest::m("999999999999.99")));
        ui.expectBox(QStringLiteral("With this amount the total would be too large."));
        type(g, 2, row.col, largest);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        EXPECT_FALSE(ui.programEnded());
        // The typed amount stays in the cell's box; the cell and the totals
        // keep what they held.
        EXPECT_EQ(g->txtEntry()->text(), largest);
        // The refused cell reads as zero, so the grid, the total and the typed text can differ for
        // a moment: the text waits in the entry box to be corrected.
        EXPECT_TRUE(module1::Value(g->GetText(2, row.col)).isZero());
        EXPECT_EQ(total->text(), shown);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(books(), before);
    }
}

// Every amount box of the voucher shows the largest total a document carries
// whole, negative and in the regional form, at the window's own size: none
// scrolls its leading digits out of sight.
TEST_F(DVEntry, TheAmountBoxesShowTheLargestTotalWhole)
{
    // The two locales group and separate digits differently, so the same amount can need a
    // different width.
    for (const char *locale : {"en_US", "fr_FR"}) {
        orltest::LocaleScope scope(locale);
        auto w = open(QStringLiteral("NEW"), QString(), 0);
        // The minus sign makes the text longer than that of the positive amount, so a box that
        // holds this holds both.
        const QString widest = module1::FormatAmount(-orl::largestDocumentAmount());
        struct Row {
            const char *name;
            QLineEdit *box;
            int tab;
        } rows[] = {{"txtCVAmount", w->txtCVAmount, frmChkVoucherEntry::TabVouchers},
                    {"txtAmountAP", w->txtAmountAP, frmChkVoucherEntry::TabVouchers},
                    {"txtExpenses", w->txtExpenses, frmChkVoucherEntry::TabExpenses},
                    {"txtGross", w->txtGross, frmChkVoucherEntry::TabWTax},
                    {"txtVAT", w->txtVAT, frmChkVoucherEntry::TabWTax},
                    {"txtWheld", w->txtWheld, frmChkVoucherEntry::TabWTax},
                    {"txtCheckAmount", w->txtCheckAmount, frmChkVoucherEntry::TabPayment}};
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(locale) + " " + row.name);
            // A box on a hidden tab may not have its final size yet, so its tab is brought to the
            // front before it is measured.
            w->tabVoucher->setCurrentIndex(row.tab);
            row.box->setText(widest);
            QApplication::processEvents();
            const QMargins m = row.box->textMargins();
            // The line edit keeps two pixels each side inside its frame.
            const int room = row.box->contentsRect().width() - m.left() - m.right() - 4;
            // Measured with the box's own font, as the boxes need not all use the same one.
            EXPECT_GE(room, row.box->fontMetrics().horizontalAdvance(widest)) << row.box->width();
        }
    }
}

TEST_F(DVEntry, BalancesLeaveOutCancelledPaymentsAndOwnLinksOnly)
{
    // AP1 is paid 300 by a live CV, 200 by a cancelled one, and 100 by a
    // journal batch that happens to carry the number of the CV asked about.
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo, Cancelled) VALUES ('000070', 0), ('000071', 1), ('000072', 0);"
                           "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries) VALUES "
                           "('AP1', '000070', 3000000, '2010', 'CV'), ('AP1', '000071', 2000000, '2010', 'CV'),"
                           "('AP1', '000072', 1000000, '2010', 'JV'), ('AP1', '000072', 500000, '2010', 'CV');"));
    // Asks for the vouchers of V001 as seen by CV 000072 of the series CV, whose own payment must
    // not count against the balance.
    orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_Load_VouchersToPay"),
                                         {QStringLiteral("V001"), QStringLiteral("000072"), QStringLiteral("CV"),
                                          QStringLiteral("0")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(QStringLiteral("ApVoucher")), QStringLiteral("AP1"));
    // 1000 less the 300 of the live CV and the 100 of the journal batch leaves 600. The cancelled
    // 200 is not taken off, and the 50 this CV pays itself comes back as the amount to pay.
    EXPECT_EQ(rs.money(QStringLiteral("APVBalance")).toFixed(2), QStringLiteral("600.00"));
    EXPECT_EQ(rs.money(QStringLiteral("AmtToPay")).toFixed(2), QStringLiteral("50.00"));

    // The printed-number series of a period never moves back.
    db.cn().Call(QStringLiteral("sp_Update_BatchNumbers"), {QStringLiteral("202603"), QString(), QStringLiteral("CV"),
                                                           QStringLiteral("007")});
    // A lower number arriving after a higher one, as when an older voucher is saved again; 7 has
    // to stay.
    db.cn().Call(QStringLiteral("sp_Update_BatchNumbers"), {QStringLiteral("202603"), QString(), QStringLiteral("CV"),
                                                           QStringLiteral("003")});
    EXPECT_EQ(one("SELECT LastSeries FROM tbBatchNumbers WHERE Period = '202603' AND SeriesType = 'CV'"),
              QStringLiteral("7"));
    // A number format that is not zeros and hashes falls back to six digits.
    EXPECT_EQ(one("SELECT fn_NewCVNum('0'' OR 1=1') FROM SYS"), QStringLiteral("000073"));
    // The width follows the count of zeros in the format, and the number is again 73, one above
    // the highest CV on file; asking for it twice does not use it up.
    EXPECT_EQ(one("SELECT fn_NewCVNum('00000000') FROM SYS"), QStringLiteral("00000073"));
}

TEST_F(DVEntry, SaveAndPrintPrintsTheSavedCheck)
{
    // The reports are looked for in a folder named Reports under the program folder, so a
    // temporary folder is given a link of that name to the ones in the sources.
    QTemporaryDir program;
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_SOURCE_DIR "/reports"), program.filePath(QStringLiteral("Reports"))));
    modReports::SetProgramFolder(program.path());
    auto w = payBoth();
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."));
    QString file, check1, check2, bank;
    // Runs while the click on the button is still waiting for the viewer to close, so the report
    // has to be examined here. Without the reject at the end the click would not return.
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *viewer) {
        const auto &r = module1::CurrentReport;
        ASSERT_TRUE(r);
        file = QFileInfo(r->fileName()).fileName();
        for (const auto &p : r->ParameterFields()) {
            if (p.ParameterFieldName == u"@Check1")
                check1 = p.value().toString();
            else if (p.ParameterFieldName == u"@Check2")
                check2 = p.value().toString();
            else if (p.ParameterFieldName == u"@BankID")
                bank = p.value().toString();
        }
        viewer->reject();
    });
    w->cmdOption1_Click();
    // The folder and the current report are global and are cleared before any assertion can end
    // the test, so nothing later points into the temporary folder.
    modReports::SetProgramFolder(QString());
    module1::CurrentReport.reset();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(file, QStringLiteral("ChkPrinting_Bank.rpt"));
    // The first and last number of the range are the same check, so the bank's other checks are
    // not printed along with it.
    EXPECT_EQ(check1 + u'|' + check2 + u'|' + bank, QStringLiteral("000102|000102|1"));
    // After printing, this check alone carries the mark; from then on its number is held fast, as
    // the test on released checks shows.
    EXPECT_EQ(one("SELECT group_concat(CVNo || ':' || CheckNo, ',') FROM CHECKS WHERE Printed = 1"),
              QStringLiteral("000001:000102"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM CHECKS WHERE CVNo = '000001' AND CheckNo = '000102'"), QStringLiteral("1"));

    // An undated, unnumbered check beside another numberless one of the bank:
    // the empty range alone would print both; only this voucher's is printed.
    db.exec(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, BankId, Cancelled, Payee, Amount) "
                           "VALUES ('OLD4', '', 1, 0, 'OTHER NUMBERLESS PAYEE', 990000);"));
    auto u = open(QStringLiteral("NEW"), QString(), 0);
    u->dtpCVDate->setDate(QDate(2026, 3, 10));
    u->txtVendorID->setText(QStringLiteral("V002"));
    bool cancel = false;
    u->txtVendorID_Validate(cancel);
    u->grdAccounts->SetText(1, 1, QStringLiteral("5101"));
    u->grdAccounts->SetText(1, 4, QStringLiteral("250"));
    u->RefreshExpenseTotals();
    chooseBank(*u, 1);
    // Cleared after chooseBank, which fills both boxes; before it they would just be filled again.
    u->txtCheckNo->clear();
    u->txtCheckDate->clear();
    // The folder was reset after the first printing and has to be set once more.
    modReports::SetProgramFolder(program.path());
    QString printedText;
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000002."));
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *viewer) {
        // The report is rendered to text while the viewer is open, and runs of blanks are reduced
        // to one, so the search does not depend on the spacing of the layout.
        printedText = module1::CurrentReport->render(db.cn()).text().simplified();
        viewer->reject();
    });
    u->cmdOption1_Click();
    modReports::SetProgramFolder(QString());
    module1::CurrentReport.reset();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(printedText.contains(QStringLiteral("OTHER NUMBERLESS PAYEE"))) << printedText.toStdString();
    // The amount of this voucher must be there. Without this check, an empty report would also
    // pass the one above.
    EXPECT_TRUE(printedText.contains(QStringLiteral("250.00"))) << printedText.toStdString();
    // Either an empty text or a null is accepted for both fields: what counts is that the save has
    // not drawn a number or filled in a date.
    EXPECT_EQ(one("SELECT COALESCE(CheckNo, '') || '|' || COALESCE(ChkDate, '') FROM CHECKS WHERE CVNo = '000002'"),
              QStringLiteral("|"));
}

} // namespace orltest_test_dv_entry
