// The professional-fee bank remittance of one check voucher: what the bank is
// to credit to each doctor paid by the voucher's check. Each PF voucher the
// check voucher pays remits what the check voucher pays on it (its link's
// amount), not its fees' net: a voucher paid by two checks is remitted once
// in all, and a deduction taken on the voucher is not remitted. What a
// voucher pays goes to its doctors in the share of their fees' net; each
// doctor gets one line. A check voucher never remits more than its check: a
// remittance past it is refused. A cancelled check voucher remits nothing.
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/standin_util.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {
using namespace orl::server::core;

struct Line {
    QString doctorId, doctor, vendorId;
    Money amount;
};

// The doctor table's name when the doctor is on file, else the name the
// transaction carries.
QString displayName(const Recordset &rs)
{
    if (rs.Fields(QStringLiteral("OnFile")).toInt() == 0)
        return rs.text(QStringLiteral("Doctor"));
    return rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")) +
           u' ' + rs.text(QStringLiteral("MiddleName"));
}

const ProcedureDef remittance("sp_PFBankRemittanceExport", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_PFBankRemittanceExport");
    const QString cvNo = a.text(0);
    const QStringList columns{QStringLiteral("CVNo"),     QStringLiteral("CheckNo"),  QStringLiteral("CheckDate"),
                              QStringLiteral("DoctorID"), QStringLiteral("Doctor"),   QStringLiteral("VendorID"),
                              QStringLiteral("Amount")};
    Recordset out(columns, QStringList(columns.size(), QStringLiteral("TEXT")), {});

    Recordset cv = cn.Open(QStringLiteral("SELECT CVNo, CVAmt FROM CDB WHERE CVNo = ? AND Cancelled = 0"), {cvNo});
    if (cv.eof())
        return out;
    const QString cvKey = cv.text(QStringLiteral("CVNo"));
    Recordset check = cn.Open(QStringLiteral("SELECT CheckNo, ChkDate FROM CHECKS WHERE CVNo = ? AND Cancelled = 0 "
                                             "ORDER BY CheckId LIMIT 1"),
                              {cvKey});
    const QString checkNo = check.eof() ? QString() : check.text(QStringLiteral("CheckNo"));
    const QString checkDate = check.eof() ? QString() : check.text(QStringLiteral("ChkDate"));

    // A transaction whose net the server has not worked out yet counts with
    // its amount less the tax withheld.
    Recordset rs = cn.Open(
        QStringLiteral("SELECT d.PFVoucher, d.DoctorID, d.Doctor, d.VendorID AS FeeVendor, "
                       "coalesce(d.Net, d.Amount - coalesce(d.Tax, d.Withheld)) AS NetAmount, "
                       "m.DoctorID IS NOT NULL AS OnFile, m.LastName, m.FirstName, m.MiddleName, "
                       "m.VendorID AS DoctorVendor, p.Paid "
                       "FROM (SELECT l.ApVoucher, SUM(l.Amt_Paid) AS Paid FROM APCDB l WHERE l.CVNo = ? "
                       "      GROUP BY l.ApVoucher) p "
                       "JOIN PFVoucherDetails d ON d.PFVoucher = p.ApVoucher "
                       "LEFT JOIN BUILD_FILE.tbCoDoctor m ON m.DoctorID = d.DoctorID "
                       "ORDER BY d.PFVoucher, d.SEQNO"),
        {cvKey});
    std::vector<Line> lines;
    std::map<QString, size_t> byDoctor;
    // One voucher's doctors with their fees' net, then what the check voucher
    // pays on it shared among them; the last doctor takes the cents left.
    struct Share {
        size_t line;
        Money net;
    };
    std::vector<Share> shares;
    QString voucher;
    Money paid;
    const auto settle = [&] {
        Money total;
        for (const Share &sh : shares)
            total += sh.net;
        Money left = paid;
        for (size_t i = 0; i < shares.size(); ++i) {
            const Money part = i + 1 == shares.size() || total.isZero()
                                   ? left
                                   : paid.times(shares[i].net.toDouble() / total.toDouble(), orl::Rounding::HalfAway)
                                         .roundHalfAway(2);
            lines[shares[i].line].amount += part;
            left -= part;
            if (total.isZero())
                break;
        }
        shares.clear();
    };
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString v = rs.text(QStringLiteral("PFVoucher"));
        if (v.compare(voucher, Qt::CaseInsensitive) != 0) {
            settle();
            voucher = v;
            paid = rs.money(QStringLiteral("Paid"));
        }
        const QString id = rs.text(QStringLiteral("DoctorID")).trimmed();
        const QString name = displayName(rs);
        // Doctors compare as the table does: without regard to case.
        const QString key = id.isEmpty() ? QStringLiteral("\x01") + name.toUpper() : id.toUpper();
        auto [it, added] = byDoctor.try_emplace(key, lines.size());
        if (added) {
            QString vendor = rs.text(QStringLiteral("FeeVendor")).trimmed();
            if (vendor.isEmpty())
                vendor = rs.text(QStringLiteral("DoctorVendor")).trimmed();
            lines.push_back({id, name, vendor, Money()});
        }
        const Money net = rs.money(QStringLiteral("NetAmount"));
        auto own = std::find_if(shares.begin(), shares.end(), [&](const Share &sh) { return sh.line == it->second; });
        if (own == shares.end())
            shares.push_back({it->second, net});
        else
            own->net += net;
    }
    settle();
    Money remitted;
    for (const Line &l : lines)
        remitted += l.amount;
    // What the check voucher pays out is its amount, the amount of its check.
    const Money checked = cv.money(QStringLiteral("CVAmt"));
    if (remitted > checked)
        refuse(QStringLiteral("Check voucher %1 would remit %2, more than its check of %3; nothing was exported.")
                   .arg(cvKey, remitted.toFixed(2), checked.toFixed(2)));
    std::stable_sort(lines.begin(), lines.end(), [](const Line &x, const Line &y) {
        return QString::compare(x.doctor, y.doctor, Qt::CaseInsensitive) < 0;
    });
    for (const Line &l : lines)
        out.appendRow({cvKey, checkNo, checkDate, l.doctorId, l.doctor, l.vendorId, l.amount.toFixed(2)});
    return out;
});
} // namespace

void orl_register_links_remittance()
{
    orl::db::Registry::add(remittance);
}
