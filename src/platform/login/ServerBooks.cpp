/*
 * Makes the books in an empty server database: the address is checked, the database is looked at,
 * the first user is asked, and only then are schema and user written in one transaction. Refusals
 * and caught AppErrors come back as a result with `created` false and a text for the person.
 */
#include "platform/login/ServerBooks.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/server/Schema.h"

namespace orl::login {

namespace {
// How the database is named to the person: its name, or the service's.
QString databaseName(const db::ServerAddress &server)
{
    // The database wins over the service when both are set; each form has to read on after "The
    // database".
    if (!server.database.isEmpty())
        return QStringLiteral("\"%1\"").arg(server.database);
    if (!server.service.isEmpty())
        return QStringLiteral("of the service \"%1\"").arg(server.service);
    return QStringLiteral("named by the server's defaults");
}

QString holdsBooks(const db::ServerAddress &server)
{
    return QStringLiteral("The database %1 on the server already holds books. Nothing was changed: the books are "
                          "made once, on an empty database.")
        .arg(databaseName(server));
}
} // namespace

ServerBooksResult createServerBooks(const db::ServerAddress &server, const QString &deptCode)
{
    if (!server.isSet())
        return {false, QStringLiteral("The log-in settings name no server. Add a [Server] group to Login.conf "
                                      "(Host, Port, Database, Role, or Service) and try again.")};
    try {
        db::Connection cn(QStringLiteral("orl-create-server-books"));
        cn.openServer(server);
        // Before `::` only namespaces, types and templates are looked up, so `server::` is the
        // namespace although the parameter has the same name.
        if (!server::hasNoBooks(cn))
            return {false, holdsBooks(server)};
        // Asked before the books' lock is taken: nobody waits on the dialog.
        const std::optional<clsCurrentUser::FirstUser> user = clsCurrentUser::askFirstUser();
        if (!user)
            return {false, QStringLiteral("The first user was not given. Nothing was created.")};
        db::Transaction tx(cn);
        // Another person may have made them while the dialog was open.
        if (!server::hasNoBooks(cn))
            return {false, holdsBooks(server)};
        // The schema comes first because writeFirstUser inserts into its tables and takes the
        // rights from ACCESSTYPES. The transaction writeFirstUser opens joins this one, so only
        // the commit below makes both steps last.
        server::migrate(cn, true);
        clsCurrentUser::writeFirstUser(cn, *user, deptCode);
        tx.commit();
        return {true, QStringLiteral("The books have been created in the database %1 on the server, with the demo "
                                     "hospital. The first user is %2.")
                          .arg(databaseName(server), user->code)};
    } catch (const AppError &e) {
        return {false, e.description() + QStringLiteral("\nNothing was created.")};
    }
}

} // namespace orl::login
