// Two workstations edit the same master record: the later save never
// silently replaces the earlier one. The older copy is refused, its window
// keeps what was typed, and the record opened again saves.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "masters/frmBuildAcctClass.h"
#include "masters/frmBuildBank.h"
#include "masters/frmBuildCstCtr.h"
#include "masters/frmBuildDept.h"
#include "masters/frmBuildEquity.h"
#include "masters/frmBuildMOP.h"
#include "masters/frmBuildPCFundings.h"
#include "masters/frmBuildPayables.h"
#include "masters/frmBuildTerms.h"
#include "masters/frmTaxAccountCode.h"
#include "support/Keys.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QGroupBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orltest_test_masters_later_saves {

// Each test starts from one record per table, keyed by the code the test opens: 1, LAB, WI 150 or
// the year 2025. Every account that the bank, payable type, tax code and fund rows name is also in
// ACCTCODE, and the cost center's department is in DEPARTMENTS. Keep these in step when changing a
// row, so that a save that looks up its account still finds it.
const char *const kMasterRows = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description, DeptCode) VALUES ('LAB', 'Laboratory', '1');
INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank - Harbor'), ('1200', 'Inventory - Medicines'),
  ('1310', 'Input VAT'), ('2010', 'Vouchers Payable'), ('2105', 'Withholding Tax Payable - Expanded');
INSERT INTO APTYPE (Code, Description, Status, VATClass, AcctCode, APAcct, ITxAcctCode, DisAcctCode) VALUES
  ('1', 'TRADE - MEDICINES', 'A', '0', '1200', '2010', '1310', '');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 150', 'Professional fees low', 5, '2105');
INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) VALUES
  (1, 'Harbor Savings - Current', '1020', 'A', 1001, 'ChkHarbor.rpt');
INSERT INTO DEPARTMENTS (Code, Department) VALUES ('1', 'ANCILLIARY SERVICES');
INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) VALUES (1, '30 DAYS', 30, 'A', 0);
INSERT INTO MODESOFPAYMENT (PaymentID, Modes, Status) VALUES ('1', 'CHECK', 'A');
INSERT INTO PC_FundCodes (code, description, oTaxacct) VALUES ('1', 'Office Fund', '1020');
INSERT INTO AcctCodeClass (ClassID, Classification, Status) VALUES ('1', 'Hospital Services', 'A');
INSERT INTO EQUITY (ReportYear, CapitalStock) VALUES ('2025', 50000000000);
)SQL";

// Both workstations are played by two windows in one process over the same database, and one
// driver answers the message boxes of both.
class MastersLaterSaves : public ::testing::Test {
protected:
    // The order matters: the driver is the forms' backend before anything can show a box, the
    // employee code is set after the reset so that the reset cannot undo it, and the rows are in
    // the database before the parameters are loaded.
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QString::fromLatin1(kMasterRows));
        module1::Parameters().LoadParameters(module1::Client);
    }
    // The backend is a plain pointer to the fixture's own driver. It is cleared here because the
    // driver is destroyed with the fixture right after TearDown, and the pointer would otherwise
    // dangle into the next test.
    void TearDown() override { orl::forms::setBackend(nullptr); }
    // Reads straight from the database, so the checks on what was stored don't depend on what a
    // window shows.
    QString cell(const QString &sql, const QVariantList &params = {}) { return db.scalar(sql, params); }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// The record `code` on the edit tab, as a click on its row and on "Edit" show it.
void openRecord(FileMaintenanceWindow &w, const QString &code)
{
    // A window opened before is still on the edit tab, so it goes back to the list first. Calling
    // this again on the same window is how the tests reload a record after another window has
    // saved it.
    w.tabAcct->setCurrentIndex(0);
    // ASSERT leaves only this helper, not the test that called it. A code that isn't found is
    // reported here, the edit tab is not selected, and the caller goes on.
    ASSERT_TRUE(w.selectCode(code)) << code.toStdString();
    w.tabAcct->setCurrentIndex(1);
}

// The windows have either a one-line or a multi-line description box. A null txtDescription means
// the text goes into the multi-line one, where it is set whole instead of typed.
void typeDescription(FileMaintenanceWindow &w, const QString &text)
{
    if (w.txtDescription)
        orltest::typeInto(w.txtDescription, text);
    else
        w.txtDescriptionLines->setPlainText(text);
}

// Runs the same story over each code table: both windows open the record, B saves, A is refused,
// then A reopens and saves twice. A new code table needs only its seeded record and a row here.
TEST_F(MastersLaterSaves, AnOlderCopyOfACodeTableRecordIsRefused)
{
    // The query reads back the column that the window's description box is stored in, whose name
    // differs by table: Terms, Modes or TaxDesc, for example.
    struct Row {
        const char *name, *code, *saved, *query;
        std::function<std::unique_ptr<FileMaintenanceWindow>()> make;
    };
    // The argument only carries a type, so the null pointer passed in is never dereferenced. The
    // result is a factory and not a window, because each row needs two separate windows of its
    // class.
    auto make = [](auto *tag) {
        return [] { return std::unique_ptr<FileMaintenanceWindow>(orltest::openActive<std::remove_pointer_t<decltype(tag)>>()); };
    };
    const Row rows[] = {
        {"banks", "1", "Banks updated.", "SELECT Description FROM BANK WHERE BankId = 1", make((frmBuildBank *)nullptr)},
        {"cost centers", "LAB", "Code updated.", "SELECT Description FROM CSTCTR WHERE CstCtr = 'LAB'",
         make((frmBuildCstCtr *)nullptr)},
        {"departments", "1", "Code updated.", "SELECT Department FROM DEPARTMENTS WHERE Code = '1'",
         make((frmBuildDept *)nullptr)},
        {"terms", "1", "Terms updated.", "SELECT Terms FROM TERMS WHERE TermsID = 1", make((frmBuildTerms *)nullptr)},
        {"modes of payment", "1", "Mode of Payment updated.", "SELECT Modes FROM MODESOFPAYMENT WHERE PaymentID = '1'",
         make((frmBuildMOP *)nullptr)},
        {"payable types", "1", "Payable Type updated.", "SELECT Description FROM APTYPE WHERE Code = '1'",
         make((frmBuildPayables *)nullptr)},
        {"tax codes", "WI 150", "Withholding Tax Account file updated.",
         "SELECT TaxDesc FROM WTAXCODE WHERE TaxCode = 'WI 150'", make((frmTaxAccountCode *)nullptr)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString code = QString::fromLatin1(row.code);
        const QString query = QString::fromLatin1(row.query);
        auto a = row.make();
        auto b = row.make();
        // Both copies must be loaded before B saves. Were A opened after that save, it would hold
        // the current record and there would be nothing to refuse.
        openRecord(*a, code);
        openRecord(*b, code);
        typeDescription(*b, QStringLiteral("SAVED AT B"));
        // The box is announced before the click, because it comes up while the click is being
        // handled.
        ui.expectBox(QString::fromLatin1(row.saved));
        orltest::clickOn(b->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Without B's text in the table the rest proves nothing, so a failure here ends the whole
        // test, later rows included.
        ASSERT_EQ(cell(query), QStringLiteral("SAVED AT B"));

        typeDescription(*a, QStringLiteral("SAVED AT A"));
        // The code goes into the message as it was opened, so the cost center row expects it to
        // begin with 'LAB'.
        ui.expectBox(QStringLiteral("'%1' was saved at another workstation since you opened it. Nothing was saved; "
                                    "open it again.")
                         .arg(code));
        orltest::clickOn(a->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(cell(query), QStringLiteral("SAVED AT B"));
        // A refusal must leave A's entry alone: the typed text is still in the box and the edit
        // tab is still in front.
        EXPECT_EQ(a->description(), QStringLiteral("SAVED AT A"));
        EXPECT_EQ(a->tabAcct->currentIndex(), 1);

        // Opened again, the record is A's to change, and its own saves follow one another.
        openRecord(*a, code);
        EXPECT_EQ(a->description(), QStringLiteral("SAVED AT B"));
        // The second pass shows that A's own save, once the record is reopened, doesn't count as a
        // change from another workstation.
        for (const char *text : {"SAVED AT A", "SAVED AGAIN"}) {
            typeDescription(*a, QString::fromLatin1(text));
            ui.expectBox(QString::fromLatin1(row.saved));
            orltest::clickOn(a->cmdSave);
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(cell(query), QString::fromLatin1(text));
            openRecord(*a, code);
        }
    }
    EXPECT_FALSE(ui.programEnded());
}

// The fund window isn't a FileMaintenanceWindow, so it can't use openRecord or the table above and
// goes through the same steps by itself.
TEST_F(MastersLaterSaves, AnOlderCopyOfAPettyCashFundIsRefused)
{
    auto a = orltest::openActive<frmBuildPCFundings>();
    auto b = orltest::openActive<frmBuildPCFundings>();
    auto openFund = [](frmBuildPCFundings &w) {
        // Row 0 is the only seeded fund. The handler is called directly, with no mouse event, and
        // the check on the code proves that the record was loaded.
        w.grid_DblClick(0);
        ASSERT_EQ(w.txtCode->text(), QStringLiteral("1"));
    };
    openFund(*a);
    openFund(*b);
    orltest::typeInto(b->txtDesc, QStringLiteral("FUND B"));
    // No box is announced for a fund save that goes through; only the refusal further down has
    // one.
    orltest::clickOn(b->Command1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT description FROM PC_FundCodes WHERE code = '1'")), QStringLiteral("FUND B"));
    orltest::typeInto(a->txtDesc, QStringLiteral("FUND A"));
    ui.expectBox(QStringLiteral("Petty cash fund 1 was saved at another workstation since you opened it. Nothing was "
                                "saved; open it again."));
    orltest::clickOn(a->Command1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT description FROM PC_FundCodes WHERE code = '1'")), QStringLiteral("FUND B"));
    EXPECT_EQ(a->txtDesc->text(), QStringLiteral("FUND A"));
    // Opened again, it shows B's save and takes A's.
    openFund(*a);
    EXPECT_EQ(a->txtDesc->text(), QStringLiteral("FUND B"));
    orltest::typeInto(a->txtDesc, QStringLiteral("FUND A"));
    orltest::clickOn(a->Command1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT description FROM PC_FundCodes WHERE code = '1'")), QStringLiteral("FUND A"));
    EXPECT_FALSE(ui.programEnded());
}

// The master dialogs that are not code tables: each row opens the record in
// two windows as a person does, types a value and saves.
struct DialogRow {
    // The refusal is spelled out in full for each dialog, since the wording differs.
    const char *name, *saved, *refusal, *query;
    const char *values[3];   // B's, then A's refused and saved again, then A's next save
    // When false, the save loop at the end of the test makes one pass, and the third value is
    // never typed.
    bool staysOpen;          // the window stays open after a save, to save again
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget *)> open;
    std::function<void(QWidget *, const QString &)> type;
    std::function<void(QWidget *)> save;
    // Gives an empty string when the window no longer shows the record, so a window that closed or
    // left its edit tab fails the comparison with the typed value.
    std::function<QString(QWidget *)> shown;
};

// These dialogs are created with a plain new, so they are shown and made active here before any
// typing or clicking. The ASSERT ends only this helper.
void activate(QWidget *w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

TEST_F(MastersLaterSaves, AnOlderCopyOfAMasterDialogsRecordIsRefused)
{
    // The rows handle every dialog as a QWidget. The casts hold because each row's functions
    // receive only windows that the same row's make created.
    auto cls = [](QWidget *w) { return static_cast<frmBuildAcctClass *>(w); };
    auto eq = [](QWidget *w) { return static_cast<frmBuildEquity *>(w); };
    // The equity query divides by 10000 because the column holds amounts at that scale: a typed
    // 111 has to be stored as 1110000 to read back as 111, and the seeded 50000000000 stands for
    // 5000000.
    const DialogRow rows[] = {
        {"account classifications", "Account Code Classification updated.",
         "Classification 1 was saved at another workstation since you opened it. Nothing was saved; open it again.",
         "SELECT Classification FROM AcctCodeClass WHERE ClassID = '1'",
         {"SAVED AT B", "SAVED AT A", "SAVED AGAIN"}, true,
         [] { return std::unique_ptr<QWidget>(new frmBuildAcctClass); },
         [cls](QWidget *w) {
             activate(w);
             frmBuildAcctClass *c = cls(w);
             c->tabAcct->setCurrentIndex(0);
             // The class ID is in column 1 of the list, so the row is found by its ID and not by
             // its position.
             for (int i = 0; i < c->lvwList->topLevelItemCount(); ++i)
                 if (c->lvwList->topLevelItem(i)->text(1) == QStringLiteral("1"))
                     c->lvwList->setCurrentItem(c->lvwList->topLevelItem(i));
             ASSERT_NE(c->lvwList->currentItem(), nullptr);
             // The signal is emitted on the list itself, so no mouse position is needed. The tab
             // check that follows proves that the window reacted to it by going to the edit tab.
             emit c->lvwList->itemDoubleClicked(c->lvwList->currentItem(), 0);   // a double-click on the row
             ASSERT_EQ(c->tabAcct->currentIndex(), 1);
         },
         [cls](QWidget *w, const QString &t) { orltest::typeInto(cls(w)->txtDescription, t); },
         [cls](QWidget *w) { orltest::clickOn(cls(w)->cmdOpt_0); },
         [cls](QWidget *w) { return cls(w)->tabAcct->currentIndex() == 1 ? cls(w)->txtDescription->text() : QString(); }},
        {"equity", "Saving successful.",
         "The equity of 2025 was saved at another workstation since you opened it. Nothing was saved; open it again.",
         "SELECT CAST(CapitalStock / 10000 AS TEXT) FROM EQUITY WHERE ReportYear = '2025'",
         {"111", "222", "333"}, false,
         [] { return std::unique_ptr<QWidget>(new frmBuildEquity); },
         [eq](QWidget *w) {
             activate(w);
             orltest::typeInto(eq(w)->txtReportYear, QStringLiteral("2025"));
             orltest::clickOn(eq(w)->cmdEdit);   // leaving the year shows its figures
             // The figures can be typed only while this frame is enabled, so a year that didn't
             // open for editing is caught here and not at the save.
             ASSERT_TRUE(eq(w)->fraInfo->isEnabled());
         },
         [eq](QWidget *w, const QString &t) {
             // The other copy may have been the active window since this one was opened, so it is
             // made active again before the typing.
             activate(w);
             orltest::typeInto(eq(w)->txtCapitalStock, t);
         },
         [eq](QWidget *w) { orltest::clickOn(eq(w)->cmdSave); },
         [eq](QWidget *w) { return eq(w)->isVisible() ? eq(w)->txtCapitalStock->text() : QString(); }},
    };
    for (const DialogRow &row : rows) {
        SCOPED_TRACE(row.name);
        const QString query = QString::fromLatin1(row.query);
        auto a = row.make();
        auto b = row.make();
        row.open(a.get());
        row.open(b.get());
        row.type(b.get(), QString::fromLatin1(row.values[0]));
        ui.expectBox(QString::fromLatin1(row.saved));
        row.save(b.get());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // As with the code tables, A's refusal means something only once B's value is stored, so a
        // failure ends the test.
        ASSERT_EQ(cell(query), QString::fromLatin1(row.values[0]));

        // A's older copy is refused; its window keeps what was typed.
        row.type(a.get(), QString::fromLatin1(row.values[1]));
        ui.expectBox(QString::fromLatin1(row.refusal));
        row.save(a.get());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(cell(query), QString::fromLatin1(row.values[0]));
        EXPECT_EQ(row.shown(a.get()), QString::fromLatin1(row.values[1]));

        // Opened again, the record shows B's save and takes A's; the
        // window's own saves follow one another.
        auto c = row.make();
        // A new window is opened in place of A, which still holds its refused entry, so what is
        // shown next can only have come from the database.
        row.open(c.get());
        EXPECT_EQ(row.shown(c.get()), QString::fromLatin1(row.values[0]));
        // Starts at 1 because value 0 was B's. The classification window saves "SAVED AT A" and
        // then "SAVED AGAIN"; the equity window saves 222 and stops.
        for (int i = 1; i < (row.staysOpen ? 3 : 2); ++i) {
            // The first pass uses the record already opened above; a later one opens it again in
            // the same window, so each save starts from a freshly loaded copy.
            if (i > 1)
                row.open(c.get());
            row.type(c.get(), QString::fromLatin1(row.values[i]));
            ui.expectBox(QString::fromLatin1(row.saved));
            row.save(c.get());
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(cell(query), QString::fromLatin1(row.values[i]));
        }
    }
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_test_masters_later_saves
