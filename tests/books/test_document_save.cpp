// The one save path of the document windows: its steps in their order, the
// writes and log lines committed together before the message, and a refusal
// from any step inside undoing everything and shown only after the rollback.
#include "books/DocumentSave.h"

#include "core/module1.h"
#include "core/module1_logs.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Fixture whose save is made of steps that append their name and transaction depth to one list. A
// test swaps single steps for ones that refuse or throw, runs books::saveDocument, then compares
// the list with the rows left in tbUserLogs: the list tells what ran and when, the rows tell what
// was committed.
class DocumentSaveTest : public ::testing::Test {
protected:
    orltest::TestDb db;
    orltest::UiDriver ui;
    QStringList steps;

    QString logged() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")); }

    // Every step records itself and the depth of the transaction it runs in;
    // the writes and the log line each leave a user log row.
    books::DocumentSave recorded()
    {
        // Copied by value into each step, since this local is gone once recorded() returns. It
        // still points at the fixture, so a save must not outlive its test.
        auto note = [this](const char *step) {
            steps << QString::fromLatin1(step) + u':' + QString::number(module1::Connection->transactionDepth());
        };
        books::DocumentSave save;
        save.checks = [note] {
            note("checks");
            return true;
        };
        save.guard = [note] {
            note("guard");
            // An empty text means nothing to refuse; a text with content would be the refusal
            // itself. The write step answers in the same way.
            return QString();
        };
        save.number = [note] {
            note("number");
            return QStringLiteral("D-1");
        };
        save.write = [note](const QString &number) {
            note("write");
            module1::SaveUserLog(QStringLiteral("written ") + number);
            return QString();
        };
        save.log = [note](const QString &number) {
            note("log");
            module1::SaveUserLog(QStringLiteral("saved ") + number);
        };
        save.saved = [note](const QString &) { note("saved"); };
        return save;
    }
};

TEST_F(DocumentSaveTest, StepsRunInOrderAndTheMessageFollowsTheCommit)
{
    EXPECT_TRUE(books::saveDocument(recorded()));
    // Depth 0 for the checks shows they run before the transaction opens, and depth 0 for the last
    // step shows the commit is already done when the user is told.
    EXPECT_EQ(steps, QStringList({"checks:0", "guard:1", "number:1", "write:1", "log:1", "saved:0"}));
    EXPECT_EQ(logged(), QStringLiteral("2"));
    EXPECT_TRUE(ui.done());
}

TEST_F(DocumentSaveTest, ARefusalUndoesTheSaveAndIsShownAfterTheRollback)
{
    struct Case {
        const char *name;
        std::function<void(books::DocumentSave &)> refuse;
        QStringList ran;
    };
    const std::vector<Case> cases{
        {"failed check",
         [](books::DocumentSave &s) { s.checks = [] { return false; }; },
         {}},
        {"changed meanwhile",
         [](books::DocumentSave &s) { s.guard = [] { return QStringLiteral("Refused: posted meanwhile."); }; },
         {"checks:0", "refused:0"}},
        {"number taken",
         [](books::DocumentSave &s) {
             // The result of this step is the number, so a refusal cannot be returned and goes
             // through refuseSave. The row logged just before it has to vanish with the rollback.
             s.number = [] {
                 module1::SaveUserLog(QStringLiteral("claimed"));
                 books::refuseSave(QStringLiteral("Refused: number taken."));
                 return QString();
             };
         },
         {"checks:0", "guard:1", "refused:0"}},
        {"write refused",
         [](books::DocumentSave &s) {
             auto write = s.write;
             // Runs the recorded write first, so there is a real row to undo when the refusal
             // comes back.
             s.write = [write](const QString &number) {
                 write(number);
                 return QStringLiteral("Refused: balance used up.");
             };
         },
         {"checks:0", "guard:1", "number:1", "write:1", "refused:0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases. The log table needs no clearing, because each case has
        // to leave it empty.
        steps.clear();
        books::DocumentSave save = recorded();
        c.refuse(save);
        save.refused = [this](const QString &text) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("Refused")));
            steps << QStringLiteral("refused:") + QString::number(module1::Connection->transactionDepth());
        };
        EXPECT_FALSE(books::saveDocument(save));
        EXPECT_EQ(steps, c.ran);
        EXPECT_EQ(logged(), QStringLiteral("0"));
    }
    // Without a hook of its own the refusal is a box.
    books::DocumentSave save = recorded();
    save.guard = [] { return QStringLiteral("Voucher 000101 was cancelled meanwhile."); };
    ui.expectBox(QStringLiteral("Voucher 000101 was cancelled meanwhile."));
    EXPECT_FALSE(books::saveDocument(save));
    EXPECT_TRUE(ui.done());
    EXPECT_EQ(logged(), QStringLiteral("0"));
}

TEST_F(DocumentSaveTest, AFailureRollsBackAndReachesTheWindow)
{
    books::DocumentSave save = recorded();
    auto write = save.write;
    // The return type is spelled out because a body that ends in a throw would be deduced as void,
    // which does not fit a step returning QString.
    save.write = [write](const QString &number) -> QString {
        write(number);
        throw std::runtime_error("disk full");
    };
    EXPECT_THROW(books::saveDocument(save), std::runtime_error);
    EXPECT_EQ(module1::Connection->transactionDepth(), 0);
    EXPECT_EQ(logged(), QStringLiteral("0"));
    // The steps before the failure stay in the list, which no rollback touches; the message step
    // must not be among them.
    EXPECT_FALSE(steps.contains(QStringLiteral("saved:0")));
}

} // namespace
