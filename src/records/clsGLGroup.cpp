/*
 * Looks up rows of GLGROUP and copies a match into the record. Validate hands the exact query, the
 * prefix count and the listing to RunLookup, while Search runs the exact query alone. Both fill
 * the properties through copyRow, and only Search writes Found.
 */
#include "records/clsGLGroup.h"

#include "controls/frmSearch.h"
#include "records/LookupProtocol.h"
#include "core/ErrTrail.h"
#include "core/module1.h"

// The query of a mode. The exact and count queries take the text as a bound
// value; the listing's "##" stands in a quoted literal that the listing binds.
// The text is not trimmed and "%" and "_" keep their meaning.
QString clsGLGroup::sp_Search(int mode, const QString &text) const
{
    ORL_PROC("clsGLGroup.sp_Search");
    switch (mode) {
    case 0: {
        QString t = text;
        // Doubling the quote keeps the literal closed: O'Neil is written as O''Neil.
        t.replace(u'\'', QStringLiteral("''"));
        return QStringLiteral("select Description, GLGroup as Code from GLGROUP where Description like '") + t +
               QStringLiteral("%' order by Description");
    }
    case 1:
        // copyRow reads GLGroup, Type and Class by name, so this query keeps the table's own
        // column names; the listing renames GLGroup to Code.
        return QStringLiteral("select * from GLGROUP where GLGroup = ?");
    case 2:
        return QStringLiteral("select count(*) as RecCount from GLGROUP where Description like ? || '%'");
    default:
        return QString();
    }
    ORL_RAISES;
}

namespace {
// Returns false at the end of the rows before it touches a property, so a miss keeps the former
// group.
bool copyRow(clsGLGroup &g, const orl::db::Recordset &rs)
{
    if (rs.eof())
        return false;
    g.GLGroup = rs.text(QStringLiteral("GLGroup"));
    g.Description = rs.text(QStringLiteral("Description"));
    g.GroupType = rs.text(QStringLiteral("Type"));
    g.GroupClass = rs.text(QStringLiteral("Class"));
    return true;
}
} // namespace

bool clsGLGroup::Validate(const QString &criteria)
{
    ORL_PROC("clsGLGroup.Validate");
    orl::db::Connection &cn = *module1::Connection;
    return orl::controls::RunLookup(criteria, {
        [&](const QString &code) { return cn.Open(sp_Search(1, code), {code}); },
        [&](const QString &text) { return orl::controls::RecCount(cn.Open(sp_Search(2, text), {text})); },
        &orl::controls::listingOf<frmSearch>, QStringLiteral("G. L. Groups"), sp_Search(0, QStringLiteral("##")),
        [this](const orl::db::Recordset &rs) { return copyRow(*this, rs); }});
    ORL_RAISES;
}

void clsGLGroup::Search(const QString &criteria)
{
    ORL_PROC("clsGLGroup.Search");
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(1, criteria), {criteria});
    // The count is tested first: with no row, or with several, copyRow does not run.
    Found = rs.RecordCount() == 1 && copyRow(*this, rs);
    ORL_RAISES;
}
