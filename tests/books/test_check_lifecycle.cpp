// A check and the documents around it move as one: each state of check
// 000100 (CV 000007, paying AP1 300.00 and AP2 260.00 of 400.00) against each
// action on it or its documents, allowed or refused, and after every action
// the books agree: the voucher's bank credit is the check's amount (the
// fixture's books check), a voided check's vouchers are open and its
// withholding out of the tax rows, and the outstanding checks tie to the
// bank's book side.
#include "test_check_void_fixture.h"

#include "books/checkinquiry/frmCheckStale.h"
#include "books/checkinquiry/frmListStaledChecks.h"
#include "books/disbursements/frmChecklistCDB.h"
#include "books/journals/frmJournEntry.h"
#include "core/clsUserAccess.h"
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/report/Render.h"
#include "reports/modPrintouts.h"
#include "reports/modReports.h"
#include "core/module1_text.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace orltest_check_lifecycle {

using orltest_checks::CheckTest;

class Lifecycle : public CheckTest {
public:
    using CheckTest::one;

protected:
    void SetUp() override
    {
        CheckTest::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO WTAXCODE (TaxCode, TaxDesc) VALUES ('WC158', 'SUPPLIES');"
            "UPDATE CDB SET Posted = 0 WHERE CVNo = '000007';"
            "INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES "
            "('000007', 1, 5600000, 1, 50000, 'V001', 'WC158', 12, 600000);"
            "UPDATE CDB SET Posted = 1 WHERE CVNo = '000007';"));
        module1::UserAccess = &access;
    }
    void TearDown() override
    {
        module1::UserAccess = nullptr;
        module1::CurrentReport.reset();
        CheckTest::TearDown();
    }

public:

    // The refusal a procedure gives, "" when it did what it was asked.
    QString call(const char *procedure, const QVariantList &values)
    {
        try {
            db.cn().Call(QString::fromLatin1(procedure), values);
        } catch (const orl::AppError &e) {
            if (!e.refusal())
                throw;
            return e.refusalText();
        }
        return QString();
    }
    QString checkColumn(const char *column)
    {
        return one(QStringLiteral("SELECT COALESCE(CAST(%1 AS TEXT), '') FROM CHECKS WHERE CheckNo = '000100' AND BankId = 1")
                       .arg(QString::fromLatin1(column)));
    }

    // Void (or stale) check 000100 from the list of posted checks, as a
    // person does; the document made is returned.
    QString adjust(bool stale)
    {
        frmListStaledChecks list;
        list.ShowDialog(QStringLiteral("NEW"));
        QApplication::processEvents();
        QTest::mouseClick(list.cmdLoad, Qt::LeftButton);
        QTreeWidgetItem *it = nullptr;
        for (int i = 0; i < list.lvwChecks->topLevelItemCount(); ++i)
            if (list.lvwChecks->topLevelItem(i)->text(frmListStaledChecks::colCheckNo) == u"000100")
                it = list.lvwChecks->topLevelItem(i);
        if (!it)
            return QString();
        QTest::mouseClick(list.lvwChecks->viewport(), Qt::LeftButton, {}, list.lvwChecks->visualItemRect(it).center());
        ui.expectModal(QStringLiteral("frmCheckStale"), [](QDialog *d) {
            QTest::mouseClick(static_cast<frmCheckStale *>(d)->cmdOption_0, Qt::LeftButton);
        });
        ui.expectBox(QStringLiteral("Update completed."));
        QStringList seen;
        expectViewer(seen);
        QTest::mouseClick(stale ? list.cmdStale : list.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return checkColumn("Batch");
    }

    // The posting list of the CD book, 000007 ticked, Post or Unpost; the
    // box it shows is answered and returned.
    QString postingList(bool posting, const std::function<void()> &meanwhile = {})
    {
        frmChecklistCDB w;
        w.setMode(posting, QStringLiteral("202601"));
        bool ticked = false;
        for (int i = 0; i < w.lvwList->topLevelItemCount(); ++i)
            if (w.lvwList->topLevelItem(i)->text(1) == u"K000007") {
                w.lvwList->topLevelItem(i)->setCheckState(0, Qt::Checked);
                ticked = true;
            }
        if (!ticked)
            return QStringLiteral("not listed");
        if (meanwhile)
            meanwhile();
        ui.expectBox(QString());
        w.cmdPost->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return ui.boxes().back().text;
    }

    // Cancels the journal batch in its own window, as a person does; the
    // refusal it shows when one is expected.
    QString cancelBatch(const QString &batch, bool refused = false)
    {
        module1::BookCode = QStringLiteral("JV");
        module1::BookHeaderTable = QStringLiteral("JV");
        module1::BookDetailTable = QStringLiteral("JVDT");
        frmJournEntry w;
        w.prepareEdit(batch);
        ui.expectBox(QStringLiteral("this batch ?"), orl::forms::Yes);
        if (refused)
            ui.expectBox(QString());
        w.cmdOption6_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return refused ? ui.boxes().back().text : QString();
    }

    // After every action: what the books hold must agree with itself.
    void booksAgree()
    {
        const bool cvLive = one(QStringLiteral("SELECT Cancelled FROM CDB WHERE CVNo = '000007'")) == u"0";
        const bool voided = !checkColumn("Date_Adjusted").isEmpty() &&
                            one(QStringLiteral("SELECT COUNT(*) FROM JV WHERE Batch = ? AND Cancelled = 0"),
                                {checkColumn("Batch")}) != u"0";
        const bool pays = cvLive && !voided;
        // The vouchers the check paid are open again once it is voided.
        EXPECT_EQ(one(QStringLiteral("SELECT group_concat(Voucher || ':' || Balance, ' ') FROM (SELECT Voucher, Balance "
                                     "FROM APOpenBalance WHERE Voucher IN ('AP1', 'AP2') ORDER BY Voucher) x")),
                  pays ? QStringLiteral("AP1:0 AP2:1400000") : QStringLiteral("AP1:3000000 AP2:4000000"));
        // The withholding of a payment that did not happen is no income payment.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM vwWithholding WHERE DocNo = '000007'")),
                  cvLive && !voided ? u"1" : u"0");
        // Outstanding and cleared checks are what the book side credits the
        // bank with, net of what voided or staled them.
        // A voucher whose check was cancelled waits for its new check; a
        // void batch not yet posted adjusts the book all the same.
        const qint64 book = -one(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM BankBookSide "
                                                "WHERE GLBank = '1020' AND (InBook = 1 OR Adjustment = 1) "
                                                "AND DocSource <> 'CDB'"))
                                 .toLongLong();
        orl::db::Recordset out = db.cn().Call(QStringLiteral("sp_ReconOutstandingChecks"),
                                              {QStringLiteral("203012"), QStringLiteral("1020")});
        const qint64 outstanding = out.Fields(0).toMoney().raw();
        const qint64 cleared = one(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM CHECKS WHERE GlBank = '1020' "
                                                  "AND Cancelled = 0 AND COALESCE(Date_Cleared, '') <> ''"))
                                   .toLongLong();
        EXPECT_EQ(book, outstanding + cleared);
    }

    // The heading every list takes; an opener fills a list's values by name.
    static module1::NamedReportValues heading()
    {
        return {{QStringLiteral("HospitalName"), QStringLiteral("HOSPITAL")}, {QStringLiteral("HospAddress"), QString()},
                {QStringLiteral("Title"), QStringLiteral("REGISTER")}, {QStringLiteral("DateRange"), QString()},
                {QStringLiteral("BankName"), QStringLiteral("METRO BANK")}};
    }

    clsUserAccess access;
};

// The states a check is brought to before the action, each as the books
// make it.
enum class State { Written, Printed, Posted, Released, Received, Cleared, Cancelled, Voided, Staled };

struct Row {
    const char *name;
    State state;
    // The action; returns the refusal shown, "" when it was done.
    QString (*act)(Lifecycle &t, const QString &document);
    const char *refusal;   // a part of the refusal; empty: allowed
};

QString postVoucher(Lifecycle &t, const QString &)
{
    const QString box = t.postingList(true);
    return box.contains(QStringLiteral("successfully")) ? QString() : box;
}
QString unpostVoucher(Lifecycle &t, const QString &)
{
    const QString box = t.postingList(false);
    return box.contains(QStringLiteral("successfully")) ? QString() : box;
}
QString cancelCheck(Lifecycle &t, const QString &)
{
    return t.call("sp_CancelCheck", {QStringLiteral("000100"), QStringLiteral("000007"), QStringLiteral("AP1; AP2"),
                                     QStringLiteral("560.00"), QStringLiteral("E01"), QStringLiteral("Wrong payee")});
}
QString cancelVoucher(Lifecycle &t, const QString &)
{
    return t.call("sp_CancelChkVoucher", {QStringLiteral("000007")});
}
QString voidCheck(Lifecycle &t, const QString &)
{
    return t.adjust(false).isEmpty() ? QStringLiteral("not offered") : QString();
}
QString staleCheck(Lifecycle &t, const QString &)
{
    return t.adjust(true).isEmpty() ? QStringLiteral("not offered") : QString();
}
QString cancelAdjustment(Lifecycle &t, const QString &document)
{
    const bool batch = t.one(QStringLiteral("SELECT COUNT(*) FROM JV WHERE Batch = ?"), {document}) != u"0";
    return batch ? t.cancelBatch(document) : t.call("sp_APVCancel", {document});
}
// What the voucher form sends for its check (bank 1, GL 1020), one value changed.
QString editCheck(Lifecycle &t, const QVariant &bankGl, const QVariant &payee, const QVariant &date, const QVariant &amount,
                  const QVariant &bank)
{
    const QString id = t.one(QStringLiteral("SELECT CheckId FROM CHECKS WHERE CheckNo = '000100' AND BankId = 1"));
    return t.call("sp_Insert_Checks", {QStringLiteral("000007"), bankGl, QStringLiteral("000100"), date, payee, amount,
                                       QStringLiteral("202601"), QStringLiteral("2026-01-10"), bank, id,
                                       QStringLiteral("E01")});
}
QString checkDate(Lifecycle &t)
{
    return t.one(QStringLiteral("SELECT substr(ChkDate, 1, 10) FROM CHECKS WHERE CheckNo = '000100' AND BankId = 1"));
}
QString editPayee(Lifecycle &t, const QString &)
{
    return editCheck(t, QStringLiteral("1020"), QStringLiteral("SOMEBODY ELSE"), checkDate(t), QStringLiteral("560.00"), 1);
}
QString editBank(Lifecycle &t, const QString &)
{
    return editCheck(t, QStringLiteral("1030"), QStringLiteral("ACME SUPPLY"), checkDate(t), QStringLiteral("560.00"), 2);
}
QString editDate(Lifecycle &t, const QString &)
{
    return editCheck(t, QStringLiteral("1020"), QStringLiteral("ACME SUPPLY"), QStringLiteral("2026-03-12"),
                     QStringLiteral("560.00"), 1);
}
QString keepCheck(Lifecycle &t, const QString &)
{
    return editCheck(t, QStringLiteral("1020"), QStringLiteral("ACME SUPPLY"), checkDate(t), QStringLiteral("560.00"), 1);
}

class CheckLifecycle : public Lifecycle, public ::testing::WithParamInterface<Row> {
protected:
    // Brings check 000100 to the state; returns the document that voided or
    // staled it.
    QString bring(State s)
    {
        switch (s) {
        case State::Written:
            db.exec(QStringLiteral("UPDATE CDB SET Posted = 0 WHERE CVNo = '000007';"
                                   "UPDATE CHECKS SET Posted = 0 WHERE CVNo = '000007';"));
            break;
        case State::Printed:
            db.exec(QStringLiteral("UPDATE CDB SET Posted = 0 WHERE CVNo = '000007';"
                                   "UPDATE CHECKS SET Posted = 0, Printed = 1 WHERE CVNo = '000007';"));
            break;
        case State::Posted:
            // Posted in the book's list: the check follows its voucher.
            db.exec(QStringLiteral("UPDATE CDB SET Posted = 0 WHERE CVNo = '000007';"
                                   "UPDATE CHECKS SET Posted = 0 WHERE CVNo = '000007';"));
            EXPECT_TRUE(postVoucher(*this, QString()).isEmpty());
            EXPECT_EQ(checkColumn("Posted"), u"1");
            break;
        case State::Released:
            db.exec(QStringLiteral("UPDATE CHECKS SET Released = 1 WHERE CVNo = '000007'"));
            break;
        case State::Received:
            db.exec(QStringLiteral("UPDATE CHECKS SET Released = 1, Transfer = 'A', Date_Transfer = '2026-01-11' "
                                   "WHERE CVNo = '000007'"));
            break;
        case State::Cleared:
            db.exec(QStringLiteral("UPDATE CHECKS SET Released = 1, Date_Cleared = '2026-01-20' WHERE CVNo = '000007'"));
            break;
        case State::Cancelled:
            db.exec(QStringLiteral("UPDATE CDB SET Posted = 0 WHERE CVNo = '000007';"
                                   "UPDATE CHECKS SET Posted = 0 WHERE CVNo = '000007';"));
            EXPECT_EQ(cancelVoucher(*this, QString()), QString());
            break;
        case State::Voided:
            return adjust(false);
        case State::Staled:
            return adjust(true);
        }
        return QString();
    }
};

TEST_P(CheckLifecycle, EachActionIsAllowedOrRefusedByTheCheckState)
{
    const Row &r = GetParam();
    const QString document = bring(r.state);
    booksAgree();
    const QString before = one(QStringLiteral(
        "SELECT (SELECT group_concat(CheckNo || '/' || BankId || '/' || COALESCE(GlBank, '') || '/' || Payee || '/' || "
        "COALESCE(ChkDate, '') || '/' || Amount || '/' || Cancelled || '/' || Posted || '/' || COALESCE(Batch, '') || "
        "'/' || COALESCE(Date_Adjusted, ''), ',') FROM CHECKS WHERE CVNo = '000007') || '|' || "
        "(SELECT Posted || '/' || Cancelled FROM CDB WHERE CVNo = '000007') || '|' || "
        "(SELECT COUNT(*) FROM tbStaledCheckLink) || '|' || (SELECT COUNT(*) FROM AP WHERE Cancelled = 0) || '|' || "
        "(SELECT COUNT(*) FROM JV WHERE Cancelled = 0)"));
    const QString said = r.act(*this, document);
    if (*r.refusal) {
        EXPECT_TRUE(said.contains(QString::fromLatin1(r.refusal))) << said.toStdString();
        const QString after = one(QStringLiteral(
            "SELECT (SELECT group_concat(CheckNo || '/' || BankId || '/' || COALESCE(GlBank, '') || '/' || Payee || '/' || "
            "COALESCE(ChkDate, '') || '/' || Amount || '/' || Cancelled || '/' || Posted || '/' || COALESCE(Batch, '') || "
            "'/' || COALESCE(Date_Adjusted, ''), ',') FROM CHECKS WHERE CVNo = '000007') || '|' || "
            "(SELECT Posted || '/' || Cancelled FROM CDB WHERE CVNo = '000007') || '|' || "
            "(SELECT COUNT(*) FROM tbStaledCheckLink) || '|' || (SELECT COUNT(*) FROM AP WHERE Cancelled = 0) || '|' || "
            "(SELECT COUNT(*) FROM JV WHERE Cancelled = 0)"));
        EXPECT_EQ(after, before);
    } else {
        EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    }
    booksAgree();
}

const Row kRows[] = {
    // A posted voucher's check is posted too, and is not cancelled alone.
    {"posted_cancel_check", State::Posted, cancelCheck, "was already posted"},
    {"voided_cancel_check", State::Voided, cancelCheck, "was voided on"},
    {"staled_cancel_check", State::Staled, cancelCheck, "was staled on"},
    {"written_cancel_check", State::Written, cancelCheck, ""},
    {"posted_unpost", State::Posted, unpostVoucher, ""},
    {"written_post", State::Written, postVoucher, ""},
    // A voided or staled check keeps its voucher posted and as written.
    {"voided_unpost", State::Voided, unpostVoucher, "the voucher cannot be unposted"},
    {"staled_unpost", State::Staled, unpostVoucher, "the voucher cannot be unposted"},
    {"staled_edit_check", State::Staled, editPayee, "nothing of it can change"},
    {"cleared_edit_check", State::Cleared, editDate, "nothing of it can change"},
    {"cleared_unpost", State::Cleared, unpostVoucher, ""},
    // Cancelling what voided or staled the check gives the check back.
    {"staled_cancel_stale_voucher", State::Staled, cancelAdjustment, ""},
    {"voided_cancel_void_batch", State::Voided, cancelAdjustment, ""},
    // A voided check's vouchers are open again; a void or stale needs a live,
    // posted check.
    {"posted_void", State::Posted, voidCheck, ""},
    {"posted_stale", State::Posted, staleCheck, ""},
    {"released_void", State::Released, voidCheck, ""},
    {"received_stale", State::Received, staleCheck, ""},
    {"voided_void", State::Voided, voidCheck, "not offered"},
    {"staled_void", State::Staled, voidCheck, "not offered"},
    {"cleared_void", State::Cleared, voidCheck, "not offered"},
    {"written_void", State::Written, voidCheck, "not offered"},
    {"cancelled_void", State::Cancelled, voidCheck, "not offered"},
    {"voided_cancel_voucher", State::Voided, cancelVoucher, "is posted"},
    // What is on paper stays as printed: number, amount, bank, payee, date.
    {"printed_edit_payee", State::Printed, editPayee, "was already printed"},
    {"printed_edit_bank", State::Printed, editBank, "was already printed"},
    {"released_edit_date", State::Released, editDate, "was already released"},
    {"printed_saved_again", State::Printed, keepCheck, ""},
    {"written_edit_payee", State::Written, editPayee, ""},
};

INSTANTIATE_TEST_SUITE_P(States, CheckLifecycle, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &i) { return std::string(i.param.name); });

// The void taken back pays the vouchers again: a payment made meanwhile at
// another workstation that leaves no room for it refuses the cancellation.
TEST_F(Lifecycle, AVoidBatchIsNotCancelledOnceItsVouchersWerePaidAgain)
{
    const QString batch = adjust(false);
    ASSERT_FALSE(batch.isEmpty());
    orl::db::Connection other(QStringLiteral("lifecycle-other"));
    db.openAnother(other);
    other.Execute(QStringLiteral(
        "INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, VendorID, Payee, BankID, Period, Posted) VALUES "
        "('000008', '2026-01-25', 3000000, 'AP1 AGAIN', 'V001', 'ACME SUPPLY', 1, '202601', 0)"));
    other.Execute(QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES "
                                 "('AP1', '000008', 3000000, 'CV', '2010', 1)"));
    const QString said = cancelBatch(batch, true);
    EXPECT_TRUE(said.contains(QStringLiteral("paid AP voucher AP1, which owes 0.00 now"))) << said.toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT Cancelled FROM JV WHERE Batch = ?"), {batch}), u"0");
    EXPECT_EQ(checkColumn("Batch"), batch);
    // Once the later payment is gone, the batch is cancelled.
    other.Call(QStringLiteral("sp_CancelChkVoucher"), {QStringLiteral("000008")});
    cancelBatch(batch);
    EXPECT_EQ(checkColumn("Batch"), QString());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM tbStaledCheckLink")), u"0");
    booksAgree();
}

// A check staled at another workstation while the unposting list was open
// keeps its voucher posted.
TEST_F(Lifecycle, AChecksStaleMeanwhileKeepsItsVoucherPosted)
{
    const QString said = postingList(false, [this] {
        orl::db::Connection other(QStringLiteral("lifecycle-other"));
        db.openAnother(other);
        other.Call(QStringLiteral("sp_PostStaledCheck"), {QStringLiteral("AP-STALE"), QStringLiteral("2026-01-22"),
                                                          QStringLiteral("000100"), 1, QStringLiteral("E02"),
                                                          QStringLiteral("AP")});
    });
    EXPECT_TRUE(said.contains(QStringLiteral("the voucher cannot be unposted"))) << said.toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT Posted FROM CDB WHERE CVNo = '000007'")), u"1");
}

// A bank prints on its own stock only its own checks, on every layout.
TEST_F(Lifecycle, EveryCheckLayoutOfABankPrintsOnlyThatBanksChecks)
{
    // Each layout prints a number that bank 1 and bank 2 both have, neither
    // printed yet: a printed check stays printed.
    int number = 200;
    for (const char *layout : {"ChkPrinting.rpt", "ChkPrinting_Check.rpt", "ChkPrinting_Bank.rpt", "ChkPrinting_Ver2.rpt"}) {
        SCOPED_TRACE(layout);
        const QByteArray no = QByteArray::number(number++).rightJustified(6, '0');
        check("", no.constData(), 1, QDate(2026, 1, 5), "OLD PAYEE", 700000, false);
        check("", no.constData(), 2, QDate(2026, 1, 5), "OTHER BANKS PAYEE", 700000, true);
        db.cn().Execute(QStringLiteral("UPDATE BANK SET ChkReportName = ? WHERE BankId = 1"), {QString::fromLatin1(layout)});
        QString text;
        ui.expectModal(QStringLiteral("frmReportViewer"), [this, &text](QDialog *d) {
            text = module1::CurrentReport->render(db.cn()).text().simplified();
            d->reject();
        });
        module1::rptChkPrintingBank(1, QString::fromLatin1(no), QString::fromLatin1(no), QString());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("OLD PAYEE"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("OTHER BANKS PAYEE"))) << text.toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT group_concat(BankId || ':' || Printed, ' ') FROM (SELECT BankId, Printed "
                                     "FROM CHECKS WHERE CheckNo = ? ORDER BY BankId) x"),
                      {QString::fromLatin1(no)}),
                  QStringLiteral("1:1 2:0"));
    }
    // A layout that does not select by the bank is refused, nothing marked.
    check("", "000300", 1, QDate(2026, 1, 5), "OLD PAYEE", 700000, false);
    const QString printed = one(QStringLiteral("SELECT COUNT(*) FROM CHECKS WHERE Printed <> 0"));
    db.cn().Execute(QStringLiteral("UPDATE BANK SET ChkReportName = 'ChkRegisterDate.rpt' WHERE BankId = 1"));
    EXPECT_THROW(module1::rptChkPrintingBank(1, QStringLiteral("000300"), QStringLiteral("000300"), QString()),
                 orl::AppError);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CHECKS WHERE Printed <> 0")), printed);
}

// A long payee wraps on the check instead of being cut.
TEST_F(Lifecycle, ALongPayeeIsPrintedWhole)
{
    const QString payee = QStringLiteral("A VERY LONG PAYEE NAME OF A HOSPITAL SUPPLIER CORPORATION AND ITS SISTER COMPANIES");
    db.cn().Execute(QStringLiteral("UPDATE CHECKS SET Payee = ? WHERE CheckNo = '000101'"), {payee});
    QString text;
    ui.expectModal(QStringLiteral("frmReportViewer"), [this, &text](QDialog *d) {
        text = module1::CurrentReport->render(db.cn()).text().simplified();
        d->reject();
    });
    module1::rptChkPrintingBank(1, QStringLiteral("000101"), QStringLiteral("000101"), QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SISTER COMPANIES"))) << text.toStdString();
}

// The release, unreleased and post-dated lists leave voided and staled checks
// out of their rows and totals.
TEST_F(Lifecycle, CheckListsLeaveVoidedAndStaledChecksOut)
{
    // Dated ahead, so that the post-dated list would take it too: its
    // voucher unposted, the check redated, the voucher posted again.
    db.cn().Call(QStringLiteral("sp_UnpostCheckVoucher"), {QStringLiteral("000007")});
    db.exec(QStringLiteral("UPDATE CHECKS SET ChkDate = '2030-01-01' WHERE CheckNo = '000100'"));
    db.cn().Call(QStringLiteral("sp_PostCheckVoucher"),
                 {QStringLiteral("000007"), QStringLiteral("E01"), QStringLiteral("2026-01-10 08:00:00")});
    ASSERT_FALSE(adjust(false).isEmpty());
    const struct {
        const char *file, *day;
    } lists[] = {{"ReportChecksForRelease.rpt", "2030-12-31"},
                 {"ReportUnreleasedChecks.rpt", "2030-12-31"},
                 {"ReportSummaryPostDatedChecks.rpt", "2029-12-31"}};
    for (const auto &l : lists) {
        const char *file = l.file;
        SCOPED_TRACE(file);
        module1::NamedReportValues values = heading();
        values.insert(QStringLiteral("@BankID"), QStringLiteral("1"));
        values.insert(QStringLiteral("@ReportDate"), QString::fromLatin1(l.day));
        module1::OpenMainReport2(module1::ReportPath(QString::fromLatin1(file)), values);
        const QString text = module1::CurrentReport->render(db.cn()).text().simplified();
        EXPECT_FALSE(text.contains(QStringLiteral("ACME SUPPLY"))) << text.toStdString();
        EXPECT_FALSE(text.contains(module1::FormatAmount(orl::Money::fromRaw(5600000)))) << text.toStdString();
    }
    // The registers list it, marked, and leave it out of their totals; the
    // one by number shows the printed CV number as the others do.
    const QString old = module1::FormatAmount(orl::Money::fromRaw(15000000));
    module1::NamedReportValues byNumber = heading();
    byNumber.insert(QStringLiteral("@Check1"), QStringLiteral("000099"));
    byNumber.insert(QStringLiteral("@Check2"), QStringLiteral("000101"));
    byNumber.insert(QStringLiteral("@BankID"), QStringLiteral("1"));
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ChkRegisterChkNo.rpt")), byNumber);
    QString text = module1::CurrentReport->render(db.cn()).text().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("CV-2026-01-007"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VOIDED"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Grand total: 2 check(s)"))) << text.toStdString();
    EXPECT_EQ(text.count(old), 2) << text.toStdString();
    module1::NamedReportValues byDate = heading();
    byDate.insert(QStringLiteral("@DateFrom"), QStringLiteral("2030-01-01"));
    byDate.insert(QStringLiteral("@DateTo"), QStringLiteral("2030-01-01"));
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ChkRegisterDate.rpt")), byDate);
    text = module1::CurrentReport->render(db.cn()).text().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("VOIDED"))) << text.toStdString();
    EXPECT_EQ(text.count(module1::FormatAmount(orl::Money::fromRaw(5600000))), 1) << text.toStdString();
    module1::CurrentReport.reset();
}

} // namespace orltest_check_lifecycle
