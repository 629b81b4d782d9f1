#pragma once
// The advances tab of the general and the suppliers' AP voucher forms at
// work: the vendor's advances listed against the voucher, a tick that applies
// an advance's outstanding amount, an amount changed by the form's own rule,
// the total applied in its box, and the voucher's ADVANCES rows, which the
// save writes once neither an advance nor the voucher would go below zero.
#include "books/payables/VoucherFrame.h"
#include "platform/base/Money.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QTabWidget;
class QTreeWidgetItem;

namespace payables {

// The list's columns: tick, voucher, date, code, payee, original amount,
// outstanding, amount to apply, balance and the hidden source.
enum AdvanceColumn {
    advanceTick = 0, advanceVoucher, advanceDate, advanceCode, advancePayee, advanceOriginal,
    advanceOutstanding, advanceApply, advanceBalance, advanceSource
};

// An advance a voucher applies, and how much of it.
struct AppliedAdvance {
    QString cvNo;
    orl::Money amount;
};

class AdvancesPanel {
public:
    // The tab (addAdvancesTab) added to `tabs` under `caption`.
    void build(QTabWidget *tabs, const QString &caption);
    // The list's columns and captions.
    void setUp();
    AdvancesTab tab;

    // Whether the form, not the user, is changing the list's rows: the list's
    // changes then are no tick of the user's.
    bool busy() const { return busy_; }
    // No row listed.
    void clear();
    // The vendor's advances and what each has left for this voucher
    // (sp_Load_AdvancesToApply), the amounts the voucher applies already shown
    // against them, no row ticked; the tab is enabled only when there is one.
    bool load(const QString &vendor, const QString &voucher);
    // A row's tick as its amounts show it: ticked, it applies the outstanding
    // amount unless an amount is already there; cleared, it applies nothing.
    // False when only the row's texts changed, not its tick.
    bool followTick(QTreeWidgetItem *item);
    // The ticked current row applies what `ask` answers for it (the form's own
    // question and rule; nothing for no change). False when nothing changed.
    bool changeAmount(const std::function<std::optional<orl::Money>(QTreeWidgetItem *)> &ask);
    // False, after its box, when `size` is more than the row has outstanding.
    static bool fitsOutstanding(const QTreeWidgetItem *item, orl::Money size);
    // False, after its box, unless `amount` is above zero and at most what
    // the row has outstanding: what an advance can apply.
    static bool appliable(const QTreeWidgetItem *item, orl::Money amount);
    // The rows the saved voucher applies already come back ticked, so that
    // saving it again keeps them, each on the account its application was
    // saved with.
    void tickApplied(const QString &voucher);

    // What the list applies in all, and that total in the tab's box.
    orl::Money total() const;
    void showTotal();
    // The advances with an amount to apply, in the list's order.
    std::vector<AppliedAdvance> applied() const;

    // Inside the save's transaction: each advance applies an amount above
    // zero, and the advances applied may take neither
    // the voucher's balance before them (`payable` plus what they apply) nor
    // an advance's below zero (what each has left once the other vouchers'
    // applications are taken off, read again). Empty, once the voucher's
    // ADVANCES rows are replaced by the list's; else the refusal naming the
    // balance left, with nothing written.
    QString save(const QString &vendor, const QString &voucher, orl::Money payable) const;

private:
    bool busy_ = false;
};

} // namespace payables
