/*
 * Carries a link window from its list to the edit tab and back, leaving the rows, the filling of
 * boxes, the last check and the write to the derived window. Save checks the boxes, lets
 * Save_Routine do all database work in one transaction, then rebuilds the list and finds the row
 * again by its key. The flag loaded_ guards the way: without it Save does nothing, and a finished
 * save clears it. Stamps follow the same order, set before the commit and confirmed only after it.
 */
#include "links/LinkWindow.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "masters/ListWindow.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/CodeField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidgetItem>

// The starting values for every link window. A window changes them before handing the shape to the
// constructor, because shape_ is const from then on.
LinkWindow::Shape::Shape()
{
    hospitalLook = false;
    editTab = QStringLiteral("Edit");
    search = Search::TrimmedPrefix;
    listWidth = 7000;
    buttons = {0, 3, 4};
    place = Place::OptionsBox;
    // The routine names that Save and Cancel give to ORL_LIST_PROC begin with these two button
    // names.
    saveName = QStringLiteral("cmdOpt0");
    cancelName = QStringLiteral("cmdOpt1");
    enterOpens = true;
    frameName = QStringLiteral("fraEdit");
    frameCaption = QString();
    alignedLabels = true;
    codeRows = false;
    savedMessage = QStringLiteral("Code updated.");
}

namespace {
// A window's stamps are named by the table of its links unless it says otherwise.
LinkWindow::Shape stamped(LinkWindow::Shape s)
{
    if (s.stampTable.isEmpty())
        s.stampTable = s.linkTable;
    return s;
}
} // namespace

// The base is built first, from a copy, and only then is the shape moved into shape_; moving it
// earlier would leave the base an emptied one. Both pass through stamped(), so both hold the same
// stamp table.
LinkWindow::LinkWindow(Shape shape, QWidget *parent) : LinkFrame(stamped(shape), parent), shape_(stamped(std::move(shape))) {}

// The code box is locked because it holds the key: editKey, linkExists and logLine read it. A
// window without these two boxes needs its own versions of those, and of clearEdit.
void LinkWindow::addCodeRows(const QString &codeLabel, const QString &descriptionLabel)
{
    txtCode = addBox(codeLabel, QStringLiteral("txtCode"));
    txtCode->setEnabled(false);
    txtCode->setReadOnly(true);
    txtDescription = addBox(descriptionLabel, QStringLiteral("txtDescription"));
    orl::forms::enterMovesNext(txtDescription);
}

// The stem "Free" gives the box txtFree, the button cmdFree and the title txtFreeDesc.
CodeField *LinkWindow::accountField(const char *label, const char *stem)
{
    const QString s = QString::fromLatin1(stem);
    return addCodeField(CodeField::Kind::Account, QString::fromLatin1(label), QStringLiteral("txt") + s,
                        QStringLiteral("cmd") + s, QStringLiteral("txt") + s + QStringLiteral("Desc"));
}

// The pointers are taken by reference, so the caller's own variables receive the new fields.
void LinkWindow::addInventoryAccounts(CodeField *&purchase, CodeField *&retail, CodeField *&expense, CodeField *&cost,
                                      CodeField *&freeGoods, CodeField *&donation, CodeField *&inputTax)
{
    purchase = accountField("Purchase Code :", "Purchase");
    retail = accountField("Retail Code :", "Retail");
    expense = accountField("Expense Code :", "Expense");
    cost = accountField("Cost Code :", "Cost");
    freeGoods = accountField("Free Goods Code :", "Free");
    donation = accountField("Donation Code :", "Donation");
    inputTax = accountField("Input Tax Code :", "InputTax");
}

void LinkWindow::UpdateList()
{
    ORL_LIST_PROC(shape_.name, "UpdateList");
    // Emptied first so a reload does not list rows twice; the sort waits until all rows are in.
    lvwList->clear();
    fillList();
    lvwList->applySort();
    ORL_LIST_RAISES;
}

bool LinkWindow::openListed(QTreeWidgetItem *row)
{
    openRow(row);
    return true;
}

void LinkWindow::cmdSave_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdOpt0_Click");
    if (!orl::forms::validateFields(this))
        return;
    if (!loaded_)
        return;
    // The first code that fails its recheck ends the save before a transaction is opened.
    for (CodeField *f : codeFields_)
        if (!f->recheck())
            return;
    // Taken before the save and the reload, so the search below does not depend on what they leave
    // in the boxes.
    const QString key = editKey();
    if (!Save_Routine()) {
        takeStampRefusal();
        return;
    }
    stampCommitted();
    orl::forms::MsgBox(shape_.savedMessage, orl::forms::OKOnly, orl::forms::Icon::Information);
    relist();
    tabAcct->setCurrentIndex(0);
    // The saved row, found by its key, whatever its name begins with.
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwList->topLevelItem(i);
        if (rowKey(row) == key) {
            lvwList->clearSelection();
            lvwList->setCurrentItem(row);
            row->setSelected(true);
            lvwList->scrollToItem(row);
            break;
        }
    }
    clearEdit();
    loaded_ = false;
    cmdSave->setEnabled(false);
    lvwList->setFocus();
    ORL_LIST_ENDS;
}

// Returns true only after the commit. The first reason to refuse stands: savedElsewhere is asked
// before changedMeanwhile, and the code fields are looked up only while there is none. Hidden and
// empty fields are skipped. A code 5010 under the label "Cost Code :" is reported as "'5010' (Cost
// Code) is no longer on file: nothing was saved."
bool LinkWindow::Save_Routine()
{
    ORL_LIST_PROC(shape_.name, "Save_Routine");
    {
        orl::db::Transaction t(*module1::Connection);
        std::optional<QString> refusal;
        if (const QString elsewhere = savedElsewhere(); !elsewhere.isEmpty())
            refusal = elsewhere;
        else
            refusal = changedMeanwhile();
        // A code checked when its box was left may have gone from its file since.
        for (CodeField *f : codeFields_)
            if (!refusal && f->isShown() && !f->code().isEmpty() && !f->holdsCode(f->code()))
                refusal = QStringLiteral("'%1' (%2) is no longer on file: nothing was saved.")
                              .arg(f->code(), f->label->text().remove(u':').trimmed());
        if (refusal) {
            // Rolled back before the box appears, so the transaction is not held open while the
            // user reads.
            t.rollback();
            orl::forms::MsgBox(*refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        // The line tells of a link that is written with it, or of none.
        try {
            // Must run before writeLink: counted afterwards, a new link would already exist and be
            // logged as "Edited".
            module1::SaveUserLog(logLine(linkExists()));
        } catch (const orl::AppError &e) {
            // Without a box of its own the log's failure is thrown on, and neither link nor stamp
            // is written.
            if (!shape_.logHasOwnBox)
                throw;
            t.rollback();
            orl::forms::MsgBox(QStringLiteral("Error: ") + e.description(), orl::forms::OKOnly,
                               orl::forms::Icon::Exclamation, shape_.logRoutine + QStringLiteral(" Error"));
            return false;
        }
        writeLink();
        stampSaved(editKey());
        t.commit();
    }
    return true;
    ORL_LIST_RAISES;
    return false;
}

void LinkWindow::cmdCancel_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdOpt1_Click");
    relist();
    tabAcct->setCurrentIndex(0);
    ORL_LIST_ENDS;
}

// Has to yield the same text as editKey for the same row, since cmdSave_Click compares the two
// exactly.
QString LinkWindow::rowKey(const QTreeWidgetItem *row) const
{
    return row->text(shape_.keyColumn);
}

QString LinkWindow::editKey() const
{
    return txtCode->text();
}

// Table and column names cannot be bound as parameters, so they come from the shape; the code
// itself is bound.
bool LinkWindow::linkExists()
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COUNT(*) AS LinkCount FROM %1 WHERE %2 = ?").arg(shape_.linkTable, shape_.linkKey),
        {txtCode->text()});
    return !rs.eof() && rs.Fields(QStringLiteral("LinkCount")).toInt() > 0;
}

QString LinkWindow::logLine(bool existed)
{
    return (existed ? QStringLiteral("Edited File Maintenance | ") : QStringLiteral("Created File Maintenance | ")) +
           shape_.logSubject + txtCode->text() + logDetails();
}

void LinkWindow::clearEdit()
{
    txtCode->clear();
    txtDescription->clear();
    for (CodeField *f : codeFields_)
        f->clear();
}
