// The vendor report dialog of the AP book: it opens with "All" chosen and an
// empty vendor box, prints one vendor's vouchers (or every vendor's) with the
// seven values, checks the vendor when the box is left, answers only the
// pending task (8, 1), and stays open until "&Cancel" or the close box.
#include "controls/frmSearchVend.h"
#include "core/module1.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmRepVend.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogRepVendTest {

using orltest::UiDriver;


// A snapshot taken while the viewer is open. The texts are copied out as strings because the
// viewer closes at once and the next print replaces the current report, while the checks run after
// the whole window has gone.
struct Shown {
    QString caption, file, text;
    QStringList values;
};

// The fixture fills the module1 globals before a test opens the window and clears most of them
// afterwards. The db member is built before SetUp runs, so the rows can be inserted there, and ui
// is ready for expectations before any window opens.
class DialogRepVend : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::Client = QStringLiteral("TEST");
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::EmployeeCode = QStringLiteral("TESTER");
        // Has to be set before the window opens. OnlyTheVoucherTaskPrints overwrites it for each
        // of its cases.
        module1::PendingTask = {8, 1};
        module1::CurrentReport.reset();
        // Templates are looked up under this folder; the missing-template test points it at an
        // empty one to make the lookup fail.
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
        // Each row has a part in the filters. AP-0003 is V001's one open voucher that is not
        // cancelled (1200000 - 200000 = 1000000), AP-0001 is fully paid, AP-0002 is open but
        // belongs to V002, and AP-0009 is open but cancelled. V003 has a NULL name and no
        // vouchers.
        db.exec(QStringLiteral(
            "INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'Medisupply Trading'), ('V002', 'Harbor Office Depot'),"
            " ('V003', NULL);"
            "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Paid, Balance, Cancelled) VALUES"
            " ('AP-0001', 'V001', 'Medisupply Trading', '2024-03-05', '202403', 2500000, 2500000, 0, 0),"
            " ('AP-0003', 'V001', 'Medisupply Trading', '2023-11-15', '202311', 1200000, 200000, 1000000, 0),"
            " ('AP-0002', 'V002', 'Harbor Office Depot', '2024-03-10', '202403', 800000, 300000, 500000, 0),"
            " ('AP-0009', 'V001', 'Medisupply Trading', '2024-03-20', '202403', 990000, 0, 990000, 1);"));
    }
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        module1::Client.clear();
        module1::PendingTask = {};
    }
    // Queues one viewer, so it must be called before the click that prints: that click does not
    // return until the viewer is closed. The handler holds a reference to `seen`, which therefore
    // has to outlive the click.
    void expectViewer(std::vector<Shown> &seen)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            // Just the file name is kept, so the comparison does not depend on where the program
            // folder lies.
            Shown s{v->windowTitle(), QFileInfo(module1::CurrentReport->fileName()).fileName(),
                    v->CRViewer1->document().text(), {}};
            for (const auto &p : module1::CurrentReport->ParameterFields())
                s.values << p.value().toString();
            seen.push_back(s);
            // Closing the viewer lets the click that opened it return to the vendor dialog.
            d->reject();
        });
    }
    // Builds the expected report values in parameter order: company, address, vendor name, vendor
    // code, option, then two that stay empty. The option is "0" for all vouchers and "1" for those
    // with a balance.
    static QStringList values(const char *name, const char *code, const char *option)
    {
        return {QStringLiteral("Saint Orlan Hospital"), QStringLiteral("12 Riverside Road"), QString::fromLatin1(name),
                QString::fromLatin1(code), QString::fromLatin1(option), QString(), QString()};
    }

    orltest::TestDb db;
    UiDriver ui;
};

// Prints three times from one open window, so the later prints also show that the choice of option
// and the dialog itself survive a print.
TEST_F(DialogRepVend, PrintsEveryVendorThenOneVendorWithABalanceFromTheSameWindow)
{
    std::vector<Shown> seen;
    // This handler runs inside openWindow, while the dialog is shown. What it records in `seen` is
    // checked after openWindow returns.
    ui.expectModal(QStringLiteral("frmRepVend"), [&](QDialog *d) {
        auto *f = static_cast<frmRepVend *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Vendor"));
        EXPECT_TRUE(f->optAll->isChecked());
        EXPECT_TRUE(f->optAll->hasFocus());
        EXPECT_TRUE(f->txtEntity->text().isEmpty());
        expectViewer(seen);
        // The focus is still on optAll, so this click does not leave the vendor box and the empty
        // box brings up no vendor listing.
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);

        f->txtEntity->setFocus();
        // Typed in lower case on purpose: the box turns "v001" into "V001".
        QTest::keyClicks(f->txtEntity, QStringLiteral("v001"));
        EXPECT_EQ(f->txtEntity->text(), QStringLiteral("V001"));
        f->optBalance->setChecked(true);
        // With the focus back in the box, the real mouse click below leaves it and runs the vendor
        // check. V001 exists, so no message comes and the report prints.
        f->txtEntity->setFocus();
        expectViewer(seen);
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);

        // A vendor without a name prints with an empty name.
        f->txtEntity->setText(QStringLiteral("V003"));
        expectViewer(seen);
        // click() presses the button without moving the focus, unlike QTest::mouseClick, so this
        // print does not depend on leaving the box.
        f->cmdOption[0]->click();
        EXPECT_TRUE(f->isVisible());
        f->cmdOption[1]->click();
    });
    ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmRepVend")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Stops the test here if a print is missing, since the checks below index up to seen[2].
    ASSERT_EQ(seen.size(), 3u);
    for (const Shown &s : seen) {
        EXPECT_EQ(s.caption, QStringLiteral("AP Voucher Per Vendor"));
        EXPECT_EQ(s.file, QStringLiteral("APVPerVendorOnly.rpt"));
    }
    EXPECT_EQ(seen[0].values, values("", "", "0"));
    for (const char *v : {"AP-0001", "AP-0002", "AP-0003"}) {
        EXPECT_TRUE(seen[0].text.contains(QString::fromLatin1(v))) << v;
    }
    // AP-0009 is cancelled, so it stays out even when every vendor is printed.
    EXPECT_FALSE(seen[0].text.contains(QStringLiteral("AP-0009")));

    EXPECT_EQ(seen[1].values, values("Medisupply Trading", "V001", "1"));
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("AP-0003")));
    // The stored balance 1000000 prints as 100.00, that is, four implied decimals.
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("100.00")));
    // Each is left out for a different reason: AP-0001 has a zero balance, AP-0002 belongs to
    // V002, and AP-0009 is cancelled.
    for (const char *v : {"AP-0001", "AP-0002", "AP-0009"}) {
        EXPECT_FALSE(seen[1].text.contains(QString::fromLatin1(v))) << v;
    }

    // The option is still "1" because optBalance stayed checked from the second print.
    EXPECT_EQ(seen[2].values, values("", "V003", "1"));
    EXPECT_TRUE(ui.boxes().empty());
}

// The check hangs on the focus leaving the box, so the buttons are pressed with real mouse clicks
// here; click() would leave the focus where it is. No viewer is expected at any point, as a failed
// check must also stop the print.
TEST_F(DialogRepVend, LeavingTheBoxChecksTheVendorEvenWhenEmptyAndCancelSkipsTheCheck)
{
    ui.expectModal(QStringLiteral("frmRepVend"), [&](QDialog *d) {
        auto *f = static_cast<frmRepVend *>(d);
        f->txtEntity->setFocus();
        // The empty box offers every vendor; leaving the listing keeps the focus here.
        ui.expectModal(QStringLiteral("frmSearchVend"), [](QDialog *l) {
            auto *s = static_cast<frmSearchVend *>(l);
            EXPECT_EQ(s->SearchCaption, QStringLiteral("Vendors"));
            EXPECT_TRUE(s->Criteria.isEmpty());
            QTest::qWait(10);
            s->cmdCancel->click();
        });
        // The press takes the focus from the empty box, which opens the listing queued above
        // before anything can print.
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        // The listing took the activation; the box is still the window's focus.
        EXPECT_EQ(f->focusWidget(), f->txtEntity);

        QTest::keyClicks(f->txtEntity, QStringLiteral("nobody"));
        ui.expectBox(QStringLiteral("Item does not exists."));
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        EXPECT_EQ(f->focusWidget(), f->txtEntity);
        EXPECT_EQ(f->txtEntity->text(), QStringLiteral("NOBODY"));

        // No cancel button: Escape closes nothing.
        QTest::keyClick(f->txtEntity, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        // The box still holds the unknown "NOBODY", yet leaving it for this button brings no
        // second message; the count of one box at the end proves it.
        QTest::mouseClick(f->cmdOption[1], Qt::LeftButton);
    });
    ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmRepVend")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().size(), 1u);
}

// Separates two decisions that depend on the task: whether leaving the box checks the vendor, and
// whether the button prints. For 8/2 and 35/1 the vendor is checked but nothing prints; for 7/1
// neither happens.
TEST_F(DialogRepVend, OnlyTheVoucherTaskPrints)
{
    struct Case {
        qint16 task, subtask;
        bool prints, checks;
    };
    const Case cases[] = {{8, 1, true, true}, {8, 2, false, true}, {35, 1, false, true}, {7, 1, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.task) + "/" + std::to_string(c.subtask));
        module1::PendingTask = {c.task, c.subtask};
        // A driver for each case, so its boxes and expectations start out empty and the counts
        // below belong to this case alone.
        UiDriver local;
        std::vector<Shown> seen;
        local.expectModal(QStringLiteral("frmRepVend"), [&](QDialog *d) {
            auto *f = static_cast<frmRepVend *>(d);
            f->txtEntity->setFocus();
            QTest::keyClicks(f->txtEntity, QStringLiteral("nobody"));
            if (c.checks)
                local.expectBox(QStringLiteral("Item does not exists."));
            QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
            // A known vendor and click() take the vendor check out of the way, so what follows
            // depends on the task alone.
            f->txtEntity->setText(QStringLiteral("V002"));
            if (c.prints)
                local.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *v) {
                    seen.push_back({});
                    v->reject();
                });
            f->cmdOption[0]->click();
            f->close();
        });
        ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmRepVend")));
        EXPECT_TRUE(local.done()) << local.pending().toStdString();
        EXPECT_EQ(seen.size(), c.prints ? 1u : 0u);
        EXPECT_EQ(local.boxes().size(), c.checks ? 1u : 0u);
    }
}

// Uses the untouched dialog with "All" chosen, so the missing template is the one thing that can
// stop the print.
TEST_F(DialogRepVend, AMissingTemplateIsShownAndTheDialogStaysOpen)
{
    // A new, empty folder holds no template. TearDown resets the program folder afterwards.
    QTemporaryDir program;
    modReports::SetProgramFolder(program.path());
    bool stillOpen = false;
    ui.expectModal(QStringLiteral("frmRepVend"), [&](QDialog *d) {
        auto *f = static_cast<frmRepVend *>(d);
        ui.expectBox(QStringLiteral("File not found. "));
        f->cmdOption[0]->click();
        // Read inside the handler, because by the time openWindow returns the dialog has been
        // closed by the next click.
        stillOpen = f->isVisible();
        f->cmdOption[1]->click();
    });
    ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmRepVend")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(stillOpen);
    // The error box has the same title as a fatal error, but the program goes on.
    EXPECT_FALSE(ui.programEnded());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
}


} // namespace orltest_DialogRepVendTest
