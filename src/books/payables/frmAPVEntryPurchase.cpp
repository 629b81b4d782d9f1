/*
 * Runs the entry window for accounts payable vouchers made from purchase documents, either a new
 * one built from documents picked in a list or a saved one reopened for change. For a new voucher
 * the documents fill the header, invoice grid and items, and UpdateAccountEntries derives the
 * journal and the voucher amount from them. Later changes to rows, advances or payable type go
 * through that same method. Saving hands callbacks for checks, numbering and writing to
 * books::saveDocument. EntryMode separates new from edit, settingUp_ silences change tracking
 * while code fills fields, and Form_Load must return true before the window is shown.
 */
#include "books/payables/frmAPVEntryPurchase.h"

#include "books/GridHeadings.h"
#include "books/payables/VoucherChecks.h"
#include "books/payables/VoucherParts.h"
#include "books/payables/DepartmentBox.h"
#include "books/payables/PurchaseDocuments.h"
#include "books/payables/PurchaseInvoices.h"
#include "books/payables/PurchaseItems.h"
#include "books/payables/PurchaseJournal.h"
#include "books/payables/TaxLines.h"
#include "books/payables/VendorBox.h"
#include "books/payables/VoucherHeader.h"
#include "books/payables/VoucherFrame.h"
#include "books/payables/VoucherJournal.h"
#include "books/payables/clsJournalEntry.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/Module2.h"
#include "core/clsParameters.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_numbers.h"
#include "core/module1_periods.h"
#include "core/module1_tax.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/base/Rate.h"
#include "books/DocumentSave.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "purchases/IInvHeader.h"
#include "purchases/frmRRHeader.h"
#include "purchases/frmRRHeaderFA.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"
#include "records/clsTaxCode.h"
#include "records/clsVendor.h"
#include "reports/modPrintouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

using orl::Money;
using orl::forms::Icon;
using payables::fieldText;

// Builds the widgets first, then attaches key filters, validators and signal handlers, because
// those need the finished controls. Records are not loaded here: NewEntry and Edit set the mode
// after construction and then call Form_Load.
frmAPVEntryPurchase::frmAPVEntryPurchase(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAPVEntryPurchase"));
    setWindowTitle(QStringLiteral("Data Entry"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto *main = new QVBoxLayout(this);

    const payables::TitleBand band = payables::addTitleBand(this, main);
    band.title->setFixedWidth(orl::forms::tx(5850));
    band.title->setStyleSheet(QStringLiteral("QGroupBox { background: rgb(224, 224, 224); }"));
    band.state->setStyleSheet(QStringLiteral("QGroupBox { background: white; }"));
    lblTransType = band.lblTransType;

    fraInvoice = new QGroupBox(this);
    auto *g = new QGridLayout(fraInvoice);
    auto label = [this](const QString &t) { return new QLabel(t, fraInvoice); };
    // Takes the two member pointers by reference and fills them in, so the caller's txt and cmd
    // fields are set by the time the layout comes back. The returned layout must be added to the
    // grid by the caller; the department line also appends its name label to it.
    auto withButton = [this](QLineEdit *&box, QPushButton *&button, const char *name) {
        auto *h = new QHBoxLayout;
        box = new QLineEdit(fraInvoice);
        box->setObjectName(QString::fromLatin1(name));
        button = new QPushButton(QStringLiteral("..."), fraInvoice);
        button->setFixedWidth(28);
        // Qt makes push buttons in a dialog auto-default, so Enter in a text box could press one.
        // Switching it off leaves Enter free to move to the next field.
        button->setAutoDefault(false);
        h->addWidget(box);
        h->addWidget(button);
        return h;
    };
    g->addWidget(label(QStringLiteral("Voucher No. :")), 0, 0);
    txtVoucher = new QLineEdit(fraInvoice);
    txtVoucher->setObjectName(QStringLiteral("txtVoucher"));
    g->addWidget(txtVoucher, 0, 1);
    g->addWidget(label(QStringLiteral("Date :")), 1, 0);
    dtpInvDate = new QDateTimeEdit(fraInvoice);
    dtpInvDate->setObjectName(QStringLiteral("dtpInvDate"));
    dtpInvDate->setCalendarPopup(true);
    dtpInvDate->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    g->addWidget(dtpInvDate, 1, 1);
    g->addWidget(label(QStringLiteral("Vendor ID :")), 2, 0);
    g->addLayout(withButton(txtVendorID, cmdVendID, "txtVendorID"), 2, 1);
    g->addWidget(label(QStringLiteral("Payee :")), 3, 0);
    txtPayee = new QLineEdit(fraInvoice);
    txtPayee->setObjectName(QStringLiteral("txtPayee"));
    g->addWidget(txtPayee, 3, 1);
    g->addWidget(label(QStringLiteral("Particulars :")), 4, 0, Qt::AlignTop);
    txtDescription = new QPlainTextEdit(fraInvoice);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setMaximumHeight(64);
    txtDescription->setTabChangesFocus(true);
    g->addWidget(txtDescription, 4, 1, 1, 3);
    g->addWidget(label(QStringLiteral("Terms :")), 0, 2);
    cboTerms = new QComboBox(fraInvoice);
    cboTerms->setObjectName(QStringLiteral("cboTerms"));
    g->addWidget(cboTerms, 0, 3);
    g->addWidget(label(QStringLiteral("Due Date :")), 1, 2);
    dtpDueDate = new QDateTimeEdit(fraInvoice);
    dtpDueDate->setObjectName(QStringLiteral("dtpDueDate"));
    dtpDueDate->setCalendarPopup(true);
    dtpDueDate->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    g->addWidget(dtpDueDate, 1, 3);
    lblType = label(QStringLiteral("Payable Type :"));
    g->addWidget(lblType, 2, 2);
    cboType = new QComboBox(fraInvoice);
    cboType->setObjectName(QStringLiteral("cboType"));
    g->addWidget(cboType, 2, 3);
    g->addWidget(label(QStringLiteral("Department :")), 3, 2);
    auto *dept = withButton(txtDefaultDept, cmdDefaultDept, "txtDefaultDept");
    lblDefaultDept = new QLabel(fraInvoice);
    lblDefaultDept->setObjectName(QStringLiteral("lblDefaultDept"));
    dept->addWidget(lblDefaultDept, 1);
    g->addLayout(dept, 3, 3);
    g->addWidget(label(QStringLiteral("Amount :")), 5, 2);
    txtAmount = new QLineEdit(fraInvoice);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    txtAmount->setAlignment(Qt::AlignRight);
    g->addWidget(txtAmount, 5, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    main->addWidget(fraInvoice);

    auto *fraFrame8 = new QWidget(this);
    auto *v8 = new QVBoxLayout(fraFrame8);
    v8->setContentsMargins(0, 0, 0, 0);
    tabVoucher = new QTabWidget(fraFrame8);
    tabVoucher->setObjectName(QStringLiteral("tabVoucher"));
    v8->addWidget(tabVoucher);

    // Receives addresses of the label members and creates the labels through them. An empty
    // caption adds the figure alone, as for the debit and credit totals.
    auto totalLine = [](QWidget *frame, QVBoxLayout *v, std::initializer_list<std::pair<QString, QLabel **>> labels) {
        auto *h = new QHBoxLayout;
        h->addStretch();
        for (const auto &[caption, target] : labels) {
            if (!caption.isEmpty())
                h->addWidget(new QLabel(caption, frame));
            *target = new QLabel(QStringLiteral("0.00"), frame);
            (*target)->setMinimumWidth(120);
            (*target)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            (*target)->setFrameShape(QFrame::Panel);
            h->addWidget(*target);
        }
        v->addLayout(h);
    };
    fraFrame2 = new QWidget(tabVoucher);
    auto *v2 = new QVBoxLayout(fraFrame2);
    grdInvoice = new ctlGrid(fraFrame2);
    grdInvoice->setObjectName(QStringLiteral("grdInvoice"));
    grdInvoice->setMinimumSize(700, 160);
    v2->addWidget(grdInvoice, 1);
    totalLine(fraFrame2, v2, {{QStringLiteral("  Total Invoices"), &lblTotInvoice}});
    lblTotInvoice->setObjectName(QStringLiteral("lblTotInvoice"));
    // Tabs are found by index through the Tab constants, so the order in which pages are added
    // here has to agree with those constants. A new page in the middle would shift the ones behind
    // it.
    tabVoucher->addTab(fraFrame2, QStringLiteral("References"));

    // The advances panel owns the logic of its page; the members set below are further pointers to
    // the same widgets. A change made through lvwAdvances is therefore a change to what advances_
    // reads when it totals and saves.
    advances_.build(tabVoucher, QStringLiteral("Apply Advances"));
    fraAdvances = advances_.tab.page;
    lvwAdvances = advances_.tab.list;
    cmdChangeAmount = advances_.tab.changeAmount;
    txtAmountAdvance = advances_.tab.applied;
    txtAmountAdvance->setObjectName(QStringLiteral("txtAmountAdvance"));
    txtAmountAdvance->setReadOnly(true);
    txtAmountAdvance->setMaximumWidth(160);

    fraFrame5 = new QWidget(tabVoucher);
    auto *v5 = new QVBoxLayout(fraFrame5);
    grdAccounts = new ctlGrid(fraFrame5);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    grdAccounts->setMinimumSize(700, 160);
    v5->addWidget(grdAccounts, 1);
    totalLine(fraFrame5, v5, {{QString(), &lblDR}, {QString(), &lblCR}});
    lblDR->setObjectName(QStringLiteral("lblDR"));
    lblCR->setObjectName(QStringLiteral("lblCR"));
    tabVoucher->addTab(fraFrame5, QStringLiteral("Account Entries"));

    ctlItems = new ctlGrid(tabVoucher);
    ctlItems->setObjectName(QStringLiteral("ctlItems"));
    tabVoucher->addTab(ctlItems, QStringLiteral("Items"));

    fraFrame4 = new QGroupBox(QStringLiteral("Documents"), tabVoucher);
    auto *v4 = new QGridLayout(fraFrame4);
    v4->addWidget(new QLabel(QStringLiteral("Mode of Payment :"), fraFrame4), 0, 0);
    cboModeOfPayment = new QComboBox(fraFrame4);
    cboModeOfPayment->setObjectName(QStringLiteral("cboModeOfPayment"));
    v4->addWidget(cboModeOfPayment, 0, 1);
    // Creates the document check boxes and the text box for other documents, so it has to run
    // before txtOthers and chkDocs are used further down.
    payables::addAttachedDocuments(fraFrame4, v4, 2, chkDocs, txtOthers);
    txtOthers->setMaxLength(200);
    v4->setRowStretch(8, 1);
    tabVoucher->addTab(fraFrame4, QStringLiteral("Documents"));
    main->addWidget(fraFrame8, 1);

    auto *fraFrame1 = new QHBoxLayout;
    fraFrame1->addStretch();
    cmdOption0 = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption2 = new QPushButton(QStringLiteral("&Close"), this);
    cmdOption3 = new QPushButton(QStringLiteral("&Delete Row"), this);
    cmdOption4 = new QPushButton(QStringLiteral("&Add Row"), this);
    for (QPushButton *b : {cmdOption0, cmdOption2, cmdOption3, cmdOption4}) {
        b->setAutoDefault(false);
        b->setFixedSize(orl::forms::tx(1155), orl::forms::ty(435));
        fraFrame1->addWidget(b);
    }
    main->addLayout(fraFrame1);

    // Keys: letters typed into the text boxes arrive as capitals; the voucher
    // and vendor boxes drop an apostrophe; Enter moves to the next field.
    for (QWidget *box : std::initializer_list<QWidget *>{txtPayee, txtDescription, txtDefaultDept, txtAmount, txtOthers,
                                                         txtAmountAdvance})
        orl::forms::setKeyFilter(box, [](QChar c) { return orl::forms::upperCaseKey(c); });
    for (QLineEdit *box : {txtVoucher, txtVendorID})
        orl::forms::setKeyFilter(box, [](QChar c) { return c == u'\'' ? QChar() : orl::forms::upperCaseKey(c); });
    for (QWidget *w : std::initializer_list<QWidget *>{txtVoucher, dtpInvDate, txtVendorID, txtPayee, txtDescription,
                                                       cboTerms, dtpDueDate, cboType, txtDefaultDept, txtAmount})
        orl::forms::enterMovesNext(w);
    // findChildren returns the widgets that exist at this moment, so this loop must stay after the
    // last control is built. A control created later would have its key presses missed by
    // eventFilter and by the change flag.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    orl::forms::setValidator(txtVoucher, [this](bool &c) { txtVoucher_Validate(c); });
    orl::forms::setValidator(dtpInvDate, [this](bool &c) { dtpInvDate_Validate(c); });
    orl::forms::setValidator(dtpDueDate, [this](bool &c) { dtpDueDate_Validate(c); });
    orl::forms::setValidator(txtVendorID, [this](bool &c) { txtVendorID_Validate(c); });
    orl::forms::setValidator(cboTerms, [this](bool &) { cboTerms_Validate(); });
    orl::forms::setValidator(txtDefaultDept, [this](bool &c) { txtDefaultDept_Validate(c); });
    orl::forms::setValidator(txtAmount, [this](bool &c) { txtAmount_Validate(c); });
    // Leaving work checks nothing; a "..." clicked searches what was typed,
    // and the field's check stays due until it passes.
    orl::forms::setCausesValidation(cmdOption2, false);
    orl::forms::setLookupButton(txtVendorID, cmdVendID);
    orl::forms::setLookupButton(txtDefaultDept, cmdDefaultDept);

    auto slot = [](auto fn) { return orl::trail::guarded(fn); };
    connect(cmdOption0, &QPushButton::clicked, this, slot([this](auto &&...) { cmdOption0_Click(); }));
    connect(cmdOption2, &QPushButton::clicked, this, slot([this](auto &&...) { cmdOption2_Click(); }));
    connect(cmdOption3, &QPushButton::clicked, this, slot([this](auto &&...) { cmdOption3_Click(); }));
    connect(cmdOption4, &QPushButton::clicked, this, slot([this](auto &&...) { cmdOption4_Click(); }));
    connect(cmdVendID, &QPushButton::clicked, this, slot([this](auto &&...) { cmdVendID_Click(); }));
    connect(cmdDefaultDept, &QPushButton::clicked, this, slot([this](auto &&...) { cmdDefaultDept_Click(); }));
    connect(cmdChangeAmount, &QPushButton::clicked, this, slot([this](auto &&...) { cmdChangeAmount_Click(); }));
    // currentChanged reports the new tab alone, while tabVoucher_Click needs the one that was left
    // in order to go back to it. shownTab_ remembers that. During loading, or while the handler
    // itself switches tabs, the memory is brought up to date without running the checks.
    connect(tabVoucher, &QTabWidget::currentChanged, this, slot([this](int) {
                if (tabBusy_ || settingUp_) {
                    shownTab_ = currentTab();
                    return;
                }
                const int previous = shownTab_;
                shownTab_ = currentTab();
                tabVoucher_Click(previous);
            }));
    // rsTerms is kept in the same order as the combo items, so the index picks the matching row.
    // The save and SetDueDate read ChosenTermsID and TermDays set here, not the combo itself.
    connect(cboTerms, &QComboBox::currentIndexChanged, this, slot([this](int index) {
                if (index < 0 || size_t(index) >= rsTerms.size())
                    return;
                ChosenTermsID = rsTerms[size_t(index)].TermsID;
                if (!rsTerms[size_t(index)].NoDays.isNull())
                    TermDays = qint16(rsTerms[size_t(index)].NoDays.toInt());
            }));
    connect(cboType, &QComboBox::currentIndexChanged, this, slot([this](int) { cboType_Click(); }));
    for (int i = 0; i < 6; ++i) {
        // toggled fires for code and user alike, so the box for other documents follows a loaded
        // voucher too. clicked fires for the user alone, which is why the change mark hangs on
        // that signal.
        connect(chkDocs[i], &QCheckBox::toggled, this, slot([this, i](bool) { chkDocs_Click(i); }));
        connect(chkDocs[i], &QCheckBox::clicked, this, [this] { markChanged(); });
    }
    // itemChanged also fires when code writes to the list. The column test picks out the tick, and
    // the busy test keeps the panel's own updates from being taken for a tick by the user.
    connect(lvwAdvances, &QTreeWidget::itemChanged, this, slot([this](QTreeWidgetItem *item, int column) {
                if (column == advNo && !advances_.busy())
                    lvwAdvances_ItemCheck(item);
            }));
    connect(grdInvoice, &ctlGrid::EnterCell, this, [](bool &) {});
    connect(grdInvoice, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdInvoice_ValidateEntry(cancel); });
    connect(grdInvoice, &ctlGrid::Browse, this, [this] { grdInvoice_Browse(); });
    connect(grdInvoice, &ctlGrid::AfterValidate, this, [this] { grdInvoice_AfterValidate(); });
    // A click on the read-only journal writes nothing into it.
    connect(grdAccounts, &ctlGrid::EnterCell, this, [](bool &) {});
    // Leaving the journal grid adds up its columns again, so the totals shown and the stored
    // TotalDebit and TotalCredit follow the lines.
    connect(grdAccounts, &ctlGrid::LostFocus, this, slot([this](auto &&...) { DisplayDebitCredit(); }));
    payables::watchChanges(this, {txtVoucher, txtVendorID, txtPayee, txtDefaultDept, txtAmount, txtOthers, txtDescription,
                                  cboTerms, cboType, cboModeOfPayment, dtpInvDate, dtpDueDate},
                           [this] { markChanged(); });
}

frmAPVEntryPurchase::~frmAPVEntryPurchase()
{
    // Taking the window apart can still make controls emit signals. With this flag on,
    // markChanged, the tab handler and eventFilter do nothing with them.
    settingUp_ = true;
    payables::detachParts(this);
}

// ---- The window ---------------------------------------------------------------

int frmAPVEntryPurchase::currentTab() const { return tabVoucher->currentIndex(); }
void frmAPVEntryPurchase::selectTab(int tab) { tabVoucher->setCurrentIndex(tab); }
bool frmAPVEntryPurchase::tabShown(int tab) const { return tabVoucher->isTabVisible(tab); }

// Changed uses -1 for yes and 0 for no; cmdOption2_Click compares against -1 before it asks about
// lost work. Values put in by code while settingUp_ is on are not counted as the user's changes.
void frmAPVEntryPurchase::markChanged()
{
    if (!settingUp_)
        Changed = -1;
}

// Must run before Form_Load, which chooses its path by EntryMode. The collection is kept by
// pointer, not copied, so the caller has to keep it alive until the window closes; LoadRR reads it
// at opening and StampDocuments reads it again at the save.
void frmAPVEntryPurchase::prepareNew(clsRRCollection &documents, const QString &paramRRSource)
{
    EntryMode = QStringLiteral("NEW");
    RRSource = paramRRSource;
    RrCollection = &documents;
}

// Sets the mode and the voucher number for Form_Load to read. RrCollection is not set here, and
// the edit paths do not use it.
void frmAPVEntryPurchase::prepareEdit(const QString &voucher)
{
    EntryMode = QStringLiteral("EDIT");
    EditVoucher = voucher;
}

// The dialog lives inside this call: it is prepared, loaded, shown modally and destroyed on
// return. When Form_Load returns false, as it does if another voucher has taken one of the
// documents, the window never appears.
void frmAPVEntryPurchase::NewEntry(clsRRCollection &documents, const QString &paramRRSource, QWidget *parent)
{
    ORL_PROC("frmAPVEntryPurchase.NewEntry");
    if (!payables::mayChangeAPBook())
        return;
    frmAPVEntryPurchase w(parent);
    w.prepareNew(documents, paramRRSource);
    if (!w.Form_Load())
        return;
    w.setWindowState(Qt::WindowMaximized);
    orl::forms::ShowModal(&w);
    ORL_RAISES;
}

// Follows the same steps as NewEntry but loads a saved voucher by its number. The right to change
// the payables book is asked before anything is built.
void frmAPVEntryPurchase::Edit(const QString &voucher, QWidget *parent)
{
    ORL_PROC("frmAPVEntryPurchase.Edit");
    if (!payables::mayChangeAPBook())
        return;
    frmAPVEntryPurchase w(parent);
    w.prepareEdit(voucher);
    if (!w.Form_Load())
        return;
    w.setWindowState(Qt::WindowMaximized);
    orl::forms::ShowModal(&w);
    ORL_RAISES;
}

// Order matters here. Grids, terms and payable types are set up first, because the loading code
// looks up terms and types in those lists and writes into those grids. Clear_Values then empties
// the fields, and last the documents or the saved voucher fill them. The result tells the caller
// whether the window may be shown.
bool frmAPVEntryPurchase::Form_Load()
{
    ORL_PROC("frmAPVEntryPurchase.Form_Load");
    settingUp_ = true;
    clsParameters &p = module1::Parameters();
    p.LoadParameters(module1::Client);
    lblType->setVisible(p.EnablePayableTypeEntryInAP());
    cboType->setVisible(p.EnablePayableTypeEntryInAP());
    // The advances page appears when at least one of the two advance accounts, supplier or
    // employee, is set up. Hiding a tab leaves the indices of the others as they are, so the Tab
    // constants stay valid.
    tabVoucher->setTabVisible(TabAdvances, !p.AdvancesToSupplierCode().isEmpty() || !p.AdvancesToEmployeeCode().isEmpty());
    tabVoucher->setTabVisible(TabDocuments, p.EnableModeOfPayment(module1::Client));
    InitGridInvoice();
    InitGrdAccounts();
    InitGrdAdvances();
    InitGridItems();
    dtpInvDate->setDateTime(module1::ServerDate());
    InitTerms();
    if (p.EnableModeOfPayment(module1::Client))
        InitMOP();
    if (p.EnablePayableTypeEntryInAP())
        InitAPType();
    Clear_Values();
    // Index 5 is the box that governs txtOthers. Calling the handler once puts the text box in the
    // state that matches the unticked or ticked box before the user touches it.
    chkDocs_Click(5);
    Changed = 0;
    if (EntryMode == u"NEW") {
        // A refusal has already been shown by LoadRR. settingUp_ is switched off on this early way
        // out as well, so the flag never stays on after loading ends.
        if (!LoadRR()) {
            settingUp_ = false;
            return false;
        }
        UpdateAccountEntries();
        ComputeDRCR();
        // The text NEW stands in for a number until the save draws one. txtVoucher_Validate, the
        // save guard and the numbering step compare against exactly this word.
        txtVoucher->setText(QStringLiteral("NEW"));
    } else {
        LoadVoucher();
        LoadAdvancesToApply();
    }
    selectTab(TabReferences);
    shownTab_ = TabReferences;
    settingUp_ = false;
    return true;
    ORL_ENDS_OR(false);
}

// Called from Form_Load, where settingUp_ is already on, and after a save, where it is off. The
// old value is therefore kept and put back rather than simply cleared, so that the nested call
// does not end the caller's quiet phase early.
void frmAPVEntryPurchase::Clear_Values()
{
    ORL_PROC("frmAPVEntryPurchase.Clear_Values");
    const bool was = settingUp_;
    settingUp_ = true;
    clsParameters &p = module1::Parameters();
    txtVoucher->clear();
    txtVendorID->clear();
    txtDescription->clear();
    txtPayee->clear();
    txtAmount->setText(QStringLiteral("0.00"));
    Changed = 0;
    if (p.EnableModeOfPayment(module1::Client)) {
        cboModeOfPayment->setCurrentIndex(-1);
        txtOthers->clear();
    }
    lblTransType->clear();
    if (p.EnablePayableTypeEntryInAP() && cboType->count() > 0)
        cboType->setCurrentIndex(0);
    dtpInvDate->setDateTime(QDateTime::currentDateTime());
    dtpDueDate->setDateTime(QDateTime::currentDateTime());
    lblTotInvoice->setText(QStringLiteral("0.00"));
    // Two rows means the heading row 0 and one blank line. Blanking the reference columns is
    // enough to take row 1 out of the totals, since DisplayTotInvoice skips rows without an
    // invoice, RR or PO number.
    grdInvoice->setRows(2);
    grdInvoice->setRow(1);
    for (qint16 c : {invInvoice, invRR, invPO, invDate, invAmount, invRRAmount})
        grdInvoice->SetText(1, c, QString());
    payables::clearGrid(grdAccounts, 0);
    grdAccounts->setRows(4);
    advances_.clear();
    settingUp_ = was;
    ORL_RAISES;
}

void frmAPVEntryPurchase::InitMOP()
{
    ORL_PROC("frmAPVEntryPurchase.InitMOP");
    payables::fillModesOfPayment(cboModeOfPayment);
    ORL_RAISES;
}

void frmAPVEntryPurchase::reject()
{
    // The close box and Esc ask as Close does, so that no change is lost unasked.
    cmdOption2_Click();
}

// Installed on the child controls by the constructor, so it sees keys before they do. F10 in the
// vendor box opens the vendor window and is swallowed by returning true; other events go on to the
// base class unchanged.
bool frmAPVEntryPurchase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !settingUp_) {
        // Any key, in any control, counts as a change.
        Changed = -1;
        if (watched == txtVendorID && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F10) {
            orl::forms::openWindow(QStringLiteral("frmBuildVendors"), this);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Serves the Close button and, through reject, Esc and the close box. Answering anything but Yes
// leaves the window open with its contents; giving up changes is written to the user log.
void frmAPVEntryPurchase::cmdOption2_Click()
{
    ORL_PROC("frmAPVEntryPurchase.cmdOption2_Click");
    if (Changed == -1) {
        if (orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to proceed?"), orl::forms::YesNo,
                               Icon::Question, QStringLiteral("Warning!")) != orl::forms::Yes)
            return;
        module1::SaveUserLog(QStringLiteral("Ignore changes to AP Voucher Purchase Entry"));
    }
    // Names the base class on purpose. Plain reject would run the override above, which calls this
    // method again without end.
    QDialog::reject();
    ORL_ENDS;
}

// Deletes from the journal or the invoice grid, depending on the tab in front. Row 0 is the
// heading, so rows from 1 up can be removed. On the journal tab the row is tested before the
// question, so the user is not asked when no line is selected.
void frmAPVEntryPurchase::cmdOption3_Click()
{
    ORL_PROC("frmAPVEntryPurchase.cmdOption3_Click");
    auto asked = [] {
        return orl::forms::MsgBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::YesNo, Icon::Question,
                                  QStringLiteral("Warning!")) == orl::forms::Yes;
    };
    if (currentTab() == TabAccounts) {
        if (grdAccounts->Row() <= 0 || !asked())
            return;
        grdAccounts->RemoveRow(grdAccounts->Row());
        markChanged();
        return;
    }
    if (!asked())
        return;
    if (currentTab() == TabReferences && grdInvoice->Row() > 0) {
        grdInvoice->RemoveRow(grdInvoice->Row());
        // The journal and the totals follow the rows left, so that the save
        // never writes lines of a row that is gone.
        DisplayTotInvoice();
        UpdateAccountEntries();
        ComputeDRCR();
        markChanged();
    }
    ORL_ENDS;
}

void frmAPVEntryPurchase::cmdOption4_Click()
{
    ORL_PROC("frmAPVEntryPurchase.cmdOption4_Click");
    grdAccounts->InsertRow(grdAccounts->Row());
    Changed = -1;
    ORL_ENDS;
}

// Runs after the user moves to another tab, with the tab that was left as its argument. Going back
// to the references page needs no checks. With payable types in use the journal is not rewritten
// here, because choosing a type already does so through cboType_Click.
void frmAPVEntryPurchase::tabVoucher_Click(int previousTab)
{
    ORL_PROC("frmAPVEntryPurchase.tabVoucher_Click");
    if (currentTab() == TabReferences)
        return;
    if (module1::Parameters().EnablePayableTypeEntryInAP()) {
        if (cboType->currentIndex() == 0) {
            orl::forms::MsgBox(QStringLiteral("Please select an appropriate Payable Type."), orl::forms::OKOnly,
                               Icon::Information);
            cboType->setFocus();
        }
        return;
    }
    if (module1::ATrim(txtDefaultDept->text()).isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Please select the department."), orl::forms::OKOnly, Icon::Information);
        // Switching back fires currentChanged once more. tabBusy_ makes that second signal pass
        // without checks; without it the department message could come up again for the move back.
        tabBusy_ = true;
        selectTab(previousTab);
        shownTab_ = previousTab;
        tabBusy_ = false;
        if (txtDefaultDept->isEnabled())
            txtDefaultDept->setFocus();
        return;
    }
    // A new voucher has its journal rebuilt on each such move, which brings in a department typed
    // since the last build. A saved voucher is left alone, so merely looking at another tab does
    // not replace its stored lines.
    if (EntryMode == u"NEW") {
        UpdateAccountEntries();
        ComputeDRCR();
    }
    ORL_ENDS;
}

// Called for each document box, though only the last one, index 5, has a text box that depends on
// it.
void frmAPVEntryPurchase::chkDocs_Click(int index)
{
    ORL_PROC("frmAPVEntryPurchase.chkDocs_Click");
    if (index == 5)
        payables::enableOthersBox(txtOthers, chkDocs[5]->isChecked());
    ORL_RAISES;
}

// ---- Header fields ----------------------------------------------------------

void frmAPVEntryPurchase::InitTerms()
{
    ORL_PROC("frmAPVEntryPurchase.InitTerms");
    const bool was = settingUp_;
    settingUp_ = true;
    cboTerms->clear();
    rsTerms.clear();
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("select * from TERMS where Status = 'A'"));
    for (; !rs.eof(); rs.MoveNext()) {
        const orl::db::Field days = rs.Fields(QStringLiteral("NoDays"));
        // The row is stored in the same step as the combo item, which keeps index i of rsTerms and
        // item i of cboTerms in line. A missing NoDays stays a null variant, so it can be told
        // apart from a term of 0 days.
        rsTerms.push_back(
            {fieldText(rs, "TermsID"), fieldText(rs, "Terms"), days.IsNull() ? QVariant() : QVariant(days.toInt())});
        cboTerms->addItem(rsTerms.back().Terms, rsTerms.back().TermsID);
    }
    cboTerms->setCurrentIndex(-1);
    settingUp_ = was;
    ORL_RAISES;
}

// Selects the term with this ID; an ID not among the active terms leaves the selection unchanged.
// Vendor checks, document loading and voucher loading all set terms through here.
void frmAPVEntryPurchase::SetTerm(const QString &termsID)
{
    ORL_PROC("frmAPVEntryPurchase.SetTerm");
    for (size_t i = 0; i < rsTerms.size(); ++i) {
        if (rsTerms[i].TermsID == termsID) {
            // Qt sends no signal when the index stays the same. Emitting it by hand makes the
            // connected slot set ChosenTermsID and TermDays again even if the wanted term is
            // already selected.
            if (cboTerms->currentIndex() == int(i))
                emit cboTerms->currentIndexChanged(int(i));
            else
                cboTerms->setCurrentIndex(int(i));
            return;
        }
    }
    ORL_RAISES;
}

// Counts the days from the date on the first invoice row, not from the voucher date. With 15 days
// and a first document dated the 1st, the voucher falls due on the 16th. Terms of 0 days give the
// server's date, and a first row without a readable date leaves the due date as it was.
void frmAPVEntryPurchase::SetDueDate()
{
    ORL_PROC("frmAPVEntryPurchase.SetDueDate");
    if (TermDays == 0) {
        dtpDueDate->setDateTime(module1::ServerDate());
        return;
    }
    const QDate first = orl::controls::readDate(grdInvoice->GetText(1, invDate));
    if (first.isValid())
        dtpDueDate->setDateTime(first.addDays(TermDays).startOfDay());
    ORL_RAISES;
}

void frmAPVEntryPurchase::cboTerms_Validate()
{
    ORL_PROC("frmAPVEntryPurchase.cboTerms_Validate");
    // On a saved voucher the stored due date stands, so passing through the terms box does not
    // work it out again.
    if (EntryMode == u"NEW")
        SetDueDate();
    ORL_RAISES;
}

void frmAPVEntryPurchase::InitAPType()
{
    ORL_PROC("frmAPVEntryPurchase.InitAPType");
    const bool was = settingUp_;
    settingUp_ = true;
    // The combo would otherwise emit an index change while it is being filled, and cboType_Click
    // would rewrite the journal and the amount each time.
    cboType->blockSignals(true);
    cboType->clear();
    APTypes.clear();
    cboType->addItem(QString());
    cboType->addItem(QStringLiteral("(COMPOUND ENTRY)"));
    // APTypes mirrors the combo: entry 0 is the blank line, entry 1 the compound entry with code
    // 0, and rows from the table start at 2. Tests elsewhere rely on this layout: index 0 means
    // nothing chosen, and an index above 1 means a type that may name its own AP account.
    APTypes.push_back({});
    APTypes.push_back({0, QStringLiteral("(COMPOUND ENTRY)"), QString()});
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("select * from APTYPE where Status = 'A' order by Description"));
    for (; !rs.eof(); rs.MoveNext()) {
        APTypes.push_back(
            {qint16(rs.Fields(QStringLiteral("Code")).toInt()), fieldText(rs, "Description"), fieldText(rs, "APAcct")});
        cboType->addItem(APTypes.back().Description);
    }
    cboType->setCurrentIndex(0);
    cboType->blockSignals(false);
    settingUp_ = was;
    ORL_RAISES;
}

// Takes the first entry with this code. A code that is no longer active is not in the list and
// ends on index 0, the blank line, which SaveChecks refuses while payable types are in use.
void frmAPVEntryPurchase::SetType(qint16 code)
{
    ORL_PROC("frmAPVEntryPurchase.SetType");
    int found = 0;
    for (size_t i = 0; i < APTypes.size(); ++i) {
        if (APTypes[i].Code == code) {
            found = int(i);
            break;
        }
    }
    if (cboType->count() > 0)
        cboType->setCurrentIndex(found);
    ORL_RAISES;
}

// Returns 0 for the blank line, for no selection, for the compound entry and for an index beyond
// the list, so callers never read outside APTypes.
qint16 frmAPVEntryPurchase::chosenTypeCode() const
{
    const int i = cboType->currentIndex();
    return i > 0 && size_t(i) < APTypes.size() ? APTypes[size_t(i)].Code : 0;
}

// The type decides which account receives the payable, so the whole journal is written again. This
// also runs when code changes the selection, as SetType does; LoadVoucher allows for that.
void frmAPVEntryPurchase::cboType_Click()
{
    ORL_PROC("frmAPVEntryPurchase.cboType_Click");
    UpdateAccountEntries();
    ORL_ENDS;
}

// Refuses a date in a closed period and a date after the current month. The two tests are
// separate, so a date that fails both shows both messages.
void frmAPVEntryPurchase::dtpInvDate_Validate(bool &cancel)
{
    ORL_PROC("frmAPVEntryPurchase.dtpInvDate_Validate");
    const QDate date = dtpInvDate->date();
    if (modPeriod::CheckPeriodDate(date, 0) == 2) {
        orl::forms::MsgBox(QStringLiteral("This report month is already closed. Please use current date."),
                           orl::forms::OKOnly, Icon::Information);
        cancel = true;
    }
    const QDate today = QDate::currentDate();
    // The limit is the first day of next month. On the 15th of a 30-day month the 30th still
    // passes, while the 1st of the following month is refused.
    if (date >= QDate(today.year(), today.month(), 1).addMonths(1)) {
        orl::forms::MsgBox(QStringLiteral("''") + QLocale::c().toString(date, QStringLiteral("dd MMM yyyy")) +
                               QStringLiteral("'' is not a valid voucher date."),
                           orl::forms::OKOnly, Icon::Information);
        cancel = true;
    }
    // For a new voucher an accepted date is copied to the due date. cboTerms_Validate works the
    // due date out from the terms when the terms box is left.
    if (!cancel && EntryMode == u"NEW")
        dtpDueDate->setDateTime(dtpInvDate->dateTime());
    ORL_RAISES;
}

void frmAPVEntryPurchase::dtpDueDate_Validate(bool &cancel)
{
    ORL_PROC("frmAPVEntryPurchase.dtpDueDate_Validate");
    if (!payables::dueDateAccepted(dtpInvDate, dtpDueDate))
        cancel = true;
    ORL_RAISES;
}

void frmAPVEntryPurchase::txtVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmAPVEntryPurchase.txtVendorID_Validate");
    clsVendor vendor;
    // The vendor's own payable type and terms are taken as defaults for a new voucher. On an edit
    // the values stored with the voucher stay, even when the vendor box passes its check.
    if (payables::vendorLeft(txtVendorID, txtPayee, vendor, cancel) && EntryMode == u"NEW") {
        if (module1::Parameters().EnablePayableTypeEntryInAP())
            SetType(vendor.APType);
        SetTerm(QString::number(vendor.APTerm));
    }
    ORL_RAISES;
}

void frmAPVEntryPurchase::cmdVendID_Click()
{
    ORL_PROC("frmAPVEntryPurchase.cmdVendID_Click");
    clsVendor vendor;
    if (payables::vendorPicked(txtVendorID, txtPayee, vendor, txtVendorID->text())) {
        markChanged();
        txtVendorID->setFocus();
    }
    ORL_ENDS;
}

void frmAPVEntryPurchase::txtDefaultDept_Validate(bool &cancel)
{
    ORL_PROC("frmAPVEntryPurchase.txtDefaultDept_Validate");
    payables::departmentLeft(txtDefaultDept, lblDefaultDept, cancel);
    ORL_RAISES;
}

void frmAPVEntryPurchase::cmdDefaultDept_Click()
{
    ORL_PROC("frmAPVEntryPurchase.cmdDefaultDept_Click");
    if (payables::departmentPicked(txtDefaultDept, lblDefaultDept, txtDefaultDept->text()))
        markChanged();
    ORL_ENDS;
}

// A blank amount passes here so that the user can leave the box; SaveChecks refuses it later. A
// readable amount is put back in the standard format. Numbers that are too large get their own
// message, apart from text that is no amount.
void frmAPVEntryPurchase::txtAmount_Validate(bool &cancel)
{
    ORL_PROC("frmAPVEntryPurchase.txtAmount_Validate");
    const QString t = txtAmount->text();
    if (t.trimmed().isEmpty())
        return;
    const orl::NumberRead<Money> amount = module1::ReadAmount(t);
    if (amount.ok()) {
        txtAmount->setText(module1::FormatAmount(*amount));
        return;
    }
    orl::forms::MsgBox(amount.status == orl::NumberStatus::TooLarge ? orl::numberTooLargeMessage()
                                                                    : QStringLiteral("Invalid amount!"),
                       orl::forms::OKOnly, Icon::Exclamation);
    cancel = true;
    ORL_RAISES;
}

// ---- Invoice grid -----------------------------------------------------------

void frmAPVEntryPurchase::InitGridInvoice()
{
    ORL_PROC("frmAPVEntryPurchase.InitGridInvoice");
    clsParameters &p = module1::Parameters();
    // The position in this list is the column number, so the headings have to stay in step with
    // the inv constants. Widths depend on set-up: the classification column shrinks to 0 when
    // inventory is kept by location.
    books::setHeadings(grdInvoice, {{"", 250}, {"ID", 0},
                                    {"Classification", qint16(p.IsInventoryBasedOnLocation() ? 0 : 2000)},
                                    {"LocationID", 0}, {"Location", 2000}, {"Dr Code", 1500}, {"Dr Desc", 4000},
                                    {"Invoice #", 1600}, {"RR #", 1600}, {"PO #", 1600}, {"Date", 1600},
                                    {"Amount", 1700}, {"", 0}, {"Discount Amount", 1700}, {"", 0}, {"%", 750},
                                    {"VAT Amount", 1700}, {"RR Amount", 0}, {"Taxable", 1500}, {"ATC", 1000},
                                    {"Tax GL", 1500}, {"Description", 2000}, {"%", 750}, {"Tax Withheld", 1700},
                                    {"Net", 1700}, {"Dr Dept", 0}, {"ITX Code", 1500}, {"Donation Code", -1},
                                    {"Free Goods Code", -1}, {"Purchase Type", 0}});
    // Locks the 29 data columns, 1 to 29, and the lines below open single ones again. A column
    // added to the headings needs this bound raised, or it would be left without a lock.
    for (qint16 c = 1; c < 30; ++c)
        grdInvoice->SetColumnLock(c, true);
    if (p.EnableEntryDiscountEntryInAP()) {
        grdInvoice->SetColumnLock(invDiscount, false);
        grdInvoice->SetColumnFilter(invDiscount, ctlGrid::FilterNumber);
    }
    grdInvoice->SetColumnLock(invDrCode, false);
    grdInvoice->SetColumnBrowse(invDrCode, true);
    grdInvoice->SetColumnLock(invVatPct, false);
    grdInvoice->SetColumnLock(invWtxPct, true);
    grdInvoice->SetColumnLock(invATC, false);
    grdInvoice->SetColumnFilter(invATC, ctlGrid::FilterUpperCase);
    grdInvoice->SetColumnBrowse(invATC, true);
    grdInvoice->ValidateBlank(invATC, true);
    ORL_RAISES;
}

// Checks a typed cell before the grid takes it; setting cancel refuses the entry. An accepted
// value can be replaced through setTextEntry, for example by the account code in the form the
// chart holds it. Columns not named in the switch pass unchecked.
void frmAPVEntryPurchase::grdInvoice_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmAPVEntryPurchase.grdInvoice_ValidateEntry");
    const QString entry = grdInvoice->TextEntry();
    switch (grdInvoice->Col()) {
    case invDrCode: {
        // A blank debit account is accepted here without a lookup, and the description beside it
        // is not touched.
        if (entry.isEmpty())
            return;
        clsAccount account;
        if (!account.Validate(entry, QStringLiteral("ALL"))) {
            cancel = true;
            return;
        }
        grdInvoice->setTextEntry(account.AccountCode);
        grdInvoice->SetText(grdInvoice->Row(), invDrDesc, account.AccountTitle);
        break;
    }
    case invATC: {
        QString code = entry;
        // code goes in as typed and may come back altered, so it is written to the cell once the
        // check has passed. The last argument is false for typing and true when the user asks to
        // browse.
        ValidateAtcColumn(grdInvoice->Row(), code, cancel, false);
        if (!cancel)
            grdInvoice->setTextEntry(code);
        break;
    }
    case invVatPct:
        if (!VatRateAccepted(entry))
            cancel = true;
        break;
    default:
        break;
    }
    ORL_RAISES;
}

// Serves both the cell check and SaveChecks, which runs it again over the rows to be stored. Both
// limits are included, so 0 and 100 pass while 100.5 and -1 are refused with a message.
bool frmAPVEntryPurchase::VatRateAccepted(const QString &text)
{
    // The cell, the tax split and the save read the rate alike; one outside 0
    // to 100 per cent (-100 would divide by zero) or no number is refused.
    const orl::NumberRead<orl::Rate> rate = payables::purchase::percent(text);
    if (rate.ok() && *rate >= orl::Rate() && *rate <= orl::Rate::fromInt(100))
        return true;
    orl::forms::MsgBox(payables::vatRateRefusal(text), orl::forms::OKOnly, Icon::None);
    return false;
}

void frmAPVEntryPurchase::ValidateAtcColumn(qint16 row, QString &code, bool &cancel, bool always)
{
    ORL_PROC("frmAPVEntryPurchase.ValidateAtcColumn");
    if (!payables::purchase::showRowTaxCode(grdInvoice, row, code, always))
        cancel = true;
    ORL_RAISES;
}

void frmAPVEntryPurchase::grdInvoice_Browse()
{
    ORL_PROC("frmAPVEntryPurchase.grdInvoice_Browse");
    // The tax code column is the one browsed here; a request from another column returns without
    // doing anything.
    if (grdInvoice->Col() != invATC)
        return;
    QString code = grdInvoice->TextEntry();
    bool cancel = false;
    ValidateAtcColumn(grdInvoice->Row(), code, cancel, true);
    if (!cancel) {
        grdInvoice->setTextEntry(code);
        markChanged();
    }
    ORL_ENDS;
}

// Runs once a cell has been accepted. The order is fixed: the row is computed first, then the
// journal is built from the rows, and then the totals are read from the journal. The four columns
// tested are the ones the user can edit and on which these figures depend.
void frmAPVEntryPurchase::grdInvoice_AfterValidate()
{
    ORL_PROC("frmAPVEntryPurchase.grdInvoice_AfterValidate");
    markChanged();
    const qint16 c = grdInvoice->Col();
    if (c == invATC || c == invDiscount || c == invVatPct || c == invDrCode) {
        GridComputeInvoiceAmount(grdInvoice->Row());
        UpdateAccountEntries();
        ComputeDRCR();
    }
    ORL_RAISES;
}

void frmAPVEntryPurchase::GridComputeInvoiceAmount(qint16 row)
{
    ORL_PROC("frmAPVEntryPurchase.GridComputeInvoiceAmount");
    payables::purchase::computeRow(grdInvoice, row);
    ORL_RAISES;
}

void frmAPVEntryPurchase::DisplayTotInvoice()
{
    ORL_PROC("frmAPVEntryPurchase.DisplayTotInvoice");
    TotalInvoice = Money();
    for (qint16 r = 1; r < grdInvoice->Rows(); ++r) {
        if (!grdInvoice->GetText(r, invRR).trimmed().isEmpty() || !grdInvoice->GetText(r, invPO).trimmed().isEmpty() ||
            !grdInvoice->GetText(r, invInvoice).trimmed().isEmpty())
            TotalInvoice += module1::Value(grdInvoice->GetText(r, invAmount));
    }
    lblTotInvoice->setText(module1::FormatAmount(TotalInvoice));
    ORL_RAISES;
}

// ---- Accounts grid ----------------------------------------------------------

void frmAPVEntryPurchase::InitGrdAccounts()
{
    ORL_PROC("frmAPVEntryPurchase.InitGrdAccounts");
    payables::setUpJournalGrid(grdAccounts);
    for (qint16 c = 1; c < 8; ++c)
        grdAccounts->SetColumnLock(c, true);
    ORL_RAISES;
}

// Skips lines without an account code and keeps the sums in TotalDebit and TotalCredit.
// ComputeDRCR writes to the same two labels but counts every row and leaves those members alone.
void frmAPVEntryPurchase::DisplayDebitCredit()
{
    ORL_PROC("frmAPVEntryPurchase.DisplayDebitCredit");
    TotalDebit = Money();
    TotalCredit = Money();
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        if (grdAccounts->GetText(r, acCode).trimmed().isEmpty())
            continue;
        TotalDebit += module1::Value(grdAccounts->GetText(r, acDebit));
        TotalCredit += module1::Value(grdAccounts->GetText(r, acCredit));
    }
    lblDR->setText(module1::FormatAmount(TotalDebit));
    lblCR->setText(module1::FormatAmount(TotalCredit));
    ORL_RAISES;
}

// Refreshes the two labels straight after the journal has been rebuilt. It works on local sums, so
// TotalDebit and TotalCredit keep what DisplayDebitCredit last stored.
void frmAPVEntryPurchase::ComputeDRCR()
{
    ORL_PROC("frmAPVEntryPurchase.ComputeDRCR");
    Money debit, credit;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        debit += module1::Value(grdAccounts->GetText(r, acDebit));
        credit += module1::Value(grdAccounts->GetText(r, acCredit));
    }
    lblDR->setText(module1::FormatAmount(debit));
    lblCR->setText(module1::FormatAmount(credit));
    ORL_RAISES;
}

// ---- Items tab -----------------------------------------------------------------

void frmAPVEntryPurchase::InitGridItems()
{
    ORL_PROC("frmAPVEntryPurchase.InitGridItems");
    payables::purchase::setUpItems(ctlItems);
    ORL_RAISES;
}

// Adds the items of one document to those already in the grid, which is why LoadRR empties the
// grid before its loop and calls this once per document.
void frmAPVEntryPurchase::LoadRRItemGrid(const QString &recordNumber)
{
    ORL_PROC("frmAPVEntryPurchase.LoadRRItemGrid");
    payables::purchase::addDocumentItems(ctlItems, recordNumber, RRSource == u"IN");
    ORL_RAISES;
}

// ---- Loading the documents -------------------------------------------------------

bool frmAPVEntryPurchase::LoadRR()
{
    ORL_PROC("frmAPVEntryPurchase.LoadRR");
    // A document another voucher took up after the list was shown is no
    // longer pending: saying so now keeps the user from keying a voucher that
    // could never be saved.
    if (const QString taken = RrCollection ? payables::purchase::takenUp(*RrCollection) : QString();
        !taken.isEmpty()) {
        orl::forms::MsgBox(taken, orl::forms::OKOnly, Icon::Information);
        return false;
    }
    // Brings the item grid back to its heading and one blank row, so that the documents below are
    // added to an empty grid.
    ctlItems->setRows(2);
    for (qint16 c = 1; c < ctlItems->Cols(); ++c)
        ctlItems->SetText(1, c, QString());
    bool first = true;
    if (RrCollection) {
        for (std::shared_ptr<clsRR> &rr : *RrCollection) {
            LoadRRItem(rr->Header(), first);
            LoadRRItemGrid(rr->RecordNumber);
            first = false;
        }
    }
    DisplayTotInvoice();
    LoadAdvancesToApply();
    return true;
    ORL_RAISES;
}

// Merges one document into the voucher. Descriptions are joined with a blank line between them and
// rows are added to the grid, while vendor, department and payee are overwritten, so the last
// document supplies them. Terms and due date come from the first document.
void frmAPVEntryPurchase::LoadRRItem(IInvHeader &document, const bool &first)
{
    ORL_PROC("frmAPVEntryPurchase.LoadRRItem");
    txtDescription->setPlainText(first ? document.Description
                                       : txtDescription->toPlainText() + QStringLiteral("\r\n\r\n") + document.Description);
    // A document that names a vendor fixes it for the voucher, so the box and its search button
    // are disabled. They stay open when the document has none and the user has to supply one.
    const bool linked = !document.VendorID.isEmpty();
    txtVendorID->setText(linked ? document.VendorID : QString());
    txtVendorID->setEnabled(!linked);
    cmdVendID->setEnabled(!linked);
    txtDefaultDept->setEnabled(true);
    txtDefaultDept->setReadOnly(false);
    cmdDefaultDept->setEnabled(true);
    txtDefaultDept->setText(document.CstCtr);
    lblDefaultDept->setText(document.LocationID.isEmpty() ? QString() : document.LocationName);
    txtPayee->setText(document.SupplierName);

    // The rows must be in the grid before SetDueDate runs, because it reads the date from row 1.
    // SetTerm comes in between, since it sets the TermDays that SetDueDate adds.
    payables::purchase::addDocumentRows(grdInvoice, document);
    if (first) {
        SetTerm(QString::number(document.TermsID));
        SetDueDate();
    }
    ORL_RAISES;
}

// ---- Advances --------------------------------------------------------------------

void frmAPVEntryPurchase::InitGrdAdvances()
{
    ORL_PROC("frmAPVEntryPurchase.InitGrdAdvances");
    advances_.setUp();
    ORL_RAISES;
}

void frmAPVEntryPurchase::LoadAdvancesToApply()
{
    ORL_PROC("frmAPVEntryPurchase.LoadAdvancesToApply");
    advances_.load(txtVendorID->text(), txtVoucher->text());
    ORL_RAISES;
}

// followTick tells whether the tick led to a change. If it did, the total applied and the journal
// are worked out again, because an advance lowers what remains payable.
void frmAPVEntryPurchase::lvwAdvances_ItemCheck(QTreeWidgetItem *item)
{
    ORL_PROC("frmAPVEntryPurchase.lvwAdvances_ItemCheck");
    if (!advances_.followTick(item))
        return;
    markChanged();
    RefreshVoucherTotals();
    ORL_ENDS;
}

void frmAPVEntryPurchase::cmdChangeAmount_Click()
{
    ORL_PROC("frmAPVEntryPurchase.cmdChangeAmount_Click");
    // The panel asks this function for the new amount of a row. An empty result means no change,
    // whether the user cancelled, the amount does not fit what is outstanding, or it is zero or
    // less.
    const bool changed = advances_.changeAmount([](QTreeWidgetItem *it) -> std::optional<Money> {
        bool ok = false;
        const QString answer = orl::forms::backend().inputBox(QStringLiteral("Enter amount to apply."),
                                                              orl::forms::programTitle(), it->text(advApply), ok);
        // Cancel leaves the row as it was.
        if (!ok)
            return std::nullopt;
        const Money amount = module1::Value(answer);
        if (!payables::AdvancesPanel::fitsOutstanding(it, amount))
            return std::nullopt;
        // Only an amount above zero applies an advance; any other answer changes nothing.
        if (amount <= Money())
            return std::nullopt;
        return amount;
    });
    if (!changed)
        return;
    markChanged();
    RefreshVoucherTotals();
    ORL_ENDS;
}

Money frmAPVEntryPurchase::RecomputeAPVAmt() const
{
    return advances_.total();
}

// Shows the new total of advances and then rebuilds the journal, which takes the advance list as
// one of its inputs and puts the resulting payable in txtAmount.
void frmAPVEntryPurchase::RefreshVoucherTotals()
{
    ORL_PROC("frmAPVEntryPurchase.RefreshVoucherTotals");
    advances_.showTotal();
    UpdateAccountEntries();
    ORL_RAISES;
}

// ---- GL distribution ---------------------------------------------------------

QString frmAPVEntryPurchase::GetAPAcct_APType(const QString &code) const
{
    ORL_PROC("frmAPVEntryPurchase.GetAPAcct_APType");
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT APAcct FROM APTYPE WHERE Code = ?"), {code});
    return rs.eof() ? module1::APAcct : rs.text(QStringLiteral("APAcct"));
    ORL_RAISES;
}

// The single place in this class where the journal is derived. writeJournal receives the invoice
// rows, the advances, the department and the payable account, writes to grdAccounts and returns
// the payable, which replaces whatever amount was in txtAmount. journalKinds_ goes along and is
// read again when WriteVoucher stores the lines.
void frmAPVEntryPurchase::UpdateAccountEntries()
{
    ORL_PROC("frmAPVEntryPurchase.UpdateAccountEntries");
    // Passed as a function, so writeJournal obtains the account when it calls for it. Index 0 and
    // the compound entry at index 1 have no account of their own and use the general one.
    const auto payableAccount = [this] {
        QString ap = module1::APAcct;
        if (cboType->currentIndex() > 1) {
            ap = GetAPAcct_APType(QString::number(chosenTypeCode()));
            if (ap.isEmpty())
                ap = module1::APAcct;
        }
        return ap;
    };
    const Money payable = payables::purchase::writeJournal(grdInvoice, lvwAdvances, grdAccounts, txtDefaultDept->text(),
                                                           payableAccount, journalKinds_);
    txtAmount->setText(module1::FormatAmount(payable));
    grdAccounts->Refresh();
    ORL_RAISES;
}

// ---- Opening a saved voucher ----------------------------------------------------

void frmAPVEntryPurchase::txtVoucher_Validate(bool &cancel)
{
    ORL_PROC("frmAPVEntryPurchase.txtVoucher_Validate");
    // Digits alone are a voucher number, padded to the voucher format; read
    // as digits, never as a number, so that a long one stays as typed.
    static const QRegularExpression digitsOnly(QStringLiteral("^\\s*([0-9]+)\\s*$"));
    if (const QRegularExpressionMatch m = digitsOnly.match(txtVoucher->text()); m.hasMatch()) {
        QString n = m.captured(1);
        // Leading zeros are dropped before padding, so differently typed forms meet in one. With a
        // format of 8 places, 42 and 0042 both become 00000042. The size test keeps one digit, so
        // 000 still counts as a zero.
        while (n.size() > 1 && n.startsWith(u'0'))
            n.remove(0, 1);
        txtVoucher->setText(n.rightJustified(module1::Parameters().VoucherFormat().size(), u'0'));
    }
    const QString text = txtVoucher->text();
    auto refuse = [&cancel](const QString &message, Icon icon) {
        orl::forms::MsgBoxNoTitle(message, icon);
        cancel = true;
    };
    module1::AmountPaid = module1::GetAPVPaid(text);
    if (!module1::AmountPaid.isZero())
        return refuse(QStringLiteral("Check has been prepared for the AP Voucher Number. You can no longer edit it."),
                      Icon::Information);
    // Trailing blanks are taken off the number for the lookup, while the text in the box stays as
    // it is.
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"),
                                                      {QString(text).remove(QRegularExpression(QStringLiteral("\\s+$")))});
    if (rs.eof()) {
        if (text == u"NEW") {
            lblTransType->setText(QStringLiteral("New Voucher"));
            return;
        }
        orl::forms::MsgBoxNoTitle(QStringLiteral("Voucher ") + text + QStringLiteral(" is not found on file."),
                                  Icon::Exclamation);
        cancel = true;
        return;
    }
    using enum payables::EditHold;
    // The reasons that forbid a change are tested before the general answer below, so the user
    // learns why the voucher is closed and not just that its number is taken.
    if (const auto refusal = payables::editRefusal(rs, {Cancelled, Posted, Others}))
        return refuse(refusal->text, refusal->icon);
    refuse(QStringLiteral("Voucher number already exists."), Icon::Information);
    ORL_ENDS;
}

// Fills the window from the saved header, journal lines and invoices. The journal is read as
// stored rather than derived again, so lines changed by hand before the last save come back as
// they were. If the voucher is gone, the fields stay as Clear_Values left them.
void frmAPVEntryPurchase::LoadVoucher()
{
    ORL_PROC("frmAPVEntryPurchase.LoadVoucher");
    clsParameters &p = module1::Parameters();
    txtVoucher->setText(EditVoucher);
    const QString voucher = QString(EditVoucher).remove(QRegularExpression(QStringLiteral("\\s+$")));
    // Read before the voucher, so a save made elsewhere while it loads still counts.
    stamp_.load(voucher, txtVoucher->text());
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"), {voucher});
    if (!rs.eof()) {
        lblTransType->setText(QStringLiteral("Edit Voucher"));
        payables::showVoucherHeader(rs, {dtpInvDate, txtVendorID, txtPayee, txtAmount, txtDescription});
        // Kept aside because SetType below can change the payable type selection, which rebuilds
        // the journal and overwrites txtAmount. The saved figure is written back after that, and
        // the stored journal lines are loaded later still for the same reason.
        const Money savedAmount = rs.Fields(QStringLiteral("Amount")).toMoney();
        txtDefaultDept->setText(fieldText(rs, "Dept"));
        clsCostCenter center;
        center.Search(txtDefaultDept->text());
        if (center.Found)
            lblDefaultDept->setText(center.Description);
        SetTerm(fieldText(rs, "TermsID"));
        const orl::db::Field type = rs.Fields(QStringLiteral("APType"));
        if (p.EnablePayableTypeEntryInAP())
            SetType(type.IsNull() ? 0 : qint16(type.toInt()));
        txtAmount->setText(module1::FormatAmount(savedAmount));
        // The first 10 characters hold the date in the yyyy-MM-dd form that WriteVoucher stores,
        // so a time part behind it is cut off. An unreadable date leaves the box unchanged.
        const QDate due = orl::controls::readDate(fieldText(rs, "DueDate").left(10));
        if (due.isValid())
            dtpDueDate->setDateTime(due.startOfDay());
        if (p.EnableModeOfPayment(module1::Client)) {
            // findText gives -1 for a mode that is no longer in the list, and the combo then shows
            // no selection instead of a wrong one.
            cboModeOfPayment->setCurrentIndex(cboModeOfPayment->findText(fieldText(rs, "ModeOfPayment")));
            payables::showAttachedDocuments(rs, chkDocs, txtOthers);
        }
        rs.Close();

        orl::db::Recordset lines = module1::Connection->Open(
            QStringLiteral("SELECT Code, Dept, Description, Debit, Credit FROM APDT WHERE Voucher = ? ORDER BY SeqNo"),
            {voucher.trimmed()});
        grdAccounts->setRows(2);
        grdAccounts->setRow(1);
        if (!lines.eof()) {
            // Starts at 1 because row 0 holds the headings. The lines arrive in SeqNo order, so
            // they appear in the sequence in which they were saved.
            qint32 k = 1;
            for (; !lines.eof(); lines.MoveNext(), ++k)
                payables::showJournalLine(grdAccounts, qint16(k), fieldText(lines, "Code"), fieldText(lines, "Dept"),
                                          fieldText(lines, "Description"), lines.money(QStringLiteral("Debit")),
                                          lines.money(QStringLiteral("Credit")));
            DisplayDebitCredit();
        }

        orl::db::Recordset inv = module1::Connection->Call(QStringLiteral("sp_Load_InvoicesByVoucher"), {voucher});
        if (inv.eof()) {
            grdInvoice->setRows(2);
            grdInvoice->setRow(1);
        } else {
            payables::purchase::showSavedRows(grdInvoice, inv, RRSource);
            DisplayTotInvoice();
        }
    }
    // The number identifies the record being edited, so it cannot be changed once loaded.
    // Save_Routine goes on using EditVoucher as the key.
    txtVoucher->setEnabled(false);
    ORL_RAISES;
}

// ---- Save ---------------------------------------------------------------------------

void frmAPVEntryPurchase::FillSubsidiaryColumn()
{
    ORL_PROC("frmAPVEntryPurchase.FillSubsidiaryColumn");
    payables::fillSubsidiaryColumn(grdAccounts, acCode, acSub);
    ORL_RAISES;
}

bool frmAPVEntryPurchase::ValidateTaxCodes()
{
    ORL_PROC("frmAPVEntryPurchase.ValidateTaxCodes");
    return payables::taxCodesComplete(grdInvoice, invWithheld, invATC);
    ORL_RAISES;
}

// Adds credit less debit over the lines on the payable account and on the non-trade AP account, if
// one is set. A credit of 1,000.00 and a debit of 200.00 on that account give 800.00, which
// SaveChecks compares with the voucher amount. A blank account means the general AP account.
Money frmAPVEntryPurchase::APVAcctAmount(const QString &account) const
{
    const QString acct = account.isEmpty() ? module1::APAcct : account;
    Money amount;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        const QString code = grdAccounts->GetText(r, acCode);
        if (code == acct || (!module1::apnontrade.isEmpty() && code == module1::apnontrade))
            amount += module1::Value(grdAccounts->GetText(r, acCredit)) - module1::Value(grdAccounts->GetText(r, acDebit));
    }
    return amount;
}

// The checks are handed over as a function so that the save decides when to run them. trade is
// shared by reference: SaveChecks sets it and WriteVoucher gets its value later. The window closes
// after a successful save; otherwise it stays open with the user's entries.
void frmAPVEntryPurchase::cmdOption0_Click()
{
    ORL_PROC("frmAPVEntryPurchase.cmdOption0_Click");
    orl::forms::Hourglass cursor(orl::forms::Hourglass::Deferred);
    bool trade = false;
    if (!Save_Routine([this, &trade, &cursor] { return SaveChecks(trade, cursor); }, trade, cursor))
        return;
    Clear_Values();
    selectTab(TabReferences);
    QDialog::accept();
    ORL_ENDS;
}

// Goes through the conditions in turn and stops at the first refusal, usually after showing why.
// Nothing is written to the voucher here. Its two results are the return value and trade, which
// tells whether a journal line uses the general AP account.
bool frmAPVEntryPurchase::SaveChecks(bool &trade, orl::forms::Hourglass &cursor)
{
    ORL_PROC("frmAPVEntryPurchase.SaveChecks");
    if (!payables::mayChangeAPBook(true))
        return false;
    // Every field the save stores passes its own check first, however Save was reached.
    if (!orl::forms::validateFields(this))
        return false;
    clsParameters &p = module1::Parameters();
    // The rates the save stores pass the cell's own check again.
    for (qint16 r = 1; r < grdInvoice->Rows(); ++r) {
        if (grdInvoice->GetText(r, invInvoice).trimmed().isEmpty() && grdInvoice->GetText(r, invRR).trimmed().isEmpty() &&
            grdInvoice->GetText(r, invPO).trimmed().isEmpty())
            continue;
        if (!VatRateAccepted(grdInvoice->GetText(r, invVatPct))) {
            selectTab(TabReferences);
            grdInvoice->setRow(r);
            grdInvoice->setCol(invVatPct);
            grdInvoice->setFocus();
            return false;
        }
    }
    FillSubsidiaryColumn();
    // Both boxes are shown when both checks refuse.
    const bool named = payables::accountsNamed(grdAccounts);
    if (!payables::voucherAndJournalNamed(txtVoucher, grdAccounts) || !named)
        return false;
    // Index 0 is the blank line. The compound entry at index 1 is a valid choice and passes.
    if (p.EnablePayableTypeEntryInAP() && cboType->currentIndex() == 0)
        return payables::refused(QStringLiteral("Please select an appropriate Payable Type."), Icon::Information);
    if (txtDefaultDept->text().trimmed().isEmpty())
        return payables::refused(QStringLiteral("Please select the department."), Icon::Information);
    if (txtAmount->text().trimmed().isEmpty())
        return payables::refused(QStringLiteral("Please enter Voucher Amount."), Icon::Exclamation, txtAmount);
    if (!ValidateTaxCodes())
        return false;
    if (!payables::filledIn(txtVendorID, QStringLiteral("Please enter vendor code.")) ||
        !payables::filledIn(txtPayee, QStringLiteral("Payee is left blank.")))
        return false;
    // The payable type names its AP account; one deleted since would take the credit off the chart.
    if (cboType->currentIndex() > 1) {
        const QString typeAcct = GetAPAcct_APType(QString::number(chosenTypeCode()));
        if (!typeAcct.isEmpty() &&
            module1::Connection->Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ?"), {typeAcct}).eof())
            return payables::refused(QStringLiteral("The AP account ") + typeAcct +
                                         QStringLiteral(" of payable type ") + cboType->currentText() +
                                         QStringLiteral(" is no longer in the chart of accounts."),
                                     Icon::Exclamation);
    }
    // The amount in the header and the net credit on the AP accounts must be the same figure. They
    // can drift apart when the amount is typed over after the journal was built or when journal
    // lines are deleted.
    const Money payable = APVAcctAmount(GetAPAcct_APType(QString::number(chosenTypeCode())));
    if (!payables::payableIsAmount(payable, txtAmount))
        return false;
    if (ChosenTermsID.isEmpty())
        return payables::refused(QStringLiteral("Select the Terms for this voucher."), Icon::Information);
    // Set back to false before the loop, so a flag left from an earlier attempt cannot survive.
    // One line on the general AP account is enough to turn it on.
    trade = false;
    if (!payables::departmentsNamed(grdAccounts))
        return false;
    Money debits, credits;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        if (grdAccounts->GetText(r, acCode) == module1::APAcct)
            trade = true;
        debits += module1::Value(grdAccounts->GetText(r, acDebit));
        credits += module1::Value(grdAccounts->GetText(r, acCredit));
    }
    // The sums must be exactly equal, with no tolerance. Debits of 1,120.00 against credits of
    // 1,100.00 and 20.00 pass, while a difference of 0.01 is refused.
    if (debits != credits)
        return payables::refused(QStringLiteral("Total Debit and and Total Credit do not tally!"),
                                 Icon::Exclamation, grdAccounts);
    if (modPeriod::CheckPeriodDate(dtpInvDate->date(), 0) == 2)
        return payables::refused(QStringLiteral("This period is already closed. Please use current date."),
                                 Icon::Information);

    cursor.show();
    bool save = true;
    // An edited voucher is found here, so the user confirms that it will be replaced. The word NEW
    // is a placeholder, and the real number is drawn later inside the save.
    const bool exists = !module1::Connection->Open(QStringLiteral("SELECT Voucher FROM AP WHERE Voucher = ?"),
                                                   {txtVoucher->text().trimmed()})
                             .eof();
    if (exists && orl::forms::MsgBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"),
                                     orl::forms::YesNo, Icon::Question, QStringLiteral("Warning!")) == orl::forms::No) {
        cursor.restore();
        grdAccounts->setFocus();
        save = false;
    }
    return payables::othersNamed(chkDocs[5], txtOthers) && save;
    ORL_RAISES;
}

// Fills the printed number and its parts from AP2. The arguments are left untouched when there is
// no row, so the caller's starting value for printed remains in force.
void frmAPVEntryPurchase::GetInternalNumbers(QString &printed, const QString &voucher, QString &year, QString &month,
                                             QString &series)
{
    ORL_PROC("frmAPVEntryPurchase.GetInternalNumbers");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("select * from AP2 where Voucher = ?"), {voucher});
    if (!rs.eof()) {
        printed = fieldText(rs, "PrintVoucher");
        year = fieldText(rs, "APYear");
        month = fieldText(rs, "APMonth");
        series = fieldText(rs, "APSeries");
    }
    ORL_RAISES;
}

// Lists the documents behind the invoice rows without repeats, in the order of their first
// appearance. Rows with the keys 12, 12 and 15 give 12 and 15; rows with an empty key are left
// out.
QStringList frmAPVEntryPurchase::DocumentsOnRows() const
{
    // A saved delivery's rows keep no record number: its number is the RR cell.
    const qint16 key = EntryMode == u"NEW" || RRSource != u"FA" ? invRecordNo : invRR;
    QStringList out;
    for (qint16 r = 1; r < grdInvoice->Rows(); ++r) {
        const QString k = grdInvoice->GetText(r, key).trimmed();
        if (!k.isEmpty() && !out.contains(k))
            out << k;
    }
    return out;
}

// Ties the documents to the voucher and returns a refusal text, or an empty text when all went
// well. A document whose rows the user deleted is missing from DocumentsOnRows, so both branches
// work from what is still on the grid.
QString frmAPVEntryPurchase::StampDocuments(const QString &voucher)
{
    ORL_PROC("frmAPVEntryPurchase.StampDocuments");
    if (EntryMode == u"NEW")
        return RrCollection ? payables::purchase::stampDocuments(*RrCollection, DocumentsOnRows(), voucher) : QString();
    payables::purchase::releaseDocuments(RRSource, DocumentsOnRows(), voucher);
    return QString();
    ORL_RAISES;
}

QString frmAPVEntryPurchase::EditedVoucherChanged(const QString &voucher)
{
    ORL_PROC("frmAPVEntryPurchase.EditedVoucherChanged");
    // Read again under the save's lock: another workstation may have posted,
    // cancelled, paid or deleted the voucher, or closed its month, since it
    // was opened here.
    return payables::changedMeanwhile(voucher, QStringLiteral("Voucher ") + voucher, QStringLiteral("paid"));
    ORL_RAISES;
}

// Describes the save as a set of callbacks and lets books::saveDocument run them. trade is a
// reference because SaveChecks sets it after this method has started; passed by value, it would
// still be false when the voucher is written. The result is true when the voucher was saved.
bool frmAPVEntryPurchase::Save_Routine(const std::function<bool()> &checks, const bool &trade,
                                       orl::forms::Hourglass &cursor)
{
    ORL_PROC("frmAPVEntryPurchase.Save_Routine");
    // Filled by the numbering step and read by the writing step. The lambdas capture these by
    // reference, which is sound because saveDocument is called before this method returns.
    QString printed, year, month, series;
    books::DocumentSave save;
    save.checks = checks;
    // Read again under the save's lock: another workstation may have posted,
    // cancelled, paid or deleted the voucher, or closed its month, since it
    // was opened here.
    save.guard = [this] { return txtVoucher->text() != u"NEW" ? EditedVoucherChanged(EditVoucher.trimmed()) : QString(); };
    // The stamp was taken in LoadVoucher before the record was read, so the save can compare
    // against the state the user started from.
    save.stamp = &stamp_;
    save.right = QStringLiteral("AP");
    // The numbers are drawn inside the save, and a new voucher never takes a
    // number another voucher holds.
    save.number = [&] {
        QString voucher;
        const QDate date = dtpInvDate->date();
        if (txtVoucher->text() != u"NEW") {
            voucher = EditVoucher;
            // The voucher's own number serves as the printed number unless AP2 holds another one,
            // which GetInternalNumbers then puts in its place.
            printed = txtVoucher->text();
            GetInternalNumbers(printed, txtVoucher->text(), year, month, series);
        } else {
            voucher = module1::GetNewAPNo(module1::GetPeriod(date), false);
            // A blank result is not claimed; it falls through to the test below, which stops the
            // save with an error.
            if (!module1::ATrim(voucher).isEmpty())
                module1::ClaimNewNumber(module1::NumberedBook::APVoucher, voucher);
            module1::GetNextPrintVoucher(printed, year, month, series, date, voucher);
        }
        if (module1::ATrim(voucher).isEmpty())
            orl::trail::raiseOwn(QStringLiteral("The voucher number is required."), orl::kOwnFirstNumber, windowTitle());
        return voucher;
    };
    save.write = [&](const QString &voucher) { return WriteVoucher(voucher, trade, printed, year, month, series); };
    // A refusal is shown once the save has rolled back, not under its lock.
    save.refused = [&cursor](const QString &refused) {
        cursor.restore();
        orl::forms::MsgBox(refused, orl::forms::OKOnly, Icon::Exclamation);
    };
    save.saved = [&cursor](const QString &voucher) {
        // The log names the voucher as saved, once it is.
        module1::SaveUserLog(QStringLiteral("Saved AP Voucher Purchase Entry: ") + voucher);
        cursor.restore();
        if (orl::forms::MsgBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::YesNo,
                               Icon::Information) == orl::forms::Yes)
            module1::rptAPVoucher(voucher, voucher);
    };
    return books::saveDocument(save);
    ORL_RAISES;
}

// Writes the parts of the voucher in a fixed order and returns an empty text on success or the
// reason for a refusal. Save_Routine passes that reason on to be shown after the rollback, so
// steps already written before a refusal do not remain.
QString frmAPVEntryPurchase::WriteVoucher(const QString &voucher, bool trade, const QString &printed,
                                          const QString &year, const QString &month, const QString &series)
{
    ORL_PROC("frmAPVEntryPurchase.WriteVoucher");
    clsParameters &p = module1::Parameters();
    orl::db::Connection &cn = *module1::Connection;
    // Turns the first entry in the connection's error list into an exception. Called after the
    // writing steps, it keeps a failed one from being followed by the next.
    auto checked = [&cn] {
        if (!cn.Errors().empty()) {
            const orl::db::DbError &e = cn.Errors().front();
            throw orl::AppError(e.Number, e.Source, e.Description);
        }
    };
    const QDate date = dtpInvDate->date();
    const Money amount = module1::Value(txtAmount->text());
    const QString period = module1::GetPeriod(date);
    // With modes of payment switched off, the mode, the document flags and the text for other
    // documents are stored empty, whatever the hidden page contains.
    const bool mop = p.EnableModeOfPayment(module1::Client);
    payables::VoucherHeader header{
        .vendor = txtVendorID->text(), .voucher = voucher, .date = date,
        .termsID = qint64(std::llround(ChosenTermsID.toDouble())),
        .dueDate = dtpDueDate->date().toString(QStringLiteral("yyyy-MM-dd")),
        .particulars = txtDescription->toPlainText(), .amount = amount, .payee = txtPayee->text(), .period = period,
        .trade = trade, .payableType = chosenTypeCode(), .fromPurchases = true, .department = txtDefaultDept->text(),
        .modeOfPayment = mop ? cboModeOfPayment->currentText() : QString()};
    for (int i = 0; i < 6; ++i)
        header.documents[i] = mop && chkDocs[i]->isChecked();
    header.otherDocuments = mop ? txtOthers->text() : QString();
    payables::writeVoucherHeader(header, {printed, year, month, series});
    checked();

    // The journal is replaced as a whole. Updating line by line would leave behind stored lines
    // that the user has since removed from the grid.
    cn.Execute(QStringLiteral("DELETE FROM APDT WHERE Voucher = ?"), {voucher});
    checked();
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        if (grdAccounts->GetText(r, acCode).trimmed().isEmpty())
            continue;
        // The grid row r goes along with the line, and skipped blank rows can leave gaps in it,
        // such as 1, 2, 4. Row r matches entry r - 1 of journalKinds_, and rows beyond the end of
        // that list are written as Typed.
        payables::writeJournalLine(voucher, grdAccounts->GetText(r, acCode), grdAccounts->GetText(r, acDept),
                                   grdAccounts->GetText(r, acDesc), module1::Value(grdAccounts->GetText(r, acDebit)),
                                   module1::Value(grdAccounts->GetText(r, acCredit)), period, r,
                                   size_t(r - 1) < journalKinds_.size() ? journalKinds_[size_t(r - 1)]
                                                                        : payables::LineKind::Typed);
        checked();
    }
    // Old invoice lines are cleared before the current rows are written, for the same reason as
    // the journal: a row deleted in the window must not stay on file.
    payables::clearInvoiceLines(voucher);
    checked();
    payables::purchase::writeRows(grdInvoice, voucher, period, txtVendorID->text(), RRSource);
    checked();
    // A document can be taken by another voucher between opening and saving. The text returned
    // then ends the write and names the reason.
    if (const QString taken = StampDocuments(voucher); !taken.isEmpty())
        return taken;
    checked();
    // The payable is what is left after the advances.
    if (const QString refused = advances_.save(txtVendorID->text(), voucher, amount); !refused.isEmpty())
        return refused;
    checked();
    if (const QString refused = payables::automaticCreditsRefusal(voucher); !refused.isEmpty())
        return refused;
    // An edited voucher keeps the number it has, so the counters move for a new one alone, and
    // last, after the steps that can still refuse the save.
    if (EntryMode == u"NEW") {
        payables::moveVoucherCounters(voucher, period);
        checked();
    }
    return QString();
    ORL_RAISES;
}

// ---- Registration -----------------------------------------------------------------

void orl_register_books_frmAPVEntryPurchase()
{
    // Post in both purchase-recording lists leads here.
    frmRRHeader::NewEntry = [](clsRRCollection &documents, const QString &source, QWidget *parent) {
        frmAPVEntryPurchase::NewEntry(documents, source, parent);
    };
    // Copies the function assigned just above, so that assignment has to come first. Both lists
    // then open the same window, and the source text tells them apart.
    frmRRHeaderFA::NewEntry = frmRRHeader::NewEntry;
}
