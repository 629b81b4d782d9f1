#pragma once
// What the report tests share: a fresh data folder with a small table of
// rows, the fixture templates as the program folder, and the open-report slot
// emptied before and after.
#include "core/module1.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orltest {

inline QString fixtureReports()
{
    return QStringLiteral(ORL_FIXTURE_DIR "/reports");
}

struct ReportEnv {
    TestDb db;
    QTemporaryDir out;

    ReportEnv()
    {
        db.exec(QStringLiteral(
            "CREATE TABLE tbRptFix (Code TEXT, Name TEXT, Amount INTEGER, DocDate TEXT);"
            "INSERT INTO tbRptFix VALUES ('A', 'Alpha one', 1234500, '2026-01-05');"
            "INSERT INTO tbRptFix VALUES ('A', 'Alpha two', 10000, '2026-01-06');"));
        for (int i = 1; i <= 12; ++i)
            db.cn().Execute(QStringLiteral("INSERT INTO tbRptFix VALUES ('B', ?, ?, ?)"),
                            {QStringLiteral("Beta %1").arg(i, 2, 10, QChar(u'0')), qint64(i) * 10000,
                             QStringLiteral("2026-02-%1").arg(i, 2, 10, QChar(u'0'))});
        db.exec(QStringLiteral("INSERT INTO PASSWORD.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) "
                               "VALUES ('TESTER', 'DELA CRUZ', 'JUAN', 'santos')"));
        module1::Client = QStringLiteral("TEST");
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(fixtureReports());
    }
    ~ReportEnv()
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        module1::Client.clear();
    }
    QString outPath(const QString &name) const { return out.filePath(name); }
};

// The User Logs report of March 2026 over 6,000 log lines of user U1, one
// every 37 seconds: too long a workbook to hold. `activity` is the SQL of a
// line's activity from its number i. Null when the report did not open.
inline const orl::report::Report *marchUserLogs(ReportEnv &env, const QString &activity)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    env.db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5999) "
        "INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) "
        "SELECT 'U1', 'ACCOUNTING', %1, "
        "strftime('%Y-%m-%d %H:%M:%S.000', '2026-03-01 07:00:00', '+' || (i * 37) || ' seconds') FROM n;").arg(activity));
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("UserLogs.rpt")),
                            {module1::Company, module1::Address1, QStringLiteral("03-01-2026"),
                             QStringLiteral("03-31-2026"), QStringLiteral("U1")});
    return module1::CurrentReport.get();
}

// Answers a save dialog with a path (or cancels it with an empty one).
inline std::function<void(QDialog *)> saveAs(const QString &path)
{
    return [path](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        if (!fd || path.isEmpty()) {
            d->reject();
            return;
        }
        fd->setDirectory(QFileInfo(path).absolutePath());
        // Typed into the name box, as a person does.
        if (auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(path).fileName());
        else
            fd->selectFile(QFileInfo(path).fileName());
        static_cast<QDialog *>(fd)->accept();
    };
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace orltest
