/*
 * Keeps the Voucher stamp of purchase documents in step with the rows a voucher holds. takenUp and
 * stampDocuments ask each loaded document's header which voucher has it now, and stampDocuments
 * then marks the kept ones. releaseDocuments is given no loaded documents, so it finds the stamped
 * ones in the tables by voucher number. Record numbers are trimmed before they are looked up, so
 * `kept` has to hold trimmed text.
 */
#include "books/payables/PurchaseDocuments.h"

#include "core/module1.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "purchases/IInvHeader.h"

namespace payables::purchase {

QString takenUp(clsRRCollection &documents)
{
    for (std::shared_ptr<clsRR> &rr : documents) {
        IInvHeader &document = rr->Header();
        if (const QString held = document.CurrentVoucher(*module1::Connection); !held.isEmpty())
            return document.RRNumber + QStringLiteral(" was already taken up by voucher ") + held +
                   QStringLiteral(". It is no longer pending.");
    }
    return QString();
}

QString stampDocuments(clsRRCollection &documents, const QStringList &kept, const QString &voucher)
{
    orl::db::Connection &cn = *module1::Connection;
    for (std::shared_ptr<clsRR> &rr : documents) {
        if (!kept.contains(rr->RecordNumber.trimmed()))
            continue;
        // Every kept document is checked before the first is stamped: with 11, 12 and 13 kept and
        // 13 held elsewhere, the refusal returns while 11 and 12 are still unstamped.
        IInvHeader &document = rr->Header();
        if (const QString held = document.CurrentVoucher(cn); !held.isEmpty())
            return document.RRNumber + QStringLiteral(" was taken up by voucher ") + held +
                   QStringLiteral(" by another user. Nothing was saved.");
    }
    // Only a document that still has rows in the voucher is paid by it.
    for (std::shared_ptr<clsRR> &rr : documents)
        if (kept.contains(rr->RecordNumber.trimmed()))
            rr->Header().MarkAsPaid(cn, voucher);
    return QString();
}

void releaseDocuments(const QString &source, const QStringList &kept, const QString &voucher)
{
    orl::db::Connection &cn = *module1::Connection;
    const bool fixedAssets = source == u"FA";
    const QString list = fixedAssets
                             ? QStringLiteral("SELECT CANum AS Doc FROM FIXEDASSET..tbFACAHeader WHERE Voucher = ?")
                             : QStringLiteral("SELECT RecordNumber AS Doc FROM INVENTORY..tbInvRRHeader WHERE Voucher = ?");
    // Gathered in full before any update, so the list is not being read while its own rows change.
    // With 11, 12 and 13 stamped and 11 and 13 in `kept`, only 12 is let go.
    QStringList released;
    for (orl::db::Recordset rs = cn.Open(list, {voucher}); !rs.eof(); rs.MoveNext()) {
        const QString doc = rs.text(QStringLiteral("Doc")).trimmed();
        if (!kept.contains(doc))
            released << doc;
    }
    for (const QString &doc : released) {
        // The update tests the voucher again, so a stamp that now names another voucher is left
        // alone.
        if (fixedAssets)
            cn.Execute(QStringLiteral("UPDATE FIXEDASSET..tbFACAHeader SET Voucher = NULL WHERE CANum = ? AND Voucher = ?"),
                       {doc, voucher});
        else
            cn.Execute(QStringLiteral("UPDATE INVENTORY..tbInvRRHeader SET Voucher = NULL "
                                      "WHERE RecordNumber = ? AND Voucher = ?"),
                       {QVariant::fromValue<qint64>(doc.toLongLong()), voucher});
    }
}

} // namespace payables::purchase
