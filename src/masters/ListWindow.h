#pragma once
// What the list-and-entry windows share (the file maintenance windows here,
// the hospital's and the links' code windows above): a trail named for the
// concrete window (core/NamedTrail.h), and the keys of the window itself.
#include "core/NamedTrail.h"

#include <initializer_list>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace masters {

// Esc (no modifier) presses `close` while it is enabled, or nothing without
// one; Enter presses no button. True when the key was taken here.
bool listWindowKey(QKeyEvent *e, QPushButton *close);

// No button of the window is pressed by Enter; the buttons that leave an
// entry without keeping it (null ones skipped) check no field.
void settleButtons(QWidget *window, std::initializer_list<QPushButton *> leaving);

} // namespace masters
