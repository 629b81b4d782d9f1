/*
 * Carries one refusal text through a save's steps, each running only while that text is still
 * empty. A step that cannot return a text throws through refuseSave, and both ways meet after the
 * try block.
 */
#include "books/DocumentSave.h"

#include "core/WindowRights.h"
#include "core/module1.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"

namespace books {

namespace {
struct SaveRefused {
    QString text;
};
} // namespace

void refuseSave(const QString &refusal)
{
    throw SaveRefused{refusal};
}

bool saveDocument(const DocumentSave &steps)
{
    if (steps.checks && !steps.checks())
        return false;
    QString refusal, number;
    bool committed = false;
    try {
        // Lives only as long as the try block, so an uncommitted save is already undone when the
        // refusal is shown below.
        orl::db::Transaction tx(*module1::Connection);
        refusal = module1::RemovedRightRefusal(steps.right);
        if (refusal.isEmpty() && steps.guard)
            refusal = steps.guard();
        if (refusal.isEmpty() && steps.stamp)
            refusal = steps.stamp->changedRefusal();
        if (refusal.isEmpty()) {
            number = steps.number ? steps.number() : QString();
            if (steps.write)
                refusal = steps.write(number);
        }
        if (refusal.isEmpty() && steps.stamp)
            steps.stamp->advance(number);
        if (refusal.isEmpty()) {
            if (steps.log)
                steps.log(number);
            tx.commit();
            committed = true;
        }
    } catch (const SaveRefused &refused) {
        // Only SaveRefused is caught; another exception passes to the caller with nothing
        // committed.
        refusal = refused.text;
    }
    if (!committed) {
        if (steps.refused)
            steps.refused(refusal);
        else
            orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    // Reached only after the commit, so a failing log step or commit never confirms the stamp.
    if (steps.stamp)
        steps.stamp->committed();
    if (steps.saved)
        steps.saved(number);
    return true;
}

} // namespace books
