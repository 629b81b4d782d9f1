#include "masters/clsDoctor.h"

#include "controls/frmSearch.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Seam.h"

namespace {
// A missing part of the name leaves the rest of it standing.
const QString kName = QStringLiteral("ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || "
                                     "ifnull(MiddleName, '')");
} // namespace

// The statement of a mode. The exact and count statements take the text as a
// bound value; the listing's "##" stands in a quoted literal that the listing
// binds. "%" and "_" typed keep their meaning in the name match.
QString clsDoctor::sp_Search(int mode, const QString &text) const
{
    ORL_PROC("clsDoctor.sp_Search");
    switch (mode) {
    case 0: {
        QString t = text;
        t.replace(u'\'', QStringLiteral("''"));
        return QStringLiteral("select ") + kName +
               QStringLiteral(" as Description, DoctorID as Code from BUILD_FILE..tbCoDoctor where LastName like '") +
               t + QStringLiteral("%' order by LastName, FirstName, MiddleName");
    }
    case 1:
        return QStringLiteral("select DoctorID, ") + kName +
               QStringLiteral(" as Doctor, VendorID from BUILD_FILE..tbCoDoctor where DoctorID = ?");
    case 2:
        return QStringLiteral("select count(*) as RecCount from BUILD_FILE..tbCoDoctor where LastName like ? || '%'");
    default:
        return QString();
    }
    ORL_RAISES;
}

bool clsDoctor::copyRow(const orl::db::Recordset &rs)
{
    if (rs.eof())
        return false;
    DoctorID = rs.text(QStringLiteral("DoctorID"));
    Doctor = rs.text(QStringLiteral("Doctor"));
    VendorID = rs.text(QStringLiteral("VendorID"));
    return true;
}

bool clsDoctor::Validate(const QString &criteria)
{
    ORL_PROC("clsDoctor.Validate");
    // An empty text is a text: it begins every last name.
    const QString text = criteria.isNull() ? QStringLiteral("") : criteria;
    orl::db::Connection &cn = *module1::Connection;
    {
        orl::db::Recordset exact = cn.Open(sp_Search(1, text), {text});
        if (exact.RecordCount() == 1)
            return copyRow(exact);
    }
    orl::db::Recordset count = cn.Open(sp_Search(2, text), {text});
    if (count.eof() || count.Fields(QStringLiteral("RecCount")).toInt() <= 0) {
        orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    frmSearch &listing = frmSearch::Default();
    listing.SearchCaption = QStringLiteral("Doctors");
    listing.Criteria = text;
    listing.Query = sp_Search(0, QStringLiteral("##"));
    if (!listing.Show())
        return false;
    // A pick is read back by its code; a code that names no doctor is no pick.
    orl::db::Recordset picked = cn.Open(sp_Search(1, listing.ResultCode), {listing.ResultCode});
    return picked.RecordCount() == 1 && copyRow(picked);
    ORL_RAISES;
}

void clsDoctor::Search(const QString &criteria)
{
    ORL_PROC("clsDoctor.Search");
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(1, criteria), {criteria});
    Found = rs.RecordCount() == 1;
    if (Found)
        copyRow(rs);
    ORL_RAISES;
}
