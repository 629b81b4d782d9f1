/*
 * Finds a payable type by number or by the beginning of its description. sp_Search gives the
 * statement for a mode: 0 fills the listing, 1 reads one code, 2 counts. Validate hands all three
 * to RunLookup, while Search uses the exact read alone.
 */
#include "records/clsAPType.h"

#include "controls/frmSearch.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "records/LookupProtocol.h"

// The count covers inactive types as well, the listing only active ones.
QString clsAPType::sp_Search(qint16 mode, const QString &text) const
{
    ORL_PROC("clsAPType.sp_Search");
    switch (mode) {
    case 0: {
        // The text goes inside a quoted literal, so its quotes are doubled: O'B becomes O''B.
        // Validate passes only "##", which the listing replaces with the typed text.
        QString t = text;
        t.replace(u'\'', QStringLiteral("''"));
        return QStringLiteral("select Description, Code from APTYPE where Description like '") + t +
               QStringLiteral("%' and Status = 'A' order by Description");
    }
    case 1:
        // Only the first statement has a parameter; exact must repeat this same test to know
        // whether to bind a value.
        return module1::IsNumeric(text) ? QStringLiteral("select * from APTYPE where Code = ?")
                                        : QStringLiteral("select * from APTYPE where Code = '0'");
    case 2:
        return QStringLiteral("select count(*) as RecCount from APTYPE where Description like ? || '%'");
    default:
        return QString();
    }
    ORL_RAISES;
}

orl::db::Recordset clsAPType::exact(const QString &text) const
{
    const QString sql = sp_Search(1, text);
    // Keep this condition equal to the one in mode 1, or the number of bound values no longer fits
    // the statement.
    return module1::IsNumeric(text) ? module1::Connection->Open(sql, {text}) : module1::Connection->Open(sql);
}

bool clsAPType::Validate(const QString &criteria)
{
    ORL_PROC("clsAPType.Validate");
    orl::db::Connection &cn = *module1::Connection;
    return orl::controls::RunLookup(criteria, {
        [this](const QString &code) { return exact(code); },
        [&](const QString &text) { return orl::controls::RecCount(cn.Open(sp_Search(2, text), {text})); },
        &orl::controls::listingOf<frmSearch>, QStringLiteral("Payable Types"), sp_Search(0, QStringLiteral("##")),
        [this](const orl::db::Recordset &rs) { return takeCode(rs, QStringLiteral("Code")); }});
    ORL_RAISES;
}

void clsAPType::Search(const QString &criteria)
{
    ORL_PROC("clsAPType.Search");
    orl::db::Recordset rs = exact(criteria);
    // A miss sets Found to false and leaves Code and Description as they were.
    Found = rs.RecordCount() == 1;
    if (Found)
        takeCode(rs, QStringLiteral("Code"));
    ORL_RAISES;
}
