#pragma once
// A table of windows, a row each, as the keys tables hold them: each row a
// test of its own named by its window, and the windows of the sources a
// table must name checked against its rows.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace orltest {

template <class Rows>
void expectRowsNameTheWindows(const Rows &rows, const QStringList &windows)
{
    QStringList named;
    for (const auto &row : rows)
        named << QString::fromLatin1(row.name);
    named.sort();
    EXPECT_EQ(named.join(u' ').toStdString(), windows.join(u' ').toStdString());
}

// A class declared in the program's sources, with where it is declared.
struct SourceClass {
    QString name, base, dir, header;
};

// The classes declared in the headers under `folders` (of src/).
inline QList<SourceClass> sourceClasses(const QStringList &folders)
{
    const QString root = QStringLiteral(ORL_SOURCE_DIR "/src/");
    QList<SourceClass> classes;
    const QRegularExpression decl(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+))"));
    for (const QString &folder : folders) {
        QDirIterator it(root + folder, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = decl.globalMatch(text); m.hasNext();) {
                const auto one = m.next();
                classes.append({one.captured(1), one.captured(2), QFileInfo(path).path(), path});
            }
        }
    }
    return classes;
}

// Whether the files of a class (its header and the sources named after it
// or after its header, frmX_part.cpp among them) say `what`. A file named
// after a class of its own (frmX_2.h declaring frmX_2) is that class's only.
inline bool classFilesSay(const SourceClass &c, const QRegularExpression &what, const QList<SourceClass> &classes)
{
    const QString stem = QFileInfo(c.header).completeBaseName();
    QDirIterator it(c.dir, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString base = QFileInfo(path).completeBaseName();
        bool mine = false;
        for (const QString &name : {c.name, stem})
            mine = mine || base == name || base.startsWith(name + u'_');
        for (const SourceClass &other : classes)
            if (mine && base != c.name && base != stem &&
                (base == other.name || base == QFileInfo(other.header).completeBaseName()))
                mine = false;
        if (!mine)
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(what))
            return true;
    }
    return false;
}

// The windows (frm classes) of `classes` declared under `folders` whose own
// files say `own`, or that are built on a class whose files say `inherited`.
// Read from the sources, so that a window given a grid or a look-up is
// missed by no table.
inline QStringList windowsWhoseFilesSay(const QList<SourceClass> &classes, const QStringList &folders,
                                        const QRegularExpression &own, const QRegularExpression &inherited)
{
    const QString root = QStringLiteral(ORL_SOURCE_DIR "/src/");
    QStringList out;
    for (const SourceClass &c : classes) {
        if (!c.name.startsWith(QStringLiteral("frm")) || !folders.contains(c.dir.mid(root.size()).section(u'/', 0, 0)))
            continue;
        bool holds = classFilesSay(c, own, classes);
        for (QString base = c.base; !holds && !base.isEmpty();) {
            QString next;
            for (const SourceClass &b : classes)
                if (b.name == base) {
                    holds = classFilesSay(b, inherited, classes);
                    next = b.base;
                }
            base = next;
        }
        if (holds)
            out << c.name;
    }
    out.sort();
    out.removeDuplicates();
    return out;
}

} // namespace orltest

// The rows of `windows()` (the binary's own list) as the cases of `Suite`.
#define ORL_WINDOW_ROWS(Suite)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Windows, Suite, ::testing::Range<size_t>(0, windows().size()),                   \
                             [](const ::testing::TestParamInfo<size_t> &i) {                                  \
                                 return std::string(windows()[i.param].name);                                 \
                             })
