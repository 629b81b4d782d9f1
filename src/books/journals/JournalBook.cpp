/*
 * Supplies what the journal book windows share: the table names of a book, the check that the user
 * may change it, and the building, reading and reporting of batch lists. A book code goes through
 * bookTables to fixed table names, which callers put into their SQL. fillBatchList stores the real
 * batch number in a hidden column and batchOfRow reads it back, so the two must agree on its form.
 * For a posting run, notMovedReason explains a row that did not change, and showPostingSummary
 * words the closing message from the run's counts. The open book, the user's rights and the
 * connection come from module1.
 */
#include "books/journals/JournalBook.h"

#include "core/clsUserAccess.h"
#include "core/WindowRights.h"
#include "core/module1.h"
#include "platform/forms/Seam.h"

namespace journals {

// The three entries are function statics, so the returned reference stays valid for the rest of
// the program. A caller may keep it even if module1::BookCode changes afterwards; it goes on
// naming the book it was fetched for.
const BookTables &bookTables(const QString &bookCode)
{
    static const BookTables cr{QStringLiteral("CR"), QStringLiteral("CRB"), QStringLiteral("CRBDT"),
                               QStringLiteral("tbDailyCollection")};
    static const BookTables ar{QStringLiteral("AR"), QStringLiteral("AR"), QStringLiteral("ARDT"),
                               QStringLiteral("tbDailyCharges")};
    static const BookTables jv{QStringLiteral("JV"), QStringLiteral("JV"), QStringLiteral("JVDT"), QString()};
    // The match is exact and case-sensitive: "cr" is not "CR" and falls through to the
    // journal-voucher tables, as an empty code does.
    if (bookCode == u"CR")
        return cr;
    if (bookCode == u"AR")
        return ar;
    return jv;
}

bool mayChangeBooks(bool saving)
{
    // Without a UserAccess object nobody's rights can be asked, so that case drops to the refusal
    // at the bottom together with the "AV" user.
    if (module1::UserAccess && !module1::UserAccess->CanAccess(QStringLiteral("AV"))) {
        const QString removed = module1::RemovedRightRefusal(module1::BookRight(module1::BookCode));
        // An empty text means the right to the open book still stands; otherwise the text is
        // itself the message for a refused save.
        if (removed.isEmpty())
            return true;
        orl::forms::MsgBox(saving ? removed : QStringLiteral("You have no access to the ") + module1::BookTitle + u'.',
                           orl::forms::OKOnly, orl::forms::Icon::Information);
        return false;
    }
    orl::forms::MsgBox(QStringLiteral("You have no access to change the journal books."), orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    return false;
}

} // namespace journals

#include "core/module1_windows.h"
#include "platform/db/Recordset.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace journals {

// The column order is fixed here and used by number elsewhere: fillBatchList writes columns 0 to 3
// and batchOfRow reads column 1, so moving a column means changing all three.
void setUpBatchList(QTreeWidget *list)
{
    list->setColumnCount(4);
    list->setHeaderLabels({QStringLiteral("Batch"), QStringLiteral("Key"), QStringLiteral("Batch Date"),
                           QStringLiteral("Particulars")});
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, 167);
    list->setColumnHidden(1, true);
    list->setColumnWidth(2, 96);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsClickable(true);
    list->setSortingEnabled(false);
}

// Reads from the record set's current position to its end and leaves it there, so it can't be used
// for a second fill without being opened again. Old rows are dropped first, and their ticks go
// with them.
void fillBatchList(QTreeWidget *list, orl::db::Recordset &rs, bool checkable)
{
    list->clear();
    for (; !rs.eof(); rs.MoveNext()) {
        // Constructing the item with the list as parent appends it and gives the list ownership;
        // clear() later deletes it.
        auto *item = new QTreeWidgetItem(list);
        item->setText(0, rs.text(QStringLiteral("DisplayBatch")));
        // The key is kept apart from the shown number because the two can differ: a journal
        // voucher may show its printed number while its key holds the batch number, such as
        // "K000003" for batch 000003.
        item->setText(1, QStringLiteral("K") + rs.text(QStringLiteral("Batch")));
        item->setText(2, rs.text(QStringLiteral("BatchDate")).left(10));
        item->setText(3, rs.text(QStringLiteral("Particular")));
        // A row gets a tick box only once a check state is set, so lists filled with checkable
        // false show none.
        if (checkable)
            item->setCheckState(0, Qt::Unchecked);
    }
}

// Drops the leading "K" that fillBatchList added: "K000003" gives "000003". A row number outside
// the list gives an empty string. Rows are counted in their present order, so a row number kept
// from before a sort may mean another batch.
QString batchOfRow(const QTreeWidget *list, int row)
{
    const QTreeWidgetItem *item = list->topLevelItem(row);
    return item ? item->text(1).mid(1, 100) : QString();
}

void sortBatchList(QTreeWidget *list, int column)
{
    // The last direction is kept as a property on the list itself. Before the first call the
    // property is unset and reads as 0, which is ascending, so the first sort is descending and
    // the next ascending, whichever column is asked for.
    const Qt::SortOrder next = list->property("orlSortOrder").toInt() == int(Qt::DescendingOrder)
                                   ? Qt::AscendingOrder
                                   : Qt::DescendingOrder;
    list->setProperty("orlSortOrder", int(next));
    list->sortItems(column, next);
}

void coverMainWindow(QWidget *window)
{
    // With no main window, or when this window is minimized, the geometry is left as it is.
    if (QWidget *main = module1::MainWindow(); main && !window->isMinimized())
        window->setGeometry(main->geometry());
}


void setChecklistMode(QDialog *dialog, QPushButton *post, bool posting)
{
    post->setText(posting ? QStringLiteral("&Post") : QStringLiteral("Un&post"));
    coverMainWindow(dialog);
}

ChecklistButtons addChecklistButtons(QDialog *dialog, QVBoxLayout *layout)
{
    // The values fill the struct by position, so their order must follow the members: all, post,
    // close. The dialog is the parent and owns them.
    ChecklistButtons b{new QCheckBox(QStringLiteral("Select All"), dialog),
                       new QPushButton(QStringLiteral("&Post"), dialog),
                       new QPushButton(QStringLiteral("&Close"), dialog)};
    auto *h = new QHBoxLayout;
    h->addWidget(b.all);
    h->addStretch();
    h->addWidget(b.post);
    h->addWidget(b.close);
    layout->addLayout(h);
    // Close is wired here, while the other two controls are left for addChecklistCommands to
    // connect to the list's own methods.
    QObject::connect(b.close, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

void tickAll(QTreeWidget *list, bool ticked)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void showPostingSummary(bool posting, int processed, int skipped, const QStringList &changed)
{
    const QString done = posting ? QStringLiteral("posted") : QStringLiteral("unposted");
    QString summary;
    if (skipped == 0 && changed.isEmpty())
        summary = QStringLiteral("All selected vouchers have been ") + done + QStringLiteral(" successfully.");
    else if (processed == 0 && changed.isEmpty())
        summary = QStringLiteral("No vouchers were processed. Books are closed for all selected vouchers.");
    else {
        // For example, 3 posted and 2 held back by a closed book give "Some vouchers have been
        // posted. 2 voucher(s) skipped due to closed books." The branch above has already taken
        // the case where closed books alone stopped the whole run.
        summary = processed == 0 ? QStringLiteral("No vouchers were processed.")
                                 : QStringLiteral("Some vouchers have been ") + done + QStringLiteral(".");
        if (skipped > 0)
            summary += QStringLiteral(" ") + QString::number(skipped) + QStringLiteral(" voucher(s) skipped due to closed books.");
        // Nothing is closed for these: say what held them back.
        if (!changed.isEmpty())
            summary += QStringLiteral(" ") + QString::number(changed.size()) +
                       QStringLiteral(" voucher(s) skipped because another user posted, unposted or cancelled them "
                                      "meanwhile: ") +
                       changed.join(QStringLiteral(", ")) + QStringLiteral(".");
    }
    orl::forms::MsgBox(summary, orl::forms::OKOnly, orl::forms::Icon::Information);
}

QString notMovedReason(const QString &table, const QString &keyColumn, const QString &key, const QString &what,
                       bool posting)
{
    const QString verb = posting ? QStringLiteral("posted") : QStringLiteral("unposted");
    // Table and column names can't be bound as parameters, so they are placed in the text and must
    // come from fixed names in the code; the key is bound.
    orl::db::Recordset now = module1::Connection->Open(
        QStringLiteral("SELECT COALESCE(Cancelled, 0) AS Cancelled FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
    // A missing row is tested before the field is read, because a deleted document has no
    // Cancelled value to look at.
    if (now.eof())
        return QStringLiteral("%1 is no longer on file and was not %2.").arg(what, verb);
    if (now.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        return QStringLiteral("%1 was cancelled at another workstation and was not %2.").arg(what, verb);
    return QString();
}

} // namespace journals
