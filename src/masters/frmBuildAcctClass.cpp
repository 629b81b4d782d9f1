/*
 * Keeps the account classifications: a List tab with the rows and an Edit tab for one of them,
 * with code, description and an active flag. Switching to the Edit tab loads the selected row, and
 * a finished save or Cancel leads back to the list, which is read again from the database. The
 * flag adding_ separates a new classification from an opened one and decides how the code box and
 * the save checks behave. The member stamp_ is loaded before the row and asked at saving whether
 * the row has changed since. A classification that accounts use is not deleted but can be set
 * inactive.
 */
#include "masters/frmBuildAcctClass.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "masters/ColumnSizes.h"
#include "masters/MasterList.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/Transaction.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace {

// These must follow the order of the columns given to setColumns in the constructor.
constexpr int kColClassification = 0, kColClassID = 1;

} // namespace

frmBuildAcctClass::frmBuildAcctClass(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildAcctClass"));
    setWindowTitle(QStringLiteral("Acct Code Classification"));
    auto *top = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Account Code Classification"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(heading);

    tabAcct = new QTabWidget;
    tabAcct->setObjectName(QStringLiteral("tabAcct"));

    auto *listTab = new QWidget;
    auto *listLayout = new QVBoxLayout(listTab);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search")));
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch);
    listLayout->addLayout(searchRow);
    lvwList = new MasterList;
    lvwList->setColumns({{QStringLiteral("Classification"), 3600}, {QStringLiteral("ClassID"), 800}});
    listLayout->addWidget(lvwList);
    listLayout->addWidget(MasterList::legend());
    tabAcct->addTab(listTab, QStringLiteral("List"));

    auto *editTab = new QWidget;
    auto *grid = new QGridLayout(editTab);
    grid->addWidget(new QLabel(QStringLiteral("Code :")), 0, 0);
    txtCode = new QLineEdit;
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // Codes are whole numbers: the list and the next-code proposal order
    // and count them as such.
    txtCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), txtCode));
    grid->addWidget(txtCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Description :")), 1, 0);
    txtDescription = new QLineEdit;
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    grid->addWidget(txtDescription, 1, 1);
    ColumnSizes::limit(txtCode, ColumnSizes::ClassID);
    ColumnSizes::limit(txtDescription, ColumnSizes::ClassDescription);
    chkActive = new QCheckBox(QStringLiteral("&Active"));
    chkActive->setObjectName(QStringLiteral("chkActive"));
    grid->addWidget(chkActive, 2, 1);
    auto *editButtons = new QHBoxLayout;
    cmdOpt_0 = new QPushButton(QStringLiteral("&Save"));
    cmdOpt_0->setObjectName(QStringLiteral("cmdOpt_0"));
    cmdOpt_1 = new QPushButton(QStringLiteral("&Cancel"));
    cmdOpt_1->setObjectName(QStringLiteral("cmdOpt_1"));
    editButtons->addStretch();
    editButtons->addWidget(cmdOpt_0);
    editButtons->addWidget(cmdOpt_1);
    grid->addLayout(editButtons, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    tabAcct->addTab(editTab, QStringLiteral("Edit"));
    top->addWidget(tabAcct);

    auto *buttons = new QHBoxLayout;
    // The loop index is at once the button's place in the row, the suffix of its object name and
    // the number cmdOption_Click switches on, so the order of both arrays must stay in step with
    // those cases.
    QPushButton **options[] = {&cmdOption_0, &cmdOption_1, &cmdOption_2, &cmdOption_3, &cmdOption_4};
    const char *captions[] = {"&Close", "&Add", "&Delete", "&Print", "&Help"};
    for (int i = 0; i < 5; ++i) {
        *options[i] = new QPushButton(QString::fromLatin1(captions[i]));
        (*options[i])->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        buttons->addWidget(*options[i]);
        connect(*options[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    top->addLayout(buttons);
    // In a QDialog push buttons are auto-default, so Enter in a text box would press one of them.
    // With this off, Enter stays free for moving on from the code box.
    for (QPushButton *b : {cmdOpt_0, cmdOpt_1, cmdOption_0, cmdOption_1, cmdOption_2, cmdOption_3, cmdOption_4}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // These take the focus without the code box's duplicate check.
    for (QPushButton *b : {cmdOpt_1, cmdOption_0, cmdOption_1, cmdOption_4})
        orl::forms::setCausesValidation(b, false);

    orl::forms::downMovesNext(txtSearch);
    orl::forms::enterMovesNext(txtCode);
    orl::forms::setValidator(txtCode, [this](bool &cancel) { txtCode_Validate(cancel); });
    connect(cmdOpt_0, &QPushButton::clicked, this, [this] { cmdOpt_Click(0); });
    connect(cmdOpt_1, &QPushButton::clicked, this, [this] { cmdOpt_Click(1); });
    connect(tabAcct, &QTabWidget::currentChanged, this, [this](int i) { tabAcct_Click(i); });
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] { lvwList_DblClick(); });
    connect(lvwList->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwList_ColumnClick(c); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });

    Form_Load();
}

QString frmBuildAcctClass::imageKey(int row, const MasterList *list)
{
    return list->imageKey(row);
}

void frmBuildAcctClass::keyPressEvent(QKeyEvent *e)
{
    // Left to QDialog, Escape would reject the dialog. Here it presses Close, which tabAcct_Click
    // disables on the Edit tab, so there the key is used up and an entry in progress stays open.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (cmdOption_0->isEnabled())
            cmdOption_0->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmBuildAcctClass::closeEvent(QCloseEvent *e)
{
    e->accept();
    QDialog::closeEvent(e);
}

void frmBuildAcctClass::Form_Load()
{
    ORL_PROC("frmBuildAcctClass.Form_Load");
    setCodeEditable(false);
    UpdateList();
    ORL_ENDS;
}

void frmBuildAcctClass::setCodeEditable(bool editable)
{
    txtCode->setReadOnly(!editable);
}

void frmBuildAcctClass::UpdateList()
{
    ORL_PROC("frmBuildAcctClass.UpdateList");
    // Sorts codes by number, not as text: "9" comes before "10", and "A1" counts as 0 and comes
    // before both. Codes of equal value, such as "07" and "7", are then ordered by their text.
    orl::db::Recordset rs = module1::Connection->Open(
        // A code of older books that is no number lists first (a server
        // refuses to read it as one).
        QStringLiteral("SELECT ClassID, Classification, Status FROM AcctCodeClass ORDER BY CASE WHEN ") +
        orl::db::sqlAllDigits(QStringLiteral("ClassID")) +
        QStringLiteral(" THEN CAST(ClassID AS INTEGER) ELSE 0 END, ClassID"));
    lvwList->clear();
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *item = lvwList->addRow();
        item->setText(kColClassification, rs.text(QStringLiteral("Classification")));
        item->setText(kColClassID, rs.text(QStringLiteral("ClassID")));
        MasterList::setImage(item, rs.text(QStringLiteral("Status")) == QStringLiteral("A"));
    }
    lvwList->applySort();
    ORL_RAISES;
}

void frmBuildAcctClass::lvwList_ColumnClick(int column)
{
    ORL_PROC("frmBuildAcctClass.lvwList_ColumnClick");
    lvwList->flipSortTo(column);
    ORL_ENDS;
}

void frmBuildAcctClass::txtSearch_Change()
{
    ORL_PROC("frmBuildAcctClass.txtSearch_Change");
    // An empty box (also when the List tab is shown again) leaves the
    // selection where it is.
    lvwList->selectPrefix(txtSearch->text());
    ORL_ENDS;
}

void frmBuildAcctClass::lvwList_DblClick()
{
    ORL_PROC("frmBuildAcctClass.lvwList_DblClick");
    // Only the tab is switched here. The change calls tabAcct_Click, which loads the row, so a
    // double click and a click on the tab go the same way.
    tabAcct->setCurrentIndex(1);
    ORL_ENDS;
}

void frmBuildAcctClass::tabAcct_Click(int index)
{
    ORL_PROC("frmBuildAcctClass.tabAcct_Click");
    if (index == 1) {
        // With no row selected the boxes and adding_ keep what they held, and only the buttons
        // change.
        if (QTreeWidgetItem *row = lvwList->selectedRow()) {
            // An existing classification keeps its code: only a new one
            // takes a typed code, so no other row can be written over.
            adding_ = false;
            setCodeEditable(false);
            ColumnSizes::showStored(txtCode, row->text(kColClassID), ColumnSizes::ClassID);
            // Read before the classification, so a save made elsewhere while it loads still counts.
            stamp_.load(txtCode->text());
            LoadFile();
            module1::SaveUserLog(QStringLiteral("Selected Acct Code Classification: ") + txtCode->text());
        }
        cmdOption_0->setEnabled(false);
        cmdOption_1->setEnabled(true);
    } else {
        txtSearch->clear();
        cmdOption_0->setEnabled(true);
        cmdOption_1->setEnabled(true);
    }
    ORL_ENDS;
}

void frmBuildAcctClass::LoadFile()
{
    ORL_PROC("frmBuildAcctClass.LoadFile");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Classification, Status FROM AcctCodeClass WHERE ClassID = ?"), {txtCode->text()});
    // If the row was deleted after the list was read, the boxes keep their former contents.
    // cmdOpt_Click then finds the code missing and refuses the save.
    if (!rs.eof()) {
        ColumnSizes::showStored(txtDescription, rs.text(QStringLiteral("Classification")), ColumnSizes::ClassDescription);
        chkActive->setChecked(rs.text(QStringLiteral("Status")) == QStringLiteral("A"));
    }
    ORL_RAISES;
}

// The next whole number after the highest code; "1" for the first.
QString frmBuildAcctClass::GetNewCode()
{
    ORL_PROC("frmBuildAcctClass.GetNewCode");
    // Codes that are not all digits are left out, as they cannot be cast: from "3", "12" and "X7"
    // the proposal is 13. MAX over no rows still returns one row, holding null, hence the second
    // test below.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT MAX(CAST(ClassID AS INTEGER)) + 1 AS NewCode FROM AcctCodeClass WHERE ") +
        orl::db::sqlAllDigits(QStringLiteral("ClassID")));
    if (rs.eof() || rs.Fields(QStringLiteral("NewCode")).IsNull())
        return QStringLiteral("1");
    // Typed codes have at most nine digits, so even 999999999 plus one fits an int.
    return QString::number(rs.Fields(QStringLiteral("NewCode")).toInt());
    ORL_RAISES;
}

bool frmBuildAcctClass::codeExists(const QString &code)
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COUNT(*) AS N FROM AcctCodeClass WHERE ClassID = ?"), {code});
    return !rs.eof() && rs.Fields(QStringLiteral("N")).toInt() > 0;
}

void frmBuildAcctClass::txtCode_Validate(bool &cancel)
{
    ORL_PROC("frmBuildAcctClass.txtCode_Validate");
    // Checked only while adding, since an opened classification would find its own code on file
    // and be refused.
    if (adding_ && codeExists(txtCode->text())) {
        orl::forms::MsgBox(QStringLiteral("Classification already exists!"), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        cancel = true;
    }
    ORL_ENDS;
}

// Writes the log line only; the row itself is saved by cmdOpt_Click. It has to run before the
// stored procedure, because afterwards codeExists would find a new code too and log it as edited.
void frmBuildAcctClass::SaveAcctClass(const QString &code)
{
    module1::SaveUserLog((codeExists(code) ? QStringLiteral("Edited COA | Acct Code Classification: ")
                                           : QStringLiteral("Created COA | Acct Code Classification: ")) +
                         code);
}

// Index 0 saves, and index 1 goes straight to the common end that reloads the list and leaves the
// Edit tab. A refused save returns early instead, so the user's entries stay on the screen.
void frmBuildAcctClass::cmdOpt_Click(int index)
{
    ORL_PROC("frmBuildAcctClass.cmdOpt_Click");
    if (index == 0) {
        const QString code = txtCode->text();
        if (code.isEmpty() || txtDescription->text().trimmed().isEmpty()) {
            orl::forms::MsgBox(QStringLiteral("Please complete the data before saving."), orl::forms::OKOnly,
                               orl::forms::Icon::Information);
            return;
        }
        // Also when Save is reached without leaving the code box.
        if (adding_ && codeExists(code)) {
            orl::forms::MsgBox(QStringLiteral("Classification already exists!"), orl::forms::OKOnly,
                               orl::forms::Icon::Exclamation);
            txtCode->setFocus();
            return;
        }
        orl::db::Connection &cn = *module1::Connection;
        // The log line and the row stand or fall together.
        orl::db::Transaction tx(cn);
        // The save writes the classification it opened: one deleted at
        // another workstation meanwhile is not made again, one added there
        // meanwhile not overwritten.
        if (const bool held = codeExists(code); held == adding_) {
            // The test above refuses when both flags are equal: true and true is a new code that
            // is now on file, false and false an opened one that is gone. The rollback comes
            // before the message, so the transaction is not kept open while the box waits for the
            // user.
            tx.rollback();
            orl::forms::MsgBox(adding_ ? QStringLiteral("Classification already exists!")
                                       : QStringLiteral("Classification '") + code +
                                             QStringLiteral("' is no longer on file: it has been deleted. Nothing was saved."),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            if (adding_)
                txtCode->setFocus();
            return;
        }
        // A copy older than a save made at another workstation since it was opened is not written over it.
        if (const QString changed = adding_ ? QString() : stamp_.changedRefusal(); !changed.isEmpty()) {
            tx.rollback();
            orl::forms::MsgBox(changed, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return;
        }
        SaveAcctClass(code);
        cn.Call(QStringLiteral("sp_Update_AcctClass"),
                {code, txtDescription->text(), chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I")});
        // Keep the order: the stamp is advanced inside the transaction, after the row is written,
        // and told of the commit only once that is done.
        stamp_.advance(code);
        tx.commit();
        stamp_.committed();
        orl::forms::MsgBox(QStringLiteral("Account Code Classification updated."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
    }
    // Cancel and a finished save both end here. Going to the List tab runs tabAcct_Click, which
    // enables Close and Add again; adding_ and the code box are put back so that a later save is
    // not taken for a new code.
    UpdateList();
    tabAcct->setCurrentIndex(0);
    adding_ = false;
    setCodeEditable(false);
    ORL_ENDS;
}

void frmBuildAcctClass::cmdOption_Click(int index)
{
    ORL_PROC("frmBuildAcctClass.cmdOption_Click");
    switch (index) {
    case 0:
        close();
        break;
    case 1:
        // The tab must be switched first. When the tab changes, tabAcct_Click loads the row
        // selected in the list, sets adding_ to false, locks the code box and enables Add; the
        // steps after it overwrite all of that. In the other order the new entry would be replaced
        // by the selected row.
        tabAcct->setCurrentIndex(1);
        ColumnSizes::showStored(txtCode, GetNewCode(), ColumnSizes::ClassID);
        txtDescription->clear();
        chkActive->setChecked(true);
        // A new entry has no stored row to compare with, so the stamp of a row opened before is
        // dropped.
        stamp_.clear();
        adding_ = true;
        setCodeEditable(true);
        cmdOption_1->setEnabled(false);
        txtCode->setFocus();
        break;
    case 2:
        DeleteCode();
        break;
    default:
        // Print and Help have nothing to do.
        break;
    }
    ORL_ENDS;
}

// Deletes the selected classification if no account uses it, otherwise offers to set it inactive.
// Without a selected row it does nothing.
void frmBuildAcctClass::DeleteCode()
{
    ORL_PROC("frmBuildAcctClass.DeleteCode");
    QTreeWidgetItem *row = lvwList->selectedRow();
    if (!row)
        return;
    const QString code = row->text(kColClassID);
    orl::db::Connection &cn = *module1::Connection;
    // Counts the accounts that carry this code. Deleting it would leave them pointing at a
    // classification that is not on file.
    orl::db::Recordset rs =
        cn.Open(QStringLiteral("SELECT COUNT(*) AS N FROM ACCTCODE WHERE Classification = ?"), {code});
    const bool inUse = !rs.eof() && rs.Fields(QStringLiteral("N")).toInt() > 0;
    if (!inUse) {
        // The second button is the default, so a hasty Enter deletes nothing. The transaction
        // starts after the answer, and the log line and the deletion are committed together.
        if (orl::forms::MsgBox(QStringLiteral("Are you sure you want to delete Code ") + code + u'?', orl::forms::YesNo | orl::forms::DefaultButton2,
                               orl::forms::Icon::Exclamation, QStringLiteral("Warning!")) != orl::forms::Yes)
            return;
        orl::db::Transaction tx(cn);
        module1::SaveUserLog(QStringLiteral("Deleted COA | Acct Code Classification: ") + code);
        cn.Execute(QStringLiteral("DELETE FROM AcctCodeClass WHERE ClassID = ?"), {code});
        tx.commit();
        UpdateList();
        return;
    }
    if (orl::forms::MsgBox(QStringLiteral("Cannot delete Code ") + code + QStringLiteral(" because it is being used. ") +
                               QStringLiteral("Would you like to set this code as inactive instead?"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Question) != orl::forms::Yes)
        return;
    {
        orl::forms::Hourglass wait;
        orl::db::Transaction tx(cn);
        // The row stays, so accounts that use it still find their classification; with a status
        // other than "A" the list marks it as not active.
        cn.Execute(QStringLiteral("UPDATE AcctCodeClass SET Status = 'I' WHERE ClassID = ?"), {code});
        module1::SaveUserLog(QStringLiteral("Set COA | Acct Code Classification: ") + code +
                             QStringLiteral("as INACTIVE"));
        tx.commit();
        UpdateList();
    }
    ORL_RAISES;
}
