/*
 * Looks up a bank and copies it into the object's fields. Validate() tries the text as an id, then
 * as the beginning of a description, and lets the user pick from a listing; Search() tries the id
 * alone and reports through Found without a message. Both read the row with the same statement and
 * hand it to copyRow().
 */
#include "masters/clsBank.h"

#include "controls/frmSearch.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Seam.h"

namespace {
const QString kById = QStringLiteral("select BankId, Description, Acct, Status, CheckNo, ChkReportName "
                                     "from BANK where BankId = ?");

// The id a typed text names: a number as typed (blanks around it allowed),
// nothing for any other text.
bool numericId(const QString &text, double &id)
{
    bool ok = false;
    id = text.trimmed().toDouble(&ok);
    return ok;
}

orl::db::Recordset byId(const QVariant &id)
{
    return module1::Connection->Open(kById, {id});
}
} // namespace

bool clsBank::copyRow(const orl::db::Recordset &rs)
{
    // Without a row the fields keep their earlier values.
    if (rs.eof())
        return false;
    BankId = qint16(rs.Fields(QStringLiteral("BankId")).toInt());
    Description = rs.text(QStringLiteral("Description"));
    AccountCode = rs.text(QStringLiteral("Acct"));
    CheckNum = rs.Fields(QStringLiteral("CheckNo")).toInt();
    Status = rs.text(QStringLiteral("Status"));
    ChkReportName = rs.text(QStringLiteral("ChkReportName"));
    // The last issued check is not a column of the bank row, so filling the object costs a second
    // query, which needs BankId to be set already.
    orl::db::Recordset last =
        module1::Connection->Open(QStringLiteral("select dbo.fn_GetLastIssuedCheck(?) as LastCheck"), {int(BankId)});
    LastIssuedCheck = last.eof() ? 0 : last.Fields(0).toInt();
    return true;
}

bool clsBank::Validate(const QString &criteria)
{
    ORL_PROC("clsBank.Validate");
    const QString text = criteria;
    orl::db::Connection &cn = *module1::Connection;
    double id = 0;
    // A number that matches no bank is not refused here; it goes on to the description search, so
    // "7" can still find a description that begins with 7.
    if (numericId(text, id)) {
        orl::db::Recordset exact = byId(id);
        if (exact.RecordCount() == 1)
            return copyRow(exact);
    }
    orl::db::Recordset count =
        cn.Open(QStringLiteral("select count(*) as RecCount from BANK where Description like ?"),
                {text + QStringLiteral("%")});
    // Tells the user at once when nothing matches, instead of opening an empty listing.
    if (count.eof() || count.Fields(QStringLiteral("RecCount")).toInt() <= 0) {
        orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    frmSearch &listing = frmSearch::Default();
    listing.SearchCaption = QStringLiteral("Bank Accounts");
    listing.Criteria = text;
    listing.Query = QStringLiteral("select Description, BankId as Code from BANK "
                                   "where Status = 'A' and Description like '##%' order by Description");
    if (!listing.Show())
        return false;
    // A pick is read back by its id; a code that names no bank is no pick.
    if (!numericId(listing.ResultCode, id))
        return false;
    orl::db::Recordset picked = byId(id);
    return picked.RecordCount() == 1 && copyRow(picked);
    ORL_RAISES;
}

void clsBank::Search(const QString &criteria)
{
    ORL_PROC("clsBank.Search");
    double id = -1;
    // numericId() overwrites id with 0 on failure, so -1 is put back; otherwise any text would
    // look up bank 0.
    if (!numericId(criteria, id))
        id = -1;
    orl::db::Recordset rs = byId(id);
    Found = rs.RecordCount() == 1;
    // When nothing is found the fields still hold the previous bank, so a caller must check Found
    // before using them.
    if (Found)
        copyRow(rs);
    ORL_RAISES;
}
