/*
 * Runs a modal dialog that asks for a range of months, and for some reports a vendor or account,
 * then prints the period report chosen by an option and sub-option pair. ShowDialog stores the
 * pair, Form_Load lays the window out for it, and cmdOption_Click turns the pickers into periods
 * and dates before choosing an rpt routine. The option also steers the lookup button and the check
 * of the typed code. The period and date members are filled only by that click, so the rpt
 * routines and heading texts need it to have run.
 */
#include "reports/frmRepPrd.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_periods.h"
#include "core/module1_windows.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"
#include "records/clsVendor.h"
#include "reports/VendorBox.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/PeriodRangeFrame.h"
#include "reports/modDialogDates.h"
#include "reports/modReports.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The viewer takes its report from module1::CurrentReport and refuses to load without one, so
// callers open the report before calling this.
void showReport(const QString &caption)
{
    module1::ShowReportViewer(caption);
}

// The first day of a default month. Until the financial reports are first
// prepared (or an AP or CDB month is first set) the books name no month;
// the current month is proposed then, as the other report dialogs do.
QDate defaultMonthStart(const QString &period)
{
    // A year of zero fails here, so "000000" falls back to the current month just as an empty text
    // does.
    bool named = period.size() == 6 && period.left(4).toInt() > 0;
    // The year test never sees the last two characters: "2024AB" passes it with 2024 and is turned
    // down here at the A.
    for (QChar c : period)
        named = named && c >= u'0' && c <= u'9';
    if (named)
        return module1::GetPeriodStartDate(period);
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}
} // namespace

frmRepPrd::frmRepPrd(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRepPrd"));
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;

    // The third label is named by Form_Load for the option.
    buildPeriodRange(this, QString(), {"Starting Month", "Ending Month", ""});
    left->addWidget(fraPeriod);

    modDialogVendor::addAllOrBalance(this, left, fraAll, optAll, optBalance);
    left->addStretch(1);
    layout->addLayout(left, 1);

    // Each number is the button's place in cmdOption and the index its click passes on, so Cancel
    // keeps index 1 although it is listed last. Place 2 stays null and must not be dereferenced.
    modDialogDates::addButtonColumn(this, layout, cmdOption, {{0, "&Ok"}, {3, "&Help"}, {1, "&Cancel", false}},
                                    [this](int i) { cmdOption_Click(i); });
    cmdOption[3]->setEnabled(false);

    modDialogVendor::wireCodeBox(
        this, txtEntity, cmdEntity, [this](bool &cancel) { txtEntity_Validate(cancel); },
        [this] { cmdEntity_Click(); });

    setTabOrder(dtpStart, dtpEnd);
    setTabOrder(dtpEnd, txtEntity);
    setTabOrder(txtEntity, cmdEntity);
    setTabOrder(cmdEntity, optAll);
    setTabOrder(optAll, optBalance);
    setTabOrder(optBalance, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
}

// The option pair must be stored before Form_Load, which reads it to choose the layout, and
// Form_Load must finish before the modal loop starts.
void frmRepPrd::ShowDialog(const qint16 &option, const qint16 &subOption, const QString &reportName)
{
    ORL_PROC("frmRepPrd.ShowDialog");
    Q_UNUSED(reportName);
    ReportOption = option;
    ReportSubOption = subOption;
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

// Keeps the label, box and lookup button together. Options 1 and 2 hide only the button, so their
// label and box stay on screen.
void frmRepPrd::setEntityRowVisible(bool visible)
{
    lblRep[2]->setVisible(visible);
    txtEntity->setVisible(visible);
    cmdEntity->setVisible(visible);
}

// Resets the widgets, then applies the blocks below in order, a later one overriding an earlier
// one. Option 8 with sub-option 1, for example, puts the AP month in both pickers, labels the row
// VendorID, unlocks the box and shows the two radio buttons with optAll checked.
void frmRepPrd::Form_Load()
{
    ORL_PROC("frmRepPrd.Form_Load");
    // Every showing starts from the window as designed.
    setWindowTitle(QStringLiteral("Name of Report"));
    fraPeriod->setTitle(QStringLiteral("Period Range"));
    lblRep[2]->setText(QStringLiteral("Department"));
    setEntityRowVisible(true);
    txtEntity->clear();
    // Locked by default, so the user can fill it only through the lookup button; options 5, 8 and
    // 35 unlock it below for typing.
    txtEntity->setReadOnly(true);
    fraAll->hide();
    optAll->hide();
    optBalance->hide();
    optAll->setChecked(false);
    optBalance->setChecked(false);

    const qint16 opt = ReportOption;
    const qint16 sub = ReportSubOption;
    QString first = module1::rptpdStart;
    QString last = module1::rptpdEnd;
    // Options 8, 35 and 40 propose a single month, the same for both ends; the others start from
    // the range in rptpdStart and rptpdEnd.
    if (opt == 8) {
        first = last = module1::APPeriod;
    } else if (opt == 35 || opt == 40) {
        first = last = module1::CDBPeriod;
    }
    dtpStart->setDate(defaultMonthStart(first));
    // The end passes through defaultMonthStart too, so an unusable text has already become the
    // current month before its end date is asked for.
    dtpEnd->setDate(module1::GetPeriodEndDate(module1::GetPeriod(defaultMonthStart(last))));

    // Reads the pickers, so it must follow their defaults. The shift is made on periods, and the
    // end date is looked up afresh for the moved period, so months of unequal length, such as
    // February in a leap year, need no correction.
    if (opt == 3) {
        const QString movedStart = module1::GetLastYearPeriod(module1::GetPeriod(dtpStart->date()));
        const QString movedEnd = module1::GetLastYearPeriod(module1::GetPeriod(dtpEnd->date()));
        dtpStart->setDate(module1::GetPeriodStartDate(movedStart));
        dtpEnd->setDate(module1::GetPeriodEndDate(movedEnd));
    }
    if (opt == 1 || opt == 2)
        cmdEntity->hide();
    if (opt == 4 || opt == 7 || opt == 10 || opt == 40)
        setEntityRowVisible(false);
    if (opt == 3) {
        setWindowTitle(QStringLiteral("Comparison Period Range"));
        fraPeriod->setTitle(QStringLiteral("Comparison Period"));
        // Only sub-option 2 keeps the row. The box stays read-only, so its code comes through the
        // lookup button.
        if (sub == 2)
            lblRep[2]->setText(QStringLiteral("Department Code"));
        else
            setEntityRowVisible(false);
    }
    if (opt == 8 || opt == 35) {
        if (sub == 0 || sub == 7 || sub == 10 || sub == 12) {
            setEntityRowVisible(false);
        } else {
            setEntityRowVisible(true);
            lblRep[2]->setText(QStringLiteral("VendorID"));
        }
        // The vendor row and the radio buttons are decided separately: 0 and 7 show only the
        // buttons, 1 and 11 show both, and 10 and 12 show neither.
        if (sub == 0 || sub == 1 || sub == 7 || sub == 11) {
            // Each radio button was hidden by its own call above, and a child hidden that way
            // stays hidden when its frame is shown, so all three need show().
            optAll->show();
            optBalance->show();
            optAll->setChecked(true);
            fraAll->show();
        }
        txtEntity->setReadOnly(false);
    }
    if (opt == 5) {
        txtEntity->setReadOnly(false);
        lblRep[2]->setText(QStringLiteral("Account Code"));
    }
    if (opt == 9) {
        setWindowTitle(QStringLiteral("Batch Register"));
        setEntityRowVisible(false);
    }
    dtpStart->setFocus();
    ORL_RAISES;
}

void frmRepPrd::cmdOption_Click(int index)
{
    ORL_PROC("frmRepPrd.cmdOption_Click");
    modDialogDates::printOrCancel(this, index, [this] {
        // The day picked does not matter: both dates are reduced to their periods and widened
        // again to the periods' bounds. Picking 15 March to 10 April therefore covers all of March
        // and April, in the heading as in the report's values.
        StartPeriod = module1::GetPeriod(dtpStart->date());
        EndPeriod = module1::GetPeriod(dtpEnd->date());
        StartDate = module1::GetPeriodStartDate(StartPeriod);
        EndDate = module1::GetPeriodEndDate(EndPeriod);
        switch (ReportOption) {
        case 5:
            rptAcctDetail();
            break;
        case 7:
            rptGLExpenses();
            break;
        case 8:
            switch (ReportSubOption) {
            case 0:
                // An empty code skips the vendor search and leaves the heading's vendor name
                // blank.
                rptAPVRegVendor(QString());
                break;
            case 1:
                rptAPVRegVendor(module1::ATrim(txtEntity->text()));
                break;
            case 6:
                rptAPInvoice();
                break;
            case 10:
                rptFixedAsset();
                break;
            case 12:
                rptFixedAssetVendor();
                break;
            default:
                break;
            }
            break;
        case 35:
            rptChkRegister_Vendor();
            break;
        case 40:
            rptWTaxAlphaList();
            break;
        default:
            orl::forms::MsgBox(QStringLiteral("Undefined ") + QString::number(ReportOption), orl::forms::OKOnly);
            break;
        }
    });
    ORL_ENDS;
}

void frmRepPrd::cmdEntity_Click()
{
    ORL_PROC("frmRepPrd.cmdEntity_Click");
    switch (ReportOption) {
    case 3: {
        clsCostCenter center;
        // The lookup starts from an empty code, not from what the box holds, and the box changes
        // only if it succeeds. Option 5 works the same way.
        if (center.Validate(QString())) {
            module1::EntityCode = center.Code;
            txtEntity->setText(module1::EntityCode);
            txtEntity->setFocus();
            // The Tab acts on the focused widget, so the focus has to be on the box first for the
            // user to be moved on from it.
            Module3::SendKeys(QStringLiteral("{tab}"), false);
        }
        break;
    }
    case 5: {
        clsAccount account;
        if (account.Validate(QString(), QStringLiteral("ALL"))) {
            txtEntity->setText(account.AccountCode);
            txtEntity->setFocus();
        }
        break;
    }
    case 8:
    case 35:
        if (modDialogVendor::findVendor(txtEntity))
            txtEntity->setFocus();
        break;
    default:
        break;
    }
    ORL_ENDS;
}

// Sets cancel only to refuse and never clears it, so the caller has to pass it in as false. Option
// 5 checks whatever the box holds, even an empty text, and replaces it with the account's own
// code. Options 8 and 35 let a blank box through, so a report can be printed without naming a
// vendor. Other options accept the text unchecked.
void frmRepPrd::txtEntity_Validate(bool &cancel)
{
    ORL_PROC("frmRepPrd.txtEntity_Validate");
    if (ReportOption == 5) {
        clsAccount account;
        if (account.Validate(txtEntity->text(), QStringLiteral("ALL")))
            txtEntity->setText(account.AccountCode);
        else
            cancel = true;
    } else if (ReportOption == 8 || ReportOption == 35) {
        if (!module1::ATrim(txtEntity->text()).isEmpty() && !modDialogVendor::findVendor(txtEntity))
            cancel = true;
    }
    ORL_ENDS;
}

// StartDate and EndDate are null until Ok has been clicked, so this and the two texts below are
// meant for the rpt routines only.
QString frmRepPrd::fromToText() const
{
    return QStringLiteral("From ") + modDialogDates::monthText(StartDate) + QStringLiteral(" To ") +
           modDialogDates::monthText(EndDate);
}

QString frmRepPrd::throughText() const
{
    return modDialogDates::monthText(StartDate) + QStringLiteral(" Through ") + modDialogDates::monthText(EndDate);
}

QString frmRepPrd::dayFromToText() const
{
    return QStringLiteral("From ") + modDialogDates::dayMonthText(StartDate) + QStringLiteral(" To ") +
           modDialogDates::dayMonthText(EndDate);
}

// The values carry no names, so their order matters: this report takes the heading text first,
// before the company lines that open the other lists here.
void frmRepPrd::rptAcctDetail()
{
    ORL_PROC("frmRepPrd.rptAcctDetail");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("AcctDetail.rpt")),
                            {throughText(), module1::Company, module1::Address1, StartPeriod, EndPeriod,
                             txtEntity->text()});
    showReport(QStringLiteral("Account Detail"));
    ORL_RETURNS();
}

// Form_Load clears the box and hides its row for option 7, so the last value goes over empty.
void frmRepPrd::rptGLExpenses()
{
    ORL_PROC("frmRepPrd.rptGLExpenses");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("GLExpensesReport.rpt")),
                            {module1::Company, module1::Address1, fromToText(), StartPeriod, EndPeriod,
                             txtEntity->text()});
    showReport(QStringLiteral("Departmental Expenses Report"));
    ORL_RETURNS();
}

void frmRepPrd::rptAPInvoice()
{
    ORL_PROC("frmRepPrd.rptAPInvoice");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("APInvoice.rpt")),
                            {module1::Company, module1::Address1, fromToText(), StartPeriod, EndPeriod,
                             txtEntity->text()});
    showReport(QStringLiteral("AP Invoice"));
    ORL_RETURNS();
}

// The vendor text comes before the two periods here, unlike in rptAPInvoice, where it comes last.
void frmRepPrd::rptChkRegister_Vendor()
{
    ORL_PROC("frmRepPrd.rptChkRegister_Vendor");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ChkRegisterVendor.rpt")),
                            {module1::Company, module1::Address1, fromToText(), txtEntity->text(), StartPeriod,
                             EndPeriod});
    showReport(QStringLiteral("Check Register Per Vendor"));
    ORL_RETURNS();
}

void frmRepPrd::rptFixedAsset()
{
    ORL_PROC("frmRepPrd.rptFixedAsset");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("FixedAsset.rpt")),
                            {module1::Company, module1::Address1, fromToText(), StartPeriod, EndPeriod,
                             module1::FixedAssetReportBook});
    showReport(QStringLiteral("Fixed Asset Schedule"));
    ORL_RETURNS();
}

void frmRepPrd::rptFixedAssetVendor()
{
    ORL_PROC("frmRepPrd.rptFixedAssetVendor");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("FixedAsset_Vendor.rpt")),
                            {module1::Company, module1::Address1, fromToText(), StartPeriod, EndPeriod});
    showReport(QStringLiteral("Fixed Asset Schedule with Vendor"));
    ORL_RETURNS();
}

void frmRepPrd::rptWTaxAlphaList()
{
    ORL_PROC("frmRepPrd.rptWTaxAlphaList");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("WTaxAlphaList.rpt")),
                            {module1::Company, module1::Address1, dayFromToText(), StartPeriod, EndPeriod,
                             module1::WTax});
    showReport(QStringLiteral("WTax Alphalist Report"));
    ORL_RETURNS();
}

// Serves both the register without a vendor and the one for a single code. A code that is not
// found still prints, with a blank heading. The values go by name, so the names, not their order,
// have to agree with the report.
void frmRepPrd::rptAPVRegVendor(const QString &vendorCode)
{
    ORL_PROC("frmRepPrd.rptAPVRegVendor");
    QString vendorName;
    if (!vendorCode.isEmpty()) {
        clsVendor vendor;
        vendor.Search(vendorCode);
        if (vendor.Found)
            vendorName = vendor.Company;
    }
    module1::NamedReportValues values;
    values.insert(QStringLiteral("HospitalName"), module1::Company);
    values.insert(QStringLiteral("HospAddress"), module1::Address1);
    values.insert(QStringLiteral("rptRange"), fromToText());
    values.insert(QStringLiteral("Heading"), vendorName);
    values.insert(QStringLiteral("@Period1"), StartPeriod);
    values.insert(QStringLiteral("@Period2"), EndPeriod);
    values.insert(QStringLiteral("@Vendor"), vendorCode);
    // "0" asks for all vouchers and "1" for those with a balance.
    values.insert(QStringLiteral("@Option"), optAll->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("APVPerVendor.rpt")), values);
    showReport(QStringLiteral("AP Voucher Per Vendor"));
    ORL_RETURNS();
}
