// User Settings at another workstation takes a book's right away while the
// user works in it: the rights loaded at log-in still say yes, but the book
// asks the stored right where it opens and where its saves and cancels pass.
#include "books/JournalsFixture.h"
#include "books/journals/JournalBook.h"
#include "books/journals/frmListBatch.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/WindowRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

namespace orltest_test_book_rights {

using orltest_journals::JournalsTest;

// Lends the journal tests a user whose single right a test can set, and a one-string view of a
// stored batch, so that a refused save or cancel shows up as an unchanged row.
class BookRights : public JournalsTest {
protected:
    // Deletes every right of TESTER before it inserts the one asked for, so each pass of the loop
    // holds just its own book's right. The reload at the end brings the rights held in memory
    // level with the table.
    void grant(const QString &right)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'TESTER'"));
        db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', ?, 1)"),
                        {right});
        access.LoadSettings(QStringLiteral("TESTER"));
    }
    // Joins particular, total and cancelled mark, as in DAILY|1000000|0. Only for JV is the mark
    // read from the table, with null counted as 0; for the other headers it is a constant 0 and
    // proves nothing about a cancel.
    QString stored(const QString &header, const QString &batch)
    {
        const QString cancelled = header == u"JV" ? QStringLiteral("COALESCE(Cancelled, 0)") : QStringLiteral("0");
        return db.scalar(
            QStringLiteral("SELECT Particular || '|' || Total || '|' || %2 FROM %1 WHERE Batch = ?").arg(header, cancelled),
            {batch});
    }
};

TEST_F(BookRights, ARightRemovedAtAnotherWorkstationStopsTheBook)
{
    // The removal goes through a second connection and never through grant(), which would reload
    // the rights in memory and take away the difference under test.
    orl::db::Connection other(QStringLiteral("orl-book-rights"));
    db.openAnother(other);
    struct Row {
        const char *book, *right, *title, *description;
    };
    // Book code and right are not always the same word: CR is guarded by CRB. The last two texts
    // differ for JV, since opening and saving word the book's name differently.
    for (const Row &row : {Row{"JV", "JV", "Journal Vouchers Book", "Journal Voucher Book"},
                           Row{"CR", "CRB", "Cash Receipts Book", "Cash Receipts Book"},
                           Row{"AR", "AR", "Accounts Receivable Book", "Accounts Receivable Book"}}) {
        SCOPED_TRACE(row.book);
        book(row.book);
        const QString right = QString::fromLatin1(row.right);
        const QString header = journals::bookTables(module1::BookCode).header;
        grant(right);
        const QString batch = saveNew({{"1010", "", "100", ""}, {"4100", "", "", "100"}});
        // Counted after the first save, so an equal count later means that the refused new batch
        // added no row.
        const int batches = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(header)).toInt();
        frmJournEntry edited, fresh;
        edited.prepareEdit(batch);
        fresh.prepareNew();
        fill(fresh, {{"1010", "", "50", ""}, {"4100", "", "", "50"}});
        fresh.txtParticular->setText(QStringLiteral("AFTER"));
        frmListBatch list;

        other.Execute(QStringLiteral("UPDATE ACCESS SET CanAccess = 0 WHERE UserID = 'TESTER' AND AccessID = ?"),
                      {right});
        // Without this the refusals below could come from the rights in memory, and the test would
        // pass without the stored right being asked.
        ASSERT_TRUE(access.CanAccess(right));
        const QString noAccess = QStringLiteral("You have no access to the %1.").arg(QString::fromLatin1(row.title));
        const QString removed =
            QStringLiteral("Your access to %1 was removed: nothing was saved.").arg(QString::fromLatin1(row.description));

        // The book's window does not open, from the main window or anywhere else.
        QMainWindow main;
        main.setCentralWidget(new QMdiArea);
        ui.expectBox(noAccess);
        orl::forms::openWindow(QStringLiteral("frmGeneral"), &main);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(orl::forms::findMdiChildren(&main, QStringLiteral("frmGeneral")).isEmpty());
        // The list open since before opens no batch.
        ui.expectBox(noAccess);
        list.cmdNew->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

        // The windows open since before save and cancel nothing, and keep their work.
        ui.expectBox(removed);
        fresh.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(fresh.txtParticular->text(), QStringLiteral("AFTER"));
        // Typed before the refused save: the row must still read DAILY after it, and the last save
        // must write EDITED without the text being typed again.
        edited.txtParticular->setText(QStringLiteral("EDITED"));
        ui.expectBox(removed);
        edited.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ui.expectBox(removed);
        edited.cmdOption6->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_NE(edited.result(), int(QDialog::Accepted));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(header)).toInt(), batches);
        // Amounts are stored in ten-thousandths, so the 100 entered reads 1000000.
        EXPECT_EQ(stored(header, batch), QStringLiteral("DAILY|1000000|0"));

        // Given back, the same windows save again.
        other.Execute(QStringLiteral("UPDATE ACCESS SET CanAccess = 1 WHERE UserID = 'TESTER' AND AccessID = ?"),
                      {right});
        // The rights in memory are not reloaded here either; the window has to ask the table again
        // at each save.
        ui.expectBox(QStringLiteral(" is successfully saved."));
        edited.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(stored(header, batch), QStringLiteral("EDITED|1000000|0"));
    }
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_test_book_rights
