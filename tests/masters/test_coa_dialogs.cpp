// The account and GL group dialogs as a person uses them: new, edit, delete,
// Ignore/Close, the refusals with their messages, and what a failed save or
// delete leaves behind.
#include "controls/SearchListing.h"
#include "core/module1.h"
#include "masters/frmBuildAcct_2.h"
#include "masters/frmBuildGLGroup_2.h"
#include "core/clsParameters.h"
#include "support/RefusedWrite.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_coa_dialogs {


using orl::forms::No;
using orl::forms::Yes;

// Works the account and GL group dialogs through their real modal loops and checks what the books,
// the user log and the driver's message boxes hold afterwards. SetUp hands the forms layer to `ui`
// and adds a few vendors, accounts and a group; `account` and `group` then open a dialog and run a
// test's lambda inside its loop. A box or listing has to be announced to `ui` before the click or
// key that raises it, because the call that raises it does not return until it is answered. The
// lambda must also leave the dialog closed, by a save, a delete or `reject()`, or the modal call
// never comes back. Results are read back as text through `q`, `lastLog` and `logsLike`.
class CoaDialogs : public ::testing::Test {
protected:
    // Runs before each test on a `db` built anew, so a test may change or delete these rows
    // without minding the others.
    void SetUp() override
    {
        // From here on the forms layer shows its dialogs and boxes through `ui`, which is what
        // lets `expectModal` and `expectBox` answer them; it has to stand before the first dialog
        // opens.
        orl::forms::setBackend(&ui);
        module1::EmployeeCode = QStringLiteral("E1002");
        // The rows carry values the tests lean on. SPARE has no accounts and no sub-groups, so it
        // can be deleted. 4990 holds 'X' in Mast_Dept and 2 in Subsidiary, which a save turns into
        // MAS and 0. 1990 is linked to vendor V01, so that clearing, replacing and deleting a link
        // can be seen.
        db.exec(QStringLiteral(
            "INSERT INTO VEND (VendorID, Company) VALUES ('V01', 'Calderon Drug Distributors');"
            "INSERT INTO VEND (VendorID, Company) VALUES ('V02', 'Harbor Medical Supply');"
            "INSERT INTO GLGROUP (GLGroup, Description, Type, Class, MainGroup) VALUES ('SPARE', 'Spare group', 'AS', 'C', '');"
            "INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup, Mast_Dept, Subsidiary, DefaultDept, "
            "  Classification, IsAPAccount, BdgtCat, IsBankAcct) VALUES "
            " ('4990', 'Other hospital income', 'IN', 'O', 'MINC', 'X', 2, '', '', 0, '', 0),"
            " ('1990', 'Unused asset', 'AS', 'C', 'PREP', '', NULL, '', '', 0, '', 0);"
            "INSERT INTO ACCTVEND (Acct, VendorID) VALUES ('1990', 'V01');"));
    }
    // Undoes what outlives the fixture: the backend pointer and the site name are both globals.
    void TearDown() override
    {
        // `ui` is a member and dies with the fixture right after this, so the forms layer must not
        // keep its address.
        orl::forms::setBackend(nullptr);
        // Put back here rather than at the end of the test that changes it, so that a test left
        // early does not pass its site on to the next one.
        module1::Client = savedClient;
    }

    // Runs the event loop for 10 ms, so that events still queued by a click or a focus change are
    // handled before the test looks at the result.
    static void settle() { QTest::qWait(10); }
    // The value comes back as text, also for a count, which is why the tests compare with "0" or
    // "1" in quotes.
    QString q(const QString &sql, const QVariantList &p = {}) { return db.scalar(sql, p); }
    // The highest LogID is the newest line, so this has to be read before another action writes to
    // the log.
    QString lastLog() { return q(QStringLiteral("select Activity from tbUserLogs order by LogID desc limit 1")); }
    // Counts the log lines beginning with `prefix`, as text. The prefix becomes part of a LIKE
    // pattern, so a "%" or "_" in it would match other characters too.
    QString logsLike(const QString &prefix)
    {
        return q(QStringLiteral("select count(*) from tbUserLogs where Activity like ? || '%'"), {prefix});
    }

    // The account dialog opened by the chart window and driven by `drive`.
    void account(const QString &code, const QString &group, const std::function<void(frmBuildAcct_2 *)> &drive)
    {
        // A dialog made for one use: it takes its account from `Code` and its group from
        // `GroupCode` when shown, so both are set before ShowModal. The code "NEW" opens an empty
        // account.
        frmBuildAcct_2 dialog;
        dialog.Code = code;
        dialog.GroupCode = group;
        // Queued before ShowModal, which blocks: `drive` runs from inside the dialog's own loop
        // while this function waits below.
        ui.expectModal(QStringLiteral("frmBuildAcct_2"), [&](QDialog *d) {
            auto *w = static_cast<frmBuildAcct_2 *>(d);
            // Checks on `hasFocus()` and the checks made on leaving a box depend on real focus
            // changes, and a widget has the focus only in the active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            drive(w);
        });
        orl::forms::ShowModal(&dialog);
        // An announced box or dialog that never came is still pending here and fails the test by
        // its name. Without this a message that had stopped appearing would go unnoticed.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Opens the group dialog and returns what ShowDialog returned: 1 after a save or a delete, 2
    // after it was closed or rejected. "NEW" opens an empty group; `type`, `cls` and `mainCode`
    // are what a new one starts from.
    int group(const QString &code, const QString &type, const QString &cls, const QString &mainCode,
              const std::function<void(frmBuildGLGroup_2 *)> &drive)
    {
        frmBuildGLGroup_2 dialog;
        ui.expectModal(QStringLiteral("frmBuildGLGroup_2"), [&](QDialog *d) {
            auto *w = static_cast<frmBuildGLGroup_2 *>(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            drive(w);
        });
        // Blocks until the lambda has closed the dialog, so `r` already tells how it ended when
        // the tests compare it.
        const int r = dialog.ShowDialog(code, type, cls, mainCode);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return r;
    }
    // Taking the focus first makes the box left behind run its leaving check; the check of `field`
    // itself waits until the focus moves on. The text is set whole, without key events, so a test
    // about typing uses `QTest::keyClicks` instead.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->setText(text);
    }
    // A real mouse click, which moves the focus to the button first and so sets off the leaving
    // check of the box being left. `QPushButton::click()` would skip that step.
    static void click(QPushButton *b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    // Writes the setting and reloads the parameters for the current site, so that a dialog opened
    // afterwards goes by the new value. The parameters belong to module1 and not to the fixture,
    // so a test that turns a setting on turns it off again at its end.
    void setting(const char *code, const char *value)
    {
        module1::Parameters().UpdateParameters(QString::fromLatin1(code), QString::fromLatin1(value), QString());
        module1::Parameters().LoadParameters(module1::Client);
    }

    // Declared before `ui`, so the books are built first and destroyed last, after the driver.
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    // Taken while the fixture is constructed, before SetUp and the test body run, so it is the
    // site as it was before a test changed it.
    QString savedClient = module1::Client;
};

// ---- Account dialog ----------------------------------------------------------

TEST_F(CoaDialogs, NewAccountIsSavedTrimmedWithItsVendorAndLogged)
{
    // Opened as from a chart group: with a group handed over, the new account belongs to it, so
    // the group box and its button are locked while the code stays open for typing.
    account(QStringLiteral("NEW"), QStringLiteral("PAYB"), [&](frmBuildAcct_2 *w) {
        EXPECT_EQ(w->txtGroup->text(), QStringLiteral("PAYB"));
        EXPECT_EQ(w->lblSchedule->text(), QStringLiteral("Trade and Other Payables"));
        EXPECT_FALSE(w->txtGroup->isEnabled());
        EXPECT_FALSE(w->cmdGroup->isEnabled());
        EXPECT_TRUE(w->txtAcctCode->isEnabled());
        EXPECT_TRUE(w->cboSubsidiary->isEnabled());
        // Nothing is chosen in the list at first; the save stores that as 0, as the last part of
        // the row checked below shows.
        EXPECT_EQ(w->cboSubsidiary->currentIndex(), -1);
        EXPECT_TRUE(w->optPosting->isChecked());
        EXPECT_FALSE(w->cmdDelete->isVisible());
        EXPECT_FALSE(w->cmbClass->isVisible());
        EXPECT_FALSE(w->chkIsAPAccount->isVisible());
        // The blanks on both sides are there to be trimmed; the row is looked for below under the
        // bare code 2095.
        type(w->txtAcctCode, QStringLiteral(" 2095 "));
        type(w->txtDescription, QStringLiteral("Payable to suppliers - others"));
        type(w->txtVendorID, QStringLiteral("V02"));
        // The confirmation is announced first, since the click on Save does not return before the
        // box is answered.
        ui.expectBox(QStringLiteral("Successfully updated."));
        click(w->cmdOpt_0);
        EXPECT_FALSE(w->isVisible());
    });
    // Type LI and class C were never typed: they come from group PAYB. The empty place between the
    // last bars is Mast_Dept, which a posting account leaves empty, and the 0 is the subsidiary
    // with nothing chosen. `ifnull` is needed because one NULL would make the whole joined text
    // NULL.
    EXPECT_EQ(q(QStringLiteral("select Code || '|' || Description || '|' || GLGroup || '|' || Type || '|' || Class || '|' "
                               "|| ifnull(Mast_Dept, '') || '|' || Subsidiary from ACCTCODE where Code = '2095'")),
              QStringLiteral("2095|Payable to suppliers - others|PAYB|LI|C||0"));
    // Guards against a second row stored with its leading blank, which the look-up by the trimmed
    // code would not show.
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTCODE where Code like ' %'")), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select VendorID from ACCTVEND where Acct = '2095'")), QStringLiteral("V02"));
    EXPECT_EQ(lastLog(), QStringLiteral("Created Acct Code : 2095"));
}

// Each row opens a dialog that cannot be saved, presses Save and expects one information box with
// the dialog still open. Afterwards the chart and the log must be as they were.
TEST_F(CoaDialogs, AccountSaveRefusals)
{
    struct Case {
        const char *code, *group;   // as opened
        // nullptr leaves the code box as the dialog filled it, which is how the row for the code
        // 7777 goes.
        const char *typedCode;
        const char *message;
    };
    // The code of blanks is empty once trimmed, and " 1990" trims to a code on file, so both show
    // that the checks work on the trimmed text.
    const Case cases[] = {
        {"NEW", "", "2096", "Please assign this account's Schedule Group."},
        {"NEW", "PAYB", "   ", "The account code must not be blank."},
        {"NEW", "PAYB", "1990", "Account Code already exists!"},   // refused when the code is left
        {"NEW", "PAYB", " 1990", "Account Code already exists!"},
        {"7777", "", nullptr, "Please assign this account's Schedule Group."},   // no row: only the code filled
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        account(QString::fromLatin1(c.code), QString::fromLatin1(c.group), [&](frmBuildAcct_2 *w) {
            if (c.typedCode)
                type(w->txtAcctCode, QString::fromLatin1(c.typedCode));
            else
                EXPECT_EQ(w->txtAcctCode->text(), QStringLiteral("7777"));
            // One box is expected whether the refusal comes on leaving the code box or from the
            // save itself, since the click on Save sets off both.
            ui.expectBox(QString::fromLatin1(c.message));
            click(w->cmdOpt_0);
            EXPECT_TRUE(w->isVisible());
            // `back()` on an empty list is undefined, so the lambda stops here if no box came.
            ASSERT_FALSE(ui.boxes().empty());
            EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Information);
            // The refused dialog is still open; it has to be closed here, or the modal call in
            // `account` would wait for ever.
            w->reject();
        });
    }
    // The empty code is looked for as well, because the row typed as blanks would have been stored
    // under it.
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTCODE where Code in ('2096', '7777', '')")), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select Description from ACCTCODE where Code = '1990'")), QStringLiteral("Unused asset"));
    EXPECT_EQ(logsLike(QStringLiteral("Created")), QStringLiteral("0"));
}

// Opens the two seeded accounts in turn. The first shows how stored values load and what a save
// makes of the odd ones, the second how the vendor link goes.
TEST_F(CoaDialogs, ExistingAccountLoadsAndSavesItsValues)
{
    account(QStringLiteral("4990"), QString(), [&](frmBuildAcct_2 *w) {
        // The code is the row's key, so it is locked once the account exists, while the group can
        // still be changed.
        EXPECT_FALSE(w->txtAcctCode->isEnabled());
        EXPECT_TRUE(w->cmdDelete->isVisible());
        EXPECT_TRUE(w->txtGroup->isEnabled());
        EXPECT_EQ(w->txtGroup->text(), QStringLiteral("MINC"));
        EXPECT_EQ(w->lblSchedule->text(), QStringLiteral("Miscellaneous Income"));
        EXPECT_EQ(w->txtDescription->text(), QStringLiteral("Other hospital income"));
        EXPECT_TRUE(w->optReportingOnly->isChecked());   // any non-empty Mast_Dept
        EXPECT_TRUE(w->cboSubsidiary->isEnabled());       // an income account
        EXPECT_EQ(w->cboSubsidiary->currentIndex(), 0);   // stored 2 opens as NONE
        // Filling the boxes from the row must not count as a change by the user.
        EXPECT_FALSE(w->Changed);
        type(w->txtVendorID, QStringLiteral("V01"));
        // Leaving the vendor box looks the vendor up, and the name is there as soon as the focus
        // has moved; no wait is needed before the next line reads it.
        w->txtDefaultDept->setFocus();
        EXPECT_EQ(w->lblCompany->text(), QStringLiteral("Calderon Drug Distributors"));
        ui.expectBox(QStringLiteral("Successfully updated."));
        click(w->cmdOpt_0);
    });
    // Mast_Dept was 'X' and Subsidiary 2, and neither was touched: the save writes what the dialog
    // shows, so "reporting only" becomes MAS and the list's first entry becomes 0.
    EXPECT_EQ(q(QStringLiteral("select Mast_Dept || '|' || Subsidiary || '|' || Type from ACCTCODE where Code = '4990'")),
              QStringLiteral("MAS|0|IN"));
    EXPECT_EQ(q(QStringLiteral("select VendorID from ACCTVEND where Acct = '4990'")), QStringLiteral("V01"));
    EXPECT_EQ(lastLog(), QStringLiteral("Edited Acct Code : 4990"));

    // An asset shows its stored subsidiary entry in a disabled list; clearing
    // the vendor removes the link.
    account(QStringLiteral("1990"), QString(), [&](frmBuildAcct_2 *w) {
        // An asset takes no subsidiary choice, unlike the income account above, whose list is
        // open.
        EXPECT_FALSE(w->cboSubsidiary->isEnabled());
        EXPECT_EQ(w->cboSubsidiary->currentIndex(), 0);
        EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V01"));
        type(w->txtVendorID, QString());
        ui.expectBox(QStringLiteral("Successfully updated."));
        click(w->cmdOpt_0);
    });
    // An emptied vendor box deletes the link row; it does not leave one with an empty vendor.
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTVEND where Acct = '1990'")), QStringLiteral("0"));
}

// An account or a group deleted at another workstation while its dialog was
// open is not made again by the dialog's save.
TEST_F(CoaDialogs, AnAccountOrAGroupDeletedMeanwhileIsNotMadeAgain)
{
    // The dialog has loaded the account before the lambda runs, so the deletion below happens
    // behind its back, as it would from another workstation.
    account(QStringLiteral("4990"), QString(), [&](frmBuildAcct_2 *w) {
        db.exec(QStringLiteral("DELETE FROM ACCTVEND WHERE Acct = '4990'; DELETE FROM ACCTCODE WHERE Code = '4990';"));
        type(w->txtDescription, QStringLiteral("Other hospital income A"));
        ui.expectBox(QStringLiteral("Account 4990 is no longer in the chart of accounts. Nothing was saved."));
        click(w->cmdOpt_0);
        // Checked before `reject()`, so that the message is known to come from the save and not
        // from the closing.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        w->reject();
    });
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTCODE where Code = '4990'")), QStringLiteral("0"));

    // A group likewise.
    group(QStringLiteral("SPARE"), QString(), QString(), QString(), [&](frmBuildGLGroup_2 *w) {
        db.exec(QStringLiteral("DELETE FROM GLGROUP WHERE GLGroup = 'SPARE';"));
        type(w->txtDescription, QStringLiteral("Spare group A"));
        ui.expectBox(QStringLiteral("GL Group SPARE is no longer on file. Nothing was saved."));
        click(w->cmdOpt_0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The refused save leaves the dialog open with what was typed; the test closes it itself.
        EXPECT_TRUE(w->isVisible());
        w->reject();
    });
    EXPECT_EQ(q(QStringLiteral("select count(*) from GLGROUP where GLGroup = 'SPARE'")), QStringLiteral("0"));
    EXPECT_FALSE(ui.programEnded());
}

// Two workstations open the same account, or the same group: the copy older
// than the other's save is refused and its dialog keeps what was typed;
// opened again, it saves.
TEST_F(CoaDialogs, AnOlderCopyOfAnAccountOrAGroupIsRefused)
{
    // The order matters: A loads the account, B loads and saves it, and then A tries to save. A
    // therefore holds the older copy.
    account(QStringLiteral("4990"), QString(), [&](frmBuildAcct_2 *a) {
        // A second dialog on the same account, run to its end inside A's modal loop; its save is
        // finished when this call returns.
        account(QStringLiteral("4990"), QString(), [&](frmBuildAcct_2 *b) {
            type(b->txtDescription, QStringLiteral("Saved at B"));
            ui.expectBox(QStringLiteral("Successfully updated."));
            click(b->cmdOpt_0);
        });
        type(a->txtDescription, QStringLiteral("Saved at A"));
        ui.expectBox(QStringLiteral("Account 4990 was saved at another workstation since you opened it. Nothing was "
                                    "saved; open it again."));
        click(a->cmdOpt_0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->txtDescription->text(), QStringLiteral("Saved at A"));
        a->reject();
    });
    // B's text stands: A's refused save wrote nothing over it.
    EXPECT_EQ(q(QStringLiteral("select Description from ACCTCODE where Code = '4990'")), QStringLiteral("Saved at B"));
    // A dialog opened now reads B's version, so its copy is the current one and the save goes
    // through.
    account(QStringLiteral("4990"), QString(), [&](frmBuildAcct_2 *a) {
        EXPECT_EQ(a->txtDescription->text(), QStringLiteral("Saved at B"));
        type(a->txtDescription, QStringLiteral("Saved at A"));
        ui.expectBox(QStringLiteral("Successfully updated."));
        click(a->cmdOpt_0);
    });
    EXPECT_EQ(q(QStringLiteral("select Description from ACCTCODE where Code = '4990'")), QStringLiteral("Saved at A"));

    // The same order of steps for a group, whose dialog has its own messages for the success and
    // for the refusal.
    group(QStringLiteral("PERS"), QString(), QString(), QString(), [&](frmBuildGLGroup_2 *a) {
        group(QStringLiteral("PERS"), QString(), QString(), QString(), [&](frmBuildGLGroup_2 *b) {
            type(b->txtDescription, QStringLiteral("Saved at B"));
            ui.expectBox(QStringLiteral("GL Group file updated."));
            click(b->cmdOpt_0);
        });
        type(a->txtDescription, QStringLiteral("Saved at A"));
        ui.expectBox(QStringLiteral("GL Group PERS was saved at another workstation since you opened it. Nothing was "
                                    "saved; open it again."));
        click(a->cmdOpt_0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->txtDescription->text(), QStringLiteral("Saved at A"));
        a->reject();
    });
    EXPECT_EQ(q(QStringLiteral("select Description from GLGROUP where GLGroup = 'PERS'")), QStringLiteral("Saved at B"));
    EXPECT_FALSE(ui.programEnded());
}

// Two sides of the width limit: typing past it is stopped, but a longer text already on file is
// loaded and saved whole.
TEST_F(CoaDialogs, TypedTextsStopAtTheirColumnsWidthAndStoredOnesStayWhole)
{
    struct Box { QLineEdit *box; int width; };
    // Types 30 characters more than fit, 130 into a box of 100, and expects exactly the width to
    // remain. Each box is cleared first so that earlier text does not take up room.
    auto typeTooMuch = [](const std::vector<Box> &boxes) {
        // Typed without moving the focus, so that no leaving check runs.
        for (const Box &b : boxes) {
            b.box->clear();
            QTest::keyClicks(b.box, QString(b.width + 30, u'A'));
            EXPECT_EQ(b.box->text().size(), b.width) << b.box->objectName().toStdString();
        }
    };
    account(QStringLiteral("NEW"), QStringLiteral("PAYB"), [&](frmBuildAcct_2 *w) {
        // The widths are the limits expected of each box, here 100, 20, 8 and 20 characters; the
        // dialog is closed unsaved, since the codes typed are nonsense.
        typeTooMuch({{w->txtDescription, 100}, {w->txtAcctCode, 20}, {w->txtVendorID, 8}, {w->txtDefaultDept, 20}});
        w->reject();
    });
    group(QStringLiteral("NEW"), QStringLiteral("AS"), QStringLiteral("C"), QString(), [&](frmBuildGLGroup_2 *w) {
        typeTooMuch({{w->txtDescription, 100}, {w->txtCode, 20}});
        w->reject();
    });

    // A title stored longer than the width (before the limit) is neither cut
    // on opening nor by a save that changes something else.
    const QString longTitle = QString(150, u'T');
    // Written straight to the table, because the dialog would not let 150 characters be typed into
    // a box of 100.
    db.cn().Execute(QStringLiteral("UPDATE ACCTCODE SET Description = ? WHERE Code = '1990'"), {longTitle});
    account(QStringLiteral("1990"), QString(), [&](frmBuildAcct_2 *w) {
        EXPECT_EQ(w->txtDescription->text(), longTitle);
        // Clearing the vendor gives the save something else to change; the title is written back
        // with it and must come out with all 150 characters.
        type(w->txtVendorID, QString());
        ui.expectBox(QStringLiteral("Successfully updated."));
        click(w->cmdOpt_0);
    });
    EXPECT_EQ(q(QStringLiteral("select Description from ACCTCODE where Code = '1990'")), longTitle);
}

// Each look-up box of the account looks up what was typed when Enter or Tab
// leaves it for its "...": a code is taken at once with its name beside it,
// a name opens its listing on the one it names and Enter there takes it.
TEST_F(CoaDialogs, TheLookupBoxesLookUpWhatWasTypedOnEnterAndTab)
{
    // The names have beginnings of their own, so "Radiology sup" and "Radiology W" are not codes
    // and lead the listing to RADG and D77.
    db.exec(QStringLiteral("INSERT INTO GLGROUP (GLGroup, Description, Type, Class, MainGroup) VALUES "
                           "('RADG', 'Radiology supplies group', 'AS', 'C', '');"
                           "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('D77', 'Radiology Wing');"));
    // `listing` is the window a typed name must open, or nullptr where the text is a code and no
    // window may come. `code` and `name` are what the box and the label beside it show in the end.
    struct Row {
        const char *box, *typed;
        Qt::Key key;
        const char *listing, *code, *name;
    } rows[] = {
        {"txtGroup", "RADG", Qt::Key_Tab, nullptr, "RADG", "Radiology supplies group"},
        {"txtGroup", "Radiology sup", Qt::Key_Return, "frmSearch", "RADG", "Radiology supplies group"},
        {"txtVendorID", "V02", Qt::Key_Tab, nullptr, "V02", "Harbor Medical Supply"},
        {"txtVendorID", "V02", Qt::Key_Return, nullptr, "V02", "Harbor Medical Supply"},
        {"txtVendorID", "Harbor", Qt::Key_Tab, "frmSearchVend", "V02", "Harbor Medical Supply"},
        {"txtDefaultDept", "D77", Qt::Key_Return, nullptr, "D77", "Radiology Wing"},
        {"txtDefaultDept", "Radiology W", Qt::Key_Tab, "frmSearch", "D77", "Radiology Wing"},
    };
    // The dialog is opened anew for each row and rejected at its end, so every row starts from the
    // stored values of account 1990 and not from what the row before left.
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.box) + " " + r.typed + (r.key == Qt::Key_Tab ? " Tab" : " Enter"));
        account(QStringLiteral("1990"), QString(), [&](frmBuildAcct_2 *w) {
            const QString which = QString::fromLatin1(r.box);
            // The row's box name picks three widgets that belong together: the box, the label
            // showing the name, and the "..." button next to it.
            QLineEdit *box = which == u"txtGroup" ? w->txtGroup : which == u"txtVendorID" ? w->txtVendorID : w->txtDefaultDept;
            QLabel *name = which == u"txtGroup" ? w->lblSchedule : which == u"txtVendorID" ? w->lblCompany : w->lblDefaultDept;
            QPushButton *button = which == u"txtGroup" ? w->cmdGroup : which == u"txtVendorID" ? w->cmdVend : w->cmdDefaultDept;
            box->setFocus();
            // Selects the stored value, so that the first key replaces it instead of adding to it.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(r.typed));
            // Must be queued before the key is pressed, because the listing opens and closes
            // within that one key press.
            if (r.listing)
                ui.expectModal(QString::fromLatin1(r.listing), [](QDialog *l) {
                    QTest::keyClick(static_cast<SearchListing *>(l)->txtSearchStr, Qt::Key_Return);
                });
            // Sent to the box itself: Enter or Tab makes it look the text up before the focus goes
            // on.
            QTest::keyClick(box, r.key);
            settle();
            EXPECT_EQ(box->text(), QString::fromLatin1(r.code));
            EXPECT_EQ(name->text(), QString::fromLatin1(r.name));
            // A code taken at once lets the move go on; after a listing the
            // window has its focus back where the user left it.
            if (!r.listing) {
                EXPECT_EQ(QApplication::focusWidget(), button);
            }
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            w->reject();
        });
    }
}

// The three look-up boxes refuse a text that is neither a code nor the beginning of a name, and
// the Save that was clicked does not go through.
TEST_F(CoaDialogs, UnknownGroupVendorOrCostCenterKeepsTheFocus)
{
    account(QStringLiteral("1990"), QString(), [&](frmBuildAcct_2 *w) {
        // The same round for each box; one dialog serves all three, so each round has to put its
        // box right again before the next begins.
        for (QLineEdit *field : {w->txtGroup, w->txtVendorID, w->txtDefaultDept}) {
            SCOPED_TRACE(field->objectName().toStdString());
            const QString before = field->text();
            type(field, QStringLiteral("ZZQ-NOTHING"));
            ui.expectBox(QStringLiteral("Item does not exists."));
            // The click takes the focus out of the box, the check refuses the text and brings the
            // focus back. That one message is the only box announced.
            click(w->cmdOpt_0);
            EXPECT_TRUE(field->hasFocus());
            // With the unknown text still there, moving to the next box would raise the message
            // again, this time unannounced.
            field->setText(before);
        }
        w->reject();
    });
    // No save got as far as its log line.
    EXPECT_EQ(logsLike(QStringLiteral("Edited")), QStringLiteral("0"));
}

// Covers when Ignore asks before closing: the description must have changed and there must be a
// code. The log gets a line only when the dialog closes through Ignore.
TEST_F(CoaDialogs, IgnoreAsksOnlyAfterTheDescriptionChanged)
{
    struct Case {
        const char *code;
        const char *typedCode;   // nullptr: leave it
        bool changeDescription;
        // Yes and No are used as the answers, so 0 is free to mean that no box is announced.
        int answer;              // 0: no question expected
        bool closes;
    };
    const Case cases[] = {
        {"1990", nullptr, false, 0, true},
        {"1990", nullptr, true, No, false},
        {"1990", nullptr, true, Yes, true},
        {"NEW", nullptr, true, 0, true},   // the code is still empty
        {"NEW", "2097", true, Yes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.changeDescription ? " changed" : "") + std::to_string(c.answer));
        // The rows write to one log, so each measures the lines it adds itself and not the total.
        const QString logsBefore = logsLike(QStringLiteral("Ignore changes in Acct Code"));
        account(QString::fromLatin1(c.code), QStringLiteral("PREP"), [&](frmBuildAcct_2 *w) {
            if (c.typedCode)
                type(w->txtAcctCode, QString::fromLatin1(c.typedCode));
            // Changes other than the description do not make it ask.
            w->optReportingOnly->setChecked(true);
            // Set without giving the box the focus, so no vendor look-up runs and the change stays
            // a silent one.
            w->txtVendorID->setText(QStringLiteral("V02"));
            if (c.changeDescription)
                type(w->txtDescription, QStringLiteral("Another title"));
            if (c.answer)
                ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), c.answer);
            // When the answer is No, the dialog stays open and the lambda closes it by `reject()`
            // further down.
            click(w->cmdOpt_1);
            EXPECT_EQ(w->isVisible(), !c.closes);
            if (w->isVisible())
                w->reject();
        });
        const int added = logsLike(QStringLiteral("Ignore changes in Acct Code")).toInt() - logsBefore.toInt();
        // A close without a question is logged just like one confirmed with Yes. The row answered
        // No adds nothing, although `reject()` then closes the dialog.
        EXPECT_EQ(added, c.closes ? 1 : 0);
        if (c.closes) {
            // The log names the code standing in the box: the typed one, else the account's own,
            // else nothing for a new account without a code. `std::string` makes the comparison
            // one of text and not of addresses.
            EXPECT_EQ(lastLog(), QStringLiteral("Ignore changes in Acct Code : ") +
                                     (c.typedCode ? QString::fromLatin1(c.typedCode)
                                                  : QString::fromLatin1(c.code == std::string("NEW") ? "" : c.code)));
        }
    }
    EXPECT_EQ(q(QStringLiteral("select Description from ACCTCODE where Code = '1990'")), QStringLiteral("Unused asset"));
}

// An account that the books still refer to is refused before the question is even asked, so no Yes
// or No is announced here.
TEST_F(CoaDialogs, AccountInUseIsNotDeleted)
{
    // 4990 has no use among the rows added by SetUp; naming it in the SYS row is what makes it
    // count as used.
    db.exec(QStringLiteral("UPDATE SYS SET CSHAcct = '4990'"));
    account(QStringLiteral("4990"), QString(), [&](frmBuildAcct_2 *w) {
        ui.expectBox(QStringLiteral("Cannot delete Code 4990 because it was used."));
        click(w->cmdDelete);
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        EXPECT_TRUE(w->isVisible());
        w->reject();
    });
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTCODE where Code = '4990'")), QStringLiteral("1"));
    EXPECT_EQ(logsLike(QStringLiteral("Delete Acct Code")), QStringLiteral("0"));
}

// The same dialog is asked twice: No leaves all as it was, Yes deletes the account and closes the
// dialog.
TEST_F(CoaDialogs, ConfirmedDeleteRemovesTheAccountAndItsVendorLink)
{
    account(QStringLiteral("1990"), QString(), [&](frmBuildAcct_2 *w) {
        ui.expectBox(QStringLiteral("Are you sure you want to delete Acct. # '1990' ?"), No);
        click(w->cmdDelete);
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning!"));
        // The second button, No, is the default, so pressing Enter by habit does not delete.
        EXPECT_EQ(ui.boxes().back().buttons, orl::forms::YesNo | orl::forms::DefaultButton2);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTCODE where Code = '1990'")), QStringLiteral("1"));
        ui.expectBox(QStringLiteral("Are you sure you want to delete Acct. # '1990' ?"), Yes);
        click(w->cmdDelete);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTCODE where Code = '1990'")), QStringLiteral("0"));
    // The link to V01 goes together with the account, so none is left pointing to a code no longer
    // on file.
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTVEND where Acct = '1990'")), QStringLiteral("0"));
    EXPECT_EQ(lastLog(), QStringLiteral("Delete Acct Code : 1990"));
}

// A failing statement ends the program through the error box; whatever the
// save or delete had written by then is rolled back with its log line.
TEST_F(CoaDialogs, FailedAccountWritesLeaveNothingBehind)
{
    // `when` and `table` say which write is made to fail, and `remove` whether the row presses
    // Delete or Save.
    struct Case {
        const char *name;
        const char *when;
        const char *table;
        const char *code;
        bool remove;
    };
    // A save fails at the vendor link and not at the account row, so it also shows that a changed
    // description does not stay when a later statement of the same save fails.
    const Case cases[] = {
        {"vendor link of a save", "BEFORE INSERT", "ACCTVEND", "1990", false},
        {"delete", "BEFORE DELETE", "ACCTCODE", "1990", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the refusal of one row is gone before the next row sets up
        // its own.
        orltest::RefusedWrite refused(db, QStringLiteral("write_refused"), QString::fromLatin1(c.when),
                                      QString::fromLatin1(c.table));
        const QString logsBefore = q(QStringLiteral("select count(*) from tbUserLogs"));
        // Built here and not through `account`, because the exception leaves ShowModal and would
        // carry on past the checks of that helper.
        frmBuildAcct_2 dialog;
        dialog.Code = QString::fromLatin1(c.code);
        ui.expectModal(QStringLiteral("frmBuildAcct_2"), [&](QDialog *d) {
            auto *w = static_cast<frmBuildAcct_2 *>(d);
            type(w->txtDescription, QStringLiteral("Renamed"));
            type(w->txtVendorID, QStringLiteral("V02"));
            // Moves the focus out of the vendor box so that V02 is looked up now; the `click()`
            // used below would not move it.
            w->txtDescription->setFocus();
            if (c.remove)
                ui.expectBox(QStringLiteral("Are you sure you want to delete Acct. #"), Yes);
            // Announced after the question, in the order in which the boxes come up when the row
            // deletes.
            ui.expectBox(QStringLiteral("refused"));
            (c.remove ? w->cmdDelete : w->cmdOpt_0)->click();
        });
        // The exception has to pass through the modal loop up to the caller, which is how the
        // program's end shows in a test.
        EXPECT_THROW(orl::forms::ShowModal(&dialog), orl::forms::ProgramEnded);
        EXPECT_TRUE(ui.programEnded());
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
        // ShowModal was left by the exception and not by the dialog closing, so the dialog is
        // taken off the screen here.
        dialog.hide();
        // Neither the new description nor the new vendor V02 may be seen: the row, its link to V01
        // and the number of log lines are the same as before the attempt.
        EXPECT_EQ(q(QStringLiteral("select Description from ACCTCODE where Code = '1990'")), QStringLiteral("Unused asset"));
        EXPECT_EQ(q(QStringLiteral("select VendorID from ACCTVEND where Acct = '1990'")), QStringLiteral("V01"));
        EXPECT_EQ(q(QStringLiteral("select count(*) from tbUserLogs")), logsBefore);
    }
}

// Another user saved the same new code after this one was checked: the new
// account does not overwrite it.
TEST_F(CoaDialogs, NewAccountNeverOverwritesOneSavedMeanwhile)
{
    // The timing is the point: the code is free when it is typed and taken by the time Save is
    // pressed.
    account(QStringLiteral("NEW"), QStringLiteral("PAYB"), [&](frmBuildAcct_2 *w) {
        type(w->txtAcctCode, QStringLiteral("2098"));
        // Moving on to the description leaves the code box, so its check for an existing code has
        // already passed when the other row is inserted below.
        type(w->txtDescription, QStringLiteral("Mine"));
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, GLGroup) VALUES ('2098', 'Theirs', 'PAYB')"));
        // The same message as on leaving the box, but this time the save itself has to find the
        // clash.
        ui.expectBox(QStringLiteral("Account Code already exists!"));
        click(w->cmdOpt_0);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->txtAcctCode->hasFocus());
        w->reject();
    });
    // The other user's row is untouched, and neither a vendor link nor a log line was written for
    // the refused one.
    EXPECT_EQ(q(QStringLiteral("select Description from ACCTCODE where Code = '2098'")), QStringLiteral("Theirs"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from ACCTVEND where Acct = '2098'")), QStringLiteral("0"));
    EXPECT_EQ(logsLike(QStringLiteral("Created Acct Code")), QStringLiteral("0"));
}

// With the two settings on, the dialog shows the classification list and the AP flag, which are
// hidden in the test of a new account above.
TEST_F(CoaDialogs, ClassificationAndAPFlagWhenTheSettingsAreOn)
{
    // Leaves exactly 91 and 92 active, whatever other classes the books hold, so the list has a
    // known length. 4990 gets an active class, 1990 the retired 93.
    db.exec(QStringLiteral("INSERT INTO AcctCodeClass (ClassID, Classification, Status) VALUES "
                           "('91', 'Operating', 'A'), ('92', 'Financing', 'A'), ('93', 'Retired', 'I');"
                           "UPDATE AcctCodeClass SET Status = 'I' WHERE ClassID NOT IN ('91', '92');"
                           "UPDATE ACCTCODE SET Classification = '92', IsAPAccount = 1 WHERE Code = '4990';"
                           "UPDATE ACCTCODE SET Classification = '93' WHERE Code = '1990'"));
    // Set before the dialog opens, and turned off again at the end of the test.
    setting("ENABLEGLACCTCLASS", "Y");
    setting("ENABLEAPLINKTOJV", "Y");
    account(QStringLiteral("4990"), QString(), [&](frmBuildAcct_2 *w) {
        EXPECT_TRUE(w->cmbClass->isVisible());
        EXPECT_TRUE(w->Label5->isVisible());
        EXPECT_TRUE(w->chkIsAPAccount->isVisible());
        // An assertion that stops the lambda, because the lines after it choose an entry by its
        // position.
        ASSERT_EQ(w->cmbClass->count(), 2);   // active ones only
        EXPECT_EQ(w->cmbClass->currentText(), QStringLiteral("Financing"));
        EXPECT_TRUE(w->chkIsAPAccount->isChecked());
        // The first entry is Operating, so the stored class goes from 92 to 91; clearing the box
        // takes the flag from 1 to 0, which gives the "91/0" below.
        w->cmbClass->setCurrentIndex(0);
        w->chkIsAPAccount->setChecked(false);
        ui.expectBox(QStringLiteral("Successfully updated."));
        click(w->cmdOpt_0);
    });
    EXPECT_EQ(q(QStringLiteral("select Classification || '/' || IsAPAccount from ACCTCODE where Code = '4990'")),
              QStringLiteral("91/0"));
    // A classification no longer offered stays unless another is chosen.
    account(QStringLiteral("1990"), QString(), [&](frmBuildAcct_2 *w) {
        // Class 93 is not in the list, so nothing is selected. The save must take that as "not
        // changed" and not as "no class": the row keeps 93 while its flag becomes 1.
        EXPECT_EQ(w->cmbClass->currentIndex(), -1);
        w->chkIsAPAccount->setChecked(true);
        ui.expectBox(QStringLiteral("Successfully updated."));
        click(w->cmdOpt_0);
    });
    EXPECT_EQ(q(QStringLiteral("select Classification || '/' || IsAPAccount from ACCTCODE where Code = '1990'")),
              QStringLiteral("93/1"));
    // The loaded parameters outlive this test, and the other tests expect both settings off.
    setting("ENABLEGLACCTCLASS", "N");
    setting("ENABLEAPLINKTOJV", "N");
}

// ---- GL group dialog ---------------------------------------------------------

TEST_F(CoaDialogs, NewSubGroupTakesItsMainGroupsTypeAndClass)
{
    // Opened with a main group alone: type and class are passed empty and are taken from PAYB.
    const int r = group(QStringLiteral("NEW"), QString(), QString(), QStringLiteral("PAYB"), [&](frmBuildGLGroup_2 *w) {
        EXPECT_TRUE(w->optSub->isChecked());
        EXPECT_EQ(w->txtMainCode->text(), QStringLiteral("PAYB"));
        EXPECT_EQ(w->txtMainDescription->text(), QStringLiteral("Trade and Other Payables"));
        EXPECT_EQ(w->cboType->currentText(), QStringLiteral("LIABILITIES"));
        EXPECT_EQ(w->cboClass->currentText(), QStringLiteral("CURRENT"));
        // The list type is spelled out because the widgets are of different classes and have to be
        // held as `QWidget` pointers.
        for (QWidget *x : std::initializer_list<QWidget *>{w->cboType, w->cboClass, w->optMain, w->optSub,
                                                            w->txtMainCode, w->txtMainDescription})
            EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
        EXPECT_FALSE(w->cmdDelete->isVisible());
        // Real key presses, since the point is that small letters become capitals while they are
        // typed.
        w->txtCode->setFocus();
        QTest::keyClicks(w->txtCode, QStringLiteral("payx"));
        EXPECT_EQ(w->txtCode->text(), QStringLiteral("PAYX"));
        // The blanks on both sides are trimmed by the save, as the stored row below shows.
        type(w->txtDescription, QStringLiteral("  Payables - others  "));
        ui.expectBox(QStringLiteral("GL Group file updated."));
        click(w->cmdOpt_0);
        EXPECT_FALSE(w->isVisible());
    });
    // 1 tells the caller that something was saved.
    EXPECT_EQ(r, 1);
    // LI and C are the main group's values, stored with the sub-group itself.
    EXPECT_EQ(q(QStringLiteral("select Description || '|' || MainGroup || '|' || Type || '|' || Class "
                               "from GLGROUP where GLGroup = 'PAYX'")),
              QStringLiteral("Payables - others|PAYB|LI|C"));
    EXPECT_EQ(lastLog(), QStringLiteral("Created File Maintenance | GL Group : PAYX"));
}

// Goes through what a caller may pass for a new group and compares what the dialog shows with what
// a plain save then stores.
TEST_F(CoaDialogs, NewGroupShowsAndStoresTheTypeAndClassPassed)
{
    struct Case {
        const char *type, *cls, *main;
        const char *shownType, *shownClass;
        const char *storedType, *storedClass, *storedMain;
    };
    // A class that shows as nothing is not always stored as nothing: assets and liabilities fall
    // back to "O", income and expense store one blank, equity an empty text. For "ZZ" the type
    // falls back to ASSETS and the passed class C is dropped, giving AS and O. A main group not on
    // file gives the same defaults, yet its code is stored as passed.
    const Case cases[] = {
        {"AS", "", "", "ASSETS", "NON-CURRENT", "AS", "O", ""},
        {"LI", "C", "", "LIABILITIES", "CURRENT", "LI", "C", ""},
        {"IN", "", "", "INCOME", "", "IN", " ", ""},
        {"IN", "S", "", "INCOME", "SPECIAL", "IN", "S", ""},
        {"EX", "D", "", "EXPENSE", "DISCOUNT", "EX", "D", ""},
        {"EX", "", "", "EXPENSE", "", "EX", " ", ""},
        {"EQ", "", "", "EQUITY", "", "EQ", "", ""},
        {"ZZ", "C", "", "ASSETS", "", "AS", "O", ""},
        {"", "", "NOPE", "ASSETS", "", "AS", "O", "NOPE"},   // main group not on file
        {"", "", "PPE", "ASSETS", "NON-CURRENT", "AS", "O", "PPE"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.cls + "/" + c.main);
        // A code of its own for each row, G1, G2 and so on, so that no save is refused as already
        // on file.
        const QString code = QStringLiteral("G%1").arg(++n);
        group(QStringLiteral("NEW"), QString::fromLatin1(c.type), QString::fromLatin1(c.cls), QString::fromLatin1(c.main),
              [&](frmBuildGLGroup_2 *w) {
                  EXPECT_EQ(w->cboType->currentText(), QString::fromLatin1(c.shownType));
                  EXPECT_EQ(w->cboClass->currentText(), QString::fromLatin1(c.shownClass));
                  type(w->txtCode, code);
                  type(w->txtDescription, QStringLiteral("Group ") + code);
                  ui.expectBox(QStringLiteral("GL Group file updated."));
                  click(w->cmdOpt_0);
              });
        // A NULL would swallow the whole joined text; `ifnull` keeps the other parts to be
        // compared.
        EXPECT_EQ(q(QStringLiteral("select ifnull(Type, '') || '|' || ifnull(Class, '') || '|' || ifnull(MainGroup, '') from GLGROUP where GLGroup = ?"),
                    {code}),
                  QString::fromLatin1(c.storedType) + u'|' + QString::fromLatin1(c.storedClass) + u'|' +
                      QString::fromLatin1(c.storedMain));
    }
}

// The site decides the words shown for the income classes and nothing else: the stored letter
// stays the same.
TEST_F(CoaDialogs, IncomeClassCaptionsFollowTheSite)
{
    struct Case { const char *site; QStringList captions; };
    // The name is compared with its letter case, so "pelra" gets the general captions although
    // "PELRA" has its own.
    const Case cases[] = {
        {"PELRA", {"OPERATION", "NON-OPERATION", "OTHER"}},
        {"DOMSK", {"OPERATION", "NON-OPERATION", "OTHER"}},
        {"pelra", {"ROUTINE", "SPECIAL", "OTHER"}},
        {"SAMC", {"ROUTINE", "SPECIAL", "OTHER"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        // Changes a global; TearDown puts the old site back.
        module1::Client = QString::fromLatin1(c.site);
        const QString code = QStringLiteral("INC%1").arg(++n);
        group(QStringLiteral("NEW"), QStringLiteral("IN"), QStringLiteral("S"), QString(), [&](frmBuildGLGroup_2 *w) {
            QStringList shown;
            for (int i = 0; i < w->cboClass->count(); ++i)
                shown << w->cboClass->itemText(i);
            EXPECT_EQ(shown, c.captions);
            // Class S is the second entry under either set of captions.
            EXPECT_EQ(w->cboClass->currentIndex(), 1);
            type(w->txtCode, code);
            type(w->txtDescription, QStringLiteral("Income"));
            ui.expectBox(QStringLiteral("GL Group file updated."));
            click(w->cmdOpt_0);
        });
        // S is stored both for NON-OPERATION and for SPECIAL, so the books do not depend on the
        // captions.
        EXPECT_EQ(q(QStringLiteral("select Class from GLGROUP where GLGroup = ?"), {code}), QStringLiteral("S"));
    }
}

// Existing groups: two main groups get another type, then a sub-group is made a main group.
TEST_F(CoaDialogs, EditingAGroupChangesTypeOrMakesASubGroupMain)
{
    // A main group given another type loses its class: "O" for assets and
    // liabilities, one blank for income and expense.
    struct Case { const char *code; int typePosition; const char *stored; };
    // `typePosition` is the place in the type list: 1 is liabilities, stored as LI, and 3 is
    // expense, stored as EX.
    const Case cases[] = {
        {"PERS", 1, "LI|O|"},
        {"SPARE", 3, "EX| |"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const int r = group(QString::fromLatin1(c.code), QString(), QString(), QString(), [&](frmBuildGLGroup_2 *w) {
            EXPECT_FALSE(w->txtCode->isEnabled());
            EXPECT_TRUE(w->cmdDelete->isVisible());
            EXPECT_TRUE(w->optMain->isChecked());
            EXPECT_TRUE(w->fraMain->isEnabled());
            EXPECT_FALSE(w->fraSub->isEnabled());
            EXPECT_FALSE(w->Changed);
            w->cboType->setCurrentIndex(c.typePosition);
            // Qt sends `activated` for a choice made by the user and not for `setCurrentIndex`, so
            // it is sent by hand to make the dialog react.
            emit w->cboType->activated(c.typePosition);
            // The classes differ from type to type, so the old choice is cleared and a new one is
            // not made for the user.
            EXPECT_EQ(w->cboClass->currentIndex(), -1);
            ui.expectBox(QStringLiteral("GL Group file updated."));
            click(w->cmdOpt_0);
        });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(q(QStringLiteral("select ifnull(Type, '') || '|' || ifnull(Class, '') || '|' || ifnull(MainGroup, '') from GLGROUP where GLGroup = ?"),
                    {c.code}),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(lastLog(), QStringLiteral("Edited File Maintenance | GL Group : ") + QString::fromLatin1(c.code));
    }

    group(QStringLiteral("PPEC"), QString(), QString(), QString(), [&](frmBuildGLGroup_2 *w) {
        EXPECT_TRUE(w->optSub->isChecked());
        EXPECT_EQ(w->txtMainCode->text(), QStringLiteral("PPE"));
        EXPECT_EQ(w->txtMainDescription->text(), QStringLiteral("Property and Equipment"));
        EXPECT_FALSE(w->fraMain->isEnabled());
        EXPECT_TRUE(w->fraSub->isEnabled());
        // Clicks 6 pixels from the left edge, on the round mark: a click in the middle of a wide
        // radio button can miss its active area, which covers the mark and the text.
        QTest::mouseClick(w->optMain, Qt::LeftButton, {}, QPoint(6, w->optMain->height() / 2));
        EXPECT_TRUE(w->fraMain->isEnabled());
        EXPECT_FALSE(w->fraSub->isEnabled());
        ui.expectBox(QStringLiteral("GL Group file updated."));
        click(w->cmdOpt_0);
    });
    // As a main group it has lost its link to PPE but keeps the type and class it had.
    EXPECT_EQ(q(QStringLiteral("select Type || '|' || Class || '|' || ifnull(MainGroup, '') from GLGROUP where GLGroup = 'PPEC'")),
              QStringLiteral("AS|O|"));
}

// A group's new type is its accounts' in the same save, those of its
// sub-groups without a type of their own too; when that moves balances
// already in the books, the save asks first.
TEST_F(CoaDialogs, AGroupsNewTypeRetypesItsAccountsAfterAskingWhenBalancesMove)
{
    // Each account stands for one case. R1 and R3 are in the group itself and hold ledger rows, R2
    // holds them in a sub-group without a type, R4 has none, and R5 is in a sub-group with its own
    // type. The batches balance, 100 + 500 against 600 and 700 against 700.
    db.exec(QStringLiteral(
        "INSERT INTO GLGROUP (GLGroup, Description, Type, Class, MainGroup) VALUES "
        " ('RETY', 'Furniture', 'AS', 'O', ''), ('RETS', 'Furniture sub', '', '', 'RETY'),"
        " ('RETO', 'Own type', 'AS', 'C', 'RETY');"
        "INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup) VALUES "
        " ('R1', 'Ledger', 'AS', 'O', 'RETY'), ('R2', 'Budget', 'AS', 'O', 'RETS'), ('R3', 'Opening', 'AS', 'O', 'RETY'),"
        " ('R4', 'Empty', 'AS', 'O', 'RETY'), ('R5', 'Own', 'AS', 'C', 'RETO');"
        // The ledger rows of a closed journal batch and a closed receipts batch,
        // in months the demo books keep nothing in.
        "INSERT INTO JVDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) VALUES "
        " ('JV-R1', 1, '201911', 'R1', '', 'Furniture', 100, 0), ('JV-R1', 2, '201911', 'R2', '', 'Furniture', 500, 0),"
        " ('JV-R1', 3, '201911', '1990', '', 'Furniture', 0, 600);"
        "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Total, Particular, Posted, Cancelled) VALUES "
        " ('JV-R1', '2019-11-30', '201911', 'JV', 600, 'Furniture', 1, 0);"
        "INSERT INTO CRBDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) VALUES "
        " ('CR-R3', 1, '201910', 'R3', '', 'Furniture', 700, 0), ('CR-R3', 2, '201910', '1990', '', 'Furniture', 0, 700);"
        "INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Total, Particular, Posted, Cancelled) VALUES "
        " ('CR-R3', '2019-10-31', '201910', 'CR', 700, 'Furniture', 1, 0);"
        "INSERT INTO GL (Period, BatchType, Batch, Code, Dept, Debit, Credit) VALUES "
        " ('201911', 'JV', 'JV-R1', 'R1', '', 100, 0), ('201911', 'JV', 'JV-R1', 'R2', '', 500, 0),"
        " ('201911', 'JV', 'JV-R1', '1990', '', 0, 600), ('201910', 'CR', 'CR-R3', 'R3', '', 700, 0),"
        " ('201910', 'CR', 'CR-R3', '1990', '', 0, 700);"));
    // R4 is missing from the question because it has no balance to move, and R5 because its
    // sub-group keeps its own type. R2 is named although it belongs to the sub-group.
    const QString asked = QStringLiteral(
        "Group RETY becomes EXPENSE, and so do its accounts. Accounts R1, R2, R3 hold ledger rows, beginning "
        "balances or budgets: their balances will be reported as EXPENSE. Do you want to proceed?");
    // Puts the five accounts into one line as code, type and class, for example "R1:ASO" for an
    // asset of class O. "R_" matches codes of two characters beginning with R, and the inner query
    // fixes the order.
    const auto types = [&] {
        return q(QStringLiteral("select group_concat(Code || ':' || Type || Class, ',') from "
                                "(select Code, Type, Class from ACCTCODE where Code like 'R_' order by Code)"));
    };
    const QString before = types();
    group(QStringLiteral("RETY"), QString(), QString(), QString(), [&](frmBuildGLGroup_2 *w) {
        // Position 3 is expense; as the choice is made in code, `activated` is sent after it.
        w->cboType->setCurrentIndex(3);
        emit w->cboType->activated(3);
        // No: nothing is saved and the dialog stays.
        ui.expectBox(asked, No);
        click(w->cmdOpt_0);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(types(), before);
        EXPECT_EQ(q(QStringLiteral("select Type from GLGROUP where GLGroup = 'RETY'")), QStringLiteral("AS"));
        // Two boxes in the order they come: the question, then the confirmation of the save.
        ui.expectBox(asked, Yes).expectBox(QStringLiteral("GL Group file updated."));
        click(w->cmdOpt_0);
    });
    // R4 follows its group too, though it was not worth a question, and R5 stays an asset of class
    // C. Nothing after "EX" means that the accounts' class is now empty.
    EXPECT_EQ(types(), QStringLiteral("R1:EX,R2:EX,R3:EX,R4:EX,R5:ASC"));

    // Only the class changed: no balance moves to another statement, nothing
    // is asked, and the accounts still follow.
    group(QStringLiteral("RETY"), QString(), QString(), QString(), [&](frmBuildGLGroup_2 *w) {
        // The third class of an expense group is stored as P, which turns "R1:EX" into "R1:EXP"
        // below.
        w->cboClass->setCurrentIndex(2);
        ui.expectBox(QStringLiteral("GL Group file updated."));
        click(w->cmdOpt_0);
    });
    EXPECT_EQ(types(), QStringLiteral("R1:EXP,R2:EXP,R3:EXP,R4:EXP,R5:ASC"));
}

// An account moved to a group of another type asks first when it holds
// balances; one without any moves without a word.
TEST_F(CoaDialogs, AnAccountMovedToAGroupOfAnotherTypeAsksWhenItsBalancesMove)
{
    // One ledger row is enough for the account to count as holding a balance.
    db.exec(QStringLiteral("INSERT INTO GL (Period, BatchType, Code, Debit) VALUES ('2026-11', 'JV', '1990', 100);"));
    const QString asked = QStringLiteral(
        "Account 1990 becomes INCOME with group MINC. It holds ledger rows, beginning balances or budgets: its "
        "balance will be reported as INCOME. Do you want to proceed?");
    account(QStringLiteral("1990"), QString(), [&](frmBuildAcct_2 *w) {
        type(w->txtGroup, QStringLiteral("MINC"));
        // Leaves the group box so that MINC is looked up and taken before Save is pressed.
        w->txtDescription->setFocus();
        settle();
        ui.expectBox(asked, No);
        click(w->cmdOpt_0);
        EXPECT_TRUE(w->isVisible());
        // After No, neither the group nor the type has moved.
        EXPECT_EQ(q(QStringLiteral("select GLGroup || '|' || Type from ACCTCODE where Code = '1990'")),
                  QStringLiteral("PREP|AS"));
        ui.expectBox(asked, Yes).expectBox(QStringLiteral("Successfully updated."));
        click(w->cmdOpt_0);
    });
    // The type was never chosen in the dialog: it comes with the group, from AS under PREP to IN
    // under MINC.
    EXPECT_EQ(q(QStringLiteral("select GLGroup || '|' || Type from ACCTCODE where Code = '1990'")), QStringLiteral("MINC|IN"));

    // Without its ledger row the account has nothing to move, so the way back to PREP changes its
    // type with no question announced.
    db.exec(QStringLiteral("DELETE FROM GL WHERE Code = '1990';"));
    account(QStringLiteral("1990"), QString(), [&](frmBuildAcct_2 *w) {
        type(w->txtGroup, QStringLiteral("PREP"));
        w->txtDescription->setFocus();
        settle();
        ui.expectBox(QStringLiteral("Successfully updated."));
        click(w->cmdOpt_0);
    });
    EXPECT_EQ(q(QStringLiteral("select GLGroup || '|' || Type from ACCTCODE where Code = '1990'")), QStringLiteral("PREP|AS"));
}

// One new group is refused three times, for a blank description, a blank code and a code on file,
// and then closed with Escape.
TEST_F(CoaDialogs, GroupSaveRefusals)
{
    group(QStringLiteral("NEW"), QStringLiteral("AS"), QStringLiteral("C"), QString(), [&](frmBuildGLGroup_2 *w) {
        type(w->txtCode, QStringLiteral("NEWG"));
        type(w->txtDescription, QStringLiteral("   "));
        ui.expectBox(QStringLiteral("Please complete the data before saving."));
        click(w->cmdOpt_0);
        // Puts the description right first, so that the next refusal can come from the code alone.
        type(w->txtDescription, QStringLiteral("Fine"));
        type(w->txtCode, QStringLiteral("  "));
        ui.expectBox(QStringLiteral("Please complete the data before saving."));
        click(w->cmdOpt_0);
        type(w->txtCode, QStringLiteral("CASH"));
        ui.expectBox(QStringLiteral("Code is already on file."));
        click(w->cmdOpt_0);
        // After a code that is taken, the user is put back into the code box to type another.
        EXPECT_TRUE(w->txtCode->hasFocus());
        EXPECT_TRUE(w->isVisible());
        // Esc is Close: no check of the field, but the question, since a code
        // is typed and the type was set on opening.
        ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), Yes);
        QTest::keyClick(w, Qt::Key_Escape);
        settle();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(q(QStringLiteral("select Description from GLGROUP where GLGroup = 'CASH'")),
              QStringLiteral("Cash and Cash Equivalents"));
    // The empty code is checked as well, since the code of blanks would have been stored under it.
    EXPECT_EQ(q(QStringLiteral("select count(*) from GLGROUP where GLGroup in ('NEWG', '')")), QStringLiteral("0"));
    // The line names what stood in the code box on closing; the group CASH itself was not changed,
    // as checked above.
    EXPECT_EQ(lastLog(), QStringLiteral("Ignore changes in File Maintenance | Gl Group : CASH"));
}

// The question needs both a code and a type that was set. A changed description or class alone
// does not raise it, unlike the account dialog, which goes by the description.
TEST_F(CoaDialogs, GroupCloseAsksOnlyWhenACodeIsThereAndATypeWasChosen)
{
    // A `result` of 0 marks the row in which the dialog must stay open; the lambda then closes it
    // itself.
    struct Case { const char *code; bool typeCode, chooseType; int answer; int result; };
    // In the second row no type is chosen by hand: the "AS" passed for a new group already counts.
    // For SPARE the passed type does not, so the question waits for a choice in the list.
    const Case cases[] = {
        {"NEW", false, false, 0, 2},     // no code yet
        {"NEW", true, false, No, 0},     // stays open
        {"SPARE", false, false, 0, 2},   // edited, nothing chosen
        {"SPARE", false, true, Yes, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + std::to_string(c.answer));
        const int r = group(QString::fromLatin1(c.code), QStringLiteral("AS"), QString(), QString(), [&](frmBuildGLGroup_2 *w) {
            if (c.typeCode)
                type(w->txtCode, QStringLiteral("TYPED"));
            type(w->txtDescription, QStringLiteral("Changed description"));
            // Changes the class as well, which must not raise the question by itself.
            w->cboClass->setCurrentIndex(0);
            if (c.chooseType) {
                w->cboType->setCurrentIndex(2);
                // Sent by hand because `setCurrentIndex` alone is not a choice by the user to the
                // dialog.
                emit w->cboType->activated(2);
            }
            if (c.answer)
                ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), c.answer);
            click(w->cmdOpt_1);
            if (c.answer) {
                EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning"));
                EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
            }
            if (c.result == 0) {
                EXPECT_TRUE(w->isVisible());
                w->reject();   // the close box
            }
        });
        // 2 for all the rows: closing without a question, after Yes, and by `reject()` look the
        // same to the caller.
        EXPECT_EQ(r, 2);
    }
    EXPECT_EQ(q(QStringLiteral("select Description from GLGROUP where GLGroup = 'SPARE'")), QStringLiteral("Spare group"));
    // Four rows but three lines: the one answered No did not close through this button, and
    // `reject()` writes none.
    EXPECT_EQ(logsLike(QStringLiteral("Ignore changes in File Maintenance | Gl Group : ")), QStringLiteral("3"));
}

// Three ways for a group to be in use, each enough for a refusal without a question.
TEST_F(CoaDialogs, GroupInUseIsNotDeleted)
{
    // BANKS is new, so no account and no sub-group belongs to it; the SYS row alone makes it count
    // as used.
    db.exec(QStringLiteral("INSERT INTO GLGROUP (GLGroup, Description, Type, Class, MainGroup) VALUES "
                           "('BANKS', 'Banks', 'AS', 'C', '');"
                           "UPDATE SYS SET CashInBank = 'BANKS'"));
    // An account's group, a main group with sub-groups, the cash-in-bank group.
    for (const char *code : {"PAYB", "REV", "BANKS"}) {
        SCOPED_TRACE(code);
        const int r = group(QString::fromLatin1(code), QString(), QString(), QString(), [&](frmBuildGLGroup_2 *w) {
            ui.expectBox(QStringLiteral("Cannot delete Code ") + QString::fromLatin1(code) +
                         QStringLiteral(" because it was used."));
            click(w->cmdDelete);
            EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
            EXPECT_TRUE(w->isVisible());
            w->reject();
        });
        // A refused delete changes nothing, so the caller gets the same 2 as after a plain close.
        EXPECT_EQ(r, 2);
        EXPECT_EQ(q(QStringLiteral("select count(*) from GLGROUP where GLGroup = ?"), {code}), QStringLiteral("1"));
    }
    EXPECT_EQ(logsLike(QStringLiteral("Deleted")), QStringLiteral("0"));
}

// SPARE has neither accounts nor sub-groups, so the delete gets as far as the question, which
// reads "Acct. #" for a group too.
TEST_F(CoaDialogs, UnusedGroupIsDeletedAfterTheQuestion)
{
    const int r = group(QStringLiteral("SPARE"), QString(), QString(), QString(), [&](frmBuildGLGroup_2 *w) {
        ui.expectBox(QStringLiteral("Are you sure you want to delete Acct. # 'SPARE' ?"), No);
        click(w->cmdDelete);
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning!"));
        EXPECT_TRUE(w->isVisible());
        ui.expectBox(QStringLiteral("Are you sure you want to delete Acct. # 'SPARE' ?"), Yes);
        click(w->cmdDelete);
        EXPECT_FALSE(w->isVisible());
    });
    // A delete returns 1 like a save, so the caller learns that the groups have changed.
    EXPECT_EQ(r, 1);
    EXPECT_EQ(q(QStringLiteral("select count(*) from GLGROUP where GLGroup = 'SPARE'")), QStringLiteral("0"));
    EXPECT_EQ(lastLog(), QStringLiteral("Deleted File Maintenance | GL Group : SPARE"));
}

// The group's side of the failed writes: the delete or update of the GLGROUP row itself is
// refused, and the log must not tell of it.
TEST_F(CoaDialogs, FailedGroupWritesLeaveNoLogLine)
{
    struct Case { const char *when; bool remove; };
    const Case cases[] = {
        {"BEFORE DELETE", true},
        {"BEFORE UPDATE", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.when);
        // Lives for one pass of the loop, so that the refused delete does not stand in the way of
        // the update row.
        orltest::RefusedWrite refused(db, QStringLiteral("write_refused"), QString::fromLatin1(c.when),
                                      QStringLiteral("GLGROUP"));
        const QString logsBefore = q(QStringLiteral("select count(*) from tbUserLogs"));
        frmBuildGLGroup_2 dialog;
        ui.expectModal(QStringLiteral("frmBuildGLGroup_2"), [&](QDialog *d) {
            auto *w = static_cast<frmBuildGLGroup_2 *>(d);
            // The new text is there for the update to write, so that a row left changed would show
            // in the check below.
            w->txtDescription->setText(QStringLiteral("Renamed"));
            if (c.remove)
                ui.expectBox(QStringLiteral("Are you sure you want to delete Acct. #"), Yes);
            ui.expectBox(QStringLiteral("refused"));
            (c.remove ? w->cmdDelete : w->cmdOpt_0)->click();
        });
        // The call ends by exception and gives no result, so it is made here directly and not
        // through `group`.
        EXPECT_THROW(dialog.ShowDialog(QStringLiteral("SPARE"), QString(), QString(), QString()),
                     orl::forms::ProgramEnded);
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
        dialog.hide();
        EXPECT_EQ(q(QStringLiteral("select Description from GLGROUP where GLGroup = 'SPARE'")), QStringLiteral("Spare group"));
        // Compares the whole count, so a line of whatever wording would be noticed.
        EXPECT_EQ(q(QStringLiteral("select count(*) from tbUserLogs")), logsBefore);
    }
}


} // namespace orltest_test_coa_dialogs
