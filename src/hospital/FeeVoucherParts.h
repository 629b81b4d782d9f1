#pragma once
// What the doctors' fee and readers' fee vouchers share: the rows ticked in
// a list, the number a new voucher claims inside its save, which kind of fee
// voucher a number is, the view-only right, and how the fee windows open.
#include "platform/forms/Seam.h"

#include <QString>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace orl::db {
class Connection;
}

namespace hospital::fees {

// The ticked rows of the list, top to bottom.
std::vector<QTreeWidgetItem *> checkedRows(const QTreeWidget *list);

// The rows of the list that were on a voucher when listed (column
// voucherCol), top to bottom, after those already in rows: a save takes
// them off it.
void addReleasedRows(std::vector<const QTreeWidgetItem *> &rows, const QTreeWidget *list, int voucherCol);

// "NEW" or "(NEW)": the voucher is numbered at its save.
bool isNewNumber(const QString &text);

// The next AP voucher number of the period, claimed; refuses when the
// period's numbers are used up. Runs inside the caller's transaction.
QString claimNewVoucher(orl::db::Connection &cn, const QString &period, bool separateSeries);

// The next number of the fee series ("PF" and six digits), claimed inside
// the caller's transaction. The series is the one every fee window draws
// from; numbers held by any voucher, keyed or saved, are passed over.
QString claimFeeSeriesNumber(orl::db::Connection &cn);

enum class VoucherKind { None, Doctors, Readers };

// What a stored number is: a doctors' fee voucher (keyed or saved), a
// readers' fee voucher, or neither.
VoucherKind kindOf(orl::db::Connection &cn, const QString &voucher);

// The voucher's AP row is posted now (a window reads it at load, so that a
// save can tell a posting made since from one it opened).
bool postedNow(orl::db::Connection &cn, const QString &voucher);

// How a fee voucher window finds its fees again inside the save: the
// statement answering, as Voucher, the voucher a fee is on by the fee's
// number; the columns of that number and of the voucher the fee was listed
// on; and how a refusal names a ticked and a released fee.
struct FeeRows {
    const char *heldSql;
    int transCol, voucherCol;
    std::function<QString(const QTreeWidgetItem *)> tickedName, releasedName;
};

// What another workstation did to the fees since they were listed: a ticked
// fee gone or put on another voucher, a released one moved. Empty when the
// save may go on.
QString feesChangedMeanwhile(orl::db::Connection &cn, const FeeRows &rows,
                             const std::vector<QTreeWidgetItem *> &ticked,
                             const std::vector<const QTreeWidgetItem *> &released, const QString &voucher,
                             bool isNew);

// The user may look but not change the books.
bool viewOnly();

// The message a view-only user gets at a save.
QString viewOnlyRefusal();

// The opener of a fee window: nothing for a view-only user; otherwise the
// window loaded, then shown modally.
template <class Window>
void openFeeWindow(QWidget *parent)
{
    if (viewOnly())
        return;
    Window w(parent);
    w.Form_Load();
    orl::forms::ShowModal(&w);
}

} // namespace hospital::fees
