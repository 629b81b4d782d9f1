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

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QStackedWidget>
#include <QTest>
#include <QTableView>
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
        if (set == orl::forms::YesNo || set == orl::forms::YesNoCancel)
            return orl::forms::No;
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

// The grid's page brought to the front (tab pages, stacked frames).
inline void bringForward(QWidget *w)
{
    for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(p))
            stack->setCurrentWidget(child);
    QApplication::processEvents();
}

// Types `text` into the cell as a person does: the grid clicked into, the
// cell chosen, the box emptied and the text typed key by key.
inline bool typeIntoCell(ctlGrid *g, qint16 row, qint16 col, const QString &text)
{
    bringForward(g);
    g->grdGrid()->setFocus();
    QApplication::processEvents();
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

// Drives every grid of `window` as above; `display` names the grids no one
// types into, `typedFor` the texts to try first in a grid whose cells take
// only codes on file.
inline void expectEveryWayKeepsWhatWasTyped(QWidget *window, const QStringList &display = {},
                                            const QMap<QString, QString> &typedFor = {})
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QList<ctlGrid *> grids = window->findChildren<ctlGrid *>();
    ASSERT_FALSE(grids.isEmpty());
    for (ctlGrid *g : grids) {
        SCOPED_TRACE(window->objectName().toStdString() + "." + g->objectName().toStdString());
        if (display.contains(g->objectName()))
            continue;
        // The cell and what Enter leaves there, each box answered No.
        qint16 col = -1;
        QString typed, kept;
        QStringList candidates{QStringLiteral("Typed 1"), QStringLiteral("12")};
        if (typedFor.contains(g->objectName()))
            candidates.prepend(typedFor.value(g->objectName()));
        for (const QString &text : candidates) {
            for (qint16 c = 1; c < g->Cols() && col < 0; ++c) {
                AnswerNothing none;
                const QString before = g->GetText(1, c);
                if (!typeIntoCell(g, 1, c, text))
                    continue;
                QTest::keyClick(g->txtEntry(), Qt::Key_Return);
                settleWays();
                const QString now = g->GetText(1, c);
                if (none.shown.isEmpty() && !now.isEmpty() && now != before) {
                    col = c;
                    typed = text;
                    kept = now;
                }
            }
            if (col >= 0)
                break;
        }
        ASSERT_GE(col, 0) << "no cell of the first row takes a typed text; a display grid is named as one";
        // A page holding the grid alone (beside the window's own buttons)
        // has no other control to click into; the other ways still run.
        QWidget *elsewhere = boxElsewhere(window);
        for (const CellWay &way : cellWays()) {
            SCOPED_TRACE(way.name);
            if (!elsewhere && QLatin1String(way.name) == QLatin1String("a click on another control"))
                continue;
            AnswerNothing none;
            g->SetText(1, col, QString());
            ASSERT_TRUE(typeIntoCell(g, 1, col, typed));
            way.leave(g, elsewhere);
            settleWays();
            EXPECT_EQ(g->GetText(1, col).toStdString(), kept.toStdString()) << none.shown.join(u'|').toStdString();
            // Only a save reached by its access key may say why it refuses.
            if (QLatin1String(way.name) != QLatin1String("Alt+S")) {
                EXPECT_TRUE(none.shown.isEmpty()) << none.shown.join(u'|').toStdString();
            }
            window->activateWindow();
            QApplication::setActiveWindow(window);
            settleWays();
        }
    }
}

} // namespace orltest
