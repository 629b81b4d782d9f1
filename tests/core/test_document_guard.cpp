// The books refuse to rewrite a posted, cancelled or paid document, and to
// rewrite, redate or delete one of a closed month or year, whoever writes:
// a raw statement, a stand-in procedure or a second workstation. The state
// changes of posting, unposting, cancelling, adjusting and closing go on.
#include "platform/base/AppError.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <functional>

using orltest::TestDb;

namespace {

// A document kind as the tests write it: its header, key and book, and the
// name the refusal gives it.
struct Doc {
    const char *header, *key, *book, *label, *lines, *lineKey;
};
const Doc kAP{"AP", "Voucher", "AP", "AP Voucher", "APDT", "Voucher"};
const Doc kCV{"CDB", "CVNo", "CD", "Check Voucher", "CDBDT", "CVNo"};
const Doc kJV{"JV", "Batch", "JV", "JV Batch", "JVDT", "Batch"};
const Doc kCR{"CRB", "Batch", "CR", "CR Batch", "CRBDT", "Batch"};
const Doc kAR{"AR", "Batch", "AR", "AR Batch", "ARDT", "Batch"};

constexpr const char *kNumber = "2026030001";

// One balanced document of March 2026 of the kind, with its two lines.
void writeDocument(TestDb &db, const Doc &d)
{
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1010', 'Cash', 'AS'), "
                           "('2010', 'Payables', 'LI');"));
    const QString n = QString::fromLatin1(kNumber);
    const QString h = QLatin1String(d.header);
    if (h == u"AP") {
        db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, VoucherDate, Amount, Balance, Period) "
                               "VALUES ('%1', 'V001', '2026-03-10', 1000000, 1000000, '202603');"
                               "INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Debit, Credit, Period) VALUES "
                               "('%1', 1, '1010', '1010', 1000000, 0, '202603'), ('%1', 2, '2010', '2010', 0, 1000000, '202603');")
                    .arg(n));
    } else if (h == u"CDB") {
        db.exec(QStringLiteral("INSERT INTO CDB (CVNo, VendorID, CVDate, CVAmt, Period) "
                               "VALUES ('%1', 'V001', '2026-03-10', 1000000, '202603');"
                               "INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit, Period) VALUES "
                               "('%1', 1, '2010', 1000000, 0, '202603'), ('%1', 2, '1010', 0, 1000000, '202603');")
                    .arg(n));
    } else {
        db.exec(QStringLiteral("INSERT INTO %2 (Batch, BatchDate, Period, BatchType, Total, Debits, Credits) "
                               "VALUES ('%1', '2026-03-10', '202603', '%3', 1000000, 1000000, 1000000);"
                               "INSERT INTO %4 (Batch, SeqNo, Period, Code, Acct, Debit, Credit) VALUES "
                               "('%1', 1, '202603', '1010', '1010', 1000000, 0), ('%1', 2, '202603', '2010', '2010', 0, 1000000);")
                    .arg(n, h, QLatin1String(d.book), QLatin1String(d.lines)));
    }
}

// What the document holds, header and lines, to see that nothing changed.
QString contents(TestDb &db, const Doc &d)
{
    orl::db::Recordset h = db.cn().Open(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(d.header), QLatin1String(d.key)),
        {QString::fromLatin1(kNumber)});
    orl::db::Recordset l = db.cn().Open(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY SeqNo").arg(QLatin1String(d.lines), QLatin1String(d.lineKey)),
        {QString::fromLatin1(kNumber)});
    QString out;
    for (orl::db::Recordset *rs : {&h, &l})
        for (; !rs->eof(); rs->MoveNext()) {
            for (int i = 0; i < rs->FieldCount(); ++i)
                out += rs->Fields(i).toString() + u'|';
            out += u'\n';
        }
    return out;
}

enum class State { Posted, Cancelled, Paid, ClosedMonth, ClosedYear };

// Puts the document in the state the way the program does; returns the
// reason the refusal names.
QString putInState(TestDb &db, const Doc &d, State s)
{
    const QString n = QString::fromLatin1(kNumber);
    switch (s) {
    case State::Posted:
        db.cn().Execute(QStringLiteral("UPDATE %1 SET Posted = 1, PostedBy = 'TESTER' WHERE %2 = ?")
                            .arg(QLatin1String(d.header), QLatin1String(d.key)),
                        {n});
        return QStringLiteral("is posted.");
    case State::Cancelled:
        db.cn().Execute(QStringLiteral("UPDATE %1 SET Cancelled = 1 WHERE %2 = ?").arg(QLatin1String(d.header),
                                                                                       QLatin1String(d.key)),
                        {n});
        return QStringLiteral("is cancelled.");
    case State::Paid:
        db.cn().Execute(QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, SeqNo) "
                                       "VALUES (?, 'CV0001', 400000, '', 1)"),
                        {n});
        return QStringLiteral("is paid.");
    case State::ClosedMonth:
        if (QLatin1String(d.book) == u"AP")
            db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {QStringLiteral("202603"), QStringLiteral("TESTER")});
        else if (QLatin1String(d.book) == u"CD")
            db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {QStringLiteral("202603"), QStringLiteral("TESTER")});
        else
            db.cn().Call(QStringLiteral("sp_PostGLtoGL"),
                         {QStringLiteral("202603"), QLatin1String(d.book), QStringLiteral("TESTER")});
        return QStringLiteral("belongs to a closed month.");
    case State::ClosedYear:
        // As the year-end closing of a year without results leaves it.
        db.exec(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Description, Debit, Credit) "
                               "VALUES ('202612', 'YE', '', '', '2026-12-31', 'Year-end closing', 0, 0);"));
        return QStringLiteral("belongs to a closed year.");
    }
    return QString();
}

// The ways a write reaches the document.
struct Way {
    const char *name;
    std::function<void(TestDb &, const Doc &)> write;
};

void rawHeader(TestDb &db, const Doc &d, const QString &set)
{
    db.cn().Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(QLatin1String(d.header), set, QLatin1String(d.key)),
                    {QString::fromLatin1(kNumber)});
}

const Way kWays[] = {
    {"raw amount", [](TestDb &db, const Doc &d) {
         const QString h = QLatin1String(d.header);
         rawHeader(db, d, h == u"AP" ? QStringLiteral("Amount = Amount + 10000")
                          : h == u"CDB" ? QStringLiteral("CVAmt = CVAmt + 10000")
                                        : QStringLiteral("Total = Total + 10000"));
     }},
    {"raw redate", [](TestDb &db, const Doc &d) {
         const QString h = QLatin1String(d.header);
         const QString date = h == u"AP" ? QStringLiteral("VoucherDate") : h == u"CDB" ? QStringLiteral("CVDate")
                                                                                     : QStringLiteral("BatchDate");
         rawHeader(db, d, date + QStringLiteral(" = '2026-04-02', Period = '202604'"));
     }},
    {"raw line", [](TestDb &db, const Doc &d) {
         db.cn().Execute(QStringLiteral("UPDATE %1 SET Debit = Debit + 10000 WHERE %2 = ? AND SeqNo = 1")
                             .arg(QLatin1String(d.lines), QLatin1String(d.lineKey)),
                         {QString::fromLatin1(kNumber)});
     }},
    {"raw new line", [](TestDb &db, const Doc &d) {
         db.cn().Execute(QStringLiteral("INSERT INTO %1 (%2, SeqNo, Code, Debit, Credit, Period) "
                                        "VALUES (?, 3, '1010', 0, 0, '202603')")
                             .arg(QLatin1String(d.lines), QLatin1String(d.lineKey)),
                         {QString::fromLatin1(kNumber)});
     }},
    {"raw delete of a line", [](TestDb &db, const Doc &d) {
         db.cn().Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND SeqNo = 2").arg(QLatin1String(d.lines),
                                                                                          QLatin1String(d.lineKey)),
                         {QString::fromLatin1(kNumber)});
     }},
    {"raw delete", [](TestDb &db, const Doc &d) {
         db.cn().Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(d.header), QLatin1String(d.key)),
                         {QString::fromLatin1(kNumber)});
     }},
    {"stand-in rewrite", [](TestDb &db, const Doc &d) {
         const QString h = QLatin1String(d.header);
         const QString n = QString::fromLatin1(kNumber);
         if (h == u"AP")
             db.cn().Call(QStringLiteral("sp_Update_AP"),
                          {QStringLiteral("V001"), n, QStringLiteral("2026-03-10"), 1, QStringLiteral("2026-04-09"),
                           QStringLiteral("Rewritten"), QStringLiteral("105.00"), QStringLiteral("Payee"),
                           QStringLiteral("202603"), QStringLiteral("TESTER"), 0, 1, 0, QString()});
         else if (h == u"CDB")
             db.cn().Call(QStringLiteral("sp_Insert_CDB"),
                          {QStringLiteral("V001"), n, QStringLiteral("2026-03-10"), QStringLiteral("Rewritten"),
                           QStringLiteral("105.00"), QStringLiteral("Payee"), QStringLiteral("202603"),
                           QStringLiteral("TESTER"), 1});
         else
             db.cn().Call(QStringLiteral("sp_Insert_") + h,
                          {n, QStringLiteral("2026-03-10"), QLatin1String(d.book), QStringLiteral("105.00"),
                           QStringLiteral("105.00"), QStringLiteral("105.00"), QStringLiteral("202603"),
                           QStringLiteral("Rewritten"), QStringLiteral("TESTER")});
     }},
    {"second workstation", [](TestDb &db, const Doc &d) {
         orl::db::Connection other(QStringLiteral("guard-other"));
         db.openAnother(other);
         other.Execute(QStringLiteral("UPDATE %1 SET Credit = Credit + 10000 WHERE %2 = ? AND SeqNo = 2")
                           .arg(QLatin1String(d.lines), QLatin1String(d.lineKey)),
                       {QString::fromLatin1(kNumber)});
     }},
};

struct Case {
    const Doc *doc;
    State state;
};

class DocumentGuard : public ::testing::TestWithParam<Case> {};

TEST_P(DocumentGuard, EveryWayInIsRefusedAndNothingChanges)
{
    const Case c = GetParam();
    const Doc &d = *c.doc;
    for (const Way &way : kWays) {
        SCOPED_TRACE(way.name);
        TestDb db;
        writeDocument(db, d);
        const QString reason = putInState(db, d, c.state);
        const QString before = contents(db, d);
        const QString expected = QStringLiteral("%1 %2 %3 Nothing was saved.")
                                     .arg(QLatin1String(d.label), QLatin1String(kNumber), reason);
        try {
            way.write(db, d);
            ADD_FAILURE() << "the write went through";
        } catch (const orl::AppError &e) {
            EXPECT_TRUE(e.refusal()) << e.description().toStdString();
            EXPECT_EQ(e.refusalText().toStdString(), expected.toStdString());
        }
        EXPECT_EQ(contents(db, d).toStdString(), before.toStdString());
    }
}

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const Doc *d : {&kAP, &kCV, &kJV, &kCR, &kAR})
        for (State s : {State::Posted, State::Cancelled, State::ClosedMonth, State::ClosedYear})
            out.push_back({d, s});
    out.push_back({&kAP, State::Paid});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    static const char *states[] = {"Posted", "Cancelled", "Paid", "ClosedMonth", "ClosedYear"};
    return std::string(info.param.doc->header) + "_" + states[int(info.param.state)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentGuard, ::testing::ValuesIn(cases()), caseName);

// The state changes stay the procedures' own: post, unpost, cancel, adjust,
// close the month and reopen it, on every kind.
TEST(DocumentGuardStates, PostingCancellingAndClosingStillWork)
{
    for (const Doc *d : {&kAP, &kCV, &kJV, &kCR, &kAR}) {
        SCOPED_TRACE(d->header);
        TestDb db;
        writeDocument(db, *d);
        const QString n = QString::fromLatin1(kNumber);
        const QString h = QLatin1String(d->header), k = QLatin1String(d->key);
        putInState(db, *d, State::Posted);
        db.cn().Execute(QStringLiteral("UPDATE %1 SET Posted = 0 WHERE %2 = ?").arg(h, k), {n});
        putInState(db, *d, State::Posted);
        putInState(db, *d, State::ClosedMonth);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Debit) FROM GL WHERE Period = '202603' AND BatchType = ?"),
                            {QLatin1String(d->book)}),
                  QStringLiteral("1000000"));
        if (h == u"AP")
            db.cn().Execute(QStringLiteral("UPDATE AP SET Date_Adjusted = '2026-04-01', Batch = 'ADJ1' WHERE Voucher = ?"), {n});
        db.cn().Call(QStringLiteral("sp_UnpostBook"), {QStringLiteral("202603"), QLatin1String(d->book)});
        db.cn().Execute(QStringLiteral("UPDATE %1 SET Posted = 0 WHERE %2 = ?").arg(h, k), {n});
        // Reopened and unposted, the document is the user's again.
        db.cn().Execute(QStringLiteral("UPDATE %1 SET Particular = 'Corrected' WHERE %2 = ?").arg(h, k), {n});
        db.cn().Execute(QStringLiteral("UPDATE %1 SET Cancelled = 1 WHERE %2 = ?").arg(h, k), {n});
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM %1 WHERE %2 = ?").arg(h, k), {n}), QStringLiteral("1"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Particular FROM %1 WHERE %2 = ?").arg(h, k), {n}),
                  QStringLiteral("Corrected"));
    }
}

// A fiscal year ends in any month: the closing of the year ending June 2026
// holds March 2026, the closing of the year ending February 2026 does not.
TEST(DocumentGuardStates, AClosedFiscalYearHoldsItsOwnMonthsOnly)
{
    struct Case {
        const char *yearEnd;
        bool refused;
    } cases[] = {{"202606", true}, {"202602", false}, {"202703", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.yearEnd);
        TestDb db;
        writeDocument(db, kAP);
        db.cn().Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, Description, Debit, Credit) "
                                       "VALUES (?, 'YE', '', '', 'Year-end closing', 0, 0)"),
                        {QString::fromLatin1(c.yearEnd)});
        QString refused;
        try {
            db.cn().Execute(QStringLiteral("UPDATE AP SET Particular = 'Changed' WHERE Voucher = ?"),
                            {QString::fromLatin1(kNumber)});
        } catch (const orl::AppError &e) {
            refused = e.refusalText();
        }
        EXPECT_EQ(refused, c.refused ? QStringLiteral("AP Voucher 2026030001 belongs to a closed year. Nothing was saved.")
                                     : QString());
    }
}

// A document of an open month may not be moved into a closed one.
TEST(DocumentGuardStates, NothingIsRedatedIntoAClosedMonth)
{
    TestDb db;
    writeDocument(db, kAP);
    db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {QStringLiteral("202602"), QStringLiteral("TESTER")});
    try {
        db.cn().Execute(QStringLiteral("UPDATE AP SET VoucherDate = '2026-02-27', Period = '202602' WHERE Voucher = ?"),
                        {QString::fromLatin1(kNumber)});
        ADD_FAILURE() << "redated into a closed month";
    } catch (const orl::AppError &e) {
        EXPECT_TRUE(e.refusal());
        EXPECT_EQ(e.refusalText(),
                  QStringLiteral("AP Voucher 2026030001 cannot be dated in a closed month. Nothing was saved."));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Period FROM AP WHERE Voucher = ?"), {QString::fromLatin1(kNumber)}),
              QStringLiteral("202603"));
}

} // namespace
