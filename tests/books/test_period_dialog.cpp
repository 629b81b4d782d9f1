// The Period Selection dialog as the book windows open it: the month it
// proposes and the inputs it shows for each option, the checks of its
// inputs, and what OK runs.
#include "books/PeriodsFixture.h"
#include "books/periods/PeriodReports.h"
#include "controls/frmSearch.h"
#include "controls/frmSearchVend.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QRadioButton>

namespace orltest_test_period_dialog {

using orl::forms::Icon;
using orltest_books::PeriodsTest;

// The report routines live in a static table that outlasts a test, so replacing one here would
// leak into the next test. `record` and `remove` both go through `keep`, which saves what the
// table held, and `TearDown` writes it back.
class PeriodDialog : public PeriodsTest {
protected:
    void TearDown() override
    {
        // An entry that held no routine goes back as an empty `Routine`, the same value `remove`
        // sets.
        for (auto it = replaced.cbegin(); it != replaced.cend(); ++it)
            PeriodReports::setRoutine(it.key(), it.value());
        // The base fixture is torn down after the routines are back.
        PeriodsTest::TearDown();
    }
    // Takes a routine away for the test; it is set up again afterwards.
    void remove(const QString &name)
    {
        // The entry has to be saved before it is emptied, or `TearDown` would put the empty one
        // back.
        keep(name);
        PeriodReports::setRoutine(name, {});
    }
    // Saves the routine held under a name the first time the test touches it.
    void keep(const QString &name)
    {
        // A second call must not save again, because by then the table holds the test's own
        // routine. `OkRunsTheRoutineOfTheOption` records `rptRepairMaintenance` twice, for options
        // 110 and 111, and without this check the second recorder would be "restored".
        if (replaced.contains(name))
            return;
        // The pointer is null when the table has no entry. The routine is copied at once, since
        // the caller is about to replace it.
        const PeriodReports::Routine *held = PeriodReports::routine(name);
        replaced.insert(name, held ? *held : PeriodReports::Routine());
    }
    // A report routine that notes its name and argument when it runs.
    void record(const QString &name)
    {
        recorded << name;
        keep(name);
        // The lambda captures the fixture, so it must be out of the table before the fixture goes.
        // A run of `rptRepairMaintenance` with the argument AP is noted as
        // "rptRepairMaintenance(AP)".
        PeriodReports::setRoutine(name, [this, name](frmEntPeriod &, const QString &argument) {
            ran << name + u'(' + argument + u')';
        });
    }
    // `ran` collects the calls in the order they came and keeps growing until a test clears it.
    QStringList recorded, ran;
    // Routine name to what the table held before this test changed it.
    QHash<QString, PeriodReports::Routine> replaced;
};

// The controls an option shows besides the month, as letters: 2 the second
// month, R the report date, E the entity box (e writable), B its "...",
// P the page box, F "For the Month", T the trade types.
QString shownInputs(frmEntPeriod *w)
{
    // The letters are added in the fixed order 2, R, E, B, P, F, T, so an expected string has to
    // be written in that order. `isHidden` tells whether the control itself is hidden, and does
    // not turn true merely because its window is not on screen.
    QString s;
    if (!w->dtpPeriod2->isHidden())
        s += u'2';
    if (!w->dtpReportDate->isHidden())
        s += u'R';
    // Upper case means the box is filled from the listing alone: option 12/2 gives "EB", while
    // option 6, where a group can be typed, gives "eB".
    if (!w->txtEntity->isHidden())
        s += w->txtEntity->isReadOnly() ? u'E' : u'e';
    if (!w->cmdEntity->isHidden())
        s += u'B';
    if (!w->txtPage->isHidden())
        s += u'P';
    if (!w->chkForThePeriod->isHidden())
        s += u'F';
    // The first trade button stands for the whole group; a capital T also says that it is the one
    // chosen.
    if (!w->optTrade[0]->isHidden())
        s += w->optTrade[0]->isChecked() ? QStringLiteral("T") : QStringLiteral("t");
    return s;
}

// Runs in three passes: options that show the month alone, the sub-options of 8 that do the same,
// and a table of the rest with their labels and caption. The expected months follow the stored
// periods, for example July 2024 for option 51 (GL), March for 61 (AP) and May for 71 (CDB).
TEST_F(PeriodDialog, EachOptionProposesItsMonthAndShowsItsInputs)
{
    const QDate today = QDate::currentDate();
    // A title passed to the dialog becomes the caption for options 11, 12 and 13; option 6 is
    // opened with one too but keeps "Period Selection".
    struct Case {
        int option, sub;
        const char *title;
        // Options 8/3 and 8/7 stand in the table twice because this setting changes their inputs:
        // 8/3 goes from none to "RT" and 8/7 from none to "T". Option 8/2 shows the trade types
        // even with the setting off.
        bool trade;          // EnableTradeReport
        // Not compared on a row whose inputs contain R, where the report date takes the month's
        // place.
        QDate month;         // the month picker
        // In the letters of `shownInputs`, and in its order.
        const char *inputs;
        // The entity label is compared even where its box is hidden; "Department :" is the text it
        // then holds.
        const char *monthLabel, *entityLabel, *caption;
    } cases[] = {
        {21, 0, "", false, {2024, 3, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {22, 0, "", false, {2024, 5, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {23, 0, "", false, today, "", "Report Month:", "Department :", "Period Selection"},
        {3, 0, "", false, {2024, 7, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {51, 0, "", false, {2024, 7, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {61, 0, "", false, {2024, 3, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {71, 0, "", false, {2024, 5, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {100, 0, "", false, {2024, 7, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {52, 0, "", false, {2024, 7, 1}, "e", "Report Month:", "Book ", "Period Selection"},
        {6, 0, "Acct Group Schedules", false, {2024, 2, 1}, "eB", "Report Month:", "Acct Group", "Period Selection"},
        {11, 1, "Trial Balance Report", false, {2024, 2, 1}, "", "Report Month:", "Department :", "Trial Balance Report"},
        {12, 2, "Comparative", false, {2024, 1, 1}, "EB", "Report Month:", "Department :", "Comparative"},
        {13, 0, "Comparative", false, {2024, 1, 1}, "", "Report Month:", "Department :", "Comparative"},
        {8, 2, "", false, {2024, 3, 1}, "T", "Report Month:", "Department :", "Period Selection"},
        {8, 3, "", false, {2024, 3, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {8, 3, "", true, {2024, 3, 1}, "RT", "Report Date:", "Department :", "Period Selection"},
        {8, 7, "", false, {2024, 3, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {8, 7, "", true, {2024, 3, 1}, "T", "Report Month:", "Department :", "Period Selection"},
        {8, 4, "", false, {2024, 3, 1}, "eBF", "Report Month:", "VendorID   :", "Period Selection"},
        {8, 14, "", false, {2024, 3, 1}, "2eB", "Period End   :", "VendorID   :", "Period Selection"},
        {8, 0, "", false, {2024, 3, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {36, 0, "", false, {2024, 5, 1}, "eB", "Report Month:", "VendorID   :", "Period Selection"},
        {37, 0, "", false, {2024, 5, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {90, 0, "", false, {2024, 5, 1}, "P", "Report Month:", "Page No.(1-1):", "Period Selection"},
        {92, 0, "", false, {2024, 7, 1}, "eP", "Report Month:", "Page No.(1-5):", "Period Selection"},
        {94, 0, "", false, {2024, 7, 1}, "P", "Report Month:", "Page No.(1-1):", "Period Selection"},
        {96, 0, "", false, {2024, 7, 1}, "eP", "Report Month:", "Page No.(1-1):", "Period Selection"},
        {31, 0, "", false, {2024, 7, 1}, "", "Report Month:", "Department :", "Period Selection"},
        {33, 0, "", false, today, "", "Report Month:", "Department :", "Period Selection"},
        {112, 0, "", false, today, "", "Report Month:", "Department :", "Period Selection"},
        {999, 0, "", false, today, "", "Report Month:", "Department :", "Period Selection"},
        {38, 0, "", false, {2024, 5, 1}, "eB", "Report Month:", "VendorID   :", "Period Selection"},
        {41, 0, "", false, {2024, 5, 1}, "eB", "Report Month:", "VendorID   :", "Period Selection"},
    };
    // The options that show the month alone.
    const std::pair<std::vector<int>, QDate> monthOnly[] = {
        {{1, 4, 32, 91, 93, 95, 97, 98, 99}, {2024, 7, 1}},
        {{35, 39, 40}, {2024, 5, 1}},
        {{34, 101, 102, 104, 105, 107, 108, 109, 110, 111}, today},
    };
    for (const auto &[options, month] : monthOnly)
        for (int option : options) {
            SCOPED_TRACE(option);
            // `month` is a structured binding, which a lambda cannot capture by name before C++20,
            // so it is copied into `m`.
            run(qint16(option), 0, QString(), [&, m = month](frmEntPeriod *w) {
                EXPECT_EQ(w->dtpPeriod->date(), m);
                EXPECT_EQ(shownInputs(w), QString());
            });
        }
    for (int sub : {6, 8, 11, 13, 66, 101, 660, 661}) {
        SCOPED_TRACE(sub);
        run(8, qint16(sub), QString(), [](frmEntPeriod *w) {
            EXPECT_EQ(w->dtpPeriod->date(), QDate(2024, 3, 1));
            EXPECT_EQ(shownInputs(w), QString());
        });
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("option %1/%2 trade %3").arg(c.option).arg(c.sub).arg(c.trade).toStdString());
        // Written for each row, on or off, so that the Y of one row does not carry over to the
        // next.
        setting("EnableTradeReport", c.trade ? QStringLiteral("Y") : QStringLiteral("N"));
        run(qint16(c.option), qint16(c.sub), QString::fromLatin1(c.title), [&](frmEntPeriod *w) {
            if (QString::fromLatin1(c.inputs).contains(u'R')) {
                EXPECT_TRUE(w->dtpPeriod->isHidden());
            } else {
                EXPECT_EQ(w->dtpPeriod->date(), c.month);
            }
            EXPECT_EQ(shownInputs(w), QString::fromLatin1(c.inputs));
            EXPECT_EQ(w->lblLabel2[0]->text(), QString::fromLatin1(c.monthLabel));
            EXPECT_EQ(w->lblLabel2[1]->text(), QString::fromLatin1(c.entityLabel));
            EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
            // The second month starts at the last day of the AP month, 31 March 2024, even for
            // options such as 21 and 8/2 that keep its picker hidden.
            if (c.option == 8 || c.option == 21) {
                EXPECT_EQ(w->dtpPeriod2->date(), QDate(2024, 3, 31));
            }
            if (QString::fromLatin1(c.inputs).contains(u'R')) {
                EXPECT_EQ(w->dtpReportDate->date(), today);
            }
        });
    }
}

TEST_F(PeriodDialog, ComparativeMonthAndPreparedMonthFallBack)
{
    // A year before the prepared month, when comparisons say so.
    module1::sw_Compare = QStringLiteral("1");
    // The prepared month is 202402, as options 6 and 11 show in the table above, so a year back
    // gives 202302. Without the switch that table expects January 2024, the month before. The text
    // in `ComparePeriod` and the picker must agree.
    run(12, 0, QString(), [](frmEntPeriod *w) {
        EXPECT_EQ(w->ComparePeriod, QStringLiteral("202302"));
        EXPECT_EQ(w->dtpPeriod->date(), QDate(2023, 2, 1));
    });
    // Before any preparation, the schedules and the trial balance propose the GL month.
    for (const QString &unprepared : {QString(), QStringLiteral("0")}) {
        // An empty period and "0" both count as not prepared.
        module1::rptpdEnd = unprepared;
        for (int option : {6, 11})
            run(qint16(option), 0, QString(), [](frmEntPeriod *w) { EXPECT_EQ(w->dtpPeriod->date(), QDate(2024, 7, 1)); });
    }
    EXPECT_FALSE(ui.programEnded());
}

// The number of pages comes from the settings, 3 for the receivable book (96) and 4 for the
// payable book (94), and is shown in the label. A refused number must leave the report unrun.
TEST_F(PeriodDialog, PageNumbersAreCheckedAgainstTheNumberOfPages)
{
    setting("ReportARDetailedPages", QStringLiteral("3"));
    setting("ReportAPDetailedPages", QStringLiteral("4"));
    // The table below looks at the number of runs alone, so each detailed routine these options
    // may reach is recorded; the last block of the test checks the name.
    record(QStringLiteral("rptARDetailed_all"));
    record(QStringLiteral("rptARDetailed"));
    record(QStringLiteral("rptAPDetailed"));
    struct Case {
        int option;
        const char *typed;
        // Differs from what was typed when the box drops a character: "1x" leaves "1", which is a
        // valid page and runs the report. "2.0" keeps its point and is accepted too, as is an
        // empty box.
        const char *shown;   // what the box holds after typing
        bool refused;
    } cases[] = {
        {96, "4", "4", true},  {96, "0", "0", true},  {96, "3", "3", false}, {96, "1x", "1", false},
        {94, "5", "5", true},  {94, "4", "4", false}, {94, "", "", false},   {94, "2.0", "2.0", false},
        // Beyond what a number can hold: refused, the program goes on.
        {94, "99999999999999999999", "99999999999999999999", true},
        {96, "12345678901234567", "12345678901234567", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.option).arg(QString::fromLatin1(c.typed)).toStdString());
        // `ran` belongs to the fixture, so the previous row's run would otherwise be counted with
        // this one.
        ran.clear();
        run(qint16(c.option), 0, QString(), [&](frmEntPeriod *w) {
            EXPECT_EQ(w->lblLabel2[1]->text(), c.option == 96 ? QStringLiteral("Page No.(1-3):") : QStringLiteral("Page No.(1-4):"));
            type(w->txtEntity, QString::fromLatin1(c.typed));
            EXPECT_EQ(w->txtEntity->text(), QString::fromLatin1(c.shown));
            // The answer has to be queued before the click, because the message box opens and
            // closes inside it.
            if (c.refused)
                ui.expectBox(QStringLiteral("Invalid page number!"));
            w->cmdOption0->click();
            EXPECT_EQ(ran.size(), c.refused ? 0 : 1);
        });
    }
    // A beginning page beyond what a number can hold is refused in its box.
    ran.clear();
    run(96, 0, QString(), [&](frmEntPeriod *w) {
        // Page 2 lies within 1-3, so the refusal below can come from the beginning page alone. The
        // text stays in the box for the user to correct.
        type(w->txtEntity, QStringLiteral("2"));
        type(w->txtPage, QStringLiteral("99999999999999999999"));
        ui.expectBox(QStringLiteral("Invalid page number!"));
        w->cmdOption0->click();
        EXPECT_TRUE(ran.isEmpty());
        EXPECT_EQ(w->txtPage->text(), QStringLiteral("99999999999999999999"));
    });
    EXPECT_FALSE(ui.programEnded());
    // The digit boxes let a digit be taken back.
    run(96, 0, QString(), [&](frmEntPeriod *w) {
        type(w->txtEntity, QStringLiteral("12"));
        QTest::keyClick(w->txtEntity, Qt::Key_Backspace);
        EXPECT_EQ(w->txtEntity->text(), QStringLiteral("1"));
        // The letter is dropped, leaving "78"; Left puts the cursor between the digits and Delete
        // takes the 8, so "7" remains.
        type(w->txtPage, QStringLiteral("7a8"));
        QTest::keyClick(w->txtPage, Qt::Key_Left);
        QTest::keyClick(w->txtPage, Qt::Key_Delete);
        EXPECT_EQ(w->txtPage->text(), QStringLiteral("7"));
    });
    // One site keeps its own detailed receivable book.
    module1::Client = QStringLiteral("BZN");
    ran.clear();
    // Nothing is typed in this opening, so empty page boxes are accepted here as well.
    run(96, 0, QString(), [&](frmEntPeriod *w) { w->cmdOption0->click(); });
    EXPECT_EQ(ran, QStringList{QStringLiteral("rptARDetailed()")});
}

TEST_F(PeriodDialog, ChecksOfTheBookTheDepartmentAndTheStartingPage)
{
    db.exec(QStringLiteral("INSERT INTO CSTCTR (CstCtr, Description) VALUES ('100', 'PHARMACY');"));
    // The book box takes only the five books; letters are typed in upper case.
    for (const char *typed : {"gl", "A", "ap "}) {
        // "ap " is refused with its trailing blank, whereas the department box further down
        // accepts " 100 ".
        run(52, 0, QString(), [&](frmEntPeriod *w) {
            type(w->txtEntity, QString::fromLatin1(typed));
            ui.expectBox(QStringLiteral("Invalid book."));
            w->cmdOption0->click();
        });
    }
    // The book is checked before the opening is logged, so the three refusals leave no line
    // behind.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE 'Opened Book%'")), u"0");
    run(52, 0, QString(), [&](frmEntPeriod *w) {
        // Checks the upper case alone; OK is not pressed.
        type(w->txtEntity, QStringLiteral("cr"));
        EXPECT_EQ(w->txtEntity->text(), QStringLiteral("CR"));
    });
    // The department of the comparative reports.
    run(12, 2, QString(), [&](frmEntPeriod *w) {
        // `setText` is used because the box is read-only for this option; it refuses keys but not
        // a text set by the program.
        w->txtEntity->setText(QStringLiteral("999"));
        w->txtEntity->setFocus();
        ui.expectBox(QStringLiteral("Invalid Department code!"));
        w->cmdOption0->click();
        // The period is set after the department has passed its check, so a refusal leaves it
        // empty. The same dialog then accepts the mended code and sets 202401, the comparative
        // month.
        EXPECT_EQ(module1::SelectedPeriod, QString());
        w->txtEntity->setText(QStringLiteral(" 100 "));
        w->cmdOption0->click();
        EXPECT_EQ(module1::SelectedPeriod, QStringLiteral("202401"));
    });
    // The cash-receipt book's detailed report needs its starting page.
    record(QStringLiteral("rptCRBDetailed_all"));
    run(92, 0, QString(), [&](frmEntPeriod *w) {
        ui.expectBox(QStringLiteral("Please enter the starting page number of the report"));
        w->cmdOption0->click();
        EXPECT_TRUE(ran.isEmpty());
        // `back()` is the box answered last, the one the click above raised.
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("CR Book"));
        EXPECT_EQ(ui.boxes().back().icon, Icon::Critical);
        // The number is not held to the range in the label: the table test expects 1-5 for this
        // option, yet 9 runs the report.
        type(w->txtEntity, QStringLiteral("9"));
        w->cmdOption0->click();
        EXPECT_EQ(ran, QStringList{QStringLiteral("rptCRBDetailed_all()")});
    });
}

TEST_F(PeriodDialog, TheEntityButtonLooksUpTheOptionsEntity)
{
    db.exec(QStringLiteral("INSERT INTO CSTCTR (CstCtr, Description) VALUES ('100', 'PHARMACY'), ('200', 'LABORATORY');"
                           "INSERT INTO GLGROUP (GLGroup, Description, Type) VALUES ('CA', 'CURRENT ASSETS', 'AS');"
                           "INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME MEDICAL');"));
    // Chooses the row holding `code` in a search listing and closes it, after checking that the
    // listing was opened for the right entity.
    auto pick = [](QDialog *l, const QString &caption, const QString &code) {
        auto *s = static_cast<SearchListing *>(l);
        EXPECT_EQ(s->SearchCaption, caption);
        // Lets the event loop run for a moment before the rows are read.
        QTest::qWait(10);
        int row = 0;
        for (int r = 1; r < s->gridRows(); ++r)
            for (int c = 0; c < 3; ++c)
                if (s->cell(r, c) == code)
                    row = r;
        // Row 0 is outside the search, so it can stand for "not found". The listing is then
        // cancelled, since leaving a modal dialog open would block the test; the caller's check of
        // the box fails instead.
        if (row == 0) {
            s->cmdCancel->click();
            return;
        }
        s->setCurrentRow(row);
        s->cmdSelect->click();
    };
    // The comparative reports' department comes only from the listing.
    run(12, 2, QString(), [&](frmEntPeriod *w) {
        // The click returns once the listing has closed, so the chosen code can be read on the
        // next lines.
        ui.expectModal(QStringLiteral("frmSearch"), [&](QDialog *l) { pick(l, QStringLiteral("Cost Center"), QStringLiteral("200")); });
        w->cmdEntity->click();
        EXPECT_EQ(w->txtEntity->text(), QStringLiteral("200"));
        EXPECT_EQ(module1::EntityCode, QStringLiteral("200"));
    });
    // The account group: "..." acts only on an empty box.
    run(6, 0, QString(), [&](frmEntPeriod *w) {
        // No listing is expected while the box holds a text, so none is queued for the click that
        // follows; after `clear` the same button opens it.
        type(w->txtEntity, QStringLiteral("x"));
        EXPECT_EQ(w->txtEntity->text(), QStringLiteral("X"));
        w->cmdEntity->click();
        w->txtEntity->clear();
        ui.expectModal(QStringLiteral("frmSearch"), [&](QDialog *l) { pick(l, QStringLiteral("G. L. Groups"), QStringLiteral("CA")); });
        w->cmdEntity->click();
        EXPECT_EQ(w->txtEntity->text(), QStringLiteral("CA"));
    });
    // A vendor typed and checked on leaving; Enter on an unknown one says so once.
    record(QStringLiteral("rptWTaxSpecific"));
    run(36, 0, QString(), [&](frmEntPeriod *w) {
        // Typed in lower case, the number still matches V001 and the report runs.
        type(w->txtEntity, QStringLiteral("v001"));
        w->cmdOption0->click();
        EXPECT_EQ(ran, QStringList{QStringLiteral("rptWTaxSpecific()")});
        type(w->txtEntity, QStringLiteral("nobody"));
        ui.expectBox(QStringLiteral("Item does not exists."));
        // Enter reports the unknown vendor and leaves the focus in the box, so the number can be
        // typed over.
        QTest::keyClick(w->txtEntity, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->txtEntity);
        ui.expectBox(QStringLiteral("Item does not exists."));
        w->cmdOption0->click();
        // The single run is the one for V001; OK with the unknown vendor adds none.
        EXPECT_EQ(ran.size(), 1);
    });
    // One box for Enter and one for OK. A check that ran twice on the same key, once for Enter and
    // once for leaving the box, would raise the count.
    EXPECT_EQ(ui.boxes().size(), 2u);
}

// Each option is confirmed twice in one opening, which shows that the dialog stays open and can
// run its report again.
TEST_F(PeriodDialog, OkRunsTheRoutineOfTheOption)
{
    struct Case {
        int option, sub;
        const char *routine;   // "" : nothing runs and nothing is said
        // Options 110 and 111 share a routine and are told apart by this argument, AP or CV.
        const char *argument;
    } cases[] = {
        {8, 2, "rptAPSchedule", ""}, {8, 14, "rptAPSchedSL", ""}, {8, 661, "rptVAToutput_detailed", ""},
        {8, 0, "", ""},              {6, 0, "GLGroupSched", ""},  {40, 0, "rptWTax", ""},
        {101, 0, "rptAPBookSundry", ""}, {110, 0, "rptRepairMaintenance", "AP"},
        {111, 0, "rptRepairMaintenance", "CV"}, {1, 0, "", ""}, {4, 0, "", ""}, {12, 0, "", ""},
        {13, 0, "", ""}, {500, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("option %1/%2").arg(c.option).arg(c.sub).toStdString());
        const QString routine = QString::fromLatin1(c.routine);
        // For an option without a routine nothing is recorded and no box is queued, so OK has to
        // pass in silence.
        if (!routine.isEmpty())
            record(routine);
        ran.clear();
        run(qint16(c.option), qint16(c.sub), QString(), [&](frmEntPeriod *w) {
            w->cmdOption0->click();
            w->cmdOption0->click();
            EXPECT_TRUE(w->isVisible());
        });
        // Two clicks give two equal entries, such as "rptRepairMaintenance(AP)" twice for option
        // 110; an option without a routine leaves the list empty.
        QStringList expected;
        if (!routine.isEmpty())
            expected << routine + u'(' + QString::fromLatin1(c.argument) + u')' << routine + u'(' + QString::fromLatin1(c.argument) + u')';
        EXPECT_EQ(ran, expected);
    }
    // An item whose report is not set up says so and the dialog stays.
    remove(QStringLiteral("rptCDBSummary"));
    for (int option : {11, 91}) {
        run(qint16(option), 1, QStringLiteral("Trial Balance Report"), [&](frmEntPeriod *w) {
            ui.expectBox(QStringLiteral("No report is set up for this item."));
            w->cmdOption0->click();
            EXPECT_TRUE(w->isVisible());
        });
    }
}

TEST_F(PeriodDialog, TheChosenMonthsAreSetOnlyByOk)
{
    // With no report to run, OK ends in a message, and the months checked below show that they
    // were set all the same.
    remove(QStringLiteral("rptAPSchedSL"));
    // The month under "Period End" and the one under "Period Start".
    run(8, 14, QString(), [this](frmEntPeriod *w) {
        // For this option the first picker is the end of the range and the second its start.
        w->dtpPeriod->setDate(QDate(2024, 6, 1));
        w->dtpPeriod2->setDate(QDate(2024, 1, 1));
        ui.expectBox(QStringLiteral("No report is set up for this item."));
        w->cmdOption0->click();
    });
    // The end month goes to `SelectedPeriod` and the start month to `SelectedPeriodTo`, the
    // reverse of what the names suggest.
    EXPECT_EQ(module1::SelectedPeriod, QStringLiteral("202406"));
    EXPECT_EQ(module1::SelectedPeriodTo, QStringLiteral("202401"));
    // Leaving the picker and cancelling changes nothing.
    run(95, 0, QString(), [](frmEntPeriod *w) {
        // The picker needs the focus first, so that moving to the other button really leaves it
        // with a changed date.
        w->dtpPeriod->setFocus();
        w->dtpPeriod->setDate(QDate(2023, 11, 1));
        w->cmdOption3->setFocus();
        QApplication::processEvents();
    });
    // Still the month of the first opening, not 202311 from the picker that was left without OK.
    EXPECT_EQ(module1::SelectedPeriod, QStringLiteral("202406"));
}

TEST_F(PeriodDialog, MovingACurrentPeriodClosesTheDialog)
{
    struct Case {
        int option;
        const char *column, *log;
        // The copy of the period held in memory, which must follow the column in `SYS`.
        QString *copy;
    } cases[] = {
        {51, "GLPeriod", "Set GL Period : 202311", &module1::GLPeriod},
        {61, "APPeriod", "Set AP Period : 202311", &module1::APPeriod},
        {71, "CDBPeriod", "Set CDB Period : 202311", &module1::CDBPeriod},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        run(qint16(c.option), 0, QString(), [](frmEntPeriod *w) {
            w->dtpPeriod->setDate(QDate(2023, 11, 1));
            w->cmdOption0->click();
            // Unlike the report options, which stay open after OK, these close the dialog
            // themselves.
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(*c.copy, QStringLiteral("202311"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 FROM SYS").arg(QString::fromLatin1(c.column))), u"202311");
        // Exactly one line: a move logged twice would fail as well.
        EXPECT_EQ(logLines(QString::fromLatin1(c.log)), 1);
    }
    // Moving the GL period, the first row above, writes nothing to the ledger itself.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL")), u"0");
}

TEST_F(PeriodDialog, AFailedMoveLeavesTheCopyAsItWas)
{
    // The trigger aborts an update that touches `APPeriod` and no other column, so the failure
    // falls on the move itself.
    db.exec(QStringLiteral("CREATE TRIGGER SYS_NoAP BEFORE UPDATE OF APPeriod ON SYS "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // The dialog is opened by hand instead of through `run`, because the failed update ends the
    // program by an exception that leaves `ShowDialog` and has to be caught there.
    ui.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
        auto *w = static_cast<frmEntPeriod *>(d);
        w->dtpPeriod->setDate(QDate(2023, 11, 1));
        ui.expectBox(QStringLiteral("refused"));
        w->cmdOption0->click();
    });
    frmEntPeriod dialog;
    EXPECT_THROW(dialog.ShowDialog(61, 0, QString()), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
    // The copy in memory is changed after the database has accepted the move, so it still holds
    // the old month, and the move is not logged either.
    EXPECT_EQ(module1::APPeriod, QStringLiteral("202403"));
    EXPECT_EQ(logLines(QStringLiteral("Set AP Period : 202311")), 0);
}

} // namespace orltest_test_period_dialog
