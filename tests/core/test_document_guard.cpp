// The books refuse to rewrite a posted, cancelled or paid document, and to
// rewrite, redate or delete one of a closed month or year, whoever writes:
// a raw statement, a stand-in procedure or a second workstation. The state
// changes of posting, unposting, cancelling, adjusting and closing go on.
#include "platform/base/AppError.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/Transaction.h"
#include "platform/server/Schema.h"
#include "core/ClosedMonth.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <stdexcept>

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
                           "('2010', 'Payables', 'LI');"
                           "INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'Acme Supplies');"
                           "INSERT INTO WTAXCODE (TaxCode, TaxDesc) VALUES ('WC100', 'Rentals');"
                           "INSERT INTO APTYPE (Code, Description) VALUES (1, 'TRADE');"
                           "INSERT INTO BANK (BankId, Description) VALUES (1, 'Harbor Bank');"));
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

// As the year-end closing of a calendar year without results leaves it: its
// row in GL and its record of the closing.
void closeYear(TestDb &db)
{
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) SELECT '3100', 'Retained Earnings', 'EQ' "
                           "WHERE NOT EXISTS (SELECT 1 FROM ACCTCODE WHERE Code = '3100');"
                           "INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Description, Debit, Credit) "
                           "VALUES ('202612', 'YE', '', '', '2026-12-31', 'Year-end closing', 0, 0);"
                           "INSERT INTO GLYearPosting (Year, Kind, Account, PostedDate) "
                           "VALUES (2026, 'YE', '3100', '2027-01-05');"));
}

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
        closeYear(db);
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
    // A state moved raw: a live one cancelled, a cancelled one restored.
    {"raw cancel or restore", [](TestDb &db, const Doc &d) { rawHeader(db, d, QStringLiteral("Cancelled = 1 - Cancelled")); }},
    // SQLite's REPLACE deletes the row it meets; the server's upsert updates it.
    {"raw replace", [](TestDb &db, const Doc &d) {
         const QString h = QLatin1String(d.header);
         const QString columns = h == u"AP"    ? QStringLiteral("Voucher, VoucherDate, Amount, Period")
                                 : h == u"CDB" ? QStringLiteral("CVNo, CVDate, CVAmt, Period")
                                               : QStringLiteral("Batch, BatchDate, Total, Period");
         const QString amount = columns.section(QStringLiteral(", "), 2, 2);
         const QString values = QStringLiteral(" VALUES (?, '2026-03-10', 5, '202603')");
         db.cn().Execute(db.cn().backend() == orl::db::Backend::Postgres
                             ? QStringLiteral("INSERT INTO %1 (%2)%3 ON CONFLICT (%4) DO UPDATE SET %5 = excluded.%5")
                                   .arg(h, columns, values, QLatin1String(d.key), amount)
                             : QStringLiteral("INSERT OR REPLACE INTO %1 (%2)%3").arg(h, columns, values),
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

const Way &wayNamed(const char *name)
{
    for (const Way &w : kWays)
        if (std::string(w.name) == name)
            return w;
    throw std::logic_error(name);
}

struct Case {
    const Doc *doc;
    State state;
};

class DocumentGuard : public ::testing::TestWithParam<Case> {};

TEST_P(DocumentGuard, EveryWayInIsRefusedAndNothingChanges)
{
    const Case c = GetParam();
    const Doc &d = *c.doc;
    // One set of books for every way: each refused write leaves them as they
    // were (checked below), so the next way meets the same document.
    TestDb db;
    writeDocument(db, d);
    const QString reason = putInState(db, d, c.state);
    const QString before = contents(db, d);
    for (const Way &way : kWays) {
        SCOPED_TRACE(way.name);
        // A replace is an insert first: in a closed month or year the new
        // row's date is what is refused.
        QString why = reason;
        if (std::string(way.name) == "raw replace")
            why.replace(QStringLiteral("belongs to a closed"), QStringLiteral("cannot be dated in a closed"));
        const QString expected = QStringLiteral("%1 %2 %3 Nothing was saved.")
                                     .arg(QLatin1String(d.label), QLatin1String(kNumber), why);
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
        // A posted voucher of a closed month is adjusted; the adjustment is
        // taken back while its batch is not posted.
        if (h == u"AP") {
            db.cn().Execute(QStringLiteral("UPDATE AP SET Date_Adjusted = '2026-04-01', Batch = 'ADJ1' WHERE Voucher = ?"), {n});
            db.cn().Execute(QStringLiteral("UPDATE AP SET Date_Adjusted = NULL, Batch = NULL WHERE Voucher = ?"), {n});
        }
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
// holds March 2026, the closing of the year ending February 2026 or March
// 2027 does not. The site keeps its fiscal years, each labelled by the year
// it ends in, around the closed one.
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
        const QDate end(QString::fromLatin1(c.yearEnd).left(4).toInt(), QString::fromLatin1(c.yearEnd).mid(4).toInt(), 1);
        db.exec(QStringLiteral("UPDATE SYS SET YearType = 'FISCAL';"
                               "INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('3100', 'Retained Earnings', 'EQ');"));
        for (int shift : {-1, 0, 1})
            db.cn().Execute(QStringLiteral("INSERT INTO FiscalYears (FiscalYear, StartDate) VALUES (?, ?)"),
                            {QString::number(end.year() + shift),
                             end.addMonths(12 * shift - 11).toString(QStringLiteral("yyyy-MM-dd"))});
        db.cn().Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, Description, Debit, Credit) "
                                       "VALUES (?, 'YE', '', '', 'Year-end closing', 0, 0)"),
                        {QString::fromLatin1(c.yearEnd)});
        db.cn().Execute(QStringLiteral("INSERT INTO GLYearPosting (Year, Kind, Account) VALUES (?, 'YE', '3100')"),
                        {end.year()});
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

// What else a document writes beside its lines: the withholding, fee and
// invoice rows of its own. Each holds one row of the document before its state
// changes; in that state a new row, a changed one and a deleted one are all
// refused, by whatever key the row names the document.
struct Satellite {
    const Doc *doc;
    const char *table, *key;
    const char *insert;   // a row of the document, "%1" its number
    const char *change;   // a SET clause that changes the row's content
};
const Satellite kSatellites[] = {
    {&kAP, "APWTAX", "Voucher",
     "INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES ('%1', 'WC100', 1000000, 0.02, 20000, 1)",
     "Amount = Amount + 100"},
    {&kAP, "PFVoucher", "PFVoucher", "INSERT INTO PFVoucher (PFVoucher, ReportDate, Encoder) VALUES ('%1', '2026-03-10', 'TESTER')",
     "ReportDate = '2026-03-11'"},
    {&kAP, "PFVoucherDetails", "PFVoucher",
     "INSERT INTO PFVoucherDetails (RefNum, ReceiptNum, ReceiptDate, DoctorID, Amount, Net, PFVoucher) "
     "VALUES ('OR-1', 'OR-1', '2026-03-09', '1001', 1000000, 900000, '%1')",
     "Net = Net - 100"},
    {&kAP, "PFVoucherDetails", "PFVoucher",
     "INSERT INTO PFVoucherDetails (RefNum, ReceiptNum, ReceiptDate, DoctorID, Amount, Net, PFVoucher) "
     "VALUES ('OR-2', 'OR-2', '2026-03-09', '1001', 1000000, 900000, '%1')",
     "PFVoucher = NULL"},
    {&kAP, "tbDailyReadersFee", "Voucher",
     "INSERT INTO tbDailyReadersFee (IDNum, ReaderID, ResultDate, ReadersFee, Tax, ForPayment, Voucher) "
     "VALUES ('P-1', '1001', '2026-03-09', 1000000, 100000, 1, '%1')",
     "Voucher = NULL"},
    {&kCV, "WTax", "CVNO", "INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID) VALUES ('%1', 1, 1000000, 2, 20000, 'V001')",
     "WHELD = WHELD + 100"},
    {&kCV, "INVOICE", "APVoucher",
     "INSERT INTO INVOICE (APVoucher, Invoice, InvDate, Amount, Period, SeqNo, Source) "
     "VALUES ('%1', 'SI-1', '2026-03-09', 1000000, '202603', 1, 'CD')",
     "Amount = Amount + 100"},
};

QString tableRows(TestDb &db, const char *table)
{
    orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
    QStringList out;
    for (; !rs.eof(); rs.MoveNext()) {
        QString row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row += rs.Fields(i).toString() + u'|';
        out << row;
    }
    out.sort();
    return out.join(u'\n');
}

struct SatelliteCase {
    const Satellite *table;
    State state;
};

class DocumentGuardTables : public ::testing::TestWithParam<SatelliteCase> {};

TEST_P(DocumentGuardTables, EveryWriteOfAHeldDocumentIsRefused)
{
    const Satellite &t = *GetParam().table;
    const Doc &d = *t.doc;
    const QString n = QString::fromLatin1(kNumber);
    const QString table = QLatin1String(t.table), key = QLatin1String(t.key);
    struct Write {
        const char *name;
        QString sql;
    } const writes[] = {
        {"new row", QString::fromLatin1(t.insert).arg(n)},
        {"changed row", QStringLiteral("UPDATE %1 SET %2 WHERE %3 = '%4'").arg(table, QLatin1String(t.change), key, n)},
        {"deleted row", QStringLiteral("DELETE FROM %1 WHERE %2 = '%3'").arg(table, key, n)},
    };
    TestDb db;
    writeDocument(db, d);
    db.exec(QString::fromLatin1(t.insert).arg(n) + u';');
    const QString reason = putInState(db, d, GetParam().state);
    const QString before = tableRows(db, t.table);
    for (const Write &w : writes) {
        SCOPED_TRACE(w.name);
        try {
            db.cn().Execute(w.sql);
            ADD_FAILURE() << "the write went through";
        } catch (const orl::AppError &e) {
            EXPECT_TRUE(e.refusal()) << e.description().toStdString();
            EXPECT_EQ(e.refusalText(), QStringLiteral("%1 %2 %3 Nothing was saved.").arg(QLatin1String(d.label), n, reason));
        }
        EXPECT_EQ(tableRows(db, t.table), before);
    }
}

std::vector<SatelliteCase> satelliteCases()
{
    std::vector<SatelliteCase> out;
    for (const Satellite &t : kSatellites) {
        // A cancelled voucher has given its fees back (see below).
        const bool fees = std::string(t.table) == "PFVoucherDetails" || std::string(t.table) == "tbDailyReadersFee";
        for (State s : {State::Posted, State::Cancelled, State::ClosedMonth, State::ClosedYear})
            if (!(fees && s == State::Cancelled))
                out.push_back({&t, s});
        if (t.doc == &kAP)
            out.push_back({&t, State::Paid});
    }
    return out;
}

std::string satelliteName(const ::testing::TestParamInfo<SatelliteCase> &info)
{
    static const char *states[] = {"Posted", "Cancelled", "Paid", "ClosedMonth", "ClosedYear"};
    return std::string(info.param.table->doc->header) + "_" + info.param.table->table + "_" +
           std::to_string(info.index) + "_" + states[int(info.param.state)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentGuardTables, ::testing::ValuesIn(satelliteCases()), satelliteName);

// A live fee voucher takes fees and gives them back through its procedures;
// once its AP voucher is posted its fees are its own, and a fee is never put
// on it. The hospital's marking of a readers' fee stays the hospital's.
TEST(DocumentGuardStates, ALiveFeeVoucherTakesAndGivesBackItsFees)
{
    TestDb db;
    writeDocument(db, kAP);
    const QString n = QString::fromLatin1(kNumber);
    db.exec(QStringLiteral("INSERT INTO PFVoucherDetails (SEQNO, RefNum, ReceiptNum, ReceiptDate, DoctorID, Amount, Net) "
                           "VALUES (71, 'OR-1', 'OR-1', '2026-03-09', '1001', 1000000, 900000), "
                           "(72, 'OR-2', 'OR-2', '2026-03-09', '1001', 500000, 450000);"
                           "INSERT INTO tbDailyReadersFee (SeqNo, IDNum, ReaderID, ResultDate, ReadersFee, Tax, ForPayment) "
                           "VALUES (81, 'P-1', '1001', '2026-03-09', 1000000, 100000, 1), "
                           "(82, 'P-2', '1001', '2026-03-09', 500000, 50000, 1);"));
    auto assign = [&](qint64 seq, const QVariant &voucher) {
        if (voucher.isNull())
            db.cn().Call(QStringLiteral("sp_Update_PFVoucherDetails_Ver2"), {QStringLiteral("2026-03-09"), seq, QVariant()});
        else
            db.cn().Call(QStringLiteral("sp_Update_PFVoucherDetails_Ver2"),
                         {QStringLiteral("2026-03-09"), seq, voucher, QStringLiteral("2030"), QString(), QStringLiteral("0"),
                          QStringLiteral("10"), QStringLiteral("1000.00"), QStringLiteral("0"), QStringLiteral("0"),
                          QStringLiteral("0"), QStringLiteral("0")});
    };
    assign(71, n);
    assign(72, n);
    assign(72, QVariant());
    db.cn().Call(QStringLiteral("sp_Update_RFVoucherDetails"), {81, n});
    db.cn().Call(QStringLiteral("sp_Update_RFVoucherDetails"), {82, n});
    db.cn().Call(QStringLiteral("sp_Update_RFVoucherDetails"), {82, QVariant()});
    db.cn().Call(QStringLiteral("sp_Insert_PFVoucher"), {n, QStringLiteral("2026-03-10"), QStringLiteral("TESTER")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE PFVoucher = ?"), {n}), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbDailyReadersFee WHERE Voucher = ?"), {n}), QStringLiteral("1"));

    putInState(db, kAP, State::Posted);
    struct Attempt {
        const char *name;
        std::function<void()> write;
    } const attempts[] = {
        {"release a fee", [&] { assign(71, QVariant()); }},
        {"take a fee", [&] { assign(72, n); }},
        {"release a readers' fee", [&] { db.cn().Call(QStringLiteral("sp_Update_RFVoucherDetails"), {81, QVariant()}); }},
        {"take a readers' fee", [&] { db.cn().Call(QStringLiteral("sp_Update_RFVoucherDetails"), {82, n}); }},
        {"redate the voucher",
         [&] { db.cn().Call(QStringLiteral("sp_Insert_PFVoucher"), {n, QStringLiteral("2026-03-12"), QStringLiteral("TESTER")}); }},
    };
    for (const Attempt &a : attempts) {
        SCOPED_TRACE(a.name);
        try {
            a.write();
            ADD_FAILURE() << "the write went through";
        } catch (const orl::AppError &e) {
            EXPECT_EQ(e.refusalText(), QStringLiteral("AP Voucher %1 is posted. Nothing was saved.").arg(n));
        }
    }
    db.cn().Call(QStringLiteral("sp_Update_DailyReadersFee_ForPayment"), {QStringLiteral("P-1")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SEQNO FROM PFVoucherDetails WHERE PFVoucher = ?"), {n}), QStringLiteral("71"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SeqNo FROM tbDailyReadersFee WHERE Voucher = ?"), {n}), QStringLiteral("81"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT IsCash FROM tbDailyReadersFee WHERE SeqNo = 81")), QStringLiteral("1"));

    // Unposted and cancelled, the voucher gives its fees back to be paid by
    // another, and takes none again.
    db.cn().Execute(QStringLiteral("UPDATE AP SET Posted = 0 WHERE Voucher = ?"), {n});
    db.cn().Call(QStringLiteral("sp_APVCancel"), {n});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE PFVoucher = ?"), {n}), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbDailyReadersFee WHERE Voucher = ?"), {n}), QStringLiteral("0"));
    for (const auto &take : std::initializer_list<std::function<void()>>{
             [&] { assign(71, n); }, [&] { db.cn().Call(QStringLiteral("sp_Update_RFVoucherDetails"), {81, n}); }}) {
        try {
            take();
            ADD_FAILURE() << "a fee went on a cancelled voucher";
        } catch (const orl::AppError &e) {
            EXPECT_EQ(e.refusalText(), QStringLiteral("AP Voucher %1 is cancelled. Nothing was saved.").arg(n));
        }
    }
}

// A new document written straight into a closed month or year is refused,
// raw or through its procedure, in every book.
TEST(DocumentGuardStates, NoNewDocumentLandsInAClosedMonthOrYear)
{
    struct Closed {
        const char *name, *reason;
        std::function<void(TestDb &, const Doc &)> close;
    } const closings[] = {
        {"month", "closed month",
         [](TestDb &db, const Doc &d) { orltest::closeMarchOfBook(db, QLatin1String(d.book)); }},
        {"year", "closed year", [](TestDb &db, const Doc &) { closeYear(db); }},
    };
    for (const Closed &c : closings)
        for (const Doc *d : {&kAP, &kCV, &kJV, &kCR, &kAR})
            for (bool raw : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + " " + d->header + (raw ? " raw" : " stand-in"));
                TestDb db;
                // The stand-in names masters the raw writer puts on file itself.
                if (!raw)
                    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1010', 'Cash', 'AS'), "
                                           "('2010', 'Payables', 'LI');"
                                           "INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'Acme Supplies');"
                                           "INSERT INTO APTYPE (Code, Description) VALUES (1, 'TRADE');"
                                           "INSERT INTO BANK (BankId, Description) VALUES (1, 'Harbor Bank');"));
                c.close(db, *d);
                const QString h = QLatin1String(d->header);
                try {
                    // As a save runs it: one transaction.
                    orl::db::Transaction tx(db.cn());
                    if (raw)
                        writeDocument(db, *d);
                    else
                        wayNamed("stand-in rewrite").write(db, *d);
                    tx.commit();
                    ADD_FAILURE() << "the new document went in";
                } catch (const orl::AppError &e) {
                    EXPECT_TRUE(e.refusal()) << e.description().toStdString();
                    EXPECT_EQ(e.refusalText(), QStringLiteral("%1 %2 cannot be dated in a %3. Nothing was saved.")
                                                   .arg(QLatin1String(d->label), QLatin1String(kNumber),
                                                        QLatin1String(c.reason)));
                }
                EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(h)), QStringLiteral("0"));
            }
}

// A deposit day is the cashier's until its bank-deposit batch is posted, or
// its month of the cash receipts book or its year is closed; then neither
// its slips nor its cash-on-hand lines change. An exported batch not yet
// posted leaves the day open, to be saved and exported again.
TEST(DocumentGuardStates, AHeldDepositDayIsNotRewritten)
{
    const QString day = QStringLiteral("2026-03-10");
    auto seed = [&](TestDb &db) {
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1010', 'Cash in Bank', 'AS');"
                               "INSERT INTO BANK (BankId, Description, Acct) VALUES (1, 'Harbor Bank', '1010');"
                               "INSERT INTO BILLING.tbCashDepositSlips (DepositSlip, DepositDate, BankID, Amount, RefNum, "
                               "CollectionDate) VALUES (5, '2026-03-10', '1', 20000000, 'DS-1', '2026-03-09');"
                               "INSERT INTO BILLING.tbCashDepositCOH (depdate, COHID, BegBalance, Collection, Deposited, "
                               "EndBalance) VALUES ('2026-03-10', 'CASH', 0, 20000000, 20000000, 0);"));
    };
    auto batch = [](TestDb &db, const char *table, const char *type, int posted) {
        db.cn().Execute(QStringLiteral("INSERT INTO %1 (Batch, BatchDate, Period, BatchType, Total, Debits, Credits, Posted) "
                                       "VALUES ('B0001', '2026-03-10', '202603', ?, 0, 0, 0, ?)")
                            .arg(QLatin1String(table)),
                        {QString::fromLatin1(type), posted});
    };
    struct Held {
        const char *name, *reason;
        std::function<void(TestDb &)> hold;
    } const holds[] = {
        {"posted to CR", "are posted in the CR book.", [&](TestDb &db) { batch(db, "CRB", "12", 1); }},
        {"posted to JV", "are posted in the JV book.", [&](TestDb &db) { batch(db, "JV", "29", 1); }},
        {"closed month", "belong to a closed month.",
         [](TestDb &db) {
             db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {QStringLiteral("202603"), QStringLiteral("CR"), QStringLiteral("TESTER")});
         }},
        {"closed year", "belong to a closed year.", [](TestDb &db) { closeYear(db); }},
    };
    struct Write {
        const char *name;
        std::function<void(TestDb &)> write;
    } const writes[] = {
        {"new slip",
         [&](TestDb &db) {
             db.cn().Call(QStringLiteral("spCash_Update_DepositSlip_Batch"),
                          {QVariant(), QStringLiteral("100.00"), day, QStringLiteral("1"), QStringLiteral("TESTER"),
                           QStringLiteral("DS-2"), day, 2, day});
         }},
        {"changed slip", [](TestDb &db) { db.exec(QStringLiteral("UPDATE BILLING.tbCashDepositSlips SET Amount = 1;")); }},
        {"slip moved to another day",
         [](TestDb &db) { db.exec(QStringLiteral("UPDATE BILLING.tbCashDepositSlips SET DepositDate = '2026-03-11';")); }},
        {"deleted slips", [&](TestDb &db) {
             db.cn().Execute(QStringLiteral("DELETE FROM billing..tbCashDepositSlips WHERE DepositDate = ?"), {day});
         }},
        {"new cash-on-hand line",
         [&](TestDb &db) {
             db.cn().Call(QStringLiteral("spCash_Update_DepositCOH_Batch"),
                          {day, QStringLiteral("CHECK"), 0, 0, 0, 0, day});
         }},
        {"deleted cash-on-hand lines", [&](TestDb &db) {
             db.cn().Execute(QStringLiteral("DELETE FROM billing..tbCashDepositCOH WHERE depdate = ?"), {day});
         }},
    };
    for (const Held &h : holds)
        for (const Write &w : writes) {
            SCOPED_TRACE(std::string(h.name) + ": " + w.name);
            TestDb db;
            seed(db);
            h.hold(db);
            const QString before = tableRows(db, "BILLING.tbCashDepositSlips") + tableRows(db, "BILLING.tbCashDepositCOH");
            try {
                w.write(db);
                ADD_FAILURE() << "the write went through";
            } catch (const orl::AppError &e) {
                EXPECT_TRUE(e.refusal()) << e.description().toStdString();
                EXPECT_EQ(e.refusalText(),
                          QStringLiteral("The deposits of %1 %2 Nothing was saved.").arg(day, QLatin1String(h.reason)));
            }
            EXPECT_EQ(tableRows(db, "BILLING.tbCashDepositSlips") + tableRows(db, "BILLING.tbCashDepositCOH"), before);
        }

    // Exported but not posted, or posted, unposted and cancelled: the day is
    // saved again.
    for (int cancelled : {0, 1}) {
        SCOPED_TRACE(cancelled ? "cancelled batch" : "unposted batch");
        TestDb db;
        seed(db);
        batch(db, "CRB", "12", cancelled);
        if (cancelled)
            db.exec(QStringLiteral("UPDATE CRB SET Posted = 0 WHERE Batch = 'B0001';"
                                   "UPDATE CRB SET Cancelled = 1 WHERE Batch = 'B0001';"));
        for (const Write &w : writes)
            w.write(db);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashDepositSlips WHERE DepositDate = ?"), {day}),
                  QStringLiteral("0"));
    }
}

} // namespace

// Books made under the guard's first step, which held fewer tables and no
// new headers, are given the whole guard when they are opened again.
TEST(DocumentGuardStates, BooksOfTheFirstGuardGetTheWholeGuard)
{
    TestDb db;
    // The first guard had no trigger on a new header.
    db.exec(db.cn().backend() == orl::db::Backend::Postgres ? QStringLiteral("DROP TRIGGER IF EXISTS ap_orl_guard_insert ON AP;")
                                                           : QStringLiteral("DROP TRIGGER IF EXISTS AP_orl_guard_insert;"));
    db.cn().Execute(QStringLiteral("DELETE FROM orl_migrations WHERE id = '3000_document_guard_whole'"));
    ASSERT_FALSE(db.cn().hasObject(QStringLiteral("AP_orl_guard_insert")));

    orl::server::migrate(db.cn(), false);

    EXPECT_TRUE(db.cn().hasObject(QStringLiteral("AP_orl_guard_insert")));
    closeYear(db);
    try {
        writeDocument(db, kAP);
        ADD_FAILURE() << "the new document went in";
    } catch (const orl::AppError &e) {
        EXPECT_TRUE(e.refusal()) << e.description().toStdString();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP")), QStringLiteral("0"));
}
