// The two "Purchase Recording" windows as the accountant uses them: the
// pending documents with their icons by purchase type and the legend, the
// supplier box (a code, the listing, or nothing found), the one-supplier rule
// of the ticks, the sorting by a header click, Print over a date range, the
// printout of one document, and the log lines of Refresh and Exit.
#include "controls/Formats.h"
#include "controls/frmSearch.h"
#include "core/module1_text.h"
#include "purchases/clsInventory.h"
#include "masters/MasterList.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "purchases/frmRRHeader.h"
#include "purchases/frmRRHeaderFA.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectDate.h"
#include "reports/modReports.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"
#include "PurchasesFixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace orltest_test_pending_windows {

// Drives the inventory window and its fixed-asset twin through their own widgets and compares what
// they show, log and hand on. The helpers read the list in its displayed order, type into the
// supplier box, and register answers for the dialogs that will open. Those dialogs are modal, so
// an answer has to be registered before the step that opens its dialog, and ui.done() afterwards
// tells whether the expected ones came. Settings are written before a window is made, so that the
// window loads under them. Posting is caught by handlers put into the windows' static NewEntry.
class PendingWindows : public orltest_purchases::PurchasesTest {
protected:
    void SetUp() override
    {
        PurchasesTest::SetUp();
        // The report templates are looked for under this folder;
        // AMissingTemplateIsShownAndTheWindowStays points it elsewhere to make them missing.
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    void TearDown() override
    {
        modReports::SetProgramFolder(QString());
        // The handlers are static and outlive the test, while the one set in
        // PostsGoToTheVoucherOnceItIsThere refers to a local vector of that test. They must be
        // gone before the next test posts.
        frmRRHeader::NewEntry = nullptr;
        frmRRHeaderFA::NewEntry = nullptr;
        PurchasesTest::TearDown();
    }
    static QStringList column(PendingDocumentsWindow &w, int c)
    {
        QStringList out;
        for (int i = 0; i < w.rowCount(); ++i)
            out << w.row(i)->text(c);
        return out;
    }
    static QList<int> icons(PendingDocumentsWindow &w)
    {
        QList<int> out;
        for (int i = 0; i < w.rowCount(); ++i)
            out << PendingDocumentsWindow::imageIndex(w.row(i));
        return out;
    }
    // Types into the supplier box and leaves it, as a person does.
    static void enterSupplier(PendingDocumentsWindow &w, const QString &text)
    {
        // The box has to hold the real focus for leaving it to count, so the window is shown and
        // activated first.
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        w.txtSupplierID->setFocus();
        w.txtSupplierID->selectAll();
        QTest::keyClicks(w.txtSupplierID, text);
        // Moving the focus away is what starts the lookup. A dialog or message it brings up runs
        // inside this call, so its answer must already be registered.
        w.txtSearch->setFocus();
        QApplication::processEvents();
    }
    static void pickListed(const QString &caption, const QString &code, orltest::UiDriver &ui)
    {
        // Registers the answer only; the listing opens later, when enterSupplier leaves the box.
        ui.expectModal(QStringLiteral("frmSearch"), [caption, code](QDialog *d) {
            auto *s = static_cast<frmSearch *>(d);
            QTest::qWait(10);
            EXPECT_EQ(s->SearchCaption, caption);
            // Row 0 is passed over, and the code is looked for in column 2.
            for (int r = 1; r < s->gridRows(); ++r)
                if (s->cell(r, 2) == code) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            // Fails the test but still closes the dialog; left open, it would hold up the call
            // that opened it.
            ADD_FAILURE() << "not listed: " << code.toStdString();
            s->cmdCancel->click();
        });
    }
    // Answers the date dialog and reads the report the viewer shows.
    void expectPrint(const QDate &from, const QDate &to, QString &caption, QString &text)
    {
        // Two dialogs come one after the other, the date range and then the viewer, and their
        // answers are registered in that order.
        ui.expectModal(QStringLiteral("frmSelectDate"), [from, to](QDialog *d) {
            auto *s = static_cast<frmSelectDate *>(d);
            s->dtpStartDate->setDate(from);
            s->dtpEndDate->setDate(to);
            s->cmdOption0->click();
        });
        expectViewer(caption, text);
    }
    void expectViewer(QString &caption, QString &text)
    {
        // caption and text are held by reference and filled when the viewer opens, so the caller's
        // strings must live until then. They are read before reject() closes the viewer.
        ui.expectModal(QStringLiteral("frmReportViewer"), [&caption, &text](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            caption = v->windowTitle();
            text = v->CRViewer1->document().text();
            d->reject();
        });
    }
    int logLines(const QString &activity)
    {
        // The whole text of the activity must match, not a part of it.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity}).toInt();
    }
};

TEST_F(PendingWindows, TheInventoryListShowsThePendingReportsWithTheirIcons)
{
    frmRRHeader w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Purchase Recording"));
    EXPECT_EQ(w.lblSTitle->text(), QStringLiteral("RR from Inventory"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Emergency Purchase"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Free Goods"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("Donations"));
    EXPECT_EQ(w.Shape1->palette().color(QPalette::Window), QColor(255, 128, 0));
    EXPECT_EQ(column(w, 0), (QStringList{"RR-0101", "RR-0102", "RR-0103", "RR-0104", "RR-0105"}));
    EXPECT_EQ(icons(w), (QList<int>{1, 2, 1, 3, 4}));
    EXPECT_EQ(w.row(0)->text(1), QStringLiteral("PU40101"));
    EXPECT_EQ(w.row(0)->text(6), QStringLiteral("11,180.00"));
    EXPECT_EQ(w.row(0)->text(8), QStringLiteral("S001"));
    // Either way of hiding a column will do: the hidden flag or a width of zero.
    for (int hidden : {1, 7, 8})
        EXPECT_TRUE(w.lvwHeader->isColumnHidden(hidden) || w.lvwHeader->columnWidth(hidden) == 0) << hidden;
    EXPECT_FALSE(w.cmdOptions3->isEnabled());
    EXPECT_FALSE(w.mnu_Post->isEnabled());
    // No value at all for the check state means no tick box: several reports in one voucher are
    // not enabled here. TicksStayWithOneSupplier enables them and finds Unchecked instead.
    EXPECT_EQ(w.row(0)->data(0, Qt::CheckStateRole), QVariant());

    // The icons follow the settings; the first equal one wins.
    setting("EMERGENCYPURCHASETYPE", QStringLiteral("1"));
    setting("FREEGOODSPURCHASETYPE", QStringLiteral("1"));
    frmRRHeader again;
    // RR-0101 and RR-0103 are of type 1, which now equals both settings, and they get 2, the
    // emergency icon, not 3. RR-0102 and RR-0104 match neither setting any more and fall back to
    // 1; RR-0105 keeps its 4.
    EXPECT_EQ(icons(again), (QList<int>{2, 1, 2, 1, 4}));
}

// A supplier code typed and left by Enter, though "..." follows the box, is
// looked up and narrows the list.
TEST_F(PendingWindows, EnterInTheSupplierBoxLooksUpTheCodeTyped)
{
    frmRRHeader w;
    w.show();
    w.activateWindow();
    // Without an active window the box would not get the focus and the test would say nothing
    // about Enter, so it stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtSupplierID->setFocus();
    QTest::keyClicks(w.txtSupplierID, QStringLiteral("s002"));
    QTest::keyClick(w.txtSupplierID, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("NORTHSTAR PHARMA DISTRIBUTORS"));
    EXPECT_EQ(column(w, 0), (QStringList{"RR-0103", "RR-0104"}));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PendingWindows, TheSupplierBoxNarrowsTheList)
{
    frmRRHeader w;
    // Typed in small letters; the box and the log line below show the code in capitals.
    enterSupplier(w, QStringLiteral("s002"));
    EXPECT_EQ(w.txtSupplierID->text(), QStringLiteral("S002"));
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("NORTHSTAR PHARMA DISTRIBUTORS"));
    EXPECT_EQ(column(w, 0), (QStringList{"RR-0103", "RR-0104"}));
    EXPECT_EQ(logLines(QStringLiteral("Search supplier : S002 | NORTHSTAR PHARMA DISTRIBUTORS")), 1);

    // GREEN is no supplier code, so the lookup opens the listing, and S003 is picked there.
    pickListed(QStringLiteral("Supplier"), QStringLiteral("S003"), ui);
    enterSupplier(w, QStringLiteral("GREEN"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w.txtSupplierID->text(), QStringLiteral("S003"));
    EXPECT_EQ(column(w, 0), (QStringList{"RR-0105"}));

    // Nothing found: the typed text stays and the list is left as it was;
    // a wildcard is only a character. An apostrophe never arrives.
    for (const char *typed : {"ZZZ", "%", "_"}) {
        SCOPED_TRACE(typed);
        // The list still holds RR-0105 from the lookup before, which is how an untouched list is
        // recognised below.
        ui.expectBox(QStringLiteral("Item does not exists."));
        enterSupplier(w, QString::fromLatin1(typed));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(w.txtSupplierID->text(), QString::fromLatin1(typed));
        EXPECT_EQ(column(w, 0), (QStringList{"RR-0105"}));
    }
    w.txtSearch->clear();
    w.txtSearch->setFocus();
    QTest::keyClicks(w.txtSearch, QStringLiteral("o'k"));
    // The apostrophe is dropped and the rest turned into capitals.
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("OK"));
}

TEST_F(PendingWindows, TicksStayWithOneSupplier)
{
    setting("ENABLEMULTIPLERRINVOUCHER", QStringLiteral("Y"));
    frmRRHeader w;
    ASSERT_EQ(w.row(0)->checkState(0), Qt::Unchecked);
    w.row(0)->setCheckState(0, Qt::Checked);   // RR-0101 of S001
    w.row(1)->setCheckState(0, Qt::Checked);   // RR-0102 of S001
    EXPECT_EQ(w.BatchSupplierID, QStringLiteral("S001"));
    // The third tick is taken back after this message, and the count stays at the two ticks of
    // S001.
    ui.expectBox(QStringLiteral("Selected invoice by NORTHSTAR PHARMA DISTRIBUTORS (S002) is not allowed for this "
                                "batch by MERCADO MEDICAL SUPPLY (S001)."));
    w.row(2)->setCheckState(0, Qt::Checked);   // RR-0103 of S002
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w.row(2)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(w.GetSelectedCount(), 2);

    // Once no row of the first supplier is ticked, another may begin.
    w.row(0)->setCheckState(0, Qt::Unchecked);
    // RR-0102 is still ticked, so the batch still belongs to S001; the supplier is forgotten with
    // its last tick.
    EXPECT_EQ(w.BatchSupplierID, QStringLiteral("S001"));
    w.row(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(w.BatchSupplierID, QString());
    w.row(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(w.BatchSupplierID, QStringLiteral("S002"));

    // A reload clears the ticks and the remembered supplier.
    w.cmdOptions5->click();
    EXPECT_EQ(w.GetSelectedCount(), 0);
    EXPECT_EQ(w.BatchSupplierID, QString());
    // One message in the whole test: neither starting again with S002 nor the reload brought up
    // another.
    EXPECT_EQ(ui.boxes().size(), 1u);
}

TEST_F(PendingWindows, AHeaderClickSortsAndFlips)
{
    frmRRHeader w;
    // The list is loaded in ascending order of the number, so a first click on that column already
    // turns it round.
    w.lvwHeader_ColumnClick(0);
    EXPECT_EQ(w.row(0)->text(0), QStringLiteral("RR-0105"));
    // A column not yet sorted by starts in ascending order, and the second click on it flips the
    // order.
    w.lvwHeader_ColumnClick(3);
    EXPECT_EQ(column(w, 3).first(), QStringLiteral("GREENLEAF LABORATORY REAGENTS"));
    w.lvwHeader_ColumnClick(3);
    EXPECT_EQ(column(w, 3).first(), QStringLiteral("NORTHSTAR PHARMA DISTRIBUTORS"));
    // A reload sorts by the number again.
    w.cmdOptions5->click();
    EXPECT_EQ(w.row(0)->text(0), QStringLiteral("RR-0101"));
}

TEST_F(PendingWindows, PrintViewRefreshAndExit)
{
    frmRRHeader w;
    QString caption, text;
    // The range ends on 7 March to leave RR-0104 out, while RR-0101 and RR-0103 fall inside it.
    expectPrint(QDate(2024, 3, 1), QDate(2024, 3, 7), caption, text);
    w.cmdPrint->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(caption, QStringLiteral("Unprocessed Invoices from Inventory"));
    EXPECT_TRUE(text.contains(u"RR-0101")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"RR-0103"));
    EXPECT_FALSE(text.contains(u"RR-0104")) << "after the range";
    EXPECT_FALSE(text.contains(u"RR-0090")) << "taken by a voucher";

    // A cancelled date dialog prints nothing.
    ui.expectModal(QStringLiteral("frmSelectDate"), [](QDialog *d) { d->reject(); });
    w.cmdPrint->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // View with no row selected does nothing; with one, its printout.
    w.mnuView->trigger();
    w.lvwHeader->setCurrentItem(w.row(0));
    // The same two strings are used again; the printout replaces the text of the list.
    expectViewer(caption, text);
    w.mnuView->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(text.contains(u"RECEIVING REPORT")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"EXAM GLOVES"));
    EXPECT_TRUE(text.contains(u"SYRINGE 5CC"));

    w.cmdOptions5->click();
    EXPECT_EQ(logLines(QStringLiteral("Refresh list of entries for AP - Supplier posting")), 1);
    // The window has not been shown until now. Without this, isVisible() would be false below
    // whether Exit closed the window or not.
    w.show();
    w.cmdOptions6->click();
    EXPECT_EQ(logLines(QStringLiteral("Exit Purchase Recording Transaction Entry")), 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PendingWindows, AMissingTemplateIsShownAndTheWindowStays)
{
    // The test's own folder holds no report templates. A row is selected next, because View does
    // nothing without one and would never get as far as the template.
    modReports::SetProgramFolder(db.folder());
    frmRRHeader w;
    w.lvwHeader->setCurrentItem(w.row(0));
    ui.expectBox(QStringLiteral("File not found."));
    w.mnuView->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
}

TEST_F(PendingWindows, TheDeliveriesTwin)
{
    frmRRHeaderFA w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Purchase Recording"));
    EXPECT_EQ(w.lblSTitle->text(), QStringLiteral("RR from Fixed Assets"));
    // One column fewer than the inventory list, whose supplier code stands in column 8.
    EXPECT_EQ(w.lvwHeader->columnCount(), 8);
    EXPECT_EQ(column(w, 0), (QStringList{"CA-0031", "CA-0032"}));
    EXPECT_EQ(column(w, 5), (QStringList{"2024-03-05", "2024-03-09"}));
    EXPECT_EQ(column(w, 7), (QStringList{"FA", "FA"}));
    EXPECT_EQ(icons(w), (QList<int>{1, 1}));
    EXPECT_NE(w.findChild<QAction *>(QStringLiteral("mnuCA")), nullptr);

    // The lookup runs through "Supplier (F.A.)" and lists by the name.
    pickListed(QStringLiteral("Supplier (F.A.)"), QStringLiteral("FA02"), ui);
    // CITY is the beginning of a name and not a code, so the listing opens, under its fixed-asset
    // caption.
    enterSupplier(w, QStringLiteral("CITY"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w.txtSupplierID->text(), QStringLiteral("FA02"));
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("CITYLINE OFFICE SYSTEMS"));
    EXPECT_EQ(column(w, 0), (QStringList{"CA-0032"}));

    QString caption, text;
    expectPrint(QDate(2024, 3, 1), QDate(2024, 3, 31), caption, text);
    w.cmdPrint->click();
    EXPECT_EQ(caption, QStringLiteral("Unprocessed Invoices from Fixed Asset"));
    // The list is narrowed to CA-0032 at this point, yet CA-0031 is printed: Print goes by the
    // date range and not by the supplier in the box.
    EXPECT_TRUE(text.contains(u"CA-0031")) << text.toStdString();
    w.lvwHeader->setCurrentItem(w.row(0));
    expectViewer(caption, text);
    w.mnuView->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(text.contains(u"DESKTOP COMPUTER")) << text.toStdString();
}

TEST_F(PendingWindows, PostsGoToTheVoucherOnceItIsThere)
{
    std::vector<std::pair<QStringList, QString>> posted;
    // Stands in for the voucher entry: it notes the keys of the documents handed over and the
    // source they came with.
    auto record = [&posted](clsRRCollection &docs, const QString &source, QWidget *) {
        QStringList keys;
        for (const std::shared_ptr<clsRR> &rr : docs)
            keys << rr->Key;
        posted.emplace_back(keys, source);
    };
    frmRRHeaderFA::NewEntry = record;
    frmRRHeader::NewEntry = record;
    // The procedure still does its work and is only counted; the base's TearDown puts the plain
    // one back.
    std::shared_ptr<int> checks = countCalls(QStringLiteral("sp_Check_VendSupplier_FA"));

    setting("ENABLEMULTIPLERRINVOUCHER", QStringLiteral("Y"));
    frmRRHeaderFA fa;
    fa.row(0)->setCheckState(0, Qt::Checked);
    // CA-0031 and CA-0032 are of different suppliers. This window lets both be ticked and refuses
    // them on posting, unlike the inventory window, which refuses the tick itself.
    fa.row(1)->setCheckState(0, Qt::Checked);
    ui.expectBox(QStringLiteral("Please select invoices from one supplier only."));
    fa.LoadSelectedItem();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(posted.empty());
    // A refused post leaves the ticks as they were, so the user can correct the choice.
    EXPECT_EQ(fa.row(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(*checks, 1);
    fa.row(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(fa.cmdOptions3->isEnabled());
    EXPECT_TRUE(fa.mnu_Post->isEnabled());
    // A double-click posts the ticked rows as Post does.
    emit fa.lvwHeader->itemDoubleClicked(fa.row(0), 0);
    ASSERT_EQ(posted.size(), 1u);
    // The double-click was on row 0, CA-0031, which is no longer ticked; the ticked CA-0032 is
    // what gets posted. Its key is the number with FA in front.
    EXPECT_EQ(posted[0].first, QStringList{QStringLiteral("FACA-0032")});
    EXPECT_EQ(posted[0].second, QStringLiteral("FA"));

    setting("ENABLEMULTIPLERRINVOUCHER", QStringLiteral("N"));
    frmRRHeader inv;
    inv.LoadSelectedItem();   // nothing selected
    EXPECT_EQ(posted.size(), 1u);
    // Without tick boxes the current row is the one posted. Row 2 is RR-0103: the handler gets its
    // key, PU40103, while the log line names its number.
    inv.lvwHeader->setCurrentItem(inv.row(2));
    inv.LoadSelectedItem();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].first, QStringList{QStringLiteral("PU40103")});
    EXPECT_EQ(posted[1].second, QStringLiteral("IN"));
    EXPECT_EQ(logLines(QStringLiteral("Selected RR #: RR-0103 for posting")), 1);
}

TEST_F(PendingWindows, AmountsAndDatesReadBackUnderEveryLocale)
{
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        SCOPED_TRACE(locale);
        // Set before anything is loaded, so that the amounts and dates are both written and read
        // back under this locale.
        orltest::LocaleScope scope(locale);
        // The loaders' two forms of a total read back as the same amount.
        EXPECT_EQ(module1::Value(clsInventory::GetPendingRR(QString()).Item(1)->Total_Cost), orl::Money::fromInt(11180));
        // Item counts from 1: this is the report that the window shows in row 0.
        EXPECT_EQ(module1::Value(clsInventory::GetPendingRrBySupplier(QStringLiteral("S001")).Item(1)->Total_Cost),
                  orl::Money::fromInt(11180));
        frmRRHeader inv;
        EXPECT_EQ(module1::Value(inv.row(0)->text(6)), orl::Money::fromInt(11180));
        // The inventory date is read back through readDate, while the deliveries' dates below are
        // compared as text and keep one form under all three locales.
        EXPECT_EQ(orl::controls::readDate(inv.row(0)->text(5)), QDate(2024, 3, 4));
        frmRRHeaderFA fa;
        EXPECT_EQ(column(fa, 5), (QStringList{"2024-03-05", "2024-03-09"}));
        EXPECT_EQ(module1::Value(fa.row(0)->text(6)), orl::Money::fromInt(112000));
    }
}

TEST_F(PendingWindows, TheWindowsOpenByName)
{
    for (const char *name : {"frmRRHeader", "frmRRHeaderFA"}) {
        SCOPED_TRACE(name);
        // openWindow runs the window as a dialog, so the answer that closes it is registered
        // first.
        ui.expectModal(QString::fromLatin1(name), [](QDialog *d) { d->reject(); });
        EXPECT_TRUE(orl::forms::openWindow(QString::fromLatin1(name)));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

TEST_F(PendingWindows, Screenshot)
{
    frmRRHeader w;
    w.show();
    // Lets the window lay itself out and paint before its picture is compared.
    QApplication::processEvents();
    orltest::expectDrawn(&w, QStringLiteral("purchase-recording"));
}

} // namespace orltest_test_pending_windows
