// The month and patient-type dialog as a caller shows it.
#include "hospital/frmSelectMonthPatient.h"
#include "support/Keys.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// One dialog object is shown twice, so the second showing starts from what the first left in its
// fields. The first is left by OK and the second by Cancel.
TEST(MonthPatient, OkHandsBackTheMonthAndTypeCancelKeepsTheLastOnes)
{
    orltest::UiDriver ui;
    frmSelectMonthPatient dlg;
    // The handler has to be queued before Show, because it works the dialog while Show is still
    // waiting for it to close.
    ui.expectModal(QStringLiteral("frmSelectMonthPatient"), [](QDialog *d) {
        auto *w = static_cast<frmSelectMonthPatient *>(d);
        w->cmbPatient->setFocus();
        QTest::keyClick(w->cmbPatient, Qt::Key_Down);
        orltest::clickOn(w->cmdOption[0]);
    });
    dlg.Show();
    EXPECT_TRUE(dlg.Valid);
    EXPECT_EQ(dlg.PatientType, QStringLiteral("O"));
    EXPECT_EQ(dlg.ReportDate, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // PatientType still holds "O" from the first showing while the list is expected to read
    // INPATIENT when the dialog opens again.
    ui.expectModal(QStringLiteral("frmSelectMonthPatient"), [](QDialog *d) {
        auto *w = static_cast<frmSelectMonthPatient *>(d);
        EXPECT_EQ(w->cmbPatient->currentText(), QStringLiteral("INPATIENT"));
        orltest::clickOn(w->cmdOption[1]);
    });
    dlg.Show();
    // Cancel clears Valid but leaves PatientType filled, so a caller has to test Valid before it
    // uses the type.
    EXPECT_FALSE(dlg.Valid);
    EXPECT_EQ(dlg.PatientType, QStringLiteral("O"));
    EXPECT_TRUE(ui.done());
}
} // namespace

#include "core/module1.h"
#include "hospital/clsPatientSearch.h"
#include "hospital/frmPatientList.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {
// The database and the driver are members, so they are built before SetUp runs and every test
// starts with its own pair.
class PatientSearch : public ::testing::Test {
protected:
    void SetUp() override { module1::ResetGlobalVariables(); }
    orltest::TestDb db{true};
    orltest::UiDriver ui;
};

// No modal is queued here: a full admission number has to be resolved without the list opening.
TEST_F(PatientSearch, AdmissionNumberFindsTheRegistrationWithoutTheList)
{
    clsPatientSearch s;
    ASSERT_TRUE(s.ValidatePatient(QStringLiteral("24001")));
    EXPECT_EQ(s.LastName(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(s.AdmTime(), QStringLiteral("02:05PM"));
    EXPECT_EQ(s.DcrTime(), QStringLiteral("09:30AM"));
    EXPECT_EQ(s.CivilStatus(), QStringLiteral("M"));
    // The same object is read again for a second patient. The blank discharge date and middle name
    // show that nothing of 24001 is left over.
    ASSERT_TRUE(s.ValidatePatient(QStringLiteral("24002")));
    EXPECT_TRUE(s.DcrDate().isEmpty());
    EXPECT_TRUE(s.MiddleName().isEmpty());
    EXPECT_EQ(s.CivilStatus(), QStringLiteral("1"));
    EXPECT_TRUE(ui.done());
}

// The text typed by the caller goes into the list's search box as it stands, apostrophe included,
// so the query has to cope with a quote.
TEST_F(PatientSearch, NameOpensTheListSearchingByLastNameAndThePickIsRead)
{
    clsPatientSearch s;
    ui.expectModal(QStringLiteral("frmPatientList"), [](QDialog *d) {
        auto *l = static_cast<frmPatientList *>(d);
        EXPECT_EQ(l->windowTitle(), QStringLiteral("Registered Outpatients"));
        EXPECT_EQ(l->txtSearch->text(), QStringLiteral("SAN'"));
        // Nothing is named so: the list is empty and nothing can be picked.
        EXPECT_FALSE(l->cmdSelect->isEnabled());
        l->txtSearch->setFocus();
        l->txtSearch->selectAll();
        // Lower-case text with a comma searches by last name and the start of the first name.
        // Return runs the search and leaves one row.
        QTest::keyClicks(l->txtSearch, QStringLiteral("santos, ma"));
        QTest::keyClick(l->txtSearch, Qt::Key_Return);
        ASSERT_TRUE(l->cmdSelect->isEnabled());
        ASSERT_EQ(l->grdTable->rowCount(), 1);
        // Down in the search box moves on to the grid, where Return picks the current row and
        // closes the list.
        QTest::keyClick(l->txtSearch, Qt::Key_Down);
        QTest::keyClick(l->grdTable, Qt::Key_Return);
    });
    ASSERT_TRUE(s.ValidatePatient(QStringLiteral("SAN'")));
    EXPECT_EQ(s.IDNumber(), QStringLiteral("24002"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // Closed without a pick, the last registration stays.
    ui.expectModal(QStringLiteral("frmPatientList"), [](QDialog *d) { orltest::clickOn(static_cast<frmPatientList *>(d)->cmdClose); });
    EXPECT_FALSE(s.ValidatePatient(QStringLiteral("NOBODY")));
    EXPECT_EQ(s.IDNumber(), QStringLiteral("24002"));
}

TEST_F(PatientSearch, SearchTextSplitsAtCommasIntoTheListingValues)
{
    frmPatientList &l = frmPatientList::Default();
    l.PatientQuery = {QStringLiteral("sp_PatientSearch"), {QStringLiteral("#2"), QStringLiteral("#3"), QStringLiteral("#4")}};
    struct Case { const char *type, *text, *one, *two; };
    // Only the first two comma parts are used: "A, B, C" gives "A" and "B". Blanks before a part
    // are dropped but those after it stay, so "  REYES " becomes "REYES ".
    const Case cases[] = {{"0", "DELA CRUZ, JUAN", "DELA CRUZ", "JUAN"}, {"0", "  REYES ", "REYES ", ""},
                          {"0", "A, B, C", "A", "B"}, {"1", "24001", "24001", ""}, {"0", "", "", ""}};
    for (const Case &c : cases) {
        const QStringList v = l.spPatientList(QString(), QString::fromLatin1(c.type), QString::fromLatin1(c.text));
        EXPECT_EQ(v, (QStringList{QString::fromLatin1(c.type), QString::fromLatin1(c.one), QString::fromLatin1(c.two)})) << c.text;
    }
    // A quote inside a value is doubled, and an empty value is still passed as ''.
    EXPECT_EQ(l.callText({QStringLiteral("0"), QStringLiteral("O'NEIL"), QString()}), QStringLiteral("sp_PatientSearch '0','O''NEIL',''"));
}
} // namespace
