// The manual credit memo: the window as it opens, the credited voucher, the
// save's checks, what a save writes, and reopening a memo for editing.
#include "test_credit_memo_fixture.h"

#include "controls/Formats.h"
#include "core/module1_numbers.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"

#include <QLabel>

namespace orltest_creditmemo {
namespace {

// Pins the state a fresh window starts in and the preview of the next number. The fixture's
// counter stands at 42, so the caption must read (CM000042), the prefix followed by the number
// padded to six digits.
TEST_F(CreditMemoTest, OpensEmptyAndPreviewsTheNextNumber)
{
    auto w = openMemo();
    EXPECT_TRUE(w->txtVoucher->text().isEmpty());
    EXPECT_TRUE(w->lblTransType->text().isEmpty());
    EXPECT_EQ(w->dtpInvDate->date(), QDate::currentDate());
    EXPECT_EQ(w->dtpDueDate->date(), QDate::currentDate());
    EXPECT_EQ(w->cboType->currentIndex(), 0);
    EXPECT_EQ(w->cboTerms->currentIndex(), 0);
    // Invoice lines belong to one site only.
    EXPECT_EQ(w->tabVoucher->indexOf(w->fraReferences), -1);
    EXPECT_EQ(w->tabVoucher->currentWidget(), w->fraAccounts);

    // The tick works as a toggle. On, it shows the coming number in the caption and locks the
    // number box, since the series supplies the number; off, it empties the caption and lets a
    // number be typed again.
    w->chkNew->click();
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("(CM000042)"));
    EXPECT_TRUE(w->txtVoucher->isReadOnly());
    w->chkNew->click();
    EXPECT_TRUE(w->lblTransType->text().isEmpty());
    EXPECT_FALSE(w->txtVoucher->isReadOnly());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Runs the reference box's validation alone, without a save. An accepted voucher brings its vendor
// and payee into the window; a refused one sets cancel and must leave the vendor empty.
TEST_F(CreditMemoTest, CreditedVoucherFillsVendorAndPayee)
{
    // A null message marks the accepted voucher. It decides both whether a box is expected and
    // which value cancel must have.
    struct Case {
        const char *voucher, *message, *vendor;
    } cases[] = {
        {"2026030001", nullptr, "V001"},
        {"2026039999", "APV Number does not exist! Please enter another.", ""},
        {"2026030002", "Voucher number was already cancelled! Please enter another.", ""},
    };
    for (const Case &c : cases) {
        // A new window for each case, so that V001 from the accepted voucher cannot linger and be
        // taken for the result of a refused one.
        auto w = openMemo();
        w->txtReference->setText(QString::fromLatin1(c.voucher));
        if (c.message)
            ui.expectBox(QString::fromLatin1(c.message));
        bool cancel = false;
        w->txtReference_Validate(cancel);
        EXPECT_EQ(cancel, c.message != nullptr) << c.voucher;
        EXPECT_EQ(w->txtVendorID->text(), QString::fromLatin1(c.vendor)) << c.voucher;
        if (!c.message) {
            EXPECT_EQ(w->txtPayee->text(), QStringLiteral("ACME SUPPLY"));
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// Each case starts from a memo that would save, spoils one thing and presses save. The boxes must
// come in the listed order, and the tables and the counter must stay as they were.
TEST_F(CreditMemoTest, SaveRefusesInOrderAndWritesNothing)
{
    struct Case {
        const char *name;
        // Applied after fillMemo, so it breaks a complete memo or changes the books under a window
        // that is already filled.
        std::function<void(CreditMemoTest &, frmCreditMemoEntry &)> change;
        // More than one message means that a single save shows them one after another: the blank
        // number does not stop the check of the account lines.
        std::vector<const char *> messages;
    } cases[] = {
        {"blank number and lines",
         [](CreditMemoTest &, frmCreditMemoEntry &w) {
             // fillMemo left the tick on. This click takes it off, so the save looks to the number
             // box, which is empty, instead of to the series.
             w.chkNew->click();
             w.grdAccounts->SetText(1, frmCreditMemoEntry::acCode, QString());
         },
         {"Please check CM No. It should not be blank.", "Please Account Entries! It should not be blank."}},
        {"not a memo number",
         [](CreditMemoTest &, frmCreditMemoEntry &w) {
             w.chkNew->click();
             // Set without calling txtVoucher_Validate, so it is the save's own check of the
             // prefix that has to refuse AP0001.
             w.txtVoucher->setText(QStringLiteral("AP0001"));
         },
         {"Credit Memo Number must begin with \"CM\"."}},
        {"no vendor", [](CreditMemoTest &, frmCreditMemoEntry &w) { w.txtVendorID->clear(); },
         {"Please enter vendor code."}},
        {"no payable type", [](CreditMemoTest &, frmCreditMemoEntry &w) { w.SetType(0); },
         {"Select the appropriate Payable Type for this voucher."}},
        {"no terms", [](CreditMemoTest &, frmCreditMemoEntry &w) { w.SetTerm(QStringLiteral("none")); },
         {"Select the Terms for this voucher."}},
        {"amount without account",
         [](CreditMemoTest &, frmCreditMemoEntry &w) {
             // The amounts stay at 500 debit and 500 credit, so the totals still agree and the
             // missing account is what stops the save.
             w.grdAccounts->SetText(2, frmCreditMemoEntry::acCode, QString());
         },
         {"Please enter an account for line #2."}},
        {"unbalanced",
         [](CreditMemoTest &, frmCreditMemoEntry &w) {
             // Debit 500 against credit 400, with both accounts present, so the lines pass one by
             // one and fail on their totals.
             w.grdAccounts->SetText(2, frmCreditMemoEntry::acCredit, QStringLiteral("400"));
         },
         {"Total Debit and and Total Credit do not tally!"}},
        {"nil amount", [](CreditMemoTest &, frmCreditMemoEntry &w) { w.txtAmount->setText(QStringLiteral("-500")); },
         {"The credit memo amount must be greater than zero."}},
        {"closed month",
         [](CreditMemoTest &, frmCreditMemoEntry &) {
             // A GL row of batch type AP for 202603 is what marks March as closed. The memo is
             // dated 5 March 2026 and so falls in that period.
             module1::Connection->Execute(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES ('202603', 'AP')"));
         },
         {"This period is already closed. Please use current date."}},
        {"voucher of another vendor",
         [](CreditMemoTest &, frmCreditMemoEntry &w) { w.txtReference->setText(QStringLiteral("2026030003")); },
         {"The credited voucher belongs to another vendor."}},
        {"voucher cancelled meanwhile",
         [](CreditMemoTest &, frmCreditMemoEntry &) {
             // The voucher was live when fillMemo validated it, so the save has to read it again
             // to notice. A case placed after this one would already fail inside fillMemo, which
             // asserts that 2026030001 is accepted.
             module1::Connection->Execute(QStringLiteral("UPDATE AP SET Cancelled = 1 WHERE Voucher = '2026030001'"));
         },
         {"Voucher number was already cancelled! Please enter another."}},
    };
    for (const Case &c : cases) {
        auto w = openMemo();
        fillMemo(*w);
        c.change(*this, *w);
        for (const char *m : c.messages)
            ui.expectBox(QString::fromLatin1(m));
        // Calls the save's handler directly. The expected boxes have to be queued before it,
        // because they come up during this call.
        w->cmdOption_0_Click();
        EXPECT_TRUE(ui.done()) << c.name << ": " << ui.pending().toStdString();
        // Read as memos, journal lines, invoice lines and counter: none of the first three
        // written, and number 42 not used up by the refused save.
        EXPECT_EQ(memoRows(), QStringLiteral("0|0|0|42")) << c.name;
        // The cancellation is the last case: it is never undone.
        db.exec(QStringLiteral("DELETE FROM GL"));
    }
}

// Follows one save through everything it writes: the AP row, the journal, the counter and both
// logs, and then the cleared window.
TEST_F(CreditMemoTest, SaveTakesTheNextNumberAndWritesTheMemo)
{
    auto w = openMemo();
    fillMemo(*w);
    w->chkNew->click();   // off again: a typed number that names no memo
    w->txtVoucher->setText(QStringLiteral("CM000099"));
    bool cancel = false;
    // No memo is called CM000099, so validation marks the entry as NEW. The typed number is not
    // kept: the save below still draws CM000042 from the series.
    w->txtVoucher_Validate(cancel);
    EXPECT_EQ(w->TransType, QStringLiteral("NEW"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("New Credit Memo"));
    // Set after the validation, so that the terms the save reads are surely the 30 expected in
    // TermsID below.
    w->SetTerm(QStringLiteral("30"));
    // The outer blanks and the apostrophe are there to be changed: the text is stored trimmed,
    // with the apostrophe turned into a backquote.
    w->txtDescription->setPlainText(QStringLiteral("  Returned o'rings  "));
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    w->cmdOption_0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    // Amounts are stored in ten-thousandths and a memo's amount is negative, so 500 becomes
    // -5000000. The period 202603 follows from the memo's date, 5 March 2026.
    EXPECT_EQ(table(QStringLiteral("SELECT VendorID || '|' || Reference || '|' || Amount || '|' || Paid || '|' || "
                                   "Trade || '|' || APType || '|' || TermsID || '|' || Period || '|' || VoucherDate "
                                   "|| '|' || Particular || '|' || Encoder FROM AP WHERE Voucher = 'CM000042'")),
              QStringLiteral("V001|2026030001|-5000000|0|1|1|30|202603|2026-03-05|Returned o`rings|E01"));
    // The journal keeps positive amounts, unlike the AP row: 5000000 debited to 2010 and the same
    // credited to 5101. The inner query sorts the lines first so that the joined text comes out in
    // SeqNo order.
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(SeqNo || ':' || Code || ':' || Debit || ':' || Credit, ',') "
                                   "FROM (SELECT * FROM APDT WHERE Voucher = 'CM000042' ORDER BY SeqNo)")),
              QStringLiteral("1:2010:5000000:0,2:5101:0:5000000"));
    // The save moved the counter from 42 to 43, one step for the one number drawn.
    EXPECT_EQ(table(QStringLiteral("SELECT CreditMemo FROM SYS")), QStringLiteral("43"));
    EXPECT_EQ(table(QStringLiteral("SELECT Action FROM tbAuditLog")), QStringLiteral("Added on AP Voucher : CM000042"));
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Created Credit Memo: CM000042'")),
              QStringLiteral("1"));
    // The window is ready for the next memo.
    EXPECT_TRUE(w->txtVoucher->text().isEmpty());
    EXPECT_TRUE(w->TransType.isEmpty());
    EXPECT_TRUE(w->grdAccounts->GetText(1, frmCreditMemoEntry::acCode).isEmpty());
    // Row 0 is not an entry line, so two rows mean one blank line to type in. fillMemo had widened
    // the grid to three.
    EXPECT_EQ(w->grdAccounts->Rows(), 2);
}

TEST_F(CreditMemoTest, AnotherSaveMeanwhileDoesNotLoseEitherMemo)
{
    // Memo numbers other documents took while the series stood at 42, and
    // the numbers two saves of this window then draw: the draw passes over
    // every taken number and nothing ends the program.
    struct Case {
        const char *name;
        const char *taken;        // numbers saved elsewhere, the series left at 42
        const char *drawn[2];     // the two saves here
    };
    // In the first case 42 is taken, so the saves draw 43 and 44. In the second 42 is free, 43 is
    // passed over and 44 follows. In the third 42 and 44 are taken, which leaves 43 and 45.
    const Case cases[] = {
        {"another workstation saved CM000042 after this window showed it", "CM000042", {"CM000043", "CM000044"}},
        {"a returns memo typed ahead of the series as CM000043", "CM000043", {"CM000042", "CM000044"}},
        {"two typed ahead", "CM000042,CM000044", {"CM000043", "CM000045"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM AP WHERE Voucher LIKE 'CM%'; DELETE FROM APDT; UPDATE SYS SET CreditMemo = 42;"));
        auto w = openMemo();
        // Filled before the other numbers are inserted, so the window still previews CM000042 when
        // that number is taken. The save must not rely on what the caption shows.
        fillMemo(*w);
        for (const QString &taken : QString::fromLatin1(c.taken).split(u','))
            db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Amount) VALUES ('") + taken +
                    QStringLiteral("', 'V002', -10000)"));
        // Two memos of 500.00 together credit exactly the 1,000.00 of voucher 2026030001. The
        // memos inserted above name no reference and so leave its balance alone. A third save here
        // would go past what the voucher owes.
        for (const char *drawn : c.drawn) {
            ui.expectBox(QString::fromLatin1(drawn) + QStringLiteral(" successfully saved."));
            w->cmdOption_0_Click();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_FALSE(ui.programEnded());
            // The taken memos belong to V002, so finding V001 under the drawn number proves that
            // the row is the one this window wrote.
            EXPECT_EQ(table(QStringLiteral("SELECT VendorID FROM AP WHERE Voucher = '") + QString::fromLatin1(drawn) +
                            QStringLiteral("'")),
                      QStringLiteral("V001"));
            // fillMemo clicks the tick without looking at its state. If the tick were still on
            // after the save, that click would turn it off and the next memo would have no number
            // from the series.
            if (w->chkNew->isChecked())
                w->chkNew->click();
            fillMemo(*w);
        }
        // What the others saved is untouched.
        for (const QString &taken : QString::fromLatin1(c.taken).split(u','))
            EXPECT_EQ(table(QStringLiteral("SELECT VendorID || Amount FROM AP WHERE Voucher = '") + taken +
                            QStringLiteral("'")),
                      QStringLiteral("V002-10000"));
    }
}

// The manual memo credits voucher 2026030001 (1,000.00) no more than it owes
// when the save reads it, the returns memo's rule: typed past its amount, or
// past what is left once another workstation paid or credited it meanwhile.
TEST_F(CreditMemoTest, AMemoCreditsNoMoreThanItsVoucherOwes)
{
    // A second connection to the same books stands for the other workstation, so its writes reach
    // the tables without passing through the window.
    orl::db::Connection other(QStringLiteral("orl-credit-memo-balance"));
    db.openAnother(other);
    struct Case {
        const char *what, *amount, *meanwhile, *message; // no message: the memo is saved
    };
    // The balance is the voucher's amount less its payments and the memos that refer to it.
    // 1,000.00 less 800.00 leaves 200.00, too little for 300.50; 1,000.00 paid leaves 0.00. The
    // last case is the boundary: a memo of exactly 1,000.00 is allowed.
    const Case cases[] = {
        {"past its amount", "2000", nullptr,
         "This memo of 2,000.00 would take voucher 2026030001 below zero: its balance is 1,000.00. Nothing was saved."},
        {"paid in full meanwhile", "300.50",
         "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('2026030001', 'CV-1', 10000000)",
         "This memo of 300.50 would take voucher 2026030001 below zero: its balance is 0.00. Nothing was saved."},
        {"another memo credits 800.00", "300.50",
         "INSERT INTO AP (Voucher, VendorID, Amount, Reference, Period) VALUES ('CM000009', 'V001', -8000000, "
         "'2026030001', '202603')",
         "This memo of 300.50 would take voucher 2026030001 below zero: its balance is 200.00. Nothing was saved."},
        {"exactly what it owes", "1000", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM APCDB; DELETE FROM AP WHERE Voucher LIKE 'CM%'; DELETE FROM APDT; "
                               "UPDATE SYS SET CreditMemo = 42;"));
        auto w = openMemo();
        fillMemo(*w, c.amount);
        // Written after the window was filled and before the save, so a balance read while the
        // voucher was being entered would be out of date.
        if (c.meanwhile)
            other.Execute(QString::fromLatin1(c.meanwhile));
        // Taken after the other workstation's write, so that its memo is part of the expected
        // state. With CM000009 present this reads 1|0|0|42.
        const QString before = memoRows();
        ui.expectBox(QString::fromLatin1(c.message ? c.message : "CM000042 successfully saved."));
        w->cmdOption_0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        if (c.message) {
            EXPECT_EQ(memoRows(), before);
            // A refusal leaves the typed amount in the window. The two are compared as numbers
            // because the box may show the amount in another format than it was typed in.
            EXPECT_EQ(module1::Value(w->txtAmount->text()), module1::Value(QString::fromLatin1(c.amount)));
        } else {
            EXPECT_EQ(table(QStringLiteral("SELECT Amount FROM AP WHERE Voucher = 'CM000042'")), QStringLiteral("-10000000"));
        }
    }
    db.exec(QStringLiteral("DELETE FROM APCDB;"));
}

// An edited memo another workstation changed between its opening and its
// save: the save names what changed, after its rollback, and writes nothing.
TEST_F(CreditMemoTest, AnEditedMemoChangedMeanwhileIsNotWritten)
{
    orl::db::Connection other(QStringLiteral("orl-credit-memo-other"));
    db.openAnother(other);
    struct Case {
        const char *name, *meanwhile, *message;
        // Whether the overwrite question comes before the refusal. It does not for a deleted memo,
        // as there is no longer a row to overwrite.
        bool asks = true;
    };
    // A null statement stands for closing the month, which the loop does through the posting
    // procedure instead of a plain update.
    const Case cases[] = {
        {"posted", "UPDATE AP SET Posted = 1 WHERE Voucher = 'CM000042'",
         "Credit Memo CM000042 was posted by another user. Nothing was saved."},
        {"applied", "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('CM000042', 'CV-1', -10000)",
         "Credit Memo CM000042 was applied to a payment by another user. Nothing was saved."},
        // The other workstation closes March's AP book.
        {"month closed", nullptr, "Credit Memo CM000042 belongs to a closed month. Nothing was saved."},
        {"deleted", "DELETE FROM AP WHERE Voucher = 'CM000042'",
         "Credit Memo CM000042 was deleted by another user. Nothing was saved.", false},
        // Last: a cancellation is never undone, and a cancelled memo stays.
        {"cancelled", "UPDATE AP SET Cancelled = 1 WHERE Voucher = 'CM000042'",
         "Credit Memo CM000042 was cancelled by another user. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The month reopened and the memo unposted first: the books keep a
        // posted memo or one of a closed month from deletion.
        db.exec(QStringLiteral("DELETE FROM GL; DELETE FROM APCDB; UPDATE AP SET Posted = 0 WHERE Voucher LIKE 'CM%';"
                               "DELETE FROM AP WHERE Voucher LIKE 'CM%'; DELETE FROM APDT; UPDATE SYS SET CreditMemo = 42;"));
        auto w = openMemo();
        fillMemo(*w);
        ui.expectBox(QStringLiteral("CM000042 successfully saved."));
        w->cmdOption_0_Click();
        // Takes the tick off, since the number box is locked while it is on and the saved memo has
        // to be called up by its number.
        w->chkNew->click();
        w->txtVoucher->setText(QStringLiteral("CM000042"));
        ui.expectBox(QStringLiteral("Credit Memo number already exists. Do you wish to edit?"), orl::forms::Yes);
        bool cancel = false;
        w->txtVoucher_Validate(cancel);
        ASSERT_FALSE(cancel);
        // Redated into April, an open month; the work goes on in the journal.
        w->dtpInvDate->setDate(QDate(2026, 4, 2));
        // The new date lies in an open month, so a check of the date in the window alone would let
        // the save through. The refusal has to come from the memo's stored period, 202603.
        w->dtpDueDate->setDate(QDate(2026, 4, 2));
        w->grdAccounts->grdGrid()->setFocus();
        QApplication::processEvents();
        if (c.meanwhile)
            other.Execute(QString::fromLatin1(c.meanwhile));
        else
            other.Call(QStringLiteral("sp_PostAPtoGL"), {QStringLiteral("202603"), QStringLiteral("OTHER")});
        // Taken after the other workstation's change, so it holds that change and nothing of this
        // window's. The save must leave the same text behind, with neither the April period nor a
        // journal line added or lost.
        const QString before = table(QStringLiteral("SELECT group_concat(Voucher || ':' || Amount || ':' || Period || ':' || "
                                                    "Posted || ':' || Cancelled) FROM AP")) +
                               u'|' + table(QStringLiteral("SELECT COUNT(*) FROM APDT"));
        if (c.asks)
            ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
        ui.expectBox(QString::fromLatin1(c.message));
        // The save itself, past the number box's own check.
        w->cmdOption_0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(table(QStringLiteral("SELECT group_concat(Voucher || ':' || Amount || ':' || Period || ':' || "
                                       "Posted || ':' || Cancelled) FROM AP")) +
                      u'|' + table(QStringLiteral("SELECT COUNT(*) FROM APDT")),
                  before);
        // The refused save must have ended its transaction. One left open would show here as a
        // depth above zero.
        EXPECT_EQ(db.cn().transactionDepth(), 0);
    }
}

// A memo of a closed month is neither opened for editing nor redated.
TEST_F(CreditMemoTest, AClosedMonthsMemoDoesNotOpenForEditing)
{
    // Here the month closes before the memo is opened, so the refusal comes from the number box
    // and not from the save, and no question about editing is expected.
    auto w = openMemo();
    fillMemo(*w);
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    w->cmdOption_0_Click();
    // The month closed holds the journals of the fixture's live vouchers too.
    db.exec(QStringLiteral("INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES "
                           "('2026030001', 1, '5101', 10000000, 0, '202603'), ('2026030001', 2, '2010', 0, 10000000, '202603'), "
                           "('2026030003', 1, '5101', 10000000, 0, '202603'), ('2026030003', 2, '2010', 0, 10000000, '202603');"));
    db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {QStringLiteral("202603"), QStringLiteral("TESTER")});
    w->chkNew->click();
    w->txtVoucher->setText(QStringLiteral("CM000042"));
    ui.expectBox(QStringLiteral("Credit Memo CM000042 belongs to a closed month and can no longer be edited."));
    bool cancel = false;
    w->txtVoucher_Validate(cancel);
    // With cancel set the number is not accepted, and the window must not have gone into EDIT,
    // from which a save could overwrite the memo.
    EXPECT_TRUE(cancel);
    EXPECT_NE(w->TransType, QStringLiteral("EDIT"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Covers the invoice grid from typing to saving and reopening: which lines count towards the
// amount, what is filled in for them, and how they come back.
TEST_F(CreditMemoTest, InvoiceLinesAtTheSiteThatKeepsThem)
{
    // Set before the window is made, because the invoice tab is already looked for right after it
    // opens. Under the fixture's DEMO that tab is absent.
    module1::Client = QStringLiteral("QEX");
    auto w = openMemo();
    ASSERT_NE(w->tabVoucher->indexOf(w->fraReferences), -1);
    fillMemo(*w, "350");
    w->tabVoucher->setCurrentWidget(w->fraReferences);
    w->grdInvoice->setRows(4);
    enter(w->grdInvoice, 1, frmCreditMemoEntry::invNo, QStringLiteral("SI-1"));
    enter(w->grdInvoice, 1, frmCreditMemoEntry::invAmount, QStringLiteral("200"));
    enter(w->grdInvoice, 2, frmCreditMemoEntry::invAmount, QStringLiteral("999"));   // no number: not counted
    enter(w->grdInvoice, 3, frmCreditMemoEntry::invNo, QStringLiteral("SI-2"));
    enter(w->grdInvoice, 3, frmCreditMemoEntry::invDate, QStringLiteral("03/01/2026"));
    enter(w->grdInvoice, 3, frmCreditMemoEntry::invAmount, QStringLiteral("150"));
    // 200 and 150 make 350. The 999 on the line without an invoice number would bring the total to
    // 1,349 if it were counted.
    EXPECT_EQ(module1::Value(w->txtAmount->text()), orl::Money::fromInt(350));
    EXPECT_EQ(module1::Value(w->lblTotInvoice->text()), orl::Money::fromInt(350));
    // The date of the memo goes to a line whose date was not typed.
    EXPECT_EQ(orl::controls::readDate(w->grdInvoice->GetText(1, frmCreditMemoEntry::invDate)), QDate(2026, 3, 5));
    // An invoice number the books could not keep whole is refused as typed.
    ui.expectBox(QStringLiteral("Please limit length to 25 chars."));
    // Twenty-six characters, one more than the limit.
    enter(w->grdInvoice, 2, frmCreditMemoEntry::invNo, QString(26, u'A'));
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The refused text stays in the cell's box, and the save would check it
    // again, until it is mended: emptied here.
    w->grdInvoice->txtEntry()->clear();
    QTest::keyClick(w->grdInvoice->txtEntry(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w->grdInvoice->GetText(2, frmCreditMemoEntry::invNo).isEmpty());
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    w->cmdOption_0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The empty second line is not written, and the others keep their grid positions, hence SeqNo
    // 1 and 3. The ifnull matters because joining a NULL date would make the whole line NULL, and
    // group_concat would silently drop it.
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(SeqNo || ':' || Invoice || ':' || ifnull(InvDate, '-') || ':' || "
                                   "Amount || ':' || Source, ',') FROM (SELECT * FROM INVOICE ORDER BY SeqNo)")),
              QStringLiteral("1:SI-1:2026-03-05:2000000:AP,3:SI-2:2026-03-01:1500000:AP"));

    // Reopened, every invoice line comes back and sets the amount.
    w->chkNew->click();
    w->txtVoucher->setText(QStringLiteral("CM000042"));
    ui.expectBox(QStringLiteral("Credit Memo number already exists. Do you wish to edit?"), orl::forms::Yes);
    bool cancel = false;
    w->txtVoucher_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(w->grdInvoice->GetText(1, frmCreditMemoEntry::invNo), QStringLiteral("SI-1"));
    // The line saved with SeqNo 3 comes back as the second line: reopening fills the grid without
    // the gap.
    EXPECT_EQ(w->grdInvoice->GetText(2, frmCreditMemoEntry::invNo), QStringLiteral("SI-2"));
    EXPECT_EQ(module1::Value(w->txtAmount->text()), orl::Money::fromInt(350));
}

// A number too large for the reader, typed into the Amount box and left with
// Tab: the box says so and keeps the focus; the program goes on, and a number
// in range then passes.
TEST_F(CreditMemoTest, AnAmountPastTheRangeIsRefusedInItsBox)
{
    auto w = openMemo();
    fillMemo(*w);
    // The box needs the real focus, since the check under test runs when Tab leaves it. Setting
    // the text from code would not go that way.
    w->txtAmount->setFocus();
    QApplication::processEvents();
    w->txtAmount->selectAll();
    QTest::keyClicks(w->txtAmount, QStringLiteral("99999999999999999999"));
    ui.expectBox(QStringLiteral("The number is too large."));
    QTest::keyClick(w->txtAmount, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    // The message has to be the box's own refusal, not the one titled Application Error.
    EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtAmount);
    EXPECT_EQ(w->txtAmount->text(), QStringLiteral("99999999999999999999"));

    // Selects the refused digits so that the new ones replace them instead of being added to them.
    w->txtAmount->selectAll();
    QTest::keyClicks(w->txtAmount, QStringLiteral("500"));
    QTest::keyClick(w->txtAmount, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_NE(QApplication::focusWidget(), w->txtAmount);
    // Leaving the box with a number in range also rewrites it in the amount format.
    EXPECT_EQ(w->txtAmount->text(), module1::FormatAmount(orl::Money::fromInt(500)));
}

// Saves a memo, reopens it, lowers it from 500 to 300 and saves again. The second save must
// replace the first one's rows under the same number.
TEST_F(CreditMemoTest, ReopenedMemoIsEditedInPlace)
{
    auto w = openMemo();
    fillMemo(*w);
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    w->cmdOption_0_Click();
    w->chkNew->click();
    ASSERT_FALSE(w->chkNew->isChecked());

    w->txtVoucher->setText(QStringLiteral("CM000042"));
    ui.expectBox(QStringLiteral("Credit Memo number already exists. Do you wish to edit?"), orl::forms::Yes);
    bool cancel = false;
    w->txtVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w->TransType, QStringLiteral("EDIT"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Edit Voucher"));
    EXPECT_EQ(w->txtReference->text(), QStringLiteral("2026030001"));
    // Stored as -5000000 but shown as a positive 500: the sign is turned on the way in and back
    // again on the way out.
    EXPECT_EQ(module1::Value(w->txtAmount->text()), orl::Money::fromInt(500));
    EXPECT_EQ(w->cboTerms->currentText(), QStringLiteral("30 DAYS"));
    EXPECT_EQ(w->cboType->currentText(), QStringLiteral("TRADE"));
    EXPECT_EQ(w->dtpInvDate->date(), QDate(2026, 3, 5));
    EXPECT_EQ(w->grdAccounts->GetText(2, frmCreditMemoEntry::acCode), QStringLiteral("5101"));

    // The amount, the debit and the credit are all changed together, because a save with unequal
    // debit and credit is refused.
    w->txtAmount->setText(QStringLiteral("300"));
    w->grdAccounts->SetText(1, frmCreditMemoEntry::acDebit, QStringLiteral("300"));
    w->grdAccounts->SetText(2, frmCreditMemoEntry::acCredit, QStringLiteral("300"));
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    w->cmdOption_0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT Amount FROM AP WHERE Voucher = 'CM000042'")), QStringLiteral("-3000000"));
    // Still two lines, not four: the old journal lines are replaced, not added to.
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM APDT WHERE Voucher = 'CM000042'")), QStringLiteral("2"));
    // The first save moved the counter to 43. Saving an edit draws no number and leaves it there.
    EXPECT_EQ(table(QStringLiteral("SELECT CreditMemo FROM SYS")), QStringLiteral("43"));
    // The first save logged its own line, so the newest entry is picked by the highest LogID.
    EXPECT_EQ(table(QStringLiteral("SELECT Action FROM tbAuditLog ORDER BY LogID DESC LIMIT 1")),
              QStringLiteral("Edited on AP Voucher : CM000042"));
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Edited Credit Memo: CM000042'")),
              QStringLiteral("1"));
}

// Two workstations open the same memo: the copy older than the other's save
// is refused and keeps what was typed.
TEST_F(CreditMemoTest, AnOlderCopyDoesNotReplaceALaterSave)
{
    {
        auto w = openMemo();
        fillMemo(*w);
        ui.expectBox(QStringLiteral("CM000042 successfully saved."));
        w->cmdOption_0_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Opens a window of its own on the saved memo and hands it back in edit mode. The tick needs
    // no click here, as a fresh window starts with it off.
    auto edit = [&] {
        auto w = openMemo();
        w->txtVoucher->setText(QStringLiteral("CM000042"));
        ui.expectBox(QStringLiteral("Credit Memo number already exists. Do you wish to edit?"), orl::forms::Yes);
        bool cancel = false;
        w->txtVoucher_Validate(cancel);
        EXPECT_FALSE(cancel);
        return w;
    };
    // Both windows load the memo before either saves, so a holds the state from before b's save.
    auto a = edit(), b = edit();
    b->txtDescription->setPlainText(QStringLiteral("Saved at B"));
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    b->cmdOption_0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    a->txtDescription->setPlainText(QStringLiteral("Saved at A"));
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    // Answering Yes to the overwrite question does not get past this check: the older copy is
    // refused all the same.
    ui.expectBox(QStringLiteral("Credit Memo CM000042 was saved at another workstation since you opened it. Nothing was "
                                "saved; open it again."));
    a->cmdOption_0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT Particular FROM AP WHERE Voucher = 'CM000042'")), QStringLiteral("Saved at B"));
    EXPECT_EQ(a->txtDescription->toPlainText(), QStringLiteral("Saved at A"));
    EXPECT_FALSE(ui.programEnded());
}

// Memos that may no longer be edited are refused as soon as their number is entered, each with its
// own reason and without the question about editing.
TEST_F(CreditMemoTest, PaidPostedAndCancelledMemosDoNotOpen)
{
    // CM000004 is both posted and cancelled. Its expected message speaks of the cancellation, so
    // that state has to be reported ahead of the posting.
    db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Amount, Posted, Cancelled) VALUES "
                           "('CM000001', 'V001', -10000, 0, 0), ('CM000002', 'V001', -10000, 1, 0),"
                           "('CM000003', 'V001', -10000, 0, 0), ('CM000004', 'V001', -10000, 1, 1);"
                           "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('CM000001', 'CV1', -10000);"));
    // The cancellation of the AP book is what cancels a memo.
    module1::Connection->Call(QStringLiteral("sp_APVCancel"), {QStringLiteral("CM000003")});
    struct Case {
        const char *memo, *message;
    } cases[] = {
        {"CM000001", "Check has been prepared for the Credit Memo Number. You can no longer edit it."},
        {"CM000002", "Credit Memo number was already posted! Please enter another."},
        {"CM000003", "Credit Memo number was cancelled! Please enter another."},
        {"CM000004", "Credit Memo number was cancelled! Please enter another."},
    };
    // One window serves all the cases, so a refusal must also leave it fit to take the next
    // number.
    auto w = openMemo();
    for (const Case &c : cases) {
        w->txtVoucher->setText(QString::fromLatin1(c.memo));
        ui.expectBox(QString::fromLatin1(c.message));
        bool cancel = false;
        w->txtVoucher_Validate(cancel);
        EXPECT_TRUE(cancel) << c.memo;
        EXPECT_NE(w->TransType, QStringLiteral("EDIT")) << c.memo;
        EXPECT_TRUE(ui.done()) << c.memo << ui.pending().toStdString();
    }
}

// Ignore throws away a filled memo with no box expected, empties the entry and leaves a line in
// the user log.
TEST_F(CreditMemoTest, IgnoreClearsWithoutAsking)
{
    auto w = openMemo();
    fillMemo(*w);
    w->cmdOption_1_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->txtReference->text().isEmpty());
    EXPECT_TRUE(w->txtVendorID->text().isEmpty());
    EXPECT_TRUE(w->grdAccounts->GetText(1, frmCreditMemoEntry::acCode).isEmpty());
    // The tick stays, and the caption shows the number again.
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("(CM000042)"));
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Ignore changes in Credit Memo'")),
              QStringLiteral("1"));
}

} // namespace
} // namespace orltest_creditmemo
