/*
 * Finds receivable codes by exact code or by the start of their description. Validate hands the
 * typed text to the shared lookup protocol, with callbacks that open the exact row, count the
 * matches and list them, and takeRow copies the row reached into the object. Search runs the exact
 * statement alone and reports through Found. Both take their statements from sp_Search, so a
 * change there reaches both.
 */
#include "hospital/clsARCode.h"

#include "controls/frmSearch.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"
#include "purchases/LikePrefix.h"
#include "records/LookupProtocol.h"

// The exact and count statements take the text bound; a "%" or "_" typed
// matches only itself. The listing binds its own "##".
QString clsARCode::sp_Search(qint16 mode) const
{
    ORL_PROC("clsARCode.sp_Search");
    switch (mode) {
    case 1:
        return QStringLiteral("select * from BUILD_FILE..tbCoARCode where ARCode = ?");
    case 2:
        return QStringLiteral("select count(*) as RecCount from BUILD_FILE..tbCoARCode "
                              "where ARDescription like ? ESCAPE '\\'");
    // Any mode but 1 and 2 gives the listing, which Validate asks for with 0.
    default:
        return QStringLiteral("select ARDescription as Description, ARCode as Code from BUILD_FILE..tbCoARCode "
                              "where ARDescription like ") +
               purchases::listingPrefixPattern() + QStringLiteral(" order by ARDescription");
    }
    ORL_RAISES;
}

namespace {
bool takeRow(clsARCode &c, const orl::db::Recordset &rs)
{
    // With no row, Code and Description are left untouched.
    if (rs.eof())
        return false;
    c.Code = rs.text(QStringLiteral("ARCode"));
    c.Description = rs.text(QStringLiteral("ARDescription"));
    return true;
}
} // namespace

bool clsARCode::Validate(const QString &criteria)
{
    ORL_PROC("clsARCode.Validate");
    return orl::controls::RunLookup(criteria, {
        [this](const QString &code) { return module1::Connection->Open(sp_Search(1), {code}); },
        [this](const QString &text) {
            return orl::controls::RecCount(module1::Connection->Open(sp_Search(2), {purchases::prefixPattern(text)}));
        },
        &orl::controls::listingOf<frmSearch>, QStringLiteral("AR Codes"), sp_Search(0),
        [this](const orl::db::Recordset &rs) { return takeRow(*this, rs); }});
    ORL_RAISES;
}

void clsARCode::Search(const QString &criteria)
{
    ORL_PROC("clsARCode.Search");
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(1), {criteria});
    // Set on every call, so a miss after a hit turns Found false while the fields still hold the
    // earlier row.
    Found = rs.RecordCount() == 1;
    if (Found)
        takeRow(*this, rs);
    rs.Close();
    ORL_RAISES;
}
