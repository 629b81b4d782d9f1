#pragma once
// What the three journal books share: the tables of each book, taken only
// from this fixed map by book code (any other code is the journal-voucher
// book), and the check that the user may change a book.
#include "platform/forms/Seam.h"

#include <QString>
#include <QStringList>

namespace journals {

struct BookTables {
    QString code;     // "CR", "AR", "JV"
    QString header;   // CRB, AR, JV
    QString detail;   // CRBDT, ARDT, JVDT
    QString daily;    // tbDailyCollection, tbDailyCharges, "" for JV
};
const BookTables &bookTables(const QString &bookCode);

// False for a view-only user ("AV"); such a user is told so once. Checked
// at the start of every action that changes a book, whatever opened it.
// False too, after its box, when the book's right was removed at another
// workstation since log-in: `saving` for a save or cancel, which then writes
// nothing, otherwise the action opens nothing.
bool mayChangeBooks(bool saving = false);

} // namespace journals

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orl::db { class Recordset; }

namespace journals {
// The four columns of the batch lists: shown number, hidden key "K" + batch,
// batch date, particulars; rows from Batch, BatchDate, Particular, DisplayBatch.
void setUpBatchList(QTreeWidget *list);
void fillBatchList(QTreeWidget *list, orl::db::Recordset &rs, bool checkable);
// The batch number a row stands for, from its key column.
QString batchOfRow(const QTreeWidget *list, int row);
// One sort direction for the whole list, reversed on each header click.
void sortBatchList(QTreeWidget *list, int column);
// The lists cover the main window.
void coverMainWindow(QWidget *window);

// The row under the posting lists: "Select All", "&Post" and "&Close" (which
// rejects the dialog), added to the dialog's layout.
struct ChecklistButtons {
    QCheckBox *all;
    QPushButton *post;
    QPushButton *close;
};
ChecklistButtons addChecklistButtons(QDialog *dialog, QVBoxLayout *layout);
// The buttons added to a posting list and wired: "Select All" ticks, the
// command runs, a header click sorts.
template <class List>
void addChecklistCommands(List *w, QVBoxLayout *layout)
{
    const ChecklistButtons buttons = addChecklistButtons(w, layout);
    w->chkAll = buttons.all;
    w->cmdPost = buttons.post;
    w->cmdClose = buttons.close;
    QObject::connect(w->chkAll, &QCheckBox::clicked, w, [w] { w->chkAll_Click(); });
    QObject::connect(w->cmdPost, &QPushButton::clicked, w, [w] { w->cmdPost_Click(); });
    QObject::connect(w->lvwList->header(), &QHeaderView::sectionClicked, w,
                     [w](int column) { sortBatchList(w->lvwList, column); });
}
// A posting list opened modally for posting, or for unposting the month
// `period`.
template <class List>
void showChecklist(QWidget *parent, bool posting, const QString &period)
{
    List w(parent);
    w.setMode(posting, period);
    orl::forms::ShowModal(&w);
}
// The command named for the run ("&Post", "Un&post"), the list over the main window.
void setChecklistMode(QDialog *dialog, QPushButton *post, bool posting);
// Ticks or clears every row of a posting list.
void tickAll(QTreeWidget *list, bool ticked);
// The box that ends a posting or unposting run, by how many rows were done,
// how many a closed book held back, and which documents (`changed`, as each
// is named) another workstation posted, unposted or cancelled meanwhile.
void showPostingSummary(bool posting, int processed, int skipped, const QStringList &changed = {});
// Why a listed document the posting (or unposting) run left unchanged was
// left: cancelled or deleted at another workstation meanwhile ("Batch 000003
// was cancelled at another workstation and was not posted."); empty when it
// was only moved there already. `what` names it ("Batch 000003").
QString notMovedReason(const QString &table, const QString &keyColumn, const QString &key, const QString &what,
                       bool posting);
} // namespace journals
