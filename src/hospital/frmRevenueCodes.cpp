/*
 * Lists the revenue codes with their account links and lets one code at a time be edited, saved or
 * dropped. Form_Load fills the list, cmdEdit_Click copies the selected row into the boxes, and
 * cmdSave_Click checks them before Save writes and then updates that same row. editCode_ and
 * editRow_ tie these steps together: both are set on Edit and reset after a save or Ignore, and an
 * empty editCode_ makes Save do nothing. The stamp calls depend on their order, from setStamps and
 * readStamps through openStamp to savedElsewhere, stampSaved and stampCommitted.
 */
#include "hospital/frmRevenueCodes.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "hospital/frmRevenueItems.h"
#include "hospital/RevenueListParts.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace hospital::revenue;
using orl::forms::tx;

namespace {

// The form is a local of this callback, so it lives as long as ShowModal runs and a fresh one is
// built at the next opening.
const orl::forms::WindowDef frmRevenueCodesWindow("frmRevenueCodes", [](QWidget *parent) {
    frmRevenueCodes w(parent);
    orl::forms::ShowModal(&w);
});

// The codes whose items have links of their own whatever the hospital says.
bool alwaysWithItems(const QString &code)
{
    // Built once, on the first call. Matching ignores case but takes the whole code: "lb" is
    // found, "LB1" is not.
    static const QStringList codes =
        QStringLiteral("AU;CT;PA;PT;NU;XR;HS;US;LB;RA").split(u';');
    return codes.contains(code, Qt::CaseInsensitive);
}

// Column numbers of the list, in the order of the headers in Form_Load; moving one means moving
// its header and width too. cExtra is 10, the column right after the ten fixed ones, and exists
// when a setting adds it.
enum Col { cCode, cDesc, cIn, cOut, cCash, cWith, cStatus, cDept, cPercent, cFixed, cExtra };
// Tells the shared link helpers which column holds which link, so the same helpers serve
// frmRevenueItems with its own numbering.
const LinkCols kCodeLinks{cIn, cOut, cCash, cDept, cPercent, cFixed};

// The order of the tests decides: an inactive code is "inactive" even with accounts missing, a
// missing account gives "question", and the items flag counts last. With status "A", in "4010",
// out "4020" and no cash account the result is "question"; once cash is filled and the flag is "Y"
// it is "open".
QString pictureFor(const QString &status, const QString &in, const QString &out, const QString &cash,
                   const QString &with)
{
    if (status == QStringLiteral("I"))
        return QStringLiteral("inactive");
    if (in.isEmpty() || out.isEmpty() || cash.isEmpty())
        return QStringLiteral("question");
    return with == QStringLiteral("Y") ? QStringLiteral("open") : QStringLiteral("close");
}

} // namespace

frmRevenueCodes::frmRevenueCodes(QWidget *parent) : ListWindow(parent)
{
    setObjectName(QStringLiteral("frmRevenueCodes"));
    setWindowTitle(QStringLiteral("Revenue Codes"));
    auto *outer = new QVBoxLayout(this);
    lblSTitle = addHeading(outer, QStringLiteral("Revenue Codes"));

    // addListRow gets the addresses of the button members and fills them in; the tab order and the
    // connects below need them set.
    lvwCodes = addListRow(outer, QStringLiteral("lvwCodes"), 10000,
                          {{&cmdEdit, "&Edit Entry", "cmdEdit"}, {&cmdList, "List &Items", "cmdList"},
                           {&cmdPrint, "&Print", "cmdPrint"}, {&cmdClose, "&Close Window", "cmdClose"}});
    setList(lvwCodes, cCode);

    const LinkFieldNames names{QStringLiteral("Cost Center"), QStringLiteral("txtDiscName"), {QStringLiteral("000")}, {}};
    QLabel *classLabel = nullptr;
    // The callback adds the classification row while the editor is being built. It captures by
    // reference and sets classLabel, which is used as soon as buildLinkEditor returns.
    const LinkFields fields = buildLinkEditor(this, outer, names, [&](QGridLayout *grid) {
        classLabel = new QLabel(QStringLiteral("Classification"));
        cmbClass = new QComboBox;
        cmbClass->setObjectName(QStringLiteral("cmbClass"));
        cmbClass->setEditable(true);
        cmbClass->addItems({QStringLiteral("Goods"), QStringLiteral("Service"), QStringLiteral(" ")});
        // Adding entries to an empty combo box selects the first one; -1 leaves the box blank
        // instead of showing "Goods".
        cmbClass->setCurrentIndex(-1);
        grid->addWidget(classLabel, 5, 0);
        grid->addWidget(cmbClass, 5, 1, 1, 2);
    });
    txtDiscName = fields.disc->description;
    // Emptying a code empties its title.
    for (auto [box, title] : {std::pair{txtCode, txtDesc}, std::pair{txtCode2, txtDesc2}, std::pair{txtCode3, txtDesc3}})
        connect(box, &QLineEdit::textChanged, this, [title](const QString &t) {
            if (t.isEmpty())
                title->clear();
        });

    // Both settings are read once per window and must be known before Form_Load, which builds its
    // headers from them. The optional fields are built in either case and merely hidden, so
    // cmbClass is not null when its setting is off.
    classOn_ = module1::Parameters().EnableRevenueClass();
    discOn_ = module1::Parameters().EnableRevCodeDisc();
    classLabel->setVisible(classOn_);
    cmbClass->setVisible(classOn_);
    fields.disc->setShown(discOn_);

    // Hidden fields stay out of the chain. With both settings off there are 13 widgets joined by
    // 12 setTabOrder calls, and txtDept leads straight to txtRFAmountPercent.
    QList<QWidget *> order{lvwCodes, cmdEdit, cmdList, cmdPrint, cmdClose, txtCode, txtCode2, txtCode3, txtDept};
    if (discOn_)
        order << txtDisc;
    if (classOn_)
        order << cmbClass;
    order << txtRFAmountPercent << txtRFAmountFixed << cmdSave << cmdIgnore;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(lvwCodes->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwCodes_ColumnClick(c); });
    // Has to come before Form_Load, whose readStamps() depends on it.
    setStamps(QStringLiteral("RevenueCode"), QStringLiteral("Revenue code"));
    Form_Load();
}

void frmRevenueCodes::escape()
{
    // Esc is "&Close Window".
    cmdClose_Click();
}

void frmRevenueCodes::Form_Load()
{
    ORL_PROC("frmRevenueCodes.Form_Load");
    QStringList headers{QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Inpatient"),
                        QStringLiteral("Outpatient"), QStringLiteral("Cash"), QStringLiteral("WithItems"),
                        QStringLiteral("RecordStatus"), QStringLiteral("Dept"), QStringLiteral("RF %"),
                        QStringLiteral("RF Fixed")};
    if (classOn_)
        headers << QStringLiteral("Classification");
    if (discOn_)
        headers << QStringLiteral("Discount");
    lvwCodes->setColumnCount(int(headers.size()));
    lvwCodes->setHeaderLabels(headers);
    // Widths in the order of Col. A zero hides the column: cWith and cStatus stay in the row as
    // data for cmdList_Click and for the picture after a save.
    const int widths[] = {1440, 2880, 1440, 1440, 1440, 0, 0, 1440, 1440, 1440};
    for (int i = 0; i < 10; ++i) {
        if (widths[i] > 0)
            lvwCodes->setColumnWidth(i, tx(widths[i]));
        lvwCodes->setColumnHidden(i, widths[i] == 0);
    }
    // Qt stacks override cursors, so this one needs the matching restore further down.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // This deletes the row objects, so an editRow_ kept from before the load no longer points at a
    // row; Save looks it up again for that reason.
    lvwCodes->clear();
    // Read before the list, so a save made elsewhere while it is read still counts.
    readStamps();
    // frmRevenueCodesQEX calls the same procedure, so a change to its columns RevenueID, ItemName,
    // RWith or RecordStatus affects both lists.
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("Codes_RevenueCode"), {QString()});
    qint32 n = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        const QString code = rs.text(QStringLiteral("RevenueID"));
        // For a code on the fixed list the stored RWith is ignored: "LB" with RWith "N" still gets
        // "Y".
        const QString with = alwaysWithItems(code) ? QStringLiteral("Y") : rs.text(QStringLiteral("RWith"));
        const QString status = rs.text(QStringLiteral("RecordStatus"));
        auto *row = new QTreeWidgetItem(lvwCodes);
        row->setText(cCode, code);
        row->setText(cDesc, rs.text(QStringLiteral("ItemName")));
        // Must run before setPicture, which reads the account cells back from the row.
        showStoredLinks(row, kCodeLinks, rs);
        row->setText(cWith, with);
        row->setText(cStatus, status);
        if (classOn_)
            row->setText(cExtra, rs.text(QStringLiteral("Classification")));
        else if (discOn_)
            row->setText(cExtra, rs.text(QStringLiteral("DiscAcct")));
        // Keys count the rows from 1 in reading order, before the sort by code rearranges them.
        row->setData(0, Qt::UserRole, rowKey(++n));
        setPicture(row, pictureFor(status, row->text(cIn), row->text(cOut), row->text(cCash), with));
    }
    rs.Close();
    lvwCodes->sortItems(0, Qt::AscendingOrder);
    QApplication::restoreOverrideCursor();
    // The boxes stay locked until cmdEdit_Click opens a code.
    fraOptions->setEnabled(false);
    ORL_ENDS;
}

void frmRevenueCodes::lvwCodes_ColumnClick(int column)
{
    ORL_PROC("frmRevenueCodes.lvwCodes_ColumnClick");
    // Ascending on every click, so a second click does not reverse the order. Codes compare as
    // text: "10" comes before "9".
    lvwCodes->sortItems(column, Qt::AscendingOrder);
    ORL_ENDS;
}

void frmRevenueCodes::cmdEdit_Click()
{
    ORL_PROC("frmRevenueCodes.cmdEdit_Click");
    QTreeWidgetItem *row = selectedRow();
    if (!row)
        return;
    // Unlocked first, since a disabled box cannot take the focus set at the end.
    fraOptions->setEnabled(true);
    module1::SaveUserLog(QStringLiteral("Selected Revenue Code: ") + row->text(cCode));
    editCode_ = row->text(cCode);
    // Save updates this row even if the selection has moved to another one meanwhile.
    editRow_ = row;
    // Marks the code whose copy is now being edited; savedElsewhere() takes no argument and relies
    // on this during Save.
    openStamp(editCode_, editCode_);
    const QString caption = row->text(cCode) + QStringLiteral(" - ") + row->text(cDesc);
    fraOptions->setTitle(caption);
    fraOptions2->setTitle(caption);
    editLinks(linkBoxes(), row, kCodeLinks);
    if (classOn_)
        cmbClass->setEditText(row->text(cExtra));
    else if (discOn_)
        txtDisc->setText(row->text(cExtra));
    // Titles are filled after the codes, because a code that changes to empty clears its title.
    for (auto [box, title] : {std::pair{txtCode, txtDesc}, std::pair{txtCode2, txtDesc2}, std::pair{txtCode3, txtDesc3}})
        if (std::optional<QString> t = storedTitle(Lookup::Account, box->text()))
            title->setText(*t);
    // The constructor ties no clearing handler to the department, so an empty one has its name
    // cleared by hand.
    if (txtDept->text().isEmpty())
        txtDeptName->clear();
    else if (std::optional<QString> t = storedTitle(Lookup::CostCenter, txtDept->text()))
        txtDeptName->setText(*t);
    if (discOn_)
        if (std::optional<QString> t = storedTitle(Lookup::Account, txtDisc->text()))
            txtDiscName->setText(*t);
    tabOptions->setCurrentIndex(0);
    txtCode->setFocus();
    ORL_ENDS;
}

// Tests the three account codes and not the department. They are trimmed first, so a code of three
// spaces counts as blank.
bool frmRevenueCodes::ValidateDepartment() const
{
    return !module1::ATrim(txtCode->text()).isEmpty() && !module1::ATrim(txtCode2->text()).isEmpty() &&
           !module1::ATrim(txtCode3->text()).isEmpty();
}

void frmRevenueCodes::cmdSave_Click()
{
    ORL_PROC("frmRevenueCodes.cmdSave_Click");
    // Field checks come first, then the test for blank accounts; Save relies on both and repeats
    // neither.
    if (!orl::forms::validateFields(this))
        return;
    if (!ValidateDepartment()) {
        orl::forms::MsgBox(QStringLiteral("Please do not leave the fields blank."), orl::forms::OKOnly);
        return;
    }
    Save();
    ORL_ENDS;
}

// Picks the word by counting the rows of the code: 0 gives "Created", 1 or more "Edited". It must
// therefore run before the link row is written, or a first save would be logged as an edit.
void frmRevenueCodes::SaveARCompanyCodesAuditLog(const QString &code, const QString &in, const QString &out,
                                                 const QString &cash, const QString &dept)
{
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("select count(*) as N from RevenueCode where RevenueID = ?"), {code});
    const bool held = rs.Fields(QStringLiteral("N")).toInt() > 0;
    module1::SaveUserLog((held ? QStringLiteral("Edited Revenue Code: ") : QStringLiteral("Created Revenue Code: ")) +
                         code + QStringLiteral(" | ChargeInAcct : ") + in + QStringLiteral(" | ChargeOutAcct : ") + out +
                         QStringLiteral(" | CashAcct : ") + cash + QStringLiteral(" | Dept : ") + dept);
}

void frmRevenueCodes::Save()
{
    ORL_PROC("frmRevenueCodes.Save");
    if (!selectedRow() || editCode_.isEmpty())
        return;
    LinkRow r;
    r.revenueID = editCode_;
    readLinks(r, linkBoxes());
    if (classOn_)
        r.classification = cmbClass->currentText();
    else if (discOn_)
        r.discount = txtDisc->text();
    // A code the hospital removed since the list was read gets no links, and
    // a copy older than a save made at another workstation since does not
    // replace that save.
    bool stale = false;
    // An empty string from the callback lets the write stand; a text refuses it and gives the
    // reason. Both checks come before the first write, so a refusal leaves the stored links as
    // they were.
    if (!writeOrRefuse([&](orl::db::Connection &cn) -> QString {
            if (!stillOnFile(cn,
                             QStringLiteral("select count(*) as N from BUILD_FILE..tbCoRevenueCode where "
                                            "RevenueID = ?"),
                             {editCode_}))
                return QStringLiteral("Revenue code '") + editCode_ +
                       QStringLiteral("' is no longer on file. Nothing was saved.");
            if (QString changed = savedElsewhere(); !changed.isEmpty()) {
                // Set for an outdated copy alone; a code gone from the file is refused without
                // reloading the list.
                stale = true;
                return changed;
            }
            SaveARCompanyCodesAuditLog(editCode_, r.chargeIn, r.chargeOut, r.cash, r.dept);
            writeLinkRow(cn, r);
            stampSaved();
            return QString();
        })) {
        // The list shows the stored links again, for the code to be opened
        // again; what was typed stays in the boxes.
        if (stale) {
            // Reloading replaces the row objects and locks the boxes, so the row is found again by
            // its code and the boxes are unlocked if it is still listed.
            Form_Load();
            editRow_ = rowOf(editCode_);
            if (editRow_)
                lvwCodes->setCurrentItem(editRow_);
            fraOptions->setEnabled(editRow_ != nullptr);
        }
        return;
    }
    // Runs after writeOrRefuse has succeeded, whereas stampSaved() belongs inside the write.
    stampCommitted();
    showSavedLinks(editRow_, kCodeLinks, r, linkBoxes());
    if (classOn_)
        editRow_->setText(cExtra, cmbClass->currentText());
    else if (discOn_)
        editRow_->setText(cExtra, txtDisc->text());
    // cmdSave_Click let no blank account through, so "x" stands for a filled one and the picture
    // depends on the status and the items flag.
    setPicture(editRow_, pictureFor(editRow_->text(cStatus), QStringLiteral("x"), QStringLiteral("x"),
                                    QStringLiteral("x"), editRow_->text(cWith)));
    orl::forms::MsgBox(QStringLiteral("Revenue Code have been saved"), orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    clearAccounts();
    if (classOn_)
        cmbClass->setEditText(QString());
    if (discOn_)
        txtDisc->clear();
    txtRFAmountPercent->clear();
    txtRFAmountFixed->clear();
    // From here Save returns at once until cmdEdit_Click opens a code again.
    editCode_.clear();
    editRow_ = nullptr;
    lvwCodes->setFocus();
    fraOptions->setEnabled(false);
    ORL_ENDS;
}

// Shared by Save and cmdIgnore_Click; covers the accounts, the department and their titles, not
// the fee or the optional boxes.
void frmRevenueCodes::clearAccounts()
{
    fraOptions->setTitle(QString());
    for (QLineEdit *b : {txtCode, txtDesc, txtCode2, txtDesc2, txtCode3, txtDesc3, txtDept, txtDeptName})
        b->clear();
}

void frmRevenueCodes::cmdIgnore_Click()
{
    ORL_PROC("frmRevenueCodes.cmdIgnore_Click");
    // Logged first, while editCode_ still names the code.
    module1::SaveUserLog(QStringLiteral("Ignore changes in File Maintenance | Revenue Code: ") + editCode_);
    clearAccounts();
    editCode_.clear();
    editRow_ = nullptr;
    fraOptions->setEnabled(false);
    if (classOn_)
        cmbClass->setEditText(QString());
    ORL_ENDS;
}

void frmRevenueCodes::cmdList_Click()
{
    ORL_PROC("frmRevenueCodes.cmdList_Click");
    QTreeWidgetItem *row = selectedRow();
    if (!row)
        return;
    // An exact "N" stops here; another value, blank included, opens the items.
    if (row->text(cWith) == QStringLiteral("N")) {
        orl::forms::MsgBox(row->text(cDesc) + QStringLiteral(" does not have other Items."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
        return;
    }
    frmRevenueItems items(this);
    // The constructor of the items window does not load its list, so the ID and description can
    // still be set here, before it is shown.
    items.setRevenueID(row->text(cCode));
    items.Description = row->text(cDesc);
    items.setWindowTitle(module1::ProperCase(row->text(cDesc)));
    orl::forms::ShowModal(&items);
    ORL_ENDS;
}

void frmRevenueCodes::cmdPrint_Click()
{
    ORL_PROC("frmRevenueCodes.cmdPrint_Click");
    // As with Close, the box being left has to pass its check first.
    if (!orl::forms::validateFocusedFor(cmdPrint))
        return;
    // frmRevenueItems prints through the same report file, so a change to its two parameters has
    // to suit both callers.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportRevenueCode.rpt")),
                            {QString(), QStringLiteral("REVENUE CODES")});
    module1::ShowReportViewer(false, QStringLiteral("REVENUE CODES"), false, QString(), QString(), 100, false, QString());
    ORL_RETURNS();
}

void frmRevenueCodes::cmdClose_Click()
{
    ORL_PROC("frmRevenueCodes.cmdClose_Click");
    // Leaving a box for Close runs its check first, by key as by click.
    if (!orl::forms::validateFocusedFor(cmdClose))
        return;
    close();
    ORL_ENDS;
}

void orl_register_hospital_frmRevenueCodes()
{
    orl::forms::registerWindow(frmRevenueCodesWindow);
}
