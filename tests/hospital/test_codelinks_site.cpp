// The site's revenue code and item lists, driven by keys and clicks: their
// pictures, the income account saved into the hospital's tables, and an
// account or a code that is not there refused at Save.
#include "controls/SearchListing.h"
#include "core/module1.h"
#include "hospital/RevenueLinkFields.h"
#include "hospital/frmRevenueCodesQEX.h"
#include "hospital/frmRevenueItemsQEX.h"
#include "support/Keys.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orltest_codelinks_site {

using hospital::revenue::pictureOf;
using orltest::clickOn;
using orltest::openActive;
using orltest::typeInto;

// Drives the revenue code list and the item list as a user would, then reads the tables back to
// see what Save stored. SetUp inserts these rows before each test; expected boxes and dialogs are
// queued on ui ahead of the click that raises them, and each test checks near its end that none is
// left over. The rows differ so that each picture has a case: an account, no account (NULL or an
// empty string) and status I. The doubled quote in XR''02 stores the item as XR'02, which takes an
// apostrophe through lookup and save.
const char *const kSiteRows = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('4030', 'Laboratory Fees'), ('4040', 'Radiology Fees');
INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, ItemName, RecordStatus, GLCode) VALUES
 ('XR', 'X-RAY SERVICES', 'A', '4040'), ('RA', 'RADIATION', 'A', '4030'), ('MD', 'DOCTORS', 'A', NULL),
 ('OR', 'OPERATING ROOM', 'I', '4030');
INSERT INTO BUILD_FILE.tbCoRevenueItem (RevenueID, ItemID, Description, Status, IncomeCode) VALUES
 ('XR', 'XR001', 'CHEST PA', 'A', '4040'), ('XR', 'XR''02', 'SKULL APL', 'A', NULL), ('XR', 'XR003', 'OLD FILM', 'I', '');
)SQL";

// The windows are locals of the test bodies, so they are destroyed before db and ui, which they
// may still use while closing.
class CodeLinksSite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so it cannot undo the employee code set after it.
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QString::fromLatin1(kSiteRows));
    }
    // The row is scrolled into view first because the click lands at its on-screen centre, in
    // viewport coordinates. A null row fails the assertion, which leaves this helper but not the
    // calling test.
    static void clickRow(QTreeWidget *list, QTreeWidgetItem *row)
    {
        ASSERT_NE(row, nullptr);
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        QApplication::processEvents();
    }
    // Saving or refusing an income account here is expected to add no log line, so the tests
    // compare this count with 0.
    int logLines() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")).toInt(); }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

TEST_F(CodeLinksSite, ACodeKeepsOneIncomeAccountInTheHospitalsTable)
{
    auto w = openActive<frmRevenueCodesQEX>();
    struct Case {
        const char *code, *picture, *with;
    };
    // Status outranks the account: OR has 4030 but is inactive. Among active codes, MD has no
    // account and gets the question mark; XR and RA both have one, and differ in that XR has rows
    // in the item table, which also gives it the Y in column 4.
    const Case cases[] = {
        {"XR", "open", "Y"}, {"RA", "close", "N"}, {"MD", "question", "N"}, {"OR", "inactive", "N"},
    };
    for (const Case &c : cases) {
        QTreeWidgetItem *row = w->rowOf(QString::fromLatin1(c.code));
        ASSERT_NE(row, nullptr) << c.code;
        EXPECT_EQ(pictureOf(row), QString::fromLatin1(c.picture)) << c.code;
        EXPECT_EQ(row->text(4), QString::fromLatin1(c.with)) << c.code;
    }
    // The entry frame stays disabled until Edit, and a successful Save disables it again.
    EXPECT_FALSE(w->fraOptions->isEnabled());

    // Save before Edit does nothing.
    clickRow(w->lvwCodes, w->rowOf(QStringLiteral("MD")));
    clickOn(w->cmdEdit);
    EXPECT_EQ(w->fraOptions->title(), QStringLiteral("MD - DOCTORS"));
    ASSERT_TRUE(w->txtCode->hasFocus());
    // An exact code by Enter: the title comes, the focus goes to Save.
    QTest::keyClicks(w->txtCode, QStringLiteral("4030"));
    QTest::keyClick(w->txtCode, Qt::Key_Return);
    EXPECT_EQ(w->txtDesc->text(), QStringLiteral("Laboratory Fees"));
    EXPECT_TRUE(w->cmdSave->hasFocus());
    clickOn(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GLCode FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = 'MD'")),
              QStringLiteral("4030"));
    // The list row follows the save without reopening the window: MD goes from question to close,
    // and column 3 takes the account's description.
    EXPECT_EQ(pictureOf(w->rowOf(QStringLiteral("MD"))), QStringLiteral("close"));
    EXPECT_EQ(w->rowOf(QStringLiteral("MD"))->text(3), QStringLiteral("Laboratory Fees"));
    EXPECT_FALSE(w->fraOptions->isEnabled());

    // A code typed without Enter is looked up by Save: an unknown one is refused.
    clickRow(w->lvwCodes, w->rowOf(QStringLiteral("RA")));
    clickOn(w->cmdEdit);
    typeInto(w->txtCode, QStringLiteral("9999"));
    ui.expectBox(QStringLiteral("Item does not exists."));
    clickOn(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GLCode FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = 'RA'")),
              QStringLiteral("4030"));
    // A refused Save leaves RA in edit, so the next steps type into the same entry without
    // clicking Edit again.
    EXPECT_EQ(w->editedCode(), QStringLiteral("RA"));
    // An emptied box stores no account.
    typeInto(w->txtCode, QString());
    QTest::keyClick(w->txtCode, Qt::Key_Backspace);
    // The description goes as soon as the box is empty, before Enter or Save.
    EXPECT_TRUE(w->txtDesc->text().isEmpty());
    clickOn(w->cmdSave);
    // A null and an empty QString compare equal, so this accepts either NULL or an empty string in
    // the column.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GLCode FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = 'RA'")), QString());
    // A code the hospital removed meanwhile is not written.
    clickRow(w->lvwCodes, w->rowOf(QStringLiteral("OR")));
    clickOn(w->cmdEdit);
    // The row goes after Edit has opened it. Its account 4030 is a valid one, so the refusal can
    // come only from the missing code, though the text is the same as for an unknown account.
    db.exec(QStringLiteral("DELETE FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = 'OR';"));
    ui.expectBox(QStringLiteral("Item does not exists."));
    clickOn(w->cmdSave);
    EXPECT_EQ(logLines(), 0);

    clickRow(w->lvwCodes, w->rowOf(QStringLiteral("RA")));
    // RA has no rows in the item table, so the button answers with a box instead of opening the
    // item list.
    ui.expectBox(QStringLiteral("RADIATION does not have other Items."));
    clickOn(w->cmdList);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksSite, AnItemsIncomeAccountGoesToTheHospitalsProcedure)
{
    auto codes = openActive<frmRevenueCodesQEX>();
    clickRow(codes->lvwCodes, codes->rowOf(QStringLiteral("XR")));
    // This handler is queued now but runs inside the click on cmdList further down, while the item
    // list is open. An assertion that fails in it leaves the handler, not the test.
    ui.expectModal(QStringLiteral("frmRevenueItemsQEX"), [&](QDialog *d) {
        auto *w = static_cast<frmRevenueItemsQEX *>(d);
        // Capitals in the table become title case on screen, also after a hyphen: X-RAY SERVICES
        // shows as X-Ray Services.
        EXPECT_EQ(w->windowTitle(), QStringLiteral("X-Ray Services"));
        d->show();
        d->activateWindow();
        // Focus and typed keys depend on the window being active, so the steps wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        ASSERT_EQ(w->lvwItemCodes->topLevelItemCount(), 3);
        EXPECT_EQ(pictureOf(w->rowOf(QStringLiteral("XR001"))), QStringLiteral("close"));
        EXPECT_EQ(pictureOf(w->rowOf(QStringLiteral("XR'02"))), QStringLiteral("question"));
        EXPECT_EQ(pictureOf(w->rowOf(QStringLiteral("XR003"))), QStringLiteral("inactive"));

        // "..." lists every account; a pick fills both boxes.
        clickRow(w->lvwItemCodes, w->rowOf(QStringLiteral("XR'02")));
        clickOn(w->cmdEdit);
        EXPECT_EQ(w->Frame1->title(), QStringLiteral("Skull Apl"));
        // A second dialog opens on top of the first, so its handler has to be queued before
        // cmdSearch is clicked.
        ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *l) {
            auto *s = static_cast<SearchListing *>(l);
            for (int r = 1; r < s->gridRows(); ++r)
                if (s->cell(r, 2) == QStringLiteral("4040")) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            // If 4040 is not listed, the dialog is still closed, so the test fails on the text
            // checks below instead of waiting on an open dialog.
            s->cmdCancel->click();
        });
        clickOn(w->cmdSearch);
        EXPECT_EQ(w->txtCode->text(), QStringLiteral("4040"));
        EXPECT_EQ(w->txtDesc->text(), QStringLiteral("Radiology Fees"));
        clickOn(w->cmdSave);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT IncomeCode FROM BUILD_FILE.tbCoRevenueItem WHERE ItemID = 'XR''02'")),
                  QStringLiteral("4040"));
        EXPECT_EQ(pictureOf(w->rowOf(QStringLiteral("XR'02"))), QStringLiteral("close"));
        EXPECT_TRUE(w->editedItem().isEmpty());

        // An unknown account typed without Enter, and an item gone meanwhile, are refused.
        clickRow(w->lvwItemCodes, w->rowOf(QStringLiteral("XR003")));
        clickOn(w->cmdEdit);
        // 40 begins both 4030 and 4040 but equals neither: Save needs a whole code and does not
        // settle for a partial match.
        typeInto(w->txtCode, QStringLiteral("40"));
        ui.expectBox(QStringLiteral("Item does not exists."));
        clickOn(w->cmdSave);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT IncomeCode FROM BUILD_FILE.tbCoRevenueItem WHERE ItemID = 'XR003'")),
                  QString());
        // The account is now a valid one, so the second refusal is due to the deleted item alone.
        typeInto(w->txtCode, QStringLiteral("4030"));
        db.exec(QStringLiteral("DELETE FROM BUILD_FILE.tbCoRevenueItem WHERE ItemID = 'XR003';"));
        ui.expectBox(QStringLiteral("Item does not exists."));
        clickOn(w->cmdSave);
        // The refused save does not drop the row from the list, even though its record is gone.
        EXPECT_EQ(pictureOf(w->rowOf(QStringLiteral("XR003"))), QStringLiteral("inactive"));
        // Closing the dialog lets the click on cmdList return to the test.
        d->close();
    });
    clickOn(codes->cmdList);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(logLines(), 0);
}

// Two workstations give the same code, or the same item, its income
// account: the copy older than the other's save is refused, keeps what was
// typed, and edited again shows the other's account and takes its own.
TEST_F(CodeLinksSite, AnOlderCopyOfACodesOrAnItemsAccountIsRefused)
{
    // One set of steps serves both windows: the functions fetch each window's own list, box and
    // buttons, while rowOf comes from the shared ListWindow base.
    struct Row {
        const char *name, *key, *refusal, *query, *values[2];   // B's, then A's
        std::function<std::unique_ptr<hospital::revenue::ListWindow>()> make;
        std::function<QTreeWidget *(QWidget *)> list;
        std::function<QLineEdit *(QWidget *)> box;
        std::function<QPushButton *(QWidget *)> edit, save;
    };
    // These casts are unchecked; they hold because each table row pairs them with a make that
    // builds that very window type.
    auto codes = [](QWidget *w) { return static_cast<frmRevenueCodesQEX *>(w); };
    auto items = [](QWidget *w) { return static_cast<frmRevenueItemsQEX *>(w); };
    const Row rows[] = {
        {"codes", "RA",
         "Revenue code RA was saved at another workstation since you opened it. Nothing was saved; open it again.",
         "SELECT GLCode FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = 'RA'", {"4040", "4030"},
         [] { return std::unique_ptr<hospital::revenue::ListWindow>(openActive<frmRevenueCodesQEX>().release()); },
         [codes](QWidget *w) { return codes(w)->lvwCodes; }, [codes](QWidget *w) { return codes(w)->txtCode; },
         [codes](QWidget *w) { return codes(w)->cmdEdit; }, [codes](QWidget *w) { return codes(w)->cmdSave; }},
        {"items", "XR001",
         "Item XR001 was saved at another workstation since you opened it. Nothing was saved; open it again.",
         "SELECT IncomeCode FROM BUILD_FILE.tbCoRevenueItem WHERE RevenueID = 'XR' AND ItemID = 'XR001'",
         {"4030", "4040"},
         [] {
             auto *w = new frmRevenueItemsQEX;
             // No code list opens this window, so the test supplies the revenue ID itself, before
             // showing it.
             w->setRevenueID(QStringLiteral("XR"));
             w->show();
             return std::unique_ptr<hospital::revenue::ListWindow>(w);
         },
         [items](QWidget *w) { return items(w)->lvwItemCodes; }, [items](QWidget *w) { return items(w)->txtCode; },
         [items](QWidget *w) { return items(w)->cmdEdit; }, [items](QWidget *w) { return items(w)->cmdSave; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString key = QString::fromLatin1(row.key);
        const QString query = QString::fromLatin1(row.query);
        // Two windows on one database stand in for the two workstations.
        auto a = row.make();
        auto b = row.make();
        const auto edit = [&](hospital::revenue::ListWindow *w) {
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            clickRow(row.list(w), w->rowOf(key));
            clickOn(row.edit(w));
        };
        const auto typeAndSave = [&](hospital::revenue::ListWindow *w, const char *account) {
            typeInto(row.box(w), QString::fromLatin1(account));
            clickOn(row.save(w));
        };
        edit(a.get());
        // Both entries are opened before either is saved, so A's copy is already out of date when
        // B's save goes through.
        edit(b.get());
        typeAndSave(b.get(), row.values[0]);
        // Without B's account in the table A's save would have nothing to conflict with, so a
        // failure here ends the test.
        ASSERT_EQ(db.scalar(query), QString::fromLatin1(row.values[0]));
        // A is only brought to the front; clicking Edit again would load B's account and remove
        // the conflict.
        a->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(a.get()));
        ui.expectBox(QString::fromLatin1(row.refusal));
        // A types the account its copy started with: RA was seeded with 4030, B stored 4040, and A
        // sends 4030. It must be refused even though A changes nothing from its own point of view.
        typeAndSave(a.get(), row.values[1]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(db.scalar(query), QString::fromLatin1(row.values[0]));
        EXPECT_EQ(row.box(a.get())->text(), QString::fromLatin1(row.values[1]));

        edit(a.get());
        EXPECT_EQ(row.box(a.get())->text(), QString::fromLatin1(row.values[0]));
        // A saves its own account and then B's, with a fresh Edit between, so a window's own
        // earlier save must not count as another workstation's.
        for (const char *account : {row.values[1], row.values[0]}) {
            typeAndSave(a.get(), account);
            EXPECT_EQ(db.scalar(query), QString::fromLatin1(account));
            edit(a.get());
        }
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_codelinks_site
