// Every shipped template's data source runs on the books, on SQLite and on
// the server alike: each is rendered with its parameters' defaults against
// the demo books, so a statement the database refuses (a column outside
// GROUP BY, a function or syntax of one backend only) fails here rather
// than in front of a clerk. A stand-in procedure that refuses the empty
// values is doing its own check, not failing the template.
#include "platform/base/AppError.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "support/TestDb.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace orltest_test_templates_run {

TEST(ShippedTemplates, EachDataSourceRunsOnTheDemoBooks)
{
    orltest::TestDb db(true);
    const QDir dir(QStringLiteral(ORL_SOURCE_DIR "/reports"));
    QStringList refused;
    int templates = 0;
    for (const QString &file : dir.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        ++templates;
        try {
            orl::report::Report::open(dir.filePath(file))->render(db.cn());
        } catch (const orl::AppError &e) {
            if (!e.statement().isEmpty())
                refused << QStringLiteral("%1: %2\n    %3").arg(file, e.description().simplified(), e.statement());
        }
    }
    EXPECT_GT(templates, 100);   // the templates were found
    EXPECT_TRUE(refused.isEmpty()) << "Statements the books refused:\n" << refused.join(u'\n').toStdString();
}

} // namespace orltest_test_templates_run
