// The date range and vendor dialog: it always opens on today with an empty
// vendor, looks the vendor up on "...", on Enter and on leaving the field,
// hands back "MM/dd/yyyy" dates and the trimmed vendor on Ok without a
// check, and Cancel hands back what the caller passed. A failed lookup is
// shown and the dialog stays open.
#include "controls/frmSearchVend.h"
#include "core/module1.h"
#include "reports/frmSelectDateVend.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogDateVendTest {

using orltest::UiDriver;


// Opens a date-range and vendor dialog, lets a callback act on it and compares the three texts the
// caller gets back. show() loads a Shown with the caller's values, passes its members to
// ShowDialog and returns it, so one record carries both input and outcome. Each call builds its
// own dialog, hence nothing carries over between openings, while the database and the driver last
// for the whole test. Vendor lookups start from Enter, from the search button or from leaving the
// field. A listing or box must be queued before the step that raises it.
struct Shown {
    bool result = false;
    QString start, end, vendor;
};

class DialogDateVend : public ::testing::Test {
protected:
    void SetUp() override
    {
        // By company name V001 comes first, by code D100 would. Picking the first row of the
        // listing therefore also shows which order it uses.
        db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME Supplies'), "
                               "('V002', 'Bright Pharma'), ('D100', 'Dela Cruz Clinic');"));
    }

    Shown show(const QString &start, const QString &end, const QString &vendor,
               std::function<void(frmSelectDateVend *)> drive)
    {
        // Starts as a copy of the caller's values. ShowDialog then works on these members, so
        // after a Cancel they must still read the same.
        Shown s{false, start, end, vendor};
        frmSelectDateVend dialog;
        // The callback refers to drive by reference, which holds because ShowDialog runs it before
        // this method returns.
        ui.expectModal(QStringLiteral("frmSelectDateVend"),
                       [&](QDialog *d) { drive(static_cast<frmSelectDateVend *>(d)); });
        s.result = dialog.ShowDialog(s.start, s.end, s.vendor);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return s;
    }
    static void typeInto(QLineEdit *field, const QString &text)
    {
        // Focus first, then clear, then single key presses, so the field goes through its keyboard
        // handling, which setText would bypass.
        field->setFocus();
        QApplication::processEvents();
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Declared before the driver and so destroyed after it.
    orltest::TestDb db;
    UiDriver ui;
};

TEST_F(DialogDateVend, OpensOnTodayWithAnEmptyVendorAndCancelKeepsTheCallersValues)
{
    const QDate today = QDate::currentDate();
    // Cancel button, Escape and close box must be equivalent, so each runs through the same
    // checks.
    const std::function<void(frmSelectDateVend *)> ways[] = {
        [](frmSelectDateVend *f) { f->cmdOption[1]->click(); },
        [](frmSelectDateVend *f) { QTest::keyClick(f, Qt::Key_Escape); },
        [](frmSelectDateVend *f) { f->close(); },
    };
    for (const auto &way : ways) {
        const Shown s = show(QStringLiteral("01/01/2025"), QStringLiteral("01/31/2025"), QStringLiteral("V002"),
                             [&](frmSelectDateVend *f) {
                                 EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Report Date"));
                                 EXPECT_EQ(f->dtpReportDate1->date(), today);
                                 EXPECT_EQ(f->dtpReportDate2->date(), today);
                                 EXPECT_EQ(f->dtpReportDate1->displayFormat(), QStringLiteral("MM/dd/yyyy"));
                                 EXPECT_TRUE(f->txtVendorID->text().isEmpty());
                                 EXPECT_TRUE(f->lblVendor->text().isEmpty());
                                 EXPECT_FALSE(f->Valid);
                                 // Puts V001 in the field while the caller passed V002. Getting
                                 // V002 back shows that the field's text was discarded.
                                 f->txtVendorID->setText(QStringLiteral("V001"));
                                 way(f);
                             });
        EXPECT_FALSE(s.result);
        EXPECT_EQ(s.start, QStringLiteral("01/01/2025"));
        EXPECT_EQ(s.end, QStringLiteral("01/31/2025"));
        EXPECT_EQ(s.vendor, QStringLiteral("V002"));
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DialogDateVend, OkHandsBackTheDatesInEitherOrderAndTheVendorAsTyped)
{
    struct Case {
        QDate start, end;
        const char *typed, *vendor;
    };
    // The empty vendor is accepted, "  V001 " loses its blanks, and "NOSUCH" is handed back
    // although no such vendor is seeded. The second case starts on 31 March and ends on 1 March,
    // and the dates come back in that order.
    const Case cases[] = {
        {QDate(2026, 3, 1), QDate(2026, 3, 31), "", ""},
        {QDate(2026, 3, 31), QDate(2026, 3, 1), "  V001 ", "V001"},
        {QDate(2025, 12, 1), QDate(2025, 12, 1), "NOSUCH", "NOSUCH"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const Shown s = show(QString(), QString(), QStringLiteral("OLD"), [&](frmSelectDateVend *f) {
            f->txtVendorID->setText(QString::fromLatin1(c.typed));
            f->dtpReportDate1->setDate(c.start);
            f->dtpReportDate2->setDate(c.end);
            // click() presses the button without moving the focus, so the vendor field is not left
            // and no lookup runs. That is why "NOSUCH" raises no message here.
            f->cmdOption[0]->click();
        });
        EXPECT_TRUE(s.result);
        EXPECT_EQ(s.start, c.start.toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_EQ(s.end, c.end.toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_EQ(s.vendor, QString::fromLatin1(c.vendor));
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DialogDateVend, EnterLooksTheVendorUpAndBackspaceClearsItsName)
{
    const Shown s = show(QString(), QString(), QString(), [&](frmSelectDateVend *f) {
        // Typed in lower case on purpose: the lookup has to find V002 regardless of case and write
        // the stored spelling into the field.
        typeInto(f->txtVendorID, QStringLiteral("v002"));
        QTest::keyClick(f->txtVendorID, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(f->txtVendorID->text(), QStringLiteral("V002"));   // the code as stored
        EXPECT_EQ(f->lblVendor->text(), QStringLiteral("Bright Pharma"));
        EXPECT_TRUE(f->txtVendorID->hasFocus());

        // A typed letter leaves the old name standing, whereas Backspace clears it at once,
        // without waiting for another lookup.
        QTest::keyClick(f->txtVendorID, Qt::Key_A);
        EXPECT_EQ(f->lblVendor->text(), QStringLiteral("Bright Pharma"));
        QTest::keyClick(f->txtVendorID, Qt::Key_Backspace);
        EXPECT_TRUE(f->lblVendor->text().isEmpty());

        // A code nothing matches: the lookup's message, the text stays.
        typeInto(f->txtVendorID, QStringLiteral("ZZZ"));
        ui.expectBox(QStringLiteral("Item does not exists."));
        // The message comes up during this key press, so the lookup has finished when the next
        // line reads the field.
        QTest::keyClick(f->txtVendorID, Qt::Key_Return);
        EXPECT_EQ(f->txtVendorID->text(), QStringLiteral("ZZZ"));
        EXPECT_TRUE(f->lblVendor->text().isEmpty());

        // Enter in an empty field looks nothing up.
        f->txtVendorID->clear();
        // No box or listing is queued for this Enter, because an empty field must not start a
        // lookup. Ok then hands back an empty vendor.
        QTest::keyClick(f->txtVendorID, Qt::Key_Return);
        f->cmdOption[0]->click();
    });
    EXPECT_TRUE(s.result);
    EXPECT_TRUE(s.vendor.isEmpty());
}

TEST_F(DialogDateVend, TheSearchButtonListsEveryVendorForAnEmptyField)
{
    const Shown s = show(QString(), QString(), QString(), [&](frmSelectDateVend *f) {
        ui.expectModal(QStringLiteral("frmSearchVend"), [](QDialog *d) {
            auto *listing = static_cast<frmSearchVend *>(d);
            // The total equals the number of seeded vendors, so an empty field restricts nothing.
            EXPECT_EQ(listing->lblTotal->text(), QStringLiteral("3"));
            QTest::keyClick(listing->txtSearchStr, Qt::Key_Return);   // the first, by name
        });
        f->cmdSearchVendorID->click();
        QApplication::processEvents();
        EXPECT_EQ(f->txtVendorID->text(), QStringLiteral("V001"));
        EXPECT_EQ(f->lblVendor->text(), QStringLiteral("ACME Supplies"));
        // The listing was the active window; the dialog's focus is back in the field.
        EXPECT_EQ(f->focusWidget(), f->txtVendorID);

        // A listing closed without a pick changes nothing.
        f->txtVendorID->setText(QStringLiteral("B"));
        ui.expectModal(QStringLiteral("frmSearchVend"), [](QDialog *d) { d->reject(); });
        f->cmdSearchVendorID->click();
        EXPECT_EQ(f->txtVendorID->text(), QStringLiteral("B"));
        EXPECT_EQ(f->lblVendor->text(), QStringLiteral("ACME Supplies"));
        f->cmdOption[1]->click();
    });
    EXPECT_FALSE(s.result);
}

TEST_F(DialogDateVend, LeavingTheFieldLooksUpAndAlwaysMovesOn)
{
    const Shown s = show(QString(), QString(), QString(), [&](frmSelectDateVend *f) {
        typeInto(f->txtVendorID, QStringLiteral("D100"));
        // Moving the focus by hand is what leaving the field amounts to. The lookup runs on the
        // way, and the focus must still end up in the picker.
        f->dtpReportDate1->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f->lblVendor->text(), QStringLiteral("Dela Cruz Clinic"));
        EXPECT_TRUE(f->dtpReportDate1->hasFocus());

        typeInto(f->txtVendorID, QStringLiteral("QQ"));
        ui.expectBox(QStringLiteral("Item does not exists."));
        // The code matches nothing, so the message appears, but the field does not hold the user
        // back: the focus reaches the end date all the same.
        f->dtpReportDate2->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(f->dtpReportDate2->hasFocus());
        // Checked here, before Cancel is pressed, so the box is known to have come from leaving
        // the field.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

        // Cancel is no leaving: no lookup.
        f->txtVendorID->setFocus();
        // The field still holds "QQ", so if the click on Cancel started a lookup, a second box
        // would appear. The count of one after the dialog has closed rules that out.
        QApplication::processEvents();
        QTest::mouseClick(f->cmdOption[1], Qt::LeftButton);
    });
    EXPECT_FALSE(s.result);
    EXPECT_EQ(ui.boxes().size(), 1u);
}

TEST_F(DialogDateVend, AFailedLookupIsShownAndTheDialogStaysOpen)
{
    const Shown s = show(QString(), QString(), QString(), [&](frmSelectDateVend *f) {
        // Renamed rather than dropped: the server keeps a table its views read.
        db.exec(QStringLiteral("ALTER TABLE VEND RENAME TO VEND_GONE;"));
        // A vendor that is in the seed data, so the failure can come from nothing but the renamed
        // table.
        f->txtVendorID->setText(QStringLiteral("V001"));
        ui.expectBox(QString());
        f->cmdSearchVendorID->click();
        QApplication::processEvents();
        EXPECT_TRUE(f->isVisible());
        // Here a database error is reported and the program goes on, so the dialog can still be
        // used and confirmed.
        EXPECT_FALSE(ui.programEnded());
        // Ok does not look the vendor up, so it works even while the table cannot be read, and
        // V001 comes back as typed.
        f->cmdOption[0]->click();
    });
    // Back under its name, so the books can be checked.
    db.exec(QStringLiteral("ALTER TABLE VEND_GONE RENAME TO VEND;"));
    // Stops the test unless exactly one box was shown, as the next lines read element 0.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
    EXPECT_TRUE(s.result);
    EXPECT_EQ(s.vendor, QStringLiteral("V001"));
}


} // namespace orltest_DialogDateVendTest
