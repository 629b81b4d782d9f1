// The "&Reports" menu of the journal book window, item by item in each book:
// the dialog it asks, the template it opens (by book, by setting, by which
// file exists), the values the template receives by position or by name,
// the viewer's caption and group tree, and what a failure does. The
// templates here are stubs that take any values.
#include "books/JournalsFixture.h"
#include "books/journals/frmGeneral.h"
#include "books/periods/frmEntPeriod.h"
#include "platform/base/Money.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectPeriodRange.h"
#include "reports/frmSelectPeriodRangeType.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modReports.h"
#include "support/LocaleScope.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

// Runs the report items of frmGeneral against stub templates in a temporary program folder and
// compares what reached the viewer with expected text. A test picks a book, writes a stub and
// queues answers on the fixture's ui driver. Then it calls the menu handler, whose modal dialogs
// run those queued answers. The last answer is normally the viewer's, which copies
// module1::CurrentReport into seen and closes, so the checks read seen after the handler returns.
// Settings go through the PARAMETERS table and must be reloaded before the window is built.
// Answers have to be queued before the handler is called, in the order the windows appear.
void orl_register_books_rptPeriodBooks();

namespace orltest_test_journal_reports_dispatch {

using orltest_journals::JournalsTest;

// Builds the JSON of a one-page report whose parameters are all optional strings. Without names it
// declares p0 to p7, for templates filled by position; with names it declares exactly those, for
// templates filled by name.
QString stubTemplate(const QStringList &names)
{
    QString params;
    // The names test sits in the loop condition, so this loop does nothing when names were given
    // and the next one does nothing when they were not.
    for (int i = 0; i < 8 && names.isEmpty(); ++i)
        params += QStringLiteral("{\"name\": \"p%1\", \"type\": \"string\", \"default\": \"\"},").arg(i);
    for (const QString &n : names)
        params += QStringLiteral("{\"name\": \"%1\", \"type\": \"string\", \"default\": \"\"},").arg(n);
    // Drops the comma after the last parameter, which JSON does not allow. One of the two loops
    // has added at least one entry, so there is a comma to drop.
    params.chop(1);
    return QStringLiteral(R"({"format": "orlanbrooke-report 1", "title": "Stub",
 "page": {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
 "parameters": [%1], "tables": [], "source": {"query": "SELECT 1 AS One"},
 "sections": [{"kind": "detail", "height": 5, "objects": [
   {"type": "text", "x": 0, "y": 0, "w": 50, "h": 5, "text": "Stub"}]}]})")
        .arg(params);
}

// Marks the type of a value in its text, so a comparison of strings also catches a change of type:
// the same 1 reads "$1" as Money, "#1" as an integer and "1" as a string.
QString shownValue(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<orl::Money>())
        return QStringLiteral("$") + v.value<orl::Money>().toPlain();
    if (v.userType() == QMetaType::Int || v.userType() == QMetaType::LongLong)
        return QStringLiteral("#") + v.toString();
    return v.toString();
}

// One opening of the viewer, copied as plain text so that it can be checked after the viewer and
// its report are gone.
struct Seen {
    QString caption, file;
    // Parameters p0 to p7 put their bare values in the first list, in field order; other
    // parameters go to the second as "name=value".
    QStringList values, named;
    bool tree = false;
};

// Parameters of the batch register stubs. The expected "name=value" lists are written in this same
// order, and they are compared as lists, so reordering one means reordering the other.
const QStringList kRegisterNames = {QStringLiteral("HospitalName"), QStringLiteral("HospAddress"),
                                    QStringLiteral("PdRange"),      QStringLiteral("totBatch"),
                                    QStringLiteral("@PdStart"),     QStringLiteral("@PdEnd"),
                                    QStringLiteral("@BatchType"),   QStringLiteral("@BatchType2")};

// Adds to the journal fixture a temporary Reports folder, batches with known totals, and helpers
// that queue an answer for a dialog together with the viewer that follows it.
class JournalReports : public JournalsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the inserts below need its database.
        JournalsTest::SetUp();
        orl_register_books_rptPeriodBooks();
        // Company and address are passed to most templates; kCo and kAd repeat these two texts for
        // the expected values and must be changed with them.
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::Client = QString();
        frmEntPeriod::UserRights = [] { return QStringLiteral("S"); };
        // A failed assertion here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Reports"));
        modReports::SetProgramFolder(dir.path());
        // Totals are stored in ten-thousandths: 1000000 is 100.00. The register of July for type
        // JV must give 100.00, since J2 is of type YE and J3 is cancelled. June to August over
        // both types gives 100 + 50 + 70 + 9 = 229.00, again without the cancelled 30.00.
        db.exec(QStringLiteral(
            "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Total, Cancelled) VALUES "
            "('J1', '2024-07-02', '202407', 'JV', 1000000, 0), ('J2', '2024-07-03', '202407', 'YE', 500000, 0), "
            "('J3', '2024-07-04', '202407', 'JV', 300000, 1), ('J4', '2024-08-01', '202408', 'JV', 700000, 0), "
            "('J5', '2024-06-30', '202406', 'JV', 90000, 0);"
            "INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Total, Cancelled) VALUES "
            "('C1', '2024-07-05', '202407', 'CR', 250000, 0);"));
    }
    void TearDown() override
    {
        // The report, the folder and the settings are shared by the whole program, so they are put
        // back before the base fixture is torn down, while the database can still be used.
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        // Loading again after the delete clears the settings held in memory too; otherwise the
        // next test would start with this one's report versions.
        module1::Parameters().LoadParameters(module1::Client);
        JournalsTest::TearDown();
    }
    // Sets one program setting for the windows built afterwards. Deleting first leaves a single
    // row per code, however often a test changes it.
    void setting(const char *code, const char *value)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(value)});
        // The row alone is not enough: the program's loaded parameters have to be read again
        // before the new value counts.
        module1::Parameters().LoadParameters(module1::Client);
    }
    QString path(const char *file) const { return QDir(dir.path()).filePath(QStringLiteral("Reports/") + QLatin1String(file)); }
    // Writes a template under Reports, replacing an earlier one of the same name. The assertion
    // leaves just this helper on failure; the calling test goes on and fails later for want of the
    // file.
    void stub(const char *file, const QStringList &names = {})
    {
        // The file is flushed and closed when f goes out of scope, so it is complete before the
        // menu item looks for it.
        QFile f(path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stubTemplate(names).toUtf8());
    }
    // Queues the answer to the viewer: copy what it shows into seen, then close it. Without this a
    // test that reaches the viewer would have an unanswered modal window.
    void expectViewer()
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [this](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            Seen s;
            s.caption = v->windowTitle();
            s.tree = v->ShowGroupTree;
            s.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            for (const auto &p : module1::CurrentReport->ParameterFields()) {
                // Parameters the program left unset are skipped, so a template given five values
                // yields five entries, not eight. A parameter set to an empty string is kept,
                // which is why some expected lists contain "".
                if (!p.HasCurrentValue())
                    continue;
                // Matches p0 to p7 and nothing in kRegisterNames: "PdRange" starts with a capital,
                // and the test is case-sensitive.
                if (p.ParameterFieldName.startsWith(u'p') && p.ParameterFieldName.size() == 2)
                    s.values << shownValue(p.value());
                else
                    s.named << p.ParameterFieldName + u'=' + shownValue(p.value());
            }
            seen.push_back(s);
            // Closing the viewer lets the menu handler return to the test.
            d->reject();
        });
    }

    // The dialogs, answered as a person would, each followed by the viewer.
    void answerDates(QDate from, QDate to)
    {
        ui.expectModal(QStringLiteral("frmSelectDate"), [from, to](QDialog *d) {
            auto *w = static_cast<frmSelectDate *>(d);
            w->dtpStartDate->setDate(from);
            w->dtpEndDate->setDate(to);
            w->cmdOption0->click();
        });
        // Queued after the dialog because the viewer opens once the dates are accepted. A test
        // that expects no viewer has to queue its dialog itself instead of using these helpers.
        expectViewer();
    }
    void answerRegister(QDate from, QDate to, int typeIndex)
    {
        ui.expectModal(QStringLiteral("frmSelectPeriodRangeType"), [from, to, typeIndex](QDialog *d) {
            auto *w = static_cast<frmSelectPeriodRangeType *>(d);
            w->dtpStart->setDate(from);
            w->dtpEnd->setDate(to);
            // A negative index leaves the type as the dialog opened it, which the tests expect to
            // mean every type: "@BatchType2" is then empty. Index 0 in the JV book gives "JV".
            if (typeIndex >= 0)
                w->cboBatchType->setCurrentIndex(typeIndex);
            w->cmdOption[0]->click();
        });
        expectViewer();
    }
    void answerAccount(const char *code, const char *title)
    {
        // The lambda keeps the two pointers, not copies of the text, and runs later when the
        // dialog opens. Callers must pass strings that live that long, as literals do.
        ui.expectModal(QStringLiteral("frmSelectDateEntity"), [code, title](QDialog *d) {
            auto *w = static_cast<frmSelectDateEntity *>(d);
            w->dtpReportDate1->setDate(QDate(2024, 7, 1));
            w->dtpReportDate2->setDate(QDate(2024, 7, 15));
            w->txtCode->setText(QString::fromLatin1(code));
            // The title is written straight into the label, so the expected value does not depend
            // on an account being looked up.
            w->lblDescription->setText(QString::fromLatin1(title));
            w->cmdOption_Click(0);
        });
        expectViewer();
    }
    // Also records how the dialog was labelled and laid out for this item, before touching it; the
    // test compares that once its table is done.
    void answerORRange()
    {
        ui.expectModal(QStringLiteral("frmSelectPeriodRange"), [this](QDialog *d) {
            auto *w = static_cast<frmSelectPeriodRange *>(d);
            orRange.clear();
            // The flags become text: "0" for a hidden control, and "2" for a right-aligned label
            // because Qt::AlignRight is 2. isVisibleTo asks whether the control would show within
            // its dialog, so it does not depend on the dialog being on screen.
            orRange << w->windowTitle() << w->fraPeriod->title() << w->lblRep[0]->text() << w->lblRep[1]->text()
                    << QString::number(w->txtEntity->isVisibleTo(w)) << QString::number(w->lblRep[2]->isVisibleTo(w))
                    << QString::number(int(w->lblRep[0]->alignment() & Qt::AlignRight));
            w->dtpStart->setDate(QDate(2024, 7, 1));
            w->dtpEnd->setDate(QDate(2024, 8, 1));
            w->cmdOption[0]->click();
        });
        expectViewer();
    }
    // The Period Selection dialog on February 2024, printing its report.
    void answerPeriodDialog(const char *pageBox = "")
    {
        // Differs from the other helpers in that the report is printed from inside this dialog, so
        // the viewer opens while the dialog's own answer is still running.
        ui.expectModal(QStringLiteral("frmEntPeriod"), [this, pageBox](QDialog *d) {
            auto *w = static_cast<frmEntPeriod *>(d);
            // Kept so that a test can tell which report the menu item asked this shared dialog
            // for.
            periodOption = w->OptionCode;
            // February 2024 has 29 days, so the month's end must come out as 2024-02-29 where a
            // template takes dates, and as period 202402 where it takes a period.
            w->dtpPeriod->setDate(QDate(2024, 2, 1));
            w->txtEntity->setText(QString::fromLatin1(pageBox));
            // Has to be queued before the click below, which opens the viewer before it returns.
            expectViewer();
            w->cmdOption0_Click();
            // If printing left the dialog open, it is closed here; otherwise the modal call would
            // not return to the menu handler.
            if (w->isVisible())
                w->cmdOption1->click();
        });
    }
    void answerReportDate(QDate day)
    {
        ui.expectModal(QStringLiteral("frmSelectReportDate"), [day](QDialog *d) {
            auto *w = static_cast<frmSelectReportDate *>(d);
            w->dtpReportDate->setDate(day);
            w->cmdOption0->click();
        });
        expectViewer();
    }

    QTemporaryDir dir;
    std::vector<Seen> seen;
    QStringList orRange;
    // Stays 0 when the Period Selection dialog was not opened, which is what an option of 0 in the
    // case table checks.
    int periodOption = 0;
};

// Turns literals into the string lists that are compared. They are read as UTF-8.
QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

const char *kCo = "Saint Orlan Hospital";
const char *kAd = "12 Riverside Road";
// The heading expected from answerPeriodDialog, which sets the dialog to February 2024; the two
// change together.
const char *kFeb = "For the month of February, 2024";

// Every item of each book: its dialog, its template and values, its viewer.
TEST_F(JournalReports, EachItemPrintsItsTemplateWithItsValues)
{
    using Item = void (frmGeneral::*)();
    // One menu item in one book under given report versions. A row fills either values or named,
    // and an empty named list also tells the loop to write a stub with positional parameters.
    struct Case {
        const char *name, *book, *crbVersion, *arbVersion;
        Item item;
        // Queues the dialogs when called, not when the table is built, so the answers of one row
        // do not mix with those of another.
        std::function<void()> answer;
        const char *file;
        QStringList values, named;
        const char *caption;
        bool tree;
        int option;
    };
    const QDate jul1(2024, 7, 1), jul31(2024, 7, 31);
    auto jul = [&] { answerDates(jul1, jul31); };
    auto period = [this] { answerPeriodDialog("1"); };
    // The version setting picks both dialog and template. Version 1 uses the Period Selection
    // dialog; CR versions 2 and 3 and AR version 3 open the file of that number; CR 5 and AR 9
    // open Ver4. JV ignores both settings. Value order belongs to the template: CRBDetailed_All
    // takes address before company, JVDetailed the reverse. CR ranges are joined by " - " and AR
    // ranges by " to ". The journal book shares one JV template and passes the book as its last
    // value.
    const std::vector<Case> cases = {
        {"register JV, general journal", "JV", "2", "2", &frmGeneral::mnuReport0_Click,
         [&] { answerRegister(jul1, jul31, 0); }, "BatchRegister_Ver2.rpt", {},
         L({"HospitalName=Saint Orlan Hospital", "HospAddress=12 Riverside Road", "PdRange=From Jul 2024 To Jul 2024",
            "totBatch=100.00", "@PdStart=202407", "@PdEnd=202407", "@BatchType=JV", "@BatchType2=JV"}),
         "Batch Register", false, 0},
        {"register JV, every type", "JV", "2", "2", &frmGeneral::mnuReport0_Click,
         [&] { answerRegister(QDate(2024, 6, 1), QDate(2024, 8, 1), -1); }, "BatchRegister_Ver2.rpt", {},
         L({"HospitalName=Saint Orlan Hospital", "HospAddress=12 Riverside Road", "PdRange=From Jun 2024 To Aug 2024",
            "totBatch=229.00", "@PdStart=202406", "@PdEnd=202408", "@BatchType=JV", "@BatchType2="}),
         "Batch Register", false, 0},
        {"register CR", "CR", "2", "2", &frmGeneral::mnuReport0_Click, [&] { answerRegister(jul1, jul31, -1); },
         "BatchRegister_Ver2.rpt", {},
         L({"HospitalName=Saint Orlan Hospital", "HospAddress=12 Riverside Road", "PdRange=From Jul 2024 To Jul 2024",
            "totBatch=25.00", "@PdStart=202407", "@PdEnd=202407", "@BatchType=CR", "@BatchType2="}),
         "Batch Register", false, 0},
        {"detailed CR version 1", "CR", "1", "2", &frmGeneral::mnuReport1_Click, period, "CRBDetailed_All.rpt",
         L({"2024-02-01", "2024-02-29", kFeb, kAd, kCo, "$1"}), {}, "CRB Detailed", false, 92},
        {"detailed CR version 2", "CR", "2", "1", &frmGeneral::mnuReport1_Click, jul, "CRBDetailed_All_Ver2.rpt",
         L({"2024-07-01", "2024-07-31", kCo, kAd, "2024-07-01 - 2024-07-31"}), {}, "CRB Detailed", true, 0},
        {"detailed CR version 3", "CR", "3", "1", &frmGeneral::mnuReport1_Click, jul, "CRBDetailed_All_Ver3.rpt",
         L({"2024-07-01", "2024-07-31", kCo, kAd, "2024-07-01 - 2024-07-31"}), {}, "CRB Detailed", true, 0},
        {"detailed CR version 5", "CR", "5", "1", &frmGeneral::mnuReport1_Click, jul, "CRBDetailed_All_Ver4.rpt",
         L({"2024-07-01", "2024-07-31", kCo, kAd, "2024-07-01 - 2024-07-31"}), {}, "CRB Detailed", true, 0},
        {"detailed AR version 1", "AR", "2", "1", &frmGeneral::mnuReport1_Click, period, "ARBDetailed_All.rpt",
         L({"2024-02-01", "2024-02-29", kFeb, kAd, kCo, "$1"}), {}, "ARB Detailed", false, 96},
        {"detailed AR version 3", "AR", "1", "3", &frmGeneral::mnuReport1_Click, jul, "ARBDetailed_All_Ver3.rpt",
         L({"2024-07-01", "2024-07-31", kCo, kAd, "2024-07-01 to 2024-07-31"}), {}, "ARB Detailed", false, 0},
        {"detailed AR version 9", "AR", "1", "9", &frmGeneral::mnuReport1_Click, jul, "ARBDetailed_All_Ver4.rpt",
         L({"2024-07-01", "2024-07-31", kCo, kAd, "2024-07-01 to 2024-07-31"}), {}, "ARB Detailed", false, 0},
        {"detailed JV whatever the settings", "JV", "1", "1", &frmGeneral::mnuReport1_Click, period,
         "JVDetailed.rpt", L({kCo, kAd, kFeb, "#1", "202402"}), {}, "JV Detailed", false, 98},
        {"summary CR", "CR", "2", "2", &frmGeneral::mnuReport2_Click, period, "CRBSummary.rpt",
         L({kCo, kAd, kFeb, "#1", "202402"}), {}, "CRB Summary", false, 93},
        {"summary AR", "AR", "2", "2", &frmGeneral::mnuReport2_Click, period, "ARSummary.rpt",
         L({kCo, kAd, kFeb, "#1", "202402"}), {}, "AR Summary", false, 97},
        {"summary JV", "JV", "2", "2", &frmGeneral::mnuReport2_Click, period, "JVSummary.rpt",
         L({kCo, kAd, kFeb, "#1", "202402"}), {}, "JV Summary", false, 99},
        {"adjustment of AP", "JV", "2", "2", &frmGeneral::mnuReportAdjustmentAP_Click, period,
         "ReportAdjustmentOfAP.rpt", L({kCo, kAd, kFeb, "#1", "202402"}), {}, "Adjustement of APV Summary", false,
         105},
        {"daily charges", "AR", "2", "2", &frmGeneral::mnuReportARSummaryCharges_Click, jul,
         "ARBDetailed_All_Charges.rpt", L({"2024-07-01", "2024-07-31", kCo, kAd, "2024-07-01 to 2024-07-31"}), {},
         "ARB Detailed", false, 0},
        {"daily discharges", "AR", "2", "2", &frmGeneral::mnuReportARSummaryDischarges_Click, jul,
         "ARBDetailed_All_Discharges.rpt", L({"2024-07-01", "2024-07-31", kCo, kAd, "2024-07-01 to 2024-07-31"}), {},
         "ARB Detailed", false, 0},
        {"analysis CR", "CR", "2", "2", &frmGeneral::mnuReportAnalysisAccount_Click,
         [&] { answerAccount("1010", "CASH ON HAND"); }, "ReportAnalysisPerAccountTitleCRB.rpt",
         L({kCo, kAd, "07/01/2024", "07/15/2024", "1010", "", "CASH ON HAND"}), {}, "Analysis per Account Title",
         false, 0},
        {"analysis AR, no account", "AR", "2", "2", &frmGeneral::mnuReportAnalysisAccount_Click,
         [&] { answerAccount("", ""); }, "ReportAnalysisPerAccountTitleAR.rpt",
         L({kCo, kAd, "07/01/2024", "07/15/2024", "", "", ""}), {}, "Analysis per Account Title", false, 0},
        {"analysis JV", "JV", "2", "2", &frmGeneral::mnuReportAnalysisAccount_Click,
         [&] { answerAccount("2010", "VOUCHERS PAYABLE"); }, "ReportAnalysisPerAccountTitleJV.rpt",
         L({kCo, kAd, "07/01/2024", "07/15/2024", "2010", "", "VOUCHERS PAYABLE"}), {}, "Analysis per Account Title",
         false, 0},
        {"journal book CR", "CR", "2", "2", &frmGeneral::mnuReportJournalBook_Click, jul, "ReportJournalBookJV.rpt",
         L({kCo, kAd, "2024-07-01", "2024-07-31", "", "", "CR"}), {}, "Journal Book CR", false, 0},
        {"journal book AR", "AR", "2", "2", &frmGeneral::mnuReportJournalBook_Click, jul, "ReportJournalBookJV.rpt",
         L({kCo, kAd, "2024-07-01", "2024-07-31", "", "", "AR"}), {}, "Journal Book AR", false, 0},
        {"verify cashier", "CR", "2", "2", &frmGeneral::mnuVerify_Cash_Click, [&] { answerORRange(); },
         "Report_VerifyCashier_perOR.rpt", L({kAd, kCo, "202407", "202408"}), {}, "Stub", false, 0},
        {"AR patients", "AR", "2", "2", &frmGeneral::mnuReportARPatients_Click, jul,
         "ReportAccountsReceivablesPatients.rpt", L({"2024-07-01", "2024-07-31"}), {}, "Accounts Receivable Report",
         false, 0},
        {"AR income, preliminary journal", "AR", "2", "2", &frmGeneral::mnuARPrelim_Click,
         [&] { answerReportDate(QDate(2024, 7, 9)); }, "LinkARJournal.rpt", L({kCo, kAd, "2024-07-09"}), {},
         "A/R Income Report", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stubs of earlier rows stay in the folder, so a row proves its choice through the file
        // name seen, not through being the one file present.
        stub(c.file, c.named.isEmpty() ? QStringList() : kRegisterNames);
        // Settings and book are in place before the window is built, so the window and its
        // handlers work with this row's choice.
        setting("CRBDETAILEDREPORTVERSION", c.crbVersion);
        setting("ARDETAILEDREPORTVERSION", c.arbVersion);
        book(c.book);
        frmGeneral w;
        seen.clear();
        periodOption = 0;
        // Queued first because the handler on the next line does not return until its dialogs have
        // been answered.
        c.answer();
        (w.*c.item)();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The streamed text is evaluated only if the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().front().text.toStdString();
        // Guards the seen[0] lines below; on failure it leaves the whole test, and the remaining
        // rows do not run.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
        EXPECT_EQ(seen[0].values, c.values);
        EXPECT_EQ(seen[0].named, c.named);
        EXPECT_EQ(seen[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(seen[0].tree, c.tree);
        EXPECT_EQ(periodOption, c.option);
    }
    // Filled by the verify cashier row alone. The two zeros say that the entity box and the third
    // label are hidden, the 2 that the first label is right-aligned.
    EXPECT_EQ(orRange, L({"Search O.R. Ranged", "Search O.R.", "Start :", "End :", "0", "0", "2"}));
}

// The register's heading names its months in the words its dialog showed
// them, in the workstation's region; its total is a plain number in every one.
TEST_F(JournalReports, RegisterNamesItsMonthsAsItsDialogShowedThem)
{
    stub("BatchRegister_Ver2.rpt", kRegisterNames);
    book("JV");
    struct Case {
        const char *locale, *range;
    } cases[] = {{"en_US", "From Jun 2024 To Aug 2024"},
                 {"en_GB", "From Jun 2024 To Aug 2024"},
                 {"fr_FR", "From juin 2024 To août 2024"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // Declared before the window so that the window and its dialog are built in this region,
        // and destroyed after it.
        orltest::LocaleScope scope(c.locale);
        frmGeneral w;
        seen.clear();
        QString shown;
        ui.expectModal(QStringLiteral("frmSelectPeriodRangeType"), [&shown](QDialog *d) {
            auto *f = static_cast<frmSelectPeriodRangeType *>(d);
            f->dtpStart->setDate(QDate(2024, 6, 1));
            f->dtpEnd->setDate(QDate(2024, 8, 1));
            // Read from the date boxes before the click, while the dialog is open. The words are
            // then checked twice: against the table, and against what the report received.
            shown = QStringLiteral("From ") + f->dtpStart->text() + QStringLiteral(" To ") + f->dtpEnd->text();
            f->cmdOption[0]->click();
        });
        expectViewer();
        w.mnuReport0_Click();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(shown, QString::fromUtf8(c.range));
        EXPECT_TRUE(seen[0].named.contains(QStringLiteral("PdRange=") + shown));
        // Looked for with a decimal point in fr_FR as well, where a number formatted for the
        // region would have a comma.
        EXPECT_TRUE(seen[0].named.contains(QStringLiteral("totBatch=229.00")));
    }
}

// The income report's detailed kind shows the group tree.
TEST_F(JournalReports, IncomeReportKinds)
{
    book("AR");
    frmGeneral w;
    stub("LinkARDetailed.rpt");
    answerReportDate(QDate(2024, 7, 9));
    // Kind 0 opens LinkARDetailed.rpt, while the menu item called below uses LinkARJournal.rpt,
    // for which no stub is written in this test.
    w.LoadARReport(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].file, QStringLiteral("LinkARDetailed.rpt"));
    EXPECT_TRUE(seen[0].tree);
    // A missing file is said before any date is asked.
    ui.expectBox(QStringLiteral("Cannot load report because the file ") + QDir(dir.path()).filePath(
                     QStringLiteral("LinkARJournal.rpt")) + QStringLiteral(" does not exists. Please contact EDP."));
    // No date dialog is queued for this call, so one that opened before the message would not be
    // answered.
    w.mnuARPrelim_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
}

// The register falls back to its first version, and ends the program when
// neither is there.
TEST_F(JournalReports, BatchRegisterFallsBackToItsFirstVersion)
{
    book("JV");
    // Just the first version is written, so the item cannot find BatchRegister_Ver2.rpt and has to
    // use this one.
    stub("BatchRegister.rpt", kRegisterNames);
    {
        frmGeneral w;
        answerRegister(QDate(2024, 7, 1), QDate(2024, 7, 1), -1);
        w.mnuReport0_Click();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QStringLiteral("BatchRegister.rpt"));
    }
    // With this gone neither version exists. The next call still asks for its period first and
    // reports the missing file afterwards, unlike the income report.
    QFile::remove(path("BatchRegister.rpt"));
    frmGeneral w;
    ui.expectModal(QStringLiteral("frmSelectPeriodRangeType"),
                   [](QDialog *d) { static_cast<frmSelectPeriodRangeType *>(d)->cmdOption[0]->click(); });
    ui.expectBox(QStringLiteral("File not found: ") + QDir(dir.path()).filePath(QStringLiteral("BatchRegister.rpt")) +
                 QStringLiteral(". Contact EDP/IT/Helpdesk to install this file."));
    // Ending the program may surface as an exception from the handler. It is swallowed here
    // because the check is made on the driver's programEnded().
    try {
        w.mnuReport0_Click();
    } catch (const orl::forms::ProgramEnded &) {
    }
    EXPECT_TRUE(ui.programEnded());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// A missing template: the items that end the program, and those that return.
TEST_F(JournalReports, AMissingTemplateEndsOnlyTheItemsThatSaySo)
{
    using Item = void (frmGeneral::*)();
    // The rows share one dialog, frmSelectDate, so a single queued answer fits them; ends is false
    // in all three, meaning the item returns to its window.
    struct Case {
        const char *name, *book;
        Item item;
        const char *missing;
        bool ends;
    } cases[] = {
        {"journal book", "JV", &frmGeneral::mnuReportJournalBook_Click, "ReportJournalBookJV.rpt", false},
        {"detailed CR, version 2", "CR", &frmGeneral::mnuReport1_Click, "CRBDetailed_All_Ver2.rpt", false},
        {"AR patients", "AR", &frmGeneral::mnuReportARPatients_Click, "ReportAccountsReceivablesPatients.rpt", false},
    };
    // Needed for the detailed CR row: version 1 would open the Period Selection dialog and look
    // for another file.
    setting("CRBDETAILEDREPORTVERSION", "2");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A driver per row starts with no boxes and no ended program, so the counts below concern
        // this row alone. The fixture's helpers queue on ui, which is why the dialog is queued by
        // hand here.
        orltest::UiDriver local;
        book(c.book);
        frmGeneral w;
        local.expectModal(QStringLiteral("frmSelectDate"),
                          [](QDialog *d) { static_cast<frmSelectDate *>(d)->cmdOption0->click(); });
        // Queued after the dialog: these items ask for the dates first and report the missing file
        // once they are accepted. No viewer is expected.
        local.expectBox(QStringLiteral("File not found. ") + QDir(dir.path()).filePath(QString::fromLatin1(c.missing)));
        try {
            (w.*c.item)();
        } catch (const orl::forms::ProgramEnded &) {
        }
        EXPECT_EQ(local.programEnded(), c.ends);
        EXPECT_TRUE(local.done()) << local.pending().toStdString();
        ASSERT_EQ(local.boxes().size(), 1u);
        EXPECT_EQ(local.boxes()[0].title, QStringLiteral("Application Error"));
    }
}

// Cancelling a dialog opens nothing and says nothing.
TEST_F(JournalReports, ACancelledDialogPrintsNothing)
{
    // Two kinds of dialog are cancelled in turn with no viewer queued, and both calls must leave
    // seen, the message boxes and the user log empty.
    book("CR");
    frmGeneral w;
    ui.expectModal(QStringLiteral("frmSelectDate"),
                   [](QDialog *d) { static_cast<frmSelectDate *>(d)->cmdOption1->click(); });
    w.mnuReportJournalBook_Click();
    ui.expectModal(QStringLiteral("frmSelectPeriodRangeType"),
                   [](QDialog *d) { static_cast<frmSelectPeriodRangeType *>(d)->cmdOption[1]->click(); });
    w.mnuReport0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")), QStringLiteral("0"));
}

// Lists a menu as a person would see it, in order, with "-" for a separator and the "&" shortcut
// marks kept in the texts. Hidden actions are left out, so an item that is merely disabled still
// appears.
QStringList visibleItems(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        if (a->isVisible())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Each book offers its own items; the hospital menus are never shown.
TEST_F(JournalReports, EachBookOffersItsItems)
{
    const QStringList common = L({"&Batch Register", "&Detailed Report", "&Summary Report"});
    // The patients setting adds its item in the AR book; the JV row has it switched on and must
    // not show the item. With the setting off, the AR menu still ends in its separator.
    struct Case {
        const char *book, *patients;
        QStringList items;
    };
    const Case cases[] = {
        {"CR", "N", common + L({"Analysis per Account Title", "Journal Book", "-", "Verify Cashier Collection"})},
        {"AR", "N",
         common + L({"&Summary Report - Daily Charges", "&Summary Report - Daily Discharges",
                     "Analysis per Account Title", "Journal Book", "-"})},
        {"AR", "Y",
         common + L({"&Summary Report - Daily Charges", "&Summary Report - Daily Discharges",
                     "Analysis per Account Title", "Journal Book", "-", "A/R Patients Report"})},
        {"JV", "Y",
         common + L({"-", "Analysis per Account Title", "Journal Book", "-", "Adjustment of Accounts Payable Summary"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.book);
        // Set before the window is built, since the menu is examined straight after construction
        // without opening it.
        setting("ENABLEREPORTARPATIENTS", c.patients);
        book(c.book);
        frmGeneral w;
        // Compares whole lists, so an extra item, a missing separator or a changed order fails as
        // well as a missing item.
        EXPECT_EQ(visibleItems(w.mnuReportS), c.items);
        EXPECT_TRUE(w.mnuReportS->isEnabled());
        EXPECT_FALSE(w.mnuHospitalAR->menuAction()->isVisible());
        EXPECT_FALSE(w.mnuHospitalCR->menuAction()->isVisible());
    }
}

} // namespace orltest_test_journal_reports_dispatch
