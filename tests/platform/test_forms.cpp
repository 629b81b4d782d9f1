#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_forms {

// A small entry form: a code that must not be empty, a name, OK and Cancel.
struct Form {
    QWidget window;
    QLineEdit *code = new QLineEdit(&window);
    QLineEdit *name = new QLineEdit(&window);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &window);
    QPushButton *cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    int okClicks = 0, cancelClicks = 0, checks = 0;

    Form()
    {
        auto *l = new QVBoxLayout(&window);
        for (QWidget *w : {static_cast<QWidget *>(code), static_cast<QWidget *>(name), static_cast<QWidget *>(ok),
                           static_cast<QWidget *>(cancel)})
            l->addWidget(w);
        orl::forms::installInputHooks();
        orl::forms::setValidator(code, [this](bool &cancelMove) {
            ++checks;
            if (code->text().isEmpty()) {
                orl::forms::MsgBox(QStringLiteral("Please enter the code."));
                cancelMove = true;
            }
        });
        orl::forms::setCausesValidation(cancel, false);
        orl::forms::enterMovesNext(code);
        orl::forms::setKeyFilter(code, [](QChar c) { return c == u'\'' ? QChar() : c.toUpper(); });
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelClicks; });
        window.show();
        QApplication::setActiveWindow(&window);
        code->setFocus();
        QApplication::processEvents();
    }
};

TEST(FormsInput, ARefusedCheckKeepsTheFocusAndSwallowsTheClick)
{
    orltest::UiDriver ui;
    Form f;
    ui.expectBox(QStringLiteral("Please enter the code."));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    EXPECT_EQ(f.okClicks, 0);
    EXPECT_TRUE(f.code->hasFocus());
    EXPECT_TRUE(ui.done());

    // Cancel does not cause validation: its click happens, no check runs.
    const int before = f.checks;
    QTest::mouseClick(f.cancel, Qt::LeftButton);
    EXPECT_EQ(f.cancelClicks, 1);
    EXPECT_EQ(f.checks, before);
}

TEST(FormsInput, EnterMovesOnAfterAPassingCheckAndKeysAreFiltered)
{
    orltest::UiDriver ui;
    Form f;
    f.code->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(f.code, QStringLiteral("ab'c"));
    EXPECT_EQ(f.code->text(), QStringLiteral("ABC"));
    QTest::keyClick(f.code, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f.name->hasFocus());
    EXPECT_GE(f.checks, 1);
    QTest::mouseClick(f.ok, Qt::LeftButton);
    EXPECT_EQ(f.okClicks, 1);

    // An empty code refuses the Enter move too.
    f.code->setFocus();
    f.code->clear();
    QApplication::processEvents();
    ui.expectBox(QStringLiteral("Please enter the code."));
    QTest::keyClick(f.code, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f.code->hasFocus());
    EXPECT_TRUE(ui.done());
}

// A form that sets a field's check again, also from inside the check that
// runs, keeps only the newest, and the field frees it once when it goes.
// A paste into a one-line box keeps no line breaks, controls or marks that
// reorder what is shown after them; it is the user's edit, so the box's
// check is due.
TEST(FormsInput, APasteIntoAOneLineBoxKeepsNoControlsOrReorderingMarks)
{
    orltest::UiDriver ui;
    Form f;
    f.code->setText(QStringLiteral("A"));
    f.name->setFocus();
    QApplication::processEvents();
    int edits = 0;
    QObject::connect(f.name, &QLineEdit::textEdited, [&] { ++edits; });
    const struct {
        const char *name;
        QString pasted, kept;
    } rows[] = {
        {"a TIN with a right-to-left override", QStringLiteral("123-456\u202E-789"), QStringLiteral("123-456-789")},
        {"isolates and embeddings", QStringLiteral("\u2066A\u2069B\u202AC\u202CD\u2067\u2068"), QStringLiteral("ABCD")},
        {"lines, tabs and escapes", QStringLiteral("ONE\r\nTWO\tTHREE\x1B\x7F"), QStringLiteral("ONETWOTHREE")},
        {"a plain text", QStringLiteral("Juan Dela Cruz"), QStringLiteral("Juan Dela Cruz")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        f.name->clear();
        edits = 0;
        QGuiApplication::clipboard()->setText(row.pasted);
        QTest::keySequence(f.name, QKeySequence::Paste);
        EXPECT_EQ(f.name->text(), row.kept);
        EXPECT_GE(edits, 1);
    }
}

// The same text put in by the other roads a person takes: the context
// menu's Paste and a drop from outside the box. Each keeps what the paste
// key keeps, at the cursor or where it was dropped, as the user's edit.
TEST(FormsInput, TheContextMenusPasteAndADropKeepWhatThePasteKeyKeeps)
{
    orltest::UiDriver ui;
    Form f;
    f.code->setText(QStringLiteral("A"));
    f.name->setFocus();
    QApplication::processEvents();
    int edits = 0;
    QObject::connect(f.name, &QLineEdit::textEdited, [&] { ++edits; });
    const QString outside = QStringLiteral("123-456\u202E-789\r\n");
    const struct {
        const char *name;
        std::function<void()> put;
        QString kept;
    } roads[] = {
        {"the context menu's Paste",
         [&] {
             QGuiApplication::clipboard()->setText(outside);
             f.name->setText(QStringLiteral("TIN "));
             f.name->setCursorPosition(4);
             QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5), f.name->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(f.name, &menuAsked);
             QMenu *menu = f.name->findChild<QMenu *>();
             ASSERT_NE(menu, nullptr);
             QAction *paste = nullptr;
             for (QAction *a : menu->actions())
                 if (QString(a->text()).remove(u'&').startsWith(QStringLiteral("Paste")))
                     paste = a;
             ASSERT_NE(paste, nullptr);
             paste->trigger();
             menu->close();
         },
         QStringLiteral("TIN 123-456-789")},
        {"a drop from another program",
         [&] {
             f.name->setText(QStringLiteral("TIN "));
             auto *mime = new QMimeData;
             mime->setText(outside);
             const QPointF end(f.name->width() - 2, f.name->height() / 2.0);
             // A drop reaches the box that took the drag on entering.
             QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(f.name, &enter);
             ASSERT_TRUE(enter.isAccepted());
             QDropEvent drop(end, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(f.name, &drop);
             EXPECT_TRUE(drop.isAccepted());
             delete mime;
         },
         QStringLiteral("TIN 123-456-789")},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        edits = 0;
        road.put();
        QApplication::processEvents();
        EXPECT_EQ(f.name->text(), road.kept);
        EXPECT_GE(edits, 1);
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST(FormsInput, ANewCheckReplacesTheOldOne)
{
    orltest::UiDriver ui;
    int first = 0, second = 0;
    {
        Form f;
        orl::forms::setValidator(f.code, [&f, &first, &second](bool &) {
            ++first;
            orl::forms::setValidator(f.code, [&second](bool &) { ++second; });
        });
        f.code->setText(QStringLiteral("A"));
        QTest::mouseClick(f.ok, Qt::LeftButton);
        f.code->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(f.ok, Qt::LeftButton);
        EXPECT_EQ(f.checks, 0);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(f.okClicks, 2);
    }
    EXPECT_TRUE(ui.done());
}

TEST(FormsSeam, BoxesCarryTheProgramTitleAndTheEndIsSeen)
{
    orltest::UiDriver ui;
    ui.expectBox(QStringLiteral("Are you sure"), orl::forms::Yes);
    EXPECT_EQ(orl::forms::MsgBox(QStringLiteral("Are you sure you want to exit?"), orl::forms::YesNo,
                                 orl::forms::Icon::Question),
              orl::forms::Yes);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Orlanbrooke"));
    ui.expectInput(QStringLiteral("Reason"), QStringLiteral("typed"));
    EXPECT_EQ(orl::forms::InputBox(QStringLiteral("Reason")), QStringLiteral("typed"));
    EXPECT_THROW(orl::forms::EndProgram(1), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
}

} // namespace orltest_test_forms
