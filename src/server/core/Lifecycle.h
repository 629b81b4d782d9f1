// The lifecycle table of the document guard, as the tests and the READMEs
// read it: each move the books allow of a document's or a check's state,
// and who makes it. The guard's triggers are generated from the same table.
#pragma once

#include <QList>
#include <QString>

namespace orl::server::core {

struct LifecycleMove {
    QString table; // the header table whose row moves (AP, CDB, JV, CRB, AR, CHECKS)
    QString state; // Posted, Cancelled, Adjusted, Printed, Received, Released, Cleared
    bool on;       // into the state, else out of it
    bool openMonth;
    QString by;    // the procedure or window that makes it
};

QList<LifecycleMove> lifecycleMoves();

} // namespace orl::server::core
