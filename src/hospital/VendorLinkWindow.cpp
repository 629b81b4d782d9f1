/*
 * Edits the links between the codes of one file and their vendors, for doctors or suppliers
 * depending on the Shape, which supplies the tables, columns, procedures and wording. settled
 * completes the Shape before LinkFrame gets it, UpdateList fills the list, LoadFile copies the
 * selected row into the boxes, and readyToSave and Save_Routine check and write the entry. The
 * list's columns are addressed by number throughout, so their order in settled must match
 * UpdateList, LoadFile and optSort_Click.
 */
#include "hospital/VendorLinkWindow.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "masters/MasterList.h"
#include "records/clsVendor.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include "core/NamedTrail.h"

using orl::forms::tx;

// Starting values that a window may change before it passes the Shape on. The columns, cancelLog
// and stampTable are no use to set there, because settled overwrites them.
VendorLinkWindow::Shape::Shape()
{
    hospitalLook = false;
    place = Place::Strip;
    buttons = {0, 1, 2, 3, 4};
    saveName = QStringLiteral("cmdOpt0");
    cancelName = QStringLiteral("cmdOpt1");
    listWidth = 8000;
    escCloses = false;
    enterOpens = true;
    framed = false;
    alignedLabels = true;
    upperCaseCode = true;
    selectSaved = true;
    savedMessage = QStringLiteral("Code updated.");
}

// What follows from the window's own words: its columns and log lines.
VendorLinkWindow::Shape VendorLinkWindow::settled(Shape s)
{
    s.columns = {{QStringLiteral("Description"), s.wideColumn},
                 {QStringLiteral("Code"), 750},
                 {QStringLiteral("Vendor ID"), 750},
                 {QStringLiteral("Vendor"), s.wideColumn}};
    // A doctor window keeps the selectedLog it came with.
    if (!s.doctor)
        s.selectedLog = QStringLiteral("Selected Supplier: ");
    // Built from logWord, which must therefore be set before the Shape reaches the constructor.
    s.cancelLog = QStringLiteral("Ignore changes in File Maintenance | ") + s.logWord;
    s.stampTable = s.linkTable;
    return s;
}

// The base is initialized before shape_, so settled copies shape for LinkFrame before the member
// moves from it, and both work from the same values.
VendorLinkWindow::VendorLinkWindow(Shape shape, QWidget *parent)
    : LinkFrame(settled(shape), parent), shape_(settled(std::move(shape)))
{
    // Only doctor windows get the sort options; the code below tests fraSorting and optSort before
    // using them.
    if (shape_.doctor) {
        fraSorting = new QGroupBox(QStringLiteral("Sorting"));
        fraSorting->setObjectName(QStringLiteral("fraSorting"));
        auto *sortRow = new QHBoxLayout(fraSorting);
        optSort[0] = new QRadioButton(QStringLiteral("Code"));
        optSort[1] = new QRadioButton(QStringLiteral("Desc"));
        for (int i = 0; i < 2; ++i) {
            optSort[i]->setObjectName(QStringLiteral("optSort_%1").arg(i));
            sortRow->addWidget(optSort[i]);
            connect(optSort[i], &QRadioButton::clicked, this, [this, i] { optSort_Click(i); });
        }
        searchRow()->addWidget(fraSorting);
    }
    txtCode->setMaximumWidth(tx(1800));
    vendor_ = addCodeField(CodeField::Kind::Vendor, shape_.vendorLabel, QStringLiteral("txtVendorID"),
                           QStringLiteral("cmdGLBank"), QStringLiteral("txtVendor"));
    txtVendorID = vendor_->box;
    cmdGLBank = vendor_->button;
    txtVendor = vendor_->description;
    txtVendorID->setMaximumWidth(tx(1400));
    // The tab goes from the vendor box to Save.
    cmdGLBank->setFocusPolicy(Qt::ClickFocus);
    txtVendor->setFocusPolicy(Qt::ClickFocus);
    // What the user changes in the entry is what a Cancel or an Add would drop.
    watch(txtVendorID);
    connect(tabAcct, &QTabWidget::currentChanged, this, [this](int i) { sortingFollowsTab(i); });

    // The Down arrow in the search box goes to the list, then the sort options.
    std::vector<QWidget *> listOrder;
    if (fraSorting)
        listOrder = {optSort[0], optSort[1]};
    finishBuild({}, listOrder);
    // setChecked does not emit clicked, so this marks "Desc" without running optSort_Click.
    if (optSort[1])
        optSort[1]->setChecked(true);
}

void VendorLinkWindow::UpdateList()
{
    ORL_LIST_PROC(shape_.name, "UpdateList");
    lvwList->clear();
    orl::db::Recordset rs = module1::Connection->OpenForwardOnly(shape_.listProcedure);
    const QColor dimmed = palette().color(QPalette::Disabled, QPalette::Text);
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *row = lvwList->addRow();
        row->setText(0, rs.text(shape_.nameColumn));
        row->setText(1, rs.text(shape_.codeColumn));
        row->setText(2, rs.text(QStringLiteral("VendorID")));
        row->setText(3, rs.text(QStringLiteral("Company")));
        // The tick shows the code's status; it is not the user's to change.
        row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
        // Only the status "A" is ticked; any other value, an empty one included, leaves the box
        // clear.
        row->setCheckState(0, rs.text(QStringLiteral("Status")) == QStringLiteral("A") ? Qt::Checked : Qt::Unchecked);
        for (int c = 0; c < 4; ++c)
            row->setForeground(c, dimmed);
        if (shape_.doctor) {
            const QVariant active = rs.Fields(QStringLiteral("Active")).Value();
            // A NULL counts as active: a stored 0 makes the doctor's row bold, while 1 and NULL
            // leave it plain.
            if (!active.isNull() && !active.toBool()) {
                QFont f = row->font(0);
                f.setBold(true);
                for (int c = 0; c < 4; ++c)
                    row->setFont(c, f);
            }
        }
    }
    rs.Close();
    // The rows arrive in the procedure's order, so the list's sort is applied once the last one is
    // in.
    lvwList->applySort();
    ORL_LIST_RAISES;
}

void VendorLinkWindow::optSort_Click(int index)
{
    ORL_LIST_PROC(shape_.name, "optSort_Click");
    // The options and the columns run in opposite order: option 0, "Code", sorts column 1, and
    // option 1, "Desc", sorts column 0.
    lvwList->sortBy(index == 0 ? 1 : 0, false);
    ORL_LIST_ENDS;
}

void VendorLinkWindow::sortingFollowsTab(int index)
{
    if (!fraSorting)
        return;
    // Sorting is off while tab 1 is shown. On leaving it the focus goes to the search box, unless
    // that is disabled.
    fraSorting->setEnabled(index != 1);
    if (index != 1 && txtSearch->isEnabled())
        txtSearch->setFocus();
}

// The listed row's name and vendor, and the vendor's name from its file.
bool VendorLinkWindow::LoadFile()
{
    ORL_LIST_PROC(shape_.name, "LoadFile");
    // Without a selected row the boxes keep their text, and only the vendor's name is looked up
    // again.
    if (QTreeWidgetItem *row = lvwList->selectedRow()) {
        txtDescription->setText(row->text(0));
        txtVendorID->setText(row->text(2));
    }
    if (txtVendorID->text().trimmed().isEmpty()) {
        txtVendor->clear();
        return true;
    }
    clsVendor v;
    v.Search(txtVendorID->text());
    // The name comes from the vendor file and not from the list's column 3. A vendor not found
    // leaves it empty, and the load still succeeds.
    txtVendor->setText(v.Found ? v.Company : QString());
    return true;
    ORL_LIST_RAISES;
}

void VendorLinkWindow::clearFields()
{
    txtVendorID->clear();
    txtVendor->clear();
}

void VendorLinkWindow::checkNewCode(bool &cancel)
{
    // A new supplier code is one no link holds yet.
    if (shape_.doctor || txtCode->text().isEmpty())
        return;
    // The table and column names cannot be bound, so they are put into the statement from the
    // Shape, while the typed code goes in as a parameter. Keep typed text out of arg here. cancel
    // is only ever set to true, so the caller must start it at false.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(shape_.linkTable, shape_.linkColumn), {txtCode->text()});
    if (!rs.eof()) {
        orl::forms::MsgBoxNoTitle(QStringLiteral("'") + txtCode->text() +
                                      QStringLiteral("' already exists. Please select another code."),
                                  orl::forms::Icon::Exclamation);
        cancel = true;
    }
}

// The vendor is checked first, then the code, then whatever LinkFrame asks. A code of blanks only
// counts as missing.
bool VendorLinkWindow::readyToSave()
{
    if (!vendor_->stands())
        return false;
    if (txtCode->text().trimmed().isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Please complete the data before saving."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
        txtCode->setFocus();
        return false;
    }
    return LinkFrame::readyToSave();
}

// Checks against the database once more, inside the transaction that writes. Each refusal rolls
// back before its message, so no transaction stays open while the user reads, and returns false
// with the entry still in the boxes.
bool VendorLinkWindow::Save_Routine()
{
    ORL_LIST_PROC(shape_.name, "Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    const QString code = txtCode->text();
    {
        orl::db::Transaction t(cn);
        // The code must exist in the file the link refers to, not just be filled in.
        if (cn.Open(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(shape_.file, shape_.fileColumn), {code})
                .eof()) {
            t.rollback();
            orl::forms::MsgBox(QStringLiteral("'%1' is not in the hospital's %2: nothing was saved.")
                                   .arg(code, shape_.fileWord),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            txtCode->setFocus();
            return false;
        }
        // The vendor checked when its box was left may have gone since.
        if (!txtVendorID->text().isEmpty() &&
            cn.Open(QStringLiteral("SELECT 1 FROM VEND WHERE VendorID = ?"), {txtVendorID->text()}).eof()) {
            t.rollback();
            orl::forms::MsgBox(QStringLiteral("The vendor '%1' is no longer on file: nothing was saved.")
                                   .arg(txtVendorID->text()),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            txtVendorID->setFocus();
            return false;
        }
        // Compared before the write, as stampSaved moves the stamp on after it; in the other order
        // the row would be measured against this very save.
        if (const QString elsewhere = savedElsewhere(); !elsewhere.isEmpty()) {
            t.rollback();
            orl::forms::MsgBox(elsewhere, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT COUNT(*) AS %1 FROM %2 WHERE %3 = ?")
                                            .arg(shape_.countColumn, shape_.linkTable, shape_.linkColumn),
                                        {code});
        // Counted before the procedure runs, since a link it adds would make a new code look
        // edited. A count of 0 logs "Created", 1 or more logs "Edited".
        const bool existed = !rs.eof() && rs.Fields(shape_.countColumn).toInt() > 0;
        rs.Close();
        module1::SaveUserLog((existed ? QStringLiteral("Edited File Maintenance | ")
                                      : QStringLiteral("Created File Maintenance | ")) +
                             shape_.logWord + code);
        // An empty vendor box skips the vendor check above and reaches the procedure as it is.
        cn.Call(shape_.saveProcedure, {code, txtVendorID->text()});
        stampSaved(code);
        t.commit();
    }
    return true;
    ORL_LIST_RAISES;
    return false;
}
