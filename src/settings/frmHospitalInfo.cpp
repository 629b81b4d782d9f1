/*
 * Shows the program settings in four tabs and writes back what the user changed. The constructor
 * builds the widgets and ends in Form_Load, which fills them and keeps in loaded_ a record of the
 * values that writes() would save. On Save, cmdOption_Click validates the fields, then runs
 * Save_Routine and Save_BIRRegistration in one transaction; both call writes() again and send on
 * the entries that changed() finds different from the record. The kRows table drives the account
 * codes grid for loading and saving alike, and its row numbers tie the table, the grid and the
 * save lists together.
 */
#include "settings/frmHospitalInfo.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/WindowRights.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_windows.h"
#include "records/clsAccount.h"
#include "records/clsGLGroup.h"
#include "records/clsVendor.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "core/clsParameters.h"
#include "platform/db/Transaction.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The window lives on the stack of this callback, so ShowModal must not return before the window
// is closed. Its constructor runs Form_Load, so each opening starts from freshly read values,
// already in place before the window is shown.
const orl::forms::WindowDef frmHospitalInfoWindow("frmHospitalInfo", {module1::AdminPasswordRight, "Program Settings"},
                                                   [](QWidget *parent) {
    frmHospitalInfo w(parent);
    orl::forms::ShowModal(&w);
});

using Getter = QString (*)(clsParameters &);

// One row of the codes grid: its caption, where its code lives, and how the
// save writes it back.
struct CodeRow {
    // A row is one of two kinds. A SYS row fills sysCopy and sysColumn and leaves the rest null; a
    // settings row fills setting, code and description and leaves the SYS pair null. Form_Load
    // tells them apart by sysCopy alone, so a row with neither pointer would call a null getter.
    const char *caption;
    QString *sysCopy;          // a SYS column's module copy, or nullptr for a setting
    // Set exactly when sysCopy is set; the list of SYS rows in writes() must name only rows that
    // have it.
    const char *sysColumn;     // the SYS column written
    Getter setting;            // the setting shown
    // Need not match the name of the getter: row 22 is read through DrPayablePHICCode and written
    // under DRPAYABLEPHIC.
    const char *code;          // the setting's code as written
    // Handed to UpdateParameters beside the value on every write of the setting; the window itself
    // does not show it.
    const char *description;
};

// The lambda captures nothing, so it converts to the plain function pointer that Getter asks for.
// It takes the store as an argument and so reads the value at the time of the call, not when the
// table is built.
#define ORL_SET(p) [](clsParameters &s) { return QString(s.p()); }

// Grid row r shows entry r - 1, because grid row 0 holds the headings. The 1-based numbers are
// repeated in kSettingSaveOrder, in the SYS list and the row 22 line of writes(), and in
// kGLGroupRow, so moving or inserting an entry means changing all of them. If kCodeRows were
// larger than the number of entries, the rest would be zeroed and Form_Load would call a null
// getter for them.
const CodeRow kRows[frmHospitalInfo::kCodeRows] = {
    {"GL Bank Code", &module1::CSHAcct, "CSHAcct", nullptr, nullptr, nullptr},
    {"Voucher Payable", &module1::APAcct, "APAcct", nullptr, nullptr, nullptr},
    {"Withholding Tax", &module1::WTax, "WTax", nullptr, nullptr, nullptr},
    {"Input Tax Code", &module1::VATCode, "VATCode", nullptr, nullptr, nullptr},
    {"Input Tax Code (Capital Goods)", nullptr, nullptr, ORL_SET(CapitalGoodsInputTaxCode), "CapitalGoodsInputTaxCode", "Input tax account for capital goods"},
    {"Vatable Code", &module1::Vatable, "Vatable", nullptr, nullptr, nullptr},
    {"Cash In Bank", &module1::CashInBank, "CashInBank", nullptr, nullptr, nullptr},
    {"A/R Closing Acct", &module1::ARAcct, "ARAcct", nullptr, nullptr, nullptr},
    {"CRB Closing Acct", &module1::CRBAcct, "CRBAcct", nullptr, nullptr, nullptr},
    {"Retained Earnings", &module1::RetainedEarning, "RetainedEarning", nullptr, nullptr, nullptr},
    {"Fixed Assets", &module1::FixedAsset, "FixedAsset", nullptr, nullptr, nullptr},
    {"Income Acct", &module1::ProfitLoss, "ProfitLoss", nullptr, nullptr, nullptr},
    {"Expanded Tax", &module1::EWTax, "EWTax", nullptr, nullptr, nullptr},
    {"Accrued Expense", &module1::AEAcct, "AEAcct", nullptr, nullptr, nullptr},
    {"Purchase Discount", nullptr, nullptr, ORL_SET(PurchaseDiscountCode), "PurchaseDiscountCode", "Purchase Discount account code."},
    {"Free Goods (INV)", nullptr, nullptr, ORL_SET(FreeGoodsCode), "FreeGoodsCode", "Free Goods (INV) account code"},
    {"Free Goods (FA)", nullptr, nullptr, ORL_SET(FreeGoodsFACode), "FreeGoodsFACode", "Free Goods (FA) account code"},
    {"Donations", nullptr, nullptr, ORL_SET(DonationCode), "DonationCode", "Donations account code"},
    {"Payroll", &module1::payAcct, "payAcct", nullptr, nullptr, nullptr},
    {"A/R Discharge", nullptr, nullptr, ORL_SET(DischargeCode), "DischargeCode", "Default GL used for receivables of discharged patients"},
    {"Dr. Payable", nullptr, nullptr, ORL_SET(DrPayableCode), "DrPayableCode", "Doctor payable code"},
    {"Dr. Payable (PHIC)", nullptr, nullptr, ORL_SET(DrPayablePHICCode), "DRPAYABLEPHIC", "Doctor payable code (PHIC)"},
    {"Dr. W/Tax", nullptr, nullptr, ORL_SET(DrWTaxCode), "DrWTaxCode", "Doctor withholding tax code"},
    {"Cost of Service", nullptr, nullptr, ORL_SET(CostOfServiceCode), "CostOfServiceCode", "Cost of Service code"},
    {"Readers Fee Payable", nullptr, nullptr, ORL_SET(ReadersFeeCode), "ReadersFeeCode", "Readers Fee payable code"},
    {"Readers Fee AP", nullptr, nullptr, ORL_SET(ReadersFeeAPCode), "ReadersFeeAPCode", "Readers Fee AP code"},
    {"Advances to Supplier", nullptr, nullptr, ORL_SET(AdvancesToSupplierCode), "AdvancesToSupplierCode", "Advances to Supplier code"},
    {"Advances to Employee", nullptr, nullptr, ORL_SET(AdvancesToEmployeeCode), "AdvancesToEmployeeCode", "Advances to Employee code"},
    {"Stale Checks AP", nullptr, nullptr, ORL_SET(StaleChecksAPCode), "StaleChecksAPCode", "Stale Checks AP account code"},
    {"PF Handling", nullptr, nullptr, ORL_SET(PFHandlingCode), "PFHandlingCode", "Professional fee handling account code"},
    {"PF Bank Charge", nullptr, nullptr, ORL_SET(PFBankChargeCode), "PFBankChargeCode", "Professional fee bank charge account code"},
    {"PF House Case", nullptr, nullptr, ORL_SET(PFHouseCaseCode), "PFHouseCaseCode", "Professional fee house case account code"},
    {"Depreciation Code", nullptr, nullptr, ORL_SET(DepreciationCode), "DepreciationCode", "Depreciation code"},
};
#undef ORL_SET

// The order in which the save writes the settings of the grid (row numbers).
const int kSettingSaveOrder[] = {15, 16, 17, 18, 20, 21, 23, 25, 24, 26, 27, 28, 29, 30, 31, 32, 33, 5};

// The parent owns the box and deletes it, so the window's pointers are only for access. The object
// name repeats the member's name, which lets the box be found by name through Qt.
QLineEdit *box(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Builds a frame with one radio button for each caption and stores the buttons in opts by
// position. The captions must number exactly N: one more would write past the array, one fewer
// would leave a pointer unset that Form_Load or writes() may use.
template <std::size_t N>
QGroupBox *optionFrame(QWidget *parent, const char *caption, const char *name, std::array<QRadioButton *, N> &opts,
                       std::initializer_list<const char *> captions)
{
    auto *frame = new QGroupBox(QString::fromLatin1(caption), parent);
    auto *layout = new QVBoxLayout(frame);
    // The group makes the buttons exclusive inside this frame, and the frame owns it. The id given
    // to each button is its index in opts.
    auto *group = new QButtonGroup(frame);
    int i = 0;
    for (const char *c : captions) {
        opts[i] = new QRadioButton(QString::fromLatin1(c), frame);
        // Names come out in the form of a control array, for example "optCheckNo(0)" and
        // "optCheckNo(1)".
        opts[i]->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(opts[i], i);
        layout->addWidget(opts[i]);
        ++i;
    }
    return frame;
}

// A text for the "0"/"1" switches: option 0 is chosen by exactly "0".
void choose(std::array<QRadioButton *, 2> &opts, const QString &sw)
{
    // Empty or unexpected text falls to option 1, so one of the two buttons is checked after
    // loading whatever was stored. The sw helper in writes() reads only option 0 and takes the
    // other as chosen when it is off.
    opts[sw == QStringLiteral("0") ? 0 : 1]->setChecked(true);
}

QString tinForDisplay(const QString &stored)
{
    // No digits show as nothing, not as a row of dashes.
    QString digits = stored;
    // The copy without dashes serves only the test for blankness. FormatTin gets the stored text
    // as it is, so "--" shows as nothing while a number with or without dashes goes on to be
    // formatted.
    digits.remove(u'-');
    return digits.trimmed().isEmpty() ? QString() : module1::FormatTin(stored);
}
} // namespace

// Widgets must exist before the calls that use them: the boxes before the layouts, the validators
// and lookup buttons after both, and Form_Load at the very end, since it writes to nearly every
// control made here.
frmHospitalInfo::frmHospitalInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHospitalInfo"));
    setWindowTitle(QStringLiteral("Program Settings Maintenance"));
    setModal(true);

    auto *header = new QLabel(QStringLiteral("Program Settings Maintenance"), this);
    QFont hf = header->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.5);
    hf.setBold(true);
    header->setFont(hf);
    header->setStyleSheet(QStringLiteral("QLabel { background: #28466e; color: white; padding: 8px; }"));

    sstEntry = new QTabWidget(this);
    sstEntry->setObjectName(QStringLiteral("sstEntry"));
    const char *tabs[] = {"Hospital Information", "Account Codes", "Program Settings", "BIR Registration"};
    for (int i = 0; i < 4; ++i) {
        // Made without a parent because addTab hands the page to the tab widget, which then owns
        // it and all that is placed on it.
        fraTab[i] = new QWidget;
        fraTab[i]->setObjectName(QStringLiteral("fraTab(%1)").arg(i));
        sstEntry->addTab(fraTab[i], QString::fromLatin1(tabs[i]));
    }

    // Tab 1
    txtHospital = box(fraTab[0], "txtHospital");
    txtAddress = box(fraTab[0], "txtAddress");
    txtPreparedby = box(fraTab[0], "txtPreparedby");
    txtPostedby = box(fraTab[0], "txtPostedby");
    txtVerifiedby = box(fraTab[0], "txtVerifiedby");
    txtVerifiedByPosition = box(fraTab[0], "txtVerifiedByPosition");
    txtNotedBy = box(fraTab[0], "txtNotedBy");
    txtNotedByPosition = box(fraTab[0], "txtNotedByPosition");
    txtReviewedBy = box(fraTab[0], "txtReviewedBy");
    txtReviewedByPosition = box(fraTab[0], "txtReviewedByPosition");
    txtApprovedby = box(fraTab[0], "txtApprovedby");
    txtApprovedByPosition = box(fraTab[0], "txtApprovedByPosition");
    txtCDBClerk = box(fraTab[0], "txtCDBClerk");
    txtCDBClerkName = box(fraTab[0], "txtCDBClerkName");
    cmdCDBClerk = new QPushButton(QStringLiteral("..."), fraTab[0]);
    cmdCDBClerk->setObjectName(QStringLiteral("cmdCDBClerk"));
    cmdCDBClerk->setFixedWidth(32);
    {
        auto *grid = new QGridLayout(fraTab[0]);
        auto *left = new QFormLayout;
        left->addRow(QStringLiteral("Hospital Name"), txtHospital);
        left->addRow(QStringLiteral("Hosp. Address"), txtAddress);
        left->addRow(QStringLiteral("Prepared by"), txtPreparedby);
        left->addRow(QStringLiteral("Posted by"), txtPostedby);
        left->addRow(QStringLiteral("Verified by"), txtVerifiedby);
        left->addRow(QStringLiteral("Verified by (Position)"), txtVerifiedByPosition);
        left->addRow(QStringLiteral("Noted by"), txtNotedBy);
        left->addRow(QStringLiteral("Noted By (Position)"), txtNotedByPosition);
        left->addRow(QStringLiteral("Reviewed by"), txtReviewedBy);
        left->addRow(QStringLiteral("Reviewed by (Position)"), txtReviewedByPosition);
        left->addRow(QStringLiteral("Approved by"), txtApprovedby);
        left->addRow(QStringLiteral("Approved By (Position)"), txtApprovedByPosition);
        // The long form takes both rows of the first column, so that the year type and the clerk
        // can stand one above the other beside it.
        grid->addLayout(left, 0, 0, 2, 1);
        grid->addWidget(optionFrame(fraTab[0], "Year Type ", "optYearType", optYearType, {"Calendar", "Fiscal"}), 0, 1);
        auto *clerk = new QHBoxLayout;
        clerk->addWidget(new QLabel(QStringLiteral("CDB In-charge"), fraTab[0]));
        clerk->addWidget(txtCDBClerk);
        clerk->addWidget(cmdCDBClerk);
        clerk->addWidget(txtCDBClerkName, 1);
        grid->addLayout(clerk, 1, 1, Qt::AlignTop);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);
    }

    // Tab 2
    ctlCodes = new ctlGrid(fraTab[1]);
    ctlCodes->setObjectName(QStringLiteral("ctlCodes"));
    (new QVBoxLayout(fraTab[1]))->addWidget(ctlCodes);

    // Tab 3
    {
        txtVoucherPrefix = box(fraTab[2], "txtVoucherPrefix");
        txtVoucherFormat = box(fraTab[2], "txtVoucherFormat");
        txtPrintVoucherFormat = box(fraTab[2], "txtPrintVoucherFormat");
        txtCVPrefix = box(fraTab[2], "txtCVPrefix");
        txtCVFormat = box(fraTab[2], "txtCVFormat");
        txtPrintCVNoFormat = box(fraTab[2], "txtPrintCVNoFormat");
        txtJVPrefix = box(fraTab[2], "txtJVPrefix");
        txtJVFormat = box(fraTab[2], "txtJVFormat");
        txtPrintJVBatchFormat = box(fraTab[2], "txtPrintJVBatchFormat");
        auto *grid = new QGridLayout(fraTab[2]);
        grid->addWidget(optionFrame(fraTab[2], "Check Numbering ", "optCheckNo", optCheckNo, {"CVNo=CheckNo", "Sys.CheckNo+1"}), 0, 0);
        grid->addWidget(optionFrame(fraTab[2], "Check Printing", "optCheckPrint", optCheckPrint, {"Formatted CV+Check", "Blank 1/2 Paper"}), 1, 0);
        grid->addWidget(optionFrame(fraTab[2], "AP Voucher Printing ", "optAPVPrint", optAPVPrint, {"1 Whole Page", "1/2 Page"}), 2, 0);
        grid->addWidget(optionFrame(fraTab[2], "Check Voucher", "optCV", optCV, {"No Check Voucher", "Use Check Voucher"}), 3, 0);
        // The numbering frames carry their boxes on the lines of their options.
        auto numbering = [&](const char *caption, const char *name, auto &opts, std::initializer_list<const char *> captions,
                             int sequentialIndex, QLineEdit *prefix, QLineEdit *format, QLineEdit *pattern) {
            // The frame is built by optionFrame first, so its layout already holds the option
            // buttons, one item each, when the extra lines are put in.
            QGroupBox *frame = optionFrame(fraTab[2], caption, name, opts, captions);
            // The cast holds because optionFrame gives its frame a QVBoxLayout; a change of layout
            // there must be followed here.
            auto *layout = static_cast<QVBoxLayout *>(frame->layout());
            auto *seq = new QHBoxLayout;
            seq->addWidget(new QLabel(QStringLiteral("Display :"), frame));
            seq->addWidget(prefix);
            seq->addWidget(format);
            // Puts the prefix and format boxes straight under the option they belong to. For the
            // AP voucher frame sequentialIndex is 1, so the line goes in at position 2, between
            // "system sequence" and "custom periodic"; for the other two frames it is 0 and the
            // line goes in at position 1.
            layout->insertLayout(sequentialIndex + 1, seq);
            auto *custom = new QHBoxLayout;
            custom->addWidget(new QLabel(QStringLiteral("Format :"), frame));
            custom->addWidget(pattern);
            // Added last, so it falls under "custom periodic", which has to stay the final caption
            // in each of these frames.
            layout->addLayout(custom);
            return frame;
        };
        grid->addWidget(numbering("AP Voucher Numbering ", "optAPVNo", optAPVNo,
                                  {"yyyymmxxxx + 1", "system sequence", "custom periodic"}, 1, txtVoucherPrefix,
                                  txtVoucherFormat, txtPrintVoucherFormat), 0, 1);
        grid->addWidget(numbering("Check Voucher Numbering ", "optCVNo", optCVNo, {"system sequence", "custom periodic"}, 0,
                                  txtCVPrefix, txtCVFormat, txtPrintCVNoFormat), 1, 1);
        grid->addWidget(numbering("Journal Voucher Numbering ", "optJVNo", optJVNo, {"system sequence", "custom periodic"}, 0,
                                  txtJVPrefix, txtJVFormat, txtPrintJVBatchFormat), 2, 1);
        grid->addWidget(optionFrame(fraTab[2], "Comparative Reporting", "optCompare", optCompare,
                                    {"Compared Last Month", "Compared Same Month Last Year"}), 3, 1);
        grid->addWidget(optionFrame(fraTab[2], "Direct Disbursement ", "optDirect", optDirect,
                                    {"With Direct Disbursement", "N/A - Use APV Always"}), 4, 1);
    }

    // Tab 4
    {
        QWidget *t = fraTab[3];
        txtTIN = box(t, "txtTIN");
        txtRegisteredName = box(t, "txtRegisteredName");
        txtAddress1 = box(t, "txtAddress1");
        txtLastName = box(t, "txtLastName");
        txtFirstName = box(t, "txtFirstName");
        txtAddress2 = box(t, "txtAddress2");
        txtMiddleName = box(t, "txtMiddleName");
        txtRDO = box(t, "txtRDO");
        txtTradeName = box(t, "txtTradeName");
        txtZipCode = box(t, "txtZipCode");
        txtRepresentative = box(t, "txtRepresentative");
        txtRepresentativeTitle = box(t, "txtRepresentativeTitle");
        txtBIRVendorID = box(t, "txtBIRVendorID");
        txtBIRVendorDesc = box(t, "txtBIRVendorDesc");
        txtRepresentativeTIN = box(t, "txtRepresentativeTIN");
        cmdBIRVendorID = new QPushButton(QStringLiteral("..."), t);
        cmdBIRVendorID->setObjectName(QStringLiteral("cmdBIRVendorID"));
        cmdBIRVendorID->setFixedWidth(32);
        // Display only, skipped by Tab, in the menu colour.
        txtBIRVendorDesc->setReadOnly(true);
        txtBIRVendorDesc->setFocusPolicy(Qt::NoFocus);
        QPalette pal = txtBIRVendorDesc->palette();
        pal.setColor(QPalette::Base, palette().color(QPalette::Window));
        txtBIRVendorDesc->setPalette(pal);

        auto *grid = new QGridLayout(t);
        auto *left = new QFormLayout;
        left->addRow(QStringLiteral("TIN"), txtTIN);
        left->addRow(QStringLiteral("Registered Name"), txtRegisteredName);
        left->addRow(QStringLiteral("Last Name"), txtLastName);
        left->addRow(QStringLiteral("First Name"), txtFirstName);
        left->addRow(QStringLiteral("Middle Name"), txtMiddleName);
        left->addRow(QStringLiteral("Trade Name"), txtTradeName);
        auto *right = new QFormLayout;
        // Wraps a box and an italic hint under it in one widget, so that both fit in a single row
        // of the form. Adding the box to the inner layout moves it from the tab page to the
        // wrapper; the member pointer stays valid.
        auto hinted = [t](QLineEdit *e, const char *hint) {
            auto *w = new QWidget(t);
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->addWidget(e);
            auto *l = new QLabel(QString::fromLatin1(hint), w);
            QFont f = l->font();
            f.setItalic(true);
            l->setFont(f);
            v->addWidget(l);
            return w;
        };
        right->addRow(QStringLiteral("Address 1"), hinted(txtAddress1, "House/Bldg #, Street, Barangay"));
        right->addRow(QStringLiteral("Address 2"), hinted(txtAddress2, "District/Municipality, City/Province"));
        right->addRow(QStringLiteral("RDO Code"), txtRDO);
        right->addRow(QStringLiteral("Zip Code"), txtZipCode);
        grid->addLayout(left, 0, 0);
        grid->addLayout(right, 0, 1);
        auto *rep = new QGroupBox(QStringLiteral("Representative"), t);
        auto *repGrid = new QFormLayout(rep);
        repGrid->addRow(QStringLiteral("Name"), txtRepresentative);
        repGrid->addRow(QStringLiteral("Title"), txtRepresentativeTitle);
        repGrid->addRow(QStringLiteral("TIN"), txtRepresentativeTIN);
        grid->addWidget(rep, 1, 0, 1, 2);
        auto *vend = new QGroupBox(t);
        auto *vl = new QHBoxLayout(vend);
        vl->addWidget(new QLabel(QStringLiteral("Vendor Code"), vend));
        vl->addWidget(txtBIRVendorID);
        vl->addWidget(cmdBIRVendorID);
        vl->addWidget(txtBIRVendorDesc, 1);
        grid->addWidget(vend, 2, 0, 1, 2);
        grid->setRowStretch(3, 1);
    }

    cmdOption[0] = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("E&xit"), this);
    auto *bar = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press Save or Exit. Enter is wanted here for moving between fields.
        cmdOption[i]->setAutoDefault(false);
        cmdOption[i]->setMinimumWidth(110);
        bar->addWidget(cmdOption[i]);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked. 0 is Save and 1 is Exit, as cmdOption_Click expects.
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    bar->addStretch();
    // Exit has to work while a field holds something its validator refuses; otherwise a wrong
    // vendor code would keep the user in the window.
    orl::forms::setCausesValidation(cmdOption[1], false);

    auto *body = new QHBoxLayout;
    body->addWidget(sstEntry, 1);
    body->addLayout(bar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    resize(980, 660);

    for (QLineEdit *e : {txtHospital, txtAddress, txtPreparedby, txtPostedby, txtVerifiedby, txtApprovedby, txtTIN,
                         txtRegisteredName, txtLastName, txtFirstName, txtMiddleName, txtTradeName, txtAddress1,
                         txtAddress2, txtRDO, txtRepresentative, txtRepresentativeTitle, txtRepresentativeTIN,
                         txtBIRVendorID, txtCDBClerk})
        orl::forms::enterMovesNext(e);
    orl::forms::setValidator(txtBIRVendorID, [this](bool &cancel) { txtBIRVendorID_Validate(cancel); });
    // A clerk's code typed and left shows that clerk's name, so that the code
    // is never saved beside the name of the clerk before; a code on no
    // employee gives an empty name, as the "..." does.
    orl::forms::setValidator(txtCDBClerk, [this](bool &) {
        if (orl::forms::isPending(txtCDBClerk))
            cmdCDBClerk_Click();
    });
    // Tab or Enter onto a "..." looks up what was typed; a click on it runs
    // its own lookup once, without the box's check before it.
    orl::forms::setLookupButton(txtBIRVendorID, cmdBIRVendorID);
    orl::forms::setLookupButton(txtCDBClerk, cmdCDBClerk);
    // The grid's check takes the same cancel flag as the field validators: setting it to true
    // refuses the entry.
    connect(ctlCodes, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { ctlCodes_ValidateEntry(cancel); });
    connect(cmdCDBClerk, &QPushButton::clicked, this, [this] { cmdCDBClerk_Click(); });
    connect(cmdBIRVendorID, &QPushButton::clicked, this, [this] { cmdBIRVendorID_Click(); });
    Form_Load();
}

// Fills the window in a fixed order. The settings are loaded and the module copies reset before
// any control reads them, the codes go into the grid before their titles are looked up, and the
// snapshot in loaded_ is taken last. A control filled after the snapshot would look like a change
// made by the user.
void frmHospitalInfo::Form_Load()
{
    ORL_PROC("frmHospitalInfo.Form_Load");
    module1::SaveUserLog(QStringLiteral("Open Program Settings"));
    InitTabStrip();
    // The grid needs its rows and columns before the codes are written into column 2 further down.
    InitCodesGrid();
    clsParameters &p = module1::Parameters();
    // Loads the settings for the current client again, so the window does not show values left
    // from an earlier load.
    p.LoadParameters(module1::Client);
    module1::ResetGlobalVariables();

    txtHospital->setText(module1::Company);
    txtAddress->setText(module1::Address1);
    txtPreparedby->setText(module1::PreparedBy);
    txtPostedby->setText(module1::PostedBy);
    txtVerifiedby->setText(p.VerifiedBy());
    txtVerifiedByPosition->setText(p.VerifiedByPosition());
    txtNotedBy->setText(p.NotedBy());
    txtNotedByPosition->setText(p.NotedByPosition());
    txtReviewedBy->setText(p.ReviewedBy());
    txtReviewedByPosition->setText(p.ReviewedByPosition());
    txtApprovedby->setText(p.ApprovedBy());
    txtApprovedByPosition->setText(p.ApprovedByPosition());
    txtCDBClerk->setText(module1::CDBClerk);
    txtCDBClerkName->setText(module1::CDBClerkName);

    // Picks the source of each code by the kind of row: row 1 shows the module copy CSHAcct, row 5
    // has no copy and calls its getter on the settings just loaded.
    for (int r = 1; r <= kCodeRows; ++r) {
        const CodeRow &row = kRows[r - 1];
        ctlCodes->SetText(qint16(r), 2, row.sysCopy ? *row.sysCopy : row.setting(p));
    }

    // The comparison ignores case, and text other than "FISCAL", blank included, shows as
    // Calendar. The snapshot then holds "CALENDAR", so such a row is not rewritten unless the user
    // picks the other option.
    optYearType[module1::YearType.toUpper() == QStringLiteral("FISCAL") ? 1 : 0]->setChecked(true);
    choose(optCheckNo, module1::sw_CheckNo);
    choose(optCheckPrint, module1::sw_ChkPrint);
    choose(optAPVPrint, module1::sw_APVPrint);
    choose(optCV, module1::SW_CV);
    // Three options are kept in two values, and the setting is asked first. With "custom periodic"
    // chosen, writes() gives UsePrintVoucher "Y" and sw_APVNo "1"; sw_APVNo alone would read back
    // as "system sequence". Only when the setting is off does "0" mean option 0 and other text
    // option 1.
    if (p.UsePrintVoucher())
        optAPVNo[2]->setChecked(true);
    else
        optAPVNo[module1::sw_APVNo == QStringLiteral("0") ? 0 : 1]->setChecked(true);
    optCVNo[p.UsePrintCVNo() ? 1 : 0]->setChecked(true);
    optJVNo[p.UsePrintJVBatch() ? 1 : 0]->setChecked(true);
    choose(optCompare, module1::sw_Compare);
    // This switch runs the other way round from those that go through choose(): "0" selects option
    // 1, "N/A - Use APV Always", and anything else selects option 0. The entry for sw_wDirect in
    // writes() is reversed to match.
    optDirect[module1::sw_wDirect == QStringLiteral("0") ? 1 : 0]->setChecked(true);

    txtVoucherPrefix->setText(p.VoucherPrefix());
    txtVoucherFormat->setText(p.VoucherFormat());
    txtPrintVoucherFormat->setText(p.PrintVoucherFormat());
    txtCVPrefix->setText(p.CVPrefix());
    txtCVFormat->setText(p.CVFormat());
    txtPrintCVNoFormat->setText(p.PrintCVNoFormat());
    txtJVPrefix->setText(p.JVPrefix());
    txtJVFormat->setText(p.JVFormat());
    txtPrintJVBatchFormat->setText(p.PrintJVBatchFormat());

    // Reads the codes back out of the grid, so column 2 must be filled by now.
    LoadDescriptions();
    LoadBIRRegistration();
    // The record is made by the same writes() that the save uses, so it holds values as the window
    // shows them and not as they were stored. A TIN that was only reformatted for display, or a
    // switch shown by its fallback option, therefore does not count as changed. The place is part
    // of the key because Address1 is a column of both Sys and tbBIRRegistration.
    loaded_.clear();
    for (const Written &w : writes())
        loaded_[{int(w.place), w.key}] = w.value;
    ORL_ENDS;
}

void frmHospitalInfo::InitTabStrip()
{
    ORL_PROC("frmHospitalInfo.InitTabStrip");
    sstEntry->setCurrentIndex(0);
    ORL_ENDS;
}

// Sets up four columns: 0 has no width, 1 holds the caption, 2 the code and 3 the title. Columns 1
// and 3 are locked, which leaves the code as the one to type in.
void frmHospitalInfo::InitCodesGrid()
{
    ORL_PROC("frmHospitalInfo.InitCodesGrid");
    ctlCodes->setCols(4);
    // One row more than the table, for the headings in row 0.
    ctlCodes->setRows(kCodeRows + 1);
    ctlCodes->SetText(0, 1, QStringLiteral("Setting"));
    ctlCodes->SetText(0, 2, QStringLiteral("Code"));
    ctlCodes->SetText(0, 3, QStringLiteral("Title"));
    const qint16 widths[] = {0, 3000, 1500, 3500};
    for (qint16 c = 0; c < 4; ++c)
        ctlCodes->SetColWidth(c, widths[c]);
    ctlCodes->SetColumnLock(1, true);
    ctlCodes->SetColumnLock(3, true);
    for (int r = 1; r <= kCodeRows; ++r)
        ctlCodes->SetText(qint16(r), 1, QString::fromLatin1(kRows[r - 1].caption));
    ORL_RAISES;
}

// Takes the grid's row number, counted from 1, and not an index into kRows.
QString frmHospitalInfo::code(int row) const
{
    return ctlCodes->GetText(qint16(row), 2);
}

// Looks up a title for each code in the grid. The row kGLGroupRow holds a GL group and is searched
// among the groups; the other rows hold account codes and go to GetAcctName.
void frmHospitalInfo::LoadDescriptions()
{
    ORL_PROC("frmHospitalInfo.LoadDescriptions");
    for (int r = 1; r < ctlCodes->Rows(); ++r) {
        const QString c = code(r);
        // Starts empty and is written to the grid even so, which clears the title of a row whose
        // code is blank or whose group is not found.
        QString title;
        if (r == kGLGroupRow) {
            clsGLGroup group;
            // Search gets its own copy, so nothing it does to its argument can reach the code read
            // from the grid.
            QString wanted = c;
            group.Search(wanted);
            if (group.Found)
                title = group.Description;
        } else if (!c.isEmpty()) {
            title = module1::GetAcctName(c, QString());
        }
        ctlCodes->SetText(qint16(r), 3, title);
    }
    ORL_ENDS;
}

// Checks a code typed in the grid against the list its row belongs to, GL groups for kGLGroupRow
// and accounts for the rest. On success the typed text is replaced by the code from the record
// found and the title beside it is renewed; on failure cancel is set and both stay as they were.
void frmHospitalInfo::ctlCodes_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmHospitalInfo.ctlCodes_ValidateEntry");
    QString entry = ctlCodes->TextEntry();
    if (entry.isEmpty())
        return;
    // The row decides which list applies, so it is taken from the grid's current cell and not
    // passed in.
    const qint16 r = ctlCodes->Row();
    if (r == kGLGroupRow) {
        clsGLGroup group;
        if (group.Validate(entry)) {
            ctlCodes->setTextEntry(group.GLGroup);
            ctlCodes->SetText(r, 3, group.Description);
        } else {
            cancel = true;
        }
    } else if (!ctlCodes->GetText(r, 1).isEmpty()) {
        clsAccount account;
        // Validate is given a named variable for the filter, and the accounts are asked for with
        // "ALL", the same for every row of this kind.
        QString filter = QStringLiteral("ALL");
        if (account.Validate(entry, filter)) {
            ctlCodes->setTextEntry(account.AccountCode);
            ctlCodes->SetText(r, 3, account.AccountTitle);
        } else {
            cancel = true;
        }
    }
    ORL_ENDS;
}

// Serves both the "..." button and the validator of the clerk's box. The name is replaced whatever
// the lookup returns, in upper case, and is saved as its own SYS column beside the code.
void frmHospitalInfo::cmdCDBClerk_Click()
{
    ORL_PROC("frmHospitalInfo.cmdCDBClerk_Click");
    txtCDBClerkName->setText(module1::GetEmployeeName(txtCDBClerk->text().trimmed()).toUpper());
    ORL_ENDS;
}

// Looks up the vendor typed in the box, and on success puts the vendor's own ID and company in the
// two boxes. On failure it returns false before touching either of them. The validator turns that
// into a refusal; the "..." button ignores it.
bool frmHospitalInfo::vendorLookup()
{
    clsVendor vendor;
    QString criteria = txtBIRVendorID->text();
    QString vendorClass;
    if (!vendor.Validate(criteria, vendorClass))
        return false;
    txtBIRVendorID->setText(vendor.VendorID);
    txtBIRVendorDesc->setText(vendor.Company);
    return true;
}

// A blank box passes without a lookup, so the user can leave it and the window can be saved with
// no vendor.
void frmHospitalInfo::txtBIRVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmHospitalInfo.txtBIRVendorID_Validate");
    if (txtBIRVendorID->text().trimmed().isEmpty())
        return;
    if (!vendorLookup())
        cancel = true;
    ORL_ENDS;
}

void frmHospitalInfo::cmdBIRVendorID_Click()
{
    ORL_PROC("frmHospitalInfo.cmdBIRVendorID_Click");
    vendorLookup();
    ORL_ENDS;
}

// Fills the last tab from the first row of tbBIRRegistration and the vendor from the settings. It
// must run after LoadParameters, because BIRVendorID is a setting and not a column of the table.
void frmHospitalInfo::LoadBIRRegistration()
{
    ORL_PROC("frmHospitalInfo.LoadBIRRegistration");
    orl::db::Recordset rs = module1::Connection->OpenUpdatable(QStringLiteral("tbBIRRegistration"));
    // An empty table gets its row here, at load. Save_BIRRegistration only updates and never
    // inserts, so without this row a first registration would have nothing to be written to. The
    // boxes simply stay empty in this case.
    if (rs.eof()) {
        rs.AddNew();
        rs.setField(QStringLiteral("TIN"), QString());
        rs.Update();
    } else {
        txtTIN->setText(tinForDisplay(rs.text(QStringLiteral("TIN"))));
        txtRegisteredName->setText(rs.text(QStringLiteral("RegisteredName")));
        txtLastName->setText(rs.text(QStringLiteral("LastName")));
        txtFirstName->setText(rs.text(QStringLiteral("FirstName")));
        txtMiddleName->setText(rs.text(QStringLiteral("MiddleName")));
        txtTradeName->setText(rs.text(QStringLiteral("TradeName")));
        txtAddress1->setText(rs.text(QStringLiteral("Address1")));
        txtAddress2->setText(rs.text(QStringLiteral("Address2")));
        txtRDO->setText(rs.text(QStringLiteral("RDOCode")));
        txtRepresentative->setText(rs.text(QStringLiteral("Representative")));
        txtRepresentativeTIN->setText(tinForDisplay(rs.text(QStringLiteral("RepresentativeTIN"))));
        txtRepresentativeTitle->setText(rs.text(QStringLiteral("RepresentativeTitle")));
        txtZipCode->setText(rs.text(QStringLiteral("ZipCode")));
    }
    rs.Close();
    txtBIRVendorID->setText(module1::Parameters().BIRVendorID());
    // Only a vendor that is found gives a description; a code that matches none leaves the box
    // beside it empty, and the code itself stays as stored.
    clsVendor vendor;
    vendor.Search(txtBIRVendorID->text());
    txtBIRVendorDesc->setText(vendor.Found ? vendor.Company : QString());
    ORL_ENDS;
}

// Lists every value the window can save, with its place and key, read from the controls as they
// stand. It changes nothing and is called at load for the snapshot and again by each of the two
// save routines. A new field belongs here once, and is then compared and saved with the rest.
std::vector<frmHospitalInfo::Written> frmHospitalInfo::writes() const
{
    std::vector<Written> out;
    auto set = [&out](const char *column, const QString &value) {
        out.push_back({Place::Sys, QString::fromLatin1(column), value, QString()});
    };
    set("Company", txtHospital->text());
    set("Address1", txtAddress->text());
    set("PreparedBy", txtPreparedby->text());
    set("PostedBy", txtPostedby->text());
    set("VerifiedBy", txtVerifiedby->text());
    set("ApprovedBy", txtApprovedby->text());
    set("CDBClerk", txtCDBClerk->text());
    set("CDBClerkName", txtCDBClerkName->text());
    // Every SYS row of kRows must appear in this list, and no settings row may, as those have a
    // null sysColumn. Row 1, for example, gives the column CSHAcct with the text of grid row 1.
    for (int r : {1, 2, 3, 13, 4, 6, 8, 9, 12, 10, 11, 14, 19, 7})
        set(kRows[r - 1].sysColumn, code(r));
    set("YearType", optYearType[0]->isChecked() ? QStringLiteral("CALENDAR") : QStringLiteral("FISCAL"));
    // Gives "0" when option 0 is on and "1" otherwise. For the three AP voucher options this means
    // "1" for both the second and the third, which UsePrintVoucher then tells apart.
    auto sw = [](QRadioButton *option0) { return option0->isChecked() ? QStringLiteral("0") : QStringLiteral("1"); };
    set("sw_CheckNo", sw(optCheckNo[0]));
    set("sw_ChkPrint", sw(optCheckPrint[0]));
    set("sw_APVPrint", sw(optAPVPrint[0]));
    set("sw_APVNo", sw(optAPVNo[0]));
    set("sw_Compare", sw(optCompare[0]));
    set("sw_wDirect", optDirect[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    set("SW_CV", sw(optCV[0]));

    // Settings carry a description for UpdateParameters; the entries for the two tables leave it
    // empty.
    auto update = [&out](const char *c, const QString &value, const char *description) {
        out.push_back({Place::Parameter, QString::fromLatin1(c), value, QString::fromLatin1(description)});
    };
    // The numbers count from 1, so the first one, 15, takes kRows[14], the purchase discount, and
    // the text of grid row 15. Row 22 is not in the list and is added by its own line below.
    for (int r : kSettingSaveOrder)
        update(kRows[r - 1].code, code(r), kRows[r - 1].description);
    // Settings switches are stored as "Y" or "N", unlike the SYS switches above with "0" and "1".
    auto yn = [](bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); };
    update("UsePrintVoucher", yn(optAPVNo[2]->isChecked()), "Use formatted number for AP Voucher");
    update("PrintVoucherFormat", txtPrintVoucherFormat->text(), "AP voucher number format");
    update("VoucherPrefix", txtVoucherPrefix->text(), "Prefix for AP voucher number - sequential");
    update("VoucherFormat", txtVoucherFormat->text(), "AP voucher number format - sequential");
    update("UsePrintCVNo", yn(optCVNo[1]->isChecked()), "Use formatted number for Check Voucher");
    update("PrintCVNoFormat", txtPrintCVNoFormat->text(), "Check voucher number format");
    update("CVPrefix", txtCVPrefix->text(), "Prefix for CV number - sequential");
    update("CVFormat", txtCVFormat->text(), "CV number format - sequential");
    update("UsePrintJVBatch", yn(optJVNo[1]->isChecked()), "Use formatted number for JV");
    update("PrintJVBatchFormat", txtPrintJVBatchFormat->text(), "JV batch format");
    update("JVPrefix", txtJVPrefix->text(), "Prefix for JV number - sequential");
    update("JVFormat", txtJVFormat->text(), "JV number format - sequential");
    update("VerifiedByPosition", txtVerifiedByPosition->text(), "Position of person to verify");
    update("NotedBy", txtNotedBy->text(), "Person to note");
    update("NotedByPosition", txtNotedByPosition->text(), "Position of person to note");
    // The box filled from ReviewedBy() is written under the code ReviewName, so the code cannot be
    // told from the getter's name.
    update("ReviewName", txtReviewedBy->text(), "Person to review");
    update("ReviewedByPosition", txtReviewedByPosition->text(), "Postion of person to review");
    update("ApprovedByPosition", txtApprovedByPosition->text(), "Postion of person to approve");
    // The PHIC doctors' payable row is shown and validated, so it is saved too.
    update(kRows[21].code, code(22), kRows[21].description);

    // The value passes through ATrim for the snapshot and for the save alike, so changed()
    // compares two texts treated the same way.
    auto bir = [&out](const char *column, QLineEdit *e) {
        out.push_back({Place::BIRRegistration, QString::fromLatin1(column), module1::ATrim(e->text()), QString()});
    };
    bir("TIN", txtTIN);
    bir("RegisteredName", txtRegisteredName);
    bir("LastName", txtLastName);
    bir("FirstName", txtFirstName);
    bir("MiddleName", txtMiddleName);
    bir("TradeName", txtTradeName);
    bir("Address1", txtAddress1);
    bir("Address2", txtAddress2);
    bir("RDOCode", txtRDO);
    bir("Representative", txtRepresentative);
    bir("RepresentativeTitle", txtRepresentativeTitle);
    bir("RepresentativeTIN", txtRepresentativeTIN);
    bir("ZipCode", txtZipCode);
    // Listed as a setting because that is where it is stored, but it belongs to the registration
    // tab: Save_Routine skips this key and Save_BIRRegistration writes it.
    update("BIRVendorID", txtBIRVendorID->text(), "Vendor ID for BIR");
    return out;
}

// Compares an entry with the snapshot by place and key. An entry missing from the snapshot counts
// as changed, so it is written rather than passed over. The comparison is exact, and a difference
// in case or blanks is a change.
bool frmHospitalInfo::changed(const Written &w) const
{
    const auto it = loaded_.find({int(w.place), w.key});
    return it == loaded_.end() || it->second != w.value;
}

// Saves the changed SYS columns and then the changed settings, except BIRVendorID. It opens no
// transaction of its own and relies on the one in cmdOption_Click to hold its writes together with
// those of Save_BIRRegistration.
void frmHospitalInfo::Save_Routine()
{
    ORL_PROC("frmHospitalInfo.Save_Routine");
    const std::vector<Written> all = writes();
    orl::db::Recordset sys = module1::Connection->OpenUpdatable(QStringLiteral("Sys"));
    // Only an existing row is edited. With Sys empty the columns are passed over, while the
    // settings below are still saved.
    if (!sys.eof()) {
        bool any = false;
        for (const Written &w : all)
            if (w.place == Place::Sys && changed(w)) {
                sys.setField(w.key, w.value);
                any = true;
            }
        // With no changed column there is no Update, and the row is left untouched.
        if (any)
            sys.Update();
    }
    sys.Close();

    clsParameters &p = module1::Parameters();
    for (const Written &w : all)
        if (w.place == Place::Parameter && w.key != u"BIRVendorID" && changed(w))
            p.UpdateParameters(w.key, w.value, w.description);
    SaveProgSettingsLog();
    ORL_RAISES;
}

// The query serves only to see whether Sys has a row; the log entry is made if it has, even when
// no value was changed.
void frmHospitalInfo::SaveProgSettingsLog()
{
    if (module1::Connection->Open(QStringLiteral("SELECT * from sys")).RecordCount() > 0)
        module1::SaveUserLog(QStringLiteral("Edited Program Settings"));
}

// Gathers the changed registration columns into a single UPDATE. With a new TIN and zip code the
// statement reads "UPDATE tbBIRRegistration SET TIN = ?, ZipCode = ?", with two values bound.
// There is no WHERE, so the table is treated as holding the one row that LoadBIRRegistration reads
// or creates.
void frmHospitalInfo::Save_BIRRegistration()
{
    ORL_PROC("frmHospitalInfo.Save_BIRRegistration");
    const std::vector<Written> all = writes();
    QStringList columns;
    QVariantList values;
    for (const Written &w : all)
        if (w.place == Place::BIRRegistration && changed(w)) {
            // The column names are the window's own, never typed text.
            columns << w.key + QStringLiteral(" = ?");
            // Must be added in step with the column, since the placeholders are matched to the
            // values by position alone.
            values << w.value;
        }
    // Without a changed column the SET list would be empty and the statement not valid SQL, so
    // none is sent.
    if (!columns.isEmpty())
        module1::Connection->Execute(QStringLiteral("UPDATE tbBIRRegistration SET ") + columns.join(QStringLiteral(", ")),
                                     values);
    SaveBIRSettingsLog();
    for (const Written &w : all)
        if (w.place == Place::Parameter && w.key == u"BIRVendorID" && changed(w))
            module1::Parameters().UpdateParameters(w.key, w.value, w.description);
    ORL_RAISES;
}

// Follows the same rule as SaveProgSettingsLog, with the registration table: a row there is enough
// for the entry to be made.
void frmHospitalInfo::SaveBIRSettingsLog()
{
    if (module1::Connection->Open(QStringLiteral("SELECT * from tbBIRRegistration")).RecordCount() > 0)
        module1::SaveUserLog(QStringLiteral("Edited BIR Settings"));
}

// Handles both buttons. Save stores everything and then falls through to the same ending as Exit,
// so a successful save also closes the window. Exit drops unsaved changes without asking. Both end
// in accept(), so the dialog's result does not tell whether anything was saved.
void frmHospitalInfo::cmdOption_Click(int index)
{
    ORL_PROC("frmHospitalInfo.cmdOption_Click");
    if (index == 0) {
        // The field or cell being typed in is taken first, whether a click or
        // Alt+S reached Save; one that refuses keeps the window open.
        if (!orl::forms::validateFields(this))
            return;
        // One unit: the SYS row, the settings and the registration are saved
        // together or not at all.
        orl::db::Transaction tx(*module1::Connection);
        // Both saves must stay between the opening of the transaction and the commit. Each calls
        // writes() for itself, and they see the same values because nothing changes the controls
        // in between.
        Save_Routine();
        Save_BIRRegistration();
        tx.commit();
        // Comes after the commit, so that the module copies are renewed from values that were
        // really kept. An exception from either save would skip this line and the message.
        module1::ResetGlobalVariables();
        orl::forms::MsgBox(QStringLiteral("Program settings saved."), orl::forms::OKOnly, orl::forms::Icon::Information,
                           QStringLiteral("Brackenfold Program Settings"));
    }
    module1::SaveUserLog(QStringLiteral("Exit Program Settings"));
    accept();
    ORL_ENDS;
}

// Defining the window constant does not register it; the window becomes known to the registry only
// when this function is called.
void orl_register_settings_frmHospitalInfo()
{
    orl::forms::registerWindow(frmHospitalInfoWindow);
}
