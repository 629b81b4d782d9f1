/*
 * Keeps one user's access rights in memory, filled by a stored procedure, and answers questions
 * about them by exact access id. LoadSettings has to run first: until then the list is empty and
 * CanAccess answers no to any id. StillGranted starts from the same list and goes on to the ACCESS
 * table only for a right granted there.
 */
#include "core/clsUserAccess.h"
#include "core/ErrTrail.h"
#include "core/module1.h"

void clsUserAccess::LoadSettings(const QString &userID)
{
    ORL_PROC("clsUserAccess.LoadSettings");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_UserAccess"), {userID});
    // A user holds at most 32,767 rights; more is refused rather than cut short.
    if (rs.RecordCount() > 32767)
        orl::trail::raiseOwn(QStringLiteral("Overflow"), orl::kOverflowNumber);
    std::vector<Right> loaded;
    loaded.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const orl::db::Field id = rs.Fields(QStringLiteral("AccessID"));
        const orl::db::Field can = rs.Fields(QStringLiteral("CanAccess"));
        if (id.IsNull() || can.IsNull())
            orl::trail::raiseOwn(QStringLiteral("Invalid use of Null"), 94);
        loaded.push_back({id.toString(), can.toInt() != 0});
    }
    // The rows were gathered in a local list, so the rights of the former load stay whole until
    // the new ones are complete.
    rights_ = std::move(loaded);
    userID_ = userID;
    ORL_RAISES;
}

bool clsUserAccess::CanAccess(const QString &accessID) const
{
    // The first row of an id decides.
    for (const Right &r : rights_)
        if (r.id == accessID)
            return r.granted;
    return false;
}

bool clsUserAccess::StillGranted(const QString &accessID) const
{
    // A right not granted at load time is refused without a query, so one given since then is not
    // noticed here.
    if (!CanAccess(accessID))
        return false;
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT AccessID, CanAccess FROM ACCESS WHERE UserID = ? AND AccessID = ?"),
        {userID_.trimmed(), accessID});
    // Ids compare exactly, as the loaded rights do.
    for (; !rs.eof(); rs.MoveNext())
        if (rs.text(QStringLiteral("AccessID")) == accessID)
            return rs.Fields(QStringLiteral("CanAccess")).toInt() != 0;
    return false;
}
