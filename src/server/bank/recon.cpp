// The monthly bank reconciliation on the server side: the figures of a month
// (or of a day) of one GL bank account, the writers of the stored
// reconciliation and its book adjustments, the bank transactions of an
// account and the clearing of one of them.
//
// What counts where, so that the figures of one account add up: every
// figure reads the bank's book side, the BankBookSide view (server/printouts),
// which names every kind of document on the account:
// - the book side of a month is its lines the book balance counts, by
//   document date;
// - the book adjustments are its journal batches that are not posted yet (the
//   bank's charges and credits the accountant has raised), so the adjusted
//   book balance is what the book shows once they are posted;
// - outstanding checks and deposits in transit are read exactly as the
//   outstanding-check and deposit-in-transit printouts list them, from what
//   the bank can see (BankTransactions).
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QDate>
#include <QDateTime>

namespace {
using namespace orl::server::core;

const QString kReconIso = QStringLiteral("yyyy-MM-dd");
QString reconIso(const QDate &d) { return d.toString(kReconIso); }

[[noreturn]] void reconRefuse(const char *proc, const QString &text)
{
    throw orl::AppError(50000, QString::fromLatin1(proc), text);
}

void reconArgCount(const Args &a, int low, int high, const char *proc)
{
    if (a.size() < low || a.size() > high)
        reconRefuse(proc, QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(QString::fromLatin1(proc)));
}

// The first day of a period "yyyyMM".
QDate reconPeriodStart(const Args &a, const char *proc)
{
    const QString p = a.trimmed(0);
    bool ok = p.size() == 6;
    for (QChar c : p)
        ok = ok && c.isDigit();
    const QDate d = ok ? QDate(p.left(4).toInt(), p.mid(4).toInt(), 1) : QDate();
    if (!d.isValid())
        reconRefuse(proc, QStringLiteral("Period \u00AB%1\u00BB is not valid.").arg(p));
    return d;
}

// The span a figure covers: from the first of the period to its last day,
// or to the as-of date given as the third value.
struct ReconSpan {
    QDate start, end;
};
ReconSpan reconSpan(const Args &a, const char *proc)
{
    const QDate start = reconPeriodStart(a, proc);
    QDate end = start.addMonths(1).addDays(-1);
    if (a.size() >= 3) {
        end = a.date(2);
        if (!end.isValid())
            reconRefuse(proc, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    }
    return {start, end};
}

Recordset reconAmountRow(Money amount)
{
    return Recordset({QStringLiteral("Amount")}, {QStringLiteral("INTEGER")},
                     {{QVariant::fromValue(amount)}});
}

Money reconAmount(Connection &cn, const QString &sql, const QVariantList &params)
{
    Recordset rs = cn.Open(sql, params);
    return rs.eof() ? Money() : rs.money(QStringLiteral("Amount"));
}

// How much the book side of the account was lowered between two days, both
// included: the lines of BankBookSide the book balance counts.
Money reconLowering(Connection &cn, const QString &bank, const QDate &from, const QDate &to)
{
    return reconAmount(cn,
                       QStringLiteral("SELECT COALESCE(SUM(t.Credit - t.Debit), 0) AS Amount FROM BankBookSide t "
                                      "WHERE t.GLBank = TRIM(?) AND t.InBook = 1 AND t.DocDate BETWEEN ? AND ?"),
                       {bank, reconIso(from), reconIso(to)});
}

// (period, GL bank): how much the month lowered the book.
const ProcedureDef reconDisbursements("sp_ReconDisbursements", [](Connection &cn, const Args &a) {
    reconArgCount(a, 2, 3, "sp_ReconDisbursements");
    const ReconSpan s = reconSpan(a, "sp_ReconDisbursements");
    return reconAmountRow(reconLowering(cn, a.trimmed(1), s.start, s.end));
});

// (period, GL bank[, as-of date]): the checks written on the account by the
// end of the period (or the date) that had neither cleared nor been voided by
// then; manual checks count.
const ProcedureDef reconOutstanding("sp_ReconOutstandingChecks", [](Connection &cn, const Args &a) {
    reconArgCount(a, 2, 3, "sp_ReconOutstandingChecks");
    const ReconSpan s = reconSpan(a, "sp_ReconOutstandingChecks");
    return reconAmountRow(reconAmount(
        cn,
        QStringLiteral("SELECT COALESCE(SUM(c.Amount), 0) AS Amount FROM CHECKS c WHERE c.GlBank = TRIM(?) "
                       "AND c.Cancelled = 0 AND substr(c.ChkDate, 1, 10) <= ? "
                       "AND (COALESCE(c.Date_Cleared, '') = '' OR substr(c.Date_Cleared, 1, 10) > ?) "
                       "AND (COALESCE(c.Date_Adjusted, '') = '' OR substr(c.Date_Adjusted, 1, 10) > ?)"),
        {a.trimmed(1), reconIso(s.end), reconIso(s.end), reconIso(s.end)}));
});

// (period, GL bank[, as-of date]): what went into the account by then and had
// not cleared by then.
const ProcedureDef reconDeposits("sp_ReconDepositInTransit", [](Connection &cn, const Args &a) {
    reconArgCount(a, 2, 3, "sp_ReconDepositInTransit");
    const ReconSpan s = reconSpan(a, "sp_ReconDepositInTransit");
    return reconAmountRow(reconAmount(
        cn,
        QStringLiteral("SELECT COALESCE(SUM(t.Debit), 0) AS Amount FROM BankTransactions t WHERE t.GLBank = TRIM(?) "
                       "AND t.DocSource <> 'CHECK' AND t.Debit > 0 AND t.DocDate <= ? "
                       "AND (COALESCE(t.Date_Cleared, '') = '' OR t.Date_Cleared > ?)"),
        {a.trimmed(1), reconIso(s.end), reconIso(s.end)}));
});

// (period, GL bank[, as-of date]): the unposted journal batches with lines on
// the account dated in the period (up to the date), each with its net effect
// on the account.
const ProcedureDef reconAdjustments("sp_ReconBookAdjustments", [](Connection &cn, const Args &a) {
    reconArgCount(a, 2, 3, "sp_ReconBookAdjustments");
    const ReconSpan s = reconSpan(a, "sp_ReconBookAdjustments");
    return cn.Open(QStringLiteral("SELECT h.Batch, SUM(t.Debit - t.Credit) AS Amount, h.Particular "
                                  "FROM BankBookSide t JOIN JV h ON h.Batch = t.OrigDocNum "
                                  "WHERE t.GLBank = TRIM(?) AND t.Adjustment = 1 AND t.DocSource = 'JV' "
                                  "AND t.DocDate BETWEEN ? AND ? "
                                  "GROUP BY h.Batch, h.Particular ORDER BY MIN(t.DocDate), h.Batch"),
                   {a.trimmed(1), reconIso(s.start), reconIso(s.end)});
});

// What the account's unposted journal batches dated between two days add.
Money reconAdjusting(Connection &cn, const QString &bank, const QDate &from, const QDate &to)
{
    return reconAmount(cn,
                       QStringLiteral("SELECT COALESCE(SUM(t.Debit - t.Credit), 0) AS Amount FROM BankBookSide t "
                                      "WHERE t.GLBank = TRIM(?) AND t.Adjustment = 1 AND t.DocDate BETWEEN ? AND ?"),
                       {bank, reconIso(from), reconIso(to)});
}

// (period, GL bank, date): the balance per book on the date. It starts from
// the adjusted book balance of the account's last month reconciled by then
// as the books hold it now, as the reconciliation window carries it: the run
// of stored months that ends there is followed from its first month's own
// starting balance (or from a month stored without one, at its stored
// adjusted balance), each month lowered by its transactions and raised by
// its batches still unposted. What came after, up to the date, lowers it
// (from the first transaction when nothing is stored). On a month's last day
// after the month before was reconciled this is the month's own balance per
// book.
Money reconBookOn(Connection &cn, const QString &bank, const QDate &day)
{
    const auto overflow = [] {
        reconRefuse("sp_ReconBookBalance", QStringLiteral("Arithmetic overflow error converting expression to data type money."));
    };
    struct Stored {
        QDate start, end;
        Money opening, saved;
        bool figures;
    };
    std::vector<Stored> run; // newest first
    Recordset rs = cn.Open(QStringLiteral("SELECT r.Period, r.BalancePerBook, r.PreviousBalancePerBook, r.Disbursements, "
                                          "r.ReportDate, (SELECT COALESCE(SUM(d.Amount), 0) FROM BANKRECONDT d "
                                          "WHERE d.Period = r.Period AND d.GLBank = r.GLBank) AS Adjusted "
                                          "FROM BANKRECON r WHERE r.GLBank = ? AND (r.ReportDate <= ? "
                                          "OR (COALESCE(r.ReportDate, '') = '' AND r.Period < ?)) ORDER BY r.Period DESC"),
                           {bank, reconIso(day), day.addDays(1).toString(QStringLiteral("yyyyMM"))});
    QDate from(1900, 1, 1);
    for (; !rs.eof(); rs.MoveNext()) {
        const QString p = rs.text(QStringLiteral("Period"));
        const QDate start = p.size() == 6 ? QDate(p.left(4).toInt(), p.mid(4).toInt(), 1) : QDate();
        if (!start.isValid() || (!run.empty() && start != run.back().start.addMonths(-1)))
            break;
        const bool figures = !rs.Fields(QStringLiteral("PreviousBalancePerBook")).IsNull() &&
                             !rs.Fields(QStringLiteral("Disbursements")).IsNull();
        // The newest month is followed to its end, or taken as stored on its day.
        if (run.empty())
            from = figures || rs.Fields(QStringLiteral("ReportDate")).IsNull()
                       ? start.addMonths(1)
                       : rs.Fields(QStringLiteral("ReportDate")).toDate().addDays(1);
        const std::optional<Money> saved = rs.money(QStringLiteral("BalancePerBook")).plus(rs.money(QStringLiteral("Adjusted")));
        if (!saved)
            overflow();
        run.push_back({start, start.addMonths(1).addDays(-1), rs.money(QStringLiteral("PreviousBalancePerBook")), *saved, figures});
        if (!figures)
            break;
    }
    rs.Close();
    std::optional<Money> balance = Money();
    if (!run.empty()) {
        balance = run.back().figures ? run.back().opening : run.back().saved;
        for (auto m = run.rbegin(); balance && m != run.rend(); ++m) {
            if (!m->figures)
                continue;
            balance = balance->minus(reconLowering(cn, bank, m->start, m->end));
            if (balance)
                balance = balance->plus(reconAdjusting(cn, bank, m->start, m->end));
        }
    }
    if (balance)
        balance = balance->minus(reconLowering(cn, bank, from, day));
    if (!balance)
        overflow();
    return *balance;
}

const ProcedureDef reconBookBalance("sp_ReconBookBalance", [](Connection &cn, const Args &a) {
    reconArgCount(a, 3, 3, "sp_ReconBookBalance");
    const ReconSpan s = reconSpan(a, "sp_ReconBookBalance");
    return reconAmountRow(reconBookOn(cn, a.trimmed(1), s.end));
});

// (period, GL bank): the Bank Reconciliation Report's rows, one per book
// adjustment (one without when there is none). A month reconciled prints
// what was saved; a month not yet reconciled prints its figures from the
// books as the reconciliation window would show them, with no bank
// statement balance (Null: not yet entered) and so no adjusted bank balance.
const ProcedureDef reconReport("sp_Report_BankRecon", [](Connection &cn, const Args &a) {
    reconArgCount(a, 2, 2, "sp_Report_BankRecon");
    const ReconSpan s = reconSpan(a, "sp_Report_BankRecon");
    const QString period = a.trimmed(0), bank = a.trimmed(1);
    Recordset stored = cn.Open(
        QStringLiteral(
            "SELECT h.Period, h.GLBank, COALESCE(h.BalancePerBank, 0) AS BalancePerBank, "
            "COALESCE(h.DepositInTransit, 0) AS DepositInTransit, COALESCE(h.OutstandingCheck, 0) AS OutstandingCheck, "
            "COALESCE(h.BalancePerBank, 0) + COALESCE(h.DepositInTransit, 0) - COALESCE(h.OutstandingCheck, 0) AS AdjustedBank, "
            "COALESCE(h.PreviousBalancePerBook, 0) AS PreviousBalancePerBook, COALESCE(h.Disbursements, 0) AS Disbursements, "
            "COALESCE(h.BalancePerBook, 0) AS BalancePerBook, COALESCE(h.BalancePerBook, 0) + "
            "(SELECT COALESCE(SUM(x.Amount), 0) FROM BANKRECONDT x WHERE x.Period = h.Period AND x.GLBank = h.GLBank) AS AdjustedBook, "
            "h.LastEditedBy, d.Batch, d.Particulars, d.Amount, '' AS BankNote FROM BANKRECON h "
            "LEFT JOIN BANKRECONDT d ON d.Period = h.Period AND d.GLBank = h.GLBank "
            "WHERE h.Period = ? AND h.GLBank = ? ORDER BY d.ID"),
        {period, bank});
    if (!stored.eof())
        return stored;
    const Money previous = reconBookOn(cn, bank, s.start.addDays(-1));
    const Money lowered = reconLowering(cn, bank, s.start, s.end);
    const std::optional<Money> book = previous.minus(lowered);
    if (!book)
        reconRefuse("sp_Report_BankRecon", QStringLiteral("Arithmetic overflow error converting expression to data type money."));
    const auto figure = [&](const char *procedure) {
        Recordset r = cn.Call(QString::fromLatin1(procedure), {period, bank});
        return r.eof() ? Money() : r.money(QStringLiteral("Amount"));
    };
    const Money inTransit = figure("sp_ReconDepositInTransit"), outstanding = figure("sp_ReconOutstandingChecks");
    std::vector<QVariantList> rows;
    std::optional<Money> adjusted = *book;
    Recordset adj = cn.Call(QStringLiteral("sp_ReconBookAdjustments"), {period, bank});
    struct Line {
        QVariant batch, particulars, amount;
    };
    std::vector<Line> lines;
    for (; !adj.eof(); adj.MoveNext()) {
        const Money amount = adj.money(QStringLiteral("Amount"));
        if (adjusted)
            adjusted = adjusted->plus(amount);
        lines.push_back({adj.text(QStringLiteral("Batch")), adj.text(QStringLiteral("Particular")), QVariant::fromValue(amount)});
    }
    if (!adjusted)
        reconRefuse("sp_Report_BankRecon", QStringLiteral("Arithmetic overflow error converting expression to data type money."));
    if (lines.empty())
        lines.push_back({QVariant(), QVariant(), QVariant()});
    for (const Line &l : lines)
        rows.push_back({period, bank, QVariant(), QVariant::fromValue(inTransit), QVariant::fromValue(outstanding), QVariant(),
                        QVariant::fromValue(previous), QVariant::fromValue(lowered), QVariant::fromValue(*book),
                        QVariant::fromValue(*adjusted), QVariant(), l.batch, l.particulars, l.amount,
                        QStringLiteral("(not yet reconciled)")});
    return Recordset({QStringLiteral("Period"), QStringLiteral("GLBank"), QStringLiteral("BalancePerBank"),
                      QStringLiteral("DepositInTransit"), QStringLiteral("OutstandingCheck"), QStringLiteral("AdjustedBank"),
                      QStringLiteral("PreviousBalancePerBook"), QStringLiteral("Disbursements"), QStringLiteral("BalancePerBook"),
                      QStringLiteral("AdjustedBook"), QStringLiteral("LastEditedBy"), QStringLiteral("Batch"),
                      QStringLiteral("Particulars"), QStringLiteral("Amount"), QStringLiteral("BankNote")},
                     {QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER"),
                      QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER"),
                      QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("TEXT"), QStringLiteral("TEXT"),
                      QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("TEXT")},
                     std::move(rows));
});

// Period, GL bank, balance per book, per bank, outstanding checks, deposits
// in transit, previous balance per book, disbursements, adjustments total,
// report date, last editor. One row per period and account; the time of the
// save is the server's.
const ProcedureDef insertBankRecon("sp_Insert_BankRecon", [](Connection &cn, const Args &a) {
    reconArgCount(a, 11, 11, "sp_Insert_BankRecon");
    const QString period = a.trimmed(0), bank = a.trimmed(1);
    reconPeriodStart(a, "sp_Insert_BankRecon");
    if (bank.isEmpty())
        reconRefuse("sp_Insert_BankRecon", QStringLiteral("The GL bank account is missing."));
    const QDate reportDate = a.date(9);
    // The save's time is what another workstation's save is told by: to the
    // millisecond, and always after the one it replaces, so that two saves
    // within one tick still differ.
    QDateTime saved = QDateTime::currentDateTime();
    Recordset before = cn.Open(QStringLiteral("SELECT LastEdited FROM BANKRECON WHERE Period = ? AND GLBank = ?"), {period, bank});
    if (!before.eof()) {
        const QDateTime last = QDateTime::fromString(before.text(QStringLiteral("LastEdited")), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (last.isValid() && saved <= last)
            saved = last.addMSecs(1);
    }
    cn.Execute(QStringLiteral("DELETE FROM BANKRECON WHERE Period = ? AND GLBank = ?"), {period, bank});
    cn.Execute(QStringLiteral("INSERT INTO BANKRECON (Period, GLBank, BalancePerBook, BalancePerBank, OutstandingCheck, "
                              "DepositInTransit, PreviousBalancePerBook, Disbursements, ReportDate, LastEdited, "
                              "LastEditedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {period, bank, QVariant::fromValue(a.money(2)), QVariant::fromValue(a.money(3)),
                QVariant::fromValue(a.money(4)), QVariant::fromValue(a.money(5)), QVariant::fromValue(a.money(6)),
                QVariant::fromValue(a.money(7)), reportDate.isValid() ? QVariant(reconIso(reportDate)) : QVariant(),
                saved.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), a.trimmed(10)});
    return Recordset();
});

// Period, GL bank, batch, amount, report date, particulars: one adjustment.
const ProcedureDef insertBankReconDT("sp_Insert_BankReconDT", [](Connection &cn, const Args &a) {
    reconArgCount(a, 6, 6, "sp_Insert_BankReconDT");
    reconPeriodStart(a, "sp_Insert_BankReconDT");
    const QDate reportDate = a.date(4);
    cn.Execute(QStringLiteral("INSERT INTO BANKRECONDT (Period, GLBank, Batch, Amount, ReportDate, Particulars) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {a.trimmed(0), a.trimmed(1), a.trimmed(2), QVariant::fromValue(a.money(3)),
                reportDate.isValid() ? QVariant(reconIso(reportDate)) : QVariant(), a.text(5)});
    return Recordset();
});

// The bank transactions of one GL bank account, with the filters of the
// windows that list them, each a bound value: (GL bank, cleared on or after
// [or Null: any], dated up to [or Null: any], checks too [1] or not [0]).
// A transaction with no clearing date always passes the clearing filter.
const ProcedureDef bankTransactions("fn_BankTransactions", [](Connection &cn, const Args &a) {
    reconArgCount(a, 1, 4, "fn_BankTransactions");
    const QVariant clearedFrom = a.dateOrNull(1), datedTo = a.dateOrNull(2);
    const int withChecks = a.has(3) && !a.isNull(3) ? int(a.integer(3)) : 1;
    return cn.Open(QStringLiteral(
                       "SELECT t.DocNum, t.OrigDocNum, t.DocSource, t.Particular, t.Debit, t.Credit, t.DocDate, "
                       "  NULLIF(t.Date_Cleared, '') AS Date_Cleared, t.SeqNo, "
                       "  COALESCE(t.BankId, (SELECT MIN(b.BankId) FROM BANK b WHERE b.Acct = t.GLBank)) AS BankId "
                       "FROM BankTransactions t WHERE t.GLBank = TRIM(?) "
                       "AND (? IS NULL OR COALESCE(t.Date_Cleared, '') = '' OR t.Date_Cleared >= ?) "
                       "AND (? IS NULL OR t.DocDate <= ?) "
                       "AND (? <> 0 OR t.DocSource <> 'CHECK') "
                       "ORDER BY t.DocDate, t.DocSource, t.DocNum, t.SeqNo"),
                   {a.trimmed(0), clearedFrom, clearedFrom, datedTo, datedTo, withChecks});
});

// (source, document, sequence, date or Null): sets or removes the clearing
// date the transaction list shows. A check is cleared on its own row; any
// other transaction by its row of tbBankTransCleared. A transaction that is
// not there (cancelled meanwhile) is refused.
const ProcedureDef clearTransaction("sp_ClearTransaction", [](Connection &cn, const Args &a) {
    reconArgCount(a, 4, 4, "sp_ClearTransaction");
    const QString source = a.trimmed(0).toUpper(), doc = a.trimmed(1);
    const qint64 seq = a.integer(2);
    const QVariant date = a.dateOrNull(3);
    if (!a.isNull(3) && !date.isValid())
        reconRefuse("sp_ClearTransaction", QStringLiteral("Conversion failed when converting date and/or time from character string."));
    if (source == u"CHECK") {
        // A voided or staled check never reaches the bank.
        if (date.isValid()) {
            Recordset adjusted = cn.Open(QStringLiteral("SELECT CheckNo FROM CHECKS WHERE CVNo = ? AND CVNo <> '' AND Cancelled = 0 "
                                                        "AND COALESCE(Date_Adjusted, '') <> ''"),
                                         {doc});
            if (!adjusted.eof())
                reconRefuse("sp_ClearTransaction", QStringLiteral("Check %1 was voided or staled: it is not cleared.")
                                                       .arg(adjusted.text(QStringLiteral("CheckNo"))));
        }
        const int n = cn.Execute(QStringLiteral("UPDATE CHECKS SET Date_Cleared = ? WHERE CVNo = ? AND CVNo <> '' "
                                                "AND Cancelled = 0"),
                                 {date, doc});
        if (n == 0)
            reconRefuse("sp_ClearTransaction", QStringLiteral("The check of %1 is no longer there.").arg(doc));
        return Recordset();
    }
    // Any other transaction is one the bank can see, as the list showed it.
    Recordset there = cn.Open(QStringLiteral("SELECT DocSource FROM BankTransactions "
                                             "WHERE DocSource = ? AND DocSource <> 'CHECK' AND OrigDocNum = ? AND SeqNo = ?"),
                              {source, doc, seq});
    if (there.eof())
        reconRefuse("sp_ClearTransaction", QStringLiteral("The transaction %1/%2 is no longer there.").arg(source, doc));
    const QString d = there.text(QStringLiteral("DocSource"));
    cn.Execute(QStringLiteral("DELETE FROM tbBankTransCleared WHERE DocSource = ? AND OrigDocNum = ? AND SeqNo = ?"),
               {d, doc, seq});
    if (date.isValid())
        cn.Execute(QStringLiteral("INSERT INTO tbBankTransCleared (DocSource, OrigDocNum, SeqNo, Date_Cleared) "
                                  "VALUES (?, ?, ?, ?)"),
                   {d, doc, seq, date});
    return Recordset();
});

// The demo hospital's current account at Calderon reconciled month by month
// (its checks of the month numbered below the ones this month issues): last
// month closed with 500,000.00 per book and 501,000.00 per bank (a manual
// check of 1,000.00 from before the books still out); this month two
// deposits (one in transit), three checks (one outstanding) and an unposted
// bank-charge batch. Its bank statement of the month reads 566,250.00, and
// both adjusted balances come to 588,404.33.
const orl::server::MigrationDef reconDemo("0824_bank_recon_demo", [](Connection &cn) {
    const QDate first = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
    const QString period = first.toString(QStringLiteral("yyyyMM"));
    const QString before = first.addMonths(-1).toString(QStringLiteral("yyyyMM"));
    auto day = [&first](int d) { return reconIso(first.addDays(d - 1)); };
    auto m = [](const char *text) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(text))); };
    cn.Execute(QStringLiteral("INSERT INTO BANKRECON (Period, GLBank, BalancePerBook, BalancePerBank, OutstandingCheck, "
                              "DepositInTransit, PreviousBalancePerBook, Disbursements, ReportDate, LastEdited, "
                              "LastEditedBy) VALUES (?, '1022', ?, ?, ?, 0, ?, 0, ?, ?, 'DEMO')"),
               {before, m("500000"), m("501000"), m("1000"), m("500000"), reconIso(first.addDays(-1)),
                reconIso(first.addDays(-1)) + QStringLiteral(" 17:00:00")});
    struct Deposit {
        const char *batch;
        int day;
        const char *amount;
        int cleared;   // day of the month, 0: not yet
    };
    for (const Deposit &dp : {Deposit{"CR-R0001", 5, "120000", 6}, Deposit{"CR-R0002", 28, "35500.00", 0}}) {
        cn.Execute(QStringLiteral("INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Total, Debits, Credits, Particular, "
                                  "Encoder, Posted, Cancelled) VALUES (?, ?, ?, 'CR', ?, ?, ?, 'Deposit of collections', "
                                  "'DEMO', 1, 0)"),
                   {QString::fromLatin1(dp.batch), day(dp.day), period, m(dp.amount), m(dp.amount), m(dp.amount)});
        cn.Execute(QStringLiteral("INSERT INTO CRBDT (Batch, SeqNo, Period, Code, BatchDate, Description, Debit, Credit, Posted) "
                                  "VALUES (?, 1, ?, '1022', ?, 'Deposit of collections', ?, 0, 1), "
                                  "(?, 2, ?, '1010', ?, 'Deposit of collections', 0, ?, 1)"),
                   {QString::fromLatin1(dp.batch), period, day(dp.day), m(dp.amount), QString::fromLatin1(dp.batch),
                    period, day(dp.day), m(dp.amount)});
        if (dp.cleared)
            cn.Execute(QStringLiteral("INSERT INTO tbBankTransCleared (DocSource, OrigDocNum, SeqNo, Date_Cleared) "
                                      "VALUES ('CRB', ?, 1, ?)"),
                       {QString::fromLatin1(dp.batch), day(dp.cleared)});
    }
    struct Check {
        const char *cv, *number, *payee, *amount;
        int day, cleared;
        const char *period;
    };
    const Check checks[] = {
        {"CV-R0001", "499901", "MERIDIAN MEDICAL SUPPLY", "45250", 10, 14, nullptr},
        {"CV-R0002", "499902", "NORTHGATE POWER CO.", "12345.67", 24, 0, nullptr},
        {"CV-R0003", "499903", "ST. ORLAN WATER DISTRICT", "8000", 12, 20, nullptr},
        {"", "499555", "BEGINNING OUTSTANDING CHECK", "1000", -40, 0, "000000"},
    };
    for (const Check &c : checks) {
        cn.Execute(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, Period, Posted, "
                                  "Cancelled, BankId, Date_Prepared, Date_Cleared, Encoder, Released) "
                                  "VALUES (?, ?, ?, ?, ?, '1022', ?, 1, 0, 2, ?, ?, 'DEMO', 1)"),
                   {QString::fromLatin1(c.cv), QString::fromLatin1(c.number), day(c.day), QString::fromLatin1(c.payee),
                    m(c.amount), c.period ? QString::fromLatin1(c.period) : period, day(c.day),
                    c.cleared ? QVariant(day(c.cleared)) : QVariant()});
    }
    cn.Execute(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Total, Debits, Credits, Particular, "
                              "Encoder, Posted, Cancelled) VALUES ('JV-R0001', ?, ?, 'JV', ?, ?, ?, "
                              "'Bank service charge', 'DEMO', 0, 0)"),
               {day(27), period, m("1500"), m("1500"), m("1500")});
    cn.Execute(QStringLiteral("INSERT INTO JVDT (Batch, SeqNo, Period, Code, BatchDate, Description, Debit, Credit) VALUES "
                              "('JV-R0001', 1, ?, '6620', ?, 'Bank service charge', ?, 0), "
                              "('JV-R0001', 2, ?, '1022', ?, 'Bank service charge', 0, ?)"),
               {period, day(27), m("1500"), period, day(27), m("1500")});
}, true);
} // namespace

void orl_register_bank_recon()
{
    orl::db::Registry::add(reconDisbursements);
    orl::db::Registry::add(reconOutstanding);
    orl::db::Registry::add(reconDeposits);
    orl::db::Registry::add(reconAdjustments);
    orl::db::Registry::add(reconBookBalance);
    orl::db::Registry::add(reconReport);
    orl::db::Registry::add(insertBankRecon);
    orl::db::Registry::add(insertBankReconDT);
    orl::db::Registry::add(bankTransactions);
    orl::db::Registry::add(clearTransaction);
    orl::server::addMigration(reconDemo);
}
