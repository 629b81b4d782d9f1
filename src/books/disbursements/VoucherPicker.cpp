/*
 * Builds and serves the voucher and journal pages used when a payable amount is applied to AP
 * vouchers. The functions keep no state of their own: they work on the grids, tabs and total box
 * passed to them, which addPagesAndCommands creates. The journal grid needs its headings from
 * initJournalGrid, then resetGrid before loadJournalLines fills it. Tab position 1 is the journal
 * page throughout, so the order in which the pages are added matters to showLeftToPay and
 * journalRowRemoved.
 */
#include "books/disbursements/VoucherPicker.h"

#include "books/GridHeadings.h"
#include "controls/ctlGrid.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace vpicker {

Pages addPagesAndCommands(QWidget *owner, QVBoxLayout *outer, const QString &journalTitle)
{
    // The struct carries plain pointers and owns nothing; the widgets belong to their Qt parents
    // and go when the owner goes, so the caller must not delete them through it.
    Pages p{};
    p.tabs = new QTabWidget(owner);
    p.tabs->setObjectName(QStringLiteral("tabVoucher"));
    p.vouchers = new QGroupBox(QStringLiteral("AP Vouchers"), p.tabs);
    auto *v0 = new QVBoxLayout(p.vouchers);
    p.vouchersGrid = new ctlGrid(p.vouchers);
    p.vouchersGrid->setObjectName(QStringLiteral("grdVoucher"));
    p.vouchersGrid->setMinimumSize(720, 160);
    v0->addWidget(p.vouchersGrid, 1);
    auto *tot = new QHBoxLayout;
    tot->addStretch();
    tot->addWidget(new QLabel(QStringLiteral("Total amount to pay"), p.vouchers));
    p.total = new QLineEdit(p.vouchers);
    p.total->setObjectName(QStringLiteral("txtTotal"));
    p.total->setReadOnly(true);
    p.total->setAlignment(Qt::AlignRight);
    tot->addWidget(p.total);
    v0->addLayout(tot);
    p.tabs->addTab(p.vouchers, QStringLiteral("AP Vouchers To Pay"));
    p.journal = new QGroupBox(journalTitle, p.tabs);
    auto *v1 = new QVBoxLayout(p.journal);
    p.journalGrid = new ctlGrid(p.journal);
    p.journalGrid->setObjectName(QStringLiteral("grdAccounts"));
    p.journalGrid->setMinimumSize(720, 160);
    v1->addWidget(p.journalGrid, 1);
    // Added second, hence index 1, the number the functions below test for and switch to.
    p.tabs->addTab(p.journal, QStringLiteral("Account Entries"));
    outer->addWidget(p.tabs, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    p.save = new QPushButton(QStringLiteral("&Save"), owner);
    p.ignore = new QPushButton(QStringLiteral("&Ignore"), owner);
    p.close = new QPushButton(QStringLiteral("&Close"), owner);
    p.deleteRow = new QPushButton(QStringLiteral("&Delete Row"), owner);
    // In a dialog a push button is auto-default, and Enter in a field could press one; turning
    // this off keeps Enter from saving or closing by accident.
    for (QPushButton *b : {p.save, p.ignore, p.close, p.deleteRow}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    // Without this, a field whose check fails could hold the user in the window when they want to
    // drop the entry or leave.
    for (QWidget *w : std::initializer_list<QWidget *>{p.ignore, p.close})
        orl::forms::setCausesValidation(w, false);
    return p;
}

bool mayUseRegister()
{
    // A missing UserAccess object counts as no right, so the register stays shut until one is set.
    if (module1::UserAccess && module1::UserAccess->CanAccess(QStringLiteral("AP7")))
        return true;
    orl::forms::MsgBox(QStringLiteral("You have no access to the vouchers payable register."), orl::forms::OKOnly,
                       Icon::Exclamation);
    return false;
}

void resetGrid(ctlGrid *grid)
{
    // Row 0 is the heading row, so two rows make one line of data. Its cells are blanked one by
    // one so that no text of the previous document stays in it.
    grid->setRows(2);
    for (qint16 c = 0; c < grid->Cols(); ++c)
        grid->SetText(1, c, QString());
    grid->setRow(1);
}

QString amountOrBlank(const orl::db::Field &field)
{
    // Null and zero stay distinct: a line with no stored debit shows an empty cell, while a stored
    // zero is formatted as an amount.
    return field.IsNull() ? QString() : module1::FormatAmount(field.toMoney());
}

void initJournalGrid(ctlGrid *grid)
{
    // The position of a heading is its column number, so the list has to follow JournalCol: eight
    // entries for columns 0 to 7. The zero widths hide column 0 and the subsidiary flag and title
    // in 6 and 7, which are kept for code to read.
    books::setHeadings(grid, {{"", 0}, {"Code", 1500}, {"Department", 1000}, {"Description", 3720}, {"Debit", 2010},
                              {"Credit", 1830}, {"", 0}, {"", 0}});
    grid->setRows(2);
}

void loadJournalLines(ctlGrid *grid, orl::db::Recordset &lines)
{
    // Starts below the headings and adds a row only when the next line has none: from two rows,
    // three lines end with four. Rows are not taken away here, so a grid left unemptied would keep
    // old lines below a shorter journal.
    for (qint16 r = 1; !lines.eof(); lines.MoveNext(), ++r) {
        if (r >= grid->Rows())
            grid->setRows(qint16(r + 1));
        const QString code = lines.text(QStringLiteral("Code"));
        grid->SetText(r, jlCode, code);
        grid->SetText(r, jlDept, lines.text(QStringLiteral("Dept")));
        grid->SetText(r, jlDesc, lines.text(QStringLiteral("Description")));
        grid->SetText(r, jlDebit, amountOrBlank(lines.Fields(QStringLiteral("Debit"))));
        grid->SetText(r, jlCredit, amountOrBlank(lines.Fields(QStringLiteral("Credit"))));
        // A fresh object for each line, so that nothing found for the previous code carries over;
        // a code not found leaves both hidden cells empty.
        clsAccount account;
        account.Search(code, QStringLiteral("ALL"));
        grid->SetText(r, jlSubsidiary, account.Found ? QString::number(account.Subsidiary) : QString());
        grid->SetText(r, jlTitle, account.Found ? account.AccountTitle : QString());
    }
}

void showLeftToPay(ctlGrid *grid, QTabWidget *tabs, QLineEdit *total, Money paid, const PayColumns &c)
{
    total->setText(module1::FormatAmount(paid));
    const qint16 r = grid->Row();
    // What is left comes from the voucher's own open balance, not from the balance cell, so typing
    // a payment twice does not deduct it twice: 1000 open with 400 typed gives 600, and correcting
    // 400 to 300 gives 700.
    if (!grid->GetText(r, c.apv).isEmpty() || !grid->GetText(r, c.pay).isEmpty())
        grid->SetText(r, c.balance,
                      module1::FormatAmount(module1::Value(grid->GetText(r, c.apvBalance)) -
                                            module1::Value(grid->GetText(r, c.pay))));
    else
        tabs->setCurrentIndex(1);
}

bool changesIgnored()
{
    // The second button, No, is the default, so a hasty Enter keeps the changes.
    return orl::forms::MsgBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes?"),
                              orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Question) == orl::forms::Yes;
}

bool journalRowRemoved(QTabWidget *tabs, ctlGrid *grid)
{
    // Refuses before asking when the journal page is not in front or the current row is the
    // heading row.
    if (tabs->currentIndex() != 1 || grid->Row() < 1)
        return false;
    if (orl::forms::MsgBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::YesNo, Icon::None,
                           QStringLiteral("Warning!")) != orl::forms::Yes)
        return false;
    grid->RemoveRow(grid->Row());
    return true;
}

} // namespace vpicker
