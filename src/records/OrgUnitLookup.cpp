/*
 * Runs the typed lookup, the search without a dialog and the plain name read for any table
 * described by an OrgUnitTable, whose table and column names are filled into the SQL. Validate,
 * Search and nameOf each pass their body to orgUnitTrail, which decides whether a failure gets the
 * member's place added.
 */
#include "records/OrgUnitLookup.h"

#include "controls/frmSearch.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"
#include "records/LookupProtocol.h"

namespace orl::records {

namespace {
// Trailing blanks never count in a code; the key's comparison drops them on
// SQLite, the server's keeps them, so a typed code goes without them.
orl::db::Recordset orgUnitExact(const OrgUnitTable &t, QString code)
{
    // "A1  " becomes "A1", but " A1" keeps its leading blank and is sought that way.
    while (code.endsWith(u' '))
        code.chop(1);
    return module1::Connection->Open(
        QStringLiteral("select %1, %2 from %3 where %1 = ?").arg(t.code, t.name, t.table), {code});
}

// Runs a member, adding the member's place to a failure where the class's
// failures carry one.
template <typename F>
auto orgUnitTrail(const OrgUnitTable &t, const char *procedure, int line, F &&f)
{
    // Without an object name the body runs outside the try, so its exceptions pass through
    // untouched.
    if (!t.object)
        return f();
    try {
        return f();
    } catch (const ::orl::forms::ProgramEnded &) {
        // The end of the program travels as an exception too; caught here first, it is not turned
        // into an error by the handler below.
        throw;
    } catch (...) {
        // The place reads like "clsCostCenter.Validate".
        const QByteArray where = QByteArray(t.object) + "." + procedure;
        ::orl::trail::raise(where.constData(), __FILE__, line);
    }
}
} // namespace

bool OrgUnitRecord::Validate(const QString &criteria)
{
    return orgUnitTrail(t_, "Validate", __LINE__, [&] {
        return orl::controls::RunLookup(criteria, {
            [&](const QString &code) { return orgUnitExact(t_, code); },
            [&](const QString &text) {
                // "Rad" counts the names like "Rad%"; an empty text gives "%", which counts every
                // row whose name is not null.
                return orl::controls::RecCount(module1::Connection->Open(
                    QStringLiteral("select count(*) as RecCount from %1 where %2 like ?").arg(t_.table, t_.name),
                    {text + QStringLiteral("%")}));
            },
            &orl::controls::listingOf<frmSearch>, t_.caption,
            QStringLiteral("select %1 as Description, %2 as Code from %3 where %1 like '##%' order by %1")
                .arg(t_.name, t_.code, t_.table),
            [&](const orl::db::Recordset &rs) {
                // RunLookup calls this with exactly one row, so no end test is needed.
                Code = rs.text(t_.code);
                Description = rs.text(t_.name);
                return true;
            }});
    });
}

void OrgUnitRecord::Search(const QString &criteria)
{
    orgUnitTrail(t_, "Search", __LINE__, [&] {
        orl::db::Recordset rs = orgUnitExact(t_, criteria);
        // Assigned on both outcomes, so a miss or a doubled code clears the Found of an earlier
        // search.
        Found = rs.RecordCount() == 1;
        if (Found) {
            Code = rs.text(t_.code);
            Description = rs.text(t_.name);
        }
    });
}

// The procedure name comes from the calling member, so the trail names that member and not this
// helper.
QString OrgUnitRecord::nameOf(const QString &code, const char *procedure) const
{
    return orgUnitTrail(t_, procedure, __LINE__, [&] {
        // A null name reads as "", the same as no row. Unlike the exact lookup, leading blanks are
        // dropped as well.
        orl::db::Recordset rs = module1::Connection->Open(
            QStringLiteral("select coalesce(%1, '') as Name from %2 where %3 = ?").arg(t_.name, t_.table, t_.code),
            {code.trimmed()});
        return rs.eof() ? QString() : rs.text(QStringLiteral("Name"));
    });
}

} // namespace orl::records
