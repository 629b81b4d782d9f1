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
TEST(MonthPatient, OkHandsBackTheMonthAndTypeCancelKeepsTheLastOnes)
{
    orltest::UiDriver ui;
    frmSelectMonthPatient dlg;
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
    ui.expectModal(QStringLiteral("frmSelectMonthPatient"), [](QDialog *d) {
        auto *w = static_cast<frmSelectMonthPatient *>(d);
        EXPECT_EQ(w->cmbPatient->currentText(), QStringLiteral("INPATIENT"));
        orltest::clickOn(w->cmdOption[1]);
    });
    dlg.Show();
    EXPECT_FALSE(dlg.Valid);
    EXPECT_EQ(dlg.PatientType, QStringLiteral("O"));
    EXPECT_TRUE(ui.done());
}
} // namespace
