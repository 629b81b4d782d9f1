/*
 * Asks for a patient type and a month and leaves the answer in public fields. Show resets the
 * controls through Form_Load and then runs the dialog modally; cmdOption_Click fills in the answer
 * on Ok. The caller must look at Valid first, because a cancelled dialog leaves the texts of an
 * earlier Ok in place.
 */
#include "hospital/frmSelectMonthPatient.h"

#include "core/ErrTrail.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectMonthPatient::frmSelectMonthPatient(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectMonthPatient"));
    setWindowTitle(QStringLiteral("Select Report Date"));
    auto *top = new QHBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Date Range"));
    auto *g = new QGridLayout(frame);
    cmbPatient = new QComboBox;
    dtpReportDate = new QDateEdit;
    dtpReportDate->setDisplayFormat(QStringLiteral("MM/yyyy"));
    g->addWidget(new QLabel(QStringLiteral("Patient Type")), 0, 0);
    g->addWidget(cmbPatient, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Report Month")), 1, 0);
    g->addWidget(dtpReportDate, 1, 1);
    top->addWidget(frame);
    auto *buttons = new QVBoxLayout;
    cmdOption[0] = new QPushButton(QStringLiteral("&Ok"));
    cmdOption[1] = new QPushButton(QStringLiteral("&Cancel"));
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdOption[i]);
        // i is captured by value, so each button keeps its own index: 0 for Ok, 1 for Cancel.
        connect(cmdOption[i], &QPushButton::clicked, this, orl::trail::guarded([this, i](auto &&...) { cmdOption_Click(i); }));
    }
    buttons->addStretch();
    top->addLayout(buttons);
    orl::forms::setCausesValidation(cmdOption[1], false);
    orl::forms::enterMovesNext(dtpReportDate);
}

void frmSelectMonthPatient::Show()
{
    ORL_PROC("frmSelectMonthPatient.Show");
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

void frmSelectMonthPatient::Form_Load()
{
    ORL_PROC("frmSelectMonthPatient.Form_Load");
    cmbPatient->clear();
    cmbPatient->addItems({QStringLiteral("INPATIENT"), QStringLiteral("OUTPATIENT")});
    cmbPatient->setCurrentIndex(0);
    // Cleared before the dialog opens, so leaving by the close box counts as a cancel.
    Valid = false;
    dtpReportDate->setDate(QDate::currentDate());
    ORL_ENDS;
}

void frmSelectMonthPatient::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectMonthPatient.cmdOption_Click");
    if (index == 0) {
        // The field shows only month and year, but its date still has a day, which starts as
        // today's. Ok on 17 May 2024 with the month unchanged gives "2024-05-17", so only the year
        // and month are the user's choice.
        ReportDate = dtpReportDate->date().toString(QStringLiteral("yyyy-MM-dd"));
        // Goes by position, so INPATIENT must stay the first entry added in Form_Load.
        PatientType = cmbPatient->currentIndex() == 0 ? QStringLiteral("I") : QStringLiteral("O");
        Valid = true;
    } else {
        Valid = false;
    }
    close();
    ORL_ENDS;
}
