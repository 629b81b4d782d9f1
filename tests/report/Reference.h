#pragma once
// Outputs compared with the ones the engine gave when the reference files
// were recorded (tests/fixtures/reports/reference). Setting
// ORL_WRITE_REFERENCE records them anew instead of comparing.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace orltest {

inline QString referencePath(const QString &name)
{
    return QStringLiteral(ORL_FIXTURE_DIR "/reports/reference/") + name;
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// A report's CSV or text file after the UTF-8 byte-order mark it must begin with.
inline QByteArray readText(const QString &path)
{
    const QByteArray bytes = readFile(path);
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : "<no byte-order mark>" + bytes;
}

inline void expectReference(const QString &name, const QByteArray &actual)
{
    QFile f(referencePath(name));
    if (qEnvironmentVariableIsSet("ORL_WRITE_REFERENCE")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        f.write(actual);
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no reference " << name.toStdString();
    EXPECT_EQ(f.readAll().toStdString(), actual.toStdString()) << name.toStdString();
}

inline void expectReference(const QString &name, const QString &actual)
{
    expectReference(name, actual.toUtf8());
}

} // namespace orltest
