#pragma once
// What the list-and-entry windows share (the file maintenance windows here,
// the hospital's and the links' code windows above): a trail named for the
// concrete window, and the keys of the window itself.
#include "core/ErrTrail.h"

#include <QByteArray>

#include <initializer_list>

class QKeyEvent;
class QPushButton;
class QWidget;

// The trail names the concrete window ("in Orlanbrooke.frmBuildTerms.UpdateList"):
// `name` is the window's name, known only when it is built.
#define ORL_LIST_PROC(name, proc)                                              \
    const QByteArray orl_list_loc_ = QByteArray(name) + "." + (proc);          \
    static constexpr int orl_list_base_ = __LINE__;                            \
    try {
#define ORL_LIST_RAISES                                                        \
    }                                                                          \
    catch (const ::orl::forms::ProgramEnded &) { throw; }                      \
    catch (...) { ::orl::trail::raise(orl_list_loc_.constData(), __FILE__, orl_list_base_); }
#define ORL_LIST_ENDS                                                          \
    }                                                                          \
    catch (const ::orl::forms::ProgramEnded &) { throw; }                      \
    catch (...) { ::orl::trail::showAndEnd(orl_list_loc_.constData(), __FILE__, orl_list_base_); return; }
#define ORL_LIST_RETURNS                                                       \
    }                                                                          \
    catch (const ::orl::forms::ProgramEnded &) { throw; }                      \
    catch (...) { ::orl::trail::showAndReturn(orl_list_loc_.constData(), __FILE__, orl_list_base_); return; }

namespace masters {

// Esc (no modifier) presses `close` while it is enabled, or nothing without
// one; Enter presses no button. True when the key was taken here.
bool listWindowKey(QKeyEvent *e, QPushButton *close);

// No button of the window is pressed by Enter; the buttons that leave an
// entry without keeping it (null ones skipped) check no field.
void settleButtons(QWidget *window, std::initializer_list<QPushButton *> leaving);

} // namespace masters
