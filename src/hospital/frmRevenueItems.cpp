/*
 * Lists the items of one revenue code with their account, department and fee links, and edits one
 * item at a time. The caller sets the revenue ID and Description after construction, so the
 * constructor builds the widgets without loading the list. cmdEdit_Click copies a row into the
 * boxes and records it in editItem_ and editRow_; cmdSave_Click writes the links under revenue ID
 * plus item ID, then refreshes that row. A save refused as outdated runs Form_Load again, which
 * replaces the row objects.
 */
#include "hospital/frmRevenueItems.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "hospital/RevenueListParts.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace hospital::revenue;
using orl::forms::tx;

namespace {
// Column numbers in the order of the headers in Form_Load. iDisc is 8, the column after the eight
// fixed ones, and exists when the discount setting is on.
enum ItemCol { iItem, iDesc, iIn, iOut, iCash, iDept, iPercent, iFixed, iDisc };
// Maps the links to this list's columns for the shared helpers; the numbers differ from those in
// frmRevenueCodes because there are no flag and status columns.
const LinkCols kItemLinks{iIn, iOut, iCash, iDept, iPercent, iFixed};
} // namespace

frmRevenueItems::frmRevenueItems(QWidget *parent) : ListWindow(parent)
{
    setObjectName(QStringLiteral("frmRevenueItems"));
    setWindowTitle(QStringLiteral("Revenue Items"));
    auto *outer = new QVBoxLayout(this);
    lblSTitle = addHeading(outer, QStringLiteral("Revenue Codes"));

    lvwCodes = addListRow(outer, QStringLiteral("lvwCodes"), 10000,
                          {{&cmdEdit, "&Edit Entry", "cmdEdit"}, {&cmdPrint, "&Print", "cmdPrint"},
                           {&Command4, "&Close Window", "Command4"}});
    setList(lvwCodes, iItem);

    const LinkFieldNames names{QStringLiteral("Department"), QStringLiteral("txtDiscDesc"), {QStringLiteral("000-000")}, {QStringLiteral("000-000")}};
    // Without the extra callback that frmRevenueCodes passes, the editor has no classification
    // row.
    const LinkFields fields = buildLinkEditor(this, outer, names);
    txtDiscDesc = fields.disc->description;
    // Read once per window; Form_Load, Edit and Save all go by this copy, so columns and boxes
    // stay in step while the window is open.
    discOn_ = module1::Parameters().EnableRevCodeDisc();
    fields.disc->setShown(discOn_);
    // The discount box joins the chain when it is shown. Without it there are 12 widgets and 11
    // links between neighbours.
    QList<QWidget *> order{lvwCodes, cmdEdit, cmdPrint, Command4, txtCode, txtCode2, txtCode3, txtDept};
    if (discOn_)
        order << txtDisc;
    order << txtRFAmountPercent << txtRFAmountFixed << cmdSave << cmdIgnore;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(lvwCodes->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { orl::trail::guarded([this, c] { lvwCodes->sortItems(c, Qt::AscendingOrder); })(); });
    // Names the same table as frmRevenueCodes; the item key given to openStamp tells the records
    // apart.
    setStamps(QStringLiteral("RevenueCode"), QStringLiteral("Item"));
}

void frmRevenueItems::escape()
{
    // Esc takes the path of the close button, so the check of the focused box is not skipped.
    Command4_Click();
}

void frmRevenueItems::Form_Load()
{
    ORL_PROC("frmRevenueItems.Form_Load");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a description the heading set in the constructor stays.
    if (!Description.isEmpty())
        lblSTitle->setText(Description);
    QStringList headers{QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Inpatient"),
                        QStringLiteral("Outpatient"), QStringLiteral("Cash"), QStringLiteral("Dept"),
                        QStringLiteral("RF Percent"), QStringLiteral("RF Fixed")};
    if (discOn_)
        headers << QStringLiteral("Discount");
    lvwCodes->clear();
    lvwCodes->setColumnCount(int(headers.size()));
    lvwCodes->setHeaderLabels(headers);
    // Index 1 is iDesc, the one wide column; no column is hidden in this list.
    for (int i = 0; i < 8; ++i)
        lvwCodes->setColumnWidth(i, tx(i == 1 ? 2880 : 1440));
    // Read before the list, so a save made elsewhere while it is read still counts.
    readStamps();
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("Codes_ItemCodes"), {revenueID_});
    qint32 n = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        auto *row = new QTreeWidgetItem(lvwCodes);
        row->setText(iItem, rs.text(QStringLiteral("ItemID")));
        row->setText(iDesc, rs.text(QStringLiteral("Description")));
        showStoredLinks(row, kItemLinks, rs);
        if (discOn_)
            row->setText(iDisc, rs.text(QStringLiteral("DiscAcct")));
        row->setData(0, Qt::UserRole, rowKey(++n));
        // An item counts as linked when all three accounts are filled. With inpatient and
        // outpatient set but no cash account it shows "question"; the department and the fee have
        // no say.
        const bool linked =
            !row->text(iIn).isEmpty() && !row->text(iOut).isEmpty() && !row->text(iCash).isEmpty();
        setPicture(row, linked ? QStringLiteral("close") : QStringLiteral("question"));
    }
    rs.Close();
    lvwCodes->sortItems(0, Qt::AscendingOrder);
    QApplication::restoreOverrideCursor();
    ORL_ENDS;
}

void frmRevenueItems::cmdEdit_Click()
{
    ORL_PROC("frmRevenueItems.cmdEdit_Click");
    QTreeWidgetItem *row = selectedRow();
    if (!row)
        return;
    fraOptions->setEnabled(true);
    editItem_ = row->text(iItem);
    // Kept so that the save refreshes the opened item even if another row is selected by then.
    editRow_ = row;
    // The key joins revenue ID and item ID, because an item ID alone does not say which code it
    // belongs to.
    openStamp(itemKey(revenueID_, editItem_), editItem_);
    const QString caption = row->text(iItem) + QStringLiteral(" - ") + row->text(iDesc);
    fraOptions->setTitle(caption);
    fraOptions2->setTitle(caption);
    editLinks(linkBoxes(), row, kItemLinks);
    if (discOn_)
        txtDisc->setText(row->text(iDisc));
    for (auto [box, title] : {std::pair{txtCode, txtDesc}, std::pair{txtCode2, txtDesc2},
                              std::pair{txtCode3, txtDesc3}, std::pair{txtDisc, txtDiscDesc}})
        if (std::optional<QString> t = storedTitle(Lookup::Account, box->text()))
            title->setText(*t);
    // value_or empties the name when no title is found, so the previous item's department does not
    // linger. The focus then follows the open tab: the percentage on tab 1, otherwise the first
    // account.
    txtDeptName->setText(storedTitle(Lookup::CostCenter, txtDept->text()).value_or(QString()));
    (tabOptions->currentIndex() == 1 ? txtRFAmountPercent : txtCode)->setFocus();
    ORL_ENDS;
}

void frmRevenueItems::cmdSave_Click()
{
    ORL_PROC("frmRevenueItems.cmdSave_Click");
    // Empty until Edit opens an item and again after a save or Ignore, so a stray Save writes
    // nothing.
    if (editItem_.isEmpty())
        return;
    if (!orl::forms::validateFields(this))
        return;
    LinkRow r;
    r.revenueID = revenueID_;
    // Both IDs are set for an item; frmRevenueCodes sets the revenue ID alone for the code's own
    // row.
    r.itemID = editItem_;
    readLinks(r, linkBoxes());
    if (discOn_)
        r.discount = txtDisc->text();
    // An item the hospital removed since the list was read gets no links,
    // and a copy older than a save made at another workstation since does
    // not replace that save.
    bool stale = false;
    // The callback refuses by returning a text and accepts by returning an empty string. Both
    // checks precede writeLinkRow, so nothing is written for a missing item or an outdated copy.
    if (!writeOrRefuse([&](orl::db::Connection &cn) -> QString {
            if (!stillOnFile(cn,
                             QStringLiteral("select count(*) as N from BUILD_FILE..tbCoRevenueItem where "
                                            "RevenueID = ? and ItemID = ?"),
                             {revenueID_, editItem_}))
                return QStringLiteral("Item '") + editItem_ + QStringLiteral("' is no longer on file. Nothing was saved.");
            if (QString changed = savedElsewhere(); !changed.isEmpty()) {
                stale = true;
                return changed;
            }
            writeLinkRow(cn, r);
            stampSaved();
            return QString();
        })) {
        // The list shows the stored links again, for the item to be opened
        // again; what was typed stays in the boxes.
        if (stale) {
            // editRow_ is dead after the reload and is looked up by item ID. Form_Load does not
            // lock the boxes here, so they need no unlocking.
            Form_Load();
            editRow_ = rowOf(editItem_);
            if (editRow_)
                lvwCodes->setCurrentItem(editRow_);
        }
        return;
    }
    // Reached when the write has succeeded; a refusal has returned above.
    stampCommitted();
    setPicture(editRow_, QStringLiteral("close"));
    // Has to run before the boxes are cleared below, since it is given them along with the saved
    // row.
    showSavedLinks(editRow_, kItemLinks, r, linkBoxes());
    if (discOn_)
        editRow_->setText(iDisc, txtDisc->text());
    fraOptions->setTitle(QString());
    for (QLineEdit *b : {txtCode, txtDesc, txtCode2, txtDesc2, txtCode3, txtDesc3, txtDept, txtDeptName,
                         txtRFAmountPercent, txtRFAmountFixed})
        b->clear();
    if (discOn_) {
        txtDisc->clear();
        txtDiscDesc->clear();
    }
    // Cleared last, once the row has been refreshed through editRow_; the edit is over from here.
    editItem_.clear();
    editRow_ = nullptr;
    lvwCodes->setFocus();
    fraOptions->setEnabled(false);
    ORL_ENDS;
}

// Drops the edit without touching the database or the list row; an empty editItem_ then keeps Save
// from writing.
void frmRevenueItems::cmdIgnore_Click()
{
    ORL_PROC("frmRevenueItems.cmdIgnore_Click");
    fraOptions->setTitle(QString());
    for (QLineEdit *b : {txtCode, txtDesc, txtCode2, txtDesc2, txtCode3, txtDesc3, txtRFAmountPercent, txtRFAmountFixed})
        b->clear();
    fraOptions->setEnabled(false);
    if (discOn_)
        txtDisc->clear();
    editItem_.clear();
    editRow_ = nullptr;
    ORL_ENDS;
}

void frmRevenueItems::cmdPrint_Click()
{
    ORL_PROC("frmRevenueItems.cmdPrint_Click");
    // A focused box that fails its check stops the print, as it stops closing in Command4_Click.
    if (!orl::forms::validateFocusedFor(cmdPrint))
        return;
    // Passes this code's ID and description to the report that frmRevenueCodes also uses.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportRevenueCode.rpt")), {revenueID_, Description});
    module1::ShowReportViewer(false, Description, false, QString(), QString(), 100, false, QString());
    ORL_RETURNS();
}

void frmRevenueItems::Command4_Click()
{
    ORL_PROC("frmRevenueItems.Command4_Click");
    if (!orl::forms::validateFocusedFor(Command4))
        return;
    close();
    ORL_ENDS;
}
