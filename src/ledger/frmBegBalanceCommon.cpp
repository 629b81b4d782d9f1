/*
 * Gives the beginning-balance entry windows their common steps: laying out and filling a grid,
 * checking and totalling typed amounts, asking before input is dropped, and writing a save as one
 * transaction. A window builds its grid with initGrid, fills it through loadLines and may keep the
 * text from stateOf to compare when saving. On a save, the checks made outside the transaction
 * show their own message and put the focus back, while those made inside throw a Refusal. Such a
 * Refusal has to be thrown from the writes given to saveInTransaction, which catches it and turns
 * it into a message. Nothing changeable is kept here between calls: the widgets and mostly the
 * connection come from the caller, though stateOf reads through module1::Connection.
 */
#include "ledger/frmBegBalanceCommon.h"

#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/base/NumberText.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Closing.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "server/ledger/begbalrows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QRegularExpression>

namespace begbal {

using orl::Money;

int yearOf(const QString &text)
{
    // Four plain digits leave toInt nothing to fail on, so 0 is free to mean refused: " 2024 "
    // gives 2024, while "24" and "1998" both give 0.
    static const QRegularExpression four(QStringLiteral("^[0-9]{4}$"));
    const QString t = text.trimmed();
    if (!four.match(t).hasMatch())
        return 0;
    const int y = t.toInt();
    return y >= 1999 ? y : 0;
}

bool checkAmountEntry(ctlGrid *grid)
{
    const QString text = grid->TextEntry().trimmed();
    if (text.isEmpty())
        return true;
    const orl::NumberRead<Money> read = module1::ReadAmount(text);
    // Asked before the general test so that an amount too long gets its own message instead of
    // "Invalid Input!".
    if (read.status == orl::NumberStatus::TooLarge) {
        orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    if (!read.ok()) {
        orl::forms::MsgBox(QStringLiteral("Invalid Input!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    // Cents are what is stored; the cell shows what will be.
    grid->setTextEntry(module1::FormatAmount(read.value.roundHalfEven(2)));
    return true;
}

std::optional<Totals> columnTotals(const ctlGrid *grid, qint16 keyCol, qint16 debitCol, qint16 creditCol)
{
    Totals t;
    // Row 0 holds the captions, so the lines start at 1.
    for (qint16 r = 1; r < grid->Rows(); ++r) {
        if (keyCol >= 0 && grid->GetText(r, keyCol).trimmed().isEmpty())
            continue;
        // A cell that does not read as an amount counts as zero. The sums go through plus, which
        // comes back empty on overflow, and one such sum gives up the whole total.
        const auto d = t.debit.plus(module1::RegionalAmount(grid->GetText(r, debitCol)).value_or(Money()));
        const auto c = t.credit.plus(module1::RegionalAmount(grid->GetText(r, creditCol)).value_or(Money()));
        if (!d || !c)
            return std::nullopt;
        t.debit = *d;
        t.credit = *c;
    }
    // Both sums can fit while their difference does not, as with a large positive debit and a
    // large negative credit. Trying it here lets showTotals subtract without a check of its own.
    if (!t.debit.minus(t.credit))
        return std::nullopt;
    return t;
}

void showTotals(const std::optional<Totals> &t, QLineEdit *debits, QLineEdit *credits, QLineEdit *difference)
{
    // The boxes are emptied before the message so that the former totals do not stand beside it as
    // if they still held.
    if (!t) {
        for (QLineEdit *e : {debits, credits, difference})
            e->clear();
        orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    debits->setText(module1::FormatAmount(t->debit));
    credits->setText(module1::FormatAmount(t->credit));
    difference->setText(module1::FormatAmount(t->debit - t->credit));
}

void clearGrid(ctlGrid *grid)
{
    // Two rows are the header and one line. That line may still hold text, so each of its cells is
    // blanked as well, column 0 included.
    grid->setRows(2);
    for (qint16 c = 0; c < grid->Cols(); ++c)
        grid->SetText(1, c, QString());
    grid->setRow(1);
    grid->setCol(1);
}

namespace {
class StaleFocusFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        // Returning true stops the event. A FocusIn that arrives when the focus is already on
        // another widget is the stale one; a real arrival finds the grid view focused and goes
        // through.
        return event->type() == QEvent::FocusIn && QApplication::focusWidget() != obj;
    }
};
} // namespace

void dropStaleGridFocus(ctlGrid *grid)
{
    // The filter is a child of the grid and is deleted with it.
    grid->grdGrid()->installEventFilter(new StaleFocusFilter(grid));
}

QString stateOf(const QString &sql, const QVariantList &values)
{
    // Rows are joined in the order they are read, so the query needs a fixed ORDER BY, or
    // unchanged rows could give a different text. The separators keep the cells "1", "23" apart
    // from "12", "3", which would otherwise both read "123".
    orl::db::Recordset rs = module1::Connection->Open(sql, values);
    QStringList rows;
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.FieldCount(); ++c)
            cells << rs.Fields(c).toString();
        rows << cells.join(u'\x1f');
    }
    return rows.join(u'\x1e');
}

QString shown(Money amount)
{
    return module1::FormatAmount(amount);
}

void initGrid(ctlGrid *grid, qint16 colCount, std::initializer_list<Column> cols)
{
    grid->setCols(colCount);
    grid->setRows(2);
    for (const Column &c : cols) {
        grid->SetColWidth(c.col, c.width);
        grid->SetText(0, c.col, QString::fromLatin1(c.caption));
        grid->SetColumnFilter(c.col, c.filter);
        grid->SetColumnLock(c.col, c.locked);
    }
}

qint16 nextRow(ctlGrid *grid, qint16 row)
{
    ++row;
    // Rows() counts the header. After clearGrid there are 2 rows: going from row 0 to 1 needs no
    // growth, going from 1 to 2 makes it 3.
    if (row >= grid->Rows())
        grid->setRows(qint16(row + 1));
    return row;
}

void loadLines(ctlGrid *grid, orl::db::Recordset &rs, std::initializer_list<Source> sources)
{
    clearGrid(grid);
    // Starting at the header makes the first record fill the blank line left by clearGrid. With no
    // records that blank line stays, ready for typing.
    qint16 row = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        row = nextRow(grid, row);
        for (const Source &s : sources) {
            const QString field = QString::fromLatin1(s.field);
            grid->SetText(row, s.col, s.amount ? shown(rs.Fields(field).toMoney()) : rs.text(field));
        }
    }
}

TotalBoxes addTotalsRow(QWidget *owner, QBoxLayout *outer)
{
    auto *totals = new QGridLayout;
    auto total = [owner](const char *name) {
        auto *e = new QLineEdit(owner);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    const TotalBoxes boxes{total("txtDebits"), total("txtCredits"), total("txtDifference")};
    totals->addWidget(new QLabel(QStringLiteral("Total Debit"), owner), 0, 0);
    totals->addWidget(boxes.debits, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("Total Credit"), owner), 0, 2);
    totals->addWidget(boxes.credits, 0, 3);
    totals->addWidget(new QLabel(QStringLiteral("Difference"), owner), 0, 4);
    totals->addWidget(boxes.difference, 0, 5);
    outer->addLayout(totals);
    return boxes;
}

void addOptionButtons(QWidget *owner, QBoxLayout *outer, QPushButton *(&buttons)[3], std::function<void(int)> click)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    const char *captions[3] = {"&Save", "&Ignore", "&Close"};
    for (int i = 0; i < 3; ++i) {
        // The position is the index handed to click: 0 Save, 1 Ignore, 2 Close. ignoreOrClose
        // depends on these numbers, so the captions cannot be reordered alone.
        buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), owner);
        buttons[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
        // then press one of them.
        buttons[i]->setAutoDefault(false);
        row->addWidget(buttons[i]);
        QObject::connect(buttons[i], &QPushButton::clicked, owner,
                         orl::trail::guarded([click, i](auto &&...) { click(i); }));
    }
    outer->addLayout(row);
    // Esc and the close box leave by Close, which asks first.
    orl::forms::closeThrough(owner, orl::trail::guarded([click](auto &&...) { click(2); }));
    // A field whose entry is refused must not keep the user from dropping the entry or leaving;
    // Save keeps the check.
    orl::forms::setCausesValidation(buttons[1], false);
    orl::forms::setCausesValidation(buttons[2], false);
}

bool confirmIgnore()
{
    // The second button, No, is the default, so a stray Enter keeps what was typed.
    return orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to ignore?"),
                              orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                              QStringLiteral("Warning!")) == orl::forms::Yes;
}

bool confirmClose()
{
    return orl::forms::MsgBox(QStringLiteral("Changes will not be saved! Do you wish to close?"),
                              orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                              QStringLiteral("Warning!")) == orl::forms::Yes;
}

void ignoreOrClose(QDialog *window, int index, QWidget *focus, const std::function<void()> &clear)
{
    // Index 0 does nothing here; the caller handles Save itself. A declined Ignore returns without
    // moving the focus, a declined Close puts it in the given field.
    if (index == 1) {
        if (!confirmIgnore())
            return;
        clear();
        focus->setFocus();
    } else if (index == 2) {
        if (!confirmClose()) {
            focus->setFocus();
            return;
        }
        window->reject();
    }
}

void refuseTotals(ctlGrid *grid, const QString &text)
{
    orl::forms::MsgBox(text, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    grid->setFocus();
}

QString untalliedMessage()
{
    return QStringLiteral("Total Debit and and Total Credit do not tally!");
}

bool confirmSave()
{
    return orl::forms::MsgBox(QStringLiteral("Do you want to save details?"),
                              orl::forms::YesNo | orl::forms::DefaultButton2,
                              orl::forms::Icon::Information) == orl::forms::Yes;
}

void refuseLine(ctlGrid *grid, qint16 row, qint16 col, const QString &text)
{
    orl::forms::MsgBox(text, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    grid->setRow(row);
    grid->setCol(col);
    grid->setFocus();
}

bool yearHasRows(orl::db::Connection &cn, const QString &year)
{
    return orl::server::ledger::BegBalanceRows::yearly(year).any(cn);
}

void refuseIfForwarded(orl::db::Connection &cn, int year)
{
    if (!cn.Open(QStringLiteral("SELECT 1 FROM GLYearPosting WHERE Year = ? AND Kind = 'FB'"), {year}).eof())
        throw Refusal{QStringLiteral("The balances forwarded to ") + QString::number(year) +
                      QStringLiteral(" are already posted; its beginning balances can no longer be changed.")};
}

void refuseIfMonthPosted(orl::db::Connection &cn, const QString &period)
{
    // One row is enough to close the month, whichever book it came from.
    if (!cn.Open(QStringLiteral("SELECT 1 FROM GL WHERE Period = ? AND BatchType = 'BB' LIMIT 1"), {period}).eof())
        throw Refusal{QStringLiteral("The beginning balances of ") + period +
                      QStringLiteral(" are already posted to the ledger; the month is closed.")};
}

Refusal changedMeanwhile(const QString &what, const QString &again)
{
    return Refusal{QStringLiteral("The beginning balances of ") + what +
                   QStringLiteral(" were changed on another workstation since they were loaded. "
                                  "Nothing was saved; enter the ") +
                   again + QStringLiteral(" again to see them.")};
}

bool saveInTransaction(orl::db::Connection &cn, const std::function<void()> &writes)
{
    try {
        // The transaction lives inside the try block, so its destructor has run before the handler
        // shows the message, and no lock waits on the user's answer. Exceptions of other types are
        // not caught here and travel on to the caller.
        orl::db::Transaction tx(cn);
        writes();
        tx.commit();
    } catch (const Refusal &refusal) {
        orl::forms::MsgBox(refusal.text, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    return true;
}

void forEachAmountLine(const ctlGrid *grid, qint16 debitCol, qint16 creditCol,
                       const std::function<void(qint16 row, Money debit, Money credit)> &line)
{
    for (qint16 r = 1; r < grid->Rows(); ++r) {
        // Rounding comes before the zero test, so a line is judged by what would be stored: 0.004
        // becomes 0.00 and is passed over, and 0.125 becomes 0.12.
        const Money debit = module1::Value(grid->GetText(r, debitCol)).roundHalfEven(2);
        const Money credit = module1::Value(grid->GetText(r, creditCol)).roundHalfEven(2);
        if (!debit.isZero() || !credit.isZero())
            line(r, debit, credit);
    }
}

int checkYearBox(QLineEdit *box, bool &cancel)
{
    if (box->text().trimmed().isEmpty())
        return 0;
    const int year = yearOf(box->text());
    if (year == 0) {
        orl::forms::MsgBox(QStringLiteral("Invalid Year!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        cancel = true;
        return 0;
    }
    box->setText(QString::number(year));
    return year;
}

int enteredYear(QWidget *window, QLineEdit *box, std::optional<int> loaded)
{
    if (!orl::forms::validateFields(window))
        return 0;
    // Read after the field check, since that check may rewrite the box. With 2023 loaded and 2024
    // typed the year is refused, so the lines of one year are not saved under another.
    const int year = yearOf(box->text());
    if (year != 0 && (!loaded || year == *loaded))
        return year;
    orl::forms::MsgBox(QStringLiteral("Invalid Year!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    box->setFocus();
    return 0;
}

QString auditText(bool edited, const QString &what)
{
    return (edited ? QStringLiteral("Edited Beginning Balance : ") : QStringLiteral("Created Beginning Balance : ")) + what;
}

} // namespace begbal
