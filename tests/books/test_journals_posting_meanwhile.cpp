// The posting checklist of the journal voucher book against another
// workstation that cancels a listed batch before the list is posted: the
// posting re-reads the batch in its transaction and leaves a cancelled batch
// as it is, unposted and without a log line telling of a posting.
#include "books/JournalsFixture.h"
#include "books/journals/JournalBook.h"
#include "books/journals/frmChecklistBatch.h"
#include "support/Keys.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

namespace orltest_test_journals_posting_meanwhile {

using orltest_journals::JournalsTest;

class JournalsPostingMeanwhile : public JournalsTest {
protected:
    void SetUp() override
    {
        JournalsTest::SetUp();
        db.openAnother(other);
    }
    orl::db::Connection other{QStringLiteral("orl-journals-posting-meanwhile")};
};

TEST_F(JournalsPostingMeanwhile, ABatchCancelledMeanwhileIsNotPosted)
{
    book("JV");
    const QString cancelled = saveNew({{"1010", "", "10", ""}, {"4100", "", "", "10"}});
    const QString kept = saveNew({{"1010", "", "20", ""}, {"4100", "", "", "20"}});
    frmChecklistBatch w;
    w.setMode(true, QString());
    ASSERT_EQ(w.lvwList->topLevelItemCount(), 2);
    // The cancel of the batch entry, at another workstation.
    other.Execute(QStringLiteral("UPDATE JV SET Cancelled = 1 WHERE Batch = ? AND Posted = 0"), {cancelled});
    w.chkAll->setChecked(true);
    w.chkAll_Click();
    QString shown;
    for (int i = 0; i < w.lvwList->topLevelItemCount(); ++i)
        if (journals::batchOfRow(w.lvwList, i) == cancelled)
            shown = w.lvwList->topLevelItem(i)->text(0);
    // The run names the batch it could not post, and calls nothing a success.
    ui.expectBox(QStringLiteral("Batch %1 was cancelled at another workstation and was not posted.").arg(shown));
    w.cmdPost_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Batch || ':' || Posted || COALESCE(Cancelled, 0), ',') "
                                       "FROM (SELECT * FROM JV ORDER BY Batch)")),
              cancelled + QStringLiteral(":01,") + kept + QStringLiteral(":10"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"),
                        {QStringLiteral("Posted JV Batch : ") + cancelled}),
              QStringLiteral("0"));
    EXPECT_EQ(w.lvwList->topLevelItemCount(), 0);
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_test_journals_posting_meanwhile
