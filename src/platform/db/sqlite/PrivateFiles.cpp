#include "platform/db/sqlite/PrivateFiles.h"

#include "platform/db/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orl::db {

namespace {
sqlite3_vfs *g_systemVfs = nullptr;
sqlite3_vfs g_privateVfs;

// The system's own file layer, except that a file it would create is
// created here first, for its owner alone: SQLite takes most modes from the
// umask (and the super-journal of a save across databases never from the
// database file), and a file narrowed after its creation was readable for a
// moment.
int privateOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    if (name && (flags & SQLITE_OPEN_CREATE)) {
        const int fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            ::close(fd);
            // The file is new and empty, as an exclusive open wants it.
            flags &= ~SQLITE_OPEN_EXCLUSIVE;
        } else if (errno == EEXIST && (flags & SQLITE_OPEN_EXCLUSIVE)) {
            return SQLITE_CANTOPEN;
        }
    }
    return g_systemVfs->xOpen(g_systemVfs, name, file, flags, outFlags);
}

// Narrows a folder or file this account owns to `mode`; true when it was wider.
bool narrow(const QString &path, mode_t mode)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || st.st_uid != ::geteuid() || S_ISLNK(st.st_mode))
        return false;
    if ((st.st_mode & 0777 & ~mode) == 0)
        return false;
    return ::chmod(p.constData(), st.st_mode & 0777 & mode) == 0;
}
} // namespace

void makePrivateFolder(const QString &folder)
{
    const QString path = QDir(folder).absolutePath();
    if (!QFileInfo::exists(path)) {
        // Every folder made here, the parents too, is its owner's alone:
        // made with the umask they could be open to every account.
        QStringList missing;
        for (QString p = path; !p.isEmpty() && !QFileInfo::exists(p);) {
            missing.prepend(p);
            const QString up = QFileInfo(p).absolutePath();
            if (up == p)
                break;
            p = up;
        }
        for (const QString &p : missing)
            QDir().mkdir(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return;
    }
    // Books made before their folder was private: when this account owns
    // them, the folder and its files become its own alone. Books of another
    // account are left as they are.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != ::geteuid())
        return;
    const bool folderNarrowed = narrow(path, S_IRWXU);
    int files = 0;
    for (const QFileInfo &fi : QDir(path).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (narrow(fi.filePath(), S_IRUSR | S_IWUSR))
            ++files;
    if (folderNarrowed || files > 0)
        qCInfo(orlDbLog).noquote() << "The books in" << path << "could be read by other accounts: the folder is now"
                                   << "private to its owner (0700) and" << files << "of its files too (0600).";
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
