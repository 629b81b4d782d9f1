// A save checks every field it stores, whichever way the user reached it:
// a small entry window driven by real keys and clicks, one row per path.
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_field_checks {

// The validators show these texts and the rows expect the same constants, so a reworded message
// needs changing in one place.
const QString kNoItem = QStringLiteral("Item does not exists.");
const QString kBadRate = QStringLiteral("Rate must be from 0 to 100.");

// A code-table window in small: a list page, the entry page with a vendor
// code and its "..." listing, a second page with a rate; Save, Cancel, Close.
struct Form {
    // Declared first because members are initialised in this order and the tabs and buttons below
    // take its address as parent. It also owns them, so nothing here is deleted by hand.
    QDialog window;
    QTabWidget *tabs = new QTabWidget(&window);
    // The three pages start without a parent; addTab in the constructor hands them over to the tab
    // widget.
    QWidget *listPage = new QWidget;
    QWidget *editPage = new QWidget;
    QWidget *morePage = new QWidget;
    QLineEdit *search = new QLineEdit(listPage);
    QLineEdit *code = new QLineEdit(editPage);
    QPushButton *lookup = new QPushButton(QStringLiteral("..."), editPage);
    QLineEdit *rate = new QLineEdit(morePage);
    QPushButton *save = new QPushButton(QStringLiteral("&Save"), &window);
    QPushButton *cancel = new QPushButton(QStringLiteral("&Cancel"), &window);
    QPushButton *close = new QPushButton(QStringLiteral("C&lose"), &window);
    // One entry per save that passed its checks, as code/rate: code V2 with an empty rate gives
    // "V2/".
    QStringList written;
    bool cancelled = false;

    Form()
    {
        new QVBoxLayout(listPage);
        listPage->layout()->addWidget(search);
        new QVBoxLayout(editPage);
        editPage->layout()->addWidget(code);
        editPage->layout()->addWidget(lookup);
        new QVBoxLayout(morePage);
        morePage->layout()->addWidget(rate);
        tabs->addTab(listPage, QStringLiteral("List"));
        tabs->addTab(editPage, QStringLiteral("Entry"));
        tabs->addTab(morePage, QStringLiteral("More"));
        auto *l = new QVBoxLayout(&window);
        for (QWidget *w : {static_cast<QWidget *>(tabs), static_cast<QWidget *>(save), static_cast<QWidget *>(cancel),
                           static_cast<QWidget *>(close)})
            l->addWidget(w);
        // Return pressed in a line edit of a dialog clicks the default button, which the Enter row
        // depends on.
        save->setDefault(true);

        // Accepts V1, V2 or nothing, ignoring case and outer blanks: "v2" passes and is rewritten
        // as "V2", while "zz" is refused and stays in the box as typed.
        orl::forms::setValidator(code, [this](bool &refused) {
            // An empty code is left to the save's own completeness check.
            const QString typed = code->text().trimmed().toUpper();
            if (!typed.isEmpty() && typed != QStringLiteral("V1") && typed != QStringLiteral("V2")) {
                orl::forms::MsgBox(kNoItem);
                refused = true;
                return;
            }
            code->setText(typed);
        });
        orl::forms::setLookupButton(code, lookup);
        // An empty rate passes, and so do both ends of the range; text that is no number is
        // refused with the same message as 150.
        orl::forms::setValidator(rate, [this](bool &refused) {
            bool ok = false;
            const double r = rate->text().toDouble(&ok);
            if (!rate->text().isEmpty() && (!ok || r < 0 || r > 100)) {
                orl::forms::MsgBox(kBadRate);
                refused = true;
            }
        });
        // Both buttons must work while a refused code is still in its box; otherwise the user
        // could not leave without first correcting it.
        orl::forms::setCausesValidation(cancel, false);
        orl::forms::setCausesValidation(close, false);

        QObject::connect(lookup, &QPushButton::clicked, [this] {
            // The rows find this dialog by its object name and answer in place of the user: they
            // set the "picked" property and then accept, or just reject.
            QDialog listing(&window);
            listing.setObjectName(QStringLiteral("frmListing"));
            // Only an accepted listing replaces the code and marks it as checked. After a rejected
            // one the typed text stays and its check is still due, which a row asserts with
            // isPending.
            if (orl::forms::ShowModal(&listing) == QDialog::Accepted) {
                code->setText(listing.property("picked").toString());
                orl::forms::markValidated(code);
            }
        });
        // The save runs the due checks itself, because a field may still be unchecked when the
        // click arrives. A refusal returns before anything is added to written.
        QObject::connect(save, &QPushButton::clicked, [this] {
            if (!orl::forms::validateFields(&window))
                return;
            written << code->text() + QLatin1Char('/') + rate->text();
        });
        QObject::connect(cancel, &QPushButton::clicked, [this] {
            cancelled = true;
            // Cancel keeps the window open and goes back to the list page, which is why a row can
            // click the search box afterwards.
            tabs->setCurrentIndex(0);
        });
        QObject::connect(close, &QPushButton::clicked, [this] { window.reject(); });

        window.show();
        window.activateWindow();
        // The key helper sends to the application's focus widget, which exists only while a window
        // of the program is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The entry page has to be showing before its code box can take the focus.
        tabs->setCurrentIndex(1);
        code->setFocus();
        QApplication::processEvents();
    }
};

void settle()
{
    // An access key presses its button for a moment before it clicks.
    QTest::qWait(200);
    QApplication::processEvents();
}

void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // Goes to whichever widget has the focus, not to a named box, so a row must place the focus
    // first; typeInto does that.
    QTest::keyClick(QApplication::focusWidget(), k, m);
    settle();
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    settle();
}

void clickTab(QTabWidget *tabs, int index)
{
    // A real click at the middle of the tab, instead of setCurrentIndex, so that the page changes
    // the way it does for a user.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    settle();
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    QApplication::processEvents();
    // Selecting everything lets the typed keys replace the old text. Keys count as the user's
    // edit, whereas setText does not, and the row with the code ZZ rests on that difference.
    box->selectAll();
    QTest::keyClicks(box, text);
}

TEST(FieldChecks, EveryPathToSaveChecksTheFieldOnceAndCancelOrCloseNever)
{
    struct Row {
        const char *path;
        std::function<void(Form &, orltest::UiDriver &)> act;
        int boxes;                     // messages shown, each one expected in turn
        QStringList written;           // what the save stored
        // A pointer to member, because the table is built before any Form exists; each row's own
        // form is applied to it later.
        QLineEdit *Form::*focus;       // where the focus ends, nullptr: not asserted
        bool closed = false;
    };
    const Row rows[] = {
        {"Tab onto the lookup button",
         [](Form &f, orltest::UiDriver &ui) {
             typeInto(f.code, QStringLiteral("zz"));
             // Announced before the key is sent, since the box appears while the key is being
             // handled.
             ui.expectBox(kNoItem);
             key(Qt::Key_Tab);
         },
         1, {}, &Form::code},
        {"lookup clicked, listing cancelled, Save clicked",
         [](Form &f, orltest::UiDriver &ui) {
             typeInto(f.code, QStringLiteral("zz"));
             ui.expectModal(QStringLiteral("frmListing"), [](QDialog *d) { d->reject(); });
             // No box is announced here: clicking the lookup must open the listing without
             // checking "zz" first, unlike tabbing onto the same button.
             click(f.lookup);
             EXPECT_TRUE(orl::forms::isPending(f.code));
             ui.expectBox(kNoItem);
             click(f.save);
         },
         1, {}, &Form::code},
        {"lookup clicked, a code picked, Save clicked",
         [](Form &f, orltest::UiDriver &ui) {
             // "v" is no valid code, so a check of the typed text would show a box. The row
             // expects none, because the picked V2 replaces it.
             typeInto(f.code, QStringLiteral("v"));
             ui.expectModal(QStringLiteral("frmListing"), [](QDialog *d) {
                 d->setProperty("picked", QStringLiteral("V2"));
                 d->accept();
             });
             click(f.lookup);
             click(f.save);
         },
         0, {QStringLiteral("V2/")}, nullptr},
        {"Alt+S with the focus in the field",
         [](Form &f, orltest::UiDriver &ui) {
             typeInto(f.code, QStringLiteral("zz"));
             ui.expectBox(kNoItem);
             key(Qt::Key_S, Qt::AltModifier);
         },
         1, {}, &Form::code},
        {"second click on Save after a refusal",
         [](Form &f, orltest::UiDriver &ui) {
             typeInto(f.code, QStringLiteral("zz"));
             ui.expectBox(kNoItem);
             click(f.save);
             // A refusal does not count as a finished check: the unchanged "zz" is asked about
             // again, so two boxes are expected.
             ui.expectBox(kNoItem);
             click(f.save);
         },
         2, {}, &Form::code},
        {"Enter on the default button",
         [](Form &f, orltest::UiDriver &ui) {
             typeInto(f.code, QStringLiteral("zz"));
             ui.expectBox(kNoItem);
             key(Qt::Key_Return);
         },
         1, {}, &Form::code},
        {"refused rate left on a page no longer shown, Alt+S",
         [](Form &f, orltest::UiDriver &ui) {
             clickTab(f.tabs, 2);
             typeInto(f.rate, QStringLiteral("150"));
             // Changing the page with 150 in the rate shows no box and is not held back. The check
             // stays due until Save, which must then bring page 2 to the front again.
             clickTab(f.tabs, 1);
             EXPECT_EQ(f.tabs->currentIndex(), 1);
             ui.expectBox(kBadRate);
             key(Qt::Key_S, Qt::AltModifier);
             EXPECT_EQ(f.tabs->currentIndex(), 2);
         },
         1, {}, &Form::rate},
        {"a code the window set itself, Save clicked",
         [](Form &f, orltest::UiDriver &) {
             typeInto(f.code, QStringLiteral("v2"));
             clickTab(f.tabs, 2);
             typeInto(f.rate, QStringLiteral("5"));
             // The validator would refuse ZZ, yet Save is expected to store "ZZ/5" without a box:
             // a value set by the program is not the user's edit.
             f.code->setText(QStringLiteral("ZZ"));
             click(f.save);
         },
         0, {QStringLiteral("ZZ/5")}, nullptr},
        {"Cancel clicked after a refusal",
         [](Form &f, orltest::UiDriver &ui) {
             typeInto(f.code, QStringLiteral("zz"));
             ui.expectBox(kNoItem);
             key(Qt::Key_Tab);
             click(f.cancel);
             EXPECT_TRUE(f.cancelled);
             // Moving on to another field after Cancel must not bring up the old refusal; the one
             // box counted comes from the Tab.
             click(f.search);
         },
         1, {}, nullptr},
        {"Alt+C after a refusal, then Close",
         [](Form &f, orltest::UiDriver &ui) {
             typeInto(f.code, QStringLiteral("zz"));
             ui.expectBox(kNoItem);
             key(Qt::Key_Tab);
             // Alt+C belongs to Cancel alone, as Close has its access key on the letter l.
             key(Qt::Key_C, Qt::AltModifier);
             EXPECT_TRUE(f.cancelled);
             click(f.close);
         },
         1, {}, nullptr, true},
        {"Close clicked after a refusal",
         [](Form &f, orltest::UiDriver &ui) {
             typeInto(f.code, QStringLiteral("zz"));
             ui.expectBox(kNoItem);
             key(Qt::Key_Tab);
             click(f.close);
         },
         1, {}, nullptr, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path);
        // A new driver and form for each row, so no due check or counted message carries over. The
        // driver comes first and therefore outlives the form.
        orltest::UiDriver ui;
        Form f;
        row.act(f, ui);
        settle();
        // done() catches an announced box that never came, and the count below catches one that
        // nobody announced.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(int(ui.boxes().size()), row.boxes);
        EXPECT_EQ(f.written, row.written);
        if (row.focus) {
            // The window's focus: after a modal listing it may not be active again.
            EXPECT_EQ(f.window.focusWidget(), f.*row.focus);
        }
        EXPECT_EQ(f.window.isVisible(), !row.closed);
    }
}

} // namespace orltest_test_field_checks
