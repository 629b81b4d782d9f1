// The Periods and Fiscal Years windows as a person uses them: the list and
// its two sorts, the default dates of a new period under several locales,
// the duplicate test, the checks before a save, saves, cancels, deletes and
// closing.
#include "books/PeriodsFixture.h"
#include "books/periods/frmFiscalYear.h"
#include "books/periods/frmPeriod.h"
#include "controls/Formats.h"
#include "core/clsUserAccess.h"
#include "platform/forms/WindowRegistry.h"
#include "support/LocaleScope.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace orltest_test_periods_window {

using orl::forms::No;
using orl::forms::Yes;
using orltest_books::PeriodsTest;

// The rows are inserted out of order, and 209901 has the latest code but the earliest start,
// November 1, 2023. It is therefore last when sorted by period and first when sorted by start, so
// the two sorts cannot be mistaken for each other. The voucher numbers cover a value, NULL and 0.
const char *const kPeriodRows = R"SQL(
INSERT INTO PERIODS (Period, PD_Start, PD_END, APVoucher) VALUES
  ('202402', '2024-02-01', '2024-02-29', 5),
  ('202401', '2024-01-01', '2024-01-31', NULL),
  ('202312', '2023-12-01', '2023-12-31', 0),
  ('209901', '2023-11-01', '2023-11-30', NULL);
)SQL";

// Works the windows through mouse, keyboard and focus, then checks three things: what the window
// shows, what the tables hold and what the log says. Message boxes are announced to the ui driver
// before the step that raises them. Most tests end with ui.done(), which fails if an announced box
// never came.
class PeriodsWindow : public PeriodsTest {
protected:
    void SetUp() override
    {
        PeriodsTest::SetUp();
        db.exec(QString::fromLatin1(kPeriodRows));
    }
    // The caller owns the window, which is destroyed when the pointer goes out of scope. The wait
    // matters because keyboard focus only works in an active window, and the checks made on
    // leaving a box depend on focus. EXPECT is used since a fatal ASSERT cannot stand in a
    // function that returns a value.
    template <typename W>
    std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // Moving the focus is what sets off the checks and defaults tied to leaving or entering a box;
    // the events are then run so that their results can be read at once.
    static void leaveTo(QWidget *next)
    {
        next->setFocus();
        QApplication::processEvents();
    }
    // Sends a real press and release, so a disabled button does not react. The click also takes
    // the focus from the box being edited, which can raise that box's own message before the
    // button acts.
    static void click(QPushButton *b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Selects the row and emits the grid's signal directly, with no mouse position to work out. A
    // missing key ends only this helper, not the test that called it.
    static void doubleClick(PeriodFileWindow &w, const QString &key)
    {
        ASSERT_TRUE(w.selectKey(key));
        emit w.grdAccts->cellDoubleClicked(w.grdAccts->currentRow(), 0);
        QApplication::processEvents();
    }
    // Formats a date as the window does under the current locale, so expected texts follow the
    // locale instead of being spelled out.
    static QString shown(int y, int m, int d) { return orl::controls::shortDate(QDate(y, m, d)); }
    // Leaves the entry page by Cancel and does nothing on the list page. The question is announced
    // only if a period is typed and something changed, which is when the window asks; announced
    // without need, it would stay pending and fail ui.done().
    void cancelEntry(PeriodFileWindow &w)
    {
        if (w.tabAcct->currentIndex() != 1)
            return;
        if (!w.txtPeriod->text().trimmed().isEmpty() && w.changed())
            ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), Yes);
        click(w.cmdOpt[1]);
    }
    // Counts the rows in the table and not in the grid, so it shows what was really written.
    int periods() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PERIODS")).toInt(); }
};

TEST_F(PeriodsWindow, ListsByPeriodOrByStartAndLoadsTheChosenPeriod)
{
    auto w = open<frmPeriod>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Periods"));
    QStringList headings;
    for (int c = 0; c < w->grdAccts->columnCount(); ++c)
        headings << w->grdAccts->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, (QStringList{"PERIOD", "PERIOD START", "PERIOD END", "AP VOUCHER"}));
    // At its opening size every column is in view.
    QHeaderView *header = w->grdAccts->horizontalHeader();
    // A column's left edge plus its width is its right edge, which must not pass the visible width
    // of the grid.
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), w->grdAccts->viewport()->width()) << c;
    EXPECT_EQ(w->column(0), (QStringList{"202312", "202401", "202402", "209901"}));
    EXPECT_EQ(w->column(2)[2], shown(2024, 2, 29));
    // The buttons follow the page. On the list, Delete (2) works and Add (1) does not; on the
    // entry page Add works while Close (0) and Delete are off. This is why the tests switch to
    // page 1 before they press Add.
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    EXPECT_TRUE(w->cmdOption[2]->isEnabled());
    EXPECT_FALSE(w->cmdOption[3]->isEnabled());
    EXPECT_FALSE(w->cmdOption[4]->isEnabled());

    click(reinterpret_cast<QPushButton *>(w->optSort[1]));
    EXPECT_EQ(w->sortColumn(), QStringLiteral("PD_Start"));
    EXPECT_EQ(w->column(0), (QStringList{"209901", "202312", "202401", "202402"}));
    w->optSort[0]->click();
    EXPECT_EQ(w->column(0), (QStringList{"202312", "202401", "202402", "209901"}));

    doubleClick(*w, QStringLiteral("202402"));
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    EXPECT_EQ(w->txtPeriod->text(), QStringLiteral("202402"));
    EXPECT_TRUE(w->txtPeriod->isReadOnly());
    EXPECT_EQ(w->txtStart->text(), shown(2024, 2, 1));
    EXPECT_EQ(w->txtAPVoucher->text(), QStringLiteral("5"));
    // Filling the boxes from a stored row must not count as an edit, or Cancel would ask about
    // changes nobody made.
    EXPECT_FALSE(w->changed());
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_FALSE(w->cmdOption[2]->isEnabled());
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    EXPECT_FALSE(w->fraSorting->isEnabled());
    EXPECT_EQ(logLines(QStringLiteral("Selected Period: 202402")), 1);
    // The search box does nothing, and coming back to the list empties it.
    w->tabAcct->setCurrentIndex(0);
    type(w->txtSearch, QStringLiteral("2024"));
    EXPECT_EQ(w->column(0).size(), 4);
    doubleClick(*w, QStringLiteral("202401"));
    // This period's voucher number is NULL, which shows as an empty box. The 5 of the period
    // loaded before must be gone too.
    EXPECT_EQ(w->txtAPVoucher->text(), QString());
    w->tabAcct->setCurrentIndex(0);
    EXPECT_EQ(w->txtSearch->text(), QString());
}

TEST_F(PeriodsWindow, ANewPeriodGetsTheFirstAndLastDayOfItsMonth)
{
    // February ends on the 29th in 2028, a leap year, and on the 28th in 2027. Month 13 rolls over
    // into January 2028 as a default, though a save would refuse it. "2027-2" and "20270A" have
    // six characters but not six digits, so they get no dates.
    struct Case {
        const char *period;
        QDate start, end;   // invalid: no default
    } cases[] = {
        {"202802", {2028, 2, 1}, {2028, 2, 29}}, {"202702", {2027, 2, 1}, {2027, 2, 28}},
        {"202712", {2027, 12, 1}, {2027, 12, 31}}, {"202713", {2028, 1, 1}, {2028, 1, 31}},
        {"2027-2", {}, {}}, {"20270A", {}, {}}, {"", {}, {}},
    };
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        // Declared before the window, so the window is destroyed first, while its locale is still
        // in force.
        orltest::LocaleScope scope(locale);
        auto w = open<frmPeriod>();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.period);
            // Add stays disabled during an addition: each case starts afresh.
            cancelEntry(*w);
            w->tabAcct->setCurrentIndex(1);
            click(w->cmdOption[1]);
            EXPECT_TRUE(w->adding());
            type(w->txtPeriod, QString::fromLatin1(c.period));
            // The start and end boxes are each entered once, so that both defaults have been
            // written before they are read.
            leaveTo(w->txtStart);
            leaveTo(w->txtEnd);
            EXPECT_EQ(w->txtStart->text(), c.start.isValid() ? orl::controls::shortDate(c.start) : QString());
            EXPECT_EQ(w->txtEnd->text(), c.end.isValid() ? orl::controls::shortDate(c.end) : QString());
            // What the defaults wrote reads back as the same days.
            if (c.start.isValid() && QString::fromLatin1(c.period).right(2) != u"13") {
                // Month 13 is kept out of this branch because saving it is refused.
                const int before = periods();
                click(w->cmdOpt[0]);
                EXPECT_EQ(periods(), before + 1);
                // The table holds ISO dates, so this shows whether the window read its own text
                // back correctly. February 1, 2027 is 2/1 in one locale and 01/02 in another; with
                // day and month swapped it would be stored as January 2.
                EXPECT_EQ(db.scalar(QStringLiteral("SELECT PD_Start || ' ' || PD_END FROM PERIODS WHERE Period = ?"),
                                    {QString::fromLatin1(c.period)}),
                          c.start.toString(Qt::ISODate) + u' ' + c.end.toString(Qt::ISODate));
                // A save while adding does not leave the page: the boxes are emptied and the focus
                // goes back to the period for the next entry.
                EXPECT_TRUE(w->adding());
                EXPECT_EQ(w->txtPeriod->text(), QString());
                EXPECT_EQ(QApplication::focusWidget(), w->txtPeriod);
            }
            // A box that holds a date keeps it.
            if (!w->txtPeriod->text().isEmpty()) {
                w->txtStart->setText(shown(2027, 2, 3));
                leaveTo(w->txtStart);
                EXPECT_EQ(w->txtStart->text(), shown(2027, 2, 3));
            }
        }
        cancelEntry(*w);
        // Removes the periods saved under this locale, which would otherwise be refused as
        // duplicates under the next one. The bounds are compared as text and spare the four
        // starting rows: 202402 lies below them and 209901 above.
        db.cn().Execute(QStringLiteral("DELETE FROM PERIODS WHERE Period > '202500' AND Period < '209900'"));
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PeriodsWindow, ATypedPeriodAlreadyKeptIsRefused)
{
    auto w = open<frmPeriod>();
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    type(w->txtPeriod, QStringLiteral("202401"));
    ui.expectBox(QStringLiteral("Code already exists!"));
    // The refusal puts the focus back on the period and leaves the start without a default, as the
    // next two checks show.
    leaveTo(w->txtStart);
    EXPECT_EQ(QApplication::focusWidget(), w->txtPeriod);
    EXPECT_EQ(w->txtStart->text(), QString());
    // Save makes the duplicate test again, and the click raises one box in all, not one for
    // leaving the field and another for saving.
    ui.expectBox(QStringLiteral("Code already exists!"));
    click(w->cmdOpt[0]);
    EXPECT_EQ(periods(), 4);
    // Cancel acts at once (Add emptied the boxes of the period shown before).
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), Yes);
    click(w->cmdOpt[1]);
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    EXPECT_FALSE(w->adding());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PeriodsWindow, SavesAddAndEditWithTheirLogLines)
{
    auto w = open<frmPeriod>();
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    type(w->txtPeriod, QStringLiteral("202403"));
    leaveTo(w->txtStart);
    leaveTo(w->txtEnd);
    type(w->txtAPVoucher, QStringLiteral("7"));
    click(w->cmdOpt[0]);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PD_Start || ' ' || PD_END || ' ' || APVoucher FROM PERIODS "
                                       "WHERE Period = '202403'")),
              u"2024-03-01 2024-03-31 7");
    EXPECT_EQ(logLines(QStringLiteral("Created File Maintenance | Period : 202403")), 1);
    EXPECT_TRUE(w->column(0).contains(QStringLiteral("202403")));
    // After an addition the window stays on the entry page with the period box open for typing;
    // after an edit, further down, it goes back to the list.
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    EXPECT_FALSE(w->txtPeriod->isReadOnly());

    // A stored period: its box is locked, a save without change still writes.
    w->tabAcct->setCurrentIndex(0);
    doubleClick(*w, QStringLiteral("202403"));
    EXPECT_TRUE(w->txtPeriod->isReadOnly());
    EXPECT_FALSE(w->adding());
    leaveTo(w->txtStart);   // no duplicate test outside adding mode
    click(w->cmdOpt[0]);
    EXPECT_EQ(logLines(QStringLiteral("Edited File Maintenance | Period : 202403")), 1);
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    doubleClick(*w, QStringLiteral("202403"));
    type(w->txtAPVoucher, QStringLiteral("8"));
    click(w->cmdOpt[0]);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT APVoucher FROM PERIODS WHERE Period = '202403'")), u"8");
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PeriodsWindow, WhatASaveWouldStoreWrongIsRefusedBeforeAnyWrite)
{
    // Each case breaks one rule. April 1 to May 1 and March 31 to April 30 both reach outside
    // 202404, and April 20 to April 10 lies inside it but runs backwards; all three get the same
    // message. An AP voucher may be left empty, but 1.5 and -3 are refused. The message may be
    // just a part of the box's text.
    struct Case {
        const char *period;
        QString start, end;
        const char *voucher, *message;
    } cases[] = {
        {"202413", shown(2025, 1, 1), shown(2025, 1, 31), "", "Period \u00AB202413\u00BB is not valid."},
        {"2024", shown(2024, 1, 1), shown(2024, 1, 31), "", "is not valid."},
        {"202404", QStringLiteral("31/31/2024"), shown(2024, 4, 30), "", "Please enter a valid date."},
        {"202404", shown(2024, 4, 1), QString(), "", "Please enter a valid date."},
        {"202404", shown(2024, 4, 1), shown(2024, 5, 1), "", "Date is not covered by the period."},
        {"202404", shown(2024, 3, 31), shown(2024, 4, 30), "", "Date is not covered by the period."},
        {"202404", shown(2024, 4, 20), shown(2024, 4, 10), "", "Date is not covered by the period."},
        {"202404", shown(2024, 4, 1), shown(2024, 4, 30), "1.5", "Please enter a valid AP voucher number."},
        {"202404", shown(2024, 4, 1), shown(2024, 4, 30), "-3", "Please enter a valid AP voucher number."},
    };
    auto w = open<frmPeriod>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The refused entry of the case before is still in the boxes, and Add is disabled until it
        // is cancelled.
        cancelEntry(*w);
        w->tabAcct->setCurrentIndex(1);
        click(w->cmdOption[1]);
        // The texts are set directly and not typed, so that the wrong values arrive at Save as
        // they are.
        w->txtPeriod->setText(QString::fromLatin1(c.period));
        w->txtStart->setText(c.start);
        w->txtEnd->setText(c.end);
        w->txtAPVoucher->setText(QString::fromLatin1(c.voucher));
        w->txtAPVoucher->setFocus();
        ui.expectBox(QString::fromUtf8(c.message));
        click(w->cmdOpt[0]);
        // The count stays at the four starting rows after each refusal; the check after the loop
        // makes sure no creation was logged either.
        EXPECT_EQ(periods(), 4);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE 'Created%'")), u"0");
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PeriodsWindow, DeleteAsksAndRefusesAPeriodInUse)
{
    // One period is used by a voucher and the other by a ledger row, so both tables have to be
    // looked at before a delete.
    db.exec(QStringLiteral("INSERT INTO AP (Voucher, Period) VALUES ('V1', '202401');"
                           "INSERT INTO GL (Period, BatchType) VALUES ('209901', 'JV');"));
    auto w = open<frmPeriod>();
    for (const char *used : {"202401", "209901"}) {
        ASSERT_TRUE(w->selectKey(QString::fromLatin1(used)));
        // Only the refusal is announced here, so a period in use must be turned down before the
        // question about deleting is asked.
        ui.expectBox(QStringLiteral("Period '%1' is in use and cannot be deleted.").arg(QString::fromLatin1(used)));
        click(w->cmdOption[2]);
    }
    ASSERT_TRUE(w->selectKey(QStringLiteral("202312")));
    ui.expectBox(QStringLiteral("Are you sure you want to delete Period '202312' ?"), No);
    click(w->cmdOption[2]);
    EXPECT_EQ(periods(), 4);
    ASSERT_TRUE(w->selectKey(QStringLiteral("202312")));
    ui.expectBox(QStringLiteral("Are you sure you want to delete Period '202312' ?"), Yes);
    click(w->cmdOption[2]);
    EXPECT_EQ(periods(), 3);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning!"));
    EXPECT_FALSE(w->column(0).contains(QStringLiteral("202312")));
    EXPECT_EQ(logLines(QStringLiteral("Deleted File Maintenance | Period : 202312")), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PeriodsWindow, CancelAndAddAskOnlyAfterAChange)
{
    auto w = open<frmPeriod>();
    doubleClick(*w, QStringLiteral("202402"));
    click(w->cmdOpt[1]);   // nothing changed: no question
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    doubleClick(*w, QStringLiteral("202402"));
    type(w->txtEnd, shown(2024, 2, 28));
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), No);
    click(w->cmdOpt[1]);
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    // Add asks as well when there are unsaved changes, in its own words. No keeps the stored
    // period in the boxes, as the next check shows.
    ui.expectBox(QStringLiteral("Changes to the previuos record will not be saved!"), No);
    click(w->cmdOption[1]);
    EXPECT_EQ(w->txtPeriod->text(), QStringLiteral("202402"));
    ui.expectBox(QStringLiteral("Changes will be ignored!"), Yes);
    click(w->cmdOpt[1]);
    // Exactly one line: neither the Cancel with nothing changed nor the one answered No may log
    // ignored changes.
    EXPECT_EQ(logLines(QStringLiteral("Ignore changes in File Maintenance | Period: 202402")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PD_END FROM PERIODS WHERE Period = '202402'")), u"2024-02-29");
    // Esc does nothing on the edit page, and closes the window from the list.
    doubleClick(*w, QStringLiteral("202402"));
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    w->tabAcct->setCurrentIndex(0);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(logLines(QStringLiteral("Closed File Maintenance | Period")), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PeriodsWindow, PeriodsOpenOnlyWithTheirRightAndFiscalYearsForEveryone)
{
    clsUserAccess access;
    module1::EmployeeCode = QStringLiteral("E1002");
    // The program now points at a local object, so the pointer is cleared at the end of this test,
    // before the object goes out of scope.
    module1::UserAccess = &access;
    // Leaves the user with the one right given: the old rows are deleted, the new one is inserted
    // and the settings are loaded again, as the access object would otherwise still hold the
    // earlier rights.
    auto grant = [&](const QString &right) {
        db.exec(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'E1002';"));
        db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('E1002', ?, 1)"), {right});
        access.LoadSettings(QStringLiteral("E1002"));
    };
    // With a right other than PER the Periods window is refused, yet Fiscal Years still opens.
    grant(QStringLiteral("CC"));
    ui.expectBox(QStringLiteral("You have no access to the Periods."));
    EXPECT_FALSE(orl::forms::openWindow(QStringLiteral("frmPeriod")));
    ui.expectModal(QStringLiteral("frmFiscalYear"), [](QDialog *d) { d->reject(); });
    EXPECT_TRUE(orl::forms::openWindow(QStringLiteral("frmFiscalYear")));
    grant(QStringLiteral("PER"));
    // The handler is registered before the window is opened and has to close it, because
    // openWindow does not come back while the modal window is up.
    ui.expectModal(QStringLiteral("frmPeriod"), [](QDialog *d) {
        auto *w = static_cast<frmPeriod *>(d);
        EXPECT_EQ(w->column(0).size(), 4);
        w->cmdOption[0]->click();
    });
    EXPECT_TRUE(orl::forms::openWindow(QStringLiteral("frmPeriod")));
    module1::UserAccess = nullptr;
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PeriodsWindow, FiscalYearsAreKeptTheSameWay)
{
    // The names sort the opposite way to the start dates, so finding Z-FIRST ahead of A-LAST
    // proves that the list goes by start date.
    db.exec(QStringLiteral("INSERT INTO FiscalYears (FiscalYear, StartDate, EndDate) VALUES "
                           "('A-LAST', '2024-07-01', '2025-06-30'), ('Z-FIRST', '2023-07-01', '2024-06-30');"));
    auto w = open<frmFiscalYear>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Fiscal Years"));
    EXPECT_EQ(w->fraButtons->title(), QStringLiteral("Options"));
    // This window has no sorting frame and no voucher box, and both pointers are null. Helpers
    // shared with the Periods window must not use them unchecked.
    EXPECT_EQ(w->fraSorting, nullptr);
    EXPECT_EQ(w->txtAPVoucher, nullptr);
    EXPECT_EQ(w->column(0), (QStringList{"Z-FIRST", "A-LAST"}));
    EXPECT_EQ(w->grdAccts->horizontalHeaderItem(1)->text(), QStringLiteral("Start Date"));

    w->tabAcct->setCurrentIndex(1);   // loads the current row
    EXPECT_EQ(logLines(QStringLiteral("Selected Fiscal Year: Z-FIRST")), 1);
    click(w->cmdOption[1]);
    type(w->txtPeriod, QStringLiteral("FY2026"));
    leaveTo(w->txtStart);
    // An empty start box draws the warning, and the focus moves on all the same.
    ui.expectBox(QStringLiteral("Please enter a valid date."));
    leaveTo(w->txtEnd);
    EXPECT_EQ(QApplication::focusWidget(), w->txtEnd);
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Information);
    // Leaving the empty end box for Save names that box; the save names the
    // start box no second time.
    ui.expectBox(QStringLiteral("Please enter a valid date."));
    click(w->cmdOpt[0]);
    // One box came from leaving the start and one from leaving the end; the save itself added
    // none.
    EXPECT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM FiscalYears")), u"2");
    // A year that does not start before it ends.
    w->txtStart->setText(shown(2026, 7, 1));
    w->txtEnd->setText(shown(2026, 7, 1));
    ui.expectBox(QStringLiteral("Please enter a valid date."));
    click(w->cmdOpt[0]);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM FiscalYears")), u"2");
    w->txtEnd->setText(shown(2027, 6, 30));
    click(w->cmdOpt[0]);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT StartDate || ' ' || EndDate FROM FiscalYears WHERE FiscalYear = 'FY2026'")),
              u"2026-07-01 2027-06-30");
    EXPECT_EQ(logLines(QStringLiteral("Created Fiscal Year : FY2026")), 1);
    // Saved while adding: the next entry is offered, the list is read later.
    EXPECT_TRUE(w->adding());
    EXPECT_FALSE(w->column(0).contains(QStringLiteral("FY2026")));
    type(w->txtPeriod, QStringLiteral("A-LAST"));
    ui.expectBox(QStringLiteral("Code already exists!"));
    leaveTo(w->txtStart);
    EXPECT_EQ(QApplication::focusWidget(), w->txtPeriod);
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), Yes);
    click(w->cmdOpt[1]);
    EXPECT_EQ(logLines(QStringLiteral("Ignore changes in File Maintenance | Fiscal Yeart : A-LAST")), 1);
    // Cancel goes back to the list and reads it again, so the year saved earlier now appears, last
    // because it starts latest.
    EXPECT_EQ(w->column(0), (QStringList{"Z-FIRST", "A-LAST", "FY2026"}));

    ASSERT_TRUE(w->selectKey(QStringLiteral("FY2026")));
    // The question says Period for a fiscal year as well, while the log line below says Fiscal
    // Year.
    ui.expectBox(QStringLiteral("Are you sure you want to delete Period 'FY2026' ?"), Yes);
    click(w->cmdOption[2]);
    EXPECT_EQ(logLines(QStringLiteral("Deleted File Maintenance | Fiscal Year: FY2026")), 1);
    EXPECT_EQ(w->column(0).size(), 2);
    click(w->cmdOption[0]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(logLines(QStringLiteral("Closed File Maintenance | Fiscal Year")), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_periods_window
