#pragma once
// The one way a document window saves: its field checks, then one
// transaction holding the re-read of what the save relies on, the number
// drawn, the writes and the log lines, then the commit, and only then the
// message and the print offer. A window gives its own steps; the order, the
// transaction and where a refusal is shown are this piece's, so a new
// document window cannot leave one out.
#include "core/SaveStamp.h"
#include "platform/forms/Hourglass.h"

#include <QString>

#include <functional>

namespace books {

struct DocumentSave {
    // The field checks and questions, before anything is read under the
    // save's lock; false ends the save with nothing written (the check has
    // shown its own box).
    std::function<bool()> checks;
    // First inside the transaction: what another workstation changed since
    // the document was loaded (deleted, cancelled, posted, paid, its month
    // closed). A text refuses the save.
    std::function<QString()> guard;
    // The document's save stamp as the window read it at load: compared
    // right after the guard (an older copy than a save made elsewhere since
    // is refused) and moved on with the writes. None for a window without.
    module1::SaveStamp *stamp = nullptr;
    // The access id of the book the document belongs to ("JV", "AP", "CDB"):
    // re-read first inside the transaction, so a right removed at another
    // workstation since log-in refuses the save. Empty for a document of no book.
    QString right;
    // The document's number, drawn and claimed inside the transaction for a
    // new document, the loaded one for an edited document.
    std::function<QString()> number;
    // The writes under that number; a text refuses the save (what the writes
    // read again and found used up or taken).
    std::function<QString(const QString &number)> write;
    // The log lines, written with the document in its transaction.
    std::function<void(const QString &number)> log;
    // After the commit: the message and the print offer.
    std::function<void(const QString &number)> saved;
    // How a refusal is shown, once the transaction has rolled back so that
    // the box never waits under the lock; a box with the refusal by default.
    std::function<void(const QString &refusal)> refused;
};

// Runs the steps in their order; true once the document is committed. A
// refusal (a text of guard or write, or refuseSave) writes nothing, and the
// window keeps its work.
bool saveDocument(const DocumentSave &steps);

// Refuses the save from a step that answers with no text (the number drawn
// and found taken), shown as the other refusals are. Called from the step
// itself: under a trail location (ORL_PROC) it would become a failure.
[[noreturn]] void refuseSave(const QString &refusal);

} // namespace books
