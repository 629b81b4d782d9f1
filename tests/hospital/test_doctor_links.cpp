// The doctors' and the inventory suppliers' links to vendors as a person
// uses them: the list with its ticks, dimmed and bold rows and its sorts, the
// saves with their log lines, the vendor lookups, Add with its code checks,
// and Cancel's question once the entry has been changed.
#include "controls/frmSearchVend.h"
#include "core/module1.h"
#include "hospital/frmBuildDoctor.h"
#include "hospital/frmBuildSupplier.h"
#include "support/Keys.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include "masters/MasterList.h"

namespace orltest_test_doctor_links {

class DoctorLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QStringLiteral("UPDATE BUILD_FILE.tbCoDoctor SET Status = 'I' WHERE DoctorID = '1005';"
                               "UPDATE BUILD_FILE.tbCoDoctor SET Status = 'X' WHERE DoctorID = '1004';"
                               "DELETE FROM tbUserLogs;"));
    }
    void TearDown() override { orl::forms::setBackend(nullptr); }
    QStringList logs()
    {
        QStringList out;
        orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT Activity FROM tbUserLogs ORDER BY LogID"));
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Activity"));
        return out;
    }
    QString cell(const QString &sql) { return db.scalar(sql); }
    static QStringList column(const QTreeWidget *list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    static const QTreeWidgetItem *rowOf(const QTreeWidget *list, const QString &code)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == code)
                return list->topLevelItem(i);
        return nullptr;
    }
    static void openByKeys(VendorLinkWindow &w, const QString &search)
    {
        orltest::typeInto(w.txtSearch, search);
        QTest::keyClick(w.txtSearch, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_TRUE(w.lvwList->hasFocus());
        QTest::keyClick(w.lvwList, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void typeAndTab(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }

    orltest::TestDb db{true};
    orltest::UiDriver ui;
};

TEST_F(DoctorLinks, TheDoctorsListTicksActiveDoctorsDimsEveryRowAndSortsByOptionOrHeader)
{
    auto w = orltest::openActive<frmBuildDoctor>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Doctors"));
    EXPECT_EQ(w->tabAcct->tabText(1), QStringLiteral("Edit/Add"));
    EXPECT_TRUE(w->optSort[1]->isChecked());
    EXPECT_EQ(column(w->lvwList, 1), (QStringList{"1001", "1002", "1003", "1004", "1005"}));
    EXPECT_EQ(rowOf(w->lvwList, QStringLiteral("1001"))->text(3), QStringLiteral("ALCANTARA, BENIGNO S."));
    struct Row {
        const char *code;
        Qt::CheckState tick;
        bool bold;
    };
    const Row rows[] = {{"1001", Qt::Checked, false}, {"1004", Qt::Unchecked, false}, {"1005", Qt::Unchecked, true}};
    const QColor dimmed = w->palette().color(QPalette::Disabled, QPalette::Text);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        const QTreeWidgetItem *row = rowOf(w->lvwList, QString::fromLatin1(r.code));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->checkState(0), r.tick);
        EXPECT_EQ(row->font(0).bold(), r.bold);
        EXPECT_EQ(row->foreground(0).color(), dimmed);
        EXPECT_FALSE(row->flags() & Qt::ItemIsUserCheckable);
    }
    // The options sort ascending; each header click flips the order, on whichever column.
    struct Step {
        int header;   // -1: the "Code" option
        int column;
        bool descending;
    };
    const Step steps[] = {{-1, 1, false}, {1, 1, true}, {1, 1, false}, {3, 3, true}, {0, 0, false}};
    QHeaderView *h = w->lvwList->header();
    for (const Step &s : steps) {
        SCOPED_TRACE(s.header);
        if (s.header < 0)
            orltest::clickOn(w->optSort[0]);
        else
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(s.header) + 5, 5));
        EXPECT_EQ(w->lvwList->sortColumn(), s.column);
        EXPECT_EQ(w->lvwList->sortDescending(), s.descending);
    }
    // The sort options rest while an entry is open.
    w->tabAcct->setCurrentIndex(1);
    EXPECT_FALSE(w->fraSorting->isEnabled());
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
}

TEST_F(DoctorLinks, ADoctorsSaveCreatesEditsAndRemovesItsLinkAndSelectsTheSavedRow)
{
    // The doctor is linked here for the first time; other demo books may already link him.
    db.exec(QStringLiteral("DELETE FROM VENDDOCTOR WHERE DoctorID = '1002'"));
    auto w = orltest::openActive<frmBuildDoctor>();
    openByKeys(*w, QStringLiteral("alv"));
    ASSERT_EQ(w->tabAcct->currentIndex(), 1);
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("1002"));
    EXPECT_TRUE(logs().isEmpty());
    typeAndTab(w->txtVendorID, QStringLiteral("V00002"));
    EXPECT_EQ(w->txtVendor->text(), QStringLiteral("NORTHSTAR PHARMA DISTRIBUTORS"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Created File Maintenance | Doctor: 1002")});
    EXPECT_EQ(cell(QStringLiteral("SELECT VendorID FROM VENDDOCTOR WHERE DoctorID = '1002'")), QStringLiteral("V00002"));
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    ASSERT_NE(w->lvwList->selectedRow(), nullptr);
    EXPECT_EQ(w->lvwList->selectedRow()->text(1), QStringLiteral("1002"));
    EXPECT_EQ(w->lvwList->selectedRow()->text(2), QStringLiteral("V00002"));
    EXPECT_TRUE(w->txtSearch->text().isEmpty());

    // The "..." looks up the box's text; a pick from the listing fills both boxes.
    w->tabAcct->setCurrentIndex(1);
    w->txtVendorID->setFocus();
    w->txtVendorID->selectAll();
    QTest::keyClicks(w->txtVendorID, QStringLiteral("MERC"));
    ui.expectModal(QStringLiteral("frmSearchVend"), [](QDialog *l) {
        auto *s = static_cast<frmSearchVend *>(l);
        EXPECT_EQ(s->Criteria, QStringLiteral("MERC"));
        QTest::qWait(10);
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == QStringLiteral("V00001")) {
                s->setCurrentRow(r);
                s->cmdSelect->click();
                return;
            }
        ADD_FAILURE() << "V00001 not listed";
        s->cmdCancel->click();
    });
    orltest::clickOn(w->cmdGLBank);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V00001"));
    EXPECT_EQ(w->txtVendor->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
    // The window is active again once the listing has gone, as under a person's click.
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_EQ(logs().last(), QStringLiteral("Edited File Maintenance | Doctor: 1002"));

    // A code that is no vendor keeps the focus and saves nothing.
    w->tabAcct->setCurrentIndex(1);
    ui.expectBox(QStringLiteral("Item does not exists."));
    typeAndTab(w->txtVendorID, QStringLiteral("ZZZ"));
    EXPECT_TRUE(w->txtVendorID->hasFocus());
    // A blank vendor removes the link; the old name stays until the entry is opened again.
    typeAndTab(w->txtVendorID, QString());
    EXPECT_EQ(w->txtVendor->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM VENDDOCTOR WHERE DoctorID = '1002'")), QStringLiteral("0"));
    EXPECT_EQ(rowOf(w->lvwList, QStringLiteral("1002"))->text(2), QString());
}

TEST_F(DoctorLinks, SuppliersAddOnlyCodesTheFileHoldsAndNoLinkHasAndAskBeforeDroppingChanges)
{
    db.exec(QStringLiteral("INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName, Status) "
                           "VALUES ('S005', 'HARBOR DRUG TRADING', 'A');"));
    auto w = orltest::openActive<frmBuildSupplier>();
    EXPECT_EQ(w->tabAcct->tabText(1), QStringLiteral("Edit"));
    EXPECT_EQ(w->fraSorting, nullptr);
    openByKeys(*w, QStringLiteral("green"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Selected Supplier: S003")});
    EXPECT_EQ(w->txtVendor->text(), QStringLiteral("BAYVIEW POWER AND LIGHT"));

    // A changed entry asks before Cancel drops it; No keeps it.
    orltest::typeInto(w->txtDescription, QStringLiteral("GREENLEAF LAB"));
    EXPECT_TRUE(w->changed());
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), orl::forms::No);
    orltest::clickOn(w->cmdCancel);
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), orl::forms::Yes);
    orltest::clickOn(w->cmdCancel);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    EXPECT_EQ(logs().last(), QStringLiteral("Ignore changes in File Maintenance | Supplier: S003"));

    // Add: typed letters become capitals; a code with a link is refused on leaving the box.
    w->tabAcct->setCurrentIndex(1);
    orltest::clickOn(w->cmdOption[1]);
    EXPECT_TRUE(w->newEntry());
    EXPECT_TRUE(w->txtCode->hasFocus());
    EXPECT_TRUE(w->txtCode->text().isEmpty());
    ui.expectBox(QStringLiteral("'S001' already exists. Please select another code."));
    QTest::keyClicks(w->txtCode, QStringLiteral("s001"));
    QTest::keyClick(w->txtCode, Qt::Key_Tab);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->txtCode->hasFocus());
    // A code the supplier file does not hold is not linked.
    typeAndTab(w->txtCode, QStringLiteral("S009"));
    ui.expectBox(QStringLiteral("'S009' is not in the hospital's supplier file: nothing was saved."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM VENDSUPPLIER WHERE SupplierID = 'S009'")), QStringLiteral("0"));
    // A code of the file without a link is.
    typeAndTab(w->txtCode, QStringLiteral("S005"));
    typeAndTab(w->txtDescription, QStringLiteral("HARBOR DRUG"));
    typeAndTab(w->txtVendorID, QStringLiteral("V00002"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(logs().last(), QStringLiteral("Created File Maintenance | Supplier: S005"));
    EXPECT_EQ(cell(QStringLiteral("SELECT VendorID FROM VENDSUPPLIER WHERE SupplierID = 'S005'")), QStringLiteral("V00002"));
    EXPECT_FALSE(w->newEntry());
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    EXPECT_EQ(w->lvwList->selectedRow()->text(1), QStringLiteral("S005"));
    EXPECT_TRUE(w->txtCode->text().isEmpty());
}

// An entry begun by Add and left by the list tab is over: the listed code
// then opened is the one saved, as an edit, not refused as a new code.
TEST_F(DoctorLinks, ACodeOpenedFromTheListAfterAnAddIsSavedAsAnEdit)
{
    auto w = orltest::openActive<frmBuildSupplier>();
    w->tabAcct->setCurrentIndex(1);
    orltest::clickOn(w->cmdOption[1]);
    EXPECT_TRUE(w->newEntry());
    w->tabAcct->setCurrentIndex(0);
    openByKeys(*w, QStringLiteral("mercado"));
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("S001"));
    EXPECT_FALSE(w->newEntry());
    EXPECT_TRUE(w->txtCode->isReadOnly());
    typeAndTab(w->txtVendorID, QStringLiteral("V00002"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(logs().last(), QStringLiteral("Edited File Maintenance | Supplier: S001"));
    EXPECT_EQ(cell(QStringLiteral("SELECT VendorID FROM VENDSUPPLIER WHERE SupplierID = 'S001'")), QStringLiteral("V00002"));
}

} // namespace orltest_test_doctor_links
