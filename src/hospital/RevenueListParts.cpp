/*
 * Builds the widgets of the revenue windows and carries a row's links between the database, the
 * list, the edit boxes and the write. showStoredLinks fills a list row from a recordset, editLinks
 * copies it into the boxes, readLinks turns the boxes into a LinkRow, and showSavedLinks puts the
 * result back without another read. ListWindow holds the list and one save stamp: setList must
 * come before a row is looked up, setStamps before readStamps, and openStamp before a save. Writes
 * go through writeOrRefuse, which commits only on an empty refusal.
 */
#include "hospital/RevenueListParts.h"

#include "core/module1.h"
#include "core/module1_windows.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using orl::forms::tx;

namespace hospital::revenue {

QLabel *addHeading(QBoxLayout *into, const QString &text, int stretch)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("lblSTitle"));
    QFont heading = label->font();
    heading.setPointSize(14);
    heading.setBold(true);
    label->setFont(heading);
    into->addWidget(label, stretch);
    return label;
}

QPushButton *makeButton(const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QTreeWidget *addListRow(QBoxLayout *outer, const QString &name, int widthTwips,
                        std::initializer_list<ListButton> buttons)
{
    auto *row = new QHBoxLayout;
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setMinimumSize(tx(widthTwips), orl::forms::ty(3000));
    row->addWidget(list, 1);
    auto *column = new QVBoxLayout;
    // The new button is stored through into, straight in the window's own pointer, so into must
    // not be null.
    for (const ListButton &b : buttons)
        column->addWidget(*b.into = makeButton(QString::fromUtf8(b.caption), QString::fromUtf8(b.name)));
    column->addStretch();
    row->addLayout(column);
    outer->addLayout(row, 1);
    return list;
}

// A QPushButton in a QDialog is auto-default and would take Enter. Only buttons already under the
// window are found, so call this after their layouts are installed.
void noDefaultButtons(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

ListWindow::ListWindow(QWidget *parent) : QDialog(parent) {}

void ListWindow::setList(QTreeWidget *list, int keyColumn)
{
    list_ = list;
    keyColumn_ = keyColumn;
}

QTreeWidgetItem *ListWindow::selectedRow() const
{
    const QList<QTreeWidgetItem *> rows = list_->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

// The comparison is exact, case and blanks included, and the first of two equal keys wins.
QTreeWidgetItem *ListWindow::rowOf(const QString &key) const
{
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->text(keyColumn_) == key)
            return list_->topLevelItem(i);
    return nullptr;
}

void ListWindow::setStamps(const QString &table, const QString &label)
{
    stamp_ = module1::SaveStamp(table, label);
}

// Read ahead of the list, so that a save falling between the two reads leaves an older stamp here
// and is noticed, not missed. Without a table nothing is read.
void ListWindow::readStamps()
{
    if (!stamp_.table().isEmpty())
        listStamps_ = module1::SaveStamp::readAll(stamp_.table());
}

// Blanks at the ends of the key do not count in the lookup, and a row without a stamp opens with
// 0. stampKey_ keeps the key as given, for stampSaved.
void ListWindow::openStamp(const QString &key, const QString &shown)
{
    stampKey_ = key;
    stamp_.loadSeen(key, listStamps_.value(key.trimmed(), 0), shown);
}

// Keeps the list's stamp in step with our own save; otherwise opening the same row again would
// start from the stamp before it. The key is trimmed as in openStamp.
void ListWindow::stampCommitted()
{
    stamp_.committed();
    if (const std::optional<qint64> held = stamp_.held())
        listStamps_.insert(stampKey_.trimmed(), *held);
}

// The separator keeps pairs apart: code "1" with item "23" and code "12" with item "3" would
// otherwise both give "123".
QString ListWindow::itemKey(const QString &code, const QString &item)
{
    return code + QChar(0x1f) + item;
}

// close() raises a closeEvent, so a window can still refuse to go.
void ListWindow::escape()
{
    close();
}

// Plain Esc goes to escape() and not to QDialog's own reject; Enter is dropped here, and other
// keys pass on to QDialog.
void ListWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        escape();
        return;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        QDialog::keyPressEvent(e);
}

void ListWindow::showEvent(QShowEvent *e)
{
    // The flag is set before firstShow runs, so a show event raised during it cannot start it
    // twice. Hiding and showing the window again does not repeat it.
    if (!shown_) {
        shown_ = true;
        firstShow();
    }
    QDialog::showEvent(e);
}

LinkTab makeLinkTab()
{
    LinkTab t;
    t.tabs = new QTabWidget;
    t.tabs->setObjectName(QStringLiteral("tabOptions"));
    t.frame = new QGroupBox;
    t.frame->setObjectName(QStringLiteral("fraOptions"));
    t.grid = new QGridLayout(t.frame);
    t.grid->setColumnStretch(3, 1);
    return t;
}

ReadersFee addReadersFeeTab(QTabWidget *tabs)
{
    ReadersFee f;
    f.frame = new QGroupBox;
    f.frame->setObjectName(QStringLiteral("fraOptions2"));
    auto *rf = new QGridLayout(f.frame);
    f.percent = new QLineEdit;
    f.percent->setObjectName(QStringLiteral("txtRFAmountPercent"));
    f.fixed = new QLineEdit;
    f.fixed->setObjectName(QStringLiteral("txtRFAmountFixed"));
    rf->addWidget(new QLabel(QStringLiteral("RF %")), 0, 0);
    rf->addWidget(f.percent, 0, 1);
    rf->addWidget(new QLabel(QStringLiteral("RF Fixed Amt")), 1, 0);
    rf->addWidget(f.fixed, 1, 1);
    // The empty row and column take the spare room and hold the boxes in the top left corner.
    rf->setRowStretch(2, 1);
    rf->setColumnStretch(2, 1);
    addPercentCheck(f.percent);
    addFixedCheck(f.fixed);
    tabs->addTab(f.frame, QStringLiteral("Readers Fee"));
    return f;
}

namespace {
SaveButtons makeSaveButtons(const QString &ignoreName)
{
    return {makeButton(QStringLiteral("&Save"), QStringLiteral("cmdSave")),
            makeButton(QStringLiteral("&Don't Save"), ignoreName)};
}
} // namespace

SaveButtons addSaveColumn(QHBoxLayout *row)
{
    const SaveButtons b = makeSaveButtons(QStringLiteral("cmdIgnore"));
    auto *column = new QVBoxLayout;
    column->addWidget(b.save);
    column->addWidget(b.ignore);
    column->addStretch();
    row->addLayout(column);
    return b;
}

// Builds the fields, then copies their widgets into the members the windows use. The discount
// field's description gets no member; it is reached through the returned fields.
LinkFields LinkEditor::buildLinkEditor(QWidget *owner, QBoxLayout *outer, const LinkFieldNames &names,
                                       const std::function<void(QGridLayout *)> &moreRows)
{
    auto *editRow = new QHBoxLayout;
    const LinkTab links = makeLinkTab();
    tabOptions = links.tabs, fraOptions = links.frame;
    const LinkFields fields = addLinkFields(owner, links.grid, names);
    txtCode = fields.in->box, txtDesc = fields.in->description, cmdSearch = fields.in->button;
    txtCode2 = fields.out->box, txtDesc2 = fields.out->description, cmdSearch2 = fields.out->button;
    txtCode3 = fields.cash->box, txtDesc3 = fields.cash->description, cmdSearch3 = fields.cash->button;
    txtDept = fields.dept->box, txtDeptName = fields.dept->description, cmdDept = fields.dept->button;
    txtDisc = fields.disc->box, cmdDisc = fields.disc->button;
    if (moreRows)
        moreRows(links.grid);
    // "Accounts" is added before "Readers Fee", which makes them tabs 0 and 1.
    tabOptions->addTab(fraOptions, QStringLiteral("Accounts"));
    const ReadersFee fee = addReadersFeeTab(tabOptions);
    fraOptions2 = fee.frame, txtRFAmountPercent = fee.percent, txtRFAmountFixed = fee.fixed;
    editRow->addWidget(tabOptions, 1);
    const SaveButtons save = addSaveColumn(editRow);
    cmdSave = save.save, cmdIgnore = save.ignore;
    outer->addLayout(editRow);
    // Runs after the edit row has joined outer, since the save buttons have no parent before that
    // and would be missed.
    noDefaultButtons(owner);
    orl::forms::setCausesValidation(cmdIgnore, false);
    return fields;
}

// Filled by position in the order of LinkBoxes. All six are QLineEdit pointers, so the compiler
// would not notice two of them swapped.
LinkBoxes LinkEditor::linkBoxes() const
{
    return {txtCode, txtCode2, txtCode3, txtDept, txtRFAmountPercent, txtRFAmountFixed};
}

// A false from write becomes the refusal text. That text must not be empty, or writeOrRefuse would
// take the failure for a success and commit.
bool writeHeldRow(const std::function<bool(orl::db::Connection &)> &write, const QString &refusal)
{
    return writeOrRefuse([&](orl::db::Connection &cn) -> QString { return write(cn) ? QString() : refusal; });
}

bool writeOrRefuse(const std::function<QString(orl::db::Connection &)> &write)
{
    QString refusal;
    {
        // The block ends the transaction first and the busy cursor second, both before the message
        // below, so neither is held while the user reads. The local tx hides the forms function of
        // that name.
        orl::forms::Hourglass wait;
        orl::db::Transaction tx(*module1::Connection);
        refusal = write(*module1::Connection);
        if (refusal.isEmpty())
            tx.commit();
    }
    if (!refusal.isEmpty())
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    return refusal.isEmpty();
}

// countSql must call its count N, and key binds in the order of its placeholders.
bool stillOnFile(orl::db::Connection &cn, const QString &countSql, const QVariantList &key)
{
    return cn.Open(countSql, key).Fields(QStringLiteral("N")).toInt() != 0;
}

AccountRow addAccountRow(QGroupBox *frame, const QString &ignoreName, bool lockTitle)
{
    // The row becomes the frame's own layout, so the frame must come without one.
    auto *edit = new QHBoxLayout(frame);
    AccountRow a;
    a.code = new QLineEdit;
    a.code->setObjectName(QStringLiteral("txtCode"));
    a.code->setFixedWidth(tx(1500));
    a.search = makeButton(QStringLiteral("..."), QStringLiteral("cmdSearch"));
    a.search->setFixedWidth(tx(450));
    a.title = new QLineEdit;
    a.title->setObjectName(QStringLiteral("txtDesc"));
    if (lockTitle)
        module1::LockTextBox(a.title, true);
    a.buttons = makeSaveButtons(ignoreName);
    edit->addWidget(a.code);
    edit->addWidget(a.search);
    edit->addWidget(a.title, 1);
    edit->addWidget(a.buttons.save);
    edit->addWidget(a.buttons.ignore);
    return a;
}

// When nothing is picked, both boxes and the focus stay as they were.
bool pickAccount(const QString &typed, QLineEdit *code, QLineEdit *title, QWidget *next)
{
    clsAccount account;
    if (!account.Validate(typed, QStringLiteral("ALL")))
        return false;
    code->setText(account.AccountCode);
    title->setText(account.AccountTitle);
    next->setFocus();
    return true;
}

// code and title are cleared first, so a refusal never leaves an earlier account in them. True
// with an empty code means no account was typed; a box of blanks only is not empty and is
// searched. On success the code is the account's own, not the typed text.
bool chartAccount(QLineEdit *box, QString &code, QString &title)
{
    code.clear();
    title.clear();
    if (box->text().isEmpty())
        return true;
    clsAccount account;
    account.Search(box->text(), QStringLiteral("ALL"));
    if (!account.Found) {
        orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        box->setFocus();
        return false;
    }
    code = account.AccountCode;
    title = account.AccountTitle;
    return true;
}

void showStoredLinks(QTreeWidgetItem *row, const LinkCols &cols, const orl::db::Recordset &rs)
{
    row->setText(cols.in, rs.text(QStringLiteral("ChargeInAcct")));
    row->setText(cols.out, rs.text(QStringLiteral("ChargeOutAcct")));
    row->setText(cols.cash, rs.text(QStringLiteral("CashAcct")));
    row->setText(cols.dept, rs.text(QStringLiteral("Dept")));
    // The fees are passed on as raw values, not text, so that percentText and fixedText can tell
    // NULL from a number.
    row->setText(cols.percent, percentText(rs.Fields(QStringLiteral("RFAmountPercent")).Value()));
    row->setText(cols.fixed, fixedText(rs.Fields(QStringLiteral("RFAmountFixed")).Value()));
}

// The fee boxes get the list's text, which readLinks later hands to percentValue and fixedValue; a
// change to the list's format must stay readable to both.
void editLinks(const LinkBoxes &boxes, const QTreeWidgetItem *row, const LinkCols &cols)
{
    boxes.in->setText(row->text(cols.in));
    boxes.out->setText(row->text(cols.out));
    boxes.cash->setText(row->text(cols.cash));
    boxes.dept->setText(row->text(cols.dept));
    boxes.percent->setText(row->text(cols.percent));
    boxes.fixed->setText(row->text(cols.fixed));
}

// Sets the six link values only. The IDs are the caller's to fill, as are classification and
// discount, whose columns are left unwritten while unset.
void readLinks(LinkRow &r, const LinkBoxes &boxes)
{
    r.chargeIn = boxes.in->text();
    r.chargeOut = boxes.out->text();
    r.cash = boxes.cash->text();
    r.dept = boxes.dept->text();
    r.percent = percentValue(boxes.percent->text());
    r.fixed = fixedValue(boxes.fixed->text());
}

// The fees come from the boxes because r holds them as values to store, not as text. Call this
// before the boxes are cleared or loaded with another row.
void showSavedLinks(QTreeWidgetItem *row, const LinkCols &cols, const LinkRow &r, const LinkBoxes &boxes)
{
    row->setText(cols.in, r.chargeIn);
    row->setText(cols.out, r.chargeOut);
    row->setText(cols.cash, r.cash);
    row->setText(cols.dept, r.dept);
    row->setText(cols.percent, boxes.percent->text());
    row->setText(cols.fixed, boxes.fixed->text());
}

} // namespace hospital::revenue
