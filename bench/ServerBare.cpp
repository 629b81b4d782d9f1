/*
 * Times bookkeeping reads and saves sent to a PostgreSQL server straight through libpq, without
 * the program's own database layer. runServerBareMode picks one run by name, opens a single
 * connection for it and hands that to the run; a failed statement throws out of the run. Timings
 * go to standard output, while control figures such as characters read go to standard error. The
 * start runs print no time: they log in, show a window and return its exit code. The save and
 * closing runs commit their rows, so a second run on the same books meets those of the first. The
 * functions at the end only build query texts for their callers.
 */
#include "ServerBare.h"

#include "BooksYear.h"
#include "HospitalYear.h"

#include "../app/QuitAfterStart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QString>

#include <libpq-fe.h>
#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orl::bench {

namespace {

using Value = std::optional<std::string>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// One connection to the server and the statements sent on it: values as
// text, typed by the server from where they stand, every result read whole.
class Pg {
public:
    // PQconnectdb waits for the outcome and returns a handle for a refused connection too, so the
    // status has to be asked for; the reason is read from that handle.
    explicit Pg(const std::string &keywords) : c_(PQconnectdb(keywords.c_str()))
    {
        if (PQstatus(c_) != CONNECTION_OK)
            throw std::runtime_error(std::string("connection: ") + PQerrorMessage(c_));
    }
    ~Pg() { PQfinish(c_); }
    // The destructor closes c_, so a copy would close the same connection twice. The runs
    // therefore take a Pg by reference.
    Pg(const Pg &) = delete;
    Pg &operator=(const Pg &) = delete;

    // PQexecParams accepts one statement per call; a text of several has to go through script. The
    // final 0 asks for results as text.
    Result exec(const std::string &sql, const std::vector<Value> &values = {})
    {
        // These pointers lead into the strings of values, which must stay alive until the call
        // returns. A list written in braces at the call does.
        std::vector<const char *> p = pointers(values);
        return checked(PQexecParams(c_, sql.c_str(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0), sql);
    }
    // The name belongs to the connection and can't be prepared twice on it, so a run prepares each
    // of its names once, ahead of its loop.
    void prepare(const std::string &name, const std::string &sql)
    {
        checked(PQprepare(c_, name.c_str(), sql.c_str(), 0, nullptr), sql);
    }
    // Several statements in one message, as a script is sent.
    void script(const std::string &sql) { checked(PQexec(c_, sql.c_str()), sql); }
    // An error here is reported under the statement's name, since the SQL text is not at hand.
    Result run(const std::string &name, const std::vector<Value> &values)
    {
        std::vector<const char *> p = pointers(values);
        return checked(PQexecPrepared(c_, name.c_str(), int(p.size()), p.data(), nullptr, nullptr, 0), name);
    }

private:
    // A value that is absent becomes a null pointer, which libpq sends as SQL NULL; an empty
    // string stays an empty text.
    static std::vector<const char *> pointers(const std::vector<Value> &values)
    {
        std::vector<const char *> p;
        for (const Value &v : values)
            p.push_back(v ? v->c_str() : nullptr);
        return p;
    }
    // Takes ownership first, so the result is cleared on the throwing path as well. A query that
    // finds no rows still counts as PGRES_TUPLES_OK. If this throws between BEGIN and COMMIT, the
    // connection ends without a commit and the server drops the open transaction.
    Result checked(PGresult *r, const std::string &what)
    {
        Result out(r, &PQclear);
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            throw std::runtime_error(what.substr(0, 120) + ": " + PQerrorMessage(c_));
        return out;
    }
    PGconn *c_;
};

// Every value of every row, as text, as the program's readers take them.
long long readAll(const PGresult *r)
{
    // Each value is turned into a QString so that the conversion is part of the measured time. The
    // sum counts UTF-16 units, and a NULL adds nothing because its length is 0.
    long long sum = 0;
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < cols; ++c)
            sum += QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c)).size();
    return sum;
}

void printMs(const QElapsedTimer &t)
{
    std::printf("ms=%.3f\n", double(t.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
}

// Takes a copy because it sorts. The list must not be empty: both index sums below subtract one
// from its size.
void printTimes(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    // With 200 times this is the mean of the ones at index 99 and 100 after sorting.
    const double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    // Nearest rank: 200 times 0.99 is 198, less one gives index 197, the third largest time.
    const double p99 = ms[std::min(ms.size() - 1, size_t(std::ceil(double(ms.size()) * 0.99)) - 1)];
    std::printf("ms=%.3f\np99=%.3f\n", median, p99);
    std::fflush(stdout);
}

std::string num(long long v)
{
    return std::to_string(v);
}

// The width is a minimum for the digits and leaves out the prefix: "B", 7 and 9 give B000000007. A
// longer number is kept whole as long as prefix and digits fit the 32 bytes.
std::string padded(const char *prefix, long long v, int width)
{
    char b[32];
    std::snprintf(b, sizeof b, "%s%0*lld", prefix, width, v);
    return b;
}

// Year and month as one text. The saves cut it at position 4 to get the two parts back, which
// needs a year of four digits.
const std::string kDecember = std::to_string(kBooksYear) + "12";
const std::string kDay = std::to_string(kBooksYear) + "-12-10";
// The books keep a date and time as its text.
const char *const kNow = "to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')";
// Stays below the 500 of the vendor formula in the saves, so within a run each save has a vendor
// of its own, V000002 to V000201.
const int kSaves = 200;

// The rows of the year's user logs, every value read.
void recordset(Pg &pg)
{
    QElapsedTimer t;
    t.start();
    // The call returns once the whole result has arrived, so the time covers the query, the
    // transfer and the conversion in readAll.
    const Result r = pg.exec("SELECT LogID, EmployeeCode, Application, Activity, LogDate FROM tbUserLogs ORDER BY LogID");
    const long long sum = readAll(r.get());
    printMs(t);
    std::fprintf(stderr, "characters read: %lld\n", sum);
}

void listing(Pg &pg, bool vendors)
{
    QElapsedTimer t;
    t.start();
    // The pattern "%" matches every name that is not NULL, so the list comes back unfiltered but
    // still pays for the ILIKE test and the sort.
    const Result r = pg.exec(vendors ? "SELECT Company AS \"Vendor Name\", VendorID AS Code, Class, Addr1 AS Address, TIN "
                                       "FROM VEND WHERE Company ILIKE $1 ORDER BY Company"
                                     : "SELECT Description AS \"Account Title\", Code, Type FROM ACCTCODE "
                                       "WHERE Description ILIKE $1 ORDER BY Description",
                             {"%"});
    const long long sum = readAll(r.get());
    printMs(t);
    std::fprintf(stderr, "characters read: %lld\n", sum);
}

// The rows an AP voucher's save writes, as bare INSERTs in one transaction.
void apSaves(Pg &pg)
{
    // An SQL expression and not a value, so it is joined into the statement text; sent as a
    // parameter it would be stored as those very characters.
    const std::string now = kNow;
    std::vector<double> times;
    for (int i = 0; i < kSaves; ++i) {
        const std::string voucher = padded("B", i, 9), vendor = padded("V", 2 + i % 500, 6);
        // Starts after the keys are built, so a sample holds server work and round trips: fourteen
        // statements, from BEGIN to COMMIT.
        QElapsedTimer t;
        t.start();
        pg.exec("BEGIN");
        pg.exec("INSERT INTO AP (Voucher, VendorID, VoucherDate, Particular, Amount, Period, Encoder, Trade, APType, Others, "
                "Acct, TransDate, ID) VALUES ($1, $2, $3, 'Supplies', 11000000, $4, 'ACCT01', 1, 0, 0, '2010', " + now + ", $5)",
                {voucher, vendor, kDay, kDecember, num(1000000 + i)});
        pg.exec("INSERT INTO AP2 (Voucher, PrintVoucher, APYear, APMonth, APSeries) VALUES ($1, $2, $3, $4, $5)",
                {voucher, voucher, kDecember.substr(0, 4), kDecember.substr(4), num(i)});
        for (int l = 1; l <= 4; ++l)
            pg.exec("INSERT INTO APDT (Voucher, Acct, Code, Description, Debit, Credit, Period, SeqNo, Dept) "
                    "VALUES ($1, '5101', '5101', 'Supplies', $2, $3, $4, $5, '')",
                    {voucher, num(l < 3 ? 5000000 : 0), num(l < 3 ? 0 : 5000000), kDecember, num(l)});
        pg.exec("INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo, Source) "
                "VALUES ($1, $2, $3, $4, 11200000, $5, 1, 'AP')",
                {voucher, vendor, "BSI-" + num(i), kDay, kDecember});
        pg.exec("INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES ($1, 'WC158', 10000000, 0.01, 100000, 1)",
                {voucher});
        pg.exec("INSERT INTO tbAuditLog (EmployeeCode, Module, Account, Document, Action, LogDate) "
                "VALUES ('ACCT01', 'AP', '2010', $1, 'Added', " + now + ")",
                {voucher});
        for (int l = 0; l < 2; ++l)
            pg.exec("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) "
                    "VALUES ('ACCT01', 'ACCOUNTING', $1, " + now + ")",
                    {"Saved AP Voucher: " + voucher});
        // There is no WHERE, so each row of SYS takes the number.
        pg.exec("UPDATE SYS SET Voucher = $1", {voucher});
        pg.exec("COMMIT");
        // Read after COMMIT has returned, so the wait for the commit is in the sample.
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    printTimes(times);
}

// The rows a check voucher paying three AP vouchers writes, the same way.
void cvSaves(Pg &pg)
{
    const std::string now = kNow;
    std::vector<double> times;
    for (int i = 0; i < kSaves; ++i) {
        // Save 12 writes voucher B0000012 and check 900012. The leading 9 is part of the check
        // number, which thus has six characters.
        const std::string cv = padded("B", i, 7), vendor = padded("V", 2 + i % 500, 6), checkNo = padded("9", i, 5);
        // Walks through the bank numbers 1 to kBooksBanks and starts over.
        const std::string bank = num(1 + i % kBooksBanks);
        QElapsedTimer t;
        t.start();
        pg.exec("BEGIN");
        pg.exec("INSERT INTO CDB (VendorID, CVDate, Particular, CVAmt, Payee, Period, BankID, APType, VariousDr, CVNo, Encoder, "
                "TransDate, Posted, Cancelled) VALUES ($1, $2, 'Payment', 30000000, 'Supplier', $3, $4, 0, 0, $5, 'ACCT01', " +
                    now + ", 0, 0)",
                {vendor, kDay, kDecember, bank, cv});
        pg.exec("INSERT INTO CDB2 (CVNo, PrintCVNo, Division, CVYear, CVMonth, CVSeries) VALUES ($1, $2, '', $3, $4, $5)",
                {cv, cv, kDecember.substr(0, 4), kDecember.substr(4), cv});
        // Three payments of 10000000 make up the 30000000 of the voucher. Their AP voucher names
        // start with X, so they are not the ones apSaves writes and this run doesn't need that one
        // first.
        for (int l = 0; l < 3; ++l)
            pg.exec("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries, SeqNo) VALUES ($1, $2, 10000000, '2010', 'CV', 0)",
                    {"X" + num(i) + "-" + num(l), cv});
        pg.exec("INSERT INTO CDBDT (CVNo, Spare1, Description, Debit, Credit, Period, SeqNo, Code, Dept, Spare2) "
                "VALUES ($1, '', 'Accounts Payable - Trade', 30000000, 0, $2, 1, '2010', '', NULL)",
                {cv, kDecember});
        // Credits what the line before debited, 30000000, so the voucher balances.
        pg.exec("INSERT INTO CDBDT (CVNo, Spare1, Description, Debit, Credit, Period, SeqNo, Code, Dept, Spare2) "
                "VALUES ($1, '', 'Cash in Bank', 0, 30000000, $2, 2, '1101', '', NULL)",
                {cv, kDecember});
        for (int l = 0; l < 3; ++l)
            pg.exec("INSERT INTO tbAuditLog (EmployeeCode, Module, Account, Document, Action, LogDate) "
                    "VALUES ('ACCT01', 'CDB', '1101', $1, 'Added on CV No', " + now + ")",
                    {cv});
        pg.exec("INSERT INTO CHECKS (GlBank, CheckNo, ChkDate, Payee, Amount, Period, Date_Prepared, BankId, CVNo, Encoder, "
                "TransDate, Posted, Cancelled, Released) VALUES ('1101', $1, $2, 'Supplier', 30000000, $3, $4, $5, $6, 'ACCT01', " +
                    now + ", 0, 0, 0)",
                {checkNo, kDay, kDecember, kDay, bank, cv});
        pg.exec("UPDATE SYS SET CVNo = $1", {num(i + 1)});
        // An UPDATE that matches no row still succeeds, so a period without a CV series passes
        // here without an error.
        pg.exec("UPDATE tbBatchNumbers SET LastSeries = $1 WHERE Period = $2 AND SeriesType = 'CV'", {num(i + 1), kDecember});
        pg.exec("UPDATE SYS SET CheckNo = $1", {num(i + 1)});
        // checks takes its range of numbers from this column, so after this run the same books
        // give it a different range to look up.
        pg.exec("UPDATE BANK SET CheckNo = $1 WHERE BankId = $2", {num(i + 1), bank});
        pg.exec("COMMIT");
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    printTimes(times);
}

// December of every book into GL: INSERT ... SELECT, in one transaction.
void closing(Pg &pg)
{
    QElapsedTimer t;
    t.start();
    // The column list shared by the INSERTs below; each SELECT has to give its columns in this
    // order.
    const std::string insert = "INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, Debit, "
                               "Credit, PostedDate, PostedBy) ";
    const std::string now = kNow;
    pg.exec("BEGIN");
    // Gives one GL row for each detail line of an uncancelled header. $1 serves both as the stored
    // period and as the filter. Nothing here removes or marks rows, so a repeated run selects the
    // same vouchers again.
    pg.exec(insert + "SELECT $1, 'AP', h.Batch, h.Voucher, h.VoucherDate, d.Code, d.Dept, d.Description, d.Debit, d.Credit, " +
                now + ", 'ACCT01' FROM AP h JOIN APDT d ON d.Voucher = h.Voucher WHERE h.Period = $1 AND h.Cancelled = 0",
            {kDecember});
    // NULL stands in the Batch column here, where the other books give the header's batch.
    pg.exec(insert + "SELECT $1, 'CD', NULL, h.CVNo, h.CVDate, d.Code, d.Dept, d.Description, d.Debit, d.Credit, " + now +
                ", 'ACCT01' FROM CDB h JOIN CDBDT d ON d.CVNo = h.CVNo WHERE h.Period = $1 AND h.Cancelled = 0",
            {kDecember});
    // These three join header and detail by batch and not by voucher. For CR the tables are CRB
    // and CRBDT, while the batch type written to GL remains CR.
    for (const char *book : {"JV", "CR", "AR"}) {
        const std::string header = std::string(book) == "CR" ? "CRB" : book;
        pg.exec(insert + "SELECT $1, $2, h.Batch, d.Voucher, h.BatchDate, d.Code, d.Dept, d.Description, d.Debit, d.Credit, " +
                    now + ", 'ACCT01' FROM " + header + " h JOIN " + header +
                    "DT d ON d.Batch = h.Batch WHERE h.Period = $1 AND h.Cancelled = 0",
                {kDecember, std::string(book)});
    }
    pg.exec("COMMIT");
    printMs(t);
    // Runs after the time is printed. It counts all of December in GL, including rows that were
    // there before this run.
    const Result n = pg.exec("SELECT COUNT(*) FROM GL WHERE Period = $1", {kDecember});
    std::fprintf(stderr, "ledger rows of December: %s\n", PQgetvalue(n.get(), 0, 0));
}

// The figures of the financial reports of December: one GROUP BY of GL.
void prepare(Pg &pg)
{
    QElapsedTimer t;
    t.start();
    // A single pass gives three spans side by side: the month itself, the year from its period 01
    // on, and everything up to December. A NULL Dept and an empty one fall into the same group,
    // and rows without a Code are left out.
    const Result r = pg.exec("SELECT Code, COALESCE(Dept, ''), SUM(CASE WHEN Period = $1 THEN Debit ELSE 0 END), "
                             "SUM(CASE WHEN Period = $1 THEN Credit ELSE 0 END), SUM(CASE WHEN Period >= $2 THEN Debit ELSE 0 END), "
                             "SUM(CASE WHEN Period >= $2 THEN Credit ELSE 0 END), SUM(Debit - Credit) FROM GL "
                             "WHERE Period <= $1 AND COALESCE(Code, '') <> '' GROUP BY Code, COALESCE(Dept, '')",
                             {kDecember, kDecember.substr(0, 4) + "01"});
    // Counts the characters of the result, not its amounts.
    const long long sum = readAll(r.get());
    printMs(t);
    std::fprintf(stderr, "figures: %lld\n", sum);
}

// The open vouchers of the busiest supplier with their balances and invoices.
void toPay(Pg &pg)
{
    QElapsedTimer t;
    t.start();
    // The balance is worked out in an inner SELECT because a WHERE can't use a column alias of its
    // own level. Payments on cancelled check vouchers don't count: 11000000 with a payment of
    // 10000000 leaves 1000000, or the full 11000000 once that check voucher is cancelled. A
    // payment whose check voucher is not on file does count, since COALESCE reads the missing flag
    // as 0.
    const Result r = pg.exec(
        "SELECT * FROM (SELECT ap.Voucher, ap.Amount, ap.Amount - COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDB l "
        "LEFT JOIN CDB c ON c.CVNo = l.CVNo WHERE l.ApVoucher = ap.Voucher AND COALESCE(c.Cancelled, 0) = 0), 0) AS Balance, "
        "ap.VoucherDate, ap.DueDate, ap.Acct, ap.Payee, p.PrintVoucher, (SELECT string_agg(i.Invoice::text, ', ') FROM INVOICE i "
        "WHERE i.APVoucher = ap.Voucher) AS Invoices FROM AP ap LEFT JOIN AP2 p ON p.Voucher = ap.Voucher "
        "WHERE ap.VendorID = $1 AND ap.Cancelled = 0) AS open WHERE Balance <> 0 ORDER BY VoucherDate, Voucher",
        {std::string(kBusiestSupplier)});
    const long long sum = readAll(r.get());
    printMs(t);
    std::fprintf(stderr, "characters read: %lld\n", sum);
}

// 200 checks looked up by number and bank, with what the inquiry's panels
// show; each statement prepared once and run again with new values.
void checks(Pg &pg)
{
    const int lookups = 200;
    const Result first = pg.exec("SELECT MIN(CheckNo) FROM BANK");
    // Without any bank the minimum is NULL, which reads as an empty text, and stoll throws.
    const long long last = std::stoll(PQgetvalue(first.get(), 0, 0)) - 1;
    // Spreads the lookups evenly from 100001 towards last. If last is 140000, lookup 1 asks for
    // 100001 + 39999 / 200 = 100200 and lookup 199 for 139800. Multiplying before dividing keeps
    // the steps even.
    auto numberOf = [&](int i) { return padded("", 100001 + (last - 100001) * i / lookups, 6); };
    // Uncancelled checks sort first and the newest CheckId leads among equals, so the first row is
    // the one to show.
    pg.prepare("check", "SELECT c.*, o.ORNo, o.ORDate, o.Receivedby, h.CVAmt, h.Particular, h.VendorID FROM CHECKS c "
                        "LEFT JOIN CheckOR o ON o.CVNo = c.CVNo AND o.CheckNo = c.CheckNo AND o.BankId = c.BankId "
                        "LEFT JOIN CDB h ON h.CVNo = c.CVNo WHERE c.CheckNo = $1 AND c.BankId = $2 "
                        "ORDER BY c.Cancelled, c.CheckId DESC");
    // Balance leaves out what this check voucher itself pays, and Paid gives just that. For
    // 11000000 with 4000000 paid by another voucher and 5000000 by this one, they are 7000000 and
    // 5000000.
    pg.prepare("vouchers", "SELECT ap.Voucher, ap.VoucherDate, ap.Amount, ap.Amount - COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDB l "
                           "LEFT JOIN CDB c ON c.CVNo = l.CVNo WHERE l.ApVoucher = ap.Voucher AND l.CVNo <> $1 AND "
                           "COALESCE(c.Cancelled, 0) = 0), 0) AS Balance, COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDB l "
                           "WHERE l.ApVoucher = ap.Voucher AND l.CVNo = $1), 0) AS Paid FROM AP ap WHERE ap.VendorID = $2 "
                           "AND ap.Cancelled = 0 ORDER BY ap.VoucherDate, ap.Voucher");
    pg.prepare("wtax", "SELECT * FROM WTax WHERE CVNO = $1 ORDER BY RowNo");
    pg.prepare("entries", "SELECT d.Code, d.Dept, d.Description, d.Debit, d.Credit, a.Subsidiary FROM CDBDT d "
                          "LEFT JOIN ACCTCODE a ON a.Code = d.Code WHERE d.CVNo = $1 ORDER BY d.SeqNo");
    pg.prepare("paid", "SELECT ApVoucher FROM APCDB WHERE CVNo = $1 ORDER BY SeqNo");
    long long sum = 0;
    // Starts after the statements are prepared, so that cost is outside the printed time.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < lookups; ++i) {
        const Result c = pg.run("check", {numberOf(i), num(1 + i % kBooksBanks)});
        // Both stay empty when no check matches. The other four statements run all the same, so
        // each lookup sends five.
        std::string cv, vendor;
        if (PQntuples(c.get()) > 0) {
            // The server folds unquoted column names to lower case, hence the spelling.
            cv = PQgetvalue(c.get(), 0, PQfnumber(c.get(), "cvno"));
            vendor = PQgetvalue(c.get(), 0, PQfnumber(c.get(), "vendorid"));
        }
        sum += static_cast<long long>(cv.size() + vendor.size());
        // The result is a temporary that lives until the end of this line, long enough for readAll
        // to use its pointer.
        sum += readAll(pg.run("vouchers", {cv, vendor}).get());
        sum += readAll(pg.run("wtax", {cv}).get());
        sum += readAll(pg.run("entries", {cv}).get());
        sum += readAll(pg.run("paid", {cv}).get());
    }
    printMs(t);
    std::fprintf(stderr, "characters read: %lld\n", sum);
}


// The bench user's password: that of the embedded books the server's were
// copied from, as the program's start is given it.
std::string benchLogInPassword()
{
    const QString copiedFrom = qEnvironmentVariable("ORL_BENCH_SQLITE_BOOKS");
    // Looks for the file first because benchPassword throws when it can't open it. Without one the
    // fixed text below is used; firstStart stores the hash of whatever this returns, so its log-in
    // matches.
    if (!copiedFrom.isEmpty() && QFile::exists(copiedFrom + QLatin1Char('/') + QString::fromLatin1(kPasswordFile)))
        return benchPassword(copiedFrom).toStdString();
    return "Bench-first-start-1";
}

std::string newHash(const std::string &password)
{
    char out[crypto_pwhash_STRBYTES];
    // The text written to out holds the salt and the cost settings beside the hash, so verifying
    // needs nothing else stored. The salt is new for each call, so one password gives a different
    // text each time.
    if (crypto_pwhash_str(out, password.c_str(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory for the password hash");
    return out;
}

struct Shown {
    std::string company, user;
};

// What a log-in needs and the main window shows: the user, the password
// checked against the stored hash, the user's rights, SYS and the settings;
// the log-in written to the user log.
Shown logIn(Pg &pg, const std::string &user, const std::string &password)
{
    const Result u = pg.exec("SELECT EmployeeID, LastName, FirstName, DeptCode, UserRights, PasswordHash "
                             "FROM password.tbPasswordMain WHERE EmployeeID = $1",
                             {user});
    // The row count is tested first, so the hash is read only when there is exactly one user.
    // Columns go by their place in the SELECT, counted from 0: 5 is PasswordHash.
    if (PQntuples(u.get()) != 1 || crypto_pwhash_str_verify(PQgetvalue(u.get(), 0, 5), password.c_str(), password.size()) != 0)
        throw std::runtime_error("the bench user's password does not verify");
    // Copies the text out of the result, which is freed when this function returns. First name
    // before last gives "Bench Clerk" for the user firstStart adds.
    Shown shown{{}, std::string(PQgetvalue(u.get(), 0, 2)) + ' ' + PQgetvalue(u.get(), 0, 1)};
    // The rights are read and converted for their cost in time and then dropped.
    readAll(pg.exec("SELECT AccessID, CanAccess FROM ACCESS WHERE UserID = $1", {user}).get());
    const Result sys = pg.exec("SELECT * FROM SYS");
    std::string client;
    if (PQntuples(sys.get()) > 0) {
        shown.company = PQgetvalue(sys.get(), 0, PQfnumber(sys.get(), "company"));
        client = PQgetvalue(sys.get(), 0, PQfnumber(sys.get(), "client"));
    }
    // Fetches the client's own settings together with those that name no client. With no SYS row,
    // client is empty and just the latter come back.
    readAll(pg.exec("SELECT Code, ParamValue FROM PARAMETERS WHERE Client = $1 OR COALESCE(Client, '') = ''", {client}).get());
    // Sent outside a BEGIN, so it commits by itself.
    pg.exec("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) VALUES ($1, 'ACCOUNTING', 'User Login', " +
                std::string(kNow) + ")",
            {user});
    return shown;
}

int showMainWindow(const Shown &shown)
{
    // Asked for before the window is shown, so the first paint can't be missed. A QApplication has
    // to exist already.
    orl::app::quitAfterFirstPaint();
    QMainWindow w;
    // The window takes ownership of the label and deletes it.
    w.setCentralWidget(new QLabel(QString::fromStdString(shown.company)));
    w.statusBar()->showMessage(QString::fromStdString(shown.user));
    w.resize(1024, 768);
    w.show();
    return QApplication::exec();
}

// The program's start on its books: a connection, the log-in, the main window.
int start(Pg &pg)
{
    return showMainWindow(logIn(pg, kBenchUser, benchLogInPassword()));
}

// A first start: the books the program makes, as one script of their final
// form (dumped from new books the program made), the first user with the
// administrator password, then the start's log-in and window.
int firstStart(Pg &pg, const QString &scriptFile)
{
    QFile file(scriptFile);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no script of the new books at " + scriptFile.toStdString());
    // The whole text goes as one message, and an error stops the rest of it, so COMMIT isn't
    // reached and no half-made books remain. RESET ALL clears settings the script may have made
    // for the session, since the statements after it use the same connection.
    pg.script("BEGIN;\n" + file.readAll().toStdString() + "\nCOMMIT;\nRESET ALL;");
    const std::string user = kBenchUser, password = benchLogInPassword();
    // Hashed separately, so the cost of two hashes belongs to a first start.
    const std::string userHash = newHash(password), adminHash = newHash(password);
    pg.exec("BEGIN");
    pg.exec("INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DeptCode, UserRights, PasswordHash) "
            "VALUES ($1, 'Clerk', 'Bench', '', '55', 'S', $2)",
            {user, userHash});
    // Gives the user every access type but AV, which is written as a row with 0.
    pg.exec("INSERT INTO ACCESS (UserID, AccessID, CanAccess) SELECT $1, AccessID, CASE WHEN AccessID = 'AV' THEN 0 ELSE 1 END "
            "FROM ACCESSTYPES",
            {user});
    pg.exec("INSERT INTO tbAdminPassword (ID, PasswordHash, SetDate) VALUES (1, $1, " + std::string(kNow) + ")", {adminHash});
    pg.exec("COMMIT");
    // Logs in through the usual path, which checks the password against the hash just stored.
    return start(pg);
}

} // namespace

bool runServerBareMode(const QString &mode, const QStringList &args, int &status)
{
    // False tells the caller that the words were not for this mode; status is then left as it was.
    if (mode != u"pg-bare" || args.size() < 4)
        return false;
    const QString what = args[2];
    QString where = args[3];
    // The place may be written with a pg: prefix, which libpq would not understand; the rest is
    // its connection string.
    if (where.startsWith(u"pg:"))
        where = where.mid(3);
    // Has to come before the password hashing. It returns 1 when the library was started earlier,
    // so only a negative value is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium did not start");
    Pg pg(where.toStdString());
    // Stays 0 for the timing runs. The two start runs replace it with the window's exit code, and
    // an unknown name, or first-start without a script file, gives 2.
    status = 0;
    if (what == u"recordset")
        recordset(pg);
    else if (what == u"vendors" || what == u"accounts")
        listing(pg, what == u"vendors");
    else if (what == u"apsave")
        apSaves(pg);
    else if (what == u"cvsave")
        cvSaves(pg);
    else if (what == u"closing")
        closing(pg);
    else if (what == u"prepare")
        prepare(pg);
    else if (what == u"topay")
        toPay(pg);
    else if (what == u"checks")
        checks(pg);
    else if (what == u"start")
        status = start(pg);
    else if (what == u"first-start" && args.size() >= 5)
        status = firstStart(pg, args[4]);
    else
        status = 2;
    return true;
}

std::string serverLogsCsvQuery(const std::string &from, const std::string &to, const std::string &user)
{
    // The upper limit is the day after to, left out, so the last day counts in full: with to as
    // 2024-01-31 the limit is 2024-02-01, and 2024-01-31 17:59:59 is in. The comparison is between
    // texts, which sort by date in this form.
    return "SELECT substr(LogDate, 1, 10) AS LogDay, LogDate, EmployeeCode, Application, Activity FROM tbUserLogs "
           "WHERE LogDate >= '" + from + "' AND LogDate < to_char(date '" + to + "' + 1, 'YYYY-MM-DD') AND "
           "EmployeeCode = '" + user + "' ORDER BY LogDate, LogID";
}

std::string serverApRegisterQuery()
{
    const std::string year = std::to_string(kBooksYear);
    // An empty or missing PrintVoucher falls back to the voucher's own number, and the LEFT JOIN
    // keeps vouchers without an AP2 row. The limits are plain days, the form in which apSaves
    // writes VoucherDate.
    return "SELECT a.Voucher, coalesce(nullif(p.PrintVoucher, ''), a.Voucher), a.VoucherDate, a.VendorID, a.Payee, "
           "a.Particular, a.Amount, a.Cancelled FROM AP a LEFT JOIN AP2 p ON p.Voucher = a.Voucher "
           "WHERE a.VoucherDate BETWEEN '" + year + "-12-01' AND '" + year + "-12-31' ORDER BY a.Voucher";
}

std::string serverCheckRegisterQuery()
{
    const std::string year = std::to_string(kBooksYear);
    // The LEFT JOINs keep a check in the list when its voucher or bank is not on file. The payee
    // on the check goes first, and the voucher's is used when that is empty. Rows sort by the day
    // alone, then by bank and number.
    return "SELECT substr(c.ChkDate, 1, 10) AS ChkDay, c.CheckNo, c.BankId, b.Description, c.GlBank, "
           "coalesce(nullif(p.PrintCVNo, ''), c.CVNo), coalesce(nullif(c.Payee, ''), v.Payee), v.Particular, c.Amount, "
           "c.Cancelled, c.Released FROM CHECKS c LEFT JOIN CDB v ON v.CVNo = c.CVNo LEFT JOIN CDB2 p ON p.CVNo = c.CVNo "
           "LEFT JOIN BANK b ON b.BankId = c.BankId WHERE c.ChkDate BETWEEN '" + year + "-12-01' AND '" + year +
           "-12-31' ORDER BY ChkDay, c.BankId, c.CheckNo";
}

} // namespace orl::bench
