// The lifecycle of documents and checks, move by move: each move the books
// allow goes through, from the state it is allowed from and in an open
// month; every other change of state is refused, whoever writes it. And the
// tables beside the documents the guard holds: checks, a check voucher's
// cancelled lines, the ledger, the year's record, the beginning balances and
// the payment links.
#include "platform/base/AppError.h"
#include "server/core/Lifecycle.h"
#include "core/ClosedMonth.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace orltest_lifecycle {

using orltest::TestDb;

// One number serves all the document kinds: writeHeader stores it, setState looks it up and the
// expected refusals quote it. The REPLACE test at the end spells it out in its expected text, so a
// new value must be written there too.
constexpr const char *kNumber = "2026030001";

// What the statement did: empty when it went through, the refusal's text
// when the books refused it.
QString outcome(const std::function<void()> &write)
{
    // Only AppError is turned into text. An exception of another type leaves this function and
    // fails the test that called it.
    try {
        write();
    } catch (const orl::AppError &e) {
        // An error that is not a refusal, such as a malformed statement, must not pass for an
        // answer of the books. The prefix makes it differ both from "" and from each refusal the
        // tests expect.
        if (!e.refusal())
            return QStringLiteral("not a refusal: ") + e.description();
        return e.refusalText();
    }
    return QString();
}

// The book does two jobs: closeMonth closes that book's March, and writeHeader stores it as the
// BatchType of the batch kinds. The label is the name a refusal opens with, so it must match the
// books' wording to the letter.
struct Doc {
    const char *header, *key, *book, *label;
};
// AP must stay first: the tests and helpers that need an AP voucher take it as kDocs[0].
const Doc kDocs[] = {
    {"AP", "Voucher", "AP", "AP Voucher"},
    {"CDB", "CVNo", "CD", "Check Voucher"},
    {"JV", "Batch", "JV", "JV Batch"},
    {"CRB", "Batch", "CR", "CR Batch"},
    {"AR", "Batch", "AR", "AR Batch"},
};

// The vendor the documents name, put on file once for the books.
void vendorOnFile(TestDb &db)
{
    // The condition lets this run twice on the same books, which happens when apVoucher writes an
    // AP header into a CheckBooks that already has the vendor.
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company) SELECT 'V001', 'Acme Supplies' "
                           "WHERE NOT EXISTS (SELECT 1 FROM VEND WHERE VendorID = 'V001');"));
}

// Leaves one document of the kind in March 2026 without lines. Posted and Cancelled are not named,
// so the document starts from the columns' defaults, and that is the state a move with an empty
// "from" begins in.
void writeHeader(TestDb &db, const Doc &d)
{
    vendorOnFile(db);
    const QString h = QLatin1String(d.header);
    // AP and CDB have columns of their own, while the batch kinds share one statement. There %1 is
    // the number, %2 the table and %3 the book, so the CR kind becomes INSERT INTO CRB with
    // '2026030001' and BatchType 'CR'.
    if (h == u"AP")
        db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, VoucherDate, Amount, Balance, Period) "
                               "VALUES ('%1', 'V001', '2026-03-10', 1000000, 1000000, '202603');")
                    .arg(QLatin1String(kNumber)));
    else if (h == u"CDB")
        db.exec(QStringLiteral("INSERT INTO CDB (CVNo, VendorID, CVDate, CVAmt, Period) "
                               "VALUES ('%1', 'V001', '2026-03-10', 1000000, '202603');")
                    .arg(QLatin1String(kNumber)));
    else
        db.exec(QStringLiteral("INSERT INTO %2 (Batch, BatchDate, Period, BatchType, Total, Debits, Credits) "
                               "VALUES ('%1', '2026-03-10', '202603', '%3', 0, 0, 0);")
                    .arg(QLatin1String(kNumber), h, QLatin1String(d.book)));
}

// The SET list is spliced in as SQL, so one statement can change several columns together: "Posted
// = 0, Cancelled = 1" on a check voucher runs as UPDATE CDB SET Posted = 0, Cancelled = 1 WHERE
// CVNo = ?. A refusal is thrown, not returned, so a starting step the books refuse fails the test.
void setState(TestDb &db, const Doc &d, const QString &set)
{
    db.cn().Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(QLatin1String(d.header), set, QLatin1String(d.key)),
                    {QString::fromLatin1(kNumber)});
}

// Closes the document's own book only. March is the month writeHeader dates each document in, so
// the two must change together.
void closeMonth(TestDb &db, const Doc &d)
{
    orltest::closeMarchOfBook(db, QLatin1String(d.book));
}

// As the year-end closing of a calendar year without results leaves it.
void closeYear(TestDb &db)
{
    // Writes the closing by hand: a zero ledger row of type YE in 202612 and the year's record for
    // 2026. It closes no month, so a document of March is then refused for its year and not for
    // its month.
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) SELECT '3100', 'Retained Earnings', 'EQ' "
                           "WHERE NOT EXISTS (SELECT 1 FROM ACCTCODE WHERE Code = '3100');"
                           "INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Description, Debit, Credit) "
                           "VALUES ('202612', 'YE', '', '', '2026-12-31', 'Year-end closing', 0, 0);"
                           "INSERT INTO GLYearPosting (Year, Kind, Account, PostedDate) "
                           "VALUES (2026, 'YE', '3100', '2027-01-05');"));
}

// A move of a document's state: where it starts (the statements that bring
// the document there, as the program does), the change, and what the books
// answer ("" when it goes through, else the reason after the document's name).
struct DocMove {
    const char *name;
    // Runs on books that already hold the fresh document, and outside outcome(), so each of its
    // steps has to be allowed.
    std::function<void(TestDb &, const Doc &)> from;
    // A SET list for setState, applied as a single UPDATE.
    const char *change;
    // The reason alone, with its full stop. The test puts the label and number before it and
    // "Nothing was saved." after it.
    const char *refused;
    // Marks moves that rest on payments or adjustments of an AP voucher. On the batch kinds Batch
    // is the key, so the adjusting SET list would rename the document instead of adjusting it.
    bool apOnly = false;
};

// Each row gets new books, so the order of the rows carries no meaning and a row can be added
// anywhere.
const DocMove kDocMoves[] = {
    {"post", [](TestDb &, const Doc &) {}, "Posted = 1", ""},
    {"unpost", [](TestDb &db, const Doc &d) { setState(db, d, QStringLiteral("Posted = 1")); }, "Posted = 0", ""},
    {"cancel", [](TestDb &, const Doc &) {}, "Cancelled = 1", ""},
    {"cancel a posted one", [](TestDb &db, const Doc &d) { setState(db, d, QStringLiteral("Posted = 1")); },
     "Cancelled = 1", "is posted."},
    {"unpost and cancel at once", [](TestDb &db, const Doc &d) { setState(db, d, QStringLiteral("Posted = 1")); },
     "Posted = 0, Cancelled = 1", "is posted."},
    {"restore a cancelled one", [](TestDb &db, const Doc &d) { setState(db, d, QStringLiteral("Cancelled = 1")); },
     "Cancelled = 0", "is cancelled."},
    {"post a cancelled one", [](TestDb &db, const Doc &d) { setState(db, d, QStringLiteral("Cancelled = 1")); },
     "Posted = 1", "is cancelled."},
    {"post in a closed month", [](TestDb &db, const Doc &d) { closeMonth(db, d); }, "Posted = 1",
     "belongs to a closed month."},
    {"unpost in a closed month",
     [](TestDb &db, const Doc &d) {
         // Posting has to come before the closing, because a closed month refuses the posting too,
         // as the row "post in a closed month" shows.
         setState(db, d, QStringLiteral("Posted = 1"));
         closeMonth(db, d);
     },
     "Posted = 0", "belongs to a closed month."},
    {"cancel in a closed month", [](TestDb &db, const Doc &d) { closeMonth(db, d); }, "Cancelled = 1",
     "belongs to a closed month."},
    {"unpost in a closed year",
     [](TestDb &db, const Doc &d) {
         // Posted first, so that the change under test really goes from 1 to 0 and the closed year
         // is what stands in its way.
         setState(db, d, QStringLiteral("Posted = 1"));
         closeYear(db);
     },
     "Posted = 0", "belongs to a closed year."},
    {"cancel a paid one",
     [](TestDb &db, const Doc &) {
         // A payment link is enough to make the voucher paid. It covers 400000 of 1000000, the
         // Balance is left as it was and no check voucher CV0001 is on file, yet the cancelling is
         // refused.
         db.exec(QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, SeqNo) "
                                "VALUES ('%1', 'CV0001', 400000, '', 1);")
                     .arg(QLatin1String(kNumber)));
     },
     "Cancelled = 1", "is paid.", true},
    {"adjust a posted one", [](TestDb &db, const Doc &d) { setState(db, d, QStringLiteral("Posted = 1")); },
     "Date_Adjusted = '2026-04-01', Batch = 'ADJ1'", "", true},
    {"adjust an unposted one", [](TestDb &, const Doc &) {}, "Date_Adjusted = '2026-04-01', Batch = 'ADJ1'",
     "is not posted.", true},
    {"unpost an adjusted one",
     [](TestDb &db, const Doc &d) {
         // The adjustment is only taken on a posted voucher, so the posting goes first. No JV
         // batch ADJ1 is written here: the voucher's own adjustment columns are what bar the
         // unposting.
         setState(db, d, QStringLiteral("Posted = 1"));
         setState(db, d, QStringLiteral("Date_Adjusted = '2026-04-01', Batch = 'ADJ1'"));
     },
     "Posted = 0", "was adjusted by a journal batch.", true},
    {"take back an adjustment whose batch is posted",
     [](TestDb &db, const Doc &d) {
         // The voucher is adjusted first and its batch is then put on file as already posted. The
         // JV row's Posted flag is what separates this case from the next one.
         setState(db, d, QStringLiteral("Posted = 1"));
         setState(db, d, QStringLiteral("Date_Adjusted = '2026-04-01', Batch = 'ADJ1'"));
         db.exec(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Posted) "
                                "VALUES ('ADJ1', '2026-04-01', '202604', 'JV', 1);"));
     },
     "Date_Adjusted = NULL, Batch = NULL", "is adjusted by a posted journal batch.", true},
    {"take back an adjustment whose batch is not posted",
     [](TestDb &db, const Doc &d) {
         // Same steps as the row above, but the batch is on file unposted and cancelled, so it no
         // longer holds the voucher and the adjustment can be cleared.
         setState(db, d, QStringLiteral("Posted = 1"));
         setState(db, d, QStringLiteral("Date_Adjusted = '2026-04-01', Batch = 'ADJ1'"));
         db.exec(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Posted, Cancelled) "
                                "VALUES ('ADJ1', '2026-04-01', '202604', 'JV', 0, 1);"));
     },
     "Date_Adjusted = NULL, Batch = NULL", "", true},
};

// One suite per kind of document: each move makes books of its own, and a
// kind's moves are a suite's worth of them.
class LifecycleOfADocument : public ::testing::TestWithParam<Doc> {};

// For each move the test builds the books, brings the document to its starting state, notes that
// state, tries the change and compares the answer with the table. A refused change must also leave
// the state as it was.
TEST_P(LifecycleOfADocument, EachMoveIsAllowedOnlyFromItsState)
{
    const Doc &d = GetParam();
    for (const DocMove &m : kDocMoves) {
        if (m.apOnly && QLatin1String(d.header) != u"AP")
            continue;
        SCOPED_TRACE(std::string(d.header) + ": " + m.name);
        // New books for each move, since a state such as cancelled cannot be undone for the next
        // row.
        TestDb db;
        writeHeader(db, d);
        m.from(db, d);
        // Reads the state as one text, such as "1/0" for a document that is posted and not
        // cancelled.
        const QString before = db.scalar(QStringLiteral("SELECT Posted || '/' || Cancelled FROM %1 WHERE %2 = ?")
                                              .arg(QLatin1String(d.header), QLatin1String(d.key)),
                                          {QString::fromLatin1(kNumber)});
        const QString got = outcome([&] { setState(db, d, QLatin1String(m.change)); });
        const QString refused = QLatin1String(m.refused);
        // The whole text is compared, not a part of it. Cancelling a posted check voucher must
        // give exactly "Check Voucher 2026030001 is posted. Nothing was saved."
        EXPECT_EQ(got, refused.isEmpty() ? QString()
                                         : QStringLiteral("%1 %2 %3 Nothing was saved.")
                                               .arg(QLatin1String(d.label), QLatin1String(kNumber), refused));
        // Matters most for a change of two columns: "unpost and cancel at once" must leave 1/0,
        // with neither half applied.
        if (!refused.isEmpty()) {
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT Posted || '/' || Cancelled FROM %1 WHERE %2 = ?")
                                    .arg(QLatin1String(d.header), QLatin1String(d.key)),
                                {QString::fromLatin1(kNumber)}),
                      before);
        }
    }
}

// The table's name becomes the last part of the test's name. GoogleTest takes only letters, digits
// and underscores there, and the names must be unique, so a new kind's header has to fit that.
INSTANTIATE_TEST_SUITE_P(Kinds, LifecycleOfADocument, ::testing::ValuesIn(kDocs),
                         [](const ::testing::TestParamInfo<Doc> &info) { return std::string(info.param.header); });

// The procedures that move a document's state go through the same table.
TEST(Lifecycle, TheProceduresMoveAsTheTableAllows)
{
    TestDb db;
    // This voucher stays unposted for the cancelling. The adjustment below needs a posted one, and
    // a cancelled voucher cannot be posted, hence the second set of books.
    writeHeader(db, kDocs[0]);
    EXPECT_EQ(outcome([&] { db.cn().Call(QStringLiteral("sp_APVCancel"), {QString::fromLatin1(kNumber)}); }),
              QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM AP WHERE Voucher = ?"), {QString::fromLatin1(kNumber)}),
              QStringLiteral("1"));

    TestDb posted;
    writeHeader(posted, kDocs[0]);
    // sp_PostAdjustedVoucher goes by the same rule as the raw change: the voucher must be posted
    // before it can be adjusted.
    setState(posted, kDocs[0], QStringLiteral("Posted = 1"));
    EXPECT_EQ(outcome([&] {
                  posted.cn().Call(QStringLiteral("sp_PostAdjustedVoucher"),
                                   {QStringLiteral("ADJ1"), QStringLiteral("2026-04-30"), QString::fromLatin1(kNumber)});
              }),
              QString());
    EXPECT_EQ(posted.scalar(QStringLiteral("SELECT Batch FROM AP WHERE Voucher = ?"), {QString::fromLatin1(kNumber)}),
              QStringLiteral("ADJ1"));
}

// A check voucher of March with one check of bank 1, number 000101.
struct CheckBooks {
    TestDb db;
    CheckBooks()
    {
        // The vendor goes in first because the check voucher names it; the account and the banks
        // likewise precede the rows that name them. Bank 2 is there only so that a row can try to
        // move the check to another bank.
        vendorOnFile(db);
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1010', 'Cash', 'AS');"
            "INSERT INTO BANK (BankId, Description) VALUES (1, 'Harbor Bank'), (2, 'Summit Bank');"
            "INSERT INTO CDB (CVNo, VendorID, CVDate, CVAmt, Period, BankID) "
            "VALUES ('CV-1', 'V001', '2026-03-10', 1000000, '202603', 1);"
            "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, Period, BankId) "
            "VALUES ('CV-1', '000101', '2026-03-10', 'Payee', 1000000, '1010', '202603', 1);"));
    }
    // A raw change, past the procedures, so what answers is the books' own guard. The check is
    // found by its number, which works as long as no move succeeds in renumbering it.
    void set(const QString &s)
    {
        db.cn().Execute(QStringLiteral("UPDATE CHECKS SET %1 WHERE CheckNo = '000101'").arg(s));
    }
    // Posts by raw writes, the voucher before its check. postCv further down reaches the same
    // state through the procedure.
    void postVoucher()
    {
        db.exec(QStringLiteral("UPDATE CDB SET Posted = 1 WHERE CVNo = 'CV-1';"));
        set(QStringLiteral("Posted = 1"));
    }
    // Voids the check through the procedure, dated in September and so outside the March that
    // other steps close. The document named here is the JV batch whose state later decides if the
    // void can be taken back; a row that needs that batch on file writes it itself.
    void adjust(const char *document)
    {
        db.cn().Call(QStringLiteral("sp_PostStaledCheck"), {QLatin1String(document), QStringLiteral("2026-09-30"),
                                                            QStringLiteral("000101"), 1, QStringLiteral("TESTER"),
                                                            QStringLiteral("JV")});
    }
    QString states()
    {
        // COALESCE is needed because joining a NULL makes the whole text NULL, and two different
        // states would then look alike. With its flags at 0 and no dates the check reads
        // "0/0/0//0///1000000". The number, bank and check date are not part of it, so a move that
        // changes only those would not show.
        return db.scalar(QStringLiteral(
            "SELECT Cancelled || '/' || Posted || '/' || Printed || '/' || COALESCE(Transfer, '') || '/' || Released || "
            "'/' || COALESCE(Date_Cleared, '') || '/' || COALESCE(Date_Adjusted, '') || '/' || Amount FROM CHECKS "
            "WHERE CheckNo = '000101'"));
    }
};

// Unlike DocMove, a row holds its change as a function, because some moves are a procedure, a
// delete or an insert and not an UPDATE of the check.
struct CheckMove {
    const char *name;
    std::function<void(CheckBooks &)> from;
    std::function<void(CheckBooks &)> move;
    // The full sentence without its tail, since the books may name the voucher instead of the
    // check, as for a new check on a posted voucher.
    const char *refused;   // after "Check 000101 " or the named document
};

// Serves both as a move and as a starting state. The check must still be unposted, or the
// procedure refuses and the setup fails.
void cancelCheck(CheckBooks &b)
{
    b.db.cn().Call(QStringLiteral("sp_CancelCheck"), {QStringLiteral("000101"), QStringLiteral("CV-1"), QString(),
                                                      QStringLiteral("100.00"), QStringLiteral("TESTER"),
                                                      QStringLiteral("Spoiled")});
}

// Wraps a SET list as a step for the tables below. The closure keeps the pointer and not a copy of
// the text, so it must be given a string literal, which lives as long as the program.
auto setting(const char *s)
{
    return [s](CheckBooks &b) { b.set(QLatin1String(s)); };
}

const CheckMove kCheckMoves[] = {
    {"print", [](CheckBooks &) {}, setting("Printed = 1"), ""},
    {"unprint", setting("Printed = 1"), setting("Printed = 0"), "Check 000101 was printed."},
    {"release to the cashier", [](CheckBooks &) {}, setting("Transfer = 'A'"), ""},
    {"take back from the cashier", setting("Transfer = 'A'"), setting("Transfer = NULL"), ""},
    {"release to the payee", [](CheckBooks &) {}, setting("Released = 1"), ""},
    {"undo the release", setting("Released = 1"), setting("Released = 0"), ""},
    {"clear", [](CheckBooks &) {}, setting("Date_Cleared = '2026-03-20'"), ""},
    {"unclear", setting("Date_Cleared = '2026-03-20'"), setting("Date_Cleared = NULL"), ""},
    {"cancel", [](CheckBooks &) {}, cancelCheck, ""},
    {"restore a cancelled one", cancelCheck, setting("Cancelled = 0"), "Check 000101 is cancelled."},
    {"cancel a posted one", [](CheckBooks &b) { b.postVoucher(); }, setting("Cancelled = 1"), "Check 000101 is posted."},
    {"cancel a cleared one", setting("Date_Cleared = '2026-03-20'"), setting("Cancelled = 1"),
     "Check 000101 has cleared the bank."},
    {"post with its voucher", [](CheckBooks &b) { b.db.exec(QStringLiteral("UPDATE CDB SET Posted = 1;")); },
     setting("Posted = 1"), ""},
    {"post a cancelled one", cancelCheck, setting("Posted = 1"), "Check 000101 is cancelled."},
    {"unpost with its voucher", [](CheckBooks &b) { b.postVoucher(); }, setting("Posted = 0"), ""},
    {"post in a closed month", [](CheckBooks &b) { b.db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {QStringLiteral("202603"), QStringLiteral("TESTER")}); },
     setting("Posted = 1"), "Check 000101 belongs to a closed month."},
    {"void or stale a posted one", [](CheckBooks &b) { b.postVoucher(); }, [](CheckBooks &b) { b.adjust("JV-9"); }, ""},
    {"void or stale a cleared one",
     [](CheckBooks &b) {
         // Posted and then cleared: the clearing is what bars the void, since the row above voids
         // a check that is posted and not cleared.
         b.postVoucher();
         b.set(QStringLiteral("Date_Cleared = '2026-03-20'"));
     },
     [](CheckBooks &b) { b.adjust("JV-9"); }, "Check 000101 has cleared the bank."},
    {"clear a voided one",
     [](CheckBooks &b) {
         b.postVoucher();
         b.adjust("JV-9");
     },
     setting("Date_Cleared = '2026-09-30'"), "Check 000101 was voided or staled."},
    {"release a voided one",
     [](CheckBooks &b) {
         b.postVoucher();
         b.adjust("JV-9");
     },
     setting("Released = 1"), "Check 000101 was voided or staled."},
    {"cancel a voided one",
     [](CheckBooks &b) {
         // The check is both posted and voided here, and the books answer with the posting. The
         // expected text therefore depends on which bar is judged first.
         b.postVoucher();
         b.adjust("JV-9");
     },
     setting("Cancelled = 1"), "Check 000101 is posted."},
    {"unpost a voided one",
     [](CheckBooks &b) {
         // Posted and voided as in the row above, but unposting is barred by the void alone, so
         // this time the void is the reason given.
         b.postVoucher();
         b.adjust("JV-9");
     },
     setting("Posted = 0"), "Check 000101 was voided or staled."},
    {"take back a void whose batch is posted",
     [](CheckBooks &b) {
         // The batch is already on file as posted when the check is voided with it. The voiding
         // itself goes through; only taking it back is refused.
         b.postVoucher();
         b.db.exec(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Posted) "
                                  "VALUES ('JV-9', '2026-09-30', '202609', 'JV', 1);"));
         b.adjust("JV-9");
     },
     setting("Date_Adjusted = NULL, Batch = NULL"), "Check 000101 is voided or staled by a posted document."},
    {"take back a void whose batch was cancelled",
     [](CheckBooks &b) {
         // The counterpart of the row above: a cancelled batch does not hold the check, so its
         // void can be cleared.
         b.postVoucher();
         b.db.exec(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Cancelled) "
                                  "VALUES ('JV-9', '2026-09-30', '202609', 'JV', 1);"));
         b.adjust("JV-9");
     },
     setting("Date_Adjusted = NULL, Batch = NULL"), ""},
    // What a check holds once it is on paper or its voucher is posted.
    {"change the amount of a live one", [](CheckBooks &) {}, setting("Amount = 1000100"), ""},
    {"change the amount of a printed one", setting("Printed = 1"), setting("Amount = 1000100"),
     "Check 000101 was printed."},
    {"renumber one released to the cashier", setting("Transfer = 'A'"), setting("CheckNo = '000102'"),
     "Check 000101 was released to the cashier."},
    {"move the bank of a posted one", [](CheckBooks &b) { b.postVoucher(); }, setting("BankId = 2"),
     "Check 000101 belongs to a posted check voucher."},
    {"redate a cancelled one", cancelCheck, setting("ChkDate = '2026-03-11'"), "Check 000101 is cancelled."},
    {"delete a printed one", setting("Printed = 1"),
     [](CheckBooks &b) { b.db.cn().Execute(QStringLiteral("DELETE FROM CHECKS WHERE CheckNo = '000101'")); },
     "Check 000101 was printed."},
    {"a new check on a posted voucher", [](CheckBooks &b) { b.postVoucher(); },
     [](CheckBooks &b) {
         // The new check has a number of its own, so the bar can only come from its voucher, and
         // the refusal names CV-1.
         b.db.cn().Execute(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Amount, Period, BankId) "
                                          "VALUES ('CV-1', '000102', '2026-03-10', 100, '202603', 1)"));
     },
     "Check Voucher CV-1 is posted."},
};

// Same course as the test of the documents, on books with one voucher and one check. Here an
// allowed move must also be seen to change something.
TEST(Lifecycle, EachCheckMoveIsAllowedOnlyFromItsState)
{
    for (const CheckMove &m : kCheckMoves) {
        SCOPED_TRACE(m.name);
        CheckBooks b;
        m.from(b);
        const QString before = b.states();
        const QString got = outcome([&] { m.move(b); });
        const QString refused = QLatin1String(m.refused);
        EXPECT_EQ(got, refused.isEmpty() ? QString() : refused + QStringLiteral(" Nothing was saved."));
        if (!refused.isEmpty()) {
            EXPECT_EQ(b.states(), before);
        } else {
            // An UPDATE that finds no row raises no error. Without this line a move that did
            // nothing would count as allowed.
            EXPECT_NE(b.states(), before);
        }
    }
}

// Each move of the table that a procedure makes, through that procedure:
// from the state the move starts from it goes through and the state moves;
// from a state one of its bars holds of it is refused and nothing moves.
// The moves the windows make (posting lists, batch entry, check release,
// receipt and printing) write the state as the raw writes above do.
struct ProcedureMove {
    // Table, state and direction together name a move of the lifecycle table. The state is that
    // table's word and not always a column: Cleared stands on Date_Cleared and Adjusted on
    // Date_Adjusted.
    const char *table, *state;
    // True for entering the state, false for taking it back.
    bool on;
    const char *probe; // the state's columns of the row that moves
    // "from" and "barred" each start on new books, and "make" is then run after either. It must go
    // through after the first and be refused after the second.
    std::function<void(CheckBooks &)> from, barred, make;
    // Only a part is matched because some procedures refuse in words of their own before the books
    // do, such as "was already posted."
    const char *refused; // a part of the refusal from the barred state
};

QString call(TestDb &db, const char *procedure, const QVariantList &values)
{
    return outcome([&] { db.cn().Call(QString::fromLatin1(procedure), values); });
}

// Posts the voucher and its check together, which is why the rows for CDB and for CHECKS both use
// it.
void postCv(CheckBooks &b)
{
    b.db.cn().Call(QStringLiteral("sp_PostCheckVoucher"),
                   {QStringLiteral("CV-1"), QStringLiteral("TESTER"), QStringLiteral("2026-03-11 08:00:00")});
}
void unpostCv(CheckBooks &b)
{
    b.db.cn().Call(QStringLiteral("sp_UnpostCheckVoucher"), {QStringLiteral("CV-1")});
}
// Closes March for the check vouchers. It works whether CV-1 is posted or not, and the rows use it
// both ways.
void closeMarch(CheckBooks &b)
{
    b.db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {QStringLiteral("202603"), QStringLiteral("TESTER")});
}
// The batch is written before the void that names it. Its Posted flag is the whole difference
// between a void that can be taken back and one that cannot.
void voidBatch(CheckBooks &b, bool posted)
{
    b.db.cn().Execute(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Posted) "
                                     "VALUES ('JV-9', '2026-09-30', '202609', 'JV', ?)"),
                      {posted ? 1 : 0});
    b.adjust("JV-9");
}
// One procedure undoes both kinds of adjustment: the rows call it with JV-9 for the check and with
// ADJ1 for the AP voucher.
void takeBack(CheckBooks &b, const char *document)
{
    b.db.cn().Call(QStringLiteral("sp_TakeBackCheckAdjustment"), {QLatin1String(document), QStringLiteral("JV")});
}
// A day clears the check; a null QVariant takes the clearing back.
void clearCheck(CheckBooks &b, const QVariant &day)
{
    b.db.cn().Call(QStringLiteral("sp_ClearTransaction"), {QStringLiteral("CHECK"), QStringLiteral("CV-1"), 0, day});
}
// Adds an AP voucher to books that already hold the check voucher. The rows' probes read AP
// without a WHERE, which works because this is its only row.
void apVoucher(CheckBooks &b, bool posted)
{
    writeHeader(b.db, kDocs[0]);
    if (posted)
        setState(b.db, kDocs[0], QStringLiteral("Posted = 1"));
}
// Needs a posted voucher. The last row posts batch ADJ1 with a plain UPDATE of JV, so it counts on
// this call having written that batch.
void adjustAp(CheckBooks &b)
{
    b.db.cn().Call(QStringLiteral("sp_PostAdjustedVoucher"),
                   {QStringLiteral("ADJ1"), QStringLiteral("2026-04-30"), QString::fromLatin1(kNumber)});
}

// Must hold a row for each move the lifecycle table gives to a procedure; the end of the test
// below fails for one that is absent.
const ProcedureMove kProcedureMoves[] = {
    {"CDB", "Posted", true, "SELECT Posted FROM CDB WHERE CVNo = 'CV-1'", [](CheckBooks &) {}, closeMarch, postCv,
     "Check Voucher CV-1 belongs to a closed month."},
    {"CDB", "Posted", false, "SELECT Posted FROM CDB WHERE CVNo = 'CV-1'", postCv,
     [](CheckBooks &b) {
         // Posted while March is open, then closed, so that only the closed month stands against
         // the unposting.
         postCv(b);
         closeMarch(b);
     },
     unpostCv, "Check Voucher CV-1 belongs to a closed month."},
    {"CDB", "Cancelled", true, "SELECT Cancelled FROM CDB WHERE CVNo = 'CV-1'", [](CheckBooks &) {}, postCv,
     [](CheckBooks &b) { b.db.cn().Call(QStringLiteral("sp_CancelChkVoucher"), {QStringLiteral("CV-1")}); },
     "is posted and cannot be cancelled."},
    {"CHECKS", "Posted", true, "SELECT Posted FROM CHECKS WHERE CheckNo = '000101'", [](CheckBooks &) {}, closeMarch,
     postCv, "belongs to a closed month."},
    {"CHECKS", "Posted", false, "SELECT Posted FROM CHECKS WHERE CheckNo = '000101'", postCv,
     [](CheckBooks &b) {
         // The void of the check bars the unposting of its whole voucher.
         postCv(b);
         b.adjust("JV-9");
     },
     unpostCv, "the voucher cannot be unposted."},
    {"CHECKS", "Cancelled", true, "SELECT Cancelled FROM CHECKS WHERE CheckNo = '000101'", [](CheckBooks &) {}, postCv,
     cancelCheck, "was already posted."},
    {"CHECKS", "Cleared", true, "SELECT COALESCE(Date_Cleared, '') FROM CHECKS WHERE CheckNo = '000101'", postCv,
     [](CheckBooks &b) {
         postCv(b);
         b.adjust("JV-9");
     },
     [](CheckBooks &b) { clearCheck(b, QStringLiteral("2026-03-20")); }, "it is not cleared."},
    {"CHECKS", "Cleared", false, "SELECT COALESCE(Date_Cleared, '') FROM CHECKS WHERE CheckNo = '000101'",
     [](CheckBooks &b) {
         // The start is a posted and cleared check, while the barred state is a cancelled one that
         // was never cleared.
         postCv(b);
         clearCheck(b, QStringLiteral("2026-03-20"));
     },
     cancelCheck, [](CheckBooks &b) { clearCheck(b, QVariant()); }, "is no longer there."},
    {"CHECKS", "Adjusted", true, "SELECT COALESCE(Date_Adjusted, '') FROM CHECKS WHERE CheckNo = '000101'", postCv,
     [](CheckBooks &b) {
         postCv(b);
         clearCheck(b, QStringLiteral("2026-03-20"));
     },
     [](CheckBooks &b) { b.adjust("JV-9"); }, "Check 000101 has cleared the bank."},
    {"CHECKS", "Adjusted", false, "SELECT COALESCE(Date_Adjusted, '') FROM CHECKS WHERE CheckNo = '000101'",
     [](CheckBooks &b) {
         postCv(b);
         voidBatch(b, false);
     },
     [](CheckBooks &b) {
         postCv(b);
         voidBatch(b, true);
     },
     [](CheckBooks &b) { takeBack(b, "JV-9"); }, "Check 000101 is voided or staled by a posted document."},
    {"AP", "Cancelled", true, "SELECT Cancelled FROM AP", [](CheckBooks &b) { apVoucher(b, false); },
     [](CheckBooks &b) { apVoucher(b, true); },
     [](CheckBooks &b) { b.db.cn().Call(QStringLiteral("sp_APVCancel"), {QString::fromLatin1(kNumber)}); }, "is posted."},
    {"AP", "Adjusted", true, "SELECT COALESCE(Date_Adjusted, '') FROM AP", [](CheckBooks &b) { apVoucher(b, true); },
     [](CheckBooks &b) { apVoucher(b, false); }, adjustAp, "is not posted."},
    {"AP", "Adjusted", false, "SELECT COALESCE(Date_Adjusted, '') FROM AP",
     [](CheckBooks &b) {
         apVoucher(b, true);
         adjustAp(b);
     },
     [](CheckBooks &b) {
         apVoucher(b, true);
         adjustAp(b);
         // The batch is posted after the adjustment, the reverse of voidBatch, where it is on file
         // as posted before the void.
         b.db.exec(QStringLiteral("UPDATE JV SET Posted = 1 WHERE Batch = 'ADJ1';"));
     },
     [](CheckBooks &b) { takeBack(b, "ADJ1"); }, "is adjusted by a posted journal batch."},
};

TEST(Lifecycle, EachMoveAProcedureMakesGoesThroughTheTable)
{
    std::set<QString> tested;
    for (const ProcedureMove &m : kProcedureMoves) {
        // A key reads like "CHECKS.Cleared.off". It must be built just as in the loop at the end,
        // or the comparison finds nothing.
        const QString key = QStringLiteral("%1.%2.%3").arg(QLatin1String(m.table), QLatin1String(m.state), m.on ? u"on" : u"off");
        SCOPED_TRACE(key.toStdString());
        tested.insert(key);
        {
            // The inner block gives the allowed half its own books, which are gone before the
            // barred half starts on new ones.
            CheckBooks b;
            m.from(b);
            const QString before = b.db.scalar(QLatin1String(m.probe));
            EXPECT_EQ(outcome([&] { m.make(b); }), QString());
            EXPECT_NE(b.db.scalar(QLatin1String(m.probe)), before);
        }
        CheckBooks b;
        m.barred(b);
        // The probe sees only the row that moves. Adding the check's states also catches a
        // procedure that was refused but had already changed the check.
        const QString before = b.db.scalar(QLatin1String(m.probe)) + b.states();
        const QString got = outcome([&] { m.make(b); });
        EXPECT_TRUE(got.contains(QLatin1String(m.refused))) << got.toStdString();
        EXPECT_EQ(b.db.scalar(QLatin1String(m.probe)) + b.states(), before);
    }
    // Every move of the table a procedure makes is in the list above.
    for (const orl::server::core::LifecycleMove &m : orl::server::core::lifecycleMoves()) {
        // Moves not made by a stored procedure are left to the raw writes of the tables above.
        if (!m.by.startsWith(QLatin1String("sp_")))
            continue;
        const QString key = QStringLiteral("%1.%2.%3").arg(m.table, m.state, m.on ? u"on" : u"off");
        EXPECT_TRUE(tested.count(key)) << key.toStdString() << " by " << m.by.toStdString();
    }
}

// The tables beside the documents: each held row refuses a new row, a change
// and a delete, and a row not yet held takes them.
struct Held {
    // The name is more than a label: the test compares it to pick out the cases that are held from
    // the start, so renaming one of those means changing the test as well.
    const char *name;
    // "seed" writes the rows and "hold" brings about what holds them. Where the seed alone already
    // holds them, "hold" is empty.
    std::function<void(TestDb &)> seed, hold;
    // An initializer_list does not own its elements. Written in braces inside kHeld, they live as
    // long as the table; filled from a local list, they would not.
    std::initializer_list<const char *> writes;
    // The start of the refusal, not all of it.
    const char *refused;
};

// Has no guard against a second run, unlike vendorOnFile, so each set of books calls it once.
void chart(TestDb &db)
{
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1010', 'Cash', 'AS'), "
                           "('2010', 'Payables', 'LI');"));
}

// A JV batch of March with two lines, its month closed.
void closedBatch(TestDb &db)
{
    // The lines balance at 100 on each side. The closing then writes them to the ledger, where the
    // case's writes look for Code '1010'; if they met no row, they would go through and the test
    // would fail.
    chart(db);
    db.exec(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Total, Debits, Credits) "
                           "VALUES ('B1', '2026-03-10', '202603', 'JV', 100, 100, 100);"
                           "INSERT INTO JVDT (Batch, SeqNo, Period, Code, Acct, Debit, Credit) VALUES "
                           "('B1', 1, '202603', '1010', '1010', 100, 0), ('B1', 2, '202603', '2010', '2010', 0, 100);"));
    db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {QStringLiteral("202603"), QStringLiteral("JV"), QStringLiteral("TESTER")});
}

const Held kHeld[] = {
    {"a check voucher's line cancelled alone",
     [](TestDb &db) {
         // The voucher stays uncancelled, so marking a single line as cancelled, or adding one so
         // marked, is refused from the start.
         chart(db);
         db.exec(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, CVAmt, Period) VALUES ('CV-1', '2026-03-10', 0, '202603');"
                                "INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit, Period) "
                                "VALUES ('CV-1', 1, '1010', 0, 0, '202603');"));
     },
     [](TestDb &) {},
     {"UPDATE CDBDT SET Cancelled = 1 WHERE CVNo = 'CV-1'",
      "INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit, Period, Cancelled) VALUES ('CV-1', 2, '1010', 0, 0, '202603', 1)"},
     "Check Voucher CV-1 is not cancelled."},
    {"the ledger of a closed month", closedBatch, [](TestDb &) {},
     {"UPDATE GL SET Debit = 200 WHERE Code = '1010'", "UPDATE GL SET Period = '202604' WHERE Code = '1010'"},
     "The ledger of JV 202603 is closed."},
    {"the record of a closed year", [](TestDb &) {}, closeYear,
     {"DELETE FROM GLYearPosting WHERE Year = 2026", "UPDATE GLYearPosting SET Year = 2025 WHERE Year = 2026"},
     "The year 2026 is closed."},
    {"the beginning balances of a posted month",
     [](TestDb &db) {
         chart(db);
         db.exec(QStringLiteral("INSERT INTO BegBalance (Period, Code, Debit, Credit) VALUES ('202601', '1010', 0, 0);"));
     },
     [](TestDb &db) { db.cn().Call(QStringLiteral("sp_PostBegBaltoGL"), {QStringLiteral("202601"), QStringLiteral("TESTER")}); },
     {"INSERT INTO BegBalance (Period, Code, Debit, Credit) VALUES ('202601', '2010', 0, 0)",
      "UPDATE BegBalance SET Debit = 100 WHERE Period = '202601'", "DELETE FROM BegBalance WHERE Period = '202601'"},
     "The beginning balances of 202601 are posted."},
    {"the payment links of a closed month",
     [](TestDb &db) {
         // CvSeries tells which document CVNo names. With 'CV' the link belongs to check voucher
         // CV-1, so closing its March holds the link.
         db.exec(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, CVAmt, Period) VALUES ('CV-1', '2026-03-10', 0, '202603');"
                                "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, SeqNo) VALUES ('AP-1', 'CV-1', 100, 'CV', 0);"));
     },
     [](TestDb &db) { db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {QStringLiteral("202603"), QStringLiteral("TESTER")}); },
     {"INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, SeqNo) VALUES ('AP-2', 'CV-1', 100, 'CV', 0)",
      "UPDATE APCDB SET Amt_Paid = 200 WHERE CVNo = 'CV-1'", "DELETE FROM APCDB WHERE CVNo = 'CV-1'"},
     "Check Voucher CV-1 belongs to a closed month."},
    {"a batch's payment links in a closed year",
     [](TestDb &db) {
         // The vendor is needed because one of the writes sets VendorID to V001. With series 'JV'
         // the link belongs to batch B1, so the refusal names the batch and not a check voucher.
         vendorOnFile(db);
         db.exec(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType) VALUES ('B1', '2026-03-10', '202603', 'JV');"
                                "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, SeqNo) VALUES ('AP-1', 'B1', 100, 'JV', 1);"
                                "INSERT INTO tbVouchersPayable (Voucher, Kind, Batch) VALUES ('JVB1', 'JV', 'B1');"));
     },
     closeYear,
     {"INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, SeqNo) VALUES ('AP-2', 'B1', 100, 'JV', 2)",
      "DELETE FROM APCDB WHERE CVNo = 'B1'", "UPDATE tbVouchersPayable SET VendorID = 'V001'",
      "DELETE FROM tbVouchersPayable WHERE Batch = 'B1'"},
     "JV Batch B1 belongs to a closed year."},
};

TEST(Lifecycle, TheTablesBesideTheDocumentsAreHeld)
{
    // Each write is tried on books of its own, so one write cannot prepare or spoil the ground for
    // the next.
    for (const Held &h : kHeld)
        for (const char *w : h.writes) {
            SCOPED_TRACE(std::string(h.name) + ": " + w);
            TestDb db;
            h.seed(db);
            // Before it is held the write goes through.
            if (std::string(h.name) != "a check voucher's line cancelled alone" &&
                std::string(h.name) != "the ledger of a closed month") {
                // Runs the same write on seeded books without the hold. That it goes through there
                // shows that the hold, and not a mistake in the statement, causes the refusal
                // below. The two cases left out are held by their seed alone.
                TestDb open;
                h.seed(open);
                EXPECT_EQ(outcome([&] { open.cn().Execute(QString::fromLatin1(w)); }), QString());
                // Said only of these books, where the raw write went through. In the held books it
                // is refused and leaves nothing behind.
                open.leavesBrokenBooks("a fixture row written raw to show the write goes through before the hold");
            }
            h.hold(db);
            const QString got = outcome([&] { db.cn().Execute(QString::fromLatin1(w)); });
            // Checks the beginning and the end only, so the books may say more in between.
            EXPECT_TRUE(got.startsWith(QLatin1String(h.refused))) << got.toStdString();
            EXPECT_TRUE(got.endsWith(QLatin1String(" Nothing was saved."))) << got.toStdString();
        }
}

// SQLite's REPLACE deletes the row it meets: the delete is judged too.
TEST(Lifecycle, AReplaceDoesNotStepOverAHeldDocument)
{
    TestDb db;
    writeHeader(db, kDocs[0]);
    setState(db, kDocs[0], QStringLiteral("Posted = 1"));
    // Postgres has no INSERT OR REPLACE, so ON CONFLICT DO UPDATE stands in for it there. Both aim
    // at the row with the same number and try to bring its Amount to 1.
    const QString replace = db.cn().backend() == orl::db::Backend::Postgres
                                ? QStringLiteral("INSERT INTO AP (Voucher, VoucherDate, Amount, Period) "
                                                 "VALUES ('%1', '2026-03-10', 1, '202603') "
                                                 "ON CONFLICT (Voucher) DO UPDATE SET Amount = excluded.Amount")
                                : QStringLiteral("INSERT OR REPLACE INTO AP (Voucher, VoucherDate, Amount, Period) "
                                                 "VALUES ('%1', '2026-03-10', 1, '202603')");
    EXPECT_EQ(outcome([&] { db.cn().Execute(replace.arg(QLatin1String(kNumber))); }),
              QStringLiteral("AP Voucher 2026030001 is posted. Nothing was saved."));
    // Both values count: a replaced row would show the new Amount of 1 and would have lost its
    // posting, as the statement names no Posted.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount || '/' || Posted FROM AP")), QStringLiteral("1000000/1"));
}

} // namespace orltest_lifecycle
