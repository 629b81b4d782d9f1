/*
 * Runs the grid of lines, the totals and the buttons of a beginning balance entry, and leaves the
 * entry check, the button clicks and the save itself to the derived window. addLines creates the
 * grid and the total boxes, so it has to come before watchLines, clearLines and showLoaded.
 * Loading or clearing resets changed_, and an accepted entry sets it.
 */
#include "ledger/BegBalanceEntry.h"

#include "controls/ctlGrid.h"
#include "core/module1.h"
#include "masters/ListWindow.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>

namespace begbal {

EntryWindow::EntryWindow(const char *name, LineColumns columns, QWidget *parent)
    : QDialog(parent), columns_(columns)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("Data Entry"));
    outer = new QVBoxLayout(this);
}

// The derived part is already gone here, while the child widgets are deleted later, by the base
// class. A signal from one of them would then call a pure virtual method such as
// grdAccounts_ValidateEntry, so their connections to this window are cut first.
EntryWindow::~EntryWindow()
{
    settingUp_ = true;
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

void EntryWindow::addLines(int minWidth)
{
    grdAccounts = new ctlGrid(this);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    grdAccounts->setMinimumSize(minWidth, 260);
    outer->addWidget(grdAccounts, 1);

    const TotalBoxes boxes = addTotalsRow(this, outer);
    txtDebits = boxes.debits;
    txtCredits = boxes.credits;
    txtDifference = boxes.difference;
    addOptionButtons(this, outer, cmdOption, [this](int i) { cmdOption_Click(i); });
}

void EntryWindow::tabThroughOptions(QWidget *last)
{
    setTabOrder(last, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[2]);
}

void EntryWindow::watchLines()
{
    dropStaleGridFocus(grdAccounts);
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdAccounts_ValidateEntry(cancel); });
    connect(grdAccounts, &ctlGrid::AfterValidate, this, [this] { grdAccounts_AfterValidate(); });
}

void EntryWindow::clearLines()
{
    for (QLineEdit *e : {txtDebits, txtCredits, txtDifference})
        e->clear();
    clearGrid(grdAccounts);
    loadedState_.clear();
    changed_ = false;
}

void EntryWindow::showLoaded(orl::db::Recordset &rs, std::initializer_list<Source> sources, const QString &state)
{
    loadLines(grdAccounts, rs, sources);
    // Row 1 is the first line of entries.
    grdAccounts->setRow(1);
    grdAccounts->setCol(columns_.code);
    grdAccounts->Refresh();
    loadedState_ = state;
    changed_ = false;
    DisplayDebitCredit();
}

void EntryWindow::DisplayDebitCredit()
{
    ORL_LIST_PROC(objectName().toLatin1(), "DisplayDebitCredit");
    showTotals(columnTotals(grdAccounts, columns_.code, columns_.debit, columns_.credit), txtDebits, txtCredits,
               txtDifference);
    ORL_LIST_RAISES;
}

void EntryWindow::grdAccounts_AfterValidate()
{
    ORL_LIST_PROC(objectName().toLatin1(), "grdAccounts_AfterValidate");
    changed_ = true;
    const qint16 col = grdAccounts->Col();
    // The code column counts too, because a line enters the totals by its code. An entry in
    // another column only marks the lines changed.
    if (col == columns_.debit || col == columns_.credit || col == columns_.code)
        DisplayDebitCredit();
    ORL_LIST_ENDS;
}

void EntryWindow::confirmAndSave()
{
    if (!confirmSave())
        return;
    // A save that was refused or failed returns false and leaves the window open.
    if (SaveRoutine())
        accept();
}

bool EntryWindow::saveAndTell(const std::function<void()> &writes, const QString &savedText)
{
    // The message comes after the transaction has succeeded, so it never announces a save that was
    // rolled back.
    if (!saveInTransaction(*module1::Connection, writes))
        return false;
    orl::forms::MsgBox(savedText, orl::forms::OKOnly, orl::forms::Icon::Information);
    return true;
}

} // namespace begbal
