// The professional-fee bank remittance of one check voucher: what the bank is
// to credit to each doctor paid by the voucher's check. The fee transactions
// belong to the AP vouchers the check voucher pays; each doctor gets one line
// with the net of his transactions. A cancelled check voucher remits nothing.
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

    Recordset cv = cn.Open(QStringLiteral("SELECT CVNo FROM CDB WHERE CVNo = ? AND Cancelled = 0"), {cvNo});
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
        QStringLiteral("SELECT d.DoctorID, d.Doctor, d.VendorID AS FeeVendor, "
                       "coalesce(d.Net, d.Amount - coalesce(d.Tax, d.Withheld)) AS NetAmount, "
                       "m.DoctorID IS NOT NULL AS OnFile, m.LastName, m.FirstName, m.MiddleName, "
                       "m.VendorID AS DoctorVendor "
                       "FROM PFVoucherDetails d LEFT JOIN BUILD_FILE.tbCoDoctor m ON m.DoctorID = d.DoctorID "
                       "WHERE d.PFVoucher IN (SELECT l.ApVoucher FROM APCDB l WHERE l.CVNo = ?) "
                       "ORDER BY d.SEQNO"),
        {cvKey});
    std::vector<Line> lines;
    std::map<QString, size_t> byDoctor;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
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
        lines[it->second].amount += rs.money(QStringLiteral("NetAmount"));
    }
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
