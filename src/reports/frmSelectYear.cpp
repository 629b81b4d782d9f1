/*
 * Asks for a report year and either keeps it for the caller or prints a report with it. Form_Load
 * proposes the current year, and Form_Unload stores the typed one in year_ when valid_ is true.
 * With task_ at 1, OK runs the comparative departmental report straight from the year box instead,
 * and the window stays open.
 */
#include "reports/frmSelectYear.h"
#include "reports/DialogWidth.h"
#include "reports/modDialogDates.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modReports.h"

#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectYear::frmSelectYear(QWidget *parent)
    : ReportYearDialog(QStringLiteral("frmSelectYear"), QStringLiteral("Report Year"), parent)
{
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;

    auto *yearRow = new QHBoxLayout(fraFrame1);
    // Creates lblLabel2 and txtYear, so it must come before they are placed in the row.
    addYearBox(QStringLiteral("lblLabel2_0"));
    yearRow->addWidget(lblLabel2);
    yearRow->addWidget(txtYear, 1);
    left->addWidget(fraFrame1);

    fraFrame2 = new QGroupBox(QStringLiteral("Messages"), this);
    fraFrame2->setObjectName(QStringLiteral("fraFrame2"));
    auto *messages = new QVBoxLayout(fraFrame2);
    lblLabel3 = new QLabel(QStringLiteral("NOTE: Enter Year to Report"), fraFrame2);
    lblLabel3->setObjectName(QStringLiteral("lblLabel3"));
    messages->addWidget(lblLabel3);
    left->addWidget(fraFrame2);
    layout->addLayout(left, 1);

    addButtons();
    // The tab order needs the buttons that addButtons made; it goes from 1 to 3, as index 2 is not
    // used here.
    setTabOrder(txtYear, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[3]);
}

void frmSelectYear::Form_Load()
{
    ORL_PROC("frmSelectYear.Form_Load");
    valid_ = false;
    txtYear->setText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    txtYear->setFocus();
    ORL_ENDS;
}

void frmSelectYear::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectYear.cmdOption_Click");
    // Returning false withholds the acceptance, so the user can print one year after another.
    modDialogDates::answerOkCancel(this, index, valid_, [this] {
        // With task 1 the window prints the report itself and stays open.
        if (task_ == 1) {
            PrintComparativeDepartmentalIS();
            return false;
        }
        return true;
    });
    ORL_ENDS;
}

void frmSelectYear::reject()
{
    // The close box and Escape: the flag stays as it is (False unless OK).
    QDialog::reject();
}

void frmSelectYear::Form_Unload()
{
    ORL_PROC("frmSelectYear.Form_Unload");
    // Without an accepted OK, year_ keeps its earlier value.
    if (valid_)
        year_ = txtYear->text().trimmed();
    ORL_ENDS;
}

void frmSelectYear::PrintComparativeDepartmentalIS()
{
    ORL_PROC("frmSelectYear.PrintComparativeDepartmentalIS");
    const QString path = module1::ReportPath(QStringLiteral("CompDeptRevenueExpense.rpt"));
    // Checked first, so that a missing report file ends in a message and OpenMainReport is not
    // reached.
    if (!QFileInfo::exists(path)) {
        orl::forms::MsgBox(QStringLiteral("Cannot view report because the file ") + path + QStringLiteral(" was not found."),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    const QString year = txtYear->text().trimmed();
    // Dividing the scaled amount by kScale gives whole units, from which one year is taken: "2024"
    // gives 2023.
    const qint64 previous = module1::Value(year).raw() / orl::Money::kScale - 1;
    // Padded to four digits, so that the period built from it keeps its six: 999 becomes "0999".
    const QString prior = QStringLiteral("%1").arg(previous, 4, 10, QLatin1Char('0'));
    // For 2024 the report gets "202412", "202312", "2024" and "2023" after company and address:
    // the December period of both years, then the years themselves.
    module1::OpenMainReport(path, {module1::Company, module1::Address1, year + QStringLiteral("12"),
                                   prior + QStringLiteral("12"), year, prior});
    module1::ShowReportViewer(false, QStringLiteral("Comparative Analysis of Dept Income/Expense"), false, QString(),
                              QString(), 100, false, QString());
    ORL_RETURNS();
}
