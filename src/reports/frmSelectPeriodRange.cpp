/*
 * Asks for a first and a last month and returns them as period texts. The constructor builds the
 * frame and calls Form_Load once, so ShowDialog does not reset the pickers. It keeps the caller's
 * texts in StartPeriod and EndPeriod, which the OK callback overwrites.
 */
#include "reports/frmSelectPeriodRange.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1_periods.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/PeriodRangeFrame.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectPeriodRange::frmSelectPeriodRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectPeriodRange"));
    setWindowTitle(QStringLiteral("Select Period"));
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);

    buildPeriodRange(this, QStringLiteral("Report Range"), {"Starting Month", "Ending Month", "Department"});
    layout->addWidget(fraPeriod, 1);

    modDialogDates::addButtonColumn(this, layout, cmdOption, {{0, "OK"}, {3, "&Help"}, {1, "&Cancel", false}},
                                    [this](int i) { cmdOption_Click(i); });
    cmdOption[3]->setEnabled(false);

    setTabOrder(dtpStart, dtpEnd);
    setTabOrder(dtpEnd, cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[0]);
    // Comes last because it hides and presets widgets that buildPeriodRange has to create first.
    Form_Load();
}

void frmSelectPeriodRange::Form_Load()
{
    ORL_PROC("frmSelectPeriodRange.Form_Load");
    // The frame is built with a third row, which this window does not use, so its label, text
    // field and button are hidden.
    lblRep[2]->hide();
    txtEntity->hide();
    cmdEntity->hide();
    dtpStart->setDate(QDate::currentDate());
    dtpEnd->setDate(QDate::currentDate());
    Accepted = false;
    ORL_ENDS;
}

bool frmSelectPeriodRange::ShowDialog(QString &startPeriod, QString &endPeriod)
{
    ORL_PROC("frmSelectPeriodRange.ShowDialog");
    StartPeriod = startPeriod;
    EndPeriod = endPeriod;
    Accepted = false;
    orl::forms::ShowModal(this);
    // Unless OK replaced them, these are still the texts passed in.
    startPeriod = StartPeriod;
    endPeriod = EndPeriod;
    return Accepted;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectPeriodRange::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectPeriodRange.cmdOption_Click");
    modDialogDates::answerOkCancel(this, index, Accepted, [this] {
        StartPeriod = module1::GetPeriod(dtpStart->date());
        EndPeriod = module1::GetPeriod(dtpEnd->date());
        return true;
    });
    ORL_ENDS;
}

// QDialog sends Escape and the close box here as well, so those ways out also end as not accepted.
void frmSelectPeriodRange::reject()
{
    Accepted = false;
    QDialog::reject();
}
