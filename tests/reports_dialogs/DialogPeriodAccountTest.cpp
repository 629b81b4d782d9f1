// The period-and-account dialogs as a person uses them: the months and
// account of "Report Options" with its cost-center field locked and unlocked
// by the account chosen, and the bank reports "Select Period / Account Code"
// prints with their values and rows; the general ledger's detailed report.
#include "controls/SearchListing.h"
#include "controls/frmSearch.h"
#include "core/module1.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectPeriodAccount.h"
#include "reports/frmSelectPeriodAccountCstCtr.h"
#include "reports/modReports.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogPeriodAccountTest {

using orltest::UiDriver;


// Works the two period-and-account dialogs, and the reports printed from them, against one small
// set of books. SetUp loads this SQL and posts its months to the ledger; each dialog test then
// registers callbacks with the UiDriver before opening a window, nesting further ones for the
// listings, boxes and viewers that open on top. The viewer callback copies what was printed into
// Shown records, which are checked once the dialogs have closed. Amounts are whole
// ten-thousandths, so 25000 prints as 2.50. The company, period and current report are module1
// globals shared with the dialogs.
const char *kBooks = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('NUR', 'Nursing Service'), ('LAB', 'Laboratory');
INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup, Subsidiary) VALUES
 ('1020', 'Cash in Bank - Harbor Current', 'AS', 'C', 'CIB', 0),
 ('1030', 'Cash in Bank - Other', 'AS', 'C', 'CIB', 0),
 ('5010', 'Salaries - Nursing', 'EX', 'O', 'EXP', 1),
 ('5020', 'Supplies Expense', 'EX', 'O', 'EXP', 0);
INSERT INTO BANK (BankId, Description, Acct, Status) VALUES (1, 'Harbor Current', '1020', 'A'), (2, 'Other Bank', '1030', 'A');
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, BankId, Cancelled, Released) VALUES
 ('CV-0101', '000101', '2024-05-02', 'Medisupply Trading', 950000, '1020', 1, 0, 0),
 ('CV-0102', '000102', '2024-05-03', 'Harbor Office Depot', 330000, '1020', 1, 0, 1),
 ('CV-0103', '000103', '2024-05-04', 'Cancelled Payee', 440000, '1020', 1, 1, 0),
 ('CV-0104', '000104', '2024-06-01', 'June Payee', 120000, '1020', 1, 0, 0),
 ('CV-0201', '700001', '2024-05-05', 'Other Bank Payee', 220000, '1030', 2, 0, 0),
 ('CV-0090', '000090', '2024-04-20', 'April Supplier', 1250000, NULL, 1, 0, 0);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Dept, Description, Debit, Credit, Period) VALUES
 ('CV-0101', 1, '5020', '', 'Supplies', 950000, 0, '202405'),
 ('CV-0101', 2, '1020', '', 'Check to Medisupply', 0, 950000, '202405');
INSERT INTO CDB (CVNo, CVDate, VendorID, Payee, Period, Cancelled) VALUES
 ('CV-0101', '2024-05-02', '', 'Medisupply Trading', '202405', 0);
INSERT INTO JVDT (Batch, SeqNo, Code, Dept, Description, Debit, Credit) VALUES
 ('JV-0501', 1, '1020', '', 'Bank service charge', 0, 25000), ('JV-0501', 2, '5020', '', 'Bank charge', 25000, 0),
 ('JV-0502', 1, '1020', '', 'Interest earned', 61500, 0), ('JV-0502', 2, '5020', '', 'Interest', 0, 61500),
 ('JV-0401', 1, '1020', '', 'April charge', 0, 10000), ('JV-0401', 2, '5020', '', 'Bank charge', 10000, 0),
 ('JV-0101', 1, '5010', 'NUR', 'January payroll', 10000000, 0), ('JV-0101', 2, '1020', '', 'Payroll paid', 0, 10000000),
 ('JV-0301', 1, '5010', 'NUR', 'March payroll', 10500000, 0), ('JV-0301', 2, '1020', '', 'Payroll paid', 0, 10500000),
 ('JV-0701', 1, '5010', 'NUR', 'July payroll', 7770000, 0), ('JV-0701', 2, '1020', '', 'Payroll paid', 0, 7770000);
INSERT INTO JV (Batch, BatchDate, Period, Particular, Cancelled) VALUES
 ('JV-0501', '2024-05-31', '202405', 'Bank service charge', 0), ('JV-0502', '2024-05-31', '202405', 'Interest earned', 0),
 ('JV-0401', '2024-04-30', '202404', 'April charge', 0), ('JV-0101', '2024-01-31', '202401', 'January payroll', 0),
 ('JV-0301', '2024-03-31', '202403', 'March payroll', 0), ('JV-0701', '2024-07-31', '202407', 'July payroll', 0);
)SQL";

// A copy of what one viewer showed. It has to be a copy, because the viewer closes and
// module1::CurrentReport is replaced before the test looks at it.
struct Shown {
    QString caption, file;
    QStringList values;
    QString text;
};

class DialogPeriodAccount : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        // The bank dialog opens on the last day of this period, so 202405 is what makes its picker
        // start at May 31, 2024.
        module1::GLPeriod = QStringLiteral("202405");
        module1::SelectedPeriod.clear();
        module1::CurrentReport.reset();
        // Report templates are looked up below the program folder, here the source tree. A test
        // that points it elsewhere relies on TearDown to put it back.
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
        // Must come before the postings below, which work on the rows inserted here.
        db.exec(QString::fromLatin1(kBooks));
        // The months the ledger holds are closed as the books close them.
        db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {QStringLiteral("202405"), QStringLiteral("TESTER")});
        // These are all the months that have journal entries in the books. July is posted as well,
        // so its absence from a report up to June comes from the report's range and not from a
        // missing posting.
        for (const char *month : {"202401", "202403", "202404", "202405", "202407"})
            db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {QString::fromLatin1(month), QStringLiteral("JV"), QStringLiteral("TESTER")});
    }
    void TearDown() override
    {
        // The report is global; it is dropped here while the fixture's database still exists, as
        // members are destroyed only after TearDown.
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
    }
    // Announces one viewer and appends its contents to seen. The vector is captured by reference,
    // so it must outlive the dialog that prints, and each expected report needs its own call made
    // before the print starts.
    void expectViewer(std::vector<Shown> &seen)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            Shown s;
            s.caption = v->windowTitle();
            // Only the bare file name is kept, so the check does not depend on where the program
            // folder lies.
            s.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            // The values keep the order of the report's parameters, and tests address them by
            // position: 3 is the account, 4 its title.
            for (const auto &p : module1::CurrentReport->ParameterFields())
                s.values << p.value().toString();
            s.text = v->CRViewer1->document().text();
            seen.push_back(s);
            // Closes the viewer, so that the print call waiting on it returns to the dialog below.
            d->reject();
        });
    }
    // Picks the row with this code in an open search listing. It is static so that callbacks
    // without captures can call it.
    static void pickCode(QDialog *d, const QString &code)
    {
        auto *s = static_cast<SearchListing *>(d);
        // Runs the event loop briefly, so work the listing has queued is done before its rows are
        // read.
        QTest::qWait(10);
        // Row 0 holds no entry, so the search starts at 1; column 2 is the code.
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == code) {
                s->setCurrentRow(r);
                s->cmdSelect->click();
                return;
            }
        // A missing code is recorded as a failure and the listing is still closed, otherwise the
        // modal window would stay open and the test would hang.
        ADD_FAILURE() << "not listed: " << code.toStdString();
        s->cmdCancel->click();
    }

    orltest::TestDb db;
    UiDriver ui;
};

using Options = frmSelectPeriodAccountCstCtr;

TEST_F(DialogPeriodAccount, OptionsOpenOnThePassedMonthsAndAnswerByHowTheyClose)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char *start, *end, *account, *cc;
        QDate shownStart, shownEnd;
        bool ccLocked;
        int button;   // 0 OK, 1 Cancel, 2 Escape, -1 close box
        int answer;
    };
    // Cancel and Escape both answer 2 and the close box answers 0. The department is locked when
    // no account is passed and open for 5010, which has cost centers.
    const Case cases[] = {
        {"", "", "", "", today, today, true, -1, 0},
        {"202401", "202406", "5010", "NUR", QDate(2024, 1, 1), QDate(2024, 6, 1), false, 1, 2},
        // A text that is no number leaves the picker at today; month 13 is next January.
        {"Jan 2024", "202413", "", "", today, QDate(2025, 1, 1), true, 2, 2},
    };
    // One dialog object serves all cases, so this also checks that nothing carries over: the last
    // case passes no account after one with 5010 and NUR, and must show empty fields and a locked
    // department.
    Options dialog;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + "/" + c.end + " button " + std::to_string(c.button));
        QString start = QString::fromLatin1(c.start), end = QString::fromLatin1(c.end);
        QString account = QString::fromLatin1(c.account), cc = QString::fromLatin1(c.cc);
        ui.expectModal(QStringLiteral("frmSelectPeriodAccountCstCtr"), [&](QDialog *d) {
            auto *f = static_cast<Options *>(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Report Options"));
            EXPECT_EQ(f->Label4->text(), QStringLiteral("Department :"));
            EXPECT_EQ(f->dtpStart->displayFormat(), QStringLiteral("MMM yyyy"));
            // Only year and month are compared, because the texts passed in carry no day.
            EXPECT_EQ(f->dtpStart->date().toString(QStringLiteral("yyyyMM")),
                      c.shownStart.toString(QStringLiteral("yyyyMM")));
            EXPECT_EQ(f->dtpEnd->date().toString(QStringLiteral("yyyyMM")),
                      c.shownEnd.toString(QStringLiteral("yyyyMM")));
            EXPECT_EQ(f->txtAccount->text(), QString::fromLatin1(c.account));
            EXPECT_EQ(f->txtCstCtr->text(), QString::fromLatin1(c.cc));
            EXPECT_EQ(f->txtCstCtr->isReadOnly(), c.ccLocked);
            // Changes the start month on purpose. As no case here presses OK, the edit must be
            // thrown away and the caller's text come back untouched.
            f->dtpStart->setDate(QDate(2020, 2, 1));
            if (c.button == 0 || c.button == 1)
                (c.button == 0 ? f->OKButton : f->CancelButton)->click();
            else if (c.button == 2)
                QTest::keyClick(f, Qt::Key_Escape);
            else
                f->close();
        });
        EXPECT_EQ(dialog.ShowDialog(start, end, account, cc), c.answer);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(start, QString::fromLatin1(c.start));
        EXPECT_EQ(end, QString::fromLatin1(c.end));
        EXPECT_EQ(account, QString::fromLatin1(c.account));
        EXPECT_EQ(cc, QString::fromLatin1(c.cc));
    }
}

TEST_F(DialogPeriodAccount, AnAccountWithCostCentersUnlocksTheDepartmentAndOkHandsBackAll)
{
    Options dialog;
    QString start, end, account, cc;
    ui.expectModal(QStringLiteral("frmSelectPeriodAccountCstCtr"), [&](QDialog *d) {
        auto *f = static_cast<Options *>(d);
        // The day is dropped on the way out, so June 15 comes back as 202406.
        f->dtpStart->setDate(QDate(2024, 6, 15));
        f->dtpEnd->setDate(QDate(2024, 2, 10));   // before the start: handed back as chosen
        f->txtAccount->setFocus();
        QTest::keyClicks(f->txtAccount, QStringLiteral("5010"));
        // Leaving the account field is what checks it. 5010 has Subsidiary 1 in the books, so the
        // department is unlocked by the time it takes the focus and can be typed into.
        f->txtCstCtr->setFocus();
        EXPECT_FALSE(f->txtCstCtr->isReadOnly());
        EXPECT_TRUE(f->txtCstCtr->hasFocus());
        // A description prefix opens the "Cost Center" listing when the field is left.
        QTest::keyClicks(f->txtCstCtr, QStringLiteral("Nurs"));
        // Announced before the mouse click, since the listing opens during it, when the focus
        // leaves the department.
        ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *s) {
            EXPECT_EQ(static_cast<frmSearch *>(s)->SearchCaption, QStringLiteral("Cost Center"));
            pickCode(s, QStringLiteral("NUR"));
        });
        // A mouse click moves the focus to the button and so triggers the check of the department.
        // Calling click() would press the button without the field being left.
        QTest::mouseClick(f->OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowDialog(start, end, account, cc), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(start, QStringLiteral("202406"));
    EXPECT_EQ(end, QStringLiteral("202402"));
    EXPECT_EQ(account, QStringLiteral("5010"));
    EXPECT_EQ(cc, QStringLiteral("NUR"));

    // The close box after an earlier OK still hands back what was passed.
    QString s2 = QStringLiteral("202401"), e2 = QStringLiteral("202402"), a2, c2;
    ui.expectModal(QStringLiteral("frmSelectPeriodAccountCstCtr"), [](QDialog *d) { d->close(); });
    // The same object answered 1 a moment ago; an answer or month kept from that run would show up
    // here.
    EXPECT_EQ(dialog.ShowDialog(s2, e2, a2, c2), 0);
    EXPECT_EQ(s2, QStringLiteral("202401"));
    EXPECT_TRUE(a2.isEmpty());
}

// Enter in a code box looks up what was typed, though a "..." follows it:
// the account by its code, the cost center by the start of its name.
TEST_F(DialogPeriodAccount, EnterLooksUpTheTypedAccountAndCostCenter)
{
    Options dialog;
    QString start, end, account, cc;
    ui.expectModal(QStringLiteral("frmSelectPeriodAccountCstCtr"), [&](QDialog *d) {
        auto *f = static_cast<Options *>(d);
        f->activateWindow();
        // Key and focus events depend on the window being active, so the test waits for that
        // before typing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->txtAccount->setFocus();
        QTest::keyClicks(f->txtAccount, QStringLiteral("5010"));
        // A full account code is resolved without a listing, so no window is announced for this
        // Enter. The department is unlocked though the focus has not been moved by the test.
        QTest::keyClick(f->txtAccount, Qt::Key_Return);
        EXPECT_FALSE(f->txtCstCtr->isReadOnly());
        f->txtCstCtr->setFocus();
        QTest::keyClicks(f->txtCstCtr, QStringLiteral("Nurs"));
        ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *s) {
            EXPECT_EQ(static_cast<frmSearch *>(s)->SearchCaption, QStringLiteral("Cost Center"));
            pickCode(s, QStringLiteral("NUR"));
        });
        QTest::keyClick(f->txtCstCtr, Qt::Key_Return);
        // The typed start of the name has been replaced by the code picked in the listing before
        // the field is left.
        EXPECT_EQ(f->txtCstCtr->text(), QStringLiteral("NUR"));
        // The listing took the activation while it was open, so the dialog is made active again
        // before the click on OK.
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        QTest::mouseClick(f->OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowDialog(start, end, account, cc), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(account, QStringLiteral("5010"));
    EXPECT_EQ(cc, QStringLiteral("NUR"));
}

TEST_F(DialogPeriodAccount, OptionsAccountChecksLockAndEmptyTheDepartment)
{
    Options dialog;
    // The blanks around LAB are deliberate: opening shows the text as passed, and the checks below
    // follow what happens to it.
    QString start, end, account = QStringLiteral("5010"), cc = QStringLiteral(" LAB ");
    ui.expectModal(QStringLiteral("frmSelectPeriodAccountCstCtr"), [&](QDialog *d) {
        auto *f = static_cast<Options *>(d);
        // The account passed in is enough to unlock the department; no field has been left yet.
        ASSERT_FALSE(f->txtCstCtr->isReadOnly());
        // Another account locks the department but leaves its text...
        f->txtAccount->setFocus();
        // Setting the text checks nothing by itself; the check runs when the focus moves on in the
        // next line. 5020 has Subsidiary 0, so the department locks.
        f->txtAccount->setText(QStringLiteral("5020"));
        f->txtCstCtr->setFocus();
        EXPECT_TRUE(f->txtCstCtr->isReadOnly());
        EXPECT_EQ(f->txtCstCtr->text(), QStringLiteral(" LAB "));
        // ...which leaving the locked field then empties.
        f->dtpEnd->setFocus();
        EXPECT_TRUE(f->txtCstCtr->text().isEmpty());

        // No such account: the lookup's message, the field keeps the focus, locked department.
        f->txtAccount->setFocus();
        f->txtAccount->setText(QStringLiteral("zz9"));
        // Announced before the focus moves, because the message appears while the account field is
        // being left.
        ui.expectBox(QStringLiteral("Item does not exists."));
        f->dtpStart->setFocus();
        EXPECT_TRUE(f->txtAccount->hasFocus());
        EXPECT_TRUE(f->txtCstCtr->isReadOnly());

        // An emptied account empties the department and leaves its lock alone.
        f->txtAccount->setText(QStringLiteral("5010"));
        f->txtCstCtr->setFocus();
        ASSERT_FALSE(f->txtCstCtr->isReadOnly());
        // Lower case and a trailing blank still find the cost center, and the field then takes the
        // code as the books have it: "lab " becomes "LAB".
        f->txtCstCtr->setText(QStringLiteral("lab "));
        f->txtAccount->setFocus();   // the department's check takes the exact code
        EXPECT_EQ(f->txtCstCtr->text(), QStringLiteral("LAB"));
        f->txtAccount->clear();
        f->dtpStart->setFocus();
        EXPECT_TRUE(f->txtCstCtr->text().isEmpty());
        // The lock still reflects 5010, the last account that was checked with a value.
        EXPECT_FALSE(f->txtCstCtr->isReadOnly());

        // A department no cost center begins: the message, and the focus stays.
        f->txtCstCtr->setFocus();
        // Neither "Nursing Service" nor "Laboratory" begins with this text, so there is nothing to
        // list and the message comes instead.
        f->txtCstCtr->setText(QStringLiteral("Pharm"));
        ui.expectBox(QStringLiteral("Item does not exists."));
        f->dtpEnd->setFocus();
        EXPECT_TRUE(f->txtCstCtr->hasFocus());
        // A valid code releases the focus again, so the move to the end date now succeeds.
        f->txtCstCtr->setText(QStringLiteral("NUR"));
        f->dtpEnd->setFocus();
        EXPECT_TRUE(f->dtpEnd->hasFocus());
        // Blanks around the values are dropped.
        f->txtAccount->setText(QStringLiteral("  5010 "));
        f->txtCstCtr->setText(QStringLiteral(" NUR "));
        // The focus is on the end date and click() does not move it, so the blanks are dropped by
        // OK itself and not by leaving the fields.
        f->OKButton->click();
    });
    EXPECT_EQ(dialog.ShowDialog(start, end, account, cc), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(account, QStringLiteral("5010"));
    EXPECT_EQ(cc, QStringLiteral("NUR"));
    // One box for the account zz9 and one for the department Pharm. A higher count would mean that
    // another step had raised a message.
    EXPECT_EQ(ui.boxes().size(), 2u);
}

TEST_F(DialogPeriodAccount, OptionsBrowseButtonsLookUpWithTheFieldText)
{
    Options dialog;
    QString start, end, account, cc;
    ui.expectModal(QStringLiteral("frmSelectPeriodAccountCstCtr"), [&](QDialog *d) {
        auto *f = static_cast<Options *>(d);
        // Locked: the department's button does nothing.
        QTest::mouseClick(f->cmdCstCtr, Qt::LeftButton);
        // The button searches with what stands in the field; "Sal" is the start of the description
        // "Salaries - Nursing" of account 5010.
        f->txtAccount->setText(QStringLiteral("Sal"));
        ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *s) { pickCode(s, QStringLiteral("5010")); });
        QTest::mouseClick(f->cmdAccount, Qt::LeftButton);
        EXPECT_EQ(f->txtAccount->text(), QStringLiteral("5010"));
        // A pick from the listing unlocks the department just as typing the code does, which the
        // next button needs.
        EXPECT_FALSE(f->txtCstCtr->isReadOnly());
        ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *s) { pickCode(s, QStringLiteral("LAB")); });
        QTest::mouseClick(f->cmdCstCtr, Qt::LeftButton);
        EXPECT_EQ(f->txtCstCtr->text(), QStringLiteral("LAB"));
        f->CancelButton->click();
    });
    EXPECT_EQ(dialog.ShowDialog(start, end, account, cc), 2);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The picked account stood in the field, but Cancel hands back only what was passed in.
    EXPECT_TRUE(account.isEmpty());
}

TEST_F(DialogPeriodAccount, BankReportsPrintTheirValuesAndRowsAndTheWindowStaysOpen)
{
    std::vector<Shown> seen;
    frmSelectPeriodAccount dialog;
    for (int task : {2, 3}) {
        // Task selects the report, 2 for unreleased checks and 3 for book adjustments, and must be
        // set before the dialog is shown.
        dialog.Task = task;
        ui.expectModal(QStringLiteral("frmSelectPeriodAccount"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectPeriodAccount *>(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Period / Account Code"));
            EXPECT_EQ(f->dtpPeriod->date(), QDate(2024, 5, 31));   // end of the GL period
            EXPECT_TRUE(f->txtEntity->text().isEmpty());
            f->txtEntity->setFocus();
            // The hint follows the focus, so each field is entered before its text is read.
            EXPECT_EQ(f->lblLabel3->text(), QStringLiteral("Select the account to be used for the report."));
            QTest::keyClicks(f->txtEntity, QStringLiteral("1020"));
            f->dtpPeriod->setFocus();
            EXPECT_EQ(f->lblLabel3->text(), QStringLiteral("Select the period for the report."));
            // Announced last before the print, when the account has already been checked by
            // leaving its field.
            expectViewer(seen);
            QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
            // Printing does not close the dialog. It has to be closed with cmdOption[1], or Show()
            // would not return.
            EXPECT_TRUE(f->isVisible());
            f->cmdOption[1]->click();
        });
        dialog.Show();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    ASSERT_EQ(seen.size(), 2u);
    // Both reports get the same six values. The picker's date goes in twice, as the period 202405
    // and as the month's last day in words, and the title is the description of account 1020.
    const QStringList values{QStringLiteral("Saint Orlan Hospital"), QStringLiteral("12 Riverside Road"),
                             QStringLiteral("202405"), QStringLiteral("1020"),
                             QStringLiteral("Cash in Bank - Harbor Current"), QStringLiteral("Month Ending May 31, 2024")};
    EXPECT_EQ(seen[0].file, QStringLiteral("ReconUnreleasedChecks.rpt"));
    EXPECT_EQ(seen[0].caption, QStringLiteral("Unreleased Checks"));
    EXPECT_EQ(seen[0].values, values);
    // Not released, not cancelled, of this bank, written by the month's end.
    for (const char *v : {"000101", "000090", "Medisupply Trading", "April Supplier", "220.00"}) {
        EXPECT_TRUE(seen[0].text.contains(QString::fromLatin1(v))) << v << "\n" << seen[0].text.toStdString();
    }
    // Each of these misses one condition: 000102 is released, 000103 cancelled, 000104 dated June
    // 1, and 700001 drawn on the other bank.
    for (const char *v : {"000102", "000103", "000104", "700001"}) {
        EXPECT_FALSE(seen[0].text.contains(QString::fromLatin1(v))) << v;
    }

    EXPECT_EQ(seen[1].file, QStringLiteral("BankAdjustments.rpt"));
    EXPECT_EQ(seen[1].caption, QStringLiteral("Cash In Bank - Book Adjustments"));
    EXPECT_EQ(seen[1].values, values);
    // The month's journal entries to the account; disbursements are no adjustments.
    for (const char *v : {"Bank service charge", "Interest earned", "2.50", "6.15"}) {
        EXPECT_TRUE(seen[1].text.contains(QString::fromLatin1(v))) << v << "\n" << seen[1].text.toStdString();
    }
    // The check belongs to the same account and month but comes from the disbursement book; the
    // April charge is a journal entry of the month before.
    for (const char *v : {"Check to Medisupply", "April charge"}) {
        EXPECT_FALSE(seen[1].text.contains(QString::fromLatin1(v))) << v;
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DialogPeriodAccount, EveryButtonStoresTheMonthAndOnlyTasksTwoAndThreePrint)
{
    frmSelectPeriodAccount dialog;
    struct Case { int task, button; const char *month; };
    // Button 4: Escape, which is Cancel.
    const Case cases[] = {{0, 0, "2024-02-10"}, {7, 0, "2023-11-01"}, {2, 3, "2024-03-31"}, {3, 1, "2022-08-08"},
                          {2, 4, "2021-07-15"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.task) + "/" + std::to_string(c.button));
        dialog.Task = c.task;
        // Emptied for each case, so the month found afterwards can only come from this press.
        module1::SelectedPeriod.clear();
        const QDate month = QDate::fromString(QString::fromLatin1(c.month), Qt::ISODate);
        ui.expectModal(QStringLiteral("frmSelectPeriodAccount"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectPeriodAccount *>(d);
            f->dtpPeriod->setDate(month);
            if (c.button == 4)
                QTest::keyClick(f, Qt::Key_Escape);
            else
                f->cmdOption[c.button]->click();
            // Read while the callback still runs: the month is stored by the press itself, also
            // when that press is Cancel or Escape.
            EXPECT_EQ(module1::SelectedPeriod, month.toString(QStringLiteral("yyyyMM")));
            // Only Cancel and Escape close the window; after the other buttons the callback has to
            // close it.
            EXPECT_EQ(f->isVisible(), c.button != 1 && c.button != 4);
            if (f->isVisible())
                f->cmdOption[1]->click();
        });
        dialog.Show();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DialogPeriodAccount, AnUnknownAccountGoesIntoTheReportAsTypedWithAnEmptyTitle)
{
    std::vector<Shown> seen;
    frmSelectPeriodAccount dialog;
    dialog.Task = 2;
    ui.expectModal(QStringLiteral("frmSelectPeriodAccount"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectPeriodAccount *>(d);
        f->txtEntity->setFocus();
        // Blanks and a quote are typed on purpose, to see that the lookup copes with them and that
        // the report receives them unchanged.
        QTest::keyClicks(f->txtEntity, QStringLiteral(" 9x' "));
        // The mouse click first takes the focus from the field, which brings this message, and
        // then prints. Both the box and the viewer are therefore announced before it.
        ui.expectBox(QStringLiteral("Item does not exists."));
        expectViewer(seen);
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);   // the focus is never kept
        // The browse button lists every account.
        ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *s) {
            // Row 0 plus the four accounts of the books make 5, so the odd text still in the field
            // does not narrow the list.
            EXPECT_EQ(static_cast<SearchListing *>(s)->gridRows(), 5);
            pickCode(s, QStringLiteral("1020"));
        });
        QTest::mouseClick(f->cmdEntity, Qt::LeftButton);
        EXPECT_EQ(f->txtEntity->text(), QStringLiteral("1020"));
        f->cmdOption[1]->click();
    });
    dialog.Show();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1u);
    // value() gives an empty string for a position that does not exist, so a short list fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(seen[0].values.value(3), QStringLiteral(" 9x' "));
    EXPECT_EQ(seen[0].values.value(4), QString());
}

TEST_F(DialogPeriodAccount, BankReconReportOpensItsTemplateWithTheSameValues)
{
    // A stand-in template that prints what it was given.
    QTemporaryDir program;
    // The template has to lie in a Reports folder below the program folder, the place where it is
    // looked up.
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Reports")));
    QFile rpt(program.filePath(QStringLiteral("Reports/BankReconReport.rpt")));
    ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
    rpt.write(R"({"format": "orlanbrooke-report 1", "title": "Bank Recon",
 "parameters": [{"name": "HospitalName", "type": "string"}, {"name": "HospAddress", "type": "string"},
  {"name": "@Period", "type": "string"}, {"name": "@GLBank", "type": "string"},
  {"name": "AccountName", "type": "string"}, {"name": "ReportRange", "type": "string"}],
 "tables": [], "source": {"query": "SELECT 1 AS One", "bind": []},
 "sections": [{"kind": "reportHeader", "height": 6, "objects": [
  {"type": "text", "x": 0, "y": 0, "w": 180, "h": 5, "text": "{?@Period}|{?@GLBank}|{?AccountName}|{?ReportRange}"}]}]})");
    // Closing writes out what is still buffered; the report would otherwise open an incomplete
    // file.
    rpt.close();
    modReports::SetProgramFolder(program.path());

    std::vector<Shown> seen;
    frmSelectPeriodAccount dialog;
    ui.expectModal(QStringLiteral("frmSelectPeriodAccount"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectPeriodAccount *>(d);
        f->dtpPeriod->setDate(QDate(2024, 2, 3));
        // The trailing blank reaches the report as typed, while the title is still found for
        // account 1020.
        f->txtEntity->setText(QStringLiteral("1020 "));
        // The report is started by a direct call below and not by a button, so this press is what
        // puts 202402 into SelectedPeriod.
        f->cmdOption[3]->click();   // Help stores the month
        expectViewer(seen);
        f->PrintBankReconReport();
        // Without its template the failure is shown and the window stays open.
        modReports::SetProgramFolder(QDir::tempPath() + QStringLiteral("/no-such-program-folder"));
        ui.expectBox(QString());
        // The second print runs with a folder that has no template, so no viewer is announced for
        // it and seen keeps its single entry.
        f->PrintBankReconReport();
        EXPECT_TRUE(f->isVisible());
        f->cmdOption[1]->click();
    });
    dialog.Show();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The failed print ends in an error box only; the program goes on and the dialog stays usable.
    EXPECT_FALSE(ui.programEnded());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, QStringLiteral("Bank Recon Report"));
    // The range text names the month's last day, so a picker set to February 3 gives February 29
    // in the leap year 2024.
    EXPECT_EQ(seen[0].values, (QStringList{QStringLiteral("Saint Orlan Hospital"), QStringLiteral("12 Riverside Road"),
                                           QStringLiteral("202402"), QStringLiteral("1020 "),
                                           QStringLiteral("Cash in Bank - Harbor Current"),
                                           QStringLiteral("Month Ending February 29, 2024")}));
    // Shows that the values arrive in the printed text and are not just set on the report; the
    // blank after 1020 survives as well.
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("202402|1020 |Cash in Bank - Harbor Current|Month Ending")));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
}

TEST_F(DialogPeriodAccount, GeneralLedgerDetailedListsTheAccountWithinTheMonths)
{
    // Opens the report directly, without a dialog, so the months and the range text are given here
    // by hand; the range text is printed as passed.
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportGLDetailed_Ver2.rpt")),
                             {{QStringLiteral("@Code"), QStringLiteral("5010")},
                              {QStringLiteral("Hospital"), module1::Company},
                              {QStringLiteral("Address"), module1::Address1},
                              {QStringLiteral("@Period1"), QStringLiteral("202401")},
                              {QStringLiteral("@Period2"), QStringLiteral("202406")},
                              {QStringLiteral("Range"), QStringLiteral("Jan 2024 to Jun 2024")}});
    ASSERT_TRUE(module1::CurrentReport);
    const QString text = module1::CurrentReport->render(db.cn()).text();
    // 2,050.00 is January plus March: 10000000 + 10500000 = 20500000 ten-thousandths. With July
    // included the total would be 2,827.00.
    for (const char *v : {"Saint Orlan Hospital", "Jan 2024 to Jun 2024", "Salaries - Nursing", "January payroll",
                          "March payroll", "2,050.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(v))) << v << "\n" << text.toStdString();
    // July lies after the last month asked for. The bank charge is in May and so within the
    // months, but its lines are on 1020 and 5020, not on 5010.
    for (const char *v : {"July payroll", "Bank service charge"}) {
        EXPECT_FALSE(text.contains(QString::fromLatin1(v))) << v;
    }
}


} // namespace orltest_DialogPeriodAccountTest
