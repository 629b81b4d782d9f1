/*
 * Shows the unposted batches of the open journal book and opens the entry window to add or edit
 * one. The constructor builds the list and buttons, then fills the list through Load_List, which
 * picks its query from module1::BookCode, so the book must be chosen before this window is
 * created. New and Edit each run a modal frmJournEntry and then call Load_List again, so the rows
 * are read afresh from the database.
 */
#include "books/journals/frmListBatch.h"

#include "books/journals/JournalBook.h"
#include "books/journals/frmJournEntry.h"
#include "core/ErrTrail.h"
#include "core/module1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmListBatch::frmListBatch(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListBatch"));
    setWindowTitle(QStringLiteral("List of Vouchers"));
    auto *v = new QVBoxLayout(this);
    lvwList = new QTreeWidget(this);
    journals::setUpBatchList(lvwList);
    v->addWidget(lvwList);
    auto *h = new QHBoxLayout;
    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    h->addWidget(cmdNew);
    h->addWidget(cmdEdit);
    h->addStretch();
    h->addWidget(cmdClose);
    v->addLayout(h);
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(lvwList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { journals::sortBatchList(lvwList, column); });
    journals::coverMainWindow(this);
    // Comes last because filling needs lvwList to exist and be set up.
    Load_List();
}

void frmListBatch::Load_List()
{
    ORL_PROC("frmListBatch.Load_List");
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    orl::db::Recordset rs;
    // Every unposted batch of a month still open, oldest first: a closing has
    // taken the others into the ledger.
    if (book.code == u"JV") {
        // The LEFT JOIN keeps batches that have no JV2 row. A null or blank PrintJVBatch falls
        // back to Batch as the number shown, and a null Cancelled counts as not cancelled. Undated
        // batches sort first, and Batch settles equal dates.
        rs = module1::Connection->Open(QStringLiteral(
            "SELECT j.Batch, j.BatchDate, j.Particular, "
            "CASE WHEN COALESCE(j2.PrintJVBatch, '') <> '' THEN j2.PrintJVBatch ELSE j.Batch END AS DisplayBatch "
            "FROM JV j LEFT JOIN JV2 j2 ON j2.Batch = j.Batch "
            "WHERE j.Posted = 0 AND COALESCE(j.Cancelled, 0) = 0 AND j.BatchType IN ('JV', 'YE') "
            "AND NOT EXISTS (SELECT 1 FROM GL g WHERE g.Period = j.Period AND g.BatchType = 'JV') "
            "ORDER BY CASE WHEN j.BatchDate IS NULL THEN 0 ELSE 1 END, j.BatchDate, j.Batch"));
    } else {
        // A table name can't be a bound parameter, so it goes in through arg; the book code is
        // bound twice, once for the batch and once for its ledger rows.
        rs = module1::Connection->Open(QStringLiteral("SELECT Batch, BatchDate, Particular, Batch AS DisplayBatch "
                                                      "FROM %1 h WHERE Posted = 0 AND BatchType = ? "
                                                      "AND NOT EXISTS (SELECT 1 FROM GL g WHERE g.Period = h.Period "
                                                      "AND g.BatchType = ?) "
                                                      "ORDER BY CASE WHEN BatchDate IS NULL THEN 0 ELSE 1 END, BatchDate, Batch")
                                           .arg(book.header),
                                       {book.code, book.code});
    }
    journals::fillBatchList(lvwList, rs, false);
    ORL_ENDS;
}

void frmListBatch::cmdNew_Click()
{
    ORL_PROC("frmListBatch.cmdNew_Click");
    {
        // The inner block destroys the entry window before the list reloads, which happens even if
        // nothing was saved.
        frmJournEntry entry(this);
        entry.Add();
    }
    Load_List();
    ORL_ENDS;
}

void frmListBatch::cmdEdit_Click()
{
    ORL_PROC("frmListBatch.cmdEdit_Click");
    QTreeWidgetItem *item = lvwList->currentItem();
    if (!item) {
        orl::forms::MsgBox(QStringLiteral("Nothing to edit."), orl::forms::OKOnly, orl::forms::Icon::Information);
        return;
    }
    {
        frmJournEntry entry(this);
        // The row index is looked up at the click, so it matches the list's present order after a
        // column sort.
        entry.Edit(journals::batchOfRow(lvwList, lvwList->indexOfTopLevelItem(item)));
    }
    Load_List();
    ORL_ENDS;
}
