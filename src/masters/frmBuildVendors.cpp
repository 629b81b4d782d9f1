/*
 * Runs the vendor file: a searchable list on the left, the fields of one vendor on the right, and
 * the buttons that add, edit, save, delete and print. Clicking a row loads the vendor locked; Add
 * or Edit unlocks the fields and enables Save and Ignore. mark_ decides whether a save inserts or
 * updates, IsAdding tells that Add was pressed, and IsChanged decides whether giving up an entry
 * needs a question. stamp_ is loaded with the vendor and tested inside the save's transaction, so
 * a copy overtaken by another workstation is refused. The list is reread after each change.
 */
#include "masters/frmBuildVendors.h"
#include "masters/MasterList.h"

#include "core/Command.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "masters/frmBuildVendors_2.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsTaxCode.h"
#include "records/clsVendor.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using orl::forms::tx;
using orl::forms::ty;

namespace {

// Besides naming what to call, these are compared in UpdateCommand to tell an update, which needs
// the vendor to exist still, from an insert.
const QString kVendorsInsert = QStringLiteral("sp_Insert_Vend");
const QString kVendorsUpdate = QStringLiteral("sp_Update_Vend");

// An empty box, or text that is no amount, counts as zero. A rate left blank is therefore saved as
// 0, and cmdAtc_Click compares it as 0.
orl::Money vendorsRateValue(const QString &text)
{
    return module1::RegionalAmount(text).value_or(orl::Money());
}

// The declared size of a parameter of the save; -1 when it declares none.
int vendorsParamSize(const char *name)
{
    // The sizes come from the insert procedure's declaration and are used for updates too, so a
    // text field sized differently in the two procedures would be cut by the insert's size. Names
    // match without regard to case.
    if (const orl::db::ParameterList *params = orl::db::declaredParameters(kVendorsInsert))
        for (const orl::db::ParameterDecl &p : *params)
            if (p.name.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0)
                return p.size;
    return -1;
}

// With a declared size of 5, "ABCDEFG" becomes "ABCDE". A size of -1 leaves the text whole, while
// a declared size of 0 would leave nothing.
QString vendorsCut(const QString &text, const char *parameter)
{
    const int size = vendorsParamSize(parameter);
    return size >= 0 ? text.left(size) : text;
}

// Only a positive width is fixed; with the default of -1 the layout decides how wide the box is.
QLineEdit *vendorsBox(const char *name, int twips = -1)
{
    auto *box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    if (twips > 0)
        box->setFixedWidth(tx(twips));
    return box;
}

// Not editable, so the current text is one of the list's own lines. The save counts on that when
// it takes the class from the first character of cboClass.
QComboBox *vendorsList(const char *name)
{
    auto *box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    return box;
}

// The one Vendors window: a child window of the main window when the main
// window asks for it, else shown modally to its opener. A modal opener while
// the child window is open gets that window, as it stands, modally.
const orl::forms::WindowDef frmBuildVendorsWindow("frmBuildVendors", {"VEND", "the Vendors file"}, [](QWidget *parent) {
    const QString name = QStringLiteral("frmBuildVendors");
    if (auto *main = qobject_cast<QMainWindow *>(parent)) {
        // Asked before showMdiChild, because afterwards a window is open in either case and a new
        // one could not be told from an old one.
        const bool fresh = orl::forms::findMdiChildren(main, name).isEmpty();
        QWidget *w = orl::forms::showMdiChild(main, name, [main] { return new frmBuildVendors(main); });
        // A form inside the work area has its QMdiSubWindow as parent widget; the frame and
        // position belong to that one, not to the form.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            if (fresh) {
                // A fixed frame without maximise and minimise, in the top-left
                // corner of the work area whenever it becomes the active one.
                sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
                sub->adjustSize();
                sub->setFixedSize(sub->sizeHint());
                sub->move(0, 0);
                // With sub as the context object, the connection ends when the sub-window is
                // destroyed, so the captured pointer is not used after that.
                QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, sub, [sub](QMdiSubWindow *now) {
                    if (now == sub)
                        sub->move(0, 0);
                });
                // Changing the window flags hides a widget in Qt, so the new sub-window has to be
                // shown again.
                sub->show();
            }
            sub->move(0, 0);
        }
        return;
    }
    // The opener is not the main window here, so every top-level window is searched for a Vendors
    // child that is already open. The first one found is used.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        const QList<QWidget *> open = orl::forms::findMdiChildren(top, name);
        if (open.isEmpty())
            continue;
        auto *w = static_cast<frmBuildVendors *>(open.front());
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        if (sub) {
            // Takes the form out of its sub-window before that is closed; otherwise the form would
            // go down with it, along with whatever is typed in it.
            sub->setWidget(nullptr);
            sub->close();
        }
        // The form is deleted by hand below, once the modal run is over. Left to delete itself on
        // closing, it would be deleted twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // As a child widget the form had no window of its own; Qt::Dialog makes it a window again,
        // owned by the opener. From here on closeWindow takes its dialog branch.
        w->setParent(parent, Qt::Dialog);
        orl::forms::ShowModal(w);
        delete w;
        return;
    }
    frmBuildVendors w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

// Builds the widgets first, then sets limits, filters and tab order, then connects the signals,
// and calls Form_Load last because it fills and locks the boxes made here.
frmBuildVendors::frmBuildVendors(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildVendors"));
    setWindowTitle(QStringLiteral("Vendors"));
    setSizeGripEnabled(false);
    auto *top = new QVBoxLayout(this);

    // The header band.
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("picHeader"));
    band->setAutoFillBackground(true);
    QPalette bp = band->palette();
    bp.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x79));
    bp.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(bp);
    auto *bandRow = new QHBoxLayout(band);
    auto *icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    bandRow->addWidget(icon);
    auto *title = new QLabel(QStringLiteral("Vendor File Maintenance"));
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16pt; color: white"));
    bandRow->addWidget(title);
    bandRow->addStretch();
    top->addWidget(band);

    auto *body = new QHBoxLayout;
    top->addLayout(body, 1);

    // The list.
    auto *left = new QVBoxLayout;
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search")));
    txtSearch = vendorsBox("txtSearch");
    searchRow->addWidget(txtSearch, 1);
    left->addLayout(searchRow);
    lvwVendors = new MasterList;
    lvwVendors->setObjectName(QStringLiteral("lvwVendors"));
    lvwVendors->setMinimumWidth(tx(5200));
    // Lets eventFilter see the list's keys before the list does, which is how F1 opens the merge
    // window.
    lvwVendors->installEventFilter(this);
    left->addWidget(lvwVendors, 1);
    left->addWidget(MasterList::legend());
    auto *listButtons = new QHBoxLayout;
    cmdAddVendor = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&Add Vendor"));
    cmdAddVendor->setObjectName(QStringLiteral("cmdOption_1"));
    cmdEditVendor = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("&Edit Vendor"));
    cmdEditVendor->setObjectName(QStringLiteral("cmdEditVendor"));
    cmdDeleteVendor = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("&Delete Vendor"));
    cmdDeleteVendor->setObjectName(QStringLiteral("cmdOption_2"));
    for (QPushButton *b : {cmdAddVendor, cmdEditVendor, cmdDeleteVendor})
        listButtons->addWidget(b);
    left->addLayout(listButtons);
    body->addLayout(left, 1);

    // The edit frame.
    auto *right = new QVBoxLayout;
    auto *frameRow = new QHBoxLayout;
    auto *fraVendor = new QGroupBox(QStringLiteral("Vendors File"));
    fraVendor->setObjectName(QStringLiteral("fraVendor"));
    auto *g = new QGridLayout(fraVendor);
    g->setColumnStretch(1, 1);
    int row = 0;
    // Puts a label and its field on the same grid row and then moves on: row is raised only in the
    // second call, so both land side by side. The fields appear in the order of the calls.
    auto addRow = [&](const QString &label, QWidget *w) {
        g->addWidget(new QLabel(label), row, 0);
        g->addWidget(w, row++, 1);
    };
    auto addLine = [&](const QString &label, QLayout *line) {
        g->addWidget(new QLabel(label), row, 0);
        g->addLayout(line, row++, 1);
    };
    // Takes a grid row of its own, in the field column only, so the grey text stands right under
    // the field added before it.
    auto hint = [&](const QString &text) {
        auto *l = new QLabel(text);
        l->setStyleSheet(QStringLiteral("color: gray; font-size: 8pt"));
        g->addWidget(l, row++, 1);
    };

    txtCode = vendorsBox("txtCode", 1500);
    cmdInventory = new QPushButton(QStringLiteral("Link"));
    cmdInventory->setObjectName(QStringLiteral("cmdInventory"));
    auto *codeLine = new QHBoxLayout;
    codeLine->addWidget(txtCode);
    codeLine->addStretch();
    codeLine->addWidget(cmdInventory);
    addLine(QStringLiteral("Payee Code"), codeLine);
    cboClass = vendorsList("cboClass");
    addRow(QStringLiteral("Classification"), cboClass);
    txtCompany = vendorsBox("txtCompany");
    addRow(QStringLiteral("Complete Name"), txtCompany);
    txtLastName = vendorsBox("txtLastName");
    addRow(QStringLiteral("Last Name"), txtLastName);
    txtFirstName = vendorsBox("txtFirstName");
    addRow(QStringLiteral("First Name"), txtFirstName);
    txtMiddleName = vendorsBox("txtMiddleName");
    addRow(QStringLiteral("Middle Name"), txtMiddleName);
    txtContact = vendorsBox("txtContact");
    addRow(QStringLiteral("Contact Person"), txtContact);
    txtAddress1 = vendorsBox("txtAddress1");
    addRow(QStringLiteral("Address 1"), txtAddress1);
    hint(QStringLiteral("House/Bldg #, Street, Barangay"));
    txtAddress2 = vendorsBox("txtAddress2");
    addRow(QStringLiteral("2"), txtAddress2);
    hint(QStringLiteral("District/Municipality, City/Province"));
    txtZip = vendorsBox("txtZip", 1200);
    auto *zipLine = new QHBoxLayout;
    zipLine->addWidget(txtZip);
    zipLine->addStretch();
    addLine(QStringLiteral("Zip Code"), zipLine);
    txtTelNo = vendorsBox("txtTelNo");
    txtFaxNo = vendorsBox("txtFaxNo");
    auto *telLine = new QHBoxLayout;
    telLine->addWidget(txtTelNo, 1);
    telLine->addWidget(new QLabel(QStringLiteral("  Fax No.")));
    telLine->addWidget(txtFaxNo, 1);
    addLine(QStringLiteral("Telephone #"), telLine);
    txtTIN = vendorsBox("txtTIN");
    txtVAT = vendorsBox("txtVAT");
    auto *tinLine = new QHBoxLayout;
    tinLine->addWidget(txtTIN, 1);
    tinLine->addWidget(new QLabel(QStringLiteral("VAT")));
    tinLine->addWidget(txtVAT, 1);
    addLine(QStringLiteral("TIN"), tinLine);
    lblType = new QLabel(QStringLiteral("Payable Type"));
    lblType->setObjectName(QStringLiteral("lblType"));
    cboType = vendorsList("cboType");
    g->addWidget(lblType, row, 0);
    g->addWidget(cboType, row++, 1);
    cboTerm = vendorsList("cboTerm");
    addRow(QStringLiteral("Terms"), cboTerm);
    cmdAtc = new QPushButton(QStringLiteral("..."));
    cmdAtc->setObjectName(QStringLiteral("cmdAtc"));
    cmdAtc->setFixedWidth(tx(400));
    txtAtc = vendorsBox("txtAtc", 1000);
    txtAtcDesc = vendorsBox("txtAtcDesc");
    // These two are display only. They are filled by SetATC and by the choice made through cmdAtc,
    // so code and description come from the same tax code.
    for (QLineEdit *b : {txtAtc, txtAtcDesc}) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *atcLine = new QHBoxLayout;
    atcLine->addWidget(cmdAtc);
    atcLine->addWidget(txtAtc);
    atcLine->addWidget(txtAtcDesc, 1);
    addLine(QStringLiteral("Form 2307"), atcLine);
    txtInRate = vendorsBox("txtInRate", 900);
    txtVATRate = vendorsBox("txtVATRate", 900);
    txtWTXRate = vendorsBox("txtWTXRate", 900);
    auto *rateLine = new QHBoxLayout;
    rateLine->addWidget(new QLabel(QStringLiteral("Incentives Rate")));
    rateLine->addWidget(txtInRate);
    rateLine->addWidget(new QLabel(QStringLiteral("%")));
    rateLine->addWidget(new QLabel(QStringLiteral("VAT Rate")));
    rateLine->addWidget(txtVATRate);
    rateLine->addWidget(new QLabel(QStringLiteral("%")));
    rateLine->addWidget(new QLabel(QStringLiteral("WTX Rate:")));
    rateLine->addWidget(txtWTXRate);
    rateLine->addWidget(new QLabel(QStringLiteral("%")));
    rateLine->addStretch();
    g->addLayout(rateLine, row++, 0, 1, 2);
    chkActive = new QCheckBox(QStringLiteral("&Active"));
    chkActive->setObjectName(QStringLiteral("chkActive"));
    chkActive->setChecked(true);
    g->addWidget(chkActive, row++, 1);
    frameRow->addWidget(fraVendor, 1);

    auto *buttons = new QVBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdSave->setObjectName(QStringLiteral("cmdOpt_0"));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"));
    cmdIgnore->setObjectName(QStringLiteral("cmdOpt_1"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"));
    cmdPrint->setObjectName(QStringLiteral("cmdOption_3"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"));
    cmdHelp->setObjectName(QStringLiteral("cmdOption_4"));
    cmdHelp->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"));
    cmdClose->setObjectName(QStringLiteral("cmdOption_0"));
    for (QPushButton *b : {cmdSave, cmdIgnore, cmdPrint, cmdHelp, cmdClose}) {
        b->setMinimumWidth(tx(1200));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    frameRow->addLayout(buttons);
    right->addLayout(frameRow, 1);
    lblMerge = new QLabel(QStringLiteral("F1 - To merge vendors"));
    lblMerge->setObjectName(QStringLiteral("lblMerge"));
    right->addWidget(lblMerge);
    body->addLayout(right, 1);

    // No button is pressed by Enter.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Going to one of these buttons does not run the rate checks, so a refused rate cannot keep
    // the user from giving up the entry, closing the window or picking a tax code.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdIgnore, cmdClose, cmdHelp, cmdAtc})
        orl::forms::setCausesValidation(w, false);
    // The code is shown, never typed: a new vendor's code is the server's.
    txtCode->setReadOnly(true);
    txtCode->setFocusPolicy(Qt::NoFocus);
    module1::LockTextBox(txtCode, true);

    // A box takes no more than the save's parameter does.
    const std::pair<QLineEdit *, const char *> sized[] = {
        {txtCompany, "@COMPANY"}, {txtLastName, "@LASTNAME"}, {txtFirstName, "@FIRSTNAME"},
        {txtMiddleName, "@MIDDLENAME"}, {txtContact, "@CONTACT"}, {txtAddress1, "@ADDR1"},
        {txtAddress2, "@ADDR2"}, {txtZip, "@ZIP"}, {txtTelNo, "@PHONE"}, {txtFaxNo, "@FAX"},
        {txtTIN, "@TIN"}, {txtVAT, "@VAT"}};
    // A parameter with no declared size gives -1 and leaves the box at Qt's own limit.
    // UpdateCommand cuts the texts once more, which also covers the values that have no entry in
    // this table, such as the class and the tax code.
    for (const auto &[box, parameter] : sized)
        if (const int size = vendorsParamSize(parameter); size > 0)
            box->setMaxLength(size);

    for (QWidget *w : std::initializer_list<QWidget *>{cboClass, txtCompany, txtLastName, txtFirstName, txtMiddleName,
                                                       txtContact, txtAddress1, txtAddress2, txtTelNo, txtFaxNo, txtTIN,
                                                       txtVAT, txtInRate, txtVATRate, txtWTXRate})
        orl::forms::enterMovesNext(w);
    for (QLineEdit *w : {txtCompany, txtLastName, txtFirstName, txtMiddleName})
        orl::forms::setKeyFilter(w, orl::forms::upperCaseKey);
    // textChanged also fires when the program sets a text, so loading a vendor raises the flag as
    // well. LoadAcct therefore clears it after the last box is filled.
    for (QLineEdit *w : {txtCompany, txtLastName, txtMiddleName, txtContact, txtAddress1, txtAddress2, txtTelNo,
                         txtFaxNo, txtTIN, txtVAT})
        connect(w, &QLineEdit::textChanged, this, [this] { IsChanged = true; });
    orl::forms::downMovesNext(txtSearch);
    // One check serves the three rate boxes; w is captured by value, so each validator keeps its
    // own box.
    for (QLineEdit *w : {txtInRate, txtVATRate, txtWTXRate})
        orl::forms::setValidator(w, [this, w](bool &cancel) { rate_Validate(w, cancel); });

    // Search, list, the list's buttons, the frame top to bottom, the
    // frame's buttons.
    const std::vector<QWidget *> order{txtSearch,    lvwVendors,  cmdAddVendor, cmdEditVendor, cmdDeleteVendor,
                                       cmdInventory, cboClass,    txtCompany,   txtLastName,   txtFirstName,
                                       txtMiddleName, txtContact, txtAddress1,  txtAddress2,   txtZip,
                                       txtTelNo,     txtFaxNo,    txtTIN,       txtVAT,        cboType,
                                       cboTerm,      cmdAtc,      txtInRate,    txtVATRate,    txtWTXRate,
                                       chkActive,    cmdSave,     cmdIgnore,    cmdPrint,      cmdHelp,
                                       cmdClose};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    // itemClicked comes from the mouse alone. Moving the current row by search or from code does
    // not load a vendor, so the highlighted row and the fields can differ until a click or Edit
    // brings them together.
    connect(lvwVendors, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { lvwVendors_ItemClick(item); });
    connect(lvwVendors->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwVendors_ColumnClick(c); });
    connect(cmdAddVendor, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdEditVendor, &QPushButton::clicked, this, [this] { cmdEditVendor_Click(); });
    connect(cmdDeleteVendor, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdInventory, &QPushButton::clicked, this, [this] { cmdInventory_Click(); });
    connect(cmdAtc, &QPushButton::clicked, this, [this] { cmdAtc_Click(); });

    // Comes last because it needs every widget in place. It resets IsChanged at its end, so the
    // window starts with nothing to lose.
    Form_Load();
}

// Fills the class, type and terms lists before the vendor list, so that the first click finds
// every list ready to select from. The window opens locked, with Save and Ignore disabled until
// Add or Edit.
void frmBuildVendors::Form_Load()
{
    ORL_PROC("frmBuildVendors.Form_Load");
    const bool types = module1::Parameters().EnablePayableTypeEntryInAP();
    lblType->setEnabled(types);
    cboType->setEnabled(types);
    module1::LockTextBox(txtAtc, true);
    module1::LockTextBox(txtAtcDesc, true);
    IsChanged = false;
    // Handed to the report as its third value when Print is pressed.
    reportParameter_ = QStringLiteral("VendorID");
    cboClass->clear();
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("Select ClassCode, Description from VendClass order by ClassCode"));
    // A line reads code, dash, then at most 20 characters of the description: class B with the
    // description Suppliers gives "B - Suppliers". The code has to stay in front, because SetClass
    // and the save both read it back as the line's first character.
    for (; !rs.eof(); rs.MoveNext())
        cboClass->addItem(rs.text(QStringLiteral("ClassCode")) + QStringLiteral(" - ") +
                          rs.text(QStringLiteral("Description")).left(20));
    rs.Close();
    // types_ is filled only while payable types are in use. Everything that selects from it or
    // reads it tests the same parameter first.
    if (types)
        InitAPType();
    InitAPTerms();
    lvwVendors->setColumns({{QStringLiteral("PAYEE"), 3600}, {QStringLiteral("CODE"), 800},
                            {QStringLiteral("ADDRESS 1"), 1800}, {QStringLiteral("ADDRESS 2"), 1800},
                            {QStringLiteral("TEL. #"), 1200}});
    // Set before UpdateList, which applies the chosen sort once its rows are in.
    lvwVendors->sortBy(0, false);
    UpdateList();
    LockEntries(true);
    cmdSave->setEnabled(false);
    cmdIgnore->setEnabled(false);
    IsChanged = false;
    ORL_ENDS;
}

// Compares column 1, which holds the code, exactly and with case. Returns null when the code is
// not listed, and callers have to expect that.
QTreeWidgetItem *frmBuildVendors::rowOf(const QString &code) const
{
    for (int i = 0; i < lvwVendors->topLevelItemCount(); ++i)
        if (lvwVendors->topLevelItem(i)->text(1) == code)
            return lvwVendors->topLevelItem(i);
    return nullptr;
}

// A code that is not listed passes a null row on to MasterList::imageKey.
QString frmBuildVendors::imageKey(const QString &code) const
{
    const QTreeWidgetItem *item = rowOf(code);
    return MasterList::imageKey(item);
}

QTreeWidgetItem *frmBuildVendors::selectedRow() const
{
    return lvwVendors->selectedRow();
}

void frmBuildVendors::UpdateList()
{
    ORL_PROC("frmBuildVendors.UpdateList");
    // The code is copied out here because clear() below deletes every row, keep included. Only the
    // code may be used after that.
    const QTreeWidgetItem *keep = selectedRow();
    const QString keepCode = keep ? keep->text(1) : QString();
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("Select VendorID, Vendor as Company, Addr1, Addr2, Phone, Active, LastName, FirstName, "
                       "MiddleName from vwVENDOR order by Company"));
    lvwVendors->clear();
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *item = lvwVendors->addRow();
        item->setText(0, rs.text(QStringLiteral("Company")));
        item->setText(1, rs.text(QStringLiteral("VendorID")));
        item->setText(2, rs.text(QStringLiteral("Addr1")));
        item->setText(3, rs.text(QStringLiteral("Addr2")));
        item->setText(4, rs.text(QStringLiteral("Phone")));
        // A null Active counts as inactive, so the row gets the inactive picture.
        const orl::db::Field active = rs.Fields(QStringLiteral("Active"));
        const bool on = !active.IsNull() && active.toBool();
        MasterList::setImage(item, on);
    }
    rs.Close();
    // Sorted after all rows are added, then the earlier selection is looked up again by code. If
    // that vendor is gone, nothing is selected by this step. The fields on the right are not
    // reloaded either way.
    lvwVendors->applySort();
    if (QTreeWidgetItem *again = keepCode.isEmpty() ? nullptr : rowOf(keepCode))
        lvwVendors->setCurrentItem(again);
    ORL_RAISES;
}

void frmBuildVendors::lvwVendors_ColumnClick(int column)
{
    ORL_PROC("frmBuildVendors.lvwVendors_ColumnClick");
    lvwVendors->flipSortTo(column);
    ORL_ENDS;
}

// Goes to the first row, in the list's order, whose name begins with the typed text in either
// case. Typing "ab" finds "ABC Trading" but not "The Abbey". An empty box matches any name and so
// goes to the first row; with no match the selection stays. The fields are not loaded.
void frmBuildVendors::txtSearch_Change()
{
    ORL_PROC("frmBuildVendors.txtSearch_Change");
    const QString text = txtSearch->text().trimmed();
    for (int i = 0; i < lvwVendors->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwVendors->topLevelItem(i);
        if (item->text(0).startsWith(text, Qt::CaseInsensitive)) {
            lvwVendors->setCurrentItem(item);
            lvwVendors->scrollToItem(item);
            return;
        }
    }
    ORL_ENDS;
}

// Takes the vendor from the selected row, not from the code box, and reads it from the database
// again. With no row selected it returns with only IsChanged cleared.
void frmBuildVendors::LoadItem()
{
    ORL_PROC("frmBuildVendors.LoadItem");
    IsChanged = false;
    QTreeWidgetItem *row = selectedRow();
    if (!row)
        return;
    txtCode->setText(row->text(1));
    // From here a save is an update, even if a new vendor was being typed before.
    mark_ = QStringLiteral("EDIT");
    // Read before the vendor, so a save made elsewhere while it loads still counts.
    stamp_.load(module1::ATrim(txtCode->text()));
    LoadAcct();
    module1::SaveUserLog(QStringLiteral("Selected Vendor: ") + txtCode->text());
    ORL_RAISES;
}

// Searches by the code already in txtCode, so LoadItem has to set that first.
void frmBuildVendors::LoadAcct()
{
    ORL_PROC("frmBuildVendors.LoadAcct");
    clsVendor v;
    v.Search(txtCode->text());
    if (v.Found) {
        txtCode->setText(v.VendorID);
        txtCompany->setText(v.Company);
        txtLastName->setText(v.LastName());
        txtFirstName->setText(v.FirstName());
        txtMiddleName->setText(v.MiddleName());
        txtContact->setText(v.Contact());
        txtAddress1->setText(v.Address1());
        txtAddress2->setText(v.Address2());
        txtZip->setText(v.ZipCode);
        txtTelNo->setText(v.Phone);
        txtFaxNo->setText(v.Fax);
        txtTIN->setText(v.TIN());
        txtVAT->setText(v.VAT);
        SetClass(v.ClassificationID);
        SetATC(v.ATC);
        txtWTXRate->setText(module1::GeneralNumber(v.WTXRate()));
        chkActive->setChecked(v.Active);
        // Kept apart from the list because the type list is not used when payable types are off.
        // UpdateCommand then writes this value back, so an edit does not wipe the vendor's type.
        storedAPType_ = v.APType;
        if (module1::Parameters().EnablePayableTypeEntryInAP())
            SetType(v.APType);
        SetTerms(v.APTerm);
        txtVATRate->setText(module1::GeneralNumber(v.VatRate()));
        // The rate is held as a double, so it is turned into Money and rounded to two places, with
        // ties going to the even digit: 2.125 shows as 2.12 and 2.375 as 2.38.
        txtInRate->setText(
            module1::GeneralNumber(orl::Money::fromDouble(v.INRate, orl::Rounding::HalfEven).roundHalfEven(2).toDouble()));
        // The Link button is for two classes only: the one set in the parameters, and class A.
        cmdInventory->setEnabled(v.ClassificationID == module1::Parameters().DoctorVendClass() ||
                                 v.ClassificationID == QStringLiteral("A"));
    }
    // Has to follow the last setText: filling the boxes raises the flag through their textChanged
    // signals.
    IsChanged = false;
    ORL_RAISES;
}

// The first line of that class; a stored class the list lacks stays, as an
// extra line of its own.
void frmBuildVendors::SetClass(const QString &code)
{
    ORL_PROC("frmBuildVendors.SetClass");
    // The extra line of the vendor shown before is last in the list, so it is removed by position.
    // This comes ahead of the search, so that the new vendor cannot be matched to a leftover line.
    if (extraClass_) {
        cboClass->removeItem(cboClass->count() - 1);
        extraClass_ = false;
    }
    for (int i = 0; i < cboClass->count(); ++i)
        if (cboClass->itemText(i).left(1) == code && !code.isEmpty()) {
            cboClass->setCurrentIndex(i);
            return;
        }
    if (!code.isEmpty()) {
        // The line begins with the code like the regular ones, so class X shows as "X - (unknown)"
        // and a save writes X back unchanged.
        cboClass->addItem(code.left(1) + QStringLiteral(" - (unknown)"));
        extraClass_ = true;
        cboClass->setCurrentIndex(cboClass->count() - 1);
        return;
    }
    // No class given, as for a new vendor: the first line is chosen, or none (-1) when the list is
    // empty.
    cboClass->setCurrentIndex(cboClass->count() > 0 ? 0 : -1);
    ORL_RAISES;
}

void frmBuildVendors::InitAPType()
{
    ORL_PROC("frmBuildVendors.InitAPType");
    cboType->clear();
    cboType->addItem(QString());
    types_ = {{0, QString()}};
    // Clearing the box has removed any extra line, so the flag must go too, or setSelection would
    // later remove a regular entry.
    extraType_ = false;
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("select * from APTYPE where Status = 'A' order by Code"));
    for (; !rs.eof(); rs.MoveNext()) {
        cboType->addItem(rs.text(QStringLiteral("Description")));
        types_.emplace_back(qint16(rs.Fields(QStringLiteral("Code")).toInt()), rs.text(QStringLiteral("Description")));
    }
    rs.Close();
    cboType->setCurrentIndex(0);
    ORL_RAISES;
}

void frmBuildVendors::InitAPTerms()
{
    ORL_PROC("frmBuildVendors.InitAPTerms");
    cboTerm->clear();
    cboTerm->addItem(QString());
    terms_ = {{0, QString()}};
    extraTerm_ = false;
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("select * from TERMS where Status = 'A' order by TermsID"));
    for (; !rs.eof(); rs.MoveNext()) {
        cboTerm->addItem(rs.text(QStringLiteral("Terms")));
        terms_.emplace_back(qint16(rs.Fields(QStringLiteral("TermsID")).toInt()), rs.text(QStringLiteral("Terms")));
    }
    rs.Close();
    cboTerm->setCurrentIndex(0);
    ORL_RAISES;
}

// Selects the entry of that code. A code the list lacks (inactive, or no
// longer on file) stays the vendor's: it shows as an extra last line.
void frmBuildVendors::setSelection(QComboBox *box, KeptList &kept, qint16 code, const QString &table,
                                   const QString &column)
{
    // Anything other than cboType is taken for the terms box, so a third list would need a flag of
    // its own.
    bool &extra = box == cboType ? extraType_ : extraTerm_;
    if (extra) {
        // Box line and kept entry are removed together; dropping only one would shift every later
        // lookup by line number.
        box->removeItem(box->count() - 1);
        kept.pop_back();
        extra = false;
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].first == code) {
            box->setCurrentIndex(int(i));
            return;
        }
    if (code == 0) {
        box->setCurrentIndex(0);
        return;
    }
    // Table and column are put into the statement as text and must be fixed names, as SetType and
    // SetTerms pass them. The code itself is bound as a value.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select count(*) as N from %1 where %2 = ?").arg(table, column), {QString::number(code)});
    // The list holds only entries with status A. A code that is missing there but found in the
    // table is therefore inactive, and one with no row at all is unknown.
    const QString text = rs.Fields(QStringLiteral("N")).toInt() > 0 ? QStringLiteral("(inactive)") : QStringLiteral("(unknown)");
    rs.Close();
    box->addItem(text);
    // The line shows no code, but the kept entry has it, so saving the vendor untouched writes the
    // same code again.
    kept.emplace_back(code, text);
    extra = true;
    box->setCurrentIndex(box->count() - 1);
}

void frmBuildVendors::SetType(qint16 code)
{
    ORL_PROC("frmBuildVendors.SetType");
    setSelection(cboType, types_, code, QStringLiteral("APTYPE"), QStringLiteral("Code"));
    ORL_RAISES;
}

void frmBuildVendors::SetTerms(qint16 code)
{
    ORL_PROC("frmBuildVendors.SetTerms");
    setSelection(cboTerm, terms_, code, QStringLiteral("TERMS"), QStringLiteral("TermsID"));
    ORL_RAISES;
}

// Both boxes are emptied first, so a code that is not found leaves no trace of the vendor shown
// before.
void frmBuildVendors::SetATC(const QString &code)
{
    ORL_PROC("frmBuildVendors.SetATC");
    txtAtc->clear();
    txtAtcDesc->clear();
    if (code.isEmpty())
        return;
    clsTaxCode tc;
    tc.Search(code);
    if (tc.Found) {
        txtAtc->setText(tc.TaxCode);
        txtAtcDesc->setText(tc.Description);
        // Moves the cursor to the front, so that a description longer than the box shows its
        // beginning.
        txtAtcDesc->setCursorPosition(0);
    }
    ORL_RAISES;
}

// Tests the code in the box at the moment of the save, since it may have been loaded long before.
bool frmBuildVendors::ATCExists() const
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select count(*) as N from WTAXCODE where TaxCode = ?"), {txtAtc->text()});
    return rs.Fields(QStringLiteral("N")).toInt() > 0;
}

// Switches the fields between reading and editing. The type list is left alone when payable types
// are off, so that unlocking does not open what Form_Load disabled.
void frmBuildVendors::LockEntries(bool lock)
{
    ORL_PROC("frmBuildVendors.LockEntries");
    module1::LockComboBox(cboClass, lock);
    for (QLineEdit *b : {txtCompany, txtLastName, txtFirstName, txtMiddleName, txtContact, txtAddress1, txtAddress2,
                         txtZip, txtTelNo, txtFaxNo, txtTIN, txtVAT})
        module1::LockTextBox(b, lock);
    if (module1::Parameters().EnablePayableTypeEntryInAP())
        module1::LockComboBox(cboType, lock);
    module1::LockComboBox(cboTerm, lock);
    cmdAtc->setEnabled(!lock);
    for (QLineEdit *b : {txtVATRate, txtWTXRate, txtInRate})
        module1::LockTextBox(b, lock);
    ORL_RAISES;
}

void frmBuildVendors::rate_Validate(QLineEdit *box, bool &cancel)
{
    ORL_PROC("frmBuildVendors.txtRate_Validate");
    // An empty rate is allowed and left empty; the save turns it into 0.
    if (box->text().trimmed().isEmpty())
        return;
    const std::optional<orl::Money> n = module1::RegionalAmount(box->text());
    // Accepts 0 to 100, both ends included, and rewrites the box in the standard amount format. So
    // 0 and 100 pass, while -1, 101 and plain words are refused. Cancel is set only on refusal.
    if (n && *n >= orl::Money() && *n <= orl::Money::fromInt(100)) {
        box->setText(module1::FormatAmount(*n));
        return;
    }
    if (box == txtInRate)
        orl::forms::MsgBox(QStringLiteral("Invalid amount."), orl::forms::OKOnly, orl::forms::Icon::Information);
    else
        orl::forms::MsgBox(QStringLiteral("Invalid Amount!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    cancel = true;
    ORL_ENDS;
}

// Fills the save's named parameters, runs it and writes its line, in one
// transaction; returns the code the vendor was saved under, nothing when the
// vendor to update is gone.
std::optional<QString> frmBuildVendors::UpdateCommand(const QString &procedure, const QString &code)
{
    ORL_PROC("frmBuildVendors.UpdateCommand");
    const bool types = module1::Parameters().EnablePayableTypeEntryInAP();
    const qint16 apType = types ? types_[std::size_t(std::max(0, cboType->currentIndex()))].first
                                : (mark_ == QStringLiteral("NEW") ? qint16(0) : storedAPType_);
    const qint16 apTerm = terms_[std::size_t(std::max(0, cboTerm->currentIndex()))].first;
    auto text = [](QLineEdit *box, const char *parameter) { return vendorsCut(box->text(), parameter); };
    // The code goes in twice, as @VENDORID and as @ID; for a new vendor both are the word NEW. The
    // class is only the first character of the chosen line, and the rates go as Money, an empty
    // one as zero.
    const module1::Command cmd = module1::NamedCommand(
        procedure,
        {{QStringLiteral("@VENDORID"), vendorsCut(code, "@VENDORID")},
         {QStringLiteral("@ID"), vendorsCut(code, "@ID")},
         {QStringLiteral("@COMPANY"), text(txtCompany, "@COMPANY")},
         {QStringLiteral("@LASTNAME"), text(txtLastName, "@LASTNAME")},
         {QStringLiteral("@FIRSTNAME"), text(txtFirstName, "@FIRSTNAME")},
         {QStringLiteral("@MIDDLENAME"), text(txtMiddleName, "@MIDDLENAME")},
         {QStringLiteral("@CONTACT"), text(txtContact, "@CONTACT")},
         {QStringLiteral("@PHONE"), text(txtTelNo, "@PHONE")},
         {QStringLiteral("@TIN"), text(txtTIN, "@TIN")},
         {QStringLiteral("@VAT"), text(txtVAT, "@VAT")},
         {QStringLiteral("@ADDR1"), text(txtAddress1, "@ADDR1")},
         {QStringLiteral("@ADDR2"), text(txtAddress2, "@ADDR2")},
         {QStringLiteral("@FAX"), text(txtFaxNo, "@FAX")},
         {QStringLiteral("@XACCT"), QStringLiteral("")},
         {QStringLiteral("@CLASS"), vendorsCut(cboClass->currentText().left(1), "@CLASS")},
         {QStringLiteral("@ATC"), text(txtAtc, "@ATC")},
         {QStringLiteral("@WTXRATE"), QVariant::fromValue(vendorsRateValue(txtWTXRate->text()))},
         {QStringLiteral("@ACTIVE"), chkActive->isChecked()},
         {QStringLiteral("@APTYPE"), qint64(apType)},
         {QStringLiteral("@APTERM"), qint64(apTerm)},
         {QStringLiteral("@VATRATE"), QVariant::fromValue(vendorsRateValue(txtVATRate->text()))},
         {QStringLiteral("@INRATE"), QVariant::fromValue(vendorsRateValue(txtInRate->text()))},
         {QStringLiteral("@SID"), QStringLiteral("")},
         {QStringLiteral("@INCODE"), QStringLiteral("")},
         {QStringLiteral("@ZIP"), text(txtZip, "@ZIP")}});
    orl::db::Connection &cn = *module1::Connection;
    // Opened before the checks, so that the tests and the save share one transaction. Inside this
    // method tx is the transaction and hides the forms function of the same name.
    orl::db::Transaction tx(cn);
    // A vendor deleted or merged away since it was shown (here or at another
    // workstation) is not there to update.
    if (procedure == kVendorsUpdate &&
        cn.Open(QStringLiteral("select count(*) as N from VEND where VendorID = ?"), {code})
                .Fields(QStringLiteral("N"))
                .toInt() == 0) {
        // Rolled back before the message, so the transaction is not held open while the user reads
        // it. The refusal below does the same.
        tx.rollback();
        orl::forms::MsgBox(QStringLiteral("Vendor ") + code +
                               QStringLiteral(" is no longer on file: it has been deleted or merged. Nothing was saved."),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return std::nullopt;
    }
    // Nor is a copy older than a save made there since it was shown.
    if (const QString changed = procedure == kVendorsUpdate ? stamp_.changedRefusal() : QString(); !changed.isEmpty()) {
        tx.rollback();
        orl::forms::MsgBox(changed, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return std::nullopt;
    }
    orl::db::Recordset saved = cn.Call(cmd.procedure, cmd.values);
    // The code comes from the row the procedure returns. When it returns none, the code passed in
    // stands.
    const QString savedCode = saved.eof() ? code : saved.text(QStringLiteral("VendorID"));
    // The stamp is told in two steps: here while the transaction is open, and by committed() after
    // the commit. An exception in between skips the second step.
    stamp_.advance(savedCode);
    // The line names the code the server gave a new vendor.
    module1::SaveUserLog((procedure == kVendorsInsert ? QStringLiteral("Created File Maintenance | Vendor : ")
                                                      : QStringLiteral("Edited File Maintenance | Vendor : ")) +
                         savedCode);
    // The log line is written before this, so it belongs to the same transaction as the save.
    tx.commit();
    stamp_.committed();
    return savedCode;
    ORL_RAISES;
}

// Picks insert or update from mark_ and returns false when UpdateCommand refused, having shown its
// own message. The confirmation appears only after the commit.
bool frmBuildVendors::Save_Routine()
{
    ORL_PROC("frmBuildVendors.Save_Routine");
    const QString code = module1::ATrim(txtCode->text());
    const bool isNew = mark_ == QStringLiteral("NEW");
    if (!UpdateCommand(isNew ? kVendorsInsert : kVendorsUpdate, isNew ? QStringLiteral("NEW") : code))
        return false;
    orl::forms::MsgBox(isNew ? QStringLiteral("Vendor has been added on file.")
                             : QStringLiteral("Vendor information has been updated."),
                       orl::forms::OKOnly, orl::forms::Icon::Information);
    // After a new vendor the fields are emptied as if Add had been pressed again. IsChanged is
    // dropped first, since what was typed is now on file.
    if (IsAdding) {
        IsChanged = false;
        addSteps(false);
    }
    return true;
    ORL_RAISES;
}

// Checks the fields, saves, then locks the window and rereads the list. Each check that fails
// returns with the entry still open, so nothing typed is lost.
void frmBuildVendors::cmdSave_Click()
{
    ORL_PROC("frmBuildVendors.cmdOpt_Click");
    // Also when Save is reached by its key, without the focus leaving the field.
    if (!orl::forms::validateFields(this))
        return;
    // A new vendor has the word NEW in the code box, so an empty one means that no vendor was
    // loaded or begun. A name made of blanks counts as missing.
    if (txtCode->text().isEmpty() || module1::ATrim(txtCompany->text()).isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Please complete the data before saving."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
        return;
    }
    // A tax code that is no longer in the table is dropped, and the vendor is saved without one.
    if (!ATCExists())
        txtAtc->clear();
    // The vendor may be gone or changed elsewhere, so the list is brought up to date. The fields
    // stay unlocked, with Save still enabled.
    if (!Save_Routine()) {
        UpdateList();
        return;
    }
    // After a new vendor this undoes what addSteps has just opened, so the user faces an empty,
    // locked form and has to press Add again.
    LockEntries(true);
    cmdAddVendor->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdIgnore->setEnabled(false);
    UpdateList();
    // Has to come after Save_Routine, because addSteps sets the flag again there.
    IsAdding = false;
    ORL_ENDS;
}

// The steps of "&Add Vendor"; after a save of a new vendor they run without
// the question.
void frmBuildVendors::addSteps(bool ask)
{
    // No is the default button, and any answer but Yes leaves everything as it stands. The
    // question comes only when asked for and when something was changed.
    if (ask && IsChanged &&
        orl::forms::MsgBox(QStringLiteral("Changes to the previuos record will not be saved!"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                           QStringLiteral("Warning")) != orl::forms::Yes)
        return;
    for (QLineEdit *b : {txtCode, txtCompany, txtLastName, txtFirstName, txtMiddleName, txtContact, txtAddress1,
                         txtAddress2, txtZip, txtTIN, txtVAT, txtTelNo, txtFaxNo, txtWTXRate})
        b->clear();
    chkActive->setChecked(true);
    txtVATRate->clear();
    txtInRate->clear();
    IsAdding = true;
    cmdAddVendor->setEnabled(false);
    txtCode->setText(QStringLiteral("NEW"));
    // Makes the next save an insert and keeps Delete from acting; the NEW in the code box is only
    // what the user sees.
    mark_ = QStringLiteral("NEW");
    // A vendor not yet on file has no earlier state to compare with, so the one kept for the last
    // vendor is dropped.
    stamp_.clear();
    storedAPType_ = 0;
    if (module1::Parameters().EnablePayableTypeEntryInAP())
        SetType(0);
    // Code 0 selects the blank line, and an empty class the first class. These calls also remove
    // an extra line left by the vendor shown before.
    SetTerms(0);
    SetClass(QString());
    SetATC(QString());
    LockEntries(false);
    cmdSave->setEnabled(true);
    cmdIgnore->setEnabled(true);
}

void frmBuildVendors::cmdAdd_Click()
{
    ORL_PROC("frmBuildVendors.cmdOption_Click");
    addSteps(true);
    ORL_ENDS;
}

// Unlocks the fields and loads the selected row again, so editing starts from what is on file now
// and with a fresh stamp. If a search has moved the selection since the last click, the vendor
// highlighted is the one loaded.
void frmBuildVendors::cmdEditVendor_Click()
{
    ORL_PROC("frmBuildVendors.cmdEditVendor_Click");
    if (module1::ATrim(txtCode->text()).isEmpty())
        return;
    LockEntries(false);
    LoadItem();
    cmdSave->setEnabled(true);
    cmdIgnore->setEnabled(true);
    ORL_ENDS;
}

void frmBuildVendors::lvwVendors_ItemClick(QTreeWidgetItem *item)
{
    ORL_PROC("frmBuildVendors.lvwVendors_ItemClick");
    if (!item)
        return;
    // A new vendor being typed is not dropped for another without a word.
    if (IsAdding && IsChanged && mark_ == QStringLiteral("NEW") &&
        orl::forms::MsgBox(QStringLiteral("Changes to the previuos record will not be saved!"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                           QStringLiteral("Warning")) != orl::forms::Yes)
        return;
    // Loaded for reading only; changing the vendor takes Edit. LoadItem works from the list's
    // selection, not from item.
    LockEntries(true);
    LoadItem();
    ORL_ENDS;
}

void frmBuildVendors::cmdIgnore_Click()
{
    ORL_PROC("frmBuildVendors.cmdOpt_Click");
    // Asked only when there is something to lose; otherwise the entry is given up at once, without
    // a log line.
    if (!module1::ATrim(txtCode->text()).isEmpty() && IsChanged) {
        if (orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"),
                               orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                               QStringLiteral("Warning")) != orl::forms::Yes)
            return;
        UpdateList();
        module1::SaveUserLog(QStringLiteral("Ignore changes in File Maintenance | Vendor : ") + txtCode->text());
    }
    // The entry is given up either way: a later save is no new vendor's.
    IsAdding = false;
    // Undoes the typing by reading the selected vendor again. This also sets mark_ back to an edit
    // when a row is selected.
    LoadItem();
    LockEntries(true);
    cmdSave->setEnabled(false);
    cmdIgnore->setEnabled(false);
    cmdAddVendor->setEnabled(true);
    ORL_ENDS;
}

void frmBuildVendors::cmdDelete_Click()
{
    ORL_PROC("frmBuildVendors.cmdOption_Click");
    // A new vendor being entered is on no file yet: there is nothing to delete.
    if (!module1::ATrim(txtCode->text()).isEmpty() && mark_ != QStringLiteral("NEW"))
        DeleteCode();
    ORL_ENDS;
}

// The usage test and the delete (or the deactivation) run in one
// transaction, and the lines are written once the change is made. When the
// vendor's use changed while the question was open, the other question is
// asked.
void frmBuildVendors::DeleteCode()
{
    // Loops between two questions, delete or set inactive, until one change is made or the user
    // declines. inUse holds the latest usage test and picks the question. No transaction is open
    // while a question is on screen, so each answer is checked again inside its own transaction.
    ORL_PROC("frmBuildVendors.DeleteCode");
    const QString code = module1::ATrim(txtCode->text());
    if (code.isEmpty())
        return;
    orl::db::Connection &cn = *module1::Connection;
    QStringList uses;   // what names the vendor, for the message
    // Refills uses on each call, so the message names the places found by the latest test.
    auto used = [&] {
        uses.clear();
        for (orl::db::Recordset rs = cn.Call(QStringLiteral("sp_VerifyVendorID"), {code}); !rs.eof(); rs.MoveNext())
            uses << rs.text(QStringLiteral("UsedIn"));
        return !uses.isEmpty();
    };
    // Another workstation may have deleted it since it was loaded: there is
    // nothing to ask about, and nothing happened to log.
    auto gone = [&] {
        return cn.Open(QStringLiteral("SELECT 1 FROM VEND WHERE VendorID = ?"), {code}).eof();
    };
    const QString goneText = QStringLiteral("Vendor ") + code + QStringLiteral(" is no longer on file: it has been deleted.");
    // Tested once before any question, so the user is not asked about a vendor that no longer
    // exists.
    if (gone())
        orl::refuse(goneText);
    bool inUse = used();
    for (;;) {
        if (!inUse) {
            if (orl::forms::MsgBox(QStringLiteral("Are you sure you want to delete Code ") + code + QStringLiteral("?"),
                                   orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                                   QStringLiteral("Warning!")) != orl::forms::Yes)
                return;
            orl::db::Transaction tx(cn);
            // The assignment is meant. If the vendor came into use while the question was open,
            // continue leaves the block, the transaction ends without a commit, and the next round
            // offers to set the vendor inactive instead.
            if ((inUse = used()))
                continue;
            // No row deleted means another workstation removed the vendor after the first test;
            // the user is told so and no deletion is logged.
            if (cn.Execute(QStringLiteral("DELETE FROM VEND WHERE VendorID = ?"), {code}) == 0)
                orl::refuse(goneText);
            module1::SaveUserLog(QStringLiteral("Deleted File Maintenance | Vendor : ") + code);
            tx.commit();
            UpdateList();
            return;
        }
        if (orl::forms::MsgBox(QStringLiteral("Cannot delete Code ") + code + QStringLiteral(" because it was used. ") +
                                   QStringLiteral("Would you like to set this code as inactive instead?") +
                                   QStringLiteral("\n\nIt is named in ") + uses.join(QStringLiteral(", ")) +
                                   QStringLiteral("."),
                               orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Question) !=
            orl::forms::Yes)
            return;
        // Lives in this block with the transaction, so both are gone before another question can
        // appear.
        orl::forms::Hourglass busy;
        orl::db::Transaction tx(cn);
        // The reverse case: what named the vendor has gone meanwhile, so the loop goes back and
        // offers the real delete.
        if (!(inUse = used()))
            continue;
        // The row stays in the table, so whatever names the vendor still finds it.
        cn.Execute(QStringLiteral("UPDATE VEND SET Active = 0 WHERE VendorID = ?"), {code});
        // Written inside the transaction; the second line below follows after the commit and the
        // refresh of the list.
        module1::SaveUserLog(QStringLiteral("Set Vendor : ") + code + QStringLiteral(" as inactive"));
        tx.commit();
        UpdateList();
        module1::SaveUserLog(QStringLiteral("Set File Maintenance | Vendor : ") + code + QStringLiteral(" as INACTIVE"));
        return;
    }
    ORL_RAISES;
}

// A report that cannot be made is told by its text; the window stays.
void frmBuildVendors::cmdPrint_Click()
{
    ORL_PROC("frmBuildVendors.cmdOption_Click");
    // Only an AppError is shown as a message here; any other exception passes this catch.
    try {
        const QString path = module1::ReportPath(QStringLiteral("Vendors.rpt"));
        module1::OpenMainReport(path, {module1::Company, module1::Address1, reportParameter_});
        module1::ShowReportViewer(false, QStringLiteral("List of Vendors"), false, QString(), QString(), 100, false,
                                  QString());
    } catch (const orl::AppError &e) {
        orl::forms::MsgBox(e.description(), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    }
    ORL_ENDS;
}

// Inside the work area the sub-window has to be closed, since ending only the dialog would leave
// an empty frame behind. Run as a dialog, done() ends the modal loop.
void frmBuildVendors::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        done(QDialog::Accepted);
}

void frmBuildVendors::cmdClose_Click()
{
    ORL_PROC("frmBuildVendors.cmdOption_Click");
    closeWindow();
    ORL_ENDS;
}

void frmBuildVendors::cmdInventory_Click()
{
    ORL_PROC("frmBuildVendors.cmdInventory_Click");
    if (module1::ATrim(txtCode->text()).isEmpty())
        return;
    frmBuildVendors_2 w(this);
    // Set before the window is shown, so that it knows which vendor it is for.
    w.VendorID = txtCode->text();
    orl::forms::ShowModal(&w);
    ORL_ENDS;
}

// Reached by F1 in the list. The list is reread after the merge window, because merging can take
// vendors off the file.
void frmBuildVendors::lvwVendors_Merge()
{
    ORL_PROC("frmBuildVendors.lvwVendors_KeyDown");
    orl::forms::openWindow(QStringLiteral("frmMergeVendors"), this);
    UpdateList();
    ORL_ENDS;
}

// Lets the user pick a tax code; giving up the choice changes nothing. The code is taken over
// first and the rate only on request, so answering No keeps the code with the old rate.
void frmBuildVendors::cmdAtc_Click()
{
    ORL_PROC("frmBuildVendors.cmdAtc_Click");
    clsTaxCode tc;
    if (!tc.Validate(QString()))
        return;
    txtAtc->setText(tc.TaxCode);
    txtAtcDesc->setText(tc.Description);
    txtAtcDesc->setCursorPosition(0);
    // Both rates are compared as Money and not as text, so 2.00 in the box equals a picked 2 and
    // brings no question. An empty box counts as 0, so picking a 2 percent code then asks. A code
    // with no percentage never asks.
    const orl::Money current = vendorsRateValue(txtWTXRate->text());
    const orl::Money picked = orl::Money::fromDouble(tc.TaxPercent, orl::Rounding::HalfEven);
    if (tc.TaxPercent != 0 && picked != current &&
        orl::forms::MsgBox(QStringLiteral("Change vendor's default Tax rate to ") + module1::GeneralNumber(tc.TaxPercent) +
                               QStringLiteral("?"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Question) == orl::forms::Yes)
        txtWTXRate->setText(module1::GeneralNumber(tc.TaxPercent));
    ORL_ENDS;
}

// Replaces QDialog's handling of both keys. Its Esc would hide the form but not the sub-window
// around it, so the key goes through the Close button and closeWindow. Esc is used up even when
// Close is disabled.
void frmBuildVendors::keyPressEvent(QKeyEvent *e)
{
    // Esc presses Close while it is enabled; Enter presses no button.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (cmdClose->isEnabled())
            cmdClose->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

// Returning true stops the list from handling F1 itself; every other event goes on as usual.
bool frmBuildVendors::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lvwVendors && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1) {
        lvwVendors_Merge();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void orl_register_masters_frmBuildVendors()
{
    orl::forms::registerWindow(frmBuildVendorsWindow);
}
