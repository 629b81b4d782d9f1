/*
 * Finds an ATC code in tbATC. sp_Search chooses between the listing, exact and count statements by
 * mode; Validate runs them through RunLookup, and Search needs only the exact one.
 */
#include "records/clsATC.h"

#include "controls/frmSearch.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "records/LookupProtocol.h"

QString clsATC::sp_Search(qint16 mode, const QString &text) const
{
    ORL_PROC("clsATC.sp_Search");
    switch (mode) {
    case 0: {
        QString t = text;
        t.replace(u'\'', QStringLiteral("''"));
        // The listing gets ATC under the name Code, while the exact read keeps the column's own
        // name; that is why takeCode is called with "ATC".
        return QStringLiteral("select Description, ATC as Code from tbATC where Description like '") + t +
               QStringLiteral("%' and Status = 'A' order by Description");
    }
    case 1:
        return QStringLiteral("select * from tbATC where ATC = ?");
    case 2:
        // Inactive codes count too, so a text that begins only their descriptions still opens the
        // listing, whose query then finds none.
        return QStringLiteral("select count(*) as RecCount from tbATC where Description like ? || '%'");
    default:
        return QString();
    }
    ORL_RAISES;
}

bool clsATC::Validate(const QString &criteria)
{
    ORL_PROC("clsATC.Validate");
    orl::db::Connection &cn = *module1::Connection;
    return orl::controls::RunLookup(criteria, {
        [&](const QString &code) { return cn.Open(sp_Search(1, code), {code}); },
        [&](const QString &text) { return orl::controls::RecCount(cn.Open(sp_Search(2, text), {text})); },
        &orl::controls::listingOf<frmSearch>, QStringLiteral("ATC"), sp_Search(0, QStringLiteral("##")),
        [this](const orl::db::Recordset &rs) { return takeCode(rs, QStringLiteral("ATC")); }});
    ORL_RAISES;
}

void clsATC::Search(const QString &criteria)
{
    ORL_PROC("clsATC.Search");
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(1, criteria), {criteria});
    // Two rows under one code give false here as well, and the fields keep their values.
    Found = rs.RecordCount() == 1;
    if (Found)
        takeCode(rs, QStringLiteral("ATC"));
    ORL_RAISES;
}
