/*
 * Asks for one month and returns it as a six-digit text. ShowDialog puts the caller's text in
 * ReportPeriod, Form_Load turns it into a picker date, and OK overwrites it with the chosen month.
 * The text is written back in either case, so without OK the caller gets its own value again, and
 * Accepted tells the two outcomes apart.
 */
#include "reports/frmSelectPeriod.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "platform/base/AppError.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectPeriod::frmSelectPeriod(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectPeriod"));
    setWindowTitle(QStringLiteral("Select Report Period"));
    modReports::WidenForTitle(this);
    auto *layout = new QVBoxLayout(this);
    fraFrame1 = new QGroupBox(this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
    auto *row = new QHBoxLayout(fraFrame1);
    lblEndDate = new QLabel(QStringLiteral("Report Month :"), fraFrame1);
    lblEndDate->setObjectName(QStringLiteral("lblEndDate"));
    dtpReportDate = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpReportDate"), modDialogDates::monthFormat());
    row->addWidget(lblEndDate);
    row->addWidget(dtpReportDate, 1);
    layout->addWidget(fraFrame1);

    auto *buttons = new QHBoxLayout;
    modDialogDates::addOptionButtons(this, buttons, cmdOption, {{0, "&Ok"}, {1, "&Cancel", false}},
                                     [this](int i) { cmdOption_Click(i); });
    layout->addLayout(buttons);
    setTabOrder(dtpReportDate, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
}

bool frmSelectPeriod::ShowDialog(QString &period)
{
    ORL_PROC("frmSelectPeriod.ShowDialog");
    ReportPeriod = period;
    Form_Load();
    orl::forms::ShowModal(this);
    period = ReportPeriod;
    // This is the bool member, which hides the QDialog enumerator of the same name inside this
    // class.
    return Accepted;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectPeriod::Form_Load()
{
    ORL_PROC("frmSelectPeriod.Form_Load");
    Accepted = false;
    if (ReportPeriod.isEmpty()) {
        dtpReportDate->setDate(QDate::currentDate());
    } else {
        // "202403" splits into 2024 and 03 and opens on 1 March 2024; the first is used because it
        // exists in every month. Letters turn into 0 through toInt, and that or a month such as 13
        // gives an invalid date and the error below.
        const QDate first(ReportPeriod.left(4).toInt(), ReportPeriod.right(2).toInt(), 1);
        if (!first.isValid())
            throw orl::AppError(13, QStringLiteral("Orlanbrooke"), QStringLiteral("Type mismatch"));
        dtpReportDate->setDate(first);
    }
    ORL_RAISES;
}

void frmSelectPeriod::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectPeriod.cmdOption_Click");
    modDialogDates::answerOkCancel(this, index, Accepted, [this] {
        // The day is dropped, so 17 May 2024 and 1 May 2024 both give "202405".
        ReportPeriod = dtpReportDate->date().toString(QStringLiteral("yyyyMM"));
        return true;
    });
    ORL_ENDS;
}

// Escape and the window's close button end here without passing through cmdOption_Click, so the
// flag is cleared here too.
void frmSelectPeriod::reject()
{
    Accepted = false;
    QDialog::reject();
}
