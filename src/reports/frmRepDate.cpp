/*
 * Asks for a date range and prints the report that a numeric option stands for. ShowDialog keeps
 * the option, Form_Load shapes the fields for it and sets the dates, and cmdOption_Click uses the
 * same option to choose a report file and caption. PrintDaily then reads the pickers, opens the
 * report and shows the viewer. One object can serve several options in turn, so whatever depends
 * on the option belongs in Form_Load and not in the constructor.
 */
#include "reports/frmRepDate.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"
#include "reports/modReports.h"
#include "core/clsParameters.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

frmRepDate::frmRepDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRepDate"));
    setWindowTitle(QStringLiteral("Enter Report Date"));
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;

    fraFrame1 = new QGroupBox(QStringLiteral("Date Range"), this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
    auto *grid = new QGridLayout(fraFrame1);
    const char *labels[] = {"Starting Date", "Ending Date"};
    // The grid has labels in column 0 and pickers in column 1; the index is both the row and the
    // suffix of the object name, as in "lblLabel2_0".
    for (int i = 0; i < 2; ++i) {
        lblLabel2[i] = new QLabel(QString::fromLatin1(labels[i]), fraFrame1);
        lblLabel2[i]->setObjectName(QStringLiteral("lblLabel2_%1").arg(i));
        grid->addWidget(lblLabel2[i], i, 0);
    }
    dtpStart = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpStart"));
    dtpEnd = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpEnd"));
    grid->addWidget(dtpStart, 0, 1);
    grid->addWidget(dtpEnd, 1, 1);
    const char *types[] = {"In-Patient", "Out-Patient"};
    for (int i = 0; i < 2; ++i) {
        optType[i] = new QRadioButton(QString::fromLatin1(types[i]), fraFrame1);
        optType[i]->setObjectName(QStringLiteral("optType%1").arg(i));
        // Hidden from the start; Form_Load decides at each showing whether the pair appears.
        optType[i]->hide();
        grid->addWidget(optType[i], 2, i);
    }
    left->addWidget(fraFrame1);

    modDialogDates::addNoteFrame(
        this, left, QStringLiteral("Messages"),
        QStringLiteral("NOTE: The Date Entered Determines the date of transaction to be  included in the report."), fraFrame2,
        imgImage1, lblLabel3);
    layout->addLayout(left, 1);

    modDialogDates::addButtonColumn(this, layout, cmdOption,
                                    {{0, "&Ok"}, {1, "&Cancel", false}, {3, "&Help", false}},
                                    [this](int i) { cmdOption_Click(i); });

    // The order is set by hand after the buttons exist, running from the dates to the buttons.
    // cmdOption[2] is null, so the chain goes from 1 straight to 3.
    setTabOrder(dtpStart, dtpEnd);
    setTabOrder(dtpEnd, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[3]);

    orl::forms::setValidator(dtpEnd, [this](bool &cancel) { dtpEnd_Validate(cancel); });
}

void frmRepDate::ShowDialog(const qint16 &option)
{
    ORL_PROC("frmRepDate.ShowDialog");
    // Must come before Form_Load, which reads it to decide which fields to show.
    option_ = option;
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

void frmRepDate::Form_Load()
{
    ORL_PROC("frmRepDate.Form_Load");
    // Refreshes the shared server date text at every showing, so the pickers start from the
    // server's date and not from this computer's clock.
    module1::ServerDateText = modReports::GeneralDateText(module1::ServerDate());
    // Keeps what stands before the first blank: "3/5/2024 10:15:00" would give "3/5/2024",
    // dropping the time.
    const QDate server = modDialogDates::pickerDate(module1::ServerDateText.section(u' ', 0, 0));
    dtpStart->setDate(server);
    dtpEnd->setDate(server);
    // Option 73 asks for a single date: the second row goes, the first label changes and the two
    // patient types appear. Each setting is made for both cases, so showing option 8 after 73
    // brings the full range back.
    const bool oneDate = option_ == 73;
    dtpEnd->setVisible(!oneDate);
    lblLabel2[1]->setVisible(!oneDate);
    lblLabel2[0]->setText(oneDate ? QStringLiteral("Report Date") : QStringLiteral("Starting Date"));
    optType[0]->setVisible(oneDate);
    optType[1]->setVisible(oneDate);
    if (oneDate)
        optType[0]->setChecked(true);
    ORL_RAISES;
}

void frmRepDate::dtpEnd_Validate(bool &cancel)
{
    ORL_PROC("frmRepDate.dtpEnd_Validate");
    // Equal dates pass, so 5 March to 5 March is accepted as a range of one day.
    if (dtpEnd->date() < dtpStart->date()) {
        orl::forms::MsgBox(QStringLiteral("Please enter a greater value for Ending Period."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        // Set only on refusal; an accepted date leaves the flag as it came in.
        cancel = true;
    }
    ORL_ENDS;
}

void frmRepDate::cmdOption_Click(int index)
{
    ORL_PROC("frmRepDate.cmdOption_Click");
    // The function is handed over to be run by printOrCancel, and reads option_ when it runs. An
    // option added here also needs its fields settled in Form_Load if they differ from a plain
    // range.
    modDialogDates::printOrCancel(this, index, [this] {
        switch (option_) {
        case 8:
            PrintDaily(QStringLiteral("APVDaily.rpt"), QStringLiteral("AP Vouchers - Daily"));
            break;
        case 31:
            // The parameter picks the layout of the check register: exactly "2" takes the Ver2
            // file, any other value the plain one. The caption is the same for both.
            PrintDaily(module1::Parameters().ChkRegisterDateVersion() == QStringLiteral("2")
                           ? QStringLiteral("ChkRegisterDate_Ver2.rpt")
                           : QStringLiteral("ChkRegisterDate.rpt"),
                       QStringLiteral("Check Register Per Day"));
            break;
        case 70:
            PrintDaily(QStringLiteral("ARIncomeDetailedIn.rpt"), QStringLiteral("AR Income Detailed - Inpatient"));
            break;
        case 71:
            PrintDaily(QStringLiteral("ARIncomeDetailedOut.rpt"), QStringLiteral("AR Income Detailed - Outpatient"));
            break;
        case 72:
            PrintDaily(QStringLiteral("ARIncomeSummary.rpt"), QStringLiteral("AR Income Summary"));
            break;
        case 103:
            PrintDaily(QStringLiteral("CVDaily.rpt"), QStringLiteral("Check Vouchers - Daily"));
            break;
        default:
            break;
        }
    });
    ORL_ENDS;
}

void frmRepDate::PrintDaily(const QString &fileName, const QString &caption)
{
    ORL_PROC("frmRepDate.PrintDaily");
    const QString path = module1::ReportPath(fileName);
    const QDate start = dtpStart->date();
    const QDate end = dtpEnd->date();
    // The list goes by position, so its order must be kept. The range appears twice: once as a
    // sentence in the short date form, and once as two ISO dates, so 1 to 31 March 2024 ends the
    // list with "2024-03-01" and "2024-03-31".
    const module1::ReportValues values{
        module1::Company, module1::Address1,
        QStringLiteral("From ") + modDialogDates::shortDateText(start) + QStringLiteral(" To ") +
            modDialogDates::shortDateText(end),
        start.toString(QStringLiteral("yyyy-MM-dd")), end.toString(QStringLiteral("yyyy-MM-dd"))};
    // Comes before the viewer call, which carries only a caption and no path or values of its own.
    module1::OpenMainReport(path, values);
    module1::ShowReportViewer(caption);
    ORL_RETURNS();
}
