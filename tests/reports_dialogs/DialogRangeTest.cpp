// The number-range dialog, driven as a person uses it: the values it
// proposes for each kind of range, the leaving check of each box against
// its table, the checks OK makes again, and Cancel handing the caller's
// values back.
#include "core/module1.h"
#include "reports/frmSelectRange.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogRangeTest {

using orltest::UiDriver;


// Gives each test a seeded database and a scripted user interface. A test calls show() with the
// number of a range kind, two texts and a function that works the boxes and ends the dialog, then
// compares the answer and the texts that came back. The kind decides what is proposed, which table
// a value is looked up in and which checks apply, so most tests are tables of cases run through
// that one path.
class DialogRange : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::Client = QStringLiteral("TEST");
        // Set for each test anew, since one test below changes it and TearDown leaves it alone.
        module1::CVFormat = QStringLiteral("000000");
        // CVNo in SYS is the next number to be given out. With 125 there, the last check voucher
        // is 000124, which is also a row of CDB, so a proposed value passes the lookup.
        db.exec(QStringLiteral(
            "INSERT INTO AP (Voucher) VALUES ('AP0001'), ('AP0002');"
            "INSERT INTO BANK (BankId, Description) VALUES (1, 'Harbor Current'), (2, 'Other Bank');"
            "INSERT INTO CHECKS (CheckNo, BankId) VALUES ('100001', 1), ('500007', 2);"
            "INSERT INTO CDB (CVNo) VALUES ('000123'), ('000124');"
            "INSERT INTO PERIODS (Period) VALUES ('202401'), ('202402'), ('202403');"
            "UPDATE SYS SET CVNo = 125;"));
    }
    void TearDown() override { module1::Client.clear(); }

    struct Shown {
        bool result = false;
        QString start, end;
    };
    // Opens the dialog for `table` with the two texts; `drive` acts on it.
    Shown show(qint32 table, const QString &start, const QString &end, std::function<void(frmSelectRange *)> drive)
    {
        Shown s{false, start, end};
        frmSelectRange dialog;
        // The function runs from inside ShowDialog, so it may capture locals of the test by
        // reference: they are still alive then.
        ui.expectModal(QStringLiteral("frmSelectRange"),
                       [&](QDialog *d) { drive(static_cast<frmSelectRange *>(d)); });
        s.result = dialog.ShowDialog(table, s.start, s.end);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return s;
    }
    // Types into a box and leaves it with Enter, as a person would.
    static void typeAndEnter(QLineEdit *box, const QString &text)
    {
        // The box needs the focus first, otherwise Enter would not count as leaving it. The events
        // are processed so that the focus has settled before the text is set.
        box->setFocus();
        QApplication::processEvents();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        // Lets pending focus changes and messages take place before the caller asks which box has
        // the focus.
        QApplication::processEvents();
    }

    orltest::TestDb db;
    UiDriver ui;
};

TEST_F(DialogRange, ProposesTheValuesOfItsKindAndCancelHandsBackWhatCameIn)
{
    struct Case {
        const char *name;
        qint32 table;
        const char *in1, *in2;
        const char *setup;          // fixture rows of the case
        const char *box1, *box2;    // what the boxes show
        const char *back1, *back2;  // what Cancel hands back
    };
    // Kind 5 shows the passed values only as a pair, and a blank " " does not count as one. Kind 3
    // proposes 125 - 1 = 000124 in both boxes. Kind 4 looks up the printed number of 000125, then
    // of 000124 if that is blank, and hands back empty texts on Cancel even when X1 and X9 came
    // in. In the last case the row 000000 would be found if a NULL next number were read as zero.
    const Case cases[] = {
        {"vouchers open empty", 0, "", "", "", "", "", "", ""},
        {"both values shown", 5, "202401", "202403", "", "202401", "202403", "202401", "202403"},
        {"one value alone is not shown", 5, "202401", " ", "", "", "", "202401", " "},
        {"last check voucher proposed", 3, "", "", "", "000124", "000124", "", ""},
        {"one value dropped for the last check voucher", 3, "000001", "", "", "000124", "000124", "000001", ""},
        {"no next number, nothing proposed", 3, "", "", "UPDATE SYS SET CVNo = NULL;", "", "", "", ""},
        {"printed number of the next check voucher", 4, "X1", "X9",
         "INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('000125', 'CV-2026-125'), ('000124', 'CV-2026-124');",
         "CV-2026-125", "CV-2026-125", "", ""},
        {"else that of the one before", 4, "", "",
         "INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('000125', ''), ('000124', 'CV-2026-124');", "CV-2026-124",
         "CV-2026-124", "", ""},
        {"else nothing", 4, "", "", "", "", "", "", ""},
        {"no next number, no printed number", 4, "", "",
         "UPDATE SYS SET CVNo = NULL; INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('000000', 'CV-0');", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reset runs ahead of the case's own statements, because rows and a NULL CVNo from the
        // case before would otherwise still be there.
        db.exec(QStringLiteral("DELETE FROM CDB2; UPDATE SYS SET CVNo = 125;") + QString::fromLatin1(c.setup));
        const Shown s = show(c.table, QString::fromLatin1(c.in1), QString::fromLatin1(c.in2), [&](frmSelectRange *f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Range"));
            EXPECT_EQ(f->txtAPV[0]->text(), QString::fromLatin1(c.box1));
            EXPECT_EQ(f->txtAPV[1]->text(), QString::fromLatin1(c.box2));
            EXPECT_FALSE(f->cmdOption[3]->isEnabled());
            // An edit that Cancel must drop. setText does not leave the box, so no check is set
            // off.
            f->txtAPV[0]->setText(QStringLiteral("typed"));
            f->cmdOption[1]->click();
        });
        EXPECT_FALSE(s.result);
        EXPECT_EQ(s.start, QString::fromLatin1(c.back1));
        EXPECT_EQ(s.end, QString::fromLatin1(c.back2));
        EXPECT_TRUE(ui.boxes().empty());
    }
}

TEST_F(DialogRange, ALeftBoxIsCheckedAgainstTheTableOfItsKind)
{
    struct Case {
        qint32 table;
        const char *missing, *present;
    };
    const Case cases[] = {
        {0, "AP0009", "ap0001 "},   // keys compare without regard to case or trailing blanks
        {1, "AP0009", "AP0002"},
        {2, "100002", "500007"},    // a check of any bank
        {3, "000999", "000123"},
        {5, "202404", "202402"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // The boxes add up over the whole loop, so the count is compared with the one before the
        // case. Exactly one more means that the present value raised no message in either box.
        const size_t before = ui.boxes().size();
        const Shown s = show(c.table, QString(), QString(), [&](frmSelectRange *f) {
            ui.expectBox(QStringLiteral("Record not found! Please enter another."));
            typeAndEnter(f->txtAPV[0], QString::fromLatin1(c.missing));
            // A refused value keeps the focus in its box; an accepted one lets it move on to the
            // To box.
            EXPECT_TRUE(f->txtAPV[0]->hasFocus());
            typeAndEnter(f->txtAPV[0], QString::fromLatin1(c.present));
            EXPECT_TRUE(f->txtAPV[1]->hasFocus());
            // The same value as in the From box, so a range of a single record is accepted.
            typeAndEnter(f->txtAPV[1], QString::fromLatin1(c.present));
            QTest::keyClick(f, Qt::Key_Escape);
        });
        ASSERT_EQ(ui.boxes().size(), before + 1);
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        EXPECT_EQ(ui.boxes().back().title, orl::forms::programTitle());
        EXPECT_FALSE(s.result);
    }
}

TEST_F(DialogRange, AYearIsFourDigits)
{
    // Four digits alone are not enough, as "0000" is refused too. The message quotes the text as
    // typed, so " 99 " keeps its blanks.
    const char *refused[] = {"5", " 99 ", "20x4", "0000", "12345"};
    for (const char *typed : refused) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromLatin1(typed);
        show(6, QString(), QString(), [&](frmSelectRange *f) {
            ui.expectBox(QStringLiteral("\u00AB") + text + QStringLiteral("\u00BB is not a valid year. Please type a correct year."));
            typeAndEnter(f->txtAPV[0], text);
            EXPECT_TRUE(f->txtAPV[0]->hasFocus());
            f->cmdOption[1]->click();
        });
        // ASSERT, since back() on an empty list is undefined.
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Information);
    }
    const Shown s = show(6, QStringLiteral("2026"), QStringLiteral("2026"), [&](frmSelectRange *f) {
        typeAndEnter(f->txtAPV[0], QStringLiteral("2024"));
        typeAndEnter(f->txtAPV[1], QStringLiteral("2025"));
        f->cmdOption[0]->click();
    });
    EXPECT_TRUE(s.result);
    EXPECT_EQ(s.start, QStringLiteral("2024"));
    EXPECT_EQ(s.end, QStringLiteral("2025"));
}

TEST_F(DialogRange, AnEndBeforeTheStartIsRefusedOnLeavingTheToBox)
{
    struct Case {
        qint32 table;
        const char *from, *to;
        bool refused;
    };
    // Kind 9 takes values such as "B" that are in no table, so only the order is tested. As
    // numbers 9 is below 10, though as text it would sort after it. Texts go by code: "A" (65) is
    // below "a" (97), and "CV-10" is below "CV-9" because "1" (49) comes before "9" (57). Equal
    // values are a valid range.
    const Case cases[] = {
        {9, "9", "10", false},           // numbers compare as numbers
        {9, "10", "9", true},
        {9, "000010", "000009", true},
        {9, "B", "A", true},             // texts by character codes
        {9, "A", "a", false},
        {9, "CV-10", "CV-9", false},
        {5, "202402", "202402", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        const Shown s = show(c.table, QString(), QString(), [&](frmSelectRange *f) {
            typeAndEnter(f->txtAPV[0], QString::fromLatin1(c.from));
            if (c.refused)
                ui.expectBox(QStringLiteral(
                    "The ending value must be higher or same as the beginning value. Please re-check."));
            typeAndEnter(f->txtAPV[1], QString::fromLatin1(c.to));
            // The focus stays in the To box just when the range was refused.
            EXPECT_EQ(f->txtAPV[1]->hasFocus(), c.refused);
            // A refused range has to be left by Cancel, which is why the result below is the
            // opposite of refused.
            if (c.refused)
                f->cmdOption[1]->click();
            else
                f->cmdOption[0]->click();
        });
        EXPECT_EQ(s.result, !c.refused);
    }
}

TEST_F(DialogRange, BothMessagesOfOneLeavingAppearOneAfterTheOther)
{
    show(0, QString(), QString(), [&](frmSelectRange *f) {
        typeAndEnter(f->txtAPV[0], QStringLiteral("AP0002"));
        // AP0000 fails twice: it is not in AP, and it is below AP0002. The lookup speaks first,
        // then the order check.
        ui.expectBox(QStringLiteral("Record not found! Please enter another."))
            .expectBox(QStringLiteral("The ending value must be higher or same as the beginning value."));
        typeAndEnter(f->txtAPV[1], QStringLiteral("AP0000"));
        EXPECT_TRUE(f->txtAPV[1]->hasFocus());
        f->cmdOption[1]->click();
    });
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].icon, orl::forms::Icon::Information);
}

TEST_F(DialogRange, OkChecksBothValuesAgainAndHandsThemBackTrimmed)
{
    const Shown s = show(0, QString(), QString(), [&](frmSelectRange *f) {
        // A blank box was never checked.
        ui.expectBox(QStringLiteral("Please do not leave the field blank."));
        // Both boxes are still empty. OK complains once, stays open and puts the focus on the From
        // box.
        f->cmdOption[0]->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->txtAPV[0]->hasFocus());

        typeAndEnter(f->txtAPV[0], QStringLiteral("AP0001"));
        typeAndEnter(f->txtAPV[1], QStringLiteral("AP0002"));
        // The From box changed after the To box was left: OK finds the order wrong.
        f->txtAPV[0]->setText(QStringLiteral("AP0003"));
        // AP0003 has no row in AP, so the lookup refuses it. Only OK can notice, as setText does
        // not leave the box.
        ui.expectBox(QStringLiteral("Record not found! Please enter another."));
        f->cmdOption[0]->click();
        EXPECT_TRUE(f->isVisible());
        f->txtAPV[0]->setText(QStringLiteral("AP0002"));
        // Both vouchers exist but are swapped, which leaves the order check as the only one to
        // fail, and the focus goes to the To box.
        f->txtAPV[1]->setText(QStringLiteral("AP0001"));
        ui.expectBox(QStringLiteral("The ending value must be higher or same as the beginning value."));
        f->cmdOption[0]->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->txtAPV[1]->hasFocus());

        // The blanks around the values pass the checks and are gone from the texts handed back.
        f->txtAPV[0]->setText(QStringLiteral("  AP0001 "));
        f->txtAPV[1]->setText(QStringLiteral(" AP0002"));
        f->cmdOption[0]->click();
    });
    EXPECT_TRUE(s.result);
    EXPECT_EQ(s.start, QStringLiteral("AP0001"));
    EXPECT_EQ(s.end, QStringLiteral("AP0002"));
}

TEST_F(DialogRange, TheProposedCheckVouchersGoBackOnOk)
{
    const Shown s = show(4, QString(), QString(), [&](frmSelectRange *f) {
        EXPECT_TRUE(f->txtAPV[0]->text().isEmpty());
        // CDB2 is empty here, so nothing is proposed and CV-1 and CV-2 match no record. OK takes
        // them all the same: kind 4 is not looked up.
        f->txtAPV[0]->setText(QStringLiteral("CV-1"));
        f->txtAPV[1]->setText(QStringLiteral("CV-2"));
        f->cmdOption[0]->click();
    });
    EXPECT_TRUE(s.result);
    EXPECT_EQ(s.start, QStringLiteral("CV-1"));
    EXPECT_EQ(s.end, QStringLiteral("CV-2"));

    // OK on an untouched dialog: the proposed 000124 passes the checks as if it had been typed.
    const Shown proposed = show(3, QString(), QString(), [&](frmSelectRange *f) { f->cmdOption[0]->click(); });
    EXPECT_TRUE(proposed.result);
    EXPECT_EQ(proposed.start, QStringLiteral("000124"));
    EXPECT_EQ(proposed.end, QStringLiteral("000124"));
}

TEST_F(DialogRange, TheCloseBoxIsCancel)
{
    const Shown s = show(5, QStringLiteral("202401"), QStringLiteral("202402"), [&](frmSelectRange *f) {
        // 202403 is a valid period, so it is the closing and not a failed check that brings 202402
        // and 202401 back unchanged.
        f->txtAPV[0]->setText(QStringLiteral("202403"));
        f->close();
    });
    EXPECT_FALSE(s.result);
    EXPECT_EQ(s.start, QStringLiteral("202401"));
    EXPECT_EQ(s.end, QStringLiteral("202402"));
}

TEST_F(DialogRange, TheCheckVoucherNumberFollowsTheFormatSetting)
{
    module1::CVFormat = QStringLiteral("0000");
    // 12 - 1 = 11, padded to the four digits of the format: 0011.
    db.exec(QStringLiteral("UPDATE SYS SET CVNo = 12;"));
    show(3, QString(), QString(), [&](frmSelectRange *f) {
        EXPECT_EQ(f->txtAPV[0]->text(), QStringLiteral("0011"));
        f->cmdOption[1]->click();
    });
    // 123456 - 1 = 123455 has more digits than the format has zeros; the format sets a least width
    // and does not cut.
    db.exec(QStringLiteral("UPDATE SYS SET CVNo = 123456;"));
    show(3, QString(), QString(), [&](frmSelectRange *f) {
        EXPECT_EQ(f->txtAPV[0]->text(), QStringLiteral("123455"));   // no digit is lost
        f->cmdOption[1]->click();
    });
}


} // namespace orltest_DialogRangeTest
