// The date-range and entity dialog, driven as a person would for each kind:
// what it opens with, the code field's check on leaving, the "..." button,
// OK handing back "MM/dd/yyyy" dates with the code and its description, and
// Cancel, Escape and the close box leaving the caller's texts alone.
#include "controls/SearchListing.h"
#include "reports/frmSelectDateEntity.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogDateEntityTest {


// Runs one date-range dialog through its four entries, for banks, accounts, vendors and doctors,
// and compares what it shows and hands back with the rows seeded here. show() queues a callback,
// calls the entry for the kind and returns the caller's texts as the dialog left them. Inside the
// callback, expectListing or ui.expectBox has to be queued before the key or click that brings up
// that window. The fixture owns a single dialog object, so repeated openings within a test also
// show whether state leaks from one to the next. Events are processed after focus changes, because
// the code is checked when its field is left.
const char *kEntities = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup, Subsidiary) VALUES
 ('1020', 'Cash in Bank - Harbor', 'AS', 'C', 'CIB', 0),
 ('1021', 'Cash in Bank - Trust', 'AS', 'C', 'CIB', 0),
 ('1022', 'Cash in Bank - Calderon', 'AS', 'C', 'CIB', 0),
 ('5010', 'Salaries and Wages', 'EX', 'C', 'PERS', 1);
INSERT INTO BANK (BankId, Description, Acct, Status) VALUES
 (1, 'Harbor Savings Bank - Current', '1020', 'A'),
 (2, 'Harbor Trust - Payroll', '1021', 'A'),
 (7, 'Calderon Commercial', '1022', 'I');
INSERT INTO VEND (VendorID, Company) VALUES
 ('V001', 'Mercado Supplies'),
 ('V002', 'Mercado Pharma'),
 ('V003', 'Northwind Trading');
INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES
 ('1001', 'Alcantara', 'Benigno', 'Salas'),
 ('1002', 'Alvarado', 'Corazon', 'Reyes'),
 ('1003', 'Buenaflor', 'Danilo', 'Cruz');
)SQL";

// The kind decides the entry called in show(), the listing expected and the name in failure
// traces. A further kind needs a case in show() and nameOf(), while listingOf() would quietly
// treat it as a frmSearch kind.
enum class Kind { Bank, Account, Vend, MD };

const char *nameOf(Kind k)
{
    switch (k) {
    case Kind::Bank: return "BANK";
    case Kind::Account: return "ACCOUNT";
    case Kind::Vend: return "VEND";
    case Kind::MD: return "MD";
    }
    // Reached just for a value outside the enumeration. It keeps the function from running off its
    // end without a return value.
    return "";
}

// The listing each kind's lookup opens.
QString listingOf(Kind k)
{
    switch (k) {
    case Kind::Account: return QStringLiteral("frmSearchAcct");
    case Kind::Vend: return QStringLiteral("frmSearchVend");
    // Banks and doctors share the general listing, while accounts and vendors each have one of
    // their own.
    default: return QStringLiteral("frmSearch");
    }
}

// The defaults are marker texts that neither the seeded rows nor a formatted date can produce. A
// field still reading "OLD1" or "OLDC" was therefore not written by the dialog.
struct Shown {
    bool result = false;
    QString start = QStringLiteral("OLD1"), end = QStringLiteral("OLD2"), code = QStringLiteral("OLDC"),
            description = QStringLiteral("OLDD");
};

class DialogDateEntity : public ::testing::Test {
protected:
    void SetUp() override { db.exec(QString::fromLatin1(kEntities)); }

    // Opens the dialog through the kind's entry procedure; `drive` acts on it.
    Shown show(Kind kind, std::function<void(frmSelectDateEntity *)> drive)
    {
        Shown s;
        // Capturing drive by reference is sound here, because the entry called below runs the
        // callback before it returns, while the parameter still exists.
        ui.expectModal(QStringLiteral("frmSelectDateEntity"),
                       [&](QDialog *d) { drive(static_cast<frmSelectDateEntity *>(d)); });
        // Each entry gets the members of s themselves, so whatever the dialog writes, or leaves
        // alone, is what the test sees in the returned copy.
        switch (kind) {
        case Kind::Bank: s.result = dialog.ShowDialogBank(s.start, s.end, s.code, s.description); break;
        case Kind::Account: s.result = dialog.ShowDialogAccount(s.start, s.end, s.code, s.description); break;
        case Kind::Vend: s.result = dialog.ShowDialogVend(s.start, s.end, s.code, s.description); break;
        case Kind::MD: s.result = dialog.ShowDialogMD(s.start, s.end, s.code, s.description); break;
        }
        // Also covers what the callback queued for itself: a listing or box that did not come
        // makes this fail, so a case cannot pass because its lookup was skipped.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return s;
    }

    // The next listing must open with `criteria`; the row of `code` is picked,
    // or the listing cancelled when `code` is empty.
    void expectListing(Kind kind, const QString &criteria, const QString &code, QStringList *codesShown = nullptr)
    {
        // Copies everything it needs, since the listing opens after expectListing has returned.
        // codesShown is copied as a pointer, so the list it points to must live until the listing
        // has closed.
        ui.expectModal(listingOf(kind), [=](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            EXPECT_EQ(s->Criteria, criteria);
            QTest::qWait(10);
            // 0 means not found. The search starts at row 1, so a real match cannot be mistaken
            // for it.
            int row = 0;
            // Does not stop at the match, because codesShown is meant to receive the code of each
            // row from 1 on. Should a code appear twice, the later row would be picked.
            for (int r = 1; r < s->gridRows(); ++r) {
                if (codesShown)
                    *codesShown << s->cell(r, 2);
                if (!code.isEmpty() && s->cell(r, 2) == code)
                    row = r;
            }
            if (row > 0) {
                s->setCurrentRow(row);
                s->cmdSelect->click();
            } else {
                // Two ways lead here. An empty code asked for a cancel and passes; a code without
                // a row is recorded as a failure. Both cancel, so the modal listing does not stay
                // open.
                EXPECT_TRUE(code.isEmpty()) << "no row " << code.toStdString();
                s->cmdCancel->click();
            }
        });
    }

    static void typeAndEnter(frmSelectDateEntity *f, const QString &text)
    {
        // The focus has to arrive before the keys do, and Enter then moves on from the field,
        // which sets off the check of the code.
        f->txtCode->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(f->txtCode, text);
        QTest::keyClick(f->txtCode, Qt::Key_Return);
        QApplication::processEvents();
        backFromListing(f);
    }
    // A listing shown by the test driver leaves no window active; a person
    // would be back in the dialog with the focus where the check left it.
    static void backFromListing(frmSelectDateEntity *f)
    {
        f->activateWindow();
        QApplication::processEvents();
    }
    static void clickOk(frmSelectDateEntity *f)
    {
        // A simulated mouse press moves the focus to the button as a real one does, so the code
        // field is left and checked before OK acts. Calling click() would not move the focus.
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        QApplication::processEvents();
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
    // Shared by all openings of one test, and its Valid can still be read after the window has
    // closed. Declared last, it is destroyed before the driver and the database.
    frmSelectDateEntity dialog;
};

// Kept by hand: the loops over it do not notice a kind that was added to the enumeration alone.
const Kind kAllKinds[] = {Kind::Bank, Kind::Account, Kind::Vend, Kind::MD};

TEST_F(DialogDateEntity, OpensOnTodayWithAnEmptyCodeThatOkHandsBack)
{
    const QDate today = QDate::currentDate();
    const QString todayText = today.toString(QStringLiteral("MM/dd/yyyy"));
    for (Kind kind : kAllKinds) {
        SCOPED_TRACE(nameOf(kind));
        const Shown s = show(kind, [&](frmSelectDateEntity *f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Report Date"));
            EXPECT_EQ(f->fraFrame1->title(), QStringLiteral("Date Range"));
            EXPECT_EQ(f->lblLabel1->text(), kind == Kind::MD ? QStringLiteral("DoctorID") : QStringLiteral("Code"));
            EXPECT_EQ(f->lblEndDate->text(), QStringLiteral("Start Date"));
            EXPECT_EQ(f->lblLabel2->text(), QStringLiteral("Ending Date"));
            EXPECT_EQ(f->cmdCode->text(), QStringLiteral("..."));
            EXPECT_EQ(f->cmdOption[0]->text(), QStringLiteral("&Ok"));
            EXPECT_EQ(f->cmdOption[1]->text(), QStringLiteral("&Cancel"));
            EXPECT_TRUE(f->txtCode->hasFocus());
            EXPECT_TRUE(f->txtCode->text().isEmpty());
            EXPECT_TRUE(f->lblDescription->text().isEmpty());
            EXPECT_TRUE(f->lblDescription->font().bold());
            EXPECT_EQ(f->dtpReportDate1->date(), today);
            EXPECT_EQ(f->dtpReportDate2->date(), today);
            EXPECT_EQ(f->dtpReportDate1->displayFormat(), QStringLiteral("MM/dd/yyyy"));
            // Because the dialog object is reused, the Valid set by OK in the previous round must
            // be false again when the next kind opens.
            EXPECT_FALSE(f->Valid);
            clickOk(f);   // the empty code passes its check
        });
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_TRUE(s.result);
        // Valid is the dialog's own record of the OK and must agree with the returned result.
        EXPECT_TRUE(dialog.Valid);
        EXPECT_EQ(s.start, todayText);
        EXPECT_EQ(s.end, todayText);
        EXPECT_TRUE(s.code.isEmpty());
        EXPECT_TRUE(s.description.isEmpty());
    }
}

TEST_F(DialogDateEntity, LeavingTheCodeLooksItUp)
{
    // The expected code can differ from both the typed text and the picked row, so all three are
    // kept apart.
    struct Case {
        Kind kind;
        const char *typed;
        const char *pick;   // the listing's row to pick; nullptr: no listing
        const char *code, *description;
    };
    // An exact code is accepted without a listing: "5010" stays "5010". The beginning of a name
    // opens the listing with that text as its criteria: "Harbor T" offers bank 2, and the field
    // then reads "2". Blanks around a code are dropped, as " 2 " shows. For a doctor, picking row
    // 1002 after "Alv" leaves "1002D" in the field.
    const Case cases[] = {
        {Kind::Bank, "1", nullptr, "1", "Harbor Savings Bank - Current"},
        {Kind::Bank, "Harbor T", "2", "2", "Harbor Trust - Payroll"},     // found by name: the id
        {Kind::Bank, " 2 ", nullptr, "2", "Harbor Trust - Payroll"},
        {Kind::Account, "5010", nullptr, "5010", "Salaries and Wages"},
        {Kind::Account, "Cash in Bank - T", "1021", "1021", "Cash in Bank - Trust"},
        {Kind::Vend, "V003", nullptr, "V003", "Northwind Trading"},
        {Kind::Vend, "Mercado", "V002", "V002", "Mercado Pharma"},
        {Kind::MD, "1002", nullptr, "1002D", "Alvarado, Corazon Reyes"},  // the doctor's code and "D"
        {Kind::MD, "Alv", "1002", "1002D", "Alvarado, Corazon Reyes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.kind)) + " " + c.typed);
        const Shown s = show(c.kind, [&](frmSelectDateEntity *f) {
            // Must be queued before typing, as the Enter at the end of typeAndEnter starts the
            // lookup. A null pick means the code is expected to match directly.
            if (c.pick)
                expectListing(c.kind, QString::fromLatin1(c.typed), QString::fromLatin1(c.pick));
            typeAndEnter(f, QString::fromLatin1(c.typed));
            EXPECT_TRUE(f->dtpReportDate1->hasFocus());   // "..." is no tab stop
            EXPECT_EQ(f->txtCode->text(), QString::fromLatin1(c.code));
            EXPECT_EQ(f->lblDescription->text(), QString::fromLatin1(c.description));
            // Both dates are moved off today, so the "03/01/2026" and "03/31/2026" checked later
            // must have come from the pickers.
            f->dtpReportDate1->setDate(QDate(2026, 3, 1));
            f->dtpReportDate2->setDate(QDate(2026, 3, 31));
            clickOk(f);
        });
        // No message may appear on any of these paths, neither while leaving the field nor on the
        // way to OK.
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_TRUE(s.result);
        EXPECT_EQ(s.start, QStringLiteral("03/01/2026"));
        EXPECT_EQ(s.end, QStringLiteral("03/31/2026"));
        EXPECT_EQ(s.code, QString::fromLatin1(c.code));
        EXPECT_EQ(s.description, QString::fromLatin1(c.description));
    }
}

TEST_F(DialogDateEntity, ACodeWithoutAMatchCannotBeConfirmedExceptADoctors)
{
    struct Case {
        Kind kind;
        const char *typed;
        bool listingCancelled;   // text begins a name, the listing is cancelled: no box
    };
    // "abc" and "99" match neither a bank's id nor the start of its name and bring the message.
    // "Harbor" begins the names of banks 1 and 2, so it opens the listing, and cancelling that
    // refuses the code just as firmly. "x'y" shows that a quote in the text ends in the ordinary
    // message and not in a database error.
    const Case cases[] = {
        {Kind::Bank, "abc", false},    {Kind::Bank, "99", false},     {Kind::Bank, "Harbor", true},
        {Kind::Account, "9999", false}, {Kind::Account, "x'y", false}, {Kind::Vend, "NOPE", false},
        {Kind::Vend, "Mercado", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.kind)) + " " + c.typed);
        const Shown s = show(c.kind, [&](frmSelectDateEntity *f) {
            // One expectation answers one lookup. It is called twice below because the code is
            // checked twice, once on Enter and again when the click on OK tries to leave the
            // field.
            const auto refused = [&] {
                if (c.listingCancelled)
                    expectListing(c.kind, QString::fromLatin1(c.typed), QString());
                else
                    ui.expectBox(QStringLiteral("Item does not exists."));
            };
            refused();
            typeAndEnter(f, QString::fromLatin1(c.typed));
            EXPECT_TRUE(f->txtCode->hasFocus());
            refused();
            clickOk(f);   // the click does not happen
            backFromListing(f);
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(f->txtCode->hasFocus());
            // The refused text stays as typed, so the user can correct it.
            EXPECT_EQ(f->txtCode->text(), QString::fromLatin1(c.typed));
            QTest::mouseClick(f->cmdOption[1], Qt::LeftButton);   // Cancel runs no check
        });
        // Cancel after the refusals hands back nothing: the code and start still hold their
        // markers.
        EXPECT_FALSE(s.result);
        EXPECT_EQ(s.code, QStringLiteral("OLDC"));
        EXPECT_EQ(s.start, QStringLiteral("OLD1"));
        for (const orltest::ShownBox &b : ui.boxes()) {
            EXPECT_EQ(b.text, QStringLiteral("Item does not exists."));
            EXPECT_EQ(b.icon, orl::forms::Icon::Exclamation);
        }
    }
}

TEST_F(DialogDateEntity, ADoctorsCodeWithoutAMatchPassesWithTheDescriptionShown)
{
    // Doctors are the exception to the refusal above: the message still appears, but OK goes
    // through. The description of the last match is not cleared, so code "zz" is handed back
    // together with the name belonging to 1001.
    const Shown s = show(Kind::MD, [&](frmSelectDateEntity *f) {
        typeAndEnter(f, QStringLiteral("1001"));
        EXPECT_EQ(f->lblDescription->text(), QStringLiteral("Alcantara, Benigno Salas"));
        f->txtCode->setFocus();
        QApplication::processEvents();
        // Set directly while the field has the focus, so no lookup runs yet. The check comes when
        // clickOk takes the focus away, which is why the box is queued just before it.
        f->txtCode->setText(QStringLiteral("  zz  "));
        ui.expectBox(QStringLiteral("Item does not exists."));
        clickOk(f);
    });
    EXPECT_TRUE(s.result);
    // The four blanks around the text are trimmed before it is handed back.
    EXPECT_EQ(s.code, QStringLiteral("zz"));
    EXPECT_EQ(s.description, QStringLiteral("Alcantara, Benigno Salas"));
}

TEST_F(DialogDateEntity, TheBrowseButtonOffersTheListing)
{
    // codeAfterBrowse is what the field shows once the listing has closed, codeBack what the
    // caller receives after OK. They differ for doctors alone.
    struct Case {
        Kind kind;
        const char *typed;      // in the field before "..."
        const char *criteria;   // the listing opens with
        const char *pick;
        const char *codeAfterBrowse, *codeBack, *description;
        QStringList shown;      // the codes the listing shows, when checked
    };
    const Case cases[] = {
        {Kind::Bank, "zz", "", "2", "2", "2", "Harbor Trust - Payroll", {"1", "2"}},   // active banks only
        {Kind::Account, "", "", "5010", "5010", "5010", "Salaries and Wages", {}},
        {Kind::Vend, "V001", "", "V003", "V003", "V003", "Northwind Trading", {}},
        // The doctor's lookup starts from the field; the plain code is set and
        // the check on the way to OK turns it into the code and "D".
        {Kind::MD, "Al", "Al", "1002", "1002", "1002D", "Alvarado, Corazon Reyes", {"1001", "1002"}},
        {Kind::MD, "", "", "1003", "1003", "1003D", "Buenaflor, Danilo Cruz", {"1001", "1002", "1003"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.kind)) + " " + c.typed);
        // Declared inside the loop, so each case starts with an empty list, and outside the
        // callback, so it outlives the listing that fills it.
        QStringList shown;
        const Shown s = show(c.kind, [&](frmSelectDateEntity *f) {
            f->txtCode->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(f->txtCode, QString::fromLatin1(c.typed));
            expectListing(c.kind, QString::fromLatin1(c.criteria), QString::fromLatin1(c.pick), &shown);
            QTest::mouseClick(f->cmdCode, Qt::LeftButton);   // no check of the half-typed code
            QApplication::processEvents();
            backFromListing(f);
            EXPECT_EQ(f->txtCode->text(), QString::fromLatin1(c.codeAfterBrowse));
            EXPECT_EQ(f->lblDescription->text(), QString::fromLatin1(c.description));
            // For a doctor this click does more than confirm: leaving the field checks "1002" and
            // rewrites it to "1002D" before the values are handed back.
            clickOk(f);
        });
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_TRUE(s.result);
        EXPECT_EQ(s.code, QString::fromLatin1(c.codeBack));
        EXPECT_EQ(s.description, QString::fromLatin1(c.description));
        // An empty expected list means the rows are not compared in this case, not that the
        // listing should be empty.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown, c.shown);
        }
    }
}

TEST_F(DialogDateEntity, ABrowseThatFindsNothingChangesNothing)
{
    for (Kind kind : kAllKinds) {
        SCOPED_TRACE(nameOf(kind));
        const Shown s = show(kind, [&](frmSelectDateEntity *f) {
            // The focus starts in a date picker. If it is in the code field afterwards, the dialog
            // put it there.
            f->dtpReportDate2->setFocus();
            QApplication::processEvents();
            if (kind == Kind::MD) {
                // The doctor lookup searches for the field's text, so "zz" gives it something that
                // cannot match and it answers with the message. The other kinds open their full
                // listing, which is cancelled instead.
                f->txtCode->setText(QStringLiteral("zz"));
                ui.expectBox(QStringLiteral("Item does not exists."));
            } else {
                expectListing(kind, QString(), QString());
            }
            QTest::mouseClick(f->cmdCode, Qt::LeftButton);
            QApplication::processEvents();
            backFromListing(f);
            // The others go back to the code field; the doctor's stays put.
            EXPECT_EQ(f->txtCode->hasFocus(), kind != Kind::MD);
            EXPECT_TRUE(f->lblDescription->text().isEmpty());
            // Escape closes the dialog without a further check, even with the unmatched "zz" in
            // the doctor's field.
            QTest::keyClick(f, Qt::Key_Escape);
        });
        EXPECT_FALSE(s.result);
    }
}

TEST_F(DialogDateEntity, CancelEscapeAndTheCloseBoxLeaveTheCallersTexts)
{
    const std::function<void(frmSelectDateEntity *)> ends[] = {
        [](frmSelectDateEntity *f) { QTest::mouseClick(f->cmdOption[1], Qt::LeftButton); },
        [](frmSelectDateEntity *f) { QTest::keyClick(f, Qt::Key_Escape); },
        [](frmSelectDateEntity *f) { f->close(); },
    };
    for (const auto &end : ends) {
        // A vendor is looked up successfully first, so the dialog holds a code and a description
        // that closing must not pass on.
        const Shown s = show(Kind::Vend, [&](frmSelectDateEntity *f) {
            typeAndEnter(f, QStringLiteral("V003"));
            EXPECT_EQ(f->lblDescription->text(), QStringLiteral("Northwind Trading"));
            end(f);
        });
        EXPECT_FALSE(s.result);
        EXPECT_FALSE(dialog.Valid);
        // A default Shown supplies the markers to compare with, so the expected texts need not be
        // repeated here.
        const Shown untouched;
        EXPECT_EQ(s.start, untouched.start);
        EXPECT_EQ(s.end, untouched.end);
        EXPECT_EQ(s.code, untouched.code);
        EXPECT_EQ(s.description, untouched.description);
    }
}

TEST_F(DialogDateEntity, EachOpeningStartsAfreshAndTakesTheRangeAsItStands)
{
    // Fills the code, the description and both dates and confirms, so the next opening has
    // something to forget. A start of 30 April with an end of 1 April is handed back without being
    // swapped or refused.
    Shown first = show(Kind::Account, [&](frmSelectDateEntity *f) {
        typeAndEnter(f, QStringLiteral("5010"));
        f->dtpReportDate1->setDate(QDate(2026, 4, 30));   // after the end: taken as it is
        f->dtpReportDate2->setDate(QDate(2026, 4, 1));
        clickOk(f);
    });
    EXPECT_TRUE(first.result);
    EXPECT_EQ(first.start, QStringLiteral("04/30/2026"));
    EXPECT_EQ(first.end, QStringLiteral("04/01/2026"));

    // The same object is opened for another kind: flag, code, description and date must be reset,
    // and the label must change to "DoctorID".
    const Shown second = show(Kind::MD, [&](frmSelectDateEntity *f) {
        EXPECT_FALSE(f->Valid);
        EXPECT_TRUE(f->txtCode->text().isEmpty());
        EXPECT_TRUE(f->lblDescription->text().isEmpty());
        EXPECT_EQ(f->dtpReportDate1->date(), QDate::currentDate());
        EXPECT_EQ(f->lblLabel1->text(), QStringLiteral("DoctorID"));
        f->close();
    });
    EXPECT_FALSE(second.result);

    // Opened once more for banks, because a label changed for doctors must also change back. The
    // returned texts are of no interest here.
    show(Kind::Bank, [&](frmSelectDateEntity *f) {
        EXPECT_EQ(f->lblLabel1->text(), QStringLiteral("Code"));
        f->close();
    });
}

TEST_F(DialogDateEntity, EnterInThePickersMovesOn)
{
    // Enter walks from the start date to the end date and on to the OK button. It puts the focus
    // there without pressing it, which the window still being visible confirms.
    show(Kind::Bank, [&](frmSelectDateEntity *f) {
        f->dtpReportDate1->setFocus();
        QApplication::processEvents();
        QTest::keyClick(f->dtpReportDate1, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(f->dtpReportDate2->hasFocus());
        QTest::keyClick(f->dtpReportDate2, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(f->cmdOption[0]->hasFocus());
        EXPECT_TRUE(f->isVisible());
        f->close();
    });
}

TEST_F(DialogDateEntity, AFailingLookupEndsTheProgram)
{
    // Announces to the test database, before the table is dropped, that this test leaves the books
    // damaged on purpose.
    db.leavesBrokenBooks("a table the doctors' lookup reads is dropped, to see the failure end the program");
    db.exec(QStringLiteral("DROP TABLE BUILD_FILE.tbCoDoctor;"));
    // Queued by hand instead of through show(), because the entry is expected to end in an
    // exception and would not return a result to show().
    ui.expectModal(QStringLiteral("frmSelectDateEntity"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectDateEntity *>(d);
        f->txtCode->setText(QStringLiteral("1001"));
        ui.expectBox(QStringLiteral("Orlanbrooke.frmSelectDateEntity.cmdCode_Click"));
        // Calls the button's handler directly, so the lookup runs without a mouse press or a
        // change of focus. The box is queued first because it appears during this call.
        f->cmdCode_Click();
    });
    QString a, b, c, e;
    // The ProgramEnded raised after the message has to travel out through the dialog's entry to
    // the caller. The driver notes the end of the program separately.
    EXPECT_THROW(dialog.ShowDialogMD(a, b, c, e), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
    // The message names both ends of the failure: the handler that was running, matched when the
    // box was queued, and the doctor lookup where the error arose.
    EXPECT_TRUE(ui.boxes()[0].text.contains(QStringLiteral("Orlanbrooke.clsDoctor.Validate")));
    // The exception cut the entry short, so the window is hidden here explicitly before the
    // fixture is taken down.
    dialog.hide();
}


} // namespace orltest_DialogDateEntityTest
