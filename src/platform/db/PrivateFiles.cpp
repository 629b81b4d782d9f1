#include "platform/db/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orl::db {

namespace {
sqlite3_vfs *g_systemVfs = nullptr;
sqlite3_vfs g_privateVfs;

// The system's own file layer, except that a file it creates is narrowed to
// its owner at once. SQLite takes most modes from the umask (and the
// super-journal of a save across databases never from the database file).
int privateOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    const bool mayCreate = name && (flags & SQLITE_OPEN_CREATE);
    const bool existed = mayCreate && ::access(name, F_OK) == 0;
    const int rc = g_systemVfs->xOpen(g_systemVfs, name, file, flags, outFlags);
    if (rc == SQLITE_OK && mayCreate && !existed)
        ::chmod(name, S_IRUSR | S_IWUSR);
    return rc;
}
} // namespace

void makePrivateFolder(const QString &folder)
{
    const QString path = QDir(folder).absolutePath();
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void usePrivateFiles()
{
    if (g_systemVfs)
        return;
    g_systemVfs = sqlite3_vfs_find(nullptr);
    if (!g_systemVfs)
        return;
    g_privateVfs = *g_systemVfs;
    g_privateVfs.zName = "orl-private";
    g_privateVfs.pNext = nullptr;
    g_privateVfs.xOpen = privateOpen;
    sqlite3_vfs_register(&g_privateVfs, 1);
}

} // namespace orl::db
