// Reversing a posted, unpaid AP voucher by a journal voucher batch.
#include "test_ap_verify_fixture.h"

#include "books/payables/frmAPAdjust.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"

#include <QPlainTextEdit>
#include <QTableWidget>

namespace orltest_test_ap_verify_adjust {

using orltest_apverify::APVerifyTest;

// These tests drive frmAPAdjust the way a user would: open it for a journal batch, type a voucher,
// validate it, save, then read AP, JV and JVDT back. Validation fills the grid with the voucher's
// lines, debit and credit swapped, and OptionSave writes them as the batch, so a save needs an
// accepted voucher first. SetUp leaves 000102 posted and unpaid, which makes it the one the tests
// reverse. A message box has to be queued with ui.expectBox before the call that raises it.
class APAdjustTest : public APVerifyTest {
protected:
    // The base SetUp runs first because it inserts the AP rows updated here. The two lines go in
    // before Posted is set, as the books take none for a posted voucher. 000101 is posted too, so
    // that its check is what refuses it and not a missing posting.
    void SetUp() override
    {
        APVerifyTest::SetUp();
        // 000102 is posted; its lines keep the account in Code, as most writers do.
        db.exec(QStringLiteral(
            "INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Description, Debit, Credit, Period) VALUES "
            "('000102', 1, '', '5102', 'REPAIRS', 5000000, 0, '202603'),"
            "('000102', 2, NULL, '2020', 'OTHER PAYABLES', 0, 5000000, '202603');"
            "UPDATE AP SET Posted = 1 WHERE Voucher IN ('000102', '000101');"));
    }
    // Batch and period are set before Form_Load because loading depends on them: a batch that
    // already holds an adjustment comes up with its voucher filled in and locked.
    std::unique_ptr<frmAPAdjust> open(const char *batch)
    {
        auto w = std::make_unique<frmAPAdjust>();
        w->BatchNum = QString::fromLatin1(batch);
        w->BatchPeriod = QStringLiteral("202603");
        w->Form_Load();
        return w;
    }
    // Joins the first four cells of a row as account|description|debit|credit. A missing cell or
    // row gives empty text, so a short grid fails the comparison instead of crashing the test.
    static QString line(const QTableWidget *g, int r)
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return cells.join(u'|');
    }
};

// 000104 is both cancelled and unposted, yet the cancelled message is expected, so that check has
// to come before the posting one.
TEST_F(APAdjustTest, RefusesWhatCannotBeAdjusted)
{
    const struct {
        const char *voucher;
        const char *message;
    } cases[] = {
        {"NOPE", "Voucher does not exists."},
        {"000104", "Voucher was already cancelled."},
        {"000103", "Voucher is not yet posted. If you want to cancel this voucher, use \"Cancel APVOucher\" instead."},
        {"000101", "Check has been prepared for the APVoucher. You can no longer cancel it."},
    };
    auto w = open("JV-0100");
    for (const auto &c : cases) {
        w->txtVoucher->setText(QString::fromLatin1(c.voucher));
        ui.expectBox(QString::fromLatin1(c.message));
        // Starts false for each case, so a refusal left over from the previous voucher cannot pass
        // for this one.
        bool cancel = false;
        w->txtVoucher_Validate(cancel);
        EXPECT_TRUE(cancel) << c.voucher;
        EXPECT_TRUE(ui.done()) << c.voucher << ' ' << ui.pending().toStdString();
    }
    // Nothing accepted: the save refuses and the window stays.
    ui.expectBox(QStringLiteral("Please check Voucher No. and Account Entries!"));
    w->txtVoucher->clear();
    EXPECT_FALSE(w->OptionSave());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APAdjustTest, ReversesTheLinesAndWritesTheBatchOnce)
{
    auto w = open("JV-0100");
    EXPECT_TRUE(w->txtVoucher->isEnabled());
    w->txtVoucher->setText(QStringLiteral("000102"));
    bool cancel = false;
    w->txtVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    // Amounts are stored in ten-thousandths: the 5000000 in APDT is shown as 500.
    const QString hundred = module1::FormatAmount(orltest::m("500"));
    const QString zero = module1::FormatAmount(orltest::m("0"));
    EXPECT_EQ(line(w->grdAccounts, 0), QStringLiteral("2020|OTHER PAYABLES|") + hundred + u'|' + zero);
    EXPECT_EQ(line(w->grdAccounts, 1), QStringLiteral("5102|REPAIRS|") + zero + u'|' + hundred);
    EXPECT_EQ(w->txtDescription->toPlainText(), QStringLiteral("ADJUSTMENT OF VOUCHER # 000102"));
    // Replaces the proposed text to show that the typed one is saved, with quotes that would break
    // an SQL literal if pasted in unescaped.
    w->txtDescription->setPlainText(QStringLiteral("REVERSAL OF 'REPAIRS'"));
    ASSERT_TRUE(w->OptionSave());

    EXPECT_EQ(ap("Batch || '/' || substr(Date_Adjusted, 1, 10)", "000102"), QStringLiteral("JV-0100/2026-03-31"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Particular || '/' || Encoder || '/' || Debits || '/' || Credits "
                                       "FROM JV WHERE Batch = 'JV-0100'")),
              QStringLiteral("REVERSAL OF 'REPAIRS'/E01/5000000/5000000"));
    QStringList lines;
    for (int seq : {1, 2})
        lines << db.scalar(QStringLiteral("SELECT Code || ':' || Debit || ':' || Credit || ':' || Period FROM JVDT "
                                          "WHERE Batch = 'JV-0100' AND SeqNo = ?"),
                           {seq});
    EXPECT_EQ(lines.join(u','), QStringLiteral("2020:5000000:0:202603,5102:0:5000000:202603"));
    // The loop above reads only SeqNo 1 and 2; the count would reveal extra lines.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JVDT WHERE Batch = 'JV-0100'")), QStringLiteral("2"));

    // Opened again for the batch it shows the adjustment and keeps its number.
    auto again = open("JV-0100");
    EXPECT_EQ(again->txtVoucher->text(), QStringLiteral("000102"));
    EXPECT_FALSE(again->txtVoucher->isEnabled());
    EXPECT_EQ(again->grdAccounts->rowCount(), 2);
    // Another batch cannot adjust it a second time.
    auto other = open("JV-0101");
    other->txtVoucher->setText(QStringLiteral("000102"));
    ui.expectBox(QStringLiteral("This voucher was already adjusted using JV # JV-0100"));
    other->txtVoucher_Validate(cancel);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APAdjustTest, AFailedLineLeavesNothingWritten)
{
    auto w = open("JV-0100");
    w->txtVoucher->setText(QStringLiteral("000102"));
    bool cancel = false;
    w->txtVoucher_Validate(cancel);
    // The registry outlives this test, so the real procedure is kept in held and must be put back.
    orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_JVDT"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            throw orl::AppError(10, QStringLiteral("SQLite"), QStringLiteral("line refused"));
        });
    ui.expectBox(QStringLiteral("line refused"));
    // EXPECT rather than ASSERT, since a fatal failure would return before the procedure is
    // restored.
    EXPECT_THROW(w->OptionSave(), orl::forms::ProgramEnded);
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_JVDT"), held);
    // Neither the batch stamp on the voucher nor the JV header may survive when a line fails.
    EXPECT_TRUE(ap("Batch", "000102").isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV WHERE Batch = 'JV-0100'")), QStringLiteral("0"));
}

} // namespace orltest_test_ap_verify_adjust
