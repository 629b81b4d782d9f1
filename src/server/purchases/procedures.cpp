// The server's side of the purchase documents: the lists of pending
// receiving reports, returns and fixed-asset deliveries, the amounts and
// amount lines of one document, the supplier searches and vendor-link
// checks, and the default particulars of a voucher. A document is pending
// while its Voucher is Null or empty text. Every value arrives bound; a typed
// text that is matched as the start of a name has its LIKE wildcards
// escaped, so it matches only itself.
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/standin_util.h"

#include <optional>

namespace {
using orl::Rounding;
using namespace orl::server::core;

// A record number as the inventory keys its documents: a whole number, blanks
// around it allowed; nothing for any other text.
std::optional<qint64> purchasesRecordNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The columns of the inventory lists, in their order.
const char *const kPurchasesRRColumns =
    "h.RecordNumber AS RecordNumber, l.Location AS Location, s.SupplierName AS \"Supplier Name\", "
    "h.DocNum AS \"Doc. #\", h.TransDate AS \"Trans. Date\", "
    "(SELECT SUM(d.TotalNetCost) FROM INVENTORY.tbInvRRDetails d WHERE d.RecordNumber = h.RecordNumber) "
    "AS \"Total Cost\", h.RRNumber AS \"RR #\", h.SupplierID AS SupplierID, h.PONumber AS \"PO Inv\", "
    "h.Remarks AS Remarks, h.PORecordNumber AS PORecordNumber, h.PU_ID AS PU_ID, h.TransNum AS TransNum";

const char *const kPurchasesRRFrom =
    " FROM INVENTORY.tbInvRRHeader h "
    "LEFT JOIN INVENTORY.tbInvSupplier s ON s.SupplierID = h.SupplierID "
    "LEFT JOIN INVENTORY.tbInvLocation l ON l.LocationID = h.LocationID "
    "WHERE h.Status = 'P' AND COALESCE(h.Voucher, '') = '' AND COALESCE(h.CorrectionEntry, 0) = 0 ";

// The pending receiving reports a free text selects: every one for an empty
// text, else those whose supplier name, receiving report number or
// transaction number begins with it. Returns are listed by the returns list.
const ProcedureDef purchasesFilterRR2("sp_Filter_Inv_RR_Ver2", [](Connection &cn, const Args &a) -> Recordset {
    const QString text = a.trimmed(0);
    QString sql = QStringLiteral("SELECT ") + QString::fromLatin1(kPurchasesRRColumns) +
                  QString::fromLatin1(kPurchasesRRFrom) + QStringLiteral("AND h.SummaryCode = 'PU' ");
    orl::db::Params p;
    if (!text.isEmpty()) {
        sql += QStringLiteral("AND (s.SupplierName LIKE ? ESCAPE '\\' OR h.RRNumber LIKE ? ESCAPE '\\' "
                              "OR h.TransNum LIKE ? ESCAPE '\\') ");
        const QString pattern = likePrefix(text);
        p << pattern << pattern << pattern;
    }
    return cn.Open(sql + QStringLiteral("ORDER BY h.RecordNumber"), p);
});

// The pending documents of one supplier: receiving reports, or with "RS" as
// the second value the returns, which carry their net cost as well.
const ProcedureDef purchasesFilterRR3("sp_Filter_Inv_RR_Ver3", [](Connection &cn, const Args &a) -> Recordset {
    const bool returns = a.text(1).trimmed().compare(QStringLiteral("RS"), Qt::CaseInsensitive) == 0;
    QString sql = QStringLiteral("SELECT ") + QString::fromLatin1(kPurchasesRRColumns);
    if (returns)
        sql += QStringLiteral(", COALESCE((SELECT SUM(d.TotalNetCost) FROM INVENTORY.tbInvRRDetails d "
                              "WHERE d.RecordNumber = h.RecordNumber), 0) AS TotalNetCost");
    sql += QString::fromLatin1(kPurchasesRRFrom) + QStringLiteral("AND h.SummaryCode = ? AND h.SupplierID = ? "
                                                                 "ORDER BY h.RecordNumber");
    return cn.Open(sql, {returns ? QStringLiteral("RS") : QStringLiteral("PU"), a.text(0)});
});

// Pending deliveries: every one for an empty text, else those of the
// supplier with exactly that ID or whose name begins with the text. The
// location is the department of the first detail line that has one.
const ProcedureDef purchasesDeliveries(
    "sp_GetFixedAssetDeliveriesForApBySupplier", [](Connection &cn, const Args &a) -> Recordset {
        const QString text = a.trimmed(0);
        QString sql = QStringLiteral(
            "SELECT h.CANum AS CANum, "
            "(SELECT e.Department FROM FIXEDASSET.tbFACADetail d JOIN FIXEDASSET.tbFADepartment e "
            "ON e.DeptID = d.DeptID WHERE d.CANum = h.CANum ORDER BY d.SeqNo LIMIT 1) AS Location, "
            "s.SupplierName AS SupplierName, h.IVNum AS IVNum, h.TransDate AS TransDate, "
            "h.TotalCost AS TotalCost, h.SupplierID AS SupplierID, h.PONum AS PONum "
            "FROM FIXEDASSET.tbFACAHeader h LEFT JOIN FIXEDASSET.tbFASupplier s ON s.SupplierID = h.SupplierID "
            "WHERE h.Status = 'P' AND COALESCE(h.Voucher, '') = '' ");
        orl::db::Params p;
        if (!text.isEmpty()) {
            sql += QStringLiteral("AND (h.SupplierID = ? OR s.SupplierName LIKE ? ESCAPE '\\') ");
            p << text << likePrefix(text);
        }
        return cn.Open(sql + QStringLiteral("ORDER BY h.CANum"), p);
    });

// The lines of one inventory document of that supplier and kind; none for a
// record number that is no whole number.
Recordset purchasesDocumentLines(Connection &cn, const Args &a, const QString &columns, const QString &groupBy)
{
    const std::optional<qint64> record = purchasesRecordNumber(a.text(0));
    const QString supplier = a.text(1);
    return cn.Open(QStringLiteral("SELECT ") + columns +
                       QStringLiteral(" FROM INVENTORY.tbInvRRDetails d "
                                      "JOIN INVENTORY.tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
                                      "LEFT JOIN INVENTORY.tbInvItemClassification c "
                                      "ON c.ItemClassificationID = d.ItemClassificationID "
                                      "WHERE d.RecordNumber = ? AND h.SummaryCode = ? AND (? = '' OR h.SupplierID = ?) ") +
                       groupBy,
                   {record ? QVariant(*record) : QVariant(), a.trimmed(2), supplier, supplier});
}

// One row of the document's totals: gross, net, discount and the VAT in the
// net cost (each line's VAT rounded to four decimals).
const ProcedureDef purchasesAmount("sp_Filter_Inv_Amount", [](Connection &cn, const Args &a) -> Recordset {
    Recordset lines = purchasesDocumentLines(
        cn, a,
        QStringLiteral("d.Quantity AS Quantity, d.ListCost AS ListCost, d.Discount AS Discount, "
                       "d.TotalNetCost AS TotalNetCost, d.VAT AS VAT"),
        QStringLiteral("ORDER BY d.SeqNo"));
    Recordset out({QStringLiteral("RRTotal"), QStringLiteral("TotalNetCost"), QStringLiteral("RRDiscount"),
                   QStringLiteral("RRVAT")},
                  {QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER"),
                   QStringLiteral("INTEGER")},
                  {});
    if (lines.eof())
        return out;
    Money gross, net, discount, vat;
    for (; !lines.eof(); lines.MoveNext()) {
        const Money lineNet = lines.money(QStringLiteral("TotalNetCost"));
        net += lineNet;
        discount += lines.money(QStringLiteral("Discount"));
        gross += lineNet + lines.money(QStringLiteral("Discount"));
        const double rate = lines.Fields(QStringLiteral("VAT")).toDouble();
        if (rate > 0)
            vat += lineNet - lineNet.dividedBy(1.0 + rate / 100.0, Rounding::HalfEven);
    }
    out.appendRow({gross.toDb(), net.toDb(), discount.toDb(), vat.toDb()});
    return out;
});

// The amount lines of a document when the accounts follow its location: one
// line per VAT rate, on the location's purchase account.
const ProcedureDef purchasesAmountByLocation(
    "sp_Filter_Inv_Amount_ByLocation", [](Connection &cn, const Args &a) -> Recordset {
        const QString link = QStringLiteral("(SELECT k.%1 FROM CSTCTRLOCATION k WHERE k.LocationID = h.LocationID "
                                            "ORDER BY k.CstCtr LIMIT 1)");
        return purchasesDocumentLines(
            cn, a,
            QStringLiteral("SUM(d.TotalNetCost + d.Discount) AS RRTotal, SUM(d.Discount) AS RRDiscount, ") +
                link.arg(QStringLiteral("PurchaseCode")) + QStringLiteral(" AS PurchaseCode, d.VAT AS VAT, ") +
                link.arg(QStringLiteral("DonationCode")) + QStringLiteral(" AS DonationCode, ") +
                link.arg(QStringLiteral("FreeGoodsCode")) + QStringLiteral(" AS FreeGoodsCode"),
            QStringLiteral("GROUP BY h.LocationID, d.VAT ORDER BY MIN(d.SeqNo)"));
    });

// The amount lines of a document by item classification and VAT rate, on
// the classification's accounts.
const ProcedureDef purchasesAmountByClassification(
    "sp_Filter_Inv_Amount_ByClassification", [](Connection &cn, const Args &a) -> Recordset {
        return purchasesDocumentLines(
            cn, a,
            QStringLiteral("d.ItemClassificationID AS ItemClassificationID, "
                           "MIN(c.ItemClassificationName) AS ItemClassificationName, "
                           "SUM(d.TotalNetCost + d.Discount) AS RRTotal, SUM(d.Discount) AS RRDiscount, "
                           "MIN(c.PurchaseCode) AS PurchaseCode, d.VAT AS VAT, MIN(c.InputTaxCode) AS InputTaxCode, "
                           "MIN(c.DonationCode) AS DonationCode, MIN(c.FreeGoodsCode) AS FreeGoodsCode"),
            QStringLiteral("GROUP BY d.ItemClassificationID, d.VAT ORDER BY MIN(d.SeqNo)"));
    });

// The item lines of one delivery, in their order.
const ProcedureDef purchasesDeliveryDetails("sp_GetFixedAssetRrDetails", [](Connection &cn, const Args &a) -> Recordset {
    return cn.Open(QStringLiteral("SELECT d.ClassificationID AS ClassificationID, d.Classification AS Classification, "
                                  "d.Quantity AS Quantity, d.UnitCost AS UnitCost, d.Discount AS Discount, "
                                  "d.Account AS Account, d.VatRate AS VatRate, d.Item AS Item, d.DeptID AS DeptID, "
                                  "h.IVNum AS TransNum, h.TransDate AS TransDate "
                                  "FROM FIXEDASSET.tbFACADetail d "
                                  "JOIN FIXEDASSET.tbFACAHeader h ON h.CANum = d.CANum "
                                  "WHERE d.CANum = ? ORDER BY d.SeqNo"),
                   {a.text(0)});
});

// The fixed-asset supplier search: mode 1 the supplier of exactly that ID,
// mode 2 the count of names beginning with the text, mode 0 the listing
// (name, then ID); any other mode answers nothing.
const ProcedureDef purchasesSearchSupplierFA("sp_Search_SupplierFA", [](Connection &cn, const Args &a) -> Recordset {
    const QString mode = a.trimmed(0);
    const QString text = a.text(1);
    if (mode == u"1")
        return cn.Open(QStringLiteral("SELECT SupplierID, SupplierName FROM FIXEDASSET.tbFASupplier "
                                      "WHERE SupplierID = ?"),
                       {text});
    if (mode == u"2")
        return cn.Open(QStringLiteral("SELECT COUNT(*) AS RecCount FROM FIXEDASSET.tbFASupplier "
                                      "WHERE SupplierName LIKE ? ESCAPE '\\'"),
                       {likePrefix(text)});
    if (mode == u"0")
        return cn.Open(QStringLiteral("SELECT SupplierName AS Description, SupplierID AS Code "
                                      "FROM FIXEDASSET.tbFASupplier WHERE SupplierName LIKE ? ESCAPE '\\' "
                                      "ORDER BY SupplierName"),
                       {likePrefix(text)});
    return Recordset({QStringLiteral("Description"), QStringLiteral("Code")},
                     {QStringLiteral("TEXT"), QStringLiteral("TEXT")}, {});
});

// The vendor-link checks only read: they answer how many vendors the
// supplier is linked to, and nothing in the books changes.
const ProcedureDef purchasesCheckVendSupplier("sp_Check_VendSupplier", [](Connection &cn, const Args &a) -> Recordset {
    return cn.Open(QStringLiteral("SELECT COUNT(*) AS LinkCount FROM VENDSUPPLIER WHERE SupplierID = ? "
                                  "AND COALESCE(VendorID, '') <> ''"),
                   {a.text(0)});
});

const ProcedureDef purchasesCheckVendSupplierFA(
    "sp_Check_VendSupplier_FA", [](Connection &cn, const Args &a) -> Recordset {
        return cn.Open(QStringLiteral("SELECT COUNT(*) AS LinkCount FROM VENDSUPPLIERFA WHERE SupplierID = ? "
                                      "AND COALESCE(VendorID, '') <> ''"),
                       {a.text(0)});
    });

// The pending free-goods lines of an item.
const ProcedureDef purchasesSearchFree("sp_Inv_Search_Free", [](Connection &cn, const Args &a) -> Recordset {
    return cn.Open(QStringLiteral("SELECT d.RecordNumber, d.ItemID, d.ItemName FROM INVENTORY.tbInvRRDetails d "
                                  "JOIN INVENTORY.tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
                                  "WHERE d.ItemID = ? AND h.PU_ID = 3 AND COALESCE(h.Voucher, '') = ''"),
                   {a.text(0)});
});

// "PAYMENT FOR <RR number> / <invoice> - <supplier>"; Null for a document
// that does not exist.
const FunctionDef purchasesParticulars("fn_APSuppliersParticulars_Ver1", [](Connection &cn, const Args &a) -> QVariant {
    const std::optional<qint64> record = purchasesRecordNumber(a.text(0));
    if (!record)
        return {};
    Recordset rs = cn.Open(QStringLiteral("SELECT h.RRNumber, h.TransNum, s.SupplierName "
                                          "FROM INVENTORY.tbInvRRHeader h "
                                          "LEFT JOIN INVENTORY.tbInvSupplier s ON s.SupplierID = h.SupplierID "
                                          "WHERE h.RecordNumber = ?"),
                           {*record});
    if (rs.eof())
        return {};
    return QStringLiteral("PAYMENT FOR %1 / %2 - %3")
        .arg(rs.text(QStringLiteral("RRNumber")), rs.text(QStringLiteral("TransNum")),
             rs.text(QStringLiteral("SupplierName")));
});

const FunctionDef purchasesParticularsFA("fn_APSuppliersParticulars_FA_Ver1", [](Connection &cn, const Args &a) -> QVariant {
    Recordset rs = cn.Open(QStringLiteral("SELECT h.CANum, h.IVNum, s.SupplierName FROM FIXEDASSET.tbFACAHeader h "
                                          "LEFT JOIN FIXEDASSET.tbFASupplier s ON s.SupplierID = h.SupplierID "
                                          "WHERE h.CANum = ?"),
                           {a.text(0)});
    if (rs.eof())
        return {};
    return QStringLiteral("PAYMENT FOR %1 / %2 - %3")
        .arg(rs.text(QStringLiteral("CANum")), rs.text(QStringLiteral("IVNum")),
             rs.text(QStringLiteral("SupplierName")));
});

} // namespace

void orl_register_purchases_procedures()
{
    orl::db::Registry::add(purchasesFilterRR2);
    orl::db::Registry::add(purchasesFilterRR3);
    orl::db::Registry::add(purchasesDeliveries);
    orl::db::Registry::add(purchasesAmount);
    orl::db::Registry::add(purchasesAmountByLocation);
    orl::db::Registry::add(purchasesAmountByClassification);
    orl::db::Registry::add(purchasesDeliveryDetails);
    orl::db::Registry::add(purchasesSearchSupplierFA);
    orl::db::Registry::add(purchasesCheckVendSupplier);
    orl::db::Registry::add(purchasesCheckVendSupplierFA);
    orl::db::Registry::add(purchasesSearchFree);
    orl::db::Registry::add(purchasesParticulars);
    orl::db::Registry::add(purchasesParticularsFA);
}
