// The batch range print of a journal book, driven by keys and clicks: OK
// checks the boxes the user typed, however it was reached, and a range the
// wrong way round prints nothing.
#include "books/JournalsFixture.h"
#include "books/journals/frmAPVRange.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace orltest_test_journal_range {

using orltest_journals::JournalsTest;

class JournalRange : public JournalsTest {};

// Row = what is typed into the two boxes -> the one message, nothing printed.
TEST_F(JournalRange, OkChecksWhatWasTyped)
{
    book("CR");
    const QString first = saveNew({{"1010", "", "10", ""}, {"4100", "", "", "10"}});
    const QString second = saveNew({{"1010", "", "20", ""}, {"4100", "", "", "20"}});
    struct Case {
        QString from, to;
        const char *message;
    } cases[] = {
        {first, QStringLiteral("NOPE"), "Record not found! Please enter another."},
        {first, QStringLiteral("99999999999999999999"), "Record not found! Please enter another."},
        {second, first, "Invalid entry!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        frmAPVRange w;
        w.RangeType = 3;
        w.Form_Load();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        for (int i = 0; i < 2; ++i) {
            w.txtAPV[i]->setText(i == 0 ? c.from : QString());
        }
        // The last box typed into and never left: OK is clicked at once.
        // (Entering it proposes the From number, which the typing replaces.)
        w.txtAPV[1]->setFocus();
        QApplication::processEvents();
        w.txtAPV[1]->selectAll();
        QTest::keyClicks(w.txtAPV[1], c.to);
        ASSERT_EQ(w.txtAPV[1]->text(), c.to);
        const int logs = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")).toInt();
        const size_t before = ui.boxes().size();
        ui.expectBox(QString::fromLatin1(c.message));
        QTest::mouseClick(w.cmdOption[0], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().size(), before + 1);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")).toInt(), logs);
        EXPECT_TRUE(w.isVisible());
        w.hide();
    }
    EXPECT_FALSE(ui.programEnded());
}

// Both boxes start at the batch entered last; a batch without an entry stamp
// (kept from older books) is never taken for the last one, nor one without a date.
TEST_F(JournalRange, TheBoxesStartAtTheBatchEnteredLast)
{
    book("CR");
    const QString saved = saveNew({{"1010", "", "10", ""}, {"4100", "", "", "10"}});
    db.exec(QStringLiteral("INSERT INTO CRB (Batch, BatchDate, Period, BatchType, TransDate) VALUES "
                           "('OLD-1', '2024-07-20', '202407', 'CR', NULL), ('OLD-2', NULL, '202407', 'CR', NULL);"));
    frmAPVRange w;
    w.RangeType = 3;
    w.Form_Load();
    EXPECT_EQ(w.txtAPV[0]->text(), saved);
    EXPECT_EQ(w.txtAPV[1]->text(), saved);
    db.exec(QStringLiteral("DELETE FROM CRB WHERE Batch = '") + saved + QStringLiteral("';"));
    frmAPVRange older;
    older.RangeType = 3;
    older.Form_Load();
    EXPECT_EQ(older.txtAPV[0]->text(), QStringLiteral("OLD-1"));
}

} // namespace orltest_test_journal_range
