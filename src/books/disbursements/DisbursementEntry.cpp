#include "books/disbursements/DisbursementEntry.h"

#include "books/payables/VoucherParts.h"
#include "controls/ctlGrid.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"
#include "records/clsVendor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

using orl::forms::Icon;

namespace cdbbook {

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
    ticking = true;
    it->setText(c.toPay, module1::FormatAmount(answer));
    it->setText(c.left, module1::FormatAmount(balance - answer));
    ticking = false;
    return true;
}

void setColumns(ctlGrid &grid, std::initializer_list<const char *> headings, std::initializer_list<qint16> widths)
{
    grid.setCols(qint16(headings.size()));
    qint16 c = 0;
    for (const char *heading : headings)
        grid.SetText(0, c++, QString::fromLatin1(heading));
    c = 0;
    for (qint16 width : widths)
        grid.SetColWidth(c++, width);
}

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
    grid.SetText(row, c.desc, grid.GetText(row, c.title) + QStringLiteral(" - ") + center.Description);
    return true;
}

bool typedInCapitals(QLineEdit *box, QObject *watched, QEvent *event)
{
    if (watched != box || event->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    if ((ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || ke->text().isEmpty() ||
        !ke->text().at(0).isLetter() || ke->text().toUpper() == ke->text())
        return false;
    box->insert(ke->text().toUpper());
    return true;
}

QString changedByAnother(const orl::db::Recordset &st, const QString &what, const QString &number)
{
    const QString done = st.eof()                                             ? QStringLiteral(" was deleted")
                         : st.Fields(QStringLiteral("Posted")).toInt() != 0    ? QStringLiteral(" was posted")
                         : st.Fields(QStringLiteral("Cancelled")).toInt() != 0 ? QStringLiteral(" was cancelled")
                                                                               : QString();
    return done.isEmpty() ? QString() : what + number + done + QStringLiteral(" by another user. Nothing was saved.");
}

} // namespace cdbbook
