#pragma once
// A cell's entry as a person makes it: back to the window if a listing took
// the activation, the cell chosen, the text typed key by key into the grid's
// entry box, Enter.
#include "controls/ctlGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTableView>

namespace orltest {

inline void typeInCell(ctlGrid *g, qint16 row, qint16 col, const QString &text)
{
    if (!g->window()->isActiveWindow()) {
        g->window()->activateWindow();
        QApplication::setActiveWindow(g->window());
        QApplication::processEvents();
    }
    if (!g->grdGrid()->hasFocus() && !g->txtEntry()->hasFocus()) {
        g->grdGrid()->setFocus();
        QApplication::processEvents();
    }
    g->setRow(row);
    g->setCol(col);
    g->ShowEntry(QString());
    g->txtEntry()->clear();
    QTest::keyClicks(g->txtEntry(), text);
    QTest::keyClick(g->txtEntry(), Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace orltest
