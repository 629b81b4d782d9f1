/*
 * Turns off SQLite's disk syncs for each schema of a connection while new books are written, and
 * puts the former levels back when the object is destroyed. The destructor flushes nothing, so
 * sync() has to be called before the books can count as being on disk. It flushes each database
 * file first and then the folder of the main one, and a failed flush is thrown as an AppError.
 */
#include "platform/db/Catalogue.h"

#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlDialect.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace orl::db {

namespace {
QStringList bookSchemas()
{
    return QStringList{QStringLiteral("main")} + hospitalDatabases();
}

[[noreturn]] void unwritten(const QString &what)
{
    throw AppError(kOwnFirstNumber, QStringLiteral("Schema"),
                   QStringLiteral("The new books could not be written to the disk (%1).").arg(what));
}
} // namespace

UnsyncedNewBooks::UnsyncedNewBooks(Connection &cn) : cn_(cn)
{
    for (const QString &schema : bookSchemas()) {
        const Recordset rs = cn.Open(QStringLiteral("PRAGMA %1.synchronous").arg(schema));
        levels_.push_back(rs.eof() ? QStringLiteral("FULL") : rs.Fields(0).toString());
        cn.runScript(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(schema));
    }
}

UnsyncedNewBooks::~UnsyncedNewBooks()
{
    try {
        const QStringList names = bookSchemas();
        // Levels and schemas pair up by position, so bookSchemas() must give the same order here
        // as it did in the constructor.
        for (size_t i = 0; i < levels_.size(); ++i)
            cn_.runScript(QStringLiteral("PRAGMA %1.synchronous = %2").arg(names[qsizetype(i)], levels_[i]));
    } catch (const AppError &) {
        // The connection is gone with the failure that ended the making.
    }
}

void UnsyncedNewBooks::sync()
{
    auto *h = static_cast<sqlite3 *>(cn_.handle());
    for (const QString &schema : bookSchemas()) {
        sqlite3_file *file = nullptr;
        const QByteArray name = schema.toLatin1();
        if (sqlite3_file_control(h, name.constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
            !file->pMethods || file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) != SQLITE_OK)
            unwritten(schema);
    }
    // Syncing a file does not make its directory entry durable, so the folder is synced as well;
    // otherwise a new file could be missing after a power loss.
    const QString folder = QFileInfo(QString::fromUtf8(sqlite3_db_filename(h, "main"))).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        unwritten(folder);
}

} // namespace orl::db
