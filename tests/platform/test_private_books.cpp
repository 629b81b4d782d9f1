// Books made before their folder was private become their owner's alone when
// the program opens them, and a file the database creates is private from
// its first moment.
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_private_books {

// Gives the permission bits alone, or -1 when the path cannot be read, which matches no expected
// mode.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Global because a Qt message handler is a plain function and cannot capture a local list.
QStringList logLines;
void collect(QtMsgType, const QMessageLogContext &ctx, const QString &msg)
{
    if (QByteArray(ctx.category) == "orl.db")
        logLines << msg;
}

TEST(PrivateBooks, OpenBooksOfTheOwnAccountAreMadePrivateAndSaidOnce)
{
    QTemporaryDir dir;
    const QString books = dir.filePath(QStringLiteral("books"));
    {
        // The block closes the connection before the modes are changed, so the next open finds the
        // books at rest.
        orl::db::Connection cn(QStringLiteral("orl-private-1"));
        cn.open(books);
    }
    const QStringList files = QDir(books).entryList(QDir::Files);
    // Makes sure both databases are in the list whose modes are loosened next.
    ASSERT_TRUE(files.contains(QStringLiteral("ACCOUNTING.sqlite")));
    ASSERT_TRUE(files.contains(QStringLiteral("PASSWORD.sqlite")));
    // As books made before the folder was private were left.
    ::chmod(QFile::encodeName(books).constData(), 0755);
    for (const QString &f : files)
        ::chmod(QFile::encodeName(QDir(books).filePath(f)).constData(), 0644);

    struct Row {
        const char *open;
        int logLinesAfter;   // the log says it once, when something was changed
    };
    // The count runs across both rows, as the list is cleared only before the loop: the second
    // open finds nothing to change and must leave it at 1.
    const Row rows[] = {{"first open after", 1}, {"next open", 1}};
    logLines.clear();
    QtMessageHandler before = qInstallMessageHandler(collect);
    // Lets the category's info messages through to the collector; the rules and the old handler
    // are put back at the end.
    QLoggingCategory::setFilterRules(QStringLiteral("orl.db.info=true"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.open);
        {
            orl::db::Connection cn(QStringLiteral("orl-private-2"));
            cn.open(books);
            // A save across two databases creates its journals private, whatever the umask.
            const mode_t umaskBefore = ::umask(0);
            orl::db::Transaction tx(cn);
            // Both databases are written inside one transaction, since SQLite makes a journal only
            // for a database that is changed.
            cn.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS t (x)"));
            cn.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS PASSWORD.t (x)"));
            cn.Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
            cn.Execute(QStringLiteral("INSERT INTO PASSWORD.t VALUES (1)"));
            // Checked before the commit, while the journals still exist. With a umask of 0 nothing
            // is masked off, so 0600 has to come from the mode the files are created with.
            for (const char *journal : {"ACCOUNTING.sqlite-journal", "PASSWORD.sqlite-journal"})
                EXPECT_EQ(modeOf(QDir(books).filePath(QString::fromLatin1(journal))), 0600) << journal;
            tx.commit();
            ::umask(umaskBefore);
        }
        EXPECT_EQ(modeOf(books), 0700);
        // Lists the folder again, so files added by this open are checked as well.
        for (const QString &f : QDir(books).entryList(QDir::Files))
            EXPECT_EQ(modeOf(QDir(books).filePath(f)), 0600) << f.toStdString();
        EXPECT_EQ(int(logLines.filter(QStringLiteral("could be read by other accounts")).size()), row.logLinesAfter);
    }
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());
}

TEST(PrivateBooks, NewBooksAndTheFoldersMadeForThemAreTheOwnersAloneWhateverTheUmask)
{
    QTemporaryDir dir;
    // None of the three folders exists yet, so the open has to create the whole chain.
    const QString books = dir.filePath(QStringLiteral("hospital/year/books"));
    const mode_t umaskBefore = ::umask(0);
    {
        orl::db::Connection cn(QStringLiteral("orl-private-3"));
        cn.open(books);
        // What the password database deletes is overwritten.
        EXPECT_EQ(cn.Open(QStringLiteral("PRAGMA PASSWORD.secure_delete")).Fields(0).toInt(), 1);
    }
    ::umask(umaskBefore);
    // The parents are checked too, as making only the last folder private would leave them open
    // under a umask of 0.
    for (const char *folder : {"hospital", "hospital/year", "hospital/year/books"})
        EXPECT_EQ(modeOf(dir.filePath(QString::fromLatin1(folder))), 0700) << folder;
}

TEST(PrivateBooks, BooksOfAnotherAccountAreLeftAsTheyAre)
{
    // Giving a file to another account takes root, so without it the test is skipped and not
    // failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the books to another account needs the administrator";
    QTemporaryDir dir;
    const QString books = dir.filePath(QStringLiteral("books"));
    {
        orl::db::Connection cn(QStringLiteral("orl-private-3"));
        cn.open(books);
    }
    const uid_t other = 65534;
    auto give = [&](const QString &path, mode_t mode) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), other, other), 0);
        ::chmod(QFile::encodeName(path).constData(), mode);
    };
    give(books, 0755);
    // Taken before the second open, so it names only files that were given away, not any that the
    // open may add.
    const QStringList files = QDir(books).entryList(QDir::Files);
    for (const QString &f : files)
        give(QDir(books).filePath(f), 0644);
    {
        orl::db::Connection cn(QStringLiteral("orl-private-4"));
        cn.open(books);
    }
    // Root could have changed these modes, so finding 0755 and 0644 again shows that the open goes
    // by the owner and not by what it is able to do.
    EXPECT_EQ(modeOf(books), 0755);
    for (const QString &f : files)
        EXPECT_EQ(modeOf(QDir(books).filePath(f)), 0644) << f.toStdString();
}

} // namespace orltest_test_private_books
