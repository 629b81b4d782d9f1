#pragma once
// The trail of a procedure that a base class runs for the windows derived
// from it: the location names the concrete window, known only when it is
// built, so the trail reads as if each window had the procedure of its own.
#include "core/ErrTrail.h"

#include <QByteArray>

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
