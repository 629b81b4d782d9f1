#pragma once
// What the AP - Others window and the reference window do alike around their
// grids: the five commands in their column, the tools menu's entries and the
// commands reaching the window's handlers of those names, and the keys of the
// header boxes.
#include "books/payables/VoucherFrame.h"

#include <QAction>
#include <QPushButton>
#include <QString>
#include <functional>

class QBoxLayout;
class QEvent;
class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;
class QObject;

namespace payables {

// The window's frame: the tools menu over a body whose main column takes
// the boxes and grids and whose end takes the commands.
struct EntryFrame {
    ToolsMenu tools;
    QHBoxLayout *body;
    QVBoxLayout *main;
};
EntryFrame addEntryFrame(QWidget *w);

// Save, Ignore, Close, Delete Row and Add Row, made in that order.
template <class Window>
void addEntryCommands(Window *w, QBoxLayout *body)
{
    addButtonColumn(w, body,
                    {{&w->cmdOption0, QStringLiteral("&Save")}, {&w->cmdOption1, QStringLiteral("&Ignore")},
                     {&w->cmdOption2, QStringLiteral("&Close")}, {&w->cmdOption3, QStringLiteral("&Delete Row")},
                     {&w->cmdOption4, QStringLiteral("&Add Row")}});
}

// The tools menu's entries and the five commands, each to its handler.
template <class Window>
void connectEntryCommands(Window *w, const ToolsMenu &tools)
{
    QObject::connect(tools.accounts, &QAction::triggered, w, [w] { w->mnuAccount_Click(); });
    QObject::connect(tools.vendors, &QAction::triggered, w, [w] { w->mnuVendors_Click(); });
    QObject::connect(w->cmdOption0, &QPushButton::clicked, w, [w] { w->cmdOption0_Click(); });
    QObject::connect(w->cmdOption1, &QPushButton::clicked, w, [w] { w->cmdOption1_Click(); });
    QObject::connect(w->cmdOption2, &QPushButton::clicked, w, [w] { w->cmdOption2_Click(); });
    QObject::connect(w->cmdOption3, &QPushButton::clicked, w, [w] { w->cmdOption3_Click(); });
    QObject::connect(w->cmdOption4, &QPushButton::clicked, w, [w] { w->cmdOption4_Click(); });
}

// A key pressed in one of the window's filtered boxes: capital letters in the
// voucher and vendor boxes, F9 in the vendor box opens the vendors, Enter
// moves to the next box unless `ownEnter` takes it for a box of its own.
// True when the key was taken.
bool entryKeyTaken(QObject *watched, QEvent *event, QLineEdit *voucher, QLineEdit *vendor,
                   const std::function<void()> &vendors, const std::function<bool(QObject *)> &ownEnter = {});

} // namespace payables
