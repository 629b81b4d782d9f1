/*
 * Moves one account's monthly reconciliation between the database and memory. Load reads the
 * stored row, or falls back on Refresh, which works the figures out through stored procedures;
 * either way the same fields and the Adjustments list are filled. Save writes the audit line, the
 * row and the adjustments in one transaction, but only while the stored row's stamp equals
 * seenStamp_, which Load and a completed Save set. The private getters take Period and GlBank from
 * the record, so these must be set before they run. Sums are checked, and one out of range raises
 * an error.
 */
#include "bank/clsBankRecon.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "platform/db/Transaction.h"

using orl::Money;

namespace {
const QString kRecordIso = QStringLiteral("yyyy-MM-dd");

// Looked up at each call and not kept, so module1::Connection must be set before anything here
// reads or writes.
orl::db::Connection &reconDb() { return *module1::Connection; }

// The first row's Amount of a figure's procedure; none or Null is 0.
Money reconFigure(const QString &procedure, const QString &period, const QString &glBank)
{
    orl::db::Recordset rs = reconDb().Call(procedure, {period, glBank});
    return rs.eof() ? Money() : rs.money(QStringLiteral("Amount"));
}
} // namespace

// ---- one adjustment ---------------------------------------------------------

void clsBankReconAdjustment::Save()
{
    ORL_PROC("clsBankReconAdjustment.Save");
    // An invalid ReportDate goes as Null, not as empty text.
    reconDb().Call(QStringLiteral("sp_Insert_BankReconDT"),
              {Period, GlBank, Batch, QVariant::fromValue(Amount),
               ReportDate.isValid() ? QVariant(ReportDate.toString(kRecordIso)) : QVariant(), Particulars});
    ORL_RAISES;
}

// ---- the list ---------------------------------------------------------------

clsBankReconAdjustment &clsBankReconAdjustments::Add(const QString &period, const QString &glBank, const QString &batch,
                                                     Money amount, const QDate &reportDate, const QString &particulars,
                                                     const QString &key)
{
    ORL_PROC("clsBankReconAdjustments.Add");
    // Only a key that is given is compared; items without one may be added without limit.
    if (!key.isEmpty())
        for (const QString &k : keys_)
            if (k == key)
                throw orl::AppError(457, QStringLiteral("Orlanbrooke"),
                                    QStringLiteral("This key is already associated with an element of this collection"));
    // items_ and keys_ run in step: position i in one belongs to position i in the other, so
    // whatever adds or removes must touch both.
    items_.push_back({period, glBank, batch, amount, reportDate, particulars});
    keys_.push_back(key);
    Period = period;
    GlBank = glBank;
    // The reference holds only until the list next changes, since a later Add may move the items
    // in memory.
    return items_.back();
    ORL_RAISES;
}

clsBankReconAdjustment &clsBankReconAdjustments::Item(int index)
{
    // Item(1) is items_[0]; 0 and Count() + 1 both raise error 9.
    if (index < 1 || index > Count())
        throw orl::AppError(9, QStringLiteral("Orlanbrooke"), QStringLiteral("Subscript out of range"));
    return items_[std::size_t(index - 1)];
}

clsBankReconAdjustment &clsBankReconAdjustments::Item(const QString &key)
{
    // Items added without a key hold an empty one, so an empty key is made to match nothing and
    // ends in error 5.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!key.isEmpty() && keys_[i] == key)
            return items_[i];
    throw orl::AppError(5, QStringLiteral("Orlanbrooke"), QStringLiteral("Invalid procedure call or argument"));
}

void clsBankReconAdjustments::Remove(int index)
{
    // Called for its range check alone: it throws before either erase, so the two vectors stay in
    // step.
    Item(index);
    items_.erase(items_.begin() + (index - 1));
    keys_.erase(keys_.begin() + (index - 1));
}

void clsBankReconAdjustments::Remove(const QString &key)
{
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!key.isEmpty() && keys_[i] == key) {
            // Turns the position into an index from 1. The return has to follow, because the erase
            // shifts the positions the loop counts by.
            Remove(int(i) + 1);
            return;
        }
    throw orl::AppError(5, QStringLiteral("Orlanbrooke"), QStringLiteral("Invalid procedure call or argument"));
}

// The stored adjustments go by the reconciliation's own period and account,
// whether or not an adjustment was ever added to this list.
void clsBankReconAdjustments::Save(const QString &period, const QString &glBank)
{
    ORL_PROC("clsBankReconAdjustments.Save");
    // Deleting first also clears stored adjustments that are no longer in the list. Each item is
    // then written under its own Period and GlBank, so these must match the arguments for the next
    // delete to find it.
    reconDb().Execute(QStringLiteral("DELETE FROM BANKRECONDT WHERE Period = ? AND GLBank = ?"), {period, glBank});
    for (clsBankReconAdjustment &a : items_)
        a.Save();
    ORL_RAISES;
}

void clsBankReconAdjustments::Clear()
{
    // Period and GlBank stay, still naming the last item added.
    items_.clear();
    keys_.clear();
}

// Amounts carry their sign: 500.00, -120.00 and 20.00 make 400.00, and an empty list makes zero. A
// running total out of range raises error 6.
Money clsBankReconAdjustments::Total() const
{
    ORL_PROC("clsBankReconAdjustments.Total");
    Money total;
    for (const clsBankReconAdjustment &a : items_) {
        const std::optional<Money> sum = total.plus(a.Amount);
        if (!sum)
            throw orl::AppError(6, QStringLiteral("Orlanbrooke"), QStringLiteral("Overflow"));
        total = *sum;
    }
    return total;
    ORL_RAISES;
}

// ---- the record -------------------------------------------------------------

QString clsBankRecon::storedStamp()
{
    orl::db::Recordset rs = reconDb().Open(QStringLiteral("SELECT COALESCE(LastEdited, '') AS Stamp FROM BANKRECON "
                                                     "WHERE Period = ? AND GLBank = ?"),
                                      {Period, GlBank});
    // The prefix tells a row without an edit time, which gives "row:", from no row at all, which
    // gives an empty text.
    return rs.eof() ? QString() : QStringLiteral("row:") + rs.text(QStringLiteral("Stamp"));
}

void clsBankRecon::Load(const QString &glBank, const QString &period)
{
    ORL_PROC("clsBankRecon.Load");
    orl::db::Recordset rs = reconDb().Open(QStringLiteral("SELECT * FROM BANKRECON WHERE Period = ? AND GLBank = ?"),
                                      {period, glBank});
    if (rs.eof()) {
        Refresh(glBank, period);
        // Empty is what storedStamp() gives while there is no row, so a first Save passes, unless
        // another workstation has stored the month in the meantime.
        seenStamp_.clear();
        return;
    }
    Period = rs.text(QStringLiteral("Period"));
    GlBank = rs.text(QStringLiteral("GLBank"));
    BalancePerBook = rs.money(QStringLiteral("BalancePerBook"));
    BalancePerBank = rs.money(QStringLiteral("BalancePerBank"));
    OutstandingCheck = rs.money(QStringLiteral("OutstandingCheck"));
    DepositInTransit = rs.money(QStringLiteral("DepositInTransit"));
    ReportDate = rs.Fields(QStringLiteral("ReportDate")).toDate();
    LastEdited = rs.Fields(QStringLiteral("LastEdited")).toDateTime();
    LastEditedBy = rs.text(QStringLiteral("LastEditedBy"));
    PreviousBalancePerBook = rs.money(QStringLiteral("PreviousBalancePerBook"));
    Disbursements = rs.money(QStringLiteral("Disbursements"));
    // Has to take the same form as storedStamp(), since Save compares the two as text.
    seenStamp_ = QStringLiteral("row:") + rs.text(QStringLiteral("LastEdited"));
    // Queries by the Period and GlBank set above, so it cannot come earlier.
    LoadBookAdjustments();
    ORL_RAISES;
}

void clsBankRecon::LoadBookAdjustments()
{
    ORL_PROC("clsBankRecon.LoadBookAdjustments");
    Adjustments.Clear();
    // Each adjustment gets the period's end as its ReportDate; no date is read from the stored
    // rows.
    const QDate end = module1::GetPeriodEndDate(Period);
    orl::db::Recordset rs = reconDb().Open(QStringLiteral("SELECT a.* FROM BANKRECONDT a WHERE a.Period = ? AND a.GLBank = ? "
                                                     "ORDER BY a.ID"),
                                      {Period, GlBank});
    for (; !rs.eof(); rs.MoveNext())
        Adjustments.Add(Period, GlBank, rs.text(QStringLiteral("Batch")), rs.money(QStringLiteral("Amount")), end,
                        rs.text(QStringLiteral("Particulars")));
    ORL_RAISES;
}

void clsBankRecon::Refresh(const QString &glBank, const QString &period)
{
    ORL_PROC("clsBankRecon.Refresh");
    // Set before anything else, because the getters below pass these two to the procedures.
    Period = period;
    GlBank = glBank;
    PreviousBalancePerBook = getPreviousBalancePerBook();
    Disbursements = getDisbursements();
    // A previous balance of 10,000.00 less disbursements of 2,500.00 gives 7,500.00; a negative
    // disbursements figure raises the balance.
    const std::optional<Money> book = PreviousBalancePerBook.minus(Disbursements);
    if (!book)
        throw orl::AppError(6, QStringLiteral("Orlanbrooke"), QStringLiteral("Overflow"));
    BalancePerBook = *book;
    OutstandingCheck = getOutstandingCheck();
    DepositInTransit = getDepositInTransit();
    ReportDate = module1::GetPeriodEndDate(period);
    // seenStamp_ is left alone here: recomputing does not count as seeing the stored row again, so
    // Save still notices a row changed elsewhere.
    LastEdited = QDateTime();
    LastEditedBy = module1::EmployeeCode;
    RefreshBookAdjustments();
    ORL_RAISES;
}

// The month before's adjusted book balance as the books hold it now: what it
// started from less its transactions as they stand, plus its journal batches
// still unposted; what it started from is, in turn, its own month before as
// the books hold it now, back to the first month of the run of stored months
// (its stored starting balance), so that a change however far back shows. A
// batch is counted once, in the month it is dated: as an adjustment while
// unposted, as a transaction once posted. A row saved without its starting
// figures (from before this program) gives its stored balance and
// adjustments.
Money clsBankRecon::getPreviousBalancePerBook()
{
    ORL_PROC("clsBankRecon.getPreviousBalancePerBook");
    // Reset first, so that a return for want of a stored month does not leave the change of an
    // earlier call.
    previousChange_ = Money();
    const auto monthBefore = [](const QString &period) {
        // A period starting in January 2024 gives "202312". In this form text order is also date
        // order, which the query's comparison and sort rely on.
        return module1::GetPeriodStartDate(period).addMonths(-1).toString(QStringLiteral("yyyyMM"));
    };
    const QString before = monthBefore(Period);
    const auto fail = [] { orl::refuse(QStringLiteral("With this amount the total would be too large.")); };
    // The run of stored months that ends with the month before, newest first.
    struct Stored {
        QString period;
        Money start, saved;
        bool figures;
    };
    std::vector<Stored> run;
    orl::db::Recordset rs = reconDb().Open(
        QStringLiteral("SELECT Period, BalancePerBook, PreviousBalancePerBook, Disbursements, "
                       "(SELECT COALESCE(SUM(d.Amount), 0) FROM BANKRECONDT d WHERE d.Period = r.Period AND d.GLBank = r.GLBank) "
                       "AS Adjusted FROM BANKRECON r WHERE r.GLBank = ? AND r.Period <= ? ORDER BY r.Period DESC"),
        {GlBank, before});
    for (QString expected = before; !rs.eof(); rs.MoveNext(), expected = monthBefore(expected)) {
        // A gap ends the run: with 202403 expected first and rows for 202403, 202402 and 202312,
        // the first two are taken and the third stops the loop, as 202401 was due.
        if (rs.text(QStringLiteral("Period")) != expected)
            break;
        // The adjusted balance as it was saved: the book balance plus the sum of that month's
        // stored adjustments.
        const std::optional<Money> saved = rs.money(QStringLiteral("BalancePerBook")).plus(rs.money(QStringLiteral("Adjusted")));
        if (!saved)
            fail();
        const bool figures = !rs.Fields(QStringLiteral("PreviousBalancePerBook")).IsNull() &&
                             !rs.Fields(QStringLiteral("Disbursements")).IsNull();
        run.push_back({expected, rs.money(QStringLiteral("PreviousBalancePerBook")), *saved, figures});
        // A row without its starting figures cannot be worked out again, so it is kept as the base
        // and nothing older is read. Only the oldest entry of the run can therefore lack them.
        if (!figures)
            break;
    }
    rs.Close();
    // With no row for the month before, both the balance and the change are zero.
    if (run.empty())
        return Money();
    // From the oldest month of the run forward to the month before.
    std::optional<Money> now = run.back().figures ? std::optional<Money>(run.back().start) : std::nullopt;
    // `now` is empty at the start only when the oldest entry lacks its figures, and the first pass
    // then fills it from `saved`, so later passes can rely on it holding a value.
    for (auto m = run.rbegin(); m != run.rend(); ++m) {
        if (!m->figures) {
            now = m->saved;
            continue;
        }
        // A month starting at 1,000.00 with 300.00 of disbursements and an adjustment of 50.00
        // ends at 750.00. The next month goes on from that 750.00, not from its own stored start.
        now = now->minus(reconFigure(QStringLiteral("sp_ReconDisbursements"), m->period, GlBank));
        // `now` is tested before each row, so a total out of range ends the loop and reaches the
        // check below.
        for (orl::db::Recordset adj = reconDb().Call(QStringLiteral("sp_ReconBookAdjustments"), {m->period, GlBank});
             now && !adj.eof(); adj.MoveNext())
            now = now->plus(adj.money(QStringLiteral("Amount")));
        if (!now)
            fail();
    }
    // front() is the month before, the newest of the run. If it now comes to 750.00 and was saved
    // as 800.00, the change is -50.00.
    const std::optional<Money> change = now->minus(run.front().saved);
    if (!change)
        fail();
    previousChange_ = *change;
    return *now;
    ORL_RAISES;
}

Money clsBankRecon::getDisbursements()
{
    ORL_PROC("clsBankRecon.getDisbursements");
    // The same procedure that getPreviousBalancePerBook calls for earlier months, so a month's
    // transactions count alike in both places.
    return reconFigure(QStringLiteral("sp_ReconDisbursements"), Period, GlBank);
    ORL_RAISES;
}

Money clsBankRecon::getOutstandingCheck()
{
    ORL_PROC("clsBankRecon.getOutstandingCheck");
    return reconFigure(QStringLiteral("sp_ReconOutstandingChecks"), Period, GlBank);
    ORL_RAISES;
}

Money clsBankRecon::getDepositInTransit()
{
    ORL_PROC("clsBankRecon.getDepositInTransit");
    return reconFigure(QStringLiteral("sp_ReconDepositInTransit"), Period, GlBank);
    ORL_RAISES;
}

void clsBankRecon::RefreshBookAdjustments()
{
    ORL_PROC("clsBankRecon.RefreshBookAdjustments");
    // The whole list is replaced by what the procedure returns, so items added or removed in
    // memory since are not kept.
    Adjustments.Clear();
    const QDate end = module1::GetPeriodEndDate(Period);
    orl::db::Recordset rs = reconDb().Call(QStringLiteral("sp_ReconBookAdjustments"), {Period, GlBank});
    for (; !rs.eof(); rs.MoveNext())
        Adjustments.Add(Period, GlBank, rs.text(QStringLiteral("Batch")), rs.money(QStringLiteral("Amount")), end,
                        rs.text(QStringLiteral("Particular")));
    ORL_RAISES;
}

void clsBankRecon::SaveBankReconAuditLog(const QString &glBank, const QString &period)
{
    // "Created" only when this account and period had no row before.
    orl::db::Recordset rs = reconDb().Open(QStringLiteral("SELECT COUNT(*) AS BankReconCount FROM BANKRECON "
                                                     "WHERE GLBank = ? AND Period = ?"),
                                      {glBank, period});
    const bool stored = rs.Fields(QStringLiteral("BankReconCount")).toInt() > 0;
    const QString action = (stored ? QStringLiteral("Edited Bank Reconcilation | Acct : ")
                                   : QStringLiteral("Created Bank Reconcilation | Acct : ")) +
                           glBank + QStringLiteral(" | Period : ") + period;
    module1::Save_AuditLog_Err(QStringLiteral("CDB"), glBank, period, action);
}

QString clsBankRecon::Save()
{
    ORL_PROC("clsBankRecon.Save");
    // Worked out before the transaction opens, so an overflow stops the save before anything is
    // written.
    const Money total = Adjustments.Total();
    orl::db::Transaction tx(reconDb());
    // Another workstation may have saved this month since it was shown here;
    // its figures are not overwritten unseen.
    if (storedStamp() != seenStamp_)
        return QStringLiteral("The reconciliation of this account and month was saved on another workstation "
                              "since it was shown here. Close the window and open it again to see it.");
    // Whoever saves is the last editor, whoever saved before.
    LastEditedBy = module1::EmployeeCode;
    // Must come before the row is written: afterwards the count would find the new row and a first
    // save would be logged as "Edited".
    SaveBankReconAuditLog(GlBank, Period);
    reconDb().Call(QStringLiteral("sp_Insert_BankRecon"),
              {Period, GlBank, QVariant::fromValue(BalancePerBook), QVariant::fromValue(BalancePerBank),
               QVariant::fromValue(OutstandingCheck), QVariant::fromValue(DepositInTransit),
               QVariant::fromValue(PreviousBalancePerBook), QVariant::fromValue(Disbursements),
               QVariant::fromValue(total), ReportDate.isValid() ? QVariant(ReportDate.toString(kRecordIso)) : QVariant(),
               LastEditedBy});
    Adjustments.Save(Period, GlBank);
    // Read back because the save time is not among the values passed above, and inside the
    // transaction so that it is the stamp of this very save.
    const QString stamp = storedStamp();
    tx.commit();
    // Set only after the commit: if that fails, the record keeps the stamp it had seen before.
    seenStamp_ = stamp;
    return QString();
    ORL_RAISES;
}
