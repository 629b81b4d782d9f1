/*
 * Turns a typed text into a cost center by trying it as an exact code, then as the beginning of a
 * description, with a listing to choose from. The code picked there goes through the same exact
 * lookup as a typed one, so both paths fill the fields alike.
 */
#include "masters/clsCostCenter.h"

#include "controls/frmSearch.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Seam.h"

namespace {
const QString kByCode = QStringLiteral("select CstCtr, Description from CSTCTR where CstCtr = ?");
}

bool clsCostCenter::Validate(const QString &criteria)
{
    ORL_PROC("clsCostCenter.Validate");
    const QString text = criteria;
    orl::db::Connection &cn = *module1::Connection;
    // Fills the fields only from a result of exactly one row; otherwise they stay as they were and
    // Validate() returns false.
    auto copy = [this](const orl::db::Recordset &rs) {
        if (rs.RecordCount() != 1)
            return false;
        Code = rs.text(QStringLiteral("CstCtr"));
        Description = rs.text(QStringLiteral("Description"));
        return true;
    };
    {
        orl::db::Recordset exact = cn.Open(kByCode, {text});
        if (exact.RecordCount() == 1)
            return copy(exact);
    }
    // The typed text is a prefix: "ad" counts descriptions beginning with it, and a typed "%" or
    // "_" acts as a wildcard.
    orl::db::Recordset count =
        cn.Open(QStringLiteral("select count(*) as RecCount from CSTCTR where Description like ?"),
                {text + QStringLiteral("%")});
    if (count.eof() || count.Fields(QStringLiteral("RecCount")).toInt() <= 0) {
        orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    frmSearch &listing = frmSearch::Default();
    listing.SearchCaption = QStringLiteral("Cost Center");
    listing.Criteria = text;
    listing.Query = QStringLiteral("select Description, CstCtr as Code from CSTCTR "
                                   "where Description like '##%' order by Description");
    // Leaving the listing without a choice ends here with the fields unchanged.
    if (!listing.Show())
        return false;
    // A pick the exact lookup does not find (an empty code) is no cost center.
    return copy(cn.Open(kByCode, {listing.ResultCode}));
    ORL_RAISES;
}
