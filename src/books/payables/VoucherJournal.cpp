/*
 * Fills, checks and saves the journal lines of an AP voucher. Grid rows from 1 up are the lines,
 * and the hidden subsidiary flag that showJournalLine writes is what departmentsNamed judges by.
 * JournalAccumulator sums amounts by key. In the save, writeJournalLine puts lines in APDT with
 * the mark of what made them; automaticCreditsRefusal then adds up the marked lines and compares
 * them with the withholding, advance and voucher rows, so those must all be written first.
 * moveVoucherCounters queues the counter updates for numbers made of digits.
 */
#include "books/payables/VoucherJournal.h"

#include "books/GridHeadings.h"
#include "controls/ctlGrid.h"
#include "core/Module2.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"

#include <QRegularExpression>

using orl::Money;

namespace payables {

void setUpJournalGrid(ctlGrid *grid)
{
    // The headings stand in the order of JournalColumn: the blank first one is column 0, and the
    // two of no width at the end are journalSub and journalTitle. A heading put in between would
    // shift the later ones away from the enum.
    books::setHeadings(grid, {{"", 0}, {"Code", 1500}, {"Dept", 1434}, {"Description", 4000}, {"Debit", 1545},
                              {"Credit", 1530}, {"", 0}, {"", 0}});
}

void clearGrid(ctlGrid *grid, qint16 firstColumn)
{
    // Two rows are the headings and one line. Row 1 outlives the shrinking with its old text, so
    // its cells are emptied one by one; columns left of `firstColumn` keep what they hold.
    grid->setRows(2);
    grid->setRow(1);
    for (qint16 c = firstColumn; c < grid->Cols(); ++c)
        grid->SetText(1, c, QString());
}

void showJournalLine(ctlGrid *grid, qint16 row, const QString &code, const QString &dept, const QString &description,
                     Money debit, Money credit)
{
    // Row 0 is the headings: with 3 rows there are two lines, and showing row 3 grows the grid to
    // 4. A row already there is overwritten.
    if (row >= grid->Rows())
        grid->setRows(qint16(row + 1));
    grid->SetText(row, journalCode, code);
    grid->SetText(row, journalDept, dept);
    grid->SetText(row, journalDesc, description);
    grid->SetText(row, journalDebit, module1::FormatAmount(debit));
    grid->SetText(row, journalCredit, module1::FormatAmount(credit));
    // The description stays as the caller gives it, while the flag and title are looked up afresh.
    // Both cells are written even when the account is not found, so a reused row does not keep
    // those of its former account.
    clsAccount account;
    account.Search(code, QStringLiteral("ALL"));
    grid->SetText(row, journalSub, account.Found ? QString::number(account.Subsidiary) : QString());
    grid->SetText(row, journalTitle, account.Found ? account.AccountTitle : QString());
}

bool acceptAccountCell(ctlGrid *grid, qint16 descColumn, clsAccount &account)
{
    if (!account.Validate(grid->TextEntry(), QStringLiteral("ALL")))
        return false;
    // The entry is replaced by the code as the account object holds it after the check, so the
    // cell and the title beside it come from the same account. A refused entry returns before
    // either is touched.
    grid->setTextEntry(account.AccountCode);
    grid->SetText(grid->Row(), descColumn, account.AccountTitle);
    return true;
}

bool accountsNamed(const ctlGrid *grid)
{
    for (qint16 r = 1; r < grid->Rows(); ++r) {
        // An amount on either side, negative ones included, asks for an account. A line with no
        // amount passes without one, so the empty line clearGrid leaves does not stop a save.
        if (grid->GetText(r, journalCode).isEmpty() && (!module1::Value(grid->GetText(r, journalDebit)).isZero() ||
                                                       !module1::Value(grid->GetText(r, journalCredit)).isZero())) {
            orl::forms::MsgBox(QStringLiteral("Please enter an account for line #") + QString::number(r) +
                                   QStringLiteral("."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            return false;
        }
    }
    return true;
}

bool departmentsNamed(const ctlGrid *grid)
{
    for (qint16 r = 1; r < grid->Rows(); ++r) {
        // Only a flag of exactly "1" asks for a department. The flag must therefore be up to date
        // before this runs; an account the chart does not have carries an empty flag and passes
        // here.
        if (grid->GetText(r, journalSub) == u"1" && grid->GetText(r, journalDept).isEmpty()) {
            orl::forms::MsgBox(QStringLiteral("Please select a department for account ") + grid->GetText(r, journalCode) +
                                   QStringLiteral("."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            return false;
        }
    }
    return true;
}

// The pointer leads into the vector's own storage: a later add() may move the entries, so it must
// not be kept across one.
clsJournalEntry *JournalAccumulator::find(const QString &key)
{
    for (auto &[k, e] : items_)
        if (k == key)
            return &e;
    return nullptr;
}

// Does not look for the key first. Callers try find() before this, since a second entry under the
// same key would be one find() cannot reach. The reference is good until the next add().
clsJournalEntry &JournalAccumulator::add(const QString &key)
{
    items_.emplace_back(key, clsJournalEntry{});
    return items_.back().second;
}

void JournalAccumulator::addCredit(const QString &code, Money credit)
{
    if (clsJournalEntry *e = find(code)) {
        e->Credit += credit;
        return;
    }
    clsJournalEntry &e = add(code);
    e.Code = code;
    e.Description = module1::GetAcctName(code, QString());
    e.Credit = credit;
}

void JournalAccumulator::addDebit(const QString &code, const QString &dept, Money debit)
{
    // The slash keeps debits apart from addCredit's entries, which are keyed by the code alone:
    // account 2010 without a department is "2010/" here and "2010" there, so its debit and credit
    // stay two lines.
    addLocation(code + QStringLiteral("/") + dept, code, dept, debit, Money(), Money(), QString(), Money());
}

void JournalAccumulator::addLocation(const QString &key, const QString &code, const QString &dept, Money debit,
                                     Money discount, Money vat, const QString &inputTaxCode, Money donation)
{
    // Amounts are added and the names left alone: a debit of 100 with VAT 12, then 50 with VAT 6
    // under the same key, leaves one entry of 150 and 18.
    if (clsJournalEntry *e = find(key)) {
        e->Debit += debit;
        e->Discount += discount;
        e->VAT += vat;
        e->Donation += donation;
        return;
    }
    clsJournalEntry &e = add(key);
    e.Code = code;
    e.Dept = dept;
    e.Description = module1::GetAcctName(code, dept);
    e.Debit = debit;
    e.Discount = discount;
    e.VAT = vat;
    e.InputTaxCode = inputTaxCode;
    e.Donation = donation;
}

QVariant lineKindMark(LineKind kind)
{
    // The same words are spelled out in lineKindOf and in the SQL of automaticCreditsRefusal; a
    // mark changed here has to change in both, or its lines would no longer be recognized.
    switch (kind) {
    case LineKind::Withholding: return QStringLiteral("WTAX");
    case LineKind::Advance: return QStringLiteral("ADVANCE");
    case LineKind::Payable: return QStringLiteral("PAYABLE");
    case LineKind::Typed: break;
    }
    return QVariant();
}

LineKind lineKindOf(const QString &mark)
{
    // Padding and case are ignored, and a mark that is none of the three, an empty one included,
    // reads as a typed line.
    const QString m = mark.trimmed().toUpper();
    if (m == u"WTAX")
        return LineKind::Withholding;
    if (m == u"ADVANCE")
        return LineKind::Advance;
    if (m == u"PAYABLE")
        return LineKind::Payable;
    return LineKind::Typed;
}

void writeJournalLine(const QString &voucher, const QString &code, const QString &dept, const QString &description,
                      Money debit, Money credit, const QString &period, qint64 seq, LineKind kind)
{
    // The mark is appended after the values the query already carries, so it has to be the last
    // parameter; a typed line sends one value fewer.
    module1::Command line = Module2::Query_Insert_APDT(voucher, code, dept, description, debit, credit, period, seq);
    // What made the line goes in with it: a second write of the row would
    // pass it through the lines' rules once more.
    if (kind != LineKind::Typed)
        line.values << lineKindMark(kind);
    line.Execute();
}

namespace {

// Whether one side holds rows (account, amount) the other does not, as a
// column of 1 or 0: each side's statement takes the voucher once.
QString sidesDiffer(const QString &one, const QString &other)
{
    // EXCEPT finds what the first side has and the second lacks, so it is run both ways. An
    // account with 100 on one side and 90 on the other turns up in both halves and gives 1. Both
    // statements stand twice in the text, which binds the voucher four times per comparison.
    return QStringLiteral("CASE WHEN EXISTS (SELECT * FROM (%1 EXCEPT %2) x UNION ALL SELECT * FROM (%2 EXCEPT %1) y) "
                          "THEN 1 ELSE 0 END")
        .arg(one, other);
}

} // namespace

// Accounts whose total is zero are dropped on both sides, so lines that cancel out agree with no
// rows at all. A withholding row without its invoice line falls under the empty account and so
// disagrees with any coded credit. The payable is compared without an account, and its COALESCE
// lets a voucher of zero amount agree with having no payable line.
QString automaticCreditsRefusal(const QString &voucher)
{
    const QString v = voucher.trimmed();
    // One read of the save for the three checks. A journal no voucher form
    // made (a memo's, or one older than the marks) has no automatic credits.
    // A withholding row names its line; the line names the account its tax
    // was credited to.
    static const QString checks =
        QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM APDT WHERE Voucher = ? AND LineKind IS NOT NULL) "
                       "THEN 1 ELSE 0 END AS Marked, %1 AS Tax, %2 AS Advances, %3 AS Payable")
            .arg(sidesDiffer(QStringLiteral("SELECT UPPER(Code) AS Acct, SUM(Credit - Debit) AS Amount FROM APDT "
                                            "WHERE Voucher = ? AND LineKind = 'WTAX' GROUP BY UPPER(Code) "
                                            "HAVING SUM(Credit - Debit) <> 0"),
                             QStringLiteral("SELECT UPPER(COALESCE(i.TaxGL, '')) AS Acct, SUM(w.Amount) AS Amount FROM APWTAX w "
                                            "LEFT JOIN INVOICE i ON i.APVoucher = w.Voucher AND i.SeqNo = w.SeqNo "
                                            "AND COALESCE(i.Source, 'AP') = 'AP' WHERE w.Voucher = ? "
                                            "GROUP BY UPPER(COALESCE(i.TaxGL, '')) HAVING SUM(w.Amount) <> 0")),
                 sidesDiffer(QStringLiteral("SELECT UPPER(Code) AS Acct, SUM(Credit - Debit) AS Amount FROM APDT "
                                            "WHERE Voucher = ? AND LineKind = 'ADVANCE' GROUP BY UPPER(Code) "
                                            "HAVING SUM(Credit - Debit) <> 0"),
                             QStringLiteral("SELECT UPPER(CODE) AS Acct, SUM(AMOUNT) AS Amount FROM ADVANCES WHERE VOUCHER = ? "
                                            "GROUP BY UPPER(CODE) HAVING SUM(AMOUNT) <> 0")),
                 sidesDiffer(QStringLiteral("SELECT COALESCE(SUM(Credit - Debit), 0) AS Amount FROM APDT "
                                            "WHERE Voucher = ? AND LineKind = 'PAYABLE'"),
                             QStringLiteral("SELECT Amount FROM AP WHERE Voucher = ?")));
    // Thirteen values: one for Marked and four for each of the three comparisons. A placeholder
    // added to the SQL changes this count.
    orl::db::Recordset rs = module1::Connection->Open(checks, orl::db::Params(13, v));
    if (rs.eof() || rs.Fields(QStringLiteral("Marked")).toInt() == 0)
        return QString();
    // The first difference found is the one reported: tax, then advances, then payable.
    if (rs.Fields(QStringLiteral("Tax")).toInt() != 0)
        return QStringLiteral("The tax credited differs from the tax of the invoice lines. Nothing was saved.");
    if (rs.Fields(QStringLiteral("Advances")).toInt() != 0)
        return QStringLiteral("The advances credited differ from the advances applied. Nothing was saved.");
    if (rs.Fields(QStringLiteral("Payable")).toInt() != 0)
        return QStringLiteral("The payable credited differs from the amount of the voucher. Nothing was saved.");
    return QString();
}

void moveVoucherCounters(const QString &voucher, const QString &period)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // A number such as "A-15" moves no counter, since it cannot be counted on from.
    if (!digits.match(voucher).hasMatch())
        return;
    orl::db::Connection &cn = *module1::Connection;
    // No one reads the counters back in the save: they go with its next statement.
    cn.ExecuteQueued(QStringLiteral("UPDATE SYS SET Voucher = ?"), {voucher});
    // SYS takes the number as its text and PERIODS as an integer: "00123" is stored as 123 there.
    if (module1::sw_APVNo == u"0")
        cn.ExecuteQueued(QStringLiteral("UPDATE PERIODS SET APVoucher = ? WHERE Period = ?"),
                         {QVariant::fromValue<qint64>(voucher.toLongLong()), period});
}

} // namespace payables
