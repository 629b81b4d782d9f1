// Two workstations open the same batch; the later save never silently
// replaces the earlier one: the older copy is refused, the window keeps its
// work, and the batch opened again saves.
#include "books/JournalsFixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include "books/journals/JournalBook.h"

namespace orltest_test_later_saves {

using orltest_journals::JournalsTest;

class LaterSaves : public JournalsTest {
protected:
    QString stored(const QString &batch)
    {
        const QString header = journals::bookTables(module1::BookCode).header;
        return db.scalar(QStringLiteral("SELECT Particular || '|' || Total FROM %1 WHERE Batch = ?").arg(header), {batch});
    }
};

TEST_F(LaterSaves, AnOlderCopyOfABatchIsRefused)
{
    for (const char *code : {"JV", "CR", "AR"}) {
        SCOPED_TRACE(code);
        book(code);
        const QString batch = saveNew({{"1010", "", "100", ""}, {"4100", "", "", "100"}});
        frmJournEntry a, b;
        a.prepareEdit(batch);
        b.prepareEdit(batch);
        const QString shown = a.lblLabel14->text();
        b.txtParticular->setText(QStringLiteral("DAILY B"));
        ui.expectBox(QStringLiteral(" is successfully saved."));
        b.cmdOption0_Click();
        a.txtParticular->setText(QStringLiteral("DAILY A"));
        a.grdAccounts->SetText(1, 5, QStringLiteral("300"));
        a.grdAccounts->SetText(2, 6, QStringLiteral("300"));
        ui.expectBox(QStringLiteral("Batch %1 was saved at another workstation since you opened it. Nothing was saved; "
                                    "open it again.")
                         .arg(shown));
        a.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(stored(batch), QStringLiteral("DAILY B|1000000"));
        EXPECT_NE(a.result(), int(QDialog::Accepted));
        EXPECT_EQ(a.grdAccounts->GetText(1, 5), QStringLiteral("300"));
        // Opened again, the batch is the user's; its own saves follow one another.
        frmJournEntry c;
        c.prepareEdit(batch);
        c.txtParticular->setText(QStringLiteral("DAILY C"));
        ui.expectBox(QStringLiteral(" is successfully saved."));
        c.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(stored(batch), QStringLiteral("DAILY C|1000000"));
    }
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_test_later_saves
