/*
 * Carries out the steps of entering a disbursement: accepting a vendor, changing what is paid on a
 * voucher, showing a saved voucher with its journal lines, filling grid cells and writing the
 * links to the vouchers paid. The functions keep no state between calls; the window passes in its
 * widgets, column numbers and callbacks. The cells themselves are the data: the amount that
 * amountToPayChanged writes as text is the kind of cell writeVoucherLinks reads back when saving.
 */
#include "books/disbursements/DisbursementEntry.h"

#include "books/disbursements/clsCDB.h"
#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/clsParameters.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"
#include "records/clsVendor.h"

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

using orl::forms::Icon;

namespace cdbbook {

// The vendor is looked up first, then the user is asked, then the Active flag is tested. Validate
// fills `vendor` before the last two steps, so after a false result it may already hold the
// refused vendor.
bool vendorAccepted(clsVendor &vendor, const QString &typed, bool askChange)
{
    if (!vendor.Validate(typed, QString()))
        return false;
    if (askChange && orl::forms::MsgBox(QStringLiteral("Do you wish to change the Vendor ID?"), orl::forms::YesNo,
                                        Icon::Question, QStringLiteral("Warning")) == orl::forms::No)
        return false;
    if (!vendor.Active) {
        orl::forms::MsgBox(vendor.Company + QStringLiteral(" (Code: ") + vendor.VendorID +
                               QStringLiteral(") was set as INACTIVE."),
                           orl::forms::OKOnly, Icon::Critical);
        return false;
    }
    return true;
}

bool vouchersToPayFound(int listed, QWidget *frame, const std::function<void()> &emptyList)
{
    if (listed > 0) {
        frame->setEnabled(true);
        return true;
    }
    emptyList();
    // A site that pays directly goes on without vouchers; the frame then keeps whatever enabled
    // state it had.
    if (module1::sw_wDirect == u"1")
        return true;
    frame->setEnabled(false);
    orl::forms::MsgBox(QStringLiteral("No APVoucher to pay. Please enter another!"), orl::forms::OKOnly, Icon::None);
    return false;
}

QString paymentParticular(const QString &voucher, bool partial, const orl::db::Recordset &rs)
{
    QString piece =
        (partial ? QStringLiteral("PARTIAL PAYMENT FOR APV NO. ") : QStringLiteral("FULL PAYMENT FOR APV NO. ")) + voucher;
    if (!rs.Fields(QStringLiteral("APTypeDesc")).IsNull())
        piece += QStringLiteral(" FOR ") + rs.text(QStringLiteral("APTypeDesc"));
    return piece;
}

bool amountToPayChanged(QTreeWidget *list, const TickColumns &c, bool &ticking)
{
    // Only a row that is current, selected and ticked can be changed; the box opens with its
    // present amount to pay.
    QTreeWidgetItem *it = list->currentItem();
    if (!it || !it->isSelected() || it->checkState(c.tick) != Qt::Checked)
        return false;
    const orl::Money answer =
        module1::Value(orl::forms::InputBox(QStringLiteral("Enter amount to pay."), QString(), it->text(c.toPay)));
    const orl::Money balance = module1::Value(it->text(c.balance));
    if (!payables::paysWithinBalance(answer, balance)) {
        orl::forms::MsgBox(QStringLiteral("Amount to Pay should not be greater than APV Balance."), orl::forms::OKOnly,
                           Icon::None);
        return false;
    }
    // Each setText makes the list emit itemChanged; the flag lets the window tell these writes
    // from a tick by the user. With a balance of 1,000.00 and an answer of 400.00, the row keeps
    // 600.00.
    ticking = true;
    it->setText(c.toPay, module1::FormatAmount(answer));
    it->setText(c.left, module1::FormatAmount(balance - answer));
    ticking = false;
    return true;
}

void setJournalList(QTreeWidget *list, const std::function<int(int)> &pixels)
{
    list->setHeaderLabels({QString(), QStringLiteral("Code"), QStringLiteral("Department"), QStringLiteral("Description"),
                           QStringLiteral("Debit"), QStringLiteral("Credit"), QString(), QString()});
    // Columns of width 0 are hidden; they hold the subsidiary flag and title that addJournalRow
    // fills in.
    const int widths[8] = {300, 1500, 1000, 3720, 2010, 1830, 0, 0};
    for (int c = 0; c < 8; ++c) {
        list->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            list->setColumnWidth(c, pixels(widths[c]));
    }
}

QTreeWidgetItem *addJournalRow(QTreeWidget *list, const clsCDBDT &line)
{
    // The columns setJournalList heads.
    enum { code = 1, dept, desc, debit, credit, sub, title };
    auto *it = new QTreeWidgetItem(list);
    it->setText(code, line.Code);
    it->setText(dept, line.Dept);
    it->setText(desc, line.Description);
    it->setText(debit, module1::FormatAmount(line.Debit));
    it->setText(credit, module1::FormatAmount(line.Credit));
    clsAccount account;
    account.Search(line.Code, QStringLiteral("ALL"));
    // A code that is not on file leaves the two hidden cells empty; the row still shows the saved
    // line.
    if (account.Found) {
        it->setText(sub, QString::number(account.Subsidiary));
        it->setText(title, account.AccountTitle);
    }
    return it;
}

// All six boxes must be set, as none is tested for null.
void showHeader(const clsCDB &voucher, const HeaderBoxes &boxes)
{
    boxes.number->setText(module1::Parameters().UsePrintCVNo() ? voucher.PrintCVNo : voucher.CVNo);
    const QDate d = orl::controls::readDate(voucher.CV_Date);
    if (d.isValid())
        boxes.date->setDate(d);
    boxes.amount->setText(module1::FormatAmount(voucher.CVAmt));
    boxes.particular->setText(voucher.Particular);
    boxes.payee->setText(voucher.Payee);
    boxes.vendor->setText(voucher.VendorID);
}

void writeVoucherLinks(orl::db::Connection &cn, const QString &cvNo, const QTreeWidget *list, const PaidColumns &c,
                       const std::function<void(const QTreeWidgetItem *)> &written)
{
    // Deleting first keeps a second save from doubling the links and drops those of rows no longer
    // paid. A link without a series counts as 'CV'. No transaction is opened here, so holding the
    // delete and the inserts together is up to the caller.
    cn.ExecuteQueued(QStringLiteral("DELETE FROM APCDB WHERE CVNo = ? AND COALESCE(CvSeries, 'CV') = 'CV'"), {cvNo});
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = list->topLevelItem(i);
        // The amount alone decides whether a row is written; its tick is not looked at.
        const orl::Money amount = module1::Value(it->text(c.toPay));
        if (amount.isZero())
            continue;
        cn.Call(QStringLiteral("sp_Insert_APCDB"), {it->text(c.voucher), cvNo, amount.toFixed(2), it->text(c.account)});
        if (written)
            written(it);
    }
}

// The code goes into the cell being edited and the rest by row and column, so `row` must be the
// row under edit. The title is stored twice because departmentAccepted later rewrites the
// description and needs the plain title to start from.
void putAccount(ctlGrid &grid, qint16 row, const JournalColumns &c, const clsAccount &account)
{
    grid.setTextEntry(account.AccountCode);
    grid.SetText(row, c.desc, account.AccountTitle);
    grid.SetText(row, c.sub, QString::number(account.Subsidiary));
    grid.SetText(row, c.title, account.AccountTitle);
}

bool departmentAccepted(ctlGrid &grid, qint16 row, const JournalColumns &c)
{
    clsCostCenter center;
    if (!center.Validate(grid.TextEntry()))
        return false;
    grid.setTextEntry(center.Code);
    // Built from the kept title, not from the present description, so that changing the department
    // again does not carry the earlier one along.
    grid.SetText(row, c.desc, center.TitleWith(grid.GetText(row, c.title)));
    return true;
}

// Meant for an event filter: true means the letter is already in the box and the key must go no
// further. Typing "a" inserts "A" and gives true; "A" or "7" gives false and takes the normal way.
bool typedInCapitals(QLineEdit *box, QObject *watched, QEvent *event)
{
    if (watched != box || event->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    // Keys with Ctrl or Alt are left alone so that shortcuts still reach the box.
    if ((ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || ke->text().isEmpty() ||
        !ke->text().at(0).isLetter() || ke->text().toUpper() == ke->text())
        return false;
    // insert replaces any selected text, as ordinary typing would.
    box->insert(ke->text().toUpper());
    return true;
}

QString changedByAnother(const orl::db::Recordset &st, const QString &what, const QString &number)
{
    // The missing row is tested first, as there are no fields to read then; a row both posted and
    // cancelled is reported as posted.
    const QString done = st.eof()                                             ? QStringLiteral(" was deleted")
                         : st.Fields(QStringLiteral("Posted")).toInt() != 0    ? QStringLiteral(" was posted")
                         : st.Fields(QStringLiteral("Cancelled")).toInt() != 0 ? QStringLiteral(" was cancelled")
                                                                               : QString();
    // `what` must bring its own trailing space: "CV No. " and "000123" give "CV No. 000123 was
    // posted by another user. Nothing was saved."
    return done.isEmpty() ? QString() : what + number + done + QStringLiteral(" by another user. Nothing was saved.");
}

} // namespace cdbbook
