#pragma once
// The hourglass over a piece of work that keeps the user waiting: shown for
// the life of the object, taken away however the work ends (an error or a
// refusal included), so no early return can leave the pointer busy.
#include <QApplication>

namespace orl::forms {

class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

} // namespace orl::forms
