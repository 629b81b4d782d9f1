/*
 * Builds the widgets the AP voucher windows have in common, wires their change signals and fills
 * them from a saved voucher row. The builders give their widgets a parent, so Qt deletes them with
 * the window, and hand back the pointers the window needs later. The show functions use those
 * pointers without testing them, so the boxes must be built first. detachParts undoes the wiring
 * between the form and its children.
 */
#include "books/payables/VoucherFrame.h"

#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Seam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace payables {

// Stops every child, nested ones included, from calling back into the form. Qt deletes children
// after the form's own destructor has run, so a late event or signal could otherwise reach a
// handler whose members are already gone.
void detachParts(QObject *form)
{
    for (QObject *child : form->findChildren<QObject *>()) {
        child->removeEventFilter(form);
        QObject::disconnect(child, nullptr, form, nullptr);
    }
}

// Line edits, lists and check boxes report only what the user does, but a date or plain text box
// also calls `changed` when code sets its value, as loading a voucher does. A widget of another
// type is passed over. With `form` as the context, the connections end with it and detachParts can
// cut them.
void watchChanges(QObject *form, std::initializer_list<QWidget *> boxes, const std::function<void()> &changed)
{
    for (QWidget *box : boxes) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            QObject::connect(line, &QLineEdit::textEdited, form, changed);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
            QObject::connect(text, &QPlainTextEdit::textChanged, form, changed);
        else if (auto *list = qobject_cast<QComboBox *>(box))
            QObject::connect(list, &QComboBox::activated, form, changed);
        else if (auto *date = qobject_cast<QDateTimeEdit *>(box))
            QObject::connect(date, &QDateTimeEdit::dateTimeChanged, form, changed);
        else if (auto *check = qobject_cast<QCheckBox *>(box))
            QObject::connect(check, &QCheckBox::clicked, form, changed);
    }
}

// True means the key has been dealt with and the caller should not pass it on to the box.
bool capitalKey(QLineEdit *box, const QKeyEvent *key)
{
    // The apostrophe is swallowed: nothing is inserted, yet the key counts as handled.
    if (key->text() == u"'")
        return true;
    const QString up = key->text().toUpper();
    // Keys without text, such as arrows, and digits, signs and capitals are left to the box
    // itself. The empty test comes before at(0), which needs at least one character.
    if (key->text().isEmpty() || up == key->text() || !key->text().at(0).isLetter())
        return false;
    // The capital goes in at the cursor and replaces any selection, as typing would: "a" enters
    // "A".
    box->insert(up);
    return true;
}

ToolsMenu addToolsMenu(QWidget *form, QVBoxLayout *outer)
{
    ToolsMenu menu;
    menu.bar = new QMenuBar(form);
    QMenu *tools = menu.bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    menu.accounts = tools->addAction(QStringLiteral("&Account Codes"));
    menu.accounts->setObjectName(QStringLiteral("mnuAccount"));
    menu.accounts->setShortcut(QKeySequence(Qt::Key_F8));
    menu.vendors = tools->addAction(QStringLiteral("&Vendors"));
    menu.vendors->setObjectName(QStringLiteral("mnuVendors"));
    menu.vendors->setShortcut(QKeySequence(Qt::Key_F9));
    // Set as the layout's menu bar, it stays above the other contents and outside the layout's
    // margins.
    outer->setMenuBar(menu.bar);
    return menu;
}

// Each pair holds the address of the window's own button pointer, which is filled here, and the
// buttons stand in the order of the list.
void addButtonColumn(QWidget *form, QBoxLayout *into, std::initializer_list<std::pair<QPushButton **, QString>> buttons)
{
    auto *column = new QVBoxLayout;
    for (const auto &[button, caption] : buttons)
        *button = new QPushButton(caption, form);
    // In a dialog, an auto-default button could be pressed by Enter typed in a box, so this is
    // turned off for each.
    for (const auto &[button, caption] : buttons) {
        (*button)->setAutoDefault(false);
        (*button)->setMinimumWidth(100);
        column->addWidget(*button);
    }
    column->addStretch();
    into->addLayout(column);
}

QLabel *FrameBoxes::label(const char *text) const
{
    return new QLabel(QString::fromLatin1(text), frame);
}

QLineEdit *FrameBoxes::line(const char *name) const
{
    auto *e = new QLineEdit(frame);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QDateTimeEdit *FrameBoxes::date(const char *name, bool calendar) const
{
    auto *d = new QDateTimeEdit(frame);
    d->setObjectName(QString::fromLatin1(name));
    if (calendar)
        d->setCalendarPopup(true);
    d->setDisplayFormat(module1::Regional().dateFormat(QLocale::ShortFormat));
    return d;
}

// The caption takes the cell's own column and the box starts one to the right; the spans apply to
// the box alone. A cell at column 0 with a colSpan of 3 fills columns 1 to 3, so the next caption
// in that row can start at column 4.
void FrameBoxes::place(QGridLayout *grid, std::initializer_list<FrameCell> cells) const
{
    for (const FrameCell &c : cells) {
        grid->addWidget(label(c.caption), c.row, c.col);
        // get_if gives null when the cell holds a layout, which the other branch then takes.
        if (auto *const *w = std::get_if<QWidget *>(&c.what))
            grid->addWidget(*w, c.row, c.col + 1, c.rowSpan, c.colSpan);
        else
            grid->addLayout(std::get<QLayout *>(c.what), c.row, c.col + 1, c.rowSpan, c.colSpan);
    }
}

QLabel *addBannerBand(QWidget *form, QBoxLayout *into, const QString &caption)
{
    auto *band = new QHBoxLayout;
    auto *banner = new QLabel(caption, form);
    QFont big = banner->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    banner->setFont(big);
    // The stretch gives the caption all spare width, which pushes the state label to the right
    // edge.
    band->addWidget(banner, 1);
    auto *state = new QLabel(form);
    state->setObjectName(QStringLiteral("lblTransType"));
    state->setFont(big);
    band->addWidget(state);
    into->addLayout(band);
    return state;
}

TitleBand addTitleBand(QWidget *form, QBoxLayout *into)
{
    TitleBand band;
    auto *row = new QHBoxLayout;
    band.title = new QGroupBox(form);
    auto *b7 = new QVBoxLayout(band.title);
    auto *title = new QLabel(QStringLiteral("Accounts Payable Voucher"), band.title);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    title->setFont(tf);
    b7->addWidget(title);
    row->addWidget(band.title);
    band.state = new QGroupBox(form);
    auto *b6 = new QVBoxLayout(band.state);
    band.lblTransType = new QLabel(band.state);
    band.lblTransType->setObjectName(QStringLiteral("lblTransType"));
    band.lblTransType->setFont(tf);
    b6->addWidget(band.lblTransType);
    row->addWidget(band.state, 1);
    into->addLayout(row);
    return band;
}

// The page has the tabs as its parent but is not yet a tab: the caller has to add it, and so
// decides its caption and place.
GridPage addGridPage(QTabWidget *tabs, const QString &gridName, QSize minimum, const QString &totalCaption)
{
    GridPage p;
    p.page = new QWidget(tabs);
    p.layout = new QVBoxLayout(p.page);
    p.grid = new ctlGrid(p.page);
    p.grid->setObjectName(gridName);
    p.grid->setMinimumSize(minimum);
    p.layout->addWidget(p.grid, 1);
    // This row is not put into p.layout here. The caller has to add it, and can first place other
    // widgets in it or between it and the grid.
    p.totals = new QHBoxLayout;
    p.totals->addStretch();
    p.totals->addWidget(new QLabel(totalCaption, p.page));
    p.total = new QLabel(p.page);
    p.total->setObjectName(QStringLiteral("lblTotInvoice"));
    p.total->setMinimumWidth(110);
    p.total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p.total->setFrameShape(QFrame::Panel);
    p.totals->addWidget(p.total);
    return p;
}

GridPage addInvoicesTab(QWidget *form, QTabWidget *&tabs)
{
    tabs = new QTabWidget(form);
    tabs->setObjectName(QStringLiteral("tabVoucher"));
    return addGridPage(tabs, QStringLiteral("grdInvoice"), QSize(700, 160), QStringLiteral("  Total Invoices"));
}

// A caption and its box follow the same parameter, so neither is left standing without the other.
void showEntryOptions(clsParameters &p, const EntryOptions &boxes)
{
    boxes.typeLabel->setVisible(p.EnablePayableTypeEntryInAP());
    boxes.type->setVisible(p.EnablePayableTypeEntryInAP());
    boxes.termsLabel->setVisible(p.EnableTermsEntryInAP());
    boxes.terms->setVisible(p.EnableTermsEntryInAP());
    boxes.dueLabel->setVisible(p.EnableDueDateEntryInAP());
    boxes.due->setVisible(p.EnableDueDateEntryInAP());
}

// Unlike addGridPage, this adds the finished page to the tabs itself, so the order of calls sets
// the order of the tabs.
AdvancesTab addAdvancesTab(QTabWidget *tabs, const QString &caption)
{
    AdvancesTab tab;
    tab.page = new QWidget(tabs);
    auto *va = new QVBoxLayout(tab.page);
    tab.list = new QTreeWidget(tab.page);
    tab.list->setObjectName(QStringLiteral("lvwAdvances"));
    tab.list->setRootIsDecorated(false);
    tab.list->setSelectionMode(QAbstractItemView::SingleSelection);
    va->addWidget(tab.list, 1);
    auto *adv = new QHBoxLayout;
    tab.changeAmount = new QPushButton(QStringLiteral("Change amount to apply"), tab.page);
    tab.changeAmount->setAutoDefault(false);
    adv->addWidget(tab.changeAmount);
    adv->addStretch();
    tab.applied = new QLineEdit(tab.page);
    tab.applied->setAlignment(Qt::AlignRight);
    adv->addWidget(tab.applied);
    va->addLayout(adv);
    tabs->addTab(tab.page, caption);
    return tab;
}

void addAttachedDocuments(QWidget *page, QGridLayout *grid, int firstRow, QCheckBox *(&chkDocs)[6],
                          QLineEdit *&txtOthers)
{
    // The heading takes the row above the boxes, so firstRow must be at least 1. With firstRow 3
    // the heading is in row 2, the boxes in rows 3 to 8, and the text box beside the last one in
    // row 8.
    grid->addWidget(new QLabel(QStringLiteral("Attached Documents :"), page), firstRow - 1, 0);
    // The order must match `flags` in showAttachedDocuments, which pairs box and column by
    // position; moving one alone would tick the wrong document.
    const char *docs[6] = {"Original Billing/Invoice", "Copy of Approved Contract", "Copy of BIR 2303 (BIR COR)",
                           "Original Official Receipt For Reimbursement", "Supporting Computation",
                           "Others (please specify)"};
    for (int i = 0; i < 6; ++i) {
        chkDocs[i] = new QCheckBox(QString::fromLatin1(docs[i]), page);
        grid->addWidget(chkDocs[i], firstRow + i, 0);
    }
    txtOthers = new QLineEdit(page);
    txtOthers->setObjectName(QStringLiteral("txtOthers"));
    grid->addWidget(txtOthers, firstRow + 5, 1);
}

void showVoucherHeader(const orl::db::Recordset &voucher, const VoucherHeaderBoxes &boxes)
{
    // Only the first ten characters are read, which leaves out a time after the date. A date that
    // cannot be read leaves the date box as it was.
    const QDate date = orl::controls::readDate(voucher.text(QStringLiteral("VoucherDate")).left(10));
    if (date.isValid())
        boxes.date->setDateTime(date.startOfDay());
    boxes.vendor->setText(voucher.text(QStringLiteral("VendorID")));
    boxes.payee->setText(voucher.text(QStringLiteral("Payee")));
    boxes.amount->setText(module1::FormatAmount(voucher.Fields(QStringLiteral("Amount")).toMoney()));
    boxes.particulars->setPlainText(voucher.text(QStringLiteral("Particular")));
}

void showAttachedDocuments(const orl::db::Recordset &voucher, QCheckBox *const (&chkDocs)[6], QLineEdit *txtOthers)
{
    const char *flags[6] = {"isOrigBilling", "isAppCont", "isBIR", "isOrigRecpt", "isSuppComp", "isOthers"};
    // Only a stored "1" ticks a box; blank or any other text clears it, so nothing stays from the
    // voucher shown before. setChecked does not emit clicked, so watchChanges takes no notice.
    for (int i = 0; i < 6; ++i)
        chkDocs[i]->setChecked(voucher.text(QString::fromLatin1(flags[i])).trimmed() == u"1");
    txtOthers->setText(voucher.text(QStringLiteral("DocOthers")));
}

bool othersNamed(const QCheckBox *others, QLineEdit *txtOthers)
{
    // The text is asked for only when the client uses the mode of payment and the last box is
    // ticked; otherwise a blank passes.
    if (!module1::Parameters().EnableModeOfPayment(module1::Client) || !others->isChecked() ||
        !txtOthers->text().isEmpty())
        return true;
    orl::forms::MsgBox(QStringLiteral("Please do not leave the field blank."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation);
    txtOthers->setFocus();
    return false;
}

} // namespace payables
