// Finding templates, the four openers (value conversions, the n and n + 1
// rules, re-pointing, stamp and user log) and the sub-report calls.
#include "report/ReportTestEnv.h"
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/report/Render.h"
#include "support/UiDriver.h"

#include <QDir>
#include <QPrinterInfo>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_ReportCallTest {

using namespace orltest;
using orl::Money;
using orl::report::Report;


// Runs the call and returns the description of the AppError it throws. Other exceptions pass
// through and fail the test. The text for no error matches none of the expected beginnings, so a
// call that wrongly succeeds is noticed too.
QString errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const orl::AppError &e) {
        return e.description();
    }
    return QStringLiteral("<no error>");
}

// Creates a small file along with its parent folders. A failed ASSERT returns from this helper
// only, not from the test that called it.
void touch(const QString &path)
{
    // Also lets a case make a folder with a template's name: asking for "Reports_S/X.rpt/inner"
    // turns X.rpt into a folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{}");
}

// Gives one flag per parameter field, in field order, so a test can see which fields an opener
// visited, apart from what they print.
std::vector<bool> filled(const Report &r)
{
    std::vector<bool> out;
    for (const auto &p : r.ParameterFields())
        out.push_back(p.HasCurrentValue());
    return out;
}

// Renders the whole report and returns the first line of its first page. For Params.rpt this is
// the five parameter values joined by pipes, where a field without a current value prints its
// default.
QString firstLine(const Report &r, orltest::TestDb &db)
{
    return r.render(db.cn()).pageText(0).section(u'\n', 0, 0);
}


// Each case builds its own program folder, sets the site code and compares the path found with the
// expected one.
TEST(ReportCall, ReportPathLooksInTheSiteFolderThenReportsThenTheProgramFolder)
{
    struct Case {
        const char *name;
        QString site;
        QStringList files;      // under the program folder
        QString asked;
        QString expected;       // relative to the program folder
    };
    // The site folder is "Reports_" followed by the site code, so an empty code still gives a
    // folder name of its own, "Reports_". With no files at all, the path in the program folder is
    // returned although nothing exists there. The case-insensitive match returns the name as it is
    // spelled on disk.
    const Case cases[] = {
        {"site folder first", "S", {"Reports_S/X.rpt", "Reports/X.rpt"}, "X.rpt", "Reports_S/X.rpt"},
        {"then Reports", "S", {"Reports/X.rpt"}, "X.rpt", "Reports/X.rpt"},
        {"else the program folder, untested", "S", {}, "X.rpt", "X.rpt"},
        {"empty site looks in Reports_", "", {"Reports_/X.rpt", "Reports/X.rpt"}, "X.rpt", "Reports_/X.rpt"},
        {"names without regard to case", "S", {"reports/x.RPT"}, "X.rpt", "reports/x.RPT"},
        {"a folder of that name is no file", "S", {"Reports_S/X.rpt/inner", "Reports/X.rpt"}, "X.rpt", "Reports/X.rpt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, deleted at the end of the pass, so files from one case
        // cannot satisfy the next.
        QTemporaryDir base;
        for (const QString &f : c.files)
            touch(base.filePath(f));
        // The program folder and the site code are global state that ReportPath reads, so both
        // must be set before the call.
        modReports::SetProgramFolder(base.path());
        module1::Client = c.site;
        EXPECT_EQ(module1::ReportPath(c.asked), base.filePath(c.expected));
    }
    // The globals outlive this test and the folder they name is already deleted, so they are reset
    // for the tests that follow.
    modReports::SetProgramFolder(QString());
    module1::Client.clear();
}

TEST(ReportCall, OnlyBareFileNamesAreLookedUp)
{
    // Covers a parent folder, a subfolder, an absolute path, a backslash, a drive letter and an
    // empty name. The Windows forms are refused on every platform.
    for (const char *name : {"../UserLogs.rpt", "sub/X.rpt", "/etc/passwd", "..\\X.rpt", "C:X.rpt", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(module1::ReportPath(QString::fromLatin1(name)), orl::AppError);
    }
}

// ReportPath does not fail for a missing template; it is the openers that test the file, and their
// messages differ: the first two write "File not found." with a full stop, the named opener a
// colon and advice on whom to contact.
TEST(ReportCall, MissingTemplateNamesThePath)
{
    ReportEnv env;
    const QString path = module1::ReportPath(QStringLiteral("Nope.rpt"));
    EXPECT_EQ(path, QDir(fixtureReports()).filePath(QStringLiteral("Nope.rpt")));
    EXPECT_TRUE(errorOf([&] { module1::OpenMainReport(path, {}); }).startsWith(QStringLiteral("File not found. ") + path));
    EXPECT_TRUE(errorOf([&] { module1::OpenImportedReport(path, QStringLiteral("INVENTORY"), {}); })
                    .startsWith(QStringLiteral("File not found. ") + path));
    EXPECT_TRUE(errorOf([&] { module1::OpenMainReport2(path, {}); })
                    .startsWith(QStringLiteral("File not found: ") + path +
                                QStringLiteral(". Contact EDP/IT/Helpdesk to install this file.")));
    // A missing file is detected before a report is loaded, so none of the three failed calls
    // leaves a current report.
    EXPECT_FALSE(module1::CurrentReport);

    // A template that exists outside the report folders is not opened.
    const QString elsewhere = env.outPath(QStringLiteral("Params.rpt"));
    // The copy is a valid template that differs only in where it lies, so the error must come from
    // the folder check. The message is the same as for a missing file.
    QFile::copy(QDir(fixtureReports()).filePath(QStringLiteral("Params.rpt")), elsewhere);
    EXPECT_TRUE(errorOf([&] { module1::OpenMainReport(elsewhere, {}); })
                    .startsWith(QStringLiteral("File not found. ") + elsewhere));
}

// OpenMainReport assigns values by position and stops at whichever ends first, the values or the
// fields.
TEST(ReportCall, PositionalValuesFillFieldsUpToTheLastIndex)
{
    ReportEnv env;
    const QString path = module1::ReportPath(QStringLiteral("Params.rpt"));
    // Seven values for the five fields of the template; the last two have no field and must be
    // ignored without an error.
    const QVariantList all{QStringLiteral("Hosp"), QStringLiteral("1,234.50"), QStringLiteral("2.5"),
                           QStringLiteral("True"), QStringLiteral("T9"), QStringLiteral("extra"), 42};
    struct Case {
        int count;
        std::vector<bool> filled;
        QString text;
    };
    // With three values, the name, amount and rate are filled, while the flag and type print their
    // defaults. Five and seven values give the same result.
    const Case cases[] = {
        {0, {false, false, false, false, false}, "dflt-name|7.00|0.00|False|dflt-type"},
        {3, {true, true, true, false, false}, "Hosp|1,234.50|2.50|False|dflt-type"},
        {5, {true, true, true, true, true}, "Hosp|1,234.50|2.50|True|T9"},
        {7, {true, true, true, true, true}, "Hosp|1,234.50|2.50|True|T9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        module1::OpenMainReport(path, all.mid(0, c.count));
        const Report &r = *module1::CurrentReport;
        EXPECT_EQ(filled(r), c.filled);
        EXPECT_EQ(firstLine(r, env.db), c.text);
    }
    // The currency field keeps the amount exact; number and Boolean are converted.
    const Report &r = *module1::CurrentReport;
    // The last case left its report open, and its values are examined here. Money holds
    // ten-thousandths, so 1,234.50 is the raw value 12345000.
    EXPECT_EQ(r.parameter(QStringLiteral("@Amount"))->value().value<Money>(), Money::fromRaw(12345000));
    EXPECT_EQ(r.parameter(QStringLiteral("@Rate"))->value().typeId(), QMetaType::Double);
    EXPECT_EQ(r.parameter(QStringLiteral("@Flag"))->value(), QVariant(true));
}

// Values are converted one field at a time, so a failure halfway leaves the report open and partly
// filled.
TEST(ReportCall, ValuesThatAreNoNumberFailWithTypeMismatch)
{
    ReportEnv env;
    const QString path = module1::ReportPath(QStringLiteral("Params.rpt"));
    // The first list fails at the second field, the currency amount. The second passes the amount
    // and the rate and fails at the fourth field, the Boolean.
    for (const QVariantList &values : {QVariantList{QStringLiteral("H"), QStringLiteral("abc")},
                                       QVariantList{QStringLiteral("H"), 1, 2, QStringLiteral("maybe")}}) {
        const QString e = errorOf([&] { module1::OpenMainReport(path, values); });
        EXPECT_TRUE(e.startsWith(QStringLiteral("Type mismatch"))) << e.toStdString();
        // The fields before the failing one keep their values.
        ASSERT_TRUE(module1::CurrentReport);
        // Unlike with a missing file, the current report is already in place when the conversion
        // fails.
        EXPECT_EQ(module1::CurrentReport->parameter(QStringLiteral("HospitalName"))->value(), QVariant("H"));
    }
    // Type 9 is converted only by the main positional opener.
    module1::OpenMainReport1(QStringLiteral("ACCOUNTING"), path,
                             {QStringLiteral("H"), 1, 2, QStringLiteral("maybe")});
    // The same text that failed above is stored here unchanged, as a string.
    EXPECT_EQ(module1::CurrentReport->parameter(QStringLiteral("@Flag"))->value(), QVariant("maybe"));
}

// OpenMainReport2 goes through the fields in order and looks each one up by name. It visits one
// field more than there are entries, and a visited field without an entry still gets a current
// value, which prints as blank or zero instead of the default.
TEST(ReportCall, NamedValuesVisitOneFieldMoreThanTheEntries)
{
    ReportEnv env;
    const QString path = module1::ReportPath(QStringLiteral("Params.rpt"));
    struct Case {
        const char *name;
        QVariantMap values;
        std::vector<bool> filled;
        QString text;
    };
    // In the first case two entries reach the name, amount and rate, so the amount prints 0.00
    // instead of its default 7.00, and the entry for @Type, the fifth field, is never used. In the
    // third, four entries reach all five fields: "1,234.50" is read up to its comma and gives
    // 1.00, and @Type, which has no entry, prints blank.
    const Case cases[] = {
        {"two entries visit three fields",
         {{"HospitalName", "H"}, {"@Type", "X"}},
         {true, true, true, false, false},
         "H|0.00|0.00|False|dflt-type"},
        {"keys differ only in case: no value",
         {{"hospitalname", "h"}},
         {true, true, false, false, false},
         "|0.00|0.00|False|dflt-type"},
        {"leading number of the text",
         {{"HospitalName", "H"}, {"@Amount", "1,234.50"}, {"@Rate", " 12.50abc"}, {"@Flag", "True"}},
         {true, true, true, true, true},
         "H|1.00|12.50|True|"},
        {"empty dictionary visits the first field",
         {},
         {true, false, false, false, false},
         "|7.00|0.00|False|dflt-type"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        module1::OpenMainReport2(path, c.values);
        EXPECT_EQ(filled(*module1::CurrentReport), c.filled);
        EXPECT_EQ(firstLine(*module1::CurrentReport, env.db), c.text);
    }
}

// Checks what the openers write besides the parameters: the stamp in the summary comments and a
// line in tbUserLogs.
TEST(ReportCall, StampAndUserLogLineAreWrittenAtOpening)
{
    ReportEnv env;
    const QString path = module1::ReportPath(QStringLiteral("Params.rpt"));
    module1::OpenMainReport(path, {});
    const QString stamp = module1::CurrentReport->SummaryComments;
    // The time of opening cannot be known beforehand, so only its form is checked: month, day and
    // hour may have one digit, minutes and seconds have two. The version comes from the build's
    // major number.
    const QRegularExpression form(QStringLiteral("^Printed by: Juan S\\. Dela Cruz; Print date: \\d{1,2}/\\d{1,2}/\\d{4} "
                                                 "\\d{1,2}:\\d{2}:\\d{2} [AP]M; VONMIR %1\\.0$")
                                      .arg(ORL_VERSION_MAJOR));
    EXPECT_TRUE(form.match(stamp).hasMatch()) << stamp.toStdString();
    // The highest LogID comes first, so this reads the line the opener has just added.
    EXPECT_EQ(env.db.scalar(QStringLiteral("SELECT Activity FROM tbUserLogs ORDER BY LogID DESC")),
              QStringLiteral("Printed report : Params.rpt"));
    EXPECT_EQ(env.db.scalar(QStringLiteral("SELECT EmployeeCode || '/' || Application FROM tbUserLogs "
                                           "ORDER BY LogID DESC")),
              QStringLiteral("TESTER/ACCOUNTING"));

    // With this employee code no user name is found for the stamp: the name stays empty, but the
    // opening goes on and the rest of the stamp is written.
    module1::EmployeeCode = QStringLiteral("NOBODY");
    module1::OpenMainReport2(path, {});
    EXPECT_TRUE(module1::CurrentReport->SummaryComments.startsWith(QStringLiteral("Printed by: ; Print date: ")));

    // The imported-report opener writes neither.
    const QString before = env.db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs"));
    // The count was taken after the two openings above, so an equal count shows that this opener
    // adds no line.
    module1::OpenImportedReport(path, QStringLiteral("INVENTORY"), {});
    EXPECT_TRUE(module1::CurrentReport->SummaryComments.isEmpty());
    EXPECT_EQ(env.db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")), before);
}

// A template's table location has the form database.owner.table. The openers replace the database
// part and leave "dbo.tbRptFix" as it is.
TEST(ReportCall, TablesArePointedAtTheOpenersDatabase)
{
    ReportEnv env;
    const QString path = module1::ReportPath(QStringLiteral("Groups.rpt"));
    module1::OpenImportedReport(path, QStringLiteral("INVENTORY"), {});
    EXPECT_EQ(module1::CurrentReport->Tables()[0].Location, QStringLiteral("INVENTORY.dbo.tbRptFix"));
    // The log-on database has to follow the location, so both are checked.
    EXPECT_EQ(module1::CurrentReport->Tables()[0].logOnDatabase(), QStringLiteral("INVENTORY"));

    module1::OpenMainReport1(QStringLiteral("REPORTS"), path, {});
    // The same template is opened again for another database, so the result must not depend on the
    // earlier opening.
    EXPECT_EQ(module1::CurrentReport->Tables()[0].Location, QStringLiteral("REPORTS.dbo.tbRptFix"));
    EXPECT_EQ(module1::CurrentReport->SummaryTitle, module1::Company);

    // A location without "." cannot be re-pointed; the tables before it are.
    const QString noDot = module1::ReportPath(QStringLiteral("NoDot.rpt"));
    EXPECT_TRUE(errorOf([&] { module1::OpenMainReport(noDot, {}); })
                    .startsWith(QStringLiteral("Invalid procedure call or argument")));
    // The first table already points at ACCOUNTING when the second one fails, and the half-changed
    // report remains the current one.
    EXPECT_EQ(module1::CurrentReport->Tables()[0].Location, QStringLiteral("ACCOUNTING.dbo.tbRptFix"));
    EXPECT_EQ(module1::CurrentReport->Tables()[1].Location, QStringLiteral("tbRptFix"));
}

// The sub-report calls work on the current report, so the main report has to be opened first, and
// rendering comes after all values are set.
TEST(ReportCall, SubReportsAreFilledByNameInSectionOrder)
{
    ReportEnv env;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("SubReports.rpt")), {QStringLiteral("Hosp")});
    // The first "Documents" in section order; currency passes unchanged.
    module1::OpenSubReport(QStringLiteral("Documents"), {QStringLiteral("A"), QStringLiteral("12.50")});
    // Sub-report names are compared with regard to case. This call, like the one for "Missing"
    // below, finds nothing and raises no error; neither Z nor Q appears in the rendered text.
    module1::OpenSubReport(QStringLiteral("documents"), {QStringLiteral("Z")});
    // Two entries visit three fields; the fourth keeps its default.
    module1::OpenSubReport2(QStringLiteral("Details"),
                            {{QStringLiteral("@Type"), QStringLiteral("4")}, {QStringLiteral("@Voucher1"), QStringLiteral("V1")}});
    module1::OpenSubReport(QStringLiteral("Missing"), {QStringLiteral("Q")});

    const auto docs = module1::CurrentReport->OpenSubreport(QStringLiteral("Documents"));
    ASSERT_TRUE(docs);
    // Opening the main report has also pointed the tables of its sub-reports at the database.
    EXPECT_EQ(docs->Tables()[0].Location, QStringLiteral("ACCOUNTING.dbo.tbRptFix"));
    // The amount is still the string that was passed, where OpenMainReport would have stored a
    // Money value.
    EXPECT_EQ(docs->parameter(QStringLiteral("@Amount"))->value(), QVariant(QStringLiteral("12.50")));
    // Two positional values fill two fields; there is no extra visit as in the named call, so this
    // field has no current value and prints 0.
    EXPECT_FALSE(docs->parameter(QStringLiteral("@Count"))->HasCurrentValue());

    const QString text = module1::CurrentReport->render(env.db.cn()).text();
    // In the last line, 4 and V1 are the named values, the double space is the third field,
    // visited without an entry, and 5 is the default of the fourth.
    EXPECT_EQ(text, QStringLiteral("Main Hosp\nA-param A 12.50 0\nAlpha one\nAlpha two\nB-param second\n"
                                   "D-param 4 V1  5"));
}

// Failing to choose a printer does not stop the opening: the user sees a message and the report is
// still opened.
TEST(ReportCall, PrinterDialogFailureOnlyShowsAMessage)
{
    // With a printer installed a real dialog would open and the expected message box would not
    // come, so the test is skipped.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed; the dialog would show";
    ReportEnv env;
    module1::Client = QStringLiteral("GRIB");
    UiDriver ui;
    // The box appears during the call to the opener, so the expectation has to be set up before
    // it.
    ui.expectBox(QStringLiteral("No printer selected."));
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Params.rpt")), {QStringLiteral("H")});
    // Fails if the expected box was never shown, and lists what is still pending.
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(module1::CurrentReport);
    // The named opener tests the file before any dialog.
    EXPECT_TRUE(errorOf([] { module1::OpenMainReport2(module1::ReportPath(QStringLiteral("Nope.rpt")), {}); })
                    .startsWith(QStringLiteral("File not found: ")));
}

} // namespace orltest_ReportCallTest
