#pragma once
// A small disk of the test's own: a tmpfs mounted on a temporary folder,
// which the test fills up or turns read-only and then sets right again.
// Mounting needs the right to (root in the test machine); without it
// `mounted()` is false and the test skips what needs the disk.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace orltest {

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes)
    {
        const QByteArray where = QFile::encodeName(dir_.path());
        const QByteArray size = "size=" + QByteArray::number(bytes);
        mounted_ = ::mount("tmpfs", where.constData(), "tmpfs", 0, size.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (readOnly_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }

    // Takes every byte left: the next write that needs one fails with ENOSPC.
    void fill()
    {
        const QByteArray name = QFile::encodeName(dir_.filePath(QStringLiteral(".filler")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }
    void empty() { QFile::remove(dir_.filePath(QStringLiteral(".filler"))); }

    // The folder read-only (a read-only mount over it), as a share the
    // workstation may no longer write to; files opened before keep writing.
    void setReadOnly(bool on)
    {
        const QByteArray where = QFile::encodeName(dir_.path());
        if (on && !readOnly_) {
            readOnly_ = ::mount(where.constData(), where.constData(), nullptr, MS_BIND, nullptr) == 0 &&
                        ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        } else if (!on && readOnly_) {
            readOnly_ = ::umount2(where.constData(), 0) != 0;
        }
    }
    bool readOnly() const { return readOnly_; }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool readOnly_ = false;
};

// Sets TMPDIR for as long as it lives: a TestDb made meanwhile has its books
// in that folder.
class TempFolderScope {
public:
    explicit TempFolderScope(const QString &folder) : old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TempFolderScope() { qputenv("TMPDIR", old_); }

private:
    QByteArray old_;
};

// Writes past this many bytes of any file fail (EFBIG), as on a disk that
// fills up part way; for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

} // namespace orltest
