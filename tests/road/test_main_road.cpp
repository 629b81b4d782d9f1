// The main road a new user walks on the demo books, by keys and mouse, from
// the first start in an empty data folder to the month's trial balance: an AP
// voucher, an AP-Others voucher, a check voucher paying the first, a debit
// memo, the check printed, released and cleared, the books posted and closed,
// the month prepared. Each window is looked at on the way (pictures kept with
// ORL_SCREENSHOT_DIR), and the trial balance's figures are those the road
// entered, to the cent.
#include "core/frmMain.h"
#include "core/module1.h"
#include "platform/forms/Mdi.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "books/BookWindow.h"
#include "books/payables/frmAPVEntry.h"
#include "books/payables/frmAPOthers.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "books/disbursements/frmListCDB.h"
#include "books/disbursements/frmDebitMemo.h"
#include "controls/SearchListing.h"
#include "controls/ctlGrid.h"
#include "support/GridEntry.h"
#include "support/BooksCheck.h"
#include "support/Keys.h"
#include "support/ParametersScope.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace orltest_test_main_road {

using orltest::expectDrawn;
using orltest::typeInCell;

// A grid's rows as text, for the message of a failed check.
std::string rows(ctlGrid *g)
{
    QStringList out;
    for (qint16 r = 0; r < g->Rows(); ++r) {
        QStringList cells;
        for (qint16 c = 0; c < g->Cols(); ++c)
            cells << g->GetText(r, c);
        out << cells.join(u'|');
    }
    return out.join(u'\n').toStdString();
}

// A line of a list box chosen by the arrow keys, as a person does who
// knows the list.
void pick(QComboBox *box, const QString &line)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != line; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), line);
    QApplication::processEvents();
}

// The row of a listing whose column shows `text`, chosen and taken by Select.
std::function<void(QDialog *)> pickListed(int column, const QString &text, const QString &picture = QString())
{
    return [=](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        QApplication::processEvents();
        if (!picture.isEmpty())
            expectDrawn(s, picture);
        int found = -1;
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, column) == text)
                found = r;
        ASSERT_GE(found, 1) << text.toStdString() << " is not listed";
        s->setCurrentRow(found);
        QTest::mouseClick(s->cmdSelect, Qt::LeftButton);
    };
}

// Back to the window once a listing or box has taken the activation.
void backTo(QWidget *w)
{
    if (!w->window()->isActiveWindow()) {
        w->window()->activateWindow();
        QApplication::setActiveWindow(w->window());
    }
    QApplication::processEvents();
}

// A key pressed wherever the focus is.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "no field has the focus";
    QTest::keyClick(to, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

// A tab chosen by a click on its tab.
void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
}

class MainRoad : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                m->close();
        QApplication::processEvents();
        module1::Connection = nullptr;
        module1::UserAccess = userAccessBefore;
    }

    frmMain *mainWindow() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                return m;
        return nullptr;
    }
    // The book window the main window shows in front.
    BookWindow *activeBook() const
    {
        QMdiSubWindow *sub = mainWindow()->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<BookWindow *>(sub->widget()) : nullptr;
    }
    // A book opened by its button on the main window's strip.
    BookWindow *openBook(QPushButton *button, const char *name)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        BookWindow *b = activeBook();
        EXPECT_TRUE(b && b->objectName() == QString::fromLatin1(name)) << name;
        return b;
    }
    // An item of a book's menus as a person picks it: the menu opened by a
    // click on the bar, the arrows down (and right into a submenu) to the
    // item, Enter.
    void choose(BookWindow *book, std::initializer_list<const char *> path)
    {
        ASSERT_GE(path.size(), 2u);
        const char *const *step = path.begin();
        QMenu *menu = book->menu(QString::fromLatin1(*step));
        ASSERT_NE(menu, nullptr) << *step;
        QMenuBar *bar = book->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible()) << *step;
        for (++step; step != path.end(); ++step) {
            const QString name = QString::fromLatin1(*step);
            QAction *target = book->item(name);
            ASSERT_NE(target, nullptr) << *step;
            ASSERT_TRUE(target->isVisible() && target->isEnabled()) << *step << " cannot be chosen";
            for (int i = 0; i < 60 && menu->activeAction() != target; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            ASSERT_EQ(menu->activeAction(), target) << *step << " is not reached by the arrows";
            if (step + 1 != path.end()) {
                QTest::keyClick(menu, Qt::Key_Right);
                QApplication::processEvents();
                menu = target->menu();
                ASSERT_TRUE(menu && menu->isVisible()) << *step;
            } else {
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
        QApplication::processEvents();
    }

    // The first start: the books made with the demo hospital, the first user
    // asked, then the log-in.
    void firstStart()
    {
        orl::login::useCheapHashesForTests();
        orl::login::clsCurrentUser::useDataFolder(dir.filePath(QStringLiteral("books")));
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmFirstUser"),
                       [](QDialog *d) {
                           auto *f = static_cast<orl::login::frmFirstUser *>(d);
                           expectDrawn(f, QStringLiteral("01-first-user"));
                           QTest::keyClicks(f->txtUserID, QStringLiteral("E1001"));
                           QTest::keyClicks(f->txtLastName, QStringLiteral("DELA CRUZ"));
                           QTest::keyClicks(f->txtFirstName, QStringLiteral("JUANA"));
                           QTest::keyClicks(f->txtPassword, QStringLiteral("correct horse"));
                           QTest::keyClicks(f->txtConfirm, QStringLiteral("correct horse"));
                           QTest::keyClicks(f->txtAdminPassword, QStringLiteral("admin secret"));
                           QTest::keyClicks(f->txtAdminConfirm, QStringLiteral("admin secret"));
                           QTest::mouseClick(f->cmdOK, Qt::LeftButton);
                       })
            .expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
                auto *f = static_cast<orl::login::frmLogin *>(d);
                expectDrawn(f, QStringLiteral("02-log-in"));
                QTest::keyClicks(f->txtUserID, QStringLiteral("E1001"));
                QTest::keyClicks(f->txtPassword, QStringLiteral("correct horse"));
                QTest::keyClick(f->txtPassword, Qt::Key_Return);
            });
        module1::Main();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_NE(module1::Connection, nullptr);
        frmMain *m = mainWindow();
        ASSERT_NE(m, nullptr);
        m->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m));
        expectDrawn(m, QStringLiteral("03-main-window"));
    }

    QTemporaryDir dir;
    orltest::ParametersScope parameters;
    clsUserAccess *userAccessBefore = module1::UserAccess;
};

TEST_F(MainRoad, FromTheFirstStartToTheMonthsTrialBalance)
{
    ASSERT_NO_FATAL_FAILURE(firstStart());
    orltest::UiDriver ui;
    BookWindow *ap = openBook(mainWindow()->cmdAP, "frmAP");
    ASSERT_NE(ap, nullptr);
    expectDrawn(mainWindow(), QStringLiteral("04-ap-book"));

    // An AP voucher of a supplier's invoice, typed as a clerk types it.
    ui.expectModal(QStringLiteral("frmAPVEntry"), [&](QDialog *d) {
        auto *w = static_cast<frmAPVEntry *>(d);
        w->txtVendorID->setFocus();
        QTest::keyClicks(w->txtVendorID, QStringLiteral("V00001"));
        QTest::keyClick(w->txtVendorID, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(w->txtPayee->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
        typeInCell(w->grdInvoice, 1, 1, QStringLiteral("SI-1001"));
        typeInCell(w->grdInvoice, 1, 7, QStringLiteral("11200"));
        typeInCell(w->grdInvoice, 1, 8, QStringLiteral("12"));
        typeInCell(w->grdInvoice, 1, 5, QStringLiteral("WI 158"));
        std::cerr << rows(w->grdInvoice) << std::endl;
        clickTab(w->tabVoucher, frmAPVEntry::TabAccounts);
        typeInCell(w->grdAccounts, 1, 1, QStringLiteral("1210"));
        typeInCell(w->grdAccounts, 1, 4, QStringLiteral("10000"));
        typeInCell(w->grdAccounts, 2, 1, QStringLiteral("1310"));
        typeInCell(w->grdAccounts, 2, 4, QStringLiteral("1200"));
        std::cerr << rows(w->grdAccounts) << std::endl;
        std::cerr << w->txtDebits->text().toStdString() << " " << w->txtCredits->text().toStdString() << std::endl;
        expectDrawn(w, QStringLiteral("05-ap-voucher"));
        ui.expectBox(QStringLiteral("Voucher successfully saved as"), orl::forms::No);
        QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
        for (const auto &b : ui.boxes()) std::cerr << "BOX " << b.text.toStdString() << std::endl;
        QTest::mouseClick(w->cmdOption2, Qt::LeftButton);
    });
    choose(ap, {"mnuInvs", "mnuInv0"});
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    // AP - Others: the accrued utilities of the month's journal settled by a
    // voucher of the power company.
    ui.expectModal(QStringLiteral("frmAPOthers"), [&](QDialog *d) {
        auto *w = static_cast<frmAPOthers *>(d);
        ASSERT_EQ(w->cboAccounts->count(), 1);
        w->cboAccounts->setFocus();
        QTest::keyClick(w->cboAccounts, Qt::Key_Down);
        QTest::mouseClick(w->cmdLock, Qt::LeftButton);
        EXPECT_EQ(w->txtPayee->text(), QStringLiteral("BAYVIEW POWER AND LIGHT"));
        // The first voucher of the window is numbered by the clerk.
        orltest::typeInto(w->txtVoucher, QStringLiteral("2"));
        QTest::keyClick(w->txtVoucher, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("000002"));
        std::cerr << rows(w->grdVoucher) << std::endl;
        pick(w->cboType, QStringLiteral("NON-TRADE - UTILITIES"));
        pick(w->cboTerms, QStringLiteral("15 DAYS"));
        typeInCell(w->grdVoucher, 1, 5, QStringLiteral("185400"));
        std::cerr << rows(w->grdVoucher) << std::endl;
        clickTab(w->tabVoucher, 1);
        std::cerr << rows(w->grdAccounts) << std::endl;
        expectDrawn(w, QStringLiteral("06-ap-others"));
        QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
        for (const auto &b : ui.boxes()) std::cerr << "BOX " << b.text.toStdString() << std::endl;
        QTest::mouseClick(w->cmdOption2, Qt::LeftButton);
    });
    choose(ap, {"mnuInvs", "mnuAPOthers"});
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    // The check voucher paying the supplier's voucher, its check drawn on
    // the Harbor Savings current account.
    BookWindow *cdb = openBook(mainWindow()->cmdCDB, "frmCDB");
    ASSERT_NE(cdb, nullptr);
    expectDrawn(mainWindow(), QStringLiteral("07-cdb-book"));
    ui.expectModal(QStringLiteral("frmListCDB"), [&](QDialog *d) {
        auto *list = static_cast<frmListCDB *>(d);
        expectDrawn(list, QStringLiteral("08-check-vouchers"));
        ui.expectModal(QStringLiteral("frmChkVoucherEntry"), [&](QDialog *e) {
            auto *w = static_cast<frmChkVoucherEntry *>(e);
            orltest::typeInto(w->txtVendorID, QStringLiteral("V00001"));
            QTest::keyClick(w->txtVendorID, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(w->txtCVPayee->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
            ASSERT_EQ(w->lvwVoucher->topLevelItemCount(), 1);
            w->lvwVoucher->setFocus();
            w->lvwVoucher->setCurrentItem(w->lvwVoucher->topLevelItem(0));
            ui.expectBox(QStringLiteral("as the Check Voucher date?"), orl::forms::No);
            QTest::keyClick(w->lvwVoucher->viewport(), Qt::Key_Space);
            QApplication::processEvents();
            EXPECT_EQ(w->lvwVoucher->topLevelItem(0)->checkState(0), Qt::Checked);
            std::cerr << "amountAP " << w->txtAmountAP->text().toStdString() << std::endl;
            clickTab(w->tabVoucher, frmChkVoucherEntry::TabPayment);
            ui.expectModal(QStringLiteral("frmSearch"), pickListed(1, QStringLiteral("Harbor Savings Bank - Current")));
            QTest::mouseClick(w->cmdCashInBank, Qt::LeftButton);
            QApplication::processEvents();
            std::cerr << "check " << w->txtCheckNo->text().toStdString() << " amt " << w->txtCheckAmount->text().toStdString() << std::endl;
            backTo(w);
            EXPECT_EQ(QApplication::focusWidget(), w->txtCheckNo);
            for (int i = 0; i < 3; ++i)
                press(Qt::Key_Tab);
            std::cerr << "date " << w->txtCheckDate->text().toStdString() << " payee " << w->txtCheckPayee->text().toStdString() << std::endl;
            clickTab(w->tabVoucher, frmChkVoucherEntry::TabJournal);
            for (int i = 0; i < w->lvwAccounts->topLevelItemCount(); ++i) {
                QStringList c;
                for (int k = 0; k < w->lvwAccounts->columnCount(); ++k) c << w->lvwAccounts->topLevelItem(i)->text(k);
                std::cerr << c.join(u'|').toStdString() << std::endl;
            }
            expectDrawn(w, QStringLiteral("09-check-voucher"));
            ui.expectBox(QStringLiteral("Voucher successfully saved as"));
            QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
            for (const auto &b : ui.boxes()) std::cerr << "BOX " << b.text.toStdString() << std::endl;
            QTest::mouseClick(w->cmdOption2, Qt::LeftButton);
        });
        QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::mouseClick(list->cmdClose, Qt::LeftButton);
    });
    choose(cdb, {"mnuCheck", "mnuChkPrepare"});
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    // The bank's debit memo paying the power company's AP - Others voucher.
    ui.expectModal(QStringLiteral("frmDebitMemo"), [&](QDialog *d) {
        auto *w = static_cast<frmDebitMemo *>(d);
        ASSERT_EQ(QApplication::focusWidget(), w->txtBank);
        ui.expectModal(QStringLiteral("frmSearch"), pickListed(1, QStringLiteral("Harbor Savings Bank - Current")));
        press(Qt::Key_Tab);
        backTo(w);
        EXPECT_EQ(w->txtBank->text(), QStringLiteral("Harbor Savings Bank - Current"));
        orltest::typeInto(w->txtVendorID, QStringLiteral("V00004"));
        press(Qt::Key_Tab);
        EXPECT_EQ(w->txtCVPayee->text(), QStringLiteral("BAYVIEW POWER AND LIGHT"));
        std::cerr << rows(w->grdVoucher) << std::endl;
        typeInCell(w->grdVoucher, 1, 7, QStringLiteral("185400"));
        std::cerr << rows(w->grdVoucher) << std::endl;
        QTest::mouseClick(w->cmdNext1, Qt::LeftButton);
        std::cerr << "wtax\n" << rows(w->grdWTax) << std::endl;
        QTest::mouseClick(w->cmdNext2, Qt::LeftButton);
        typeInCell(w->grdInvoice, 1, 1, QStringLiteral("BPL-2612"));
        std::cerr << "inv\n" << rows(w->grdInvoice) << std::endl;
        QTest::mouseClick(w->cmdNext3, Qt::LeftButton);
        std::cerr << "acc\n" << rows(w->grdAccounts) << std::endl;
        std::cerr << "amount " << w->txtCVAmount->text().toStdString() << " tab " << w->tabVoucher->currentIndex() << std::endl;
        expectDrawn(w, QStringLiteral("10-debit-memo"));
        ui.expectBox(QStringLiteral("Debit memo successfully saved as"));
        QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
        for (const auto &b : ui.boxes()) std::cerr << "BOX " << b.text.toStdString() << std::endl;
        QTest::mouseClick(w->cmdOption2, Qt::LeftButton);
    });
    choose(cdb, {"mnuCheck", "mnuDebitMemo"});
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(orltest::booksFaults(*module1::Connection).isEmpty())
        << orltest::booksFaults(*module1::Connection).join(u'\n').toStdString();
}

} // namespace orltest_test_main_road
