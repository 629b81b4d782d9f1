#pragma once
// Every grid of a window, found through the grid control, against every way a
// person leaves a cell: Tab, Shift+Tab, Enter, a click on another control of
// the window and Alt+S. For each grid the first cell of its first row that
// takes a typed text (a word, else a number) is found by typing it and Enter;
// what Enter left there is what every other way must leave too. A grid of the
// window that takes no typing at all (a display) is named in `display`, so a
// grid added to a window is driven as soon as it exists.
#include "controls/ctlGrid.h"
#include "platform/forms/Seam.h"
#include "support/WindowTable.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTableView>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orltest {

// Answers every box as a person who wants nothing changed would (No, else
// OK), closes every modal window and cancels every input box; counts them.
class AnswerNothing : public orl::forms::Backend {
public:
    AnswerNothing() : before_(&orl::forms::backend()) { orl::forms::setBackend(this); }
    ~AnswerNothing() override { orl::forms::setBackend(before_); }
    AnswerNothing(const AnswerNothing &) = delete;
    AnswerNothing &operator=(const AnswerNothing &) = delete;

    int messageBox(const QString &text, int buttons, orl::forms::Icon, const QString &) override
    {
        shown << text;
        const int set = orl::forms::buttonSet(buttons);
        if (set == orl::forms::YesNo || set == orl::forms::YesNoCancel) {
            ++questions;
            return orl::forms::No;
        }
        if (set == orl::forms::OKCancel || set == orl::forms::RetryCancel)
            return orl::forms::Cancel;
        return orl::forms::OK;
    }
    QString inputBox(const QString &prompt, const QString &, const QString &, bool &ok) override
    {
        shown << prompt;
        ok = false;
        return QString();
    }
    int showModal(QDialog *dialog) override
    {
        shown << dialog->objectName();
        return QDialog::Rejected;
    }
    [[noreturn]] void endProgram(int code) override { throw orl::forms::ProgramEnded{code}; }

    QStringList shown;
    int questions = 0;

private:
    orl::forms::Backend *before_;
};

struct CellWay {
    const char *name;
    std::function<void(ctlGrid *g, QWidget *elsewhere)> leave;
};

inline const std::vector<CellWay> &cellWays()
{
    static const std::vector<CellWay> ways = {
        {"Tab", [](ctlGrid *g, QWidget *) { QTest::keyClick(g->txtEntry(), Qt::Key_Tab); }},
        {"Shift+Tab", [](ctlGrid *g, QWidget *) { QTest::keyClick(g->txtEntry(), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"Enter", [](ctlGrid *g, QWidget *) { QTest::keyClick(g->txtEntry(), Qt::Key_Return); }},
        {"a click on another control",
         [](ctlGrid *, QWidget *elsewhere) { QTest::mouseClick(elsewhere, Qt::LeftButton, {}, QPoint(4, 4)); }},
        // An access key clicks its button as a short animation: the click comes
        // a moment after the key.
        {"Alt+S",
         [](ctlGrid *g, QWidget *) {
             QTest::keyClick(g->txtEntry(), Qt::Key_S, Qt::AltModifier);
             QTest::qWait(250);
         }},
    };
    return ways;
}

// The grid's page brought to the front (tab pages, stacked frames). A tab
// page is chosen through its tab, as a click on the tab chooses it, so that
// the window carries its work onto the page as it does for a person.
inline void bringForward(QWidget *w)
{
    for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(p)) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
            else
                stack->setCurrentWidget(child);
        }
    QApplication::processEvents();
}

// Types `text` into the cell as a person does: the grid clicked into, the
// cell chosen, the box emptied and the text typed key by key.
inline bool typeIntoCell(ctlGrid *g, qint16 row, qint16 col, const QString &text)
{
    bringForward(g);
    // A listing that made the row ready took the activation; the click into
    // the grid gives it back to the window.
    if (!g->window()->isActiveWindow()) {
        g->window()->activateWindow();
        QApplication::setActiveWindow(g->window());
        QApplication::processEvents();
    }
    g->grdGrid()->setFocus();
    QApplication::processEvents();
    // The box left for the grid ran its check, which may have shown another
    // page (a document loaded again): the grid's page is brought back.
    if (!g->isVisible()) {
        bringForward(g);
        g->grdGrid()->setFocus();
        QApplication::processEvents();
    }
    g->setRow(row);
    g->setCol(col);
    g->ShowEntry(QString());
    QApplication::processEvents();
    if (!g->entryVisible() || !g->txtEntry()->isEnabled() || g->txtEntry()->isReadOnly())
        return false;
    g->txtEntry()->selectAll();
    QTest::keyClicks(g->txtEntry(), text);
    return g->txtEntry()->text() == text;
}

inline void settleWays()
{
    QApplication::processEvents();
    QTest::qWait(20);
    QApplication::processEvents();
}

// A box of the window a person can click into, outside every grid, on the
// grid's page or beside it.
inline QWidget *boxElsewhere(QWidget *window)
{
    for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
        bool inGrid = false;
        for (QWidget *p = e; p && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<ctlGrid *>(p) != nullptr;
        if (!inGrid && e->isVisible() && e->isEnabled() && !e->isReadOnly() && (e->focusPolicy() & Qt::ClickFocus))
            return e;
    }
    return nullptr;
}

// How a grid is driven when its first row takes nothing as it stands: the
// text to try first, the row to type into, and what makes that row ready (a
// code typed into its first cell, a document loaded), run before each try.
struct GridPlan {
    QString typed;
    qint16 row = 1;
    std::function<void(ctlGrid *)> ready;
    // For a window whose save clears it for the next document: whether the
    // books hold the text the cell took.
    std::function<bool(const QString &kept)> savedWith = {};
};

// The first cell of the plan's row that takes a typed text (the plan's, a
// word, else a number) with Enter and no box: its column, the text and what
// the cell shows then; col is -1 when none does, `tried` says why.
struct TypedCell {
    qint16 col = -1;
    QString typed, kept;
    QStringList tried;
};

inline TypedCell findTypedCell(ctlGrid *g, const GridPlan &plan, const std::function<void()> &ready)
{
    TypedCell out;
    const qint16 row = plan.row;
    QStringList candidates{QStringLiteral("Typed 1"), QStringLiteral("12")};
    if (!plan.typed.isEmpty())
        candidates.prepend(plan.typed);
    for (const QString &text : candidates) {
        for (qint16 c = 1; c < g->Cols() && out.col < 0; ++c) {
            ready();
            if (row >= g->Rows())
                continue;
            AnswerNothing none;
            const QString before = g->GetText(row, c);
            if (!typeIntoCell(g, row, c, text)) {
                out.tried << QStringLiteral("%1: no entry").arg(c);
                continue;
            }
            QTest::keyClick(g->txtEntry(), Qt::Key_Return);
            settleWays();
            const QString now = g->GetText(row, c);
            if (none.shown.isEmpty() && !now.isEmpty() && now != before) {
                out.col = c;
                out.typed = text;
                out.kept = now;
            } else {
                out.tried << QStringLiteral("%1: \"%2\" -> \"%3\" %4").arg(c).arg(text, now, none.shown.join(u'|'));
            }
        }
        if (out.col >= 0)
            break;
    }
    return out;
}

// Drives every grid of `window` as above; `display` names the grids no one
// types into, `plans` how to drive a grid whose first row is not ready.
inline void expectEveryWayKeepsWhatWasTypedWith(QWidget *window, const QStringList &display,
                                                const QMap<QString, GridPlan> &plans)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QList<ctlGrid *> grids = window->findChildren<ctlGrid *>();
    ASSERT_FALSE(grids.isEmpty());
    // A grid that fails is left there; the next one is still driven.
    const auto drive = [&](ctlGrid *g) {
        const GridPlan plan = plans.value(g->objectName());
        const qint16 row = plan.row;
        // The row is made ready under the test's own answers (a listing to
        // pick from, a box to answer), on the grid's own page: the last grid
        // typed into may have brought another page forward.
        const auto ready = [&] {
            if (plan.ready) {
                bringForward(g);
                plan.ready(g);
                settleWays();
            }
        };
        // The cell and what Enter leaves there, each box answered No.
        const TypedCell found = findTypedCell(g, plan, ready);
        const qint16 col = found.col;
        const QString typed = found.typed, kept = found.kept;
        const QStringList &tried = found.tried;
        ASSERT_GE(col, 0) << "no cell of the row takes a typed text; a display grid is named as one\n"
                          << tried.join(u'\n').toStdString();
        // A page holding the grid alone (beside the window's own buttons)
        // has no other control to click into; the other ways still run.
        QWidget *elsewhere = boxElsewhere(window);
        for (const CellWay &way : cellWays()) {
            SCOPED_TRACE(way.name);
            if (!elsewhere && QLatin1String(way.name) == QLatin1String("a click on another control"))
                continue;
            ready();
            AnswerNothing none;
            g->SetText(row, col, QString());
            ASSERT_TRUE(typeIntoCell(g, row, col, typed));
            way.leave(g, elsewhere);
            settleWays();
            // A window whose Save has no access key leaves the entry open
            // with the typed text in it: nothing was lost either.
            const bool stillTyping = QLatin1String(way.name) == QLatin1String("Alt+S") && g->entryVisible() &&
                                     g->txtEntry()->text() == typed;
            const bool saved = QLatin1String(way.name) == QLatin1String("Alt+S") && plan.savedWith &&
                               g->GetText(row, col) != kept && plan.savedWith(kept);
            if (!stillTyping && !saved) {
                EXPECT_EQ(g->GetText(row, col).toStdString(), kept.toStdString()) << none.shown.join(u'|').toStdString();
            }
            if (stillTyping)
                QTest::keyClick(g->txtEntry(), Qt::Key_Escape);
            // Only a save reached by its access key may say why it refuses.
            if (QLatin1String(way.name) != QLatin1String("Alt+S")) {
                EXPECT_TRUE(none.shown.isEmpty()) << none.shown.join(u'|').toStdString();
            }
            window->activateWindow();
            QApplication::setActiveWindow(window);
            settleWays();
        }
    };
    for (ctlGrid *g : grids) {
        SCOPED_TRACE(window->objectName().toStdString() + "." + g->objectName().toStdString());
        EXPECT_FALSE(g->objectName().isEmpty() || g->objectName() == QLatin1String("ctlGrid"))
            << "a grid is named, so that a table can name it";
        if (!display.contains(g->objectName()))
            drive(g);
    }
}

inline void expectEveryWayKeepsWhatWasTyped(QWidget *window, const QStringList &display = {},
                                            const QMap<QString, QString> &typedFor = {})
{
    QMap<QString, GridPlan> plans;
    for (auto it = typedFor.begin(); it != typedFor.end(); ++it)
        plans[it.key()].typed = it.value();
    expectEveryWayKeepsWhatWasTypedWith(window, display, plans);
}

// The ways a person closes a window: Esc, its close box, and Alt+F4, which
// the window manager turns into the same close request as the box.
struct CloseWay {
    const char *name;
    std::function<void(QWidget *window)> close;
};

inline const std::vector<CloseWay> &closeWays()
{
    static const std::vector<CloseWay> ways = {
        {"Esc",
         [](QWidget *w) {
             QWidget *f = QApplication::focusWidget();
             QTest::keyClick(f && f->window() == w ? f : w, Qt::Key_Escape);
         }},
        {"the close box, or Alt+F4", [](QWidget *w) { w->windowHandle()->close(); }},
    };
    return ways;
}

// Whether a grid of the window takes typing (is no display).
inline bool typesIntoAGrid(QWidget *window, const QStringList &display)
{
    for (ctlGrid *g : window->findChildren<ctlGrid *>())
        if (!display.contains(g->objectName()))
            return true;
    return false;
}

// A window holding work typed into the first grid that takes typing asks
// before Esc, its close box or Alt+F4 ends it; No keeps the window and the
// work.
inline void expectAQuestionBeforeTypedWorkGoes(QWidget *window, const QStringList &display,
                                               const QMap<QString, GridPlan> &plans)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ctlGrid *g = nullptr;
    for (ctlGrid *one : window->findChildren<ctlGrid *>())
        if (!g && !display.contains(one->objectName()))
            g = one;
    ASSERT_NE(g, nullptr) << "no grid takes typing";
    const GridPlan plan = plans.value(g->objectName());
    const auto ready = [&] {
        if (plan.ready) {
            bringForward(g);
            plan.ready(g);
            settleWays();
        }
    };
    const TypedCell found = findTypedCell(g, plan, ready);
    ASSERT_GE(found.col, 0) << found.tried.join(u'\n').toStdString();
    for (const CloseWay &way : closeWays()) {
        SCOPED_TRACE(way.name);
        ready();
        g->SetText(plan.row, found.col, QString());
        ASSERT_TRUE(typeIntoCell(g, plan.row, found.col, found.typed));
        {
            AnswerNothing none;
            QTest::keyClick(g->txtEntry(), Qt::Key_Return);
            settleWays();
        }
        ASSERT_EQ(g->GetText(plan.row, found.col), found.kept);
        g->grdGrid()->setFocus();
        settleWays();
        AnswerNothing none;
        way.close(window);
        settleWays();
        EXPECT_EQ(none.questions, 1) << none.shown.join(u'|').toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(g->GetText(plan.row, found.col), found.kept);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        settleWays();
    }
}

// The windows of the program's sources under `folders` (of src/) that hold a
// grid: a window class whose own files name the grid control, or that is
// built on a class whose files make one. Read from the sources, so that a
// window given a grid is missed by no table.
inline QStringList windowsHoldingAGrid(const QStringList &folders)
{
    return windowsWhoseFilesSay(sourceClasses(folders), folders, QRegularExpression(QStringLiteral("ctlGrid")),
                                QRegularExpression(QStringLiteral("new ctlGrid")));
}

// The windows of a binary's grid table are those of the sources under
// `folders` (of src/) that hold a grid.
template <class Rows>
void expectEveryWindowHoldingAGridNamed(const Rows &rows, const QStringList &folders)
{
    expectRowsNameTheWindows(rows, windowsHoldingAGrid(folders));
}

} // namespace orltest
