/*
 * Supplies the steps around saving a fee voucher: collecting the ticked and released rows, drawing
 * and claiming a number, telling what kind a voucher is, and comparing the rows with the database.
 * Both claiming functions refuse to run outside a transaction and share the same search for a free
 * number. The comparison reports a conflict as a message and an empty text means none, while a
 * failed claim raises.
 */
#include "hospital/FeeVoucherParts.h"

#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QTreeWidget>

namespace hospital::fees {

namespace {
// The number after `number` in its series: its digits counted up, their width kept.
QString followingNumber(const QString &number)
{
    // Only the digits at the end count: "AP-0099" splits into "AP-" and "0099" and gives
    // "AP-0100". The width is a minimum, so "999" becomes "1000", and a text without final digits
    // gets "1" appended.
    int end = int(number.size());
    int start = end;
    while (start > 0 && number[start - 1].isDigit())
        --start;
    if (start == end)
        return number + QStringLiteral("1");
    const QString digits = number.mid(start);
    return number.left(start) + QString::number(digits.toLongLong() + 1).rightJustified(int(digits.size()), u'0');
}

bool held(orl::db::Connection &cn, const QString &number)
{
    return !cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {number}).eof() ||
           !cn.Open(QStringLiteral("SELECT 1 FROM PFVoucher WHERE PFVoucher = ?"), {number}).eof();
}

// A drawn number, moved past every number a voucher already holds (a keyed
// voucher holds its number before it is an AP voucher), then claimed.
QString claim(orl::db::Connection &cn, QString number)
{
    // With 0007 and 0008 both held, a drawn 0007 ends as 0009, and that number is the one claimed,
    // not the drawn one.
    while (held(cn, number))
        number = followingNumber(number);
    module1::ClaimNewNumber(module1::NumberedBook::APVoucher, number);
    return number;
}
} // namespace

// Top-level rows only, in list order. The pointers still belong to the list and must not be used
// after it is cleared or refilled.
std::vector<QTreeWidgetItem *> checkedRows(const QTreeWidget *list)
{
    std::vector<QTreeWidgetItem *> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->checkState(0) == Qt::Checked)
            rows.push_back(list->topLevelItem(r));
    return rows;
}

// Appends to `rows` without emptying it, so rows from several lists can be gathered; a row counts
// when its voucher cell is not blank.
void addReleasedRows(std::vector<const QTreeWidgetItem *> &rows, const QTreeWidget *list, int voucherCol)
{
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (!list->topLevelItem(r)->text(voucherCol).trimmed().isEmpty())
            rows.push_back(list->topLevelItem(r));
}

bool isNewNumber(const QString &text)
{
    // Blanks around are ignored but case counts: "new" is not a new number.
    const QString t = text.trimmed();
    return t == u"NEW" || t == u"(NEW)";
}

QString claimNewVoucher(orl::db::Connection &cn, const QString &period, bool separateSeries)
{
    // Tested before the draw, so a call outside a transaction takes nothing from the series.
    if (cn.transactionDepth() == 0)
        orl::trail::raiseOwn(QStringLiteral("A document number can only be claimed inside the save's transaction."));
    const QString drawn = module1::GetNewAPNo(period, separateSeries).trimmed();
    // An empty text must stop here; claim would treat it as a number like any other.
    if (drawn.isEmpty())
        orl::trail::raiseOwn(QStringLiteral("The voucher series gave no number."));
    const QString voucher = claim(cn, drawn);
    // The length is tested after claim, which may have moved the number on. For a six-character
    // period, ten characters pass and eleven are refused.
    if (module1::sw_APVNo == u"0" && voucher.size() > period.size() + 4)
        orl::trail::refuse(QStringLiteral("The AP voucher numbers of period ") + period +
                           QStringLiteral(" are used up."));
    return voucher;
}

QString claimFeeSeriesNumber(orl::db::Connection &cn)
{
    if (cn.transactionDepth() == 0)
        orl::trail::raiseOwn(QStringLiteral("A document number can only be claimed inside the save's transaction."));
    orl::db::Recordset rs = cn.Open(QStringLiteral("select dbo.fn_NextPFVoucher() AS PFV from sys"));
    // No row and a blank value are treated alike, as a series that gave nothing.
    const QString drawn = rs.eof() ? QString() : rs.text(QStringLiteral("PFV")).trimmed();
    rs.Close();
    if (drawn.isEmpty())
        orl::trail::raiseOwn(QStringLiteral("The PF voucher series gave no number."));
    return claim(cn, drawn);
}

bool postedNow(orl::db::Connection &cn, const QString &voucher)
{
    // Reads the table at the moment of the call. An unknown voucher, or one whose Posted is null,
    // counts as not posted.
    return !cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ? AND Posted <> 0"), {voucher.trimmed()}).eof();
}

VoucherKind kindOf(orl::db::Connection &cn, const QString &voucher)
{
    const QString v = voucher.trimmed();
    if (v.isEmpty())
        return VoucherKind::None;
    // A readers' fee voucher holds readers' fees, or was written as one.
    if (!cn.Open(QStringLiteral("SELECT 1 FROM tbDailyReadersFee WHERE Voucher = ?"), {v}).eof() ||
        !cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ? AND Particular = 'READERS FEES'"), {v}).eof())
        return VoucherKind::Readers;
    // Reached only when both readers' tests fail, so a voucher that meets both kinds is Readers. A
    // row in either table is enough, header or detail.
    if (!cn.Open(QStringLiteral("SELECT 1 FROM PFVoucher WHERE PFVoucher = ?"), {v}).eof() ||
        !cn.Open(QStringLiteral("SELECT 1 FROM PFVoucherDetails WHERE PFVoucher = ?"), {v}).eof())
        return VoucherKind::Doctors;
    return VoucherKind::None;
}

QString feesChangedMeanwhile(orl::db::Connection &cn, const FeeRows &rows,
                             const std::vector<QTreeWidgetItem *> &ticked,
                             const std::vector<const QTreeWidgetItem *> &released, const QString &voucher,
                             bool isNew)
{
    // The voucher a fee is on now; gone when the fee is no longer on file.
    auto heldBy = [&](const QTreeWidgetItem *item, bool &gone) {
        // `heldSql` must take the fee's number as its one parameter and return a column named
        // Voucher.
        orl::db::Recordset rs =
            cn.Open(QString::fromLatin1(rows.heldSql), {item->text(rows.transCol).toLongLong()});
        gone = rs.eof();
        return gone ? QString() : rs.text(QStringLiteral("Voucher")).trimmed();
    };
    for (const QTreeWidgetItem *item : ticked) {
        bool gone = false;
        const QString held = heldBy(item, gone);
        if (gone)
            return rows.tickedName(item) + QStringLiteral(" is no longer on file. Nothing was saved.");
        // A new voucher accepts only fees that are on no voucher. An existing one also accepts its
        // own: when saving 0012, a fee held by 0012 passes and one held by 0013 stops the save.
        if (!held.isEmpty() && (isNew || held.compare(voucher, Qt::CaseInsensitive) != 0))
            return rows.tickedName(item) + QStringLiteral(" was put on voucher ") + held +
                   QStringLiteral(" by another workstation. Nothing was saved.");
    }
    for (const QTreeWidgetItem *item : released) {
        bool gone = false;
        const QString held = heldBy(item, gone);
        // Compared with the voucher the list still shows, so a fee freed or moved since then is a
        // conflict. One no longer on file is not, as nothing is left to release.
        if (!gone && held.compare(item->text(rows.voucherCol).trimmed(), Qt::CaseInsensitive) != 0)
            return rows.releasedName(item) + QStringLiteral(" was changed by another workstation. Nothing was saved.");
    }
    return QString();
}

bool viewOnly()
{
    // The right "AV" restricts instead of permitting: holding it makes the user view-only. Without
    // a UserAccess object the answer is false.
    return module1::UserAccess && module1::UserAccess->CanAccess(QStringLiteral("AV"));
}

QString viewOnlyRefusal()
{
    return QStringLiteral("You have view-only access. Nothing was saved.");
}

} // namespace hospital::fees
