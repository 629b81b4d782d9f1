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
#include "platform/login/ServerBooks.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "books/BookWindow.h"
#include "books/payables/frmAPVEntry.h"
#include "books/payables/frmAPOthers.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "books/disbursements/frmListCDB.h"
#include "books/disbursements/frmDebitMemo.h"
#include "books/disbursements/frmChecklistCDB.h"
#include "books/checks/frmCheckClear.h"
#include "books/checks/frmCheckRange.h"
#include "books/checks/frmChkRelease.h"
#include "books/journals/frmGeneral.h"
#include "books/periods/frmEntPeriod.h"
#include "books/journals/PostingChecklist.h"
#include "reports/frmReportViewer.h"
#include "platform/report/Report.h"
#include "reports/frmSelectPeriodBank.h"
#include "reports/modReports.h"
#include "controls/SearchListing.h"
#include "controls/ctlGrid.h"
#include "support/GridEntry.h"
#include "support/BooksCheck.h"
#include "support/Keys.h"
#include "support/ParametersScope.h"
#include "support/Screens.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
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

namespace orltest_test_main_road {

using orl::Money;
using orltest::expectDrawn;
using orltest::typeInCell;

// A grid's rows as text, for the message of a failed check.
std::string rows(ctlGrid *g)
{
    // Row 0 is written out as well, so a failed check shows the heading cells above the data rows,
    // cells parted by "|" and one grid row to a line.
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
    // Home puts the box on its first line, so the search doesn't depend on what was chosen before.
    // The Down presses are bounded by the number of lines: a line that isn't in the list ends in
    // the failed check below and not in an endless loop.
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
    // The function returned runs later, when the driver meets the dialog, so it captures column,
    // text and picture by value; the caller's temporaries are gone by then.
    return [=](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        QApplication::processEvents();
        if (!picture.isEmpty())
            expectDrawn(s, picture);
        // The search starts at row 1 and runs to the end, so of several rows with the same text
        // the last is taken. With none, found stays at -1 and the assertion leaves the listing
        // before Select is pressed.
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
    // Keys sent by press go to the application's focus widget, and there is one only while a
    // window of the application is active. Callers use this after a nested listing closes and
    // before they press keys or check the focus.
    if (!w->window()->isActiveWindow()) {
        w->window()->activateWindow();
        QApplication::setActiveWindow(w->window());
    }
    QApplication::processEvents();
}

// A key pressed wherever the focus is.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to whatever holds the focus, so a field that moved the focus wrongly shows up
    // in the steps that follow. The assertion leaves only this function; the caller goes on with
    // its next line.
    QWidget *to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "no field has the focus";
    QTest::keyClick(to, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

// A tab chosen by a click on its tab.
void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    // tabRect is in the tab bar's own coordinates, which is why the click is sent to the bar and
    // not to the tab widget.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
}

// The fixture holds the steps of the road as methods that build on each other through the books:
// the vouchers of apVoucher and apOthers are the ones checkVoucher and debitMemo pay, and
// checkToTheBank handles the check that checkVoucher drew. Most steps first tell the driver `ui`
// which dialogs will come and what to do in them, then pick the menu item, then assert that every
// expected dialog and box appeared.
class MainRoad : public ::testing::Test {
protected:
    // The program folder is global to the process, so it is set for this test and put back to
    // empty in TearDown.
    void SetUp() override { modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR)); }
    void TearDown() override
    {
        modReports::SetProgramFolder(QString());
        // The main window is closed while module1::Connection is still set, so that its windows
        // don't find a null connection as they go. The throw-away server database is dropped last,
        // after the windows that read it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                m->close();
        QApplication::processEvents();
        module1::Connection = nullptr;
        module1::UserAccess = userAccessBefore;
        dropServerBooks();
    }

    frmMain *mainWindow() const
    {
        // The main window is made inside module1::Main and not by the test, so it is looked up
        // among the top-level widgets. The result is null before the first start and after the
        // window is gone.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                return m;
        return nullptr;
    }
    // The book window the main window shows in front.
    QMainWindow *activeBook() const
    {
        // The main window must exist here, as its pointer is used unchecked; firstStart asserts
        // it. The result is null when no book is open or when the inner widget is not a
        // QMainWindow.
        QMdiSubWindow *sub = mainWindow()->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<QMainWindow *>(sub->widget()) : nullptr;
    }
    // A book opened by its button on the main window's strip.
    template <class Book = BookWindow>
    Book *openBook(QPushButton *button, const char *name)
    {
        // The result is null when the window in front is not a Book, so callers assert it before
        // use. A window of the right type with another name fails the check here but is still
        // returned.
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        auto *b = qobject_cast<Book *>(activeBook());
        EXPECT_TRUE(b && b->objectName() == QString::fromLatin1(name)) << name;
        return b;
    }
    // An item of a window's menus as a person picks it: the menu opened by a
    // click on the bar, the arrows down (and right into a submenu) to the
    // item, Enter. `path` starts with the bar's menu.
    static void choose(QMainWindow *w, const QList<QAction *> &path)
    {
        // A fatal assertion leaves only this function. Callers notice a path that broke off
        // because they assert ui.done() next, and the dialog they expected never came.
        ASSERT_GE(path.size(), 2);
        QMenu *menu = path[0]->menu();
        ASSERT_NE(menu, nullptr);
        QMenuBar *bar = w->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(path[0]).center());
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible()) << path[0]->text().toStdString();
        // For mnuReports, mnuReport1, mnuTrialBalance2 the first round goes down to mnuReport1 and
        // opens it with Right, and the second goes down inside that submenu and presses Enter.
        // `menu` is the level being walked and moves on with each Right.
        for (int step = 1; step < path.size(); ++step) {
            QAction *target = path[step];
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(target->isVisible() && target->isEnabled()) << target->text().toStdString() << " cannot be chosen";
            // The condition is tested before the first Down, so an item already highlighted when a
            // submenu opens is not passed by. The limit of 60 presses ends the walk when the
            // arrows can't reach the item.
            for (int i = 0; i < 60 && menu->activeAction() != target; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            ASSERT_EQ(menu->activeAction(), target) << target->text().toStdString() << " is not reached by the arrows";
            if (step + 1 < path.size()) {
                QTest::keyClick(menu, Qt::Key_Right);
                QApplication::processEvents();
                menu = target->menu();
                ASSERT_TRUE(menu && menu->isVisible()) << target->text().toStdString();
            } else {
                // Enter triggers the action, and a modal dialog it opens may run to its end inside
                // this key press. That is why the expected dialogs are registered before choose is
                // called.
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
        QApplication::processEvents();
    }
    // The same in a book window, its menus and items by their control names.
    static void choose(BookWindow *book, std::initializer_list<const char *> names)
    {
        // The first name is looked up among the book's menus and the later ones among its items. A
        // name the book doesn't know gives a null action, and the assertion reports it before the
        // mouse is used.
        QList<QAction *> path;
        for (const char *n : names) {
            const QString name = QString::fromLatin1(n);
            QAction *a = path.isEmpty() ? (book->menu(name) ? book->menu(name)->menuAction() : nullptr) : book->item(name);
            ASSERT_NE(a, nullptr) << n;
            path << a;
        }
        choose(book, path);
    }

    static QString scalar(const QString &sql, const QVariantList &params = {})
    {
        // Only the first field of the first row is read. No row and a null value both come back as
        // an empty string, so a comparison with expected text fails in either case.
        orl::db::Recordset rs = module1::Connection->Open(sql, params);
        return rs.eof() ? QString() : rs.Fields(0).toString();
    }
    // A voucher's journal lines as "account:debit:credit", in their order.
    static QString apLines(const QString &voucher)
    {
        // The inner query sorts by SeqNo before the lines are joined, so the order of the lines is
        // part of what is checked. A line whose Code is empty or null is shown by its Acct.
        // Amounts are the stored integers, in ten-thousandths: 100.00 reads 1000000.
        return scalar(QStringLiteral("SELECT group_concat(Code || ':' || Debit || ':' || Credit, ',') FROM (SELECT "
                                     "COALESCE(NULLIF(Code, ''), Acct) AS Code, Debit, Credit FROM APDT WHERE Voucher = ? "
                                     "ORDER BY SeqNo) x"),
                      {voucher});
    }
    static QString cdbLines(const QString &cv)
    {
        // As in apLines, but CDBDT lines are named by Code alone, with no other column to fall
        // back on.
        return scalar(QStringLiteral("SELECT group_concat(Code || ':' || Debit || ':' || Credit, ',') FROM (SELECT Code, "
                                     "Debit, Credit FROM CDBDT WHERE CVNo = ? ORDER BY SeqNo) x"),
                      {cv});
    }

    // The first user as the first start asks for it.
    static void firstUser(QDialog *d)
    {
        // The user ID and password typed here are the ones the log-in step of firstStart types
        // again, so the two places must be changed together.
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
    }
    // On the server the books are made once in an empty database of their
    // own, asking the first user as the first start does, and the
    // workstation pointed at it; in a data folder the first start makes them.
    void firstStart()
    {
        // This comes before the first user is made, so that the password stored then and the one
        // checked at log-in are both handled under the same setting.
        orl::login::useCheapHashesForTests();
        if (orltest::TestDb::onServer()) {
            server = orl::db::ServerAddress::fromKeywords(qEnvironmentVariable("ORL_TEST_PG"));
            // The address is copied before the database name is replaced: `admin` still leads to
            // the database named in ORL_TEST_PG, from which the new one can be created, while
            // `server` names the new one.
            const orl::db::ServerAddress admin = server;
            // The process ID in the name keeps test runs going on at the same time on one server
            // out of each other's database.
            server.database = QStringLiteral("orl_road_%1").arg(QCoreApplication::applicationPid());
            {
                // The block ends this connection before the books are made, and dropServerBooks
                // uses the same connection name again. The DROP clears away a database left by an
                // earlier run that had the same process ID.
                orl::db::Connection cn(QStringLiteral("orl-road-admin"));
                cn.openServer(admin);
                cn.runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(server.database));
                cn.runScript(QStringLiteral("CREATE DATABASE %1").arg(server.database));
            }
            // createServerBooks asks for the first user itself, so the dialog has to be expected
            // before the call. Only when the books are made is the workstation pointed at them.
            ui.expectModal(QStringLiteral("frmFirstUser"), firstUser);
            const orl::login::ServerBooksResult made = orl::login::createServerBooks(server, QStringLiteral("55"));
            ASSERT_TRUE(made.created) << made.message.toStdString();
            orl::login::clsCurrentUser::useServer(server);
        } else {
            // The books folder lies inside the test's temporary folder and starts out empty, which
            // makes module1::Main take its first start and ask for the first user.
            orl::login::clsCurrentUser::useDataFolder(dir.filePath(QStringLiteral("books")));
            ui.expectModal(QStringLiteral("frmFirstUser"), firstUser);
        }
        // The log-in comes after the first user in both cases. On the server the first user has
        // already been asked by createServerBooks, so this is the only dialog left for
        // module1::Main.
        ui.expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
            auto *f = static_cast<orl::login::frmLogin *>(d);
            expectDrawn(f, QStringLiteral("02-log-in"));
            QTest::keyClicks(f->txtUserID, QStringLiteral("E1001"));
            QTest::keyClicks(f->txtPassword, QStringLiteral("correct horse"));
            QTest::keyClick(f->txtPassword, Qt::Key_Return);
        });
        module1::Main();
        // done() is asserted before the connection is looked at, so that a dialog that never came
        // is reported by its name and not as a null pointer further on.
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_NE(module1::Connection, nullptr);
        frmMain *m = mainWindow();
        ASSERT_NE(m, nullptr);
        m->activateWindow();
        // The wait is needed because the steps that follow send keys to the focus widget, which an
        // inactive window doesn't have.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m));
        expectDrawn(m, QStringLiteral("03-main-window"));
    }
    // The server's database goes with the test.
    void dropServerBooks()
    {
        // The name is empty when the road ran in a data folder or stopped before the server was
        // chosen, and then there is nothing to drop.
        if (server.database.isEmpty())
            return;
        // The workstation is turned away from the database before it is dropped, so that tests run
        // later in the same process don't go looking for it.
        orl::login::clsCurrentUser::useServer(orl::db::ServerAddress());
        try {
            orl::db::Connection cn(QStringLiteral("orl-road-admin"));
            cn.openServer(orl::db::ServerAddress::fromKeywords(qEnvironmentVariable("ORL_TEST_PG")));
            // FORCE ends sessions still open on the database; without it PostgreSQL refuses to
            // drop a database in use, and the program's own connection may still be there.
            cn.runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(server.database));
        } catch (...) {
            // The throw-away server goes with the run, and whatever it still holds.
        }
    }

    // A supplier's invoice of 11,200.00 with its VAT, 1 % withheld.
    void apVoucher(BookWindow *ap)
    {
        // The steps in the lambda run when the dialog opens, which happens in choose further down.
        // It may capture by reference because ui.done() is asserted before this method returns.
        ui.expectModal(QStringLiteral("frmAPVEntry"), [&](QDialog *d) {
            auto *w = static_cast<frmAPVEntry *>(d);
            w->txtVendorID->setFocus();
            QTest::keyClicks(w->txtVendorID, QStringLiteral("V00001"));
            press(Qt::Key_Tab);
            EXPECT_EQ(w->txtPayee->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
            typeInCell(w->grdInvoice, 1, 1, QStringLiteral("SI-1001"));
            // The amount includes the VAT: 11,200.00 at 12 % is 10,000.00 net and 1,200.00 tax.
            // The tax withheld is 1 % of the net amount, hence the 100.00 expected in column 12,
            // and not 112.00.
            typeInCell(w->grdInvoice, 1, 7, QStringLiteral("11200"));
            typeInCell(w->grdInvoice, 1, 8, QStringLiteral("12"));
            typeInCell(w->grdInvoice, 1, 5, QStringLiteral("WI 158"));
            EXPECT_EQ(w->grdInvoice->GetText(1, 12), QStringLiteral("100.00")) << rows(w->grdInvoice);
            clickTab(w->tabVoucher, frmAPVEntry::TabAccounts);
            // Only the two debits are typed, 10,000.00 and 1,200.00. The credits found in the
            // saved voucher, 100.00 to 2105 and 11,100.00 to 2010, are filled in by the window and
            // together make up the 11,200.00.
            typeInCell(w->grdAccounts, 1, 1, QStringLiteral("1210"));
            typeInCell(w->grdAccounts, 1, 4, QStringLiteral("10000"));
            typeInCell(w->grdAccounts, 2, 1, QStringLiteral("1310"));
            typeInCell(w->grdAccounts, 2, 4, QStringLiteral("1200"));
            expectDrawn(w, QStringLiteral("05-ap-voucher"));
            // The box opens during the click on cmdOption0, so it and its answer are registered
            // first. The number 000001 is used again below to read the voucher's lines.
            ui.expectBox(QStringLiteral("Voucher successfully saved as 000001."), orl::forms::No);
            QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
            QTest::mouseClick(w->cmdOption2, Qt::LeftButton);
        });
        choose(ap, {"mnuInvs", "mnuInv0"});
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // In ten-thousandths 10,000.00 is 100000000, 1,200.00 is 12000000, 100.00 is 1000000 and
        // 11,100.00 is 111000000. Debits and credits both come to 112000000.
        EXPECT_EQ(apLines(QStringLiteral("000001")),
                  QStringLiteral("1210:100000000:0,1310:12000000:0,2105:0:1000000,2010:0:111000000"));
    }

    // AP - Others: the month's accrued power bill settled by a voucher of the
    // power company.
    void apOthers(BookWindow *ap)
    {
        ui.expectModal(QStringLiteral("frmAPOthers"), [&](QDialog *d) {
            auto *w = static_cast<frmAPOthers *>(d);
            // The demo books must offer exactly one account to settle here, since a single Down is
            // what selects it. The click on cmdLock then brings in the payee checked below.
            ASSERT_EQ(w->cboAccounts->count(), 1);
            w->cboAccounts->setFocus();
            QTest::keyClick(w->cboAccounts, Qt::Key_Down);
            QTest::mouseClick(w->cmdLock, Qt::LeftButton);
            EXPECT_EQ(w->txtPayee->text(), QStringLiteral("BAYVIEW POWER AND LIGHT"));
            // The first voucher of the window is numbered by the clerk.
            orltest::typeInto(w->txtVoucher, QStringLiteral("2"));
            // Leaving the field pads the number typed to six digits, so "2" becomes 000002, the
            // number debitMemo later looks for.
            press(Qt::Key_Tab);
            EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("000002"));
            pick(w->cboType, QStringLiteral("NON-TRADE - UTILITIES"));
            pick(w->cboTerms, QStringLiteral("15 DAYS"));
            // Row 1 has to be the accrual before an amount is typed against it. The 185,400.00
            // settles it, and the window itself writes the two account lines, 2210 and 2010, that
            // are checked on the second tab.
            ASSERT_EQ(w->grdVoucher->GetText(1, 1), QStringLiteral("JV 000001")) << rows(w->grdVoucher);
            typeInCell(w->grdVoucher, 1, 5, QStringLiteral("185400"));
            clickTab(w->tabVoucher, 1);
            EXPECT_EQ(w->grdAccounts->GetText(1, 1) + u' ' + w->grdAccounts->GetText(2, 1), QStringLiteral("2210 2010"))
                << rows(w->grdAccounts);
            expectDrawn(w, QStringLiteral("06-ap-others"));
            QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
            QTest::mouseClick(w->cmdOption2, Qt::LeftButton);
        });
        choose(ap, {"mnuInvs", "mnuAPOthers"});
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(apLines(QStringLiteral("000002")), QStringLiteral("2210:1854000000:0,2010:0:1854000000"));
    }

    // The check voucher paying the supplier's voucher, its check drawn on the
    // Harbor Savings current account.
    void checkVoucher(BookWindow *cdb)
    {
        ui.expectModal(QStringLiteral("frmListCDB"), [&](QDialog *d) {
            auto *list = static_cast<frmListCDB *>(d);
            expectDrawn(list, QStringLiteral("08-check-vouchers"));
            // The entry window is expected from inside the list's own steps because it opens on
            // top of the list, at the Ctrl+N below. The list is closed only after the entry window
            // is done.
            ui.expectModal(QStringLiteral("frmChkVoucherEntry"), [&](QDialog *e) {
                auto *w = static_cast<frmChkVoucherEntry *>(e);
                orltest::typeInto(w->txtVendorID, QStringLiteral("V00001"));
                press(Qt::Key_Return);
                EXPECT_EQ(w->txtCVPayee->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
                // Exactly one voucher may be open for this supplier, the one apVoucher saved; a
                // second would make the choice of the first item uncertain.
                ASSERT_EQ(w->lvwVoucher->topLevelItemCount(), 1);
                w->lvwVoucher->setFocus();
                w->lvwVoucher->setCurrentItem(w->lvwVoucher->topLevelItem(0));
                // Ticking the voucher with Space raises a question about the check voucher's date,
                // so the answer No is registered before the key is pressed.
                ui.expectBox(QStringLiteral("as the Check Voucher date?"), orl::forms::No);
                QTest::keyClick(w->lvwVoucher->viewport(), Qt::Key_Space);
                QApplication::processEvents();
                EXPECT_EQ(w->lvwVoucher->topLevelItem(0)->checkState(0), Qt::Checked);
                // The amount to pay is what was credited to the supplier, 11,200.00 less the
                // 100.00 withheld.
                EXPECT_EQ(w->txtAmountAP->text(), QStringLiteral("11,100.00"));
                clickTab(w->tabVoucher, frmChkVoucherEntry::TabPayment);
                ui.expectModal(QStringLiteral("frmSearch"), pickListed(1, QStringLiteral("Harbor Savings Bank - Current")));
                QTest::mouseClick(w->cmdCashInBank, Qt::LeftButton);
                backTo(w);
                // The check number isn't typed: choosing the bank fills it in. The same number,
                // 100005, is what checkToTheBank prints, releases and clears, so it must change
                // there too if the demo books change.
                EXPECT_EQ(w->txtCheckNo->text(), QStringLiteral("100005"));
                EXPECT_EQ(QApplication::focusWidget(), w->txtCheckNo);
                for (int i = 0; i < 3; ++i)
                    press(Qt::Key_Tab);
                EXPECT_EQ(w->txtCheckPayee->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
                EXPECT_EQ(w->txtCheckAmount->text(), QStringLiteral("11,100.00"));
                clickTab(w->tabVoucher, frmChkVoucherEntry::TabJournal);
                expectDrawn(w, QStringLiteral("09-check-voucher"));
                ui.expectBox(QStringLiteral("Voucher successfully saved as 000005."));
                QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
                QTest::mouseClick(w->cmdOption2, Qt::LeftButton);
            });
            QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
            QApplication::processEvents();
            QTest::mouseClick(list->cmdClose, Qt::LeftButton);
        });
        choose(cdb, {"mnuCheck", "mnuChkPrepare"});
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // Payment turns the supplier's credit round: 2010 is debited with the 11,100.00 that
        // apVoucher credited, and the bank account 1020 is credited. In ten-thousandths both are
        // 111000000.
        EXPECT_EQ(cdbLines(QStringLiteral("000005")), QStringLiteral("2010:111000000:0,1020:0:111000000"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT CheckNo || '|' || Amount FROM CHECKS WHERE CVNo = '000005'")),
                  QStringLiteral("100005|111000000"));
    }

    // The bank's debit memo paying the power company's AP - Others voucher;
    // the window opens in its bank box.
    void debitMemo(BookWindow *cdb)
    {
        ui.expectModal(QStringLiteral("frmDebitMemo"), [&](QDialog *d) {
            auto *w = static_cast<frmDebitMemo *>(d);
            // The window must open with the focus in the bank box, because the Tab below is sent
            // to the focus widget, and leaving that box is what brings up the bank listing.
            ASSERT_EQ(QApplication::focusWidget(), w->txtBank);
            ui.expectModal(QStringLiteral("frmSearch"), pickListed(1, QStringLiteral("Harbor Savings Bank - Current")));
            press(Qt::Key_Tab);
            backTo(w);
            orltest::typeInto(w->txtVendorID, QStringLiteral("V00004"));
            press(Qt::Key_Tab);
            EXPECT_EQ(w->txtCVPayee->text(), QStringLiteral("BAYVIEW POWER AND LIGHT"));
            EXPECT_EQ(w->txtBank->text(), QStringLiteral("Harbor Savings Bank - Current"));
            // Row 1 must be the voucher saved by apOthers, so this step depends on that one having
            // run. Its full 185,400.00 is paid, which leaves 2010 with nothing open from the road.
            ASSERT_EQ(w->grdVoucher->GetText(1, 2), QStringLiteral("000002")) << rows(w->grdVoucher);
            typeInCell(w->grdVoucher, 1, 7, QStringLiteral("185400"));
            QTest::mouseClick(w->cmdNext1, Qt::LeftButton);
            QTest::mouseClick(w->cmdNext2, Qt::LeftButton);
            typeInCell(w->grdInvoice, 1, 1, QStringLiteral("BPL-2612"));
            QTest::mouseClick(w->cmdNext3, Qt::LeftButton);
            EXPECT_EQ(w->txtCVAmount->text(), QStringLiteral("185,400.00"));
            expectDrawn(w, QStringLiteral("10-debit-memo"));
            ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000001"));
            QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
            QTest::mouseClick(w->cmdOption2, Qt::LeftButton);
        });
        choose(cdb, {"mnuCheck", "mnuDebitMemo"});
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(cdbLines(QStringLiteral("DM000001")), QStringLiteral("2010:1854000000:0,1020:0:1854000000"));
        // The bank was chosen in a listing by its name; this checks that the choice was stored
        // with the voucher as the bank's ID and not only shown in the box.
        EXPECT_EQ(scalar(QStringLiteral("SELECT BankID FROM CDB WHERE CVNo = 'DM000001'")), QStringLiteral("1"));
    }

    // The check printed on its bank's layout, released to the supplier
    // against its receipt, and cleared by the bank at the month's end.
    void checkToTheBank(BookWindow *cdb)
    {
        // Each call registers one coming bank listing, so it has to be called anew before each
        // click on cmdCashInBank.
        const auto harbor = [this] {
            ui.expectModal(QStringLiteral("frmSearch"), pickListed(1, QStringLiteral("Harbor Savings Bank - Current")));
        };
        ui.expectModal(QStringLiteral("frmCheckRange"), [&](QDialog *d) {
            auto *w = static_cast<frmCheckRange *>(d);
            harbor();
            QTest::mouseClick(w->cmdCashInBank, Qt::LeftButton);
            backTo(w);
            // Both ends of the range are filled in once the bank is chosen, and both show the one
            // check drawn by checkVoucher.
            EXPECT_EQ(w->txtAPV[0]->text() + u'-' + w->txtAPV[1]->text(), QStringLiteral("100005-100005"));
            expectDrawn(w, QStringLiteral("11-check-range"));
            ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *v) {
                // The text is taken by rendering the current report again over the open
                // connection, not from the viewer's window. simplified() turns runs of spaces and
                // line breaks into single spaces, so the layout can't split the words looked for.
                const QString text = module1::CurrentReport->render(*module1::Connection).text().simplified();
                EXPECT_TRUE(text.contains(QStringLiteral("MERCADO MEDICAL SUPPLY"))) << text.toStdString();
                EXPECT_TRUE(text.contains(QStringLiteral("11,100.00"))) << text.toStdString();
                expectDrawn(v, QStringLiteral("12-check-printed"));
                // The viewer is modal, so it must be closed here for the click that opened it to
                // return.
                v->reject();
            });
            QTest::mouseClick(w->cmdOption[0], Qt::LeftButton);
            QTest::mouseClick(w->cmdOption[1], Qt::LeftButton);
        });
        choose(cdb, {"mnuCheck", "mnuChk1"});
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

        ui.expectModal(QStringLiteral("frmChkRelease"), [&](QDialog *d) {
            auto *w = static_cast<frmChkRelease *>(d);
            EXPECT_EQ(w->lblCaption->text(), QStringLiteral("Check Release"));
            harbor();
            QTest::mouseClick(w->cmdCashInBank, Qt::LeftButton);
            backTo(w);
            orltest::typeInto(w->txtCheckNum, QStringLiteral("100005"));
            press(Qt::Key_Return);
            EXPECT_EQ(w->txtPayee->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
            EXPECT_EQ(w->txtAmount->text(), QStringLiteral("11,100.00"));
            orltest::typeInto(w->txtORNo, QStringLiteral("OR-88121"));
            orltest::typeInto(w->txtReceivedby, QStringLiteral("Liza Mercado"));
            QTest::mouseClick(w->chkORDate, Qt::LeftButton);
            expectDrawn(w, QStringLiteral("13-check-release"));
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        });
        choose(cdb, {"mnuCheck", "mnuChk3"});
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

        ui.expectModal(QStringLiteral("frmSelectPeriodBank"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectPeriodBank *>(d);
            harbor();
            QTest::mouseClick(f->cmdCashInBank, Qt::LeftButton);
            backTo(f);
            // The clearing window opens from the period and bank dialog, at the click on
            // cmdOption[0] below, so it is expected only once the bank has been chosen there.
            ui.expectModal(QStringLiteral("frmCheckClear"), [&](QDialog *c) {
                auto *w = static_cast<frmCheckClear *>(c);
                EXPECT_EQ(w->lblDate->text(), QStringLiteral("Clearing Date: ") + monthEnd.toString(Qt::ISODate));
                orltest::typeInto(w->txtCheckNo, QStringLiteral("100005"));
                press(Qt::Key_Return);
                EXPECT_EQ(w->txtPayee->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
                expectDrawn(w, QStringLiteral("14-check-clear"));
                ui.expectBox(QStringLiteral("Update complete."));
                QTest::mouseClick(w->cmdClear, Qt::LeftButton);
                QTest::mouseClick(w->cmdClose, Qt::LeftButton);
            });
            QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        });
        choose(cdb, {"mnuEnter", "mnuRecon0"});
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // One row shows the result of all three steps: printed, released, and cleared on the last
        // day of the month. On a day in June the text ends in 06-30.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Printed || '|' || Released || '|' || Date_Cleared FROM CHECKS "
                                        "WHERE CVNo = '000005'")),
                  QStringLiteral("1|1|") + monthEnd.toString(Qt::ISODate));
    }

    // Every document of a posting list ticked and posted.
    template <class List>
    void postAll(const QString &list, const std::function<void()> &open)
    {
        // List may be any dialog with lvwList, chkAll, cmdPost and cmdClose under those names; the
        // cast is unchecked, so the type given must match the dialog's name. `open` picks the menu
        // item and runs only after the dialog is expected.
        ui.expectModal(list, [&](QDialog *d) {
            auto *w = static_cast<List *>(d);
            EXPECT_GT(w->lvwList->topLevelItemCount(), 0) << list.toStdString();
            expectDrawn(w, QStringLiteral("15-post-") + list);
            QTest::mouseClick(w->chkAll, Qt::LeftButton);
            ui.expectBox(QStringLiteral("All selected vouchers have been posted successfully."));
            QTest::mouseClick(w->cmdPost, Qt::LeftButton);
            // Posted documents leave the list, so an empty list after posting shows that each one
            // ticked was taken, those of the demo books as well as the road's.
            EXPECT_EQ(w->lvwList->topLevelItemCount(), 0) << list.toStdString();
            QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        });
        open();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }

    // The month closed in a book's Period Selection dialog.
    void closeMonth(const QString &question, const QString &told, const std::function<void()> &open)
    {
        ui.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
            auto *w = static_cast<frmEntPeriod *>(d);
            // The dialog must offer the current month by itself; the road doesn't set the period
            // and would otherwise close another month.
            EXPECT_EQ(w->dtpPeriod->date().toString(QStringLiteral("yyyyMM")), today.toString(QStringLiteral("yyyyMM")));
            // Two boxes come in this order: the question, answered Yes, and then the word that the
            // month is closed. Both are registered before the click that raises them.
            ui.expectBox(question, orl::forms::Yes).expectBox(told);
            QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
            // The dialog may already have closed itself after the work, so the second button is
            // clicked only while the window still shows.
            if (w->isVisible())
                QTest::mouseClick(w->cmdOption1, Qt::LeftButton);
        });
        open();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }

    // An account the road writes to: what the road enters, in cents, and
    // what the books hold before it, read at the start.
    struct Account {
        const char *code;
        // These are whole cents, and the test turns them into Money by a factor of 100, since
        // Money's raw unit is a ten-thousandth: 100.00 is 10000 cents and 1000000 raw.
        qint64 debits, credits;
        QString title;
        Money before, demoDebits, demoCredits;
    };
    // The ledger before the month, and the month's lines of every book's
    // documents, as they stand when the road starts.
    void readTheBooks()
    {
        // A period is kept as yyyyMM text, where the order of the text is the order of time, so
        // Period < ? finds the earlier months. This must run before the road saves its first
        // voucher, or the road's own amounts would be counted twice in the expected figures.
        const QString month = today.toString(QStringLiteral("yyyyMM"));
        for (Account &a : accounts) {
            const QString code = QString::fromLatin1(a.code);
            a.title = scalar(QStringLiteral("SELECT Description FROM ACCTCODE WHERE Code = ?"), {code});
            // The opening balance is the sum of debits less credits of all earlier periods,
            // together with this month's rows of batch types FB and BB. A credit balance comes out
            // negative.
            orl::db::Recordset gl = module1::Connection->Open(
                QStringLiteral("SELECT Debit, Credit FROM GL WHERE Code = ? AND (Period < ? OR (Period = ? AND "
                               "BatchType IN ('FB', 'BB')))"),
                {code, month, month});
            for (; !gl.eof(); gl.MoveNext())
                a.before += gl.money(QStringLiteral("Debit")) - gl.money(QStringLiteral("Credit"));
            // Five books are read in one query, each by the period of its header and without
            // cancelled documents; CDB lines can also be cancelled one by one. UNION ALL is
            // needed, as a plain UNION would merge two lines with equal amounts into one and lose
            // money. The parameters are the month and the code, once for each book.
            orl::db::Recordset rs = module1::Connection->Open(
                QStringLiteral(
                    "SELECT d.Debit, d.Credit FROM AP h JOIN APDT d ON d.Voucher = h.Voucher WHERE h.Period = ? AND "
                    "h.Cancelled = 0 AND COALESCE(NULLIF(d.Code, ''), d.Acct) = ? "
                    "UNION ALL SELECT d.Debit, d.Credit FROM CDB h JOIN CDBDT d ON d.CVNo = h.CVNo WHERE h.Period = ? "
                    "AND h.Cancelled = 0 AND d.Cancelled = 0 AND d.Code = ? "
                    "UNION ALL SELECT d.Debit, d.Credit FROM JV h JOIN JVDT d ON d.Batch = h.Batch WHERE h.Period = ? "
                    "AND h.Cancelled = 0 AND COALESCE(NULLIF(d.Code, ''), d.Acct) = ? "
                    "UNION ALL SELECT d.Debit, d.Credit FROM CRB h JOIN CRBDT d ON d.Batch = h.Batch WHERE h.Period = ? "
                    "AND h.Cancelled = 0 AND COALESCE(NULLIF(d.Code, ''), d.Acct) = ? "
                    "UNION ALL SELECT d.Debit, d.Credit FROM AR h JOIN ARDT d ON d.Batch = h.Batch WHERE h.Period = ? "
                    "AND h.Cancelled = 0 AND COALESCE(NULLIF(d.Code, ''), d.Acct) = ?"),
                {month, code, month, code, month, code, month, code, month, code});
            for (; !rs.eof(); rs.MoveNext()) {
                a.demoDebits += rs.money(QStringLiteral("Debit"));
                a.demoCredits += rs.money(QStringLiteral("Credit"));
            }
        }
    }
    // An amount as the trial balance prints it.
    static QString amount(Money m)
    {
        // The commas go in from the right, three digits at a time. In 1234567.00 the point is at
        // 7, so commas go in at 4 and at 1, which gives 1,234,567.00. The sign is taken off first,
        // since -100.00 would otherwise become -,100.00.
        QString digits = m.toFixed(2);
        const bool negative = digits.startsWith(u'-');
        if (negative)
            digits.remove(0, 1);
        for (qsizetype at = digits.indexOf(u'.') - 3; at > 0; at -= 3)
            digits.insert(at, u',');
        return negative ? u'-' + digits : digits;
    }

    // The digit mark splits pesos from cents, so 11100'00 is 11,100.00. Debits and credits over
    // the table must be equal, here 393,100.00 each. An amount changed in one of the steps above
    // has to be changed here too.
    std::vector<Account> accounts = {
        {"1020", 0, 11100'00 + 185400'00, {}, {}, {}, {}},    // the check and the debit memo
        {"1210", 10000'00, 0, {}, {}, {}, {}},                 // the supplier's invoice
        {"1310", 1200'00, 0, {}, {}, {}, {}},                  // its VAT
        {"2105", 0, 100'00, {}, {}, {}, {}},                   // 1 % withheld
        {"2010", 11100'00 + 185400'00, 11100'00 + 185400'00, {}, {}, {}, {}},   // both vouchers, both paid
        {"2210", 185400'00, 0, {}, {}, {}, {}},                // the accrual settled
    };

    QTemporaryDir dir;
    orl::db::ServerAddress server;
    orltest::ParametersScope parameters;
    // Taken when the fixture is built, before module1::Main can replace the pointer, so that
    // TearDown can put the old one back.
    clsUserAccess *userAccessBefore = module1::UserAccess;
    orltest::UiDriver ui;
    // The day is read once, so every expected period and date in the test comes from the same day.
    const QDate today = QDate::currentDate();
    // Going to the first of the month before adding a month avoids short months: from 31 January
    // it goes to 1 January, 1 February and back to 31 January.
    const QDate monthEnd = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
};

TEST_F(MainRoad, FromTheFirstStartToTheMonthsTrialBalance)
{
    // A fatal assertion inside a helper ends only the helper. The wrapper ends the whole test as
    // well, since each later step needs the documents left by the one before.
    ASSERT_NO_FATAL_FAILURE(firstStart());
    readTheBooks();
    BookWindow *ap = openBook(mainWindow()->cmdAP, "frmAP");
    ASSERT_NE(ap, nullptr);
    expectDrawn(mainWindow(), QStringLiteral("04-ap-book"));
    ASSERT_NO_FATAL_FAILURE(apVoucher(ap));
    ASSERT_NO_FATAL_FAILURE(apOthers(ap));

    BookWindow *cdb = openBook(mainWindow()->cmdCDB, "frmCDB");
    ASSERT_NE(cdb, nullptr);
    expectDrawn(mainWindow(), QStringLiteral("07-cdb-book"));
    ASSERT_NO_FATAL_FAILURE(checkVoucher(cdb));
    ASSERT_NO_FATAL_FAILURE(debitMemo(cdb));
    ASSERT_NO_FATAL_FAILURE(checkToTheBank(cdb));

    // Posted in each book, then each book's month closed into the ledger.
    ASSERT_NO_FATAL_FAILURE(postAll<frmChecklistCDB>(QStringLiteral("frmChecklistCDB"), [&] { choose(cdb, {"mnuCheck", "mnuPost"}); }));
    // The close follows the posting of the same book, and the pair is repeated for AP and the
    // journal before the General Ledger is prepared from them.
    ASSERT_NO_FATAL_FAILURE(closeMonth(QStringLiteral("can no longer be edited after closing"),
                                       QStringLiteral("The month has been closed."),
                                       [&] { choose(cdb, {"mnuCheck", "mnuChk9"}); }));
    // The AP book was opened first and lies behind the check book by now. It is brought to the
    // front through its MDI subwindow, because its menus are worked by mouse and keys.
    mainWindow()->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(ap->parentWidget()));
    ASSERT_NO_FATAL_FAILURE(postAll<journals::PostingChecklist>(QStringLiteral("frmChecklistAP"), [&] { choose(ap, {"mnuInvs", "mnuPost"}); }));
    ASSERT_NO_FATAL_FAILURE(closeMonth(QStringLiteral("can no longer be edited after closing"),
                                       QStringLiteral("The month has been closed."),
                                       [&] { choose(ap, {"mnuInvs", "mnuInv7"}); }));
    // This book is a frmGeneral and is not reached through the lookup by control names, so its
    // menu paths below are built from the window's own actions.
    auto *jv = openBook<frmGeneral>(mainWindow()->cmdJV, "frmGeneral");
    ASSERT_NE(jv, nullptr);
    expectDrawn(mainWindow(), QStringLiteral("16-journal-vouchers"));
    ASSERT_NO_FATAL_FAILURE(postAll<journals::PostingChecklist>(QStringLiteral("frmChecklistBatch"),
                                    [&] { choose(jv, {jv->mnuEntry->menuAction(), jv->mnuPost}); }));
    ASSERT_NO_FATAL_FAILURE(closeMonth(QStringLiteral("About to close the month ending"),
                                       QStringLiteral("The month has been closed."),
                                       [&] { choose(jv, {jv->mnuEntry->menuAction(), jv->mnuEnter[4]}); }));

    // The month prepared in the General Ledger, and its trial balance.
    BookWindow *gl = openBook(mainWindow()->cmdGL, "frmGL");
    ASSERT_NE(gl, nullptr);
    expectDrawn(mainWindow(), QStringLiteral("17-general-ledger"));
    ui.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
        auto *w = static_cast<frmEntPeriod *>(d);
        EXPECT_EQ(w->dtpPeriod->date().toString(QStringLiteral("yyyyMM")), today.toString(QStringLiteral("yyyyMM")));
        expectDrawn(w, QStringLiteral("18-financial-report-preparation"));
        ui.expectBox(QStringLiteral("Financial Report Preparation Completed."));
        QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
        if (w->isVisible())
            QTest::mouseClick(w->cmdOption1, Qt::LeftButton);
    });
    choose(gl, {"mnuEntry", "mnuEnter(0)"});
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    QString trialBalance;
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *v) {
        // The text is kept outside the lambda because the figures are compared only after the
        // viewer has closed.
        trialBalance = module1::CurrentReport->render(*module1::Connection).text();
        expectDrawn(v, QStringLiteral("19-trial-balance"));
        v->reject();
    });
    choose(gl, {"mnuReports", "mnuReport1", "mnuTrialBalance2"});
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Each account the road wrote to: the balance before the month, the
    // month's debits and credits (the demo books' own and the road's), and
    // the balance after, on its side.
    const QString text = trialBalance.simplified();
    for (const Account &a : accounts) {
        SCOPED_TRACE(a.code);
        // The expected movement is what the demo books already held for the month plus what the
        // road entered, with cents times 100 giving Money's raw unit.
        const Money debits = a.demoDebits + Money::fromRaw(a.debits * 100),
                    credits = a.demoCredits + Money::fromRaw(a.credits * 100);
        // Debit less credit, so a positive result belongs in the debit column and a negative one,
        // with its sign turned, in the credit column. The other column shows zero.
        const Money after = a.before + debits - credits;
        // The whole line is compared, so a figure in the wrong column fails as well. With no
        // earlier balance and no demo lines, 2105 would read after its title: 0.00 0.00 100.00
        // 0.00 100.00.
        const QString line = QStringList{QString::fromLatin1(a.code), a.title, amount(a.before), amount(debits),
                                         amount(credits), amount(after.raw() > 0 ? after : Money()),
                                         amount(after.raw() < 0 ? -after : Money())}
                                 .join(u' ');
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << trialBalance.toStdString();
    }
    // And the month balances.
    const QRegularExpression total(QStringLiteral("Total ([0-9,.]+) ([0-9,.]+) ([0-9,.]+) ([0-9,.]+)"));
    // The pattern takes the first "Total" followed by four figures. The first two are the month's
    // debits and credits, the last two the debit and credit balances, and each pair must be equal.
    // They are compared as printed text, so no rounding can hide a difference.
    const QRegularExpressionMatch m = total.match(text);
    ASSERT_TRUE(m.hasMatch()) << trialBalance.toStdString();
    EXPECT_EQ(m.captured(1), m.captured(2));
    EXPECT_EQ(m.captured(3), m.captured(4));

    // The last check reads the books themselves and not the report. The faults are listed in the
    // message only when there are some, as the streamed part is evaluated only on failure.
    EXPECT_TRUE(orltest::booksFaults(*module1::Connection).isEmpty())
        << orltest::booksFaults(*module1::Connection).join(u'\n').toStdString();
}

} // namespace orltest_test_main_road
