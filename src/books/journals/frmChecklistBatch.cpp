/*
 * Lists the batches of the open journal book that can be posted, or those of one month that can be
 * unposted, and moves the ticked ones to the other state. PostBatches and UnpostBatches open the
 * list modally; setting its mode calls Load_List, which reads the rows for that mode.
 * cmdPost_Click takes the ticked batches one at a time, each in its own transaction, and checks
 * month, balance and state against the database again, since the list may be out of date by then.
 * It then reloads the list. The book comes from module1::BookCode each time, so that must name the
 * right book while the list is open.
 */
#include "books/journals/frmChecklistBatch.h"

#include "books/journals/JournalBook.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/db/Transaction.h"

#include <QTreeWidget>

// Passing setUpBatchList as the column function gives the list the layout that fillBatchList and
// batchOfRow work with.
frmChecklistBatch::frmChecklistBatch(QWidget *parent)
    : PostingChecklist(QStringLiteral("frmChecklistBatch"), parent, journals::setUpBatchList)
{
}

void frmChecklistBatch::PostBatches(QWidget *parent)
{
    // The month is left empty because Load_List reads it only when unposting.
    journals::showChecklist<frmChecklistBatch>(parent, true, QString());
}

void frmChecklistBatch::UnpostBatches(const QString &period, QWidget *parent)
{
    journals::showChecklist<frmChecklistBatch>(parent, false, period);
}

void frmChecklistBatch::Load_List()
{
    ORL_PROC("frmChecklistBatch.Load_List");
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    // A batch of a closed month is in the ledger already: it is offered no more.
    const QString state = PostingMode ? QStringLiteral("h.Posted = 0 AND NOT EXISTS (SELECT 1 FROM GL g WHERE "
                                                       "g.Period = h.Period AND g.BatchType = ?)")
                                      : QStringLiteral("h.Posted = 1 AND h.Period = ?");
    // Either condition holds exactly one placeholder, so one value is bound: the book code when
    // posting, the month when unposting. A change to the condition must keep this in step.
    const orl::db::Params params = PostingMode ? orl::db::Params{book.code} : orl::db::Params{UnpostPeriod};
    orl::db::Recordset rs;
    // The left join keeps batches that have no JV2 row. Where a printed number exists it is shown
    // in place of the batch number, while the Batch column still supplies the key that posting
    // uses. Undated batches come first.
    if (book.code == u"JV") {
        rs = module1::Connection->Open(
            QStringLiteral("SELECT h.Batch, h.BatchDate, h.Particular, "
                           "CASE WHEN COALESCE(j2.PrintJVBatch, '') <> '' THEN j2.PrintJVBatch ELSE h.Batch END "
                           "AS DisplayBatch FROM JV h LEFT JOIN JV2 j2 ON j2.Batch = h.Batch "
                           "WHERE %1 AND COALESCE(h.Cancelled, 0) = 0 "
                           "ORDER BY CASE WHEN h.BatchDate IS NULL THEN 0 ELSE 1 END, h.BatchDate, h.Batch")
                .arg(state),
            params);
    } else {
        rs = module1::Connection->Open(QStringLiteral("SELECT h.Batch, h.BatchDate, h.Particular, h.Batch AS DisplayBatch "
                                                      "FROM %1 h WHERE %2 "
                                                      "ORDER BY CASE WHEN h.BatchDate IS NULL THEN 0 ELSE 1 END, "
                                                      "h.BatchDate, h.Batch")
                                           .arg(book.header, state),
                                       params);
    }
    journals::fillBatchList(lvwList, rs, true);
    ORL_ENDS;
}

// Returns an empty string when the batch is no longer on file or, in the journal-voucher book, has
// been cancelled. Called inside the posting transaction so that the month tested is the current
// one and not the one listed.
QString frmChecklistBatch::GetVoucherPeriod(const QString &batch) const
{
    ORL_PROC("frmChecklistBatch.GetVoucherPeriod");
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    // The batch's own period, whichever state it is in.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Period FROM %1 WHERE Batch = ?%2")
            .arg(book.header, book.code == u"JV" ? QStringLiteral(" AND COALESCE(Cancelled, 0) = 0") : QString()),
        {batch});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Period"));
    ORL_RAISES;
}

// Each ticked row ends in one of three ways: skipped because its month is closed, refused with a
// message of its own, or processed. One batch being held back doesn't stop the rows after it.
void frmChecklistBatch::cmdPost_Click()
{
    ORL_PROC("frmChecklistBatch.cmdPost_Click");
    // Rights are asked again when the command runs, since they may have changed while the list was
    // open.
    if (!journals::mayChangeBooks())
        return;
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    const QString code = module1::BookCode;
    orl::db::Connection &cn = *module1::Connection;
    int processed = 0, skipped = 0, refused = 0;
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        if (lvwList->topLevelItem(i)->checkState(0) != Qt::Checked)
            continue;
        const QString batch = journals::batchOfRow(lvwList, i);
        // The hidden key goes to the database, and the shown number goes into the refusals, so
        // that the user reads the number seen in the list.
        const QString shown = lvwList->topLevelItem(i)->text(0);
        QString closed, refusal;
        {
            // The month, the state and the balance are read again with the
            // change, so that what another workstation did meanwhile counts.
            orl::db::Transaction tx(cn);
            const QString period = GetVoucherPeriod(batch);
            // On a closed month nothing has been written, so leaving the block without a commit
            // loses no change.
            if (!module1::IsBookOpen(code, period)) {
                closed = code + QStringLiteral(" book is already closed for the period ") + period +
                         QStringLiteral(". Please open the book for ") + code + QStringLiteral(" Batch: ") + batch;
            } else {
                // Balance matters only on the way into the posted state; unposting doesn't ask for
                // it.
                if (PostingMode) {
                    // COALESCE turns the missing sums of a batch without detail lines into 0 and
                    // 0, which compare as equal. Debits of 1,500.00 against credits of 1,450.00
                    // would set the refusal, and the update below is then not run.
                    orl::db::Recordset sums = cn.Open(
                        QStringLiteral("SELECT COALESCE(SUM(Debit), 0) AS Debits, COALESCE(SUM(Credit), 0) AS Credits "
                                       "FROM %1 WHERE Batch = ?")
                            .arg(book.detail),
                        {batch});
                    const orl::Money debits = sums.money(QStringLiteral("Debits"));
                    const orl::Money credits = sums.money(QStringLiteral("Credits"));
                    if (debits != credits)
                        refusal = QStringLiteral("Batch ") + shown + QStringLiteral(" is not balanced (debits ") +
                                  module1::FormatAmount(debits) + QStringLiteral(", credits ") +
                                  module1::FormatAmount(credits) + QStringLiteral(") and was not posted.");
                }
                if (refusal.isEmpty()) {
                    // Only a batch still in the other state changes; one that
                    // another workstation changed meanwhile (posted, or
                    // cancelled) is left as it is.
                    int changed = 0;
                    // The old state stands in the WHERE clause, so test and change are one
                    // statement and the row count tells whether this run made the move. Posting
                    // also records who and when; unposting leaves those two columns as they were.
                    if (PostingMode)
                        changed = cn.Execute(QStringLiteral("UPDATE %1 SET Posted = 1, PostedBy = ?, PostedDate = ? "
                                                            "WHERE Batch = ? AND Posted = 0 AND COALESCE(Cancelled, 0) = 0")
                                                 .arg(book.header),
                                             {module1::EmployeeCode,
                                              module1::ServerDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                              batch});
                    else
                        changed = cn.Execute(
                            QStringLiteral("UPDATE %1 SET Posted = 0 WHERE Batch = ? AND Posted = 1").arg(book.header),
                            {batch});
                    // The log line is written only for a row that this run changed.
                    if (changed > 0) {
                        module1::SaveUserLog((PostingMode ? QStringLiteral("Posted ") : QStringLiteral("Unposted ")) +
                                             code + QStringLiteral(" Batch : ") + batch);
                    } else {
                        // Not changed: another workstation cancelled, deleted
                        // or already moved it; the run names it.
                        refusal = journals::notMovedReason(book.header, QStringLiteral("Batch"), batch,
                                                           QStringLiteral("Batch ") + shown, PostingMode);
                    }
                    // Reached after an unbalanced or unmoved batch too, where the update has
                    // changed no row.
                    tx.commit();
                }
            }
        }
        // The boxes wait for the user, so they come after the block that holds the transaction;
        // shown inside it, they would keep it open until someone clicked. An empty refusal counts
        // as processed, which includes a batch found already in the wanted state.
        if (!closed.isEmpty()) {
            orl::forms::MsgBox(closed, orl::forms::OKOnly, orl::forms::Icon::Information);
            ++skipped;
        } else if (!refusal.isEmpty()) {
            orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            ++refused;
        } else {
            ++processed;
        }
    }
    // The summary knows only of closed books: an unbalanced batch has said
    // so itself, and a summary beside it would call the run a success.
    if (refused == 0)
        journals::showPostingSummary(PostingMode, processed, skipped);
    // Reading the list again removes the batches that moved and clears the remaining ticks, so a
    // second click can't repeat the same selection.
    Load_List();
    ORL_ENDS;
}
