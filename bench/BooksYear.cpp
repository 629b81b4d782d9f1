/*
 * Fills a set of books with a generated year of payables, checks and journal batches, then closes
 * January to November. The master rows go in first, because the later rows use their account, bank
 * and period codes. Each working day then adds vouchers, pays the oldest ones waiting in a queue
 * and adds batches. One random engine with a fixed seed serves the whole run, so adding, dropping
 * or reordering a draw changes the data generated after it. Amounts are counted in whole cents
 * until they are handed to the database.
 */
#include "BooksYear.h"
#include "HospitalYear.h"

#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <vector>

namespace orl::bench {

// Each count is the full size times the scale, rounded, but not below its minimum: at 0.001 the 2
// suppliers and 1 batch are raised to 4 and 6. Batch length does not scale evenly; it is 300 lines
// from 0.05 up and 8 below.
BooksYearSize BooksYearSize::scaled(double scale)
{
    auto n = [scale](int full, int least) { return std::max(least, int(std::lround(full * scale))); };
    BooksYearSize s;
    s.apVouchers = n(24000, 24);
    s.suppliers = n(2000, 4);
    s.checkVouchers = n(18000, 12);
    s.batches = n(1100, 6);
    s.batchLines = scale >= 0.05 ? 300 : 8;
    s.busiestOpen = n(2000, 4);
    return s;
}

namespace {

using db::Connection;

// The accounts the year books to, made beside the generated chart.
const char *const kAPAccount = "2010";
const char *const kWithholding = "2105";
const char *const kInputVat = "1310";
const char *const kRetained = "3100";
const char *const kProfitLoss = "3200";
const char *const kBankAccounts[kBooksBanks] = {"1101", "1102", "1103"};
const char *const kExpenses[] = {"5101", "5102", "5103", "5104", "5105", "5106"};
const char *const kRevenues[] = {"4101", "4102", "4103", "4104"};
const char *const kReceivable = "1201";
const char *const kCash = "1001";
const char *const kDepts[] = {"NUR", "PHA", "LAB", "RAD", "ADM"};

// Uses the engine's raw output, because std::mt19937 gives the same sequence on every platform
// while the standard distributions need not.
template <std::size_t N>
const char *pick(std::mt19937 &rng, const char *const (&list)[N])
{
    return list[rng() % N];
}

// The books' one clerk, whose saves these are.
QString benchUser()
{
    return QString::fromLatin1(kBenchUser);
}

QString iso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}
QString periodOf(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}
// Money's raw unit is a hundredth of a cent here, hence the factor: 12345 cents become raw
// 1234500, which is 123.45.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Money::fromRaw((cents) * 100));
}
QVariant whole(qint64 n)
{
    return QVariant::fromValue<qint64>(n);
}

struct OpenVoucher {
    QString voucher, vendor;
    QDate date;
    qint64 payable = 0;   // cents
};

// The working days of the year, Monday to Saturday.
std::vector<QDate> workingDays()
{
    // Runs from 2 January to 22 December, which for 2025 leaves 304 days; the daily quotas in
    // generateBooksYear divide by this count.
    std::vector<QDate> days;
    for (QDate d(kBooksYear, 1, 2); d.year() == kBooksYear; d = d.addDays(1))
        if (d.dayOfWeek() != Qt::Sunday && !(d.month() == 12 && d.day() > 22))
            days.push_back(d);
    return days;
}

void setUpBooks(Connection &cn)
{
    db::Transaction tx(cn);
    struct Acct {
        const char *code, *title, *type;
        int ap, bank;
    };
    const Acct accounts[] = {
        {kAPAccount, "Accounts Payable - Trade", "LI", 1, 0},
        {kWithholding, "Withholding Tax Payable", "LI", 0, 0},
        {kInputVat, "Input VAT", "AS", 0, 0},
        {kRetained, "Retained Earnings", "EQ", 0, 0},
        {kProfitLoss, "Profit and Loss", "EQ", 0, 0},
        {kBankAccounts[0], "Cash in Bank - Harbor Savings", "AS", 0, 1},
        {kBankAccounts[1], "Cash in Bank - Capital Trust", "AS", 0, 1},
        {kBankAccounts[2], "Cash in Bank - Meridian Bank", "AS", 0, 1},
        {kReceivable, "Accounts Receivable - Patients", "AS", 0, 0},
        {kCash, "Cash on Hand", "AS", 0, 0},
        {"5101", "Medical Supplies Expense", "EX", 0, 0},
        {"5102", "Drugs and Medicines Expense", "EX", 0, 0},
        {"5103", "Laboratory Reagents Expense", "EX", 0, 0},
        {"5104", "Utilities Expense", "EX", 0, 0},
        {"5105", "Repairs and Maintenance", "EX", 0, 0},
        {"5106", "Dietary Supplies Expense", "EX", 0, 0},
        {"4101", "Room and Board Revenue", "IN", 0, 0},
        {"4102", "Laboratory Revenue", "IN", 0, 0},
        {"4103", "Pharmacy Revenue", "IN", 0, 0},
        {"4104", "Radiology Revenue", "IN", 0, 0},
    };
    // GLGroup comes from the type's place in the string, two letters each: AS at 0 gives G0, LI at
    // 2 gives G1, EX at 8 gives G4. A type not in the string is found at -1 and, since -1 / 2 is
    // 0, would land in G0 without an error.
    for (const Acct &a : accounts)
        cn.Execute(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup, Mast_Dept, Subsidiary, "
                                  "DefaultDept, Classification, IsAPAccount, BdgtCat, IsBankAcct) "
                                  "VALUES (?, ?, ?, 'C', ?, '', 0, '', '', ?, '', ?)"),
                   {QString::fromLatin1(a.code), QString::fromLatin1(a.title), QString::fromLatin1(a.type),
                    QStringLiteral("G%1").arg(QStringLiteral("ASLIEQINEX").indexOf(QString::fromLatin1(a.type)) / 2),
                    whole(a.ap), whole(a.bank)});
    // What the voucher window offers for a supplier: its terms, one payable
    // type, the withholding codes.
    cn.Execute(QStringLiteral("INSERT OR IGNORE INTO TERMS (TermsID, Terms, NoDays, Status) VALUES (0, 'COD', 0, 'A'), "
                              "(15, '15 DAYS', 15, 'A'), (30, '30 DAYS', 30, 'A'), (45, '45 DAYS', 45, 'A')"));
    cn.Execute(QStringLiteral("INSERT OR IGNORE INTO APTYPE (Code, Description, Status) VALUES ('1', 'TRADE', 'A')"));
    // This touches every vendor in the books, giving each the payable type added above and the
    // account that writeVoucher credits.
    cn.Execute(QStringLiteral("UPDATE VEND SET APType = 1, ACCT = ?"), {QString::fromLatin1(kAPAccount)});
    // The departments the lines are charged to.
    for (const char *dept : kDepts)
        cn.Execute(QStringLiteral("INSERT OR IGNORE INTO CSTCTR (CstCtr, Description) VALUES (?, ?)"),
                   {QString::fromLatin1(dept), QString::fromLatin1(dept)});
    cn.Execute(QStringLiteral("INSERT OR IGNORE INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES "
                              "('WC158', 'GOODS 1%', 1, ''), ('WC160', 'SERVICES 2%', 2, '')"));
    const char *const banks[kBooksBanks] = {"Harbor Savings Bank", "Capital Trust Bank", "Meridian Bank"};
    // BankId runs from 1 to 3, matching the bank numbers drawn later. Every bank starts at check
    // 100001, as nextCheck does, so the same check number occurs at several banks.
    for (int b = 0; b < kBooksBanks; ++b)
        cn.Execute(QStringLiteral("INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo) VALUES (?, ?, ?, 'A', ?)"),
                   {whole(b + 1), QString::fromLatin1(banks[b]), QString::fromLatin1(kBankAccounts[b]), whole(100001)});
    // The month's last day is the first of the next month less one day: for February, 2025-03-01
    // gives 2025-02-28.
    for (int m = 1; m <= 12; ++m) {
        const QDate first(kBooksYear, m, 1);
        cn.Execute(QStringLiteral("INSERT OR IGNORE INTO PERIODS (Period, PD_Start, PD_END, APVoucher) VALUES (?, ?, ?, 0)"),
                   {periodOf(first), iso(first), iso(first.addMonths(1).addDays(-1))});
    }
    // SYS stands at December from the start, although the vouchers begin in January; the writers
    // below take the period from each date, not from SYS.
    const QString december = QStringLiteral("%1").arg(kBooksYear) + QStringLiteral("12");
    cn.Execute(QStringLiteral("UPDATE SYS SET APAcct = ?, WTax = ?, EWTax = ?, VATCode = ?, RetainedEarning = ?, "
                              "ProfitLoss = ?, CashInBank = ?, CSHAcct = ?, ARAcct = ?, APPeriod = ?, CDBPeriod = ?, "
                              "GLPeriod = ?, rptpdStart = ?, rptpdEnd = ?"),
               {QString::fromLatin1(kAPAccount), QString::fromLatin1(kWithholding), QString::fromLatin1(kWithholding),
                QString::fromLatin1(kInputVat), QString::fromLatin1(kRetained), QString::fromLatin1(kProfitLoss),
                QString::fromLatin1(kBankAccounts[0]), QString::fromLatin1(kCash), QString::fromLatin1(kReceivable),
                december, december, december, december, december});
    tx.commit();
}

// One AP voucher as the voucher window writes it: header, printed number,
// lines, invoice, withholding row, audit and user-log lines, counters.
void writeVoucher(Connection &cn, const OpenVoucher &v, int seqOfMonth, std::mt19937 &rng, qint64 gross,
                  qint64 vat, qint64 withheld)
{
    const QString period = periodOf(v.date);
    const QString date = iso(v.date);
    const QString ap = QString::fromLatin1(kAPAccount);
    const qint64 net = gross - vat;
    cn.Call(QStringLiteral("sp_Update_AP"),
            {v.vendor, v.voucher, date, QVariant(), QVariant(), QStringLiteral("Deliveries of %1").arg(date),
             money(v.payable), QString(), period, benchUser(), whole(1), whole(0), whole(0), ap,
             whole(0), QString(), QVariant(), QVariant()});
    // The printed number counts within the month: the 42nd voucher of March is AP-202503-00042.
    cn.Call(QStringLiteral("sp_Insert_AP2"),
            {v.voucher, QStringLiteral("AP-%1-%2").arg(period).arg(seqOfMonth, 5, 10, QLatin1Char('0')), QString(),
             period.left(4), period.mid(4), QString::number(seqOfMonth)});
    // The second half takes the odd cent, so the two add up to net: 89287 splits into 44643 and
    // 44644.
    const qint64 first = net / 2, second = net - first;
    struct Line {
        QString code, dept, desc;
        qint64 debit, credit;
    };
    // The lines balance: net plus VAT on the debit side and withheld plus payable on the credit
    // side both make the gross. For 112000 cents that is 50000 + 50000 + 12000 against 1000 +
    // 111000. The braces also fix the order of the random draws, left to right.
    const Line lines[] = {
        {QString::fromLatin1(pick(rng, kExpenses)), QString::fromLatin1(pick(rng, kDepts)), QStringLiteral("Supplies"), first, 0},
        {QString::fromLatin1(pick(rng, kExpenses)), QString::fromLatin1(pick(rng, kDepts)), QStringLiteral("Supplies"), second, 0},
        {QString::fromLatin1(kInputVat), QString(), QStringLiteral("Input VAT"), vat, 0},
        {QString::fromLatin1(kWithholding), QString(), QStringLiteral("Withholding tax"), 0, withheld},
        {ap, QString(), QStringLiteral("Accounts Payable - Trade"), 0, v.payable},
    };
    qint64 seq = 0;
    for (const Line &l : lines)
        cn.Call(QStringLiteral("sp_Insert_APDT"), {v.voucher, QString(), l.desc, money(l.debit), money(l.credit), period,
                                                   whole(++seq), l.code, l.dept});
    cn.Call(QStringLiteral("sp_Insert_Invoice"),
            {v.voucher, v.vendor, QStringLiteral("SI-%1").arg(v.voucher), QString(), QString(), date, money(gross), period,
             whole(1), QStringLiteral("AP"), QVariant(), money(0), QVariant(), money(0), money(vat), money(0), money(0),
             QStringLiteral("IN"), 12.0, QString(), QString(), QString()});
    cn.Call(QStringLiteral("sp_Insert_APWTax_Ver2"),
            {v.voucher, QStringLiteral("WC158"), Money::fromRaw((net) * 100).toPlain(), QStringLiteral("0.01"),
             Money::fromRaw((withheld) * 100).toPlain(), QVariant(), QVariant(), whole(1)});
    cn.Call(QStringLiteral("sp_SaveAuditLog"), {benchUser(), QStringLiteral("AP"), ap, v.voucher,
                                               QStringLiteral("Added on AP Voucher : ") + v.voucher});
    cn.Call(QStringLiteral("sp_SaveUserLogs"), {benchUser(), QStringLiteral("ACCOUNTING"),
                                               QStringLiteral("Created Voucher: ") + v.voucher});
    // SYS and the month's PERIODS row both keep the last voucher number used. They are overwritten
    // without a comparison, so vouchers must be written in rising order.
    cn.Execute(QStringLiteral("UPDATE SYS SET Voucher = ?"), {v.voucher});
    cn.Execute(QStringLiteral("UPDATE PERIODS SET APVoucher = ? WHERE Period = ?"), {whole(v.voucher.toLongLong()), period});
}

// One check voucher paying `paid`, as the check voucher window writes it.
void writeCheckVoucher(Connection &cn, const QString &cv, const QDate &day, const std::vector<OpenVoucher> &paid,
                       int bank, qint64 checkNo, int seqOfMonth)
{
    const QString period = periodOf(day);
    const QString date = iso(day);
    // `paid` must hold at least one voucher, and all of one vendor: the vendor is read from the
    // first, while the check covers the sum of all.
    qint64 total = 0;
    for (const OpenVoucher &v : paid)
        total += v.payable;
    const QString vendor = paid.front().vendor;
    cn.Call(QStringLiteral("sp_Insert_CDB"),
            {vendor, cv, date, QStringLiteral("Payment of %1 voucher(s)").arg(paid.size()), money(total), vendor, period,
             benchUser(), whole(bank), QVariant(), whole(0)});
    cn.Call(QStringLiteral("sp_Insert_CDB2"), {cv, QStringLiteral("CV-%1-%2").arg(period).arg(seqOfMonth, 5, 10, QLatin1Char('0')),
                                               QString(), period.left(4), period.mid(4), QString::number(seqOfMonth)});
    for (const OpenVoucher &v : paid)
        cn.Call(QStringLiteral("sp_Insert_APCDB"), {v.voucher, cv, Money::fromRaw((v.payable) * 100).toFixed(2),
                                                    QString::fromLatin1(kAPAccount)});
    const QString bankAcct = QString::fromLatin1(kBankAccounts[bank - 1]);
    qint64 seq = 0;
    for (const OpenVoucher &v : paid)
        cn.Call(QStringLiteral("sp_Insert_CDBDT"), {cv, QString(), QStringLiteral("Voucher ") + v.voucher, money(v.payable),
                                                    money(0), period, whole(++seq), QString::fromLatin1(kAPAccount),
                                                    QString(), QString()});
    cn.Call(QStringLiteral("sp_Insert_CDBDT"), {cv, QString(), QStringLiteral("Cash in bank"), money(0), money(total), period,
                                                whole(++seq), bankAcct, QString(), QString()});
    cn.Call(QStringLiteral("sp_SaveAuditLog"), {benchUser(), QStringLiteral("CDB"), bankAcct, cv,
                                                 QStringLiteral("Added on CV No : ") + cv});
    cn.Call(QStringLiteral("sp_Insert_Checks"),
            {cv, bankAcct, QString::number(checkNo), date, vendor, Money::fromRaw((total) * 100).toFixed(2), period, date,
             whole(bank), whole(0), benchUser()});
    // CVNo holds the next number to use, unlike SYS.Voucher, and is only raised here: after
    // 00000007 it becomes 8 unless it is already that high. COALESCE lets a null count as 0;
    // without it the comparison would not match. CheckNo below works the same way for each bank.
    cn.Execute(QStringLiteral("UPDATE SYS SET CVNo = ? WHERE COALESCE(CVNo, 0) < ?"), {whole(cv.toLongLong() + 1), whole(cv.toLongLong() + 1)});
    cn.Execute(QStringLiteral("UPDATE BANK SET CheckNo = ? WHERE BankId = ? AND COALESCE(CheckNo, 0) < ?"),
               {whole(checkNo + 1), whole(bank), whole(checkNo + 1)});
    cn.Call(QStringLiteral("sp_SaveUserLogs"), {benchUser(), QStringLiteral("ACCOUNTING"),
                                               QStringLiteral("Saved Check Voucher: ") + cv});
}

// One balanced batch of a journal book, as the journal entry window writes it.
void writeBatch(Connection &cn, const QString &book, const QString &batch, const QDate &day, int lines, std::mt19937 &rng)
{
    // Only CR has tables named differently from the book; the lines go to CRBDT, ARDT or JVDT.
    const QString header = book == u"CR" ? QStringLiteral("CRB") : book;
    const QString detail = header + QStringLiteral("DT");
    const QString period = periodOf(day);
    const QString date = iso(day);
    QSqlQuery q(cn.database());
    // A table name cannot be bound, so it is put into the text; the values stay placeholders, and
    // one prepared statement serves all lines of the batch.
    q.prepare(QStringLiteral("INSERT INTO %1 (Batch, Period, Code, Dept, BatchDate, Description, Debit, Credit, SeqNo, Posted) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")
                  .arg(detail));
    qint64 total = 0;
    // Lines come in debit and credit pairs: 300 give 150 pairs, 9 give 4, and fewer than 2 still
    // give one.
    const int pairs = std::max(1, lines / 2);
    qint64 seq = 0;
    auto line = [&](const QString &code, const QString &dept, const QString &desc, qint64 debit, qint64 credit) {
        const QVariantList values{batch, period, code, dept, date, desc, money(debit), money(credit), whole(++seq)};
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, orl::db::toBindable(values[i]));
        // This query does not go through Connection::Execute; a failed exec merely returns false,
        // so it has to be turned into an exception here.
        if (!q.exec())
            throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.bench"), q.lastError().text());
    };
    for (int i = 0; i < pairs; ++i) {
        const qint64 amount = 50000 + qint64(rng() % 5000000);
        total += amount;
        const QString dept = QString::fromLatin1(pick(rng, kDepts));
        // JV moves an amount between two expense accounts, drawn separately and so sometimes the
        // same. CR debits cash and credits receivables; AR debits receivables and credits a
        // revenue account. Both lines of a pair carry the same amount, which keeps the batch
        // balanced.
        if (book == u"JV") {
            line(QString::fromLatin1(pick(rng, kExpenses)), dept, QStringLiteral("Reclass"), amount, 0);
            line(QString::fromLatin1(pick(rng, kExpenses)), dept, QStringLiteral("Reclass"), 0, amount);
        } else {
            line(QString::fromLatin1(book == u"CR" ? kCash : kReceivable), QString(), QStringLiteral("Patient"), amount, 0);
            line(QString::fromLatin1(book == u"CR" ? kReceivable : pick(rng, kRevenues)), dept,
                 QStringLiteral("Patient"), 0, amount);
        }
    }
    // The header goes in after the lines, because `total` is complete only then.
    const QString procedure = book == u"AR" ? QStringLiteral("sp_Insert_AR")
                              : book == u"CR" ? QStringLiteral("sp_Insert_CRB")
                                              : QStringLiteral("sp_Insert_JV");
    cn.Call(procedure, {batch, QVariant(day), book == u"JV" ? QStringLiteral("GEN") : book, money(total), money(total),
                        money(total), period, QStringLiteral("Batch of %1").arg(date), benchUser()});
}

} // namespace

void generateBooksYear(const QString &folder, const BooksYearSize &size)
{
    Connection cn(QStringLiteral("orl-bench-books"));
    cn.open(folder);
    std::mt19937 rng(20250101u);
    setUpBooks(cn);

    const std::vector<QDate> days = workingDays();
    const int nDays = int(days.size());
    // Which supplier each voucher goes to: the busiest takes its open
    // vouchers and a share of the rest; a quarter of the suppliers are big.
    auto supplierOf = [&] {
        // In 60 of 100 draws the supplier comes from the first quarter, else from the whole range:
        // with 2000 suppliers, from 2 to 501 or from 2 to 2000. Counting starts at 2, so V000001
        // is not drawn here. std::max keeps the divisor above zero for tiny sizes.
        const int s = 2 + int(rng() % 100 < 60 ? rng() % std::max(1, size.suppliers / 4) : rng() % std::max(1, size.suppliers - 1));
        return QStringLiteral("V%1").arg(s, 6, 10, QLatin1Char('0'));
    };

    std::deque<OpenVoucher> toPay;   // in date order
    std::vector<int> monthSeq(13, 0), cvMonthSeq(13, 0);
    std::vector<qint64> nextCheck(kBooksBanks + 1, 100001);
    int voucherDone = 0, busiestDone = 0, cvDone = 0, batchDone = 0;
    qint64 cvNumber = 1;
    qint64 batchNumber[3] = {1, 1, 1};
    const char *const books[3] = {"CR", "AR", "JV"};

    for (int d = 0; d < nDays; ++d) {
        const QDate day = days[size_t(d)];
        db::Transaction tx(cn);
        // Vouchers of the day.
        const int vouchersToday = (size.apVouchers * (d + 1)) / nDays - voucherDone;
        // Today's count is the year's share up to this day less what is done, so rounding does not
        // pile up. With 24000 vouchers over 304 days, day one gets 78 and day two 157 - 78 = 79;
        // the last day reaches the full number.
        for (int k = 0; k < vouchersToday; ++k) {
            // The busiest supplier's open vouchers come evenly over the year.
            const bool busiest = busiestDone < size.busiestOpen &&
                                 qint64(voucherDone + 1) * size.busiestOpen / size.apVouchers >
                                     qint64(voucherDone) * size.busiestOpen / size.apVouchers;
            // `busiest` is true when that supplier's running share reaches a new whole number at
            // this voucher. With 2000 in 24000 it is every twelfth: 11 * 2000 / 24000 is 0, 12 *
            // 2000 / 24000 is 1.
            OpenVoucher v;
            const int m = day.month();
            v.voucher = periodOf(day) + QStringLiteral("%1").arg(++monthSeq[size_t(m)], 4, 10, QLatin1Char('0'));
            v.vendor = busiest ? QString::fromLatin1(kBusiestSupplier) : supplierOf();
            v.date = day;
            const qint64 gross = 100000 + qint64(rng() % 20000000);   // 1,000.00 to 201,000.00
            // The gross includes 12 percent VAT, hence 12 / 112, and 1 percent of the rest is
            // withheld: 112000 cents give 12000 VAT, 1000 withheld and 111000 payable. Division
            // drops fractions of a cent; taking payable by subtraction keeps the sum exact.
            const qint64 vat = gross * 12 / 112;
            const qint64 withheld = (gross - vat) / 100;
            v.payable = gross - withheld;
            writeVoucher(cn, v, monthSeq[size_t(m)], rng, gross, vat, withheld);
            ++voucherDone;
            // The busiest supplier's vouchers stay out of the queue, so no check pays them and
            // they remain open.
            if (busiest)
                ++busiestDone;
            else
                toPay.push_back(v);
        }
        // Check vouchers of the day pay the oldest vouchers due, one to three
        // of one supplier each.
        const int cvsToday = (size.checkVouchers * (d + 1)) / nDays - cvDone;
        // An empty queue ends the day's checks early; as cvDone counts only those written, the
        // shortfall moves into the next day's quota.
        for (int k = 0; k < cvsToday && !toPay.empty(); ++k) {
            std::vector<OpenVoucher> paid{toPay.front()};
            toPay.pop_front();
            // Up to two more vouchers of the same supplier join, each with a chance of one in
            // three, from the first 40 places of the queue only, which bounds the search. erase
            // returns the following element, so the iterator is advanced only when nothing was
            // taken.
            for (auto it = toPay.begin(); it != toPay.end() && paid.size() < 3 && it - toPay.begin() < 40;) {
                if (it->vendor == paid.front().vendor && rng() % 3 == 0) {
                    paid.push_back(*it);
                    it = toPay.erase(it);
                } else {
                    ++it;
                }
            }
            const int bank = 1 + int(rng() % kBooksBanks);
            // The voucher number runs on through the year, its sequence restarts each month, and
            // check numbers count separately for each bank.
            writeCheckVoucher(cn, QStringLiteral("%1").arg(cvNumber++, 8, 10, QLatin1Char('0')), day, paid, bank,
                              nextCheck[size_t(bank)]++, ++cvMonthSeq[size_t(day.month())]);
            ++cvDone;
        }
        const int batchesToday = (size.batches * (d + 1)) / nDays - batchDone;
        for (int k = 0; k < batchesToday; ++k) {
            // The books take turns across days, so 1100 batches give 367 CR, 367 AR and 366 JV.
            const int b = batchDone % 3;
            writeBatch(cn, QString::fromLatin1(books[b]),
                       QStringLiteral("%1").arg(batchNumber[b]++, 7, 10, QLatin1Char('0')), day, size.batchLines, rng);
            ++batchDone;
        }
        tx.commit();
    }
    // The counters already stand past the last batch written, so SYS receives the next free
    // numbers.
    cn.Execute(QStringLiteral("UPDATE SYS SET CRBBatch = ?, ARBatch = ?"), {whole(batchNumber[0]), whole(batchNumber[1])});

    // January to November closed, as the Period Selection dialog closes them.
    for (int m = 1; m <= 11; ++m) {
        // Closing starts only after the whole year is written, so no later row falls into a closed
        // month.
        const QString period = periodOf(QDate(kBooksYear, m, 1));
        cn.Call(QStringLiteral("sp_PostAPtoGL"), {period, benchUser()});
        cn.Call(QStringLiteral("sp_PostCDBtoGL"), {period, benchUser()});
        for (const char *book : books)
            cn.Call(QStringLiteral("sp_PostGLtoGL"), {period, QString::fromLatin1(book), benchUser()});
    }
    // Run after the last change of data, so that the query planner's statistics describe the full
    // tables.
    cn.Execute(QStringLiteral("ANALYZE"));
    cn.Close();
}

} // namespace orl::bench
