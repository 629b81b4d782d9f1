/*
 * Keeps the tab on which advances already paid to a vendor are applied to a voucher. load fills
 * the rows from the database, and tickApplied then ticks those that already carry an amount. Ticks
 * and typed amounts change only the texts of the rows, and total, applied and save read those
 * texts back, so the list itself is the working state. save checks the amounts against freshly
 * read balances before it replaces the voucher's rows in ADVANCES. Methods that change rows hold
 * busy_ meanwhile.
 */
#include "books/payables/AdvancesPanel.h"

#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QTreeWidget>

#include <map>

namespace payables {

namespace {

// The form, not the user, changes the rows while one lives.
struct Busy {
    explicit Busy(bool &flag) : flag_(flag) { flag_ = true; }
    // The flag is set to false, not back to its earlier value, so two of these must not overlap on
    // one flag.
    ~Busy() { flag_ = false; }
    bool &flag_;
};

// Returns the reason the advances cannot be saved, or an empty text when they can. The amounts are
// judged first by themselves and against the voucher, and only then against the database.
QString advancesRefusal(const QString &vendor, const QString &voucher, orl::Money owed,
                        const std::vector<AppliedAdvance> &applied)
{
    orl::Money total;
    for (const AppliedAdvance &a : applied) {
        if (a.amount < orl::Money())
            return QStringLiteral("Advance %1 cannot apply %2: an amount to apply is above zero.")
                .arg(a.cvNo, regionalAmount(a.amount));
        // A sum too large for Money becomes the largest amount, so it meets the limit below
        // instead of being lost.
        total = total.plus(a.amount).value_or(largestAmount());
    }
    // Tested before the return for an empty list, so a voucher whose balance is negative is
    // refused even with no advance applied.
    if (total > owed)
        return QStringLiteral("The advances applied (%1) would take the voucher below zero: its balance is %2.")
            .arg(regionalAmount(total), regionalAmount(owed));
    if (applied.empty())
        return QString();
    // The balances are read again rather than taken from the list, which may have been on screen
    // for a while.
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Load_AdvancesToApply"), {vendor, voucher});
    std::map<QString, orl::Money> left;
    for (; !rs.eof(); rs.MoveNext())
        left[rs.text(QStringLiteral("CVNo")).trimmed().toUpper()] = rs.Fields(QStringLiteral("Balance")).toMoney();
    for (const AppliedAdvance &a : applied) {
        const auto it = left.find(a.cvNo.trimmed().toUpper());
        // An advance that is no longer returned counts as having nothing left, so any amount on it
        // is refused.
        const orl::Money balance = it == left.end() ? orl::Money() : it->second;
        if (a.amount > balance)
            return QStringLiteral("Advance %1 has %2 left to apply; %3 would take it below zero.")
                .arg(a.cvNo, regionalAmount(balance), regionalAmount(a.amount));
    }
    return QString();
}

// Fills the list and tells whether there was any advance. Rows with a saved amount get their texts
// here but stay unticked; tickApplied ticks them afterwards.
bool loadAdvances(QTreeWidget *list, const QString &vendor, const QString &voucher)
{
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_AdvancesToApply"), {vendor, voucher});
    list->clear();
    if (rs.eof())
        return false;
    auto field = [&rs](const char *name) { return rs.text(QString::fromLatin1(name)); };
    const bool hasCompany = module1::IsFieldExists(rs, QStringLiteral("Company"));
    const bool hasCode = module1::IsFieldExists(rs, QStringLiteral("Code"));
    int n = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        auto *it = new QTreeWidgetItem(list);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(advanceTick, Qt::Unchecked);
        // Holds the tick as last dealt with. followAdvanceTick compares against it, so it has to
        // agree with the box.
        it->setData(advanceTick, Qt::UserRole, false);
        it->setText(advanceTick, QString::number(++n));
        it->setText(advanceVoucher, field("CVNo"));
        // Only the first ten characters are read as the date, which drops a time of day. A text
        // that gives no valid date is shown as it came.
        const QDate d = orl::controls::readDate(field("cvDate").left(10));
        it->setText(advanceDate, d.isValid() ? orl::controls::shortDate(d) : field("cvDate"));
        it->setText(advanceCode, hasCode ? field("Code") : module1::Parameters().AdvancesToSupplierCode());
        if (hasCompany)
            it->setText(advancePayee, field("Company"));
        const orl::Money balance = rs.Fields(QStringLiteral("Balance")).toMoney();
        const orl::Money applied = rs.Fields(QStringLiteral("AmountToApply")).toMoney();
        it->setText(advanceOriginal, regionalAmount(rs.Fields(QStringLiteral("Amount")).toMoney()));
        it->setText(advanceOutstanding, regionalAmount(balance));
        it->setText(advanceSource, field("DocSource"));
        if (applied > orl::Money()) {
            it->setText(advanceApply, regionalAmount(applied));
            // With 500.00 outstanding and 200.00 to apply, the row shows a balance of 300.00.
            it->setText(advanceBalance, regionalAmount(balance - applied));
        }
    }
    return true;
}

void saveAdvances(const QTreeWidget *list, const QString &voucher)
{
    orl::db::Connection &cn = *module1::Connection;
    // The saved rows are removed first and written anew, so an advance that was unticked does not
    // stay behind.
    cn.ExecuteQueued(QStringLiteral("DELETE FROM ADVANCES WHERE VOUCHER = ?"), {voucher});
    qint64 seq = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = list->topLevelItem(i);
        // The amount decides what is saved, not the tick. Numbers are given only to rows written:
        // amounts on the first and third rows are saved as 1 and 2.
        const orl::Money amount = module1::Value(it->text(advanceApply));
        if (amount.isZero())
            continue;
        cn.ExecuteQueued(QStringLiteral("INSERT INTO ADVANCES (CVNO, VOUCHER, AMOUNT, SEQNO, CODE, DOCSOURCE) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {it->text(advanceVoucher), voucher, QVariant::fromValue(amount.roundHalfEven(2)),
                          QVariant::fromValue(++seq), it->text(advanceCode), it->text(advanceSource)});
    }
}

void setUpAdvancesList(QTreeWidget *list)
{
    list->clear();
    list->setColumnCount(10);
    list->setHeaderLabels({QString(), QStringLiteral("Voucher"), QStringLiteral("Date"), QStringLiteral("Code"),
                           QStringLiteral("Payee"), QStringLiteral("Orig. Amount"), QStringLiteral("Outstanding"),
                           QStringLiteral("Amount to apply"), QStringLiteral("Balance"), QStringLiteral("Source")});
    // In the order of the labels above: -1 leaves the width alone, and 0 hides the column. The
    // source is hidden but still filled, because saveAdvances reads it from the row.
    const int twips[10] = {300, 1440, 1300, 1300, 3000, 1500, 1500, -1, 1600, 0};
    for (int c = 0; c < 10; ++c) {
        if (twips[c] == 0)
            list->setColumnHidden(c, true);
        else if (twips[c] > 0)
            list->setColumnWidth(c, orl::forms::tx(twips[c]));
    }
}

bool followAdvanceTick(QTreeWidgetItem *item)
{
    const bool ticked = item->checkState(advanceTick) == Qt::Checked;
    // Text changes of the row come through the same signal; only a change of the tick counts.
    if (item->data(advanceTick, Qt::UserRole).toBool() == ticked)
        return false;
    // Stored before the texts change, since each setText sends the signal again; a nested call
    // then finds the tick unchanged and stops.
    item->setData(advanceTick, Qt::UserRole, ticked);
    if (ticked) {
        // Ticking proposes the whole outstanding amount, but an amount already in the row is kept.
        if (module1::Value(item->text(advanceApply)).isZero()) {
            item->setText(advanceApply, item->text(advanceOutstanding));
            item->setText(advanceBalance, QString());
        }
    } else {
        item->setText(advanceApply, QString());
        item->setText(advanceBalance, item->text(advanceOutstanding));
    }
    return true;
}

} // namespace

void AdvancesPanel::build(QTabWidget *tabs, const QString &caption)
{
    tab = addAdvancesTab(tabs, caption);
}

void AdvancesPanel::setUp()
{
    setUpAdvancesList(tab.list);
}

void AdvancesPanel::clear()
{
    const Busy busy(busy_);
    tab.list->clear();
}

// An empty result also disables the page, so the tab cannot be worked in for a vendor without
// advances.
bool AdvancesPanel::load(const QString &vendor, const QString &voucher)
{
    const Busy busy(busy_);
    const bool any = loadAdvances(tab.list, vendor, voucher);
    tab.page->setEnabled(any);
    return any;
}

bool AdvancesPanel::followTick(QTreeWidgetItem *item)
{
    const Busy busy(busy_);
    return followAdvanceTick(item);
}

// Changes the current row only if it is ticked. The answer is written without a check, so limits
// such as appliable belong in ask; no value means the user gave up and the row stays.
bool AdvancesPanel::changeAmount(const std::function<std::optional<orl::Money>(QTreeWidgetItem *)> &ask)
{
    QTreeWidgetItem *it = tab.list->currentItem();
    if (!it || it->checkState(advanceTick) != Qt::Checked)
        return false;
    const std::optional<orl::Money> amount = ask(it);
    if (!amount)
        return false;
    const orl::Money outstanding = module1::Value(it->text(advanceOutstanding));
    // Begun after ask returns, so the flag is not raised while the question is open.
    const Busy busy(busy_);
    it->setText(advanceApply, regionalAmount(*amount));
    it->setText(advanceBalance, regionalAmount(outstanding - *amount));
    return true;
}

bool AdvancesPanel::appliable(const QTreeWidgetItem *item, orl::Money amount)
{
    if (amount <= orl::Money()) {
        orl::forms::MsgBox(QStringLiteral("The amount to apply must be above zero."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        return false;
    }
    return fitsOutstanding(item, amount);
}

bool AdvancesPanel::fitsOutstanding(const QTreeWidgetItem *item, orl::Money size)
{
    // Applying exactly what is outstanding is allowed.
    if (size <= module1::Value(item->text(advanceOutstanding)))
        return true;
    orl::forms::MsgBox(QStringLiteral("Amount to Pay should not be greater than Voucher Balance."), orl::forms::OKOnly,
                       orl::forms::Icon::None);
    return false;
}

// Meant to follow load, whose amounts it reads. A code saved with the voucher replaces the one
// load put in the row, unless it is blank.
void AdvancesPanel::tickApplied(const QString &voucher)
{
    std::map<QString, QString> savedCodes;
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT CVNO, CODE FROM ADVANCES WHERE VOUCHER = ? ORDER BY SEQNO"), {voucher.trimmed()});
    for (; !rs.eof(); rs.MoveNext())
        savedCodes.emplace(rs.text(QStringLiteral("CVNO")).trimmed().toUpper(), rs.text(QStringLiteral("CODE")).trimmed());
    const Busy busy(busy_);
    for (int i = 0; i < tab.list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = tab.list->topLevelItem(i);
        if (module1::Value(it->text(advanceApply)).isZero())
            continue;
        if (const auto saved = savedCodes.find(it->text(advanceVoucher).trimmed().toUpper());
            saved != savedCodes.end() && !saved->second.isEmpty())
            it->setText(advanceCode, saved->second);
        it->setCheckState(advanceTick, Qt::Checked);
        it->setData(advanceTick, Qt::UserRole, true);
    }
}

orl::Money AdvancesPanel::total() const
{
    orl::Money total;
    for (int i = 0; i < tab.list->topLevelItemCount(); ++i)
        total += module1::Value(tab.list->topLevelItem(i)->text(advanceApply));
    return total;
}

void AdvancesPanel::showTotal()
{
    tab.applied->setText(regionalAmount(total()));
}

std::vector<AppliedAdvance> AdvancesPanel::applied() const
{
    std::vector<AppliedAdvance> out;
    for (int i = 0; i < tab.list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = tab.list->topLevelItem(i);
        const orl::Money amount = module1::Value(it->text(advanceApply));
        // Negative amounts are passed on too, so that advancesRefusal can name them.
        if (!amount.isZero())
            out.push_back({it->text(advanceVoucher), amount});
    }
    return out;
}

QString AdvancesPanel::save(const QString &vendor, const QString &voucher, orl::Money payable) const
{
    // The payable is what remains after the advances, so their total is added back to get the
    // amount owed. With 300.00 applied and -50.00 payable, 250.00 is owed and the save is refused
    // before anything is written.
    if (QString refused = advancesRefusal(vendor, voucher, payable + total(), applied()); !refused.isEmpty())
        return refused;
    saveAdvances(tab.list, voucher);
    return QString();
}

} // namespace payables
