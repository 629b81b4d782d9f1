/*
 * Lets several processes save to the same PostgreSQL books at once, then checks from the books
 * that no number was lost or given twice and that no save was left half-written. The modes run in
 * order: booksMode prepares accounts, banks and periods and notes where the number series start;
 * workerMode processes save, beside a holdMode that may keep one save open; checkMode compares the
 * books with the journals when they have ended. A token ties the two together: it is stored as the
 * document's Particular and written on the journal line for that attempt. openServer comes first
 * in each mode, as the module1 functions use a global connection.
 */
#include "Stress.h"
#include "HospitalYear.h"

#include "core/module1.h"
#include "core/module1_numbers.h"
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/server/Schema.h"
#include "server/Register.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <unistd.h>

namespace orl::bench {

namespace {

using db::Connection;

// What the saves book to, kept apart from the demo hospital's own rows.
const char *const kVendors[] = {"SV0001", "SV0002", "SV0003", "SV0004"};
// Accounts that booksMode creates for the run. This is the one flagged as an AP account; the two
// in kBankAccounts are flagged as bank accounts.
const char *const kPayable = "S2010";
const char *const kExpense = "S5101";
const char *const kVat = "S1310";
const char *const kWithheld = "S2105";
// Two banks whose check numbers overlap.
const int kBanks[] = {91, 92};
// Goes by the same index as kBanks: bank 91 books to S1101, bank 92 to S1102.
const char *const kBankAccounts[] = {"S1101", "S1102"};
// Both banks begin here, so a check number alone does not tell a check apart; bank and number
// together do. checkMode expects each bank's series to start at this number.
const qint64 kFirstCheck = 100001;
// Two open months: the AP voucher numbers are a series per month.
const QDate kDays[] = {QDate(2030, 11, 18), QDate(2030, 12, 9)};
// Must be even, since the lines are written in pairs of debit and credit. checkMode's SQL has the
// 10 written out, so change both together.
const int kJournalLines = 10;

// Binds a 64-bit integer whatever integer type the caller had.
QVariant whole(qint64 n)
{
    return QVariant::fromValue<qint64>(n);
}
// Money's raw unit is a hundredth of a cent, hence the factor: 1234 cents, or 12.34, become raw
// 123400.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Money::fromRaw(cents * 100));
}
QString iso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}
// 2030-11-18 gives "203011", the key of PERIODS and the first six characters of an AP voucher's
// number.
QString periodOf(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}
QString user()
{
    return QString::fromLatin1(kBenchUser);
}

[[noreturn]] void fail(const QString &why)
{
    throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.bench"), why);
}

// The module1 functions called here take no connection; they work through this global pointer.
// `cn` must therefore stay alive as long as they are used, and a process can work on one set of
// books at a time.
void openServer(Connection &cn, const QString &keywords)
{
    cn.openServer(db::ServerAddress::fromKeywords(keywords));
    module1::Connection = &cn;
    module1::EmployeeCode = user();
    // Numbers as the voucher window draws them by default: the period and four digits.
    module1::sw_APVNo = QStringLiteral("0");
}

// ---- the books -----------------------------------------------------------------------

int booksMode(const QString &keywords)
{
    Connection cn(QStringLiteral("orl-stress-books"));
    openServer(cn, keywords);
    // Books that are already there are kept as they are; the schema is made for an empty database
    // alone.
    if (server::hasNoBooks(cn))
        server::migrate(cn, true);
    // The preparation is one transaction, so a failure leaves no half-prepared books. ON CONFLICT
    // DO NOTHING lets the mode be run again: rows that exist stay, and a bank keeps the check
    // number it has reached.
    db::Transaction tx(cn);
    struct Acct {
        const char *code, *title, *type;
        int ap, bank;
    };
    const Acct accounts[] = {{kPayable, "Accounts Payable - Stress", "LI", 1, 0},
                             {kExpense, "Supplies - Stress", "EX", 0, 0},
                             {kVat, "Input VAT - Stress", "AS", 0, 0},
                             {kWithheld, "Withholding - Stress", "LI", 0, 0},
                             {kBankAccounts[0], "Bank One - Stress", "AS", 0, 1},
                             {kBankAccounts[1], "Bank Two - Stress", "AS", 0, 1}};
    for (const Acct &a : accounts)
        cn.Execute(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup, Mast_Dept, Subsidiary, "
                                  "DefaultDept, Classification, IsAPAccount, BdgtCat, IsBankAcct) "
                                  "VALUES (?, ?, ?, 'C', '', '', 0, '', '', ?, '', ?) ON CONFLICT DO NOTHING"),
                   {QString::fromLatin1(a.code), QString::fromLatin1(a.title), QString::fromLatin1(a.type), whole(a.ap),
                    whole(a.bank)});
    for (const char *v : kVendors)
        cn.Execute(QStringLiteral("INSERT INTO VEND (VendorID, Company, Addr1, City, TIN, Phone, Class, ACCT, APTerm, Active) "
                                  "VALUES (?, ?, '1 Pier Street', 'Port Aldren', '100-200-300-000', '', 'S', ?, 30, 1) "
                                  "ON CONFLICT DO NOTHING"),
                   {QString::fromLatin1(v), QStringLiteral("Stress Supplier ") + QString::fromLatin1(v),
                    QString::fromLatin1(kPayable)});
    // Each bank gets its own ledger account and the same first check number.
    for (int b = 0; b < 2; ++b)
        cn.Execute(QStringLiteral("INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo) VALUES (?, ?, ?, 'A', ?) "
                                  "ON CONFLICT DO NOTHING"),
                   {whole(kBanks[b]), QStringLiteral("Stress Bank %1").arg(b + 1), QString::fromLatin1(kBankAccounts[b]),
                    whole(kFirstCheck)});
    for (const QDate &d : kDays) {
        // The period's last day is the day before the next month's first: 2030-11-01 plus a month,
        // less a day, is 2030-11-30. The voucher counter starts at 0, meaning none drawn yet.
        const QDate first(d.year(), d.month(), 1);
        cn.Execute(QStringLiteral("INSERT INTO PERIODS (Period, PD_Start, PD_END, APVoucher) VALUES (?, ?, ?, 0) "
                                  "ON CONFLICT DO NOTHING"),
                   {periodOf(first), iso(first), iso(first.addMonths(1).addDays(-1))});
    }
    // Where the run's series start, as the windows would draw them now: the
    // check finds a first number lost too.
    cn.runScript(QStringLiteral("CREATE TABLE IF NOT EXISTS bench_stress_start (Series TEXT PRIMARY KEY, First INTEGER)"));
    // Asked for in the same way as in saveCheckVoucher but not claimed, so it is the number the
    // run's first check voucher should get.
    const QString firstCV =
        cn.Open(QStringLiteral("select dbo.fn_NewCVNum(?) as Voucher from sys"), {QStringLiteral("000000")}).text(
            QStringLiteral("Voucher"));
    const QString firstJV = module1::GetNewBatchNum(QStringLiteral("JV"));
    // The starts are those of the books as they stand now. checkMode counts every check voucher
    // and batch whose Particular begins with "stress ", so preparing books again after a run would
    // move the starts past documents it still counts.
    cn.Execute(QStringLiteral("DELETE FROM bench_stress_start"));
    cn.Execute(QStringLiteral("INSERT INTO bench_stress_start (Series, First) VALUES ('CV', ?), ('JV', ?)"),
               {whole(firstCV.toLongLong()), whole(firstJV.toLongLong())});
    tx.commit();
    std::fprintf(stderr, "stress books ready\n");
    return 0;
}

// ---- the saves -------------------------------------------------------------------------

// A save given up by its clerk half-way (a refusal after part of it was
// written): its transaction is rolled back.
struct Abandoned {};

// An AP voucher that was committed and waits for its check voucher.
struct Paid {
    QString voucher, vendor;
    // The amount owed to the supplier, after withholding; the check is written for exactly this.
    qint64 cents = 0;
};

// An AP voucher as the voucher window writes it, its number drawn inside the
// save. `abandon` stops it after the header and the lines.
QString saveAPVoucher(Connection &cn, const QString &token, const QDate &day, const QString &vendor, qint64 gross,
                      bool abandon, Paid &made)
{
    // Opened before the number is drawn, so number and document are committed or rolled back as
    // one. A save that fails or is abandoned leaves its number to the next, and without that the
    // series would have gaps.
    db::Transaction tx(cn);
    const QString voucher = module1::GetNewAPNoByDate(day);
    module1::ClaimNewNumber(module1::NumberedBook::APVoucher, voucher);
    const QString period = periodOf(day), date = iso(day), ap = QString::fromLatin1(kPayable);
    // The gross includes 12 percent VAT. A gross of 112000 cents has 12000 VAT and 100000 net; 1
    // percent of the net, 1000, is withheld and 111000 is payable. The divisions drop fractions of
    // a cent, but net and payable come by subtraction, so net + vat and withheld + payable both
    // equal the gross exactly.
    const qint64 vat = gross * 12 / 112, net = gross - vat, withheld = net / 100, payable = gross - withheld;
    // The token passed here is what checkMode later looks for in AP.Particular.
    cn.Call(QStringLiteral("sp_Update_AP"),
            {vendor, voucher, date, QVariant(), QVariant(), token, money(payable), QString(), period, user(), whole(1),
             whole(0), whole(0), ap, whole(0), QString(), QVariant(), QVariant()});
    // The number in its parts: voucher 2030110007 of period 203011 gives "2030", "11" and "0007".
    cn.Call(QStringLiteral("sp_Insert_AP2"),
            {voucher, QStringLiteral("SAP-") + voucher, QString(), period.left(4), period.mid(4), voucher.mid(6)});
    struct Line {
        const char *code;
        qint64 debit, credit;
    };
    // The expense is split in two, the second line taking the odd cent: a net of 101 gives 50 and
    // 51. The debits then equal the credits whatever the gross. checkMode expects exactly these
    // five lines.
    const Line lines[] = {{kExpense, net / 2, 0}, {kExpense, net - net / 2, 0}, {kVat, vat, 0},
                          {kWithheld, 0, withheld}, {kPayable, 0, payable}};
    qint64 seq = 0;
    for (const Line &l : lines)
        cn.Call(QStringLiteral("sp_Insert_APDT"), {voucher, QString(), QStringLiteral("Supplies"), money(l.debit),
                                                   money(l.credit), period, whole(++seq), QString::fromLatin1(l.code),
                                                   QString()});
    // Stops with header and lines written but no invoice or withholding row. If the rollback left
    // any of it behind, checkMode would find a voucher that no process committed.
    if (abandon)
        throw Abandoned{};
    cn.Call(QStringLiteral("sp_Insert_Invoice"),
            {voucher, vendor, QStringLiteral("SI-") + voucher, QString(), QString(), date, money(gross), period, whole(1),
             QStringLiteral("AP"), QVariant(), money(0), QVariant(), money(0), money(vat), money(0), money(0),
             QStringLiteral("IN"), 12.0, QString(), QString(), QString()});
    cn.Call(QStringLiteral("sp_Insert_APWTax_Ver2"),
            {voucher, QStringLiteral("WC158"), Money::fromRaw(net * 100).toPlain(), QStringLiteral("0.01"),
             Money::fromRaw(withheld * 100).toPlain(), QVariant(), QVariant(), whole(1)});
    cn.Call(QStringLiteral("sp_SaveAuditLog"), {user(), QStringLiteral("AP"), ap, voucher,
                                               QStringLiteral("Added on AP Voucher : ") + voucher});
    cn.Call(QStringLiteral("sp_SaveUserLogs"), {user(), QStringLiteral("ACCOUNTING"),
                                               QStringLiteral("Created Voucher: ") + voucher});
    // Both counters move within the save's own transaction. The period's counter holds the whole
    // number, period included, and checkMode compares it with the highest voucher of that period.
    cn.Execute(QStringLiteral("UPDATE SYS SET Voucher = ?"), {voucher});
    cn.Execute(QStringLiteral("UPDATE PERIODS SET APVoucher = ? WHERE Period = ?"), {whole(voucher.toLongLong()), period});
    tx.commit();
    // Filled in after the commit, so a save that threw leaves the caller's `made` untouched.
    made = {voucher, vendor, payable};
    return voucher;
}

// A check voucher paying one AP voucher, as the check voucher window writes
// it: its CV number and the bank's next check number drawn inside the save.
QString saveCheckVoucher(Connection &cn, const QString &token, const QDate &day, const Paid &paid, int bankIndex,
                         bool abandon, QString &checkNo)
{
    // As with the AP voucher, the transaction is open before a number is drawn, so the CV number
    // and the check number both go back if the save does not commit.
    db::Transaction tx(cn);
    const QString cv =
        cn.Open(QStringLiteral("select dbo.fn_NewCVNum(?) as Voucher from sys"), {QStringLiteral("000000")}).text(
            QStringLiteral("Voucher"));
    module1::ClaimNewNumber(module1::NumberedBook::CheckVoucher, cv);
    const int bank = kBanks[bankIndex];
    // The bank's counter is where the search begins, not yet the answer: numbers this bank has
    // already used are stepped over. With the counter at 100005 and checks 100005 and 100006 in
    // CHECKS, the new check is 100007. Checks of the other bank do not count.
    qint64 next = cn.Open(QStringLiteral("SELECT CheckNo FROM BANK WHERE BankId = ?"), {whole(bank)}).Fields(0).toInt();
    while (!cn.Open(QStringLiteral("SELECT 1 FROM CHECKS WHERE BankId = ? AND CheckNo = ?"),
                    {whole(bank), QString::number(next)})
                .eof())
        ++next;
    // Set before the commit, so the caller may use it only when this function returned normally.
    checkNo = QString::number(next);
    const QString period = periodOf(day), date = iso(day), bankAcct = QString::fromLatin1(kBankAccounts[bankIndex]);
    const QString ap = QString::fromLatin1(kPayable);
    cn.Call(QStringLiteral("sp_Insert_CDB"), {paid.vendor, cv, date, token, money(paid.cents), paid.vendor, period, user(),
                                              whole(bank), QVariant(), whole(0)});
    cn.Call(QStringLiteral("sp_Insert_CDB2"), {cv, QStringLiteral("SCV-") + cv, QString(), period.left(4), period.mid(4), cv});
    // Ties the voucher to the check voucher that pays it. checkMode wants one such row for each
    // check voucher, and no AP voucher in two of them.
    cn.Call(QStringLiteral("sp_Insert_APCDB"), {paid.voucher, cv, Money::fromRaw(paid.cents * 100).toFixed(2), ap});
    cn.Call(QStringLiteral("sp_Insert_CDBDT"), {cv, QString(), QStringLiteral("Voucher ") + paid.voucher, money(paid.cents),
                                                money(0), period, whole(1), ap, QString(), QString()});
    // Leaves the debit without the bank's credit and no check written, so a remainder in the books
    // would be out of balance as well as uncommitted.
    if (abandon)
        throw Abandoned{};
    cn.Call(QStringLiteral("sp_Insert_CDBDT"), {cv, QString(), QStringLiteral("Cash in bank"), money(0), money(paid.cents),
                                                period, whole(2), bankAcct, QString(), QString()});
    cn.Call(QStringLiteral("sp_SaveAuditLog"), {user(), QStringLiteral("CDB"), bankAcct, cv, QStringLiteral("Added on CV No : ") + cv});
    cn.Call(QStringLiteral("sp_Insert_Checks"), {cv, bankAcct, checkNo, date, paid.vendor,
                                                 Money::fromRaw(paid.cents * 100).toFixed(2), period, date, whole(bank),
                                                 whole(0), user()});
    // This counter holds the next number, not the last: saving 57 sets it to 58. The condition
    // lets it rise but not fall back, and a NULL counts as 0.
    cn.Execute(QStringLiteral("UPDATE SYS SET CVNo = ? WHERE COALESCE(CVNo, 0) < ?"),
               {whole(cv.toLongLong() + 1), whole(cv.toLongLong() + 1)});
    // The same rule for the bank's next check number, which also carries it past numbers the
    // search had to step over.
    cn.Execute(QStringLiteral("UPDATE BANK SET CheckNo = ? WHERE BankId = ? AND COALESCE(CheckNo, 0) < ?"),
               {whole(next + 1), whole(bank), whole(next + 1)});
    cn.Call(QStringLiteral("sp_SaveUserLogs"), {user(), QStringLiteral("ACCOUNTING"), QStringLiteral("Saved Check Voucher: ") + cv});
    tx.commit();
    return cv;
}

// A balanced journal batch, as the journal entry window writes it, its batch
// number drawn inside the save.
QString saveJournalBatch(Connection &cn, const QString &token, const QDate &day, std::mt19937 &rng, bool abandon)
{
    // The lines go in before their header, because the header needs the total. The two are seen
    // together or not at all, thanks to the one transaction.
    db::Transaction tx(cn);
    const QString batch = module1::GetNewBatchNum(QStringLiteral("JV"));
    module1::ClaimNewNumber(module1::NumberedBook::JVBatch, batch);
    const QString period = periodOf(day);
    qint64 total = 0;
    // One pair in each round, with an amount from 10000 to 1009999 cents, that is 100.00 to
    // 10,099.99.
    for (int i = 0; i < kJournalLines / 2; ++i) {
        const qint64 amount = 10000 + qint64(rng() % 1000000);
        total += amount;
        for (int side = 0; side < 2; ++side)
            cn.Execute(QStringLiteral("INSERT INTO JVDT (Batch, Period, Code, Dept, BatchDate, Description, Debit, Credit, "
                                      "SeqNo, Posted) VALUES (?, ?, ?, '', ?, 'Reclass', ?, ?, ?, 0)"),
                       {batch, period, QString::fromLatin1(side ? kVat : kExpense), iso(day),
                        money(side ? 0 : amount), money(side ? amount : 0), whole(2 * i + side + 1)});
        // Given up after the second pair, with four lines and no header. Left in the books, they
        // would be counted among the journal lines without their batch.
        if (abandon && i == 1)
            throw Abandoned{};
    }
    cn.Call(QStringLiteral("sp_Insert_JV"), {batch, QVariant(day), QStringLiteral("GEN"), money(total), money(total),
                                             money(total), period, token, user()});
    tx.commit();
    return batch;
}

// One clerk's run: AP vouchers, check vouchers on both banks and journal
// batches, one after the other, for `seconds`. Every outcome goes to the
// journal: "ok", "busy" (the books' busy message; the clerk saves again),
// "abandoned" (given up half-way on purpose) or "error".
int workerMode(const QString &keywords, int worker, int seconds, const QString &journalPath, int busyMs)
{
    Connection cn(QStringLiteral("orl-stress-%1").arg(worker));
    openServer(cn, keywords);
    // The connection is already open, so the new waiting time is handed on by applyTimeout. It
    // sets how long a save waits for the books before it gets the busy message.
    cn.LockWaitMs = busyMs;
    cn.applyTimeout();
    QFile file(journalPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        fail(file.errorString());
    // Flushed line by line, so that what was noted has left the process even if it is killed right
    // after.
    auto note = [&](const QString &line) {
        file.write((line + u'\n').toUtf8());
        file.flush();
    };
    // A seed of its own for each worker, and the same one in every run: clerks differ from each
    // other, while a clerk draws the same random numbers each time. The order in which saves meet
    // still varies.
    std::mt19937 rng(7919u * unsigned(worker + 1));
    // Holds vouchers this process committed itself. Workers share no queue, so two of them do not
    // set out to pay the same voucher.
    std::deque<Paid> toPay;
    int attempt = 0;
    QElapsedTimer clock;
    clock.start();
    int again = -1;   // the kind of save the clerk tries again after the books were busy
    while (clock.elapsed() < qint64(seconds) * 1000) {
        // 0 is an AP voucher, 1 a check voucher, 2 a journal batch. With nothing to pay an AP
        // voucher is made, so a check voucher finds one at the front of the queue. A retry keeps
        // the kind but draws day, amounts and the rest anew; for a check voucher the unpaid
        // voucher is back in the queue by then.
        const int kind = again >= 0 ? again : toPay.empty() ? 0 : int(rng() % 3);
        again = -1;
        // About one save in 25 is given up half-way, to see that its number and rows come back.
        const bool abandon = rng() % 25 == 0;
        // Each attempt has its own token, a retry included, for example "stress w3-17". A try that
        // failed can thus be told from the one that went through.
        const QString token = QStringLiteral("stress w%1-%2").arg(worker).arg(++attempt);
        const QDate day = kDays[rng() % 2];
        const char *name = kind == 0 ? "AP" : kind == 1 ? "CV" : "JV";
        QElapsedTimer took;
        took.start();
        try {
            if (kind == 0) {
                Paid made;
                const QString voucher = saveAPVoucher(cn, token, day, QString::fromLatin1(kVendors[rng() % 4]),
                                                      100000 + qint64(rng() % 5000000), abandon, made);
                // Reached after the commit alone, so a voucher that was rolled back cannot be
                // paid.
                toPay.push_back(made);
                // checkMode reads this by position: fields split at blanks up to the first " | ",
                // and the token after it. Changing the order of the fields here means changing it
                // there.
                note(QStringLiteral("ok AP %1 %2 ms=%3 | %4").arg(voucher).arg(periodOf(day)).arg(took.elapsed()).arg(token));
            } else if (kind == 1) {
                // Taken off the queue before the save and put back at the front if the save throws
                // for whatever reason, so the voucher is paid once and in its turn.
                const Paid paid = toPay.front();
                toPay.pop_front();
                const int bank = int(rng() % 2);
                QString checkNo;
                try {
                    const QString cv = saveCheckVoucher(cn, token, day, paid, bank, abandon, checkNo);
                    note(QStringLiteral("ok CV %1 %2 %3 ms=%4 | %5")
                             .arg(cv).arg(kBanks[bank]).arg(checkNo).arg(took.elapsed()).arg(token));
                } catch (...) {
                    toPay.push_front(paid);   // still unpaid: the save did not happen
                    throw;
                }
            } else {
                const QString batch = saveJournalBatch(cn, token, day, rng, abandon);
                // The dash fills the place where an AP line has its period and a check voucher
                // line its bank, so the fields keep their positions.
                note(QStringLiteral("ok JV %1 - ms=%2 | %3").arg(batch).arg(took.elapsed()).arg(token));
            }
        } catch (const Abandoned &) {
            note(QStringLiteral("abandoned %1 | %2").arg(QString::fromLatin1(name), token));
        } catch (const AppError &e) {
            if (e.booksBusy()) {
                // The next round saves the same kind again, which is what lets checkMode count a
                // later "ok" as a retry that went through.
                again = kind;
                note(QStringLiteral("busy %1 ms=%2 | %3 | %4")
                         .arg(QString::fromLatin1(name)).arg(took.elapsed()).arg(token, e.description()));
            } else {
                // The clerk carries on after other errors, but checkMode reports each such line as
                // a fault.
                note(QStringLiteral("error %1 | %2 | %3").arg(QString::fromLatin1(name), token, e.description()));
            }
        }
    }
    // Marks a run that reached its end. checkMode takes a worker's journal without this line for a
    // process that died.
    note(QStringLiteral("done %1 ms").arg(clock.elapsed()));
    return 0;
}

// One save begun and held mid-way: an AP voucher's header and lines written,
// the books' lock held, for `ms` (or until the process is killed), then
// rolled back.
int holdMode(const QString &keywords, int ms, const QString &journalPath)
{
    Connection cn(QStringLiteral("orl-stress-hold"));
    openServer(cn, keywords);
    QFile file(journalPath);
    // The journal is optional: with no path, or "-", the lines go to standard output alone.
    if (!journalPath.isEmpty() && journalPath != u"-" &&
        !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        fail(file.errorString());
    auto note = [&](const QString &line) {
        if (file.isOpen()) {
            file.write((line + u'\n').toUtf8());
            file.flush();
        }
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    const QString token = QStringLiteral("stress held-%1").arg(::getpid());
    {
        // Begins like a real AP save, drawing and claiming a number, so it stands in the way of
        // the workers' saves. If it holds for 8000 ms and they wait 3000 ms, they should meet the
        // busy message.
        db::Transaction tx(cn);
        const QDate day = kDays[0];
        const QString voucher = module1::GetNewAPNoByDate(day);
        module1::ClaimNewNumber(module1::NumberedBook::APVoucher, voucher);
        cn.Call(QStringLiteral("sp_Update_AP"),
                {QString::fromLatin1(kVendors[0]), voucher, iso(day), QVariant(), QVariant(), token, money(100000),
                 QString(), periodOf(day), user(), whole(1), whole(0), whole(0), QString::fromLatin1(kPayable), whole(0),
                 QString(), QVariant(), QVariant()});
        cn.Call(QStringLiteral("sp_Insert_APDT"), {voucher, QString(), QStringLiteral("Supplies"), money(100000), money(0),
                                                   periodOf(day), whole(1), QString::fromLatin1(kExpense), QString()});
        cn.Execute(QStringLiteral("UPDATE SYS SET Voucher = ?"), {voucher});
        // Printed after the writes and flushed, so a script that waits for this line knows the
        // save is under way.
        note(QStringLiteral("holding AP %1 | %2").arg(voucher, token));
        // A negative time holds until the process is killed. The server then finds the session
        // gone and rolls the open transaction back itself.
        if (ms < 0)
            for (;;)
                ::pause();
        QThread::msleep(ulong(ms));
        // Nothing of this save may stay: checkMode knows its token as not committed and reports it
        // if it turns up in AP.
        tx.rollback();
    }
    note(QStringLiteral("released | %1").arg(token));
    return 0;
}

// ---- the check --------------------------------------------------------------------------

struct Outcome {
    // `extra` is the period of an AP voucher, the bank of a check voucher and "-" for a journal
    // batch; `check` is filled for check vouchers alone.
    QString kind, number, extra, check;
    qint64 ms = 0;
};

// The numbers of a series, in order, must run from their first without a gap
// or a repeat; `what` names the series in the complaint.
bool gapFree(const QString &what, std::vector<qint64> numbers, qint64 first, QStringList &faults)
{
    // The list is taken by value because it is sorted here. An empty list passes, and a negative
    // `first` means starting from the smallest number. From 1, the numbers 1, 2, 4 fail at place 3
    // with 3 expected and 4 found; 1, 2, 2 fail there with 2 found. Only the first break is
    // reported, since the places after it would be off as well.
    std::sort(numbers.begin(), numbers.end());
    if (numbers.empty())
        return true;
    if (first < 0)
        first = numbers.front();
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] != first + qint64(i)) {
            faults << QStringLiteral("%1: expected %2 at place %3, found %4")
                          .arg(what).arg(first + qint64(i)).arg(i + 1).arg(numbers[i]);
            return false;
        }
    }
    return true;
}

// Reads the journals, then the books, and gathers faults instead of stopping at the first, so one
// run shows them together. The result is 1 if there is a fault and 0 if there is none. The workers
// must have ended before it starts, or saves still under way would look like faults.
int checkMode(const QString &keywords, int seconds, const QStringList &journals)
{
    QMap<QString, Outcome> committed;   // by token
    // Tokens of tries that were busy, abandoned, failed or held. They serve to word the complaint:
    // a document found under one of them should have been rolled back.
    QSet<QString> notCommitted;
    std::map<QString, int> saves, busyByKind;
    QSet<QString> busyTexts;
    std::vector<qint64> saveMs;
    int busy = 0, abandoned = 0, errors = 0, retries = 0, held = 0;
    QStringList faults;
    for (const QString &path : journals) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
        // Set by a "busy" line and cleared by the next "ok" or "abandoned". An "ok" that finds it
        // set is counted as a save committed at a later try.
        QString lastBusyToken;
        bool done = false;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            const QStringList parts = line.split(QStringLiteral(" | "));
            const QStringList head = parts.front().split(u' ');
            const QString token = parts.size() > 1 ? parts[1] : QString();
            if (head[0] == u"ok") {
                // By position: "ok CV 57 91 100001 ms=12 | stress w0-3" is kind CV, number 57,
                // bank 91 and check 100001. The time is the last field, whose "ms=" is cut off
                // below.
                Outcome o{head[1], head[2], head[3], head[1] == u"CV" ? head[4] : QString()};
                o.ms = head.last().mid(3).toLongLong();
                committed.insert(token, o);
                ++saves[o.kind];
                saveMs.push_back(o.ms);
                if (!lastBusyToken.isEmpty())
                    ++retries;
                lastBusyToken.clear();
            } else if (head[0] == u"busy") {
                ++busy;
                ++busyByKind[head[1]];
                busyTexts.insert(parts.value(2));
                notCommitted.insert(token);
                lastBusyToken = token;
            } else if (head[0] == u"abandoned") {
                ++abandoned;
                notCommitted.insert(token);
                lastBusyToken.clear();
            } else if (head[0] == u"error") {
                ++errors;
                notCommitted.insert(token);
                faults << QStringLiteral("%1: %2").arg(path, line);
            } else if (head[0] == u"holding") {
                ++held;
                notCommitted.insert(token);
            } else if (head[0] == u"done") {
                done = true;
            }
        }
        // A holder ends with "released", or with nothing if it was killed, so it is excused by its
        // file name: its journal's path must contain "hold", and a worker's must not.
        if (!done && !path.contains(QStringLiteral("hold")))
            faults << QStringLiteral("%1: the process did not finish its run").arg(path);
    }

    Connection cn(QStringLiteral("orl-stress-check"));
    openServer(cn, keywords);
    // Column 0 of the query must be the document's number and column 1 its Particular, which holds
    // the token.
    auto tokensIn = [&](const QString &sql) {
        QMap<QString, QString> m;   // token -> number
        for (db::Recordset rs = cn.Open(sql); !rs.eof(); rs.MoveNext())
            m.insert(rs.Fields(1).toString(), rs.Fields(0).toString());
        return m;
    };
    const QMap<QString, QString> inBooks[3] = {
        tokensIn(QStringLiteral("SELECT Voucher, Particular FROM AP WHERE Particular LIKE 'stress %'")),
        tokensIn(QStringLiteral("SELECT CVNo, Particular FROM CDB WHERE Particular LIKE 'stress %'")),
        tokensIn(QStringLiteral("SELECT Batch, Particular FROM JV WHERE Particular LIKE 'stress %'"))};
    // In the same order as inBooks, since one index is used for both.
    const QString kinds[3] = {QStringLiteral("AP"), QStringLiteral("CV"), QStringLiteral("JV")};
    // Every save a process saw committed is there, under its number; nothing
    // else is.
    for (auto it = committed.cbegin(); it != committed.cend(); ++it) {
        // A token missing from the books gives an empty number, so a document that is gone and one
        // stored under another number are both caught by the comparison.
        const int k = int(std::find(kinds, kinds + 3, it->kind) - kinds);
        if (inBooks[k].value(it.key()) != it->number)
            faults << QStringLiteral("lost save: %1 %2 (%3) is not in the books as committed").arg(it->kind, it->number, it.key());
    }
    // The other direction: a document in the books needs an "ok" line. The journals of all runs
    // made on these books must therefore be given, or the documents of an earlier run are
    // reported.
    for (int k = 0; k < 3; ++k)
        for (auto it = inBooks[k].cbegin(); it != inBooks[k].cend(); ++it)
            if (!committed.contains(it.key()))
                faults << QStringLiteral("%1 %2 (%3) is in the books but no process committed it%4")
                              .arg(kinds[k], it.value(), it.key(),
                                   notCommitted.contains(it.key()) ? QStringLiteral(": it was rolled back") : QString());

    // The series: AP vouchers per period, check vouchers, each bank's checks, journal batches.
    for (const QDate &d : kDays) {
        // All vouchers of the period are counted, not just the run's, and they must start at 1.
        // Voucher 2030110007 counts as 7.
        const QString period = periodOf(d);
        std::vector<qint64> n;
        for (db::Recordset rs = cn.Open(QStringLiteral("SELECT Voucher FROM AP WHERE Voucher LIKE ? || '%'"), {period});
             !rs.eof(); rs.MoveNext())
            n.push_back(rs.text(QStringLiteral("Voucher")).mid(period.size()).toLongLong());
        gapFree(QStringLiteral("AP vouchers of %1").arg(period), n, 1, faults);
        const QString counter = cn.Open(QStringLiteral("SELECT APVoucher FROM PERIODS WHERE Period = ?"), {period}).Fields(0).toString();
        // With 7 as the highest number in 203011 the counter must read "2030110007". A period
        // without vouchers is skipped, since its counter still has its starting value.
        if (!n.empty() && counter != period + QString::number(*std::max_element(n.begin(), n.end())).rightJustified(4, u'0'))
            faults << QStringLiteral("the AP counter of %1 stands at %2").arg(period, counter);
    }
    auto numbersOf = [&](const QMap<QString, QString> &m) {
        std::vector<qint64> n;
        for (const QString &v : m)
            n.push_back(v.toLongLong());
        return n;
    };
    // 1 is the check vouchers and 2 the journal batches. Unlike the AP vouchers, each is one
    // series across both months, and it must begin at the number booksMode noted.
    for (int k : {1, 2}) {
        const std::vector<qint64> n = numbersOf(inBooks[k]);
        if (n.empty())
            continue;
        const qint64 first = cn.Open(QStringLiteral("SELECT First FROM bench_stress_start WHERE Series = ?"),
                                     {k == 1 ? QStringLiteral("CV") : QStringLiteral("JV")})
                                 .Fields(0)
                                 .toInt();
        gapFree(k == 1 ? QStringLiteral("check vouchers") : QStringLiteral("journal batches"), n, first, faults);
        // No other document took a number inside the run's range.
        const auto [lo, hi] = std::minmax_element(n.begin(), n.end());
        const QString table = k == 1 ? QStringLiteral("CDB") : QStringLiteral("JV");
        const QString key = k == 1 ? QStringLiteral("CVNo") : QStringLiteral("Batch");
        // gapFree saw the run's own numbers alone. This looks through the whole table for other
        // documents between the run's lowest and highest number; keys that are not plain numbers
        // are passed over.
        qint64 others = 0;
        for (db::Recordset rs = cn.Open(QStringLiteral("SELECT %1, Particular FROM %2").arg(key, table)); !rs.eof();
             rs.MoveNext()) {
            bool digits = false;
            const qint64 v = rs.Fields(0).toString().trimmed().toLongLong(&digits);
            if (digits && v >= *lo && v <= *hi && !rs.Fields(1).toString().startsWith(QStringLiteral("stress ")))
                ++others;
        }
        if (others)
            faults << QStringLiteral("%1 documents of %2 not saved by the run sit inside its numbers").arg(others).arg(table);
    }
    // Checked bank by bank, since the same numbers are right in both.
    for (int b : kBanks) {
        std::vector<qint64> n;
        for (db::Recordset rs = cn.Open(QStringLiteral("SELECT CheckNo FROM CHECKS WHERE BankId = ?"), {whole(b)}); !rs.eof();
             rs.MoveNext())
            n.push_back(rs.text(QStringLiteral("CheckNo")).toLongLong());
        gapFree(QStringLiteral("checks of bank %1").arg(b), n, kFirstCheck, faults);
    }
    // Each committed check voucher carries the check the process was given.
    for (auto it = committed.cbegin(); it != committed.cend(); ++it) {
        if (it->kind != u"CV")
            continue;
        // Exactly one check must belong to the voucher, with the number and bank the process noted
        // after its commit. The series above would not show two vouchers with their checks
        // swapped.
        const db::Recordset c = cn.Open(QStringLiteral("SELECT BankId, CheckNo FROM CHECKS WHERE CVNo = ?"), {it->number});
        if (c.RecordCount() != 1 || c.text(QStringLiteral("CheckNo")) != it->check ||
            c.text(QStringLiteral("BankId")) != it->extra)
            faults << QStringLiteral("check voucher %1 does not hold check %2 of bank %3").arg(it->number, it->check, it->extra);
    }
    // Nothing partial: every document whole and balanced, no line without its header.
    const struct {
        // Each `sql` counts what breaks the rule named in `what`, so 0 passes. The line counts 5,
        // 2 and 10 and the periods 203011 and 203012 repeat what the save functions and kDays use,
        // and must change with them. A document with no lines has a NULL sum, which is not "<> 0";
        // the test of the line count catches that one.
        const char *what, *sql;
    } wholeChecks[] = {
        {"AP vouchers without their 5 balanced lines, invoice and withholding row",
         "SELECT COUNT(*) FROM AP a WHERE a.Particular LIKE 'stress %' AND ((SELECT COUNT(*) FROM APDT d WHERE d.Voucher = a.Voucher) <> 5 "
         "OR (SELECT SUM(d.Debit - d.Credit) FROM APDT d WHERE d.Voucher = a.Voucher) <> 0 "
         "OR (SELECT COUNT(*) FROM INVOICE i WHERE i.APVoucher = a.Voucher) <> 1 "
         "OR (SELECT COUNT(*) FROM APWTAX w WHERE w.Voucher = a.Voucher) <> 1)"},
        {"check vouchers without their 2 balanced lines and 1 voucher paid",
         "SELECT COUNT(*) FROM CDB c WHERE c.Particular LIKE 'stress %' AND ((SELECT COUNT(*) FROM CDBDT d WHERE d.CVNo = c.CVNo) <> 2 "
         "OR (SELECT SUM(d.Debit - d.Credit) FROM CDBDT d WHERE d.CVNo = c.CVNo) <> 0 "
         "OR (SELECT COUNT(*) FROM APCDB p WHERE p.CVNo = c.CVNo) <> 1)"},
        {"journal batches without their balanced lines",
         "SELECT COUNT(*) FROM JV j WHERE j.Particular LIKE 'stress %' AND ((SELECT COUNT(*) FROM JVDT d WHERE d.Batch = j.Batch) <> 10 "
         "OR (SELECT SUM(d.Debit - d.Credit) FROM JVDT d WHERE d.Batch = j.Batch) <> 0)"},
        {"AP lines without their voucher", "SELECT COUNT(*) FROM APDT d WHERE d.Period IN ('203011', '203012') AND NOT EXISTS (SELECT 1 FROM AP a WHERE a.Voucher = d.Voucher)"},
        {"check voucher lines without their voucher",
         "SELECT COUNT(*) FROM CDBDT d WHERE d.Period IN ('203011', '203012') AND NOT EXISTS (SELECT 1 FROM CDB c WHERE c.CVNo = d.CVNo)"},
        {"journal lines without their batch", "SELECT COUNT(*) FROM JVDT d WHERE d.Period IN ('203011', '203012') AND NOT EXISTS (SELECT 1 FROM JV j WHERE j.Batch = d.Batch)"},
        {"AP vouchers paid twice", "SELECT COUNT(*) FROM (SELECT ApVoucher FROM APCDB WHERE CVNo IN (SELECT CVNo FROM CDB WHERE Particular LIKE 'stress %') "
         "GROUP BY ApVoucher HAVING COUNT(*) > 1) x"},
    };
    for (const auto &c : wholeChecks)
        if (const int n = cn.Open(QString::fromLatin1(c.sql)).Fields(0).toInt(); n != 0)
            faults << QStringLiteral("%1: %2").arg(n).arg(QString::fromLatin1(c.what));

    std::sort(saveMs.begin(), saveMs.end());
    // Takes the value at place n * p of the sorted times, held within the list: of 150 saves, p =
    // 0.99 gives index 148, the 149th. With no saves the answer is 0.
    auto pct = [&](double p) { return saveMs.empty() ? 0 : saveMs[std::min(saveMs.size() - 1, size_t(double(saveMs.size()) * p))]; };
    // One journal is taken off the count when a holder took part, since it made no saves of its
    // own.
    std::printf("run of %d s, %lld processes saving%s\n", seconds,
                static_cast<long long>(journals.size() - (held ? 1 : 0)), held ? ", one more holding the lock a while" : "");
    for (const QString &k : kinds)
        std::printf("  %s saves committed: %6d  (%.1f per second; busy messages %d)\n", qPrintable(k), saves[k],
                    double(saves[k]) / std::max(1, seconds), busyByKind[k]);
    std::printf("  every save: median %lld ms, 99th percentile %lld ms, longest %lld ms\n", static_cast<long long>(pct(0.5)),
                static_cast<long long>(pct(0.99)), static_cast<long long>(saveMs.empty() ? 0 : saveMs.back()));
    std::printf("  busy messages: %d (each save then tried again), saves committed at a second or later try: %d, "
                "abandoned half-way on purpose: %d, held save: %d, other errors: %d\n",
                busy, retries, abandoned, held, errors);
    for (const QString &t : busyTexts)
        std::printf("  busy text: %s\n", qPrintable(t));
    if (faults.isEmpty()) {
        std::printf("  no duplicate or missing number, no lost save, nothing rolled back in the books\n");
        return 0;
    }
    for (const QString &f : faults)
        std::printf("FAULT %s\n", qPrintable(f));
    return 1;
}

} // namespace

// Returns false for another group's mode, and also for a stress mode with too few arguments,
// leaving `status` as it was; the caller then has to deal with the mode.
bool runStressMode(const QString &mode, const QStringList &args, int &status)
{
    // The value is the argument after the option's name; without the option, or with nothing after
    // it, the fallback holds.
    auto option = [&](const QString &name, int fallback) {
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
    };
    if (!mode.startsWith(QStringLiteral("stress")))
        return false;
    // Done once here, ahead of the choice of mode, because all four modes open a server
    // connection.
    orl::registerServer();
    // Places are counted with the program and the mode in front, so args[2] is the server's
    // keywords. For "stress-check" everything from args[4] on is taken as a journal's path.
    if (mode == u"stress-books" && args.size() >= 3)
        status = booksMode(args[2]);
    else if (mode == u"stress" && args.size() >= 6)
        status = workerMode(args[2], args[3].toInt(), args[4].toInt(), args[5], option(QStringLiteral("--busy-ms"), 3000));
    else if (mode == u"stress-hold" && args.size() >= 4)
        status = holdMode(args[2], args[3].toInt(), args.value(4));
    else if (mode == u"stress-check" && args.size() >= 5)
        status = checkMode(args[2], args[3].toInt(), args.mid(4));
    else
        return false;
    return true;
}

} // namespace orl::bench
