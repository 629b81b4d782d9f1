#pragma once
// Every look-up box of a window, found through its "..." button, against the
// keys that leave a typed code or name: Enter and Tab. A box is the one-line
// box beside its "...". Each box of a window has a row saying what it takes:
// a list of texts typed one after the other (a code, a name where the box
// takes one, then another, so that the second look-up of a box is seen),
// each with the listing it opens and what the box and the window show after
// it. A "..." added to a window is a box without a row, and fails the table.
#include "controls/SearchListing.h"
#include "controls/ctlGrid.h"
#include "support/UiDriver.h"
#include "support/WindowTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orltest {

struct FoundLookup {
    QLineEdit *box = nullptr;
    QPushButton *button = nullptr;
};

inline void bringLookupForward(QWidget *w)
{
    for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(p))
            stack->setCurrentWidget(child);
    QApplication::processEvents();
}

inline bool insideAGrid(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<ctlGrid *>(p))
            return true;
    return false;
}

// The "..." buttons of the window outside its grids (a grid's cell has its
// own), each with the box on its left on the same line.
inline std::vector<FoundLookup> lookupBoxes(QWidget *window)
{
    std::vector<FoundLookup> out;
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (b->text() != QLatin1String("...") || insideAGrid(b))
            continue;
        bringLookupForward(b);
        // A "..." the window's mode hides is no box a person can use.
        if (!b->isVisibleTo(window))
            continue;
        const QRect br(b->mapTo(window, QPoint(0, 0)), b->size());
        QLineEdit *best = nullptr;
        int gap = INT_MAX;
        for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
            if (insideAGrid(e) || !e->isVisibleTo(window) || e->parentWidget() != b->parentWidget())
                continue;
            const QRect er(e->mapTo(window, QPoint(0, 0)), e->size());
            const int middle = er.center().y();
            if (middle < br.top() || middle > br.bottom() || er.right() > br.left() + 2)
                continue;
            if (br.left() - er.right() < gap) {
                gap = br.left() - er.right();
                best = e;
            }
        }
        out.push_back({best, b});
    }
    return out;
}

// One text typed into the box and left by the key.
struct LookupStep {
    QString typed;
    // The listing it opens (its object name) and how a person answers it;
    // no listing may open when `listing` is empty.
    QString listing;
    std::function<void(QDialog *)> answer = {};
    // The box's text afterwards and what the window shows (the row's `shows`).
    QString box;
    QString shown;
    // Message boxes that come up, in order, each answered OK (a refusal).
    QStringList boxes = {};
};

struct LookupRow {
    QString box;
    // What the window shows of the looked-up record or document.
    std::function<QString(QWidget *window)> shows;
    std::vector<LookupStep> steps;
    // Why no one types into the box (the window's Part makes it read-only):
    // the box is then checked to take no typing.
    const char *untyped = nullptr;
    // Made ready before each step (a document given up, a mode chosen).
    std::function<void(QWidget *window)> ready = {};
    // Why the box is not driven yet; it still counts as named.
    const char *pending = nullptr;
};

// The listing's row showing `text` in one of its first columns is its first
// row (what was typed chose it) and is taken, as Enter in the listing does.
inline std::function<void(QDialog *)> takeFirstShowing(const QString &text)
{
    return [text](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        bool first = false;
        for (int c = 1; c <= 3 && c < s->gridCols() && s->gridRows() > 1; ++c)
            first = first || s->cell(1, c) == text;
        EXPECT_TRUE(first) << "the listing's first row is not " << text.toStdString() << ": "
                           << (s->gridRows() > 1 ? s->cell(1, 1).toStdString() : std::string("(empty)"));
        if (first) {
            s->setCurrentRow(1);
            s->cmdSelect->click();
        } else {
            s->cmdCancel->click();
        }
    };
}

// The listing's row showing `text` in one of its first columns is taken,
// wherever it stands (a listing the box's text does not filter).
inline std::function<void(QDialog *)> takeShowing(const QString &text)
{
    return [text](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        for (int r = 1; r < s->gridRows(); ++r)
            for (int c = 1; c <= 3 && c < s->gridCols(); ++c)
                if (s->cell(r, c) == text) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
        ADD_FAILURE() << "not listed: " << text.toStdString();
        s->cmdCancel->click();
    };
}

struct LookupKey {
    const char *name;
    Qt::Key key;
};

inline const std::vector<LookupKey> &lookupKeys()
{
    static const std::vector<LookupKey> keys = {{"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}};
    return keys;
}

inline void settleLookup()
{
    QApplication::processEvents();
    QTest::qWait(20);
    QApplication::processEvents();
}

inline void activate(QWidget *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    settleLookup();
}

// Drives every look-up box of `window` by `rows` (by the box's name), the
// modal windows and message boxes answered through `ui`. `notBoxes` names
// the "..." buttons of the window that stand beside no box (a list's lock).
inline void expectEveryLookupTakesWhatWasTyped(QWidget *window, const std::vector<LookupRow> &rows, UiDriver &ui,
                                               const QStringList &notBoxes = {})
{
    window->show();
    activate(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const std::vector<FoundLookup> found = lookupBoxes(window);
    ASSERT_FALSE(found.empty()) << "no look-up box";
    // A box looked up only when left, with no "..." of its own, may have a
    // row too; every box with one must.
    QStringList rowNames;
    for (const LookupRow &r : rows)
        rowNames << r.box;
    for (const FoundLookup &f : found) {
        if (notBoxes.contains(f.button->objectName())) {
            EXPECT_EQ(f.box, nullptr) << f.button->objectName().toStdString() << " stands beside a box";
            continue;
        }
        EXPECT_NE(f.box, nullptr) << "a \"...\" with no box beside it: " << f.button->objectName().toStdString();
        if (!f.box)
            continue;
        EXPECT_FALSE(f.box->objectName().isEmpty()) << "a look-up box is named, so that a table can name it";
        EXPECT_TRUE(rowNames.contains(f.box->objectName()))
            << "the look-up box " << f.box->objectName().toStdString() << " has no row";
    }

    for (const LookupRow &row : rows) {
        SCOPED_TRACE(row.box.toStdString());
        auto *box = window->findChild<QLineEdit *>(row.box);
        ASSERT_NE(box, nullptr);
        if (row.untyped) {
            EXPECT_TRUE(box->isReadOnly()) << row.untyped;
            continue;
        }
        if (row.pending)
            continue;
        for (const LookupKey &key : lookupKeys()) {
            SCOPED_TRACE(key.name);
            for (const LookupStep &step : row.steps) {
                SCOPED_TRACE(step.typed.toStdString());
                if (row.ready) {
                    row.ready(window);
                    settleLookup();
                }
                bringLookupForward(box);
                activate(window);
                box->setFocus();
                settleLookup();
                ASSERT_EQ(QApplication::focusWidget(), box) << "the box takes no focus";
                QMap<QLineEdit *, QString> before;
                for (QLineEdit *e : window->findChildren<QLineEdit *>())
                    before[e] = e->text();
                box->selectAll();
                QTest::keyClicks(box, step.typed);
                ASSERT_EQ(box->text(), step.typed) << "the box does not take the typing";
                for (const QString &text : step.boxes)
                    ui.expectBox(text);
                if (!step.listing.isEmpty())
                    ui.expectModal(step.listing, step.answer);
                QTest::keyClick(box, key.key);
                settleLookup();
                EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
                EXPECT_EQ(box->text().toStdString(), step.box.toStdString());
                EXPECT_EQ(row.shows(window).toStdString(), step.shown.toStdString());
                // What was typed went into the box, not into the one the
                // focus moved to.
                for (QLineEdit *e : window->findChildren<QLineEdit *>())
                    if (e != box && before.contains(e) && e->text() != before[e] && !e->isReadOnly() &&
                        e->text().endsWith(step.typed) && e->text() != step.box) {
                        ADD_FAILURE() << "typed into " << e->objectName().toStdString() << ": "
                                      << e->text().toStdString();
                    }
                // The window's own box or listing that came up after the move.
                activate(window);
            }
        }
    }
}

// The windows of the program's sources under `folders` (of src/) that hold
// a look-up box: a window class whose own files make a "..." button, or that
// is built on a class whose files make one.
inline QStringList windowsHoldingALookup(const QStringList &folders)
{
    // The parts a window is built of (a code field with its own "...") may
    // live with the records every window uses.
    QStringList scanned = folders;
    if (!scanned.contains(QStringLiteral("records")))
        scanned << QStringLiteral("records");
    const QList<SourceClass> classes = sourceClasses(scanned);
    const QString ownButton = QRegularExpression::escape(QStringLiteral("QStringLiteral(\"...\")"));
    // The parts that make their own "...": a window that names one holds it.
    QStringList parts;
    for (const SourceClass &c : classes)
        if (!c.name.startsWith(QStringLiteral("frm")) && classFilesSay(c, QRegularExpression(ownButton), classes))
            parts << QRegularExpression::escape(c.name);
    const QRegularExpression holding(parts.isEmpty() ? ownButton
                                                     : ownButton + QStringLiteral("|\\b(?:") + parts.join(u'|') +
                                                           QStringLiteral(")\\b"));
    return windowsWhoseFilesSay(classes, folders, holding, holding);
}

// A window's own test fixture, set up as its tests are, for the life of one
// row: its books, its settings and its answers.
struct Books {
    virtual ~Books() = default;
    virtual UiDriver &driver() = 0;
};

template <class F>
struct Held : F, Books {
    Held() { F::SetUp(); }
    ~Held() override { F::TearDown(); }
    void TestBody() override {}
    UiDriver &driver() override { return F::ui; }
    using F::db;
};

struct LookupWindow {
    const char *name;
    std::function<std::unique_ptr<Books>()> books;
    std::function<std::unique_ptr<QWidget>(Books &)> open;
    std::vector<LookupRow> boxes;
    // Why the window is not driven yet; it still counts as named.
    const char *pending = nullptr;
    // Its "..." buttons that stand beside no box.
    QStringList notBoxes = {};
};

// The fixture of the window being driven, for the steps that answer
// through it.
inline Books *currentBooks = nullptr;

template <class F>
std::function<std::unique_ptr<Books>()> booksOf()
{
    return [] { return std::unique_ptr<Books>(std::make_unique<Held<F>>()); };
}

template <class W>
std::unique_ptr<QWidget> opened(std::unique_ptr<W> w, QSize size = QSize(1100, 700))
{
    w->resize(size);
    w->show();
    QApplication::processEvents();
    return w;
}

template <class W>
std::function<QString(QWidget *)> text(QLineEdit *W::*box)
{
    return [box](QWidget *w) { return (static_cast<W *>(w)->*box)->text(); };
}

template <class W>
std::function<QString(QWidget *)> label(QLabel *W::*l)
{
    return [l](QWidget *w) { return (static_cast<W *>(w)->*l)->text(); };
}

// The bank listing answered by a pick of the bank that the listing shows
// under `description`, through the bank's "..." of a window whose bank box
// takes no typing.
template <class W>
std::function<void(QWidget *)> bankChosen(QPushButton *W::*button, QLineEdit *W::*bankBox, const char *description)
{
    return [=](QWidget *window) {
        Books *books = currentBooks;
        auto *w = static_cast<W *>(window);
        if ((w->*bankBox)->text() == QLatin1String(description))
            return;
        const QString wanted = QString::fromLatin1(description);
        books->driver().expectModal(QStringLiteral("frmSearch"), [wanted](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            for (int r = 1; r < s->gridRows(); ++r)
                if (s->cell(r, 1) == wanted) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            ADD_FAILURE() << "bank not listed: " << wanted.toStdString();
            s->cmdCancel->click();
        });
        QTest::mouseClick(w->*button, Qt::LeftButton);
        EXPECT_TRUE(books->driver().done()) << books->driver().pending().toStdString();
    };
}


// Opens the window of `row` on its books and drives its look-up boxes.
inline void driveLookupWindow(const LookupWindow &row)
{
    SCOPED_TRACE(row.name);
    if (row.pending)
        GTEST_SKIP() << row.name << ": " << row.pending;
    std::unique_ptr<Books> books = row.books();
    currentBooks = books.get();
    std::unique_ptr<QWidget> w = row.open(*books);
    ASSERT_EQ(w->objectName(), QString::fromLatin1(row.name));
    expectEveryLookupTakesWhatWasTyped(w.get(), row.boxes, books->driver(), row.notBoxes);
    EXPECT_TRUE(books->driver().done()) << books->driver().pending().toStdString();
    EXPECT_FALSE(books->driver().programEnded());
    w.reset();
    currentBooks = nullptr;
}

// The windows of the table are those of the sources under `folders`.
inline void expectEveryWindowHoldingALookupNamed(const std::vector<LookupWindow> &rows, const QStringList &folders)
{
    expectRowsNameTheWindows(rows, windowsHoldingALookup(folders));
}

} // namespace orltest

// One binary's table: each row driven as a test of its own, named by its
// window, and every window of `...` (folders of src/) holding a look-up box
// named by a row. `windows()` is the binary's own list of rows.
#define ORL_LOOKUP_WAYS_TABLE(TableTest, ...)                                                                  \
    class LookupWays : public ::testing::TestWithParam<size_t> {};                                            \
    TEST_P(LookupWays, EnterAndTabLookUpWhatWasTyped) { orltest::driveLookupWindow(windows()[GetParam()]); }  \
    ORL_WINDOW_ROWS(LookupWays);                                                                              \
    TEST(LookupWaysTable, TableTest) { orltest::expectEveryWindowHoldingALookupNamed(windows(), {__VA_ARGS__}); }
