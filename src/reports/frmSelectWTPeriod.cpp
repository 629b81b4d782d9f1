/*
 * Prints withholding-tax reports for a chosen month and rate; nothing is handed back to whoever
 * opened the window. The constructor builds the widgets and calls Form_Load, which sets the month
 * and fills the rate list from the database. OK stores the month in period_, turns the rate text
 * into a number and picks one of five report methods by it. These all go through printRate, which
 * reads period_ and the rate box again.
 */
#include "reports/frmSelectWTPeriod.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/modDialogDates.h"
#include "reports/modReports.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// The number a text begins with; 0 when it begins with none.
double leadingNumber(const QString &text)
{
    // Reads as far as the text looks like a number: "10 %" gives 10, "2.5x" gives 2.5 and "x2"
    // gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// The dialog lives on the stack for one showing, so each opening starts again with a fresh month
// and rate list.
const orl::forms::WindowDef frmSelectWTPeriodWindow("frmSelectWTPeriod", [](QWidget *parent) {
    frmSelectWTPeriod dialog(parent);
    orl::forms::ShowModal(&dialog);
});
} // namespace

frmSelectWTPeriod::frmSelectWTPeriod(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectWTPeriod"));
    setWindowTitle(QStringLiteral("Select Period"));
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);

    fraPeriod = new QGroupBox(this);
    fraPeriod->setObjectName(QStringLiteral("fraPeriod"));
    auto *grid = new QGridLayout(fraPeriod);
    // The indexes do not follow the screen order: 2 is the caption of the rate and 1 the percent
    // sign behind the box.
    lblRep[0] = new QLabel(QStringLiteral("Report Month"), fraPeriod);
    lblRep[2] = new QLabel(QStringLiteral("Withholding Tax Rate"), fraPeriod);
    lblRep[1] = new QLabel(QStringLiteral(" %"), fraPeriod);
    for (int i = 0; i < 3; ++i)
        lblRep[i]->setObjectName(QStringLiteral("lblRep%1").arg(i));
    dtpPeriod = modDialogDates::newDatePicker(fraPeriod, QStringLiteral("dtpPeriod"), modDialogDates::monthFormat());
    cboRate = new QComboBox(fraPeriod);
    cboRate->setObjectName(QStringLiteral("cboRate"));
    cboRate->setEditable(true);
    // A rate may be typed freely, but Enter must not add it to the list, which holds the rates of
    // the tax codes.
    cboRate->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(lblRep[0], 0, 0);
    grid->addWidget(dtpPeriod, 0, 1, 1, 2);
    grid->addWidget(lblRep[2], 1, 0);
    grid->addWidget(cboRate, 1, 1);
    grid->addWidget(lblRep[1], 1, 2);
    layout->addWidget(fraPeriod, 1);

    picPicture1 = new QGroupBox(this);
    picPicture1->setObjectName(QStringLiteral("picPicture1"));
    auto *buttons = new QVBoxLayout(picPicture1);
    modDialogDates::addOptionButtons(picPicture1, buttons, cmdOption, {{0, "OK"}, {1, "&Cancel"}},
                                     [this](int i) { cmdOption_Click(i); });
    buttons->addStretch(1);
    layout->addWidget(picPicture1);

    setTabOrder(dtpPeriod, cboRate);
    setTabOrder(cboRate, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    // Has to come after the widgets are built, since it fills dtpPeriod and cboRate.
    Form_Load();
}

void frmSelectWTPeriod::Form_Load()
{
    ORL_PROC("frmSelectWTPeriod.Form_Load");
    // The reports are of the AP book, so the month starts at its current
    // period (today when that is not a period).
    const QString ap = module1::APPeriod;
    // "202403" becomes "20240301" and opens on March 2024; "202413" makes no date and falls back
    // on today.
    const QDate apStart = QDate::fromString(ap + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    dtpPeriod->setDate(ap.size() == 6 && apStart.isValid() ? apStart : QDate::currentDate());
    LoadLocation(cboRate);
    ORL_ENDS;
}

void frmSelectWTPeriod::LoadLocation(QComboBox *list)
{
    ORL_PROC("frmSelectWTPeriod.LoadLocation");
    const orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select distinct (TaxPERCENT)AS PERCENTAGE from WTaxCODE ORDER BY TaxPERCENT NULLS FIRST"));
    // Emptied first, so that a second call does not list the rates twice.
    list->clear();
    // A null rate becomes an empty entry and, through the sort order, the first one, so the box
    // then opens blank.
    for (const QVariantList &row : rs.rows())
        list->addItem(row.value(0).isNull() ? QString() : orl::db::Field(QString(), row.value(0), QString()).toString());
    list->setCurrentIndex(rs.RecordCount() > 0 ? 0 : -1);
    // The box is editable, so its text is set as well; without rows it is emptied along with the
    // selection.
    list->setEditText(rs.RecordCount() > 0 ? list->itemText(0) : QString());
    ORL_ENDS;
}

void frmSelectWTPeriod::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectWTPeriod.cmdOption_Click");
    modDialogDates::printOrCancel(this, index, [this] {
        // Must be set before a report method runs, because printRate passes it on.
        period_ = module1::GetPeriod(dtpPeriod->date());
        // Comparing the number and not the text makes "10" and "10.00" choose the same report.
        // Rates without a report of their own, such as 5 or a blank, get the general one.
        const double rate = leadingNumber(cboRate->currentText());
        if (rate == 1)
            rptAPWTaxPurchases();
        else if (rate == 2)
            rptAPWTaxServices();
        else if (rate == 10)
            rptAPWTaxHonProf();
        else if (rate == 15)
            rptAPWTaxFif();
        else
            rptAPWTaxRep();
    });
    ORL_ENDS;
}

// The five reports take the same four values in the same order and differ in file and title. The
// rate goes in as the text of the box, not as the parsed number.
void frmSelectWTPeriod::printRate(const QString &fileName, const QString &title)
{
    module1::OpenMainReport(module1::ReportPath(fileName),
                            {module1::Company, module1::Address1, period_, cboRate->currentText()});
    module1::ShowReportViewer(title);
}

void frmSelectWTPeriod::rptAPWTaxPurchases()
{
    ORL_PROC("frmSelectWTPeriod.rptAPWTaxPurchases");
    printRate(QStringLiteral("APWTaxPur.rpt"), QStringLiteral("Withholding Tax (Purchases)"));
    ORL_RETURNS();
}

void frmSelectWTPeriod::rptAPWTaxServices()
{
    ORL_PROC("frmSelectWTPeriod.rptAPWTaxServices");
    printRate(QStringLiteral("APWTaxSer.rpt"), QStringLiteral("Withholding Tax (Services)"));
    ORL_RETURNS();
}

void frmSelectWTPeriod::rptAPWTaxHonProf()
{
    ORL_PROC("frmSelectWTPeriod.rptAPWTaxHonProf");
    printRate(QStringLiteral("APWTaxTen.rpt"), QStringLiteral("Withholding Tax (Prof. Fee / Honorarium)"));
    ORL_RETURNS();
}

void frmSelectWTPeriod::rptAPWTaxFif()
{
    ORL_PROC("frmSelectWTPeriod.rptAPWTaxFif");
    printRate(QStringLiteral("APWTaxFif.rpt"), QStringLiteral("Withholding Tax (Prof. Fee)"));
    ORL_RETURNS();
}

// This report serves many rates, so the rate text passed by printRate is what tells one printout
// from another.
void frmSelectWTPeriod::rptAPWTaxRep()
{
    ORL_PROC("frmSelectWTPeriod.rptAPWTaxRep");
    printRate(QStringLiteral("APWTaxRep.rpt"), QStringLiteral("Withholding Tax"));
    ORL_RETURNS();
}

// The window definition is local to this file, so this function is the way for other code to get
// it registered.
void orl_register_reports_frmSelectWTPeriod()
{
    orl::forms::registerWindow(frmSelectWTPeriodWindow);
}
