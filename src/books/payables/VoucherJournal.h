#pragma once
// The journal of the AP voucher windows: its grid (code, department,
// description, debit, credit, and the hidden subsidiary flag and account
// title), the lines summed by account before they are shown, the checks of
// its lines and the counters a new voucher moves.
#include "books/payables/clsJournalEntry.h"
#include "platform/base/Money.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class clsAccount;
class ctlGrid;

namespace payables {

enum JournalColumn : qint16 {
    journalCode = 1, journalDept, journalDesc, journalDebit, journalCredit, journalSub, journalTitle
};
// Eight columns with their widths and captions; what is locked or filtered
// is each window's own.
void setUpJournalGrid(ctlGrid *grid);
// The grid back to one empty line, its cells from `firstColumn` on cleared.
void clearGrid(ctlGrid *grid, qint16 firstColumn = 1);
// A saved line shown in `row` (the grid grows to it), with the subsidiary
// flag and title the chart gives its account (empty for one no longer there).
void showJournalLine(ctlGrid *grid, qint16 row, const QString &code, const QString &dept, const QString &description,
                     orl::Money debit, orl::Money credit);
// The account typed into the current cell of a journal grid, as its check
// accepts it, with its title in `descColumn` of the row; false, after the
// check's own message, for no account of the chart.
bool acceptAccountCell(ctlGrid *grid, qint16 descColumn, clsAccount &account);
// False, after one box naming the line, when a line has an amount and no
// account.
bool accountsNamed(const ctlGrid *grid);
// False, after one box naming the account, when a line on an account kept by
// department names none.
bool departmentsNamed(const ctlGrid *grid);

// Journal lines summed by a key, in the order the keys first came; keys are
// compared exactly and the empty key is one of them.
class JournalAccumulator {
public:
    clsJournalEntry *find(const QString &key);
    clsJournalEntry &add(const QString &key);
    std::vector<std::pair<QString, clsJournalEntry>> &items() { return items_; }
    // A credit to `code`, the line named as the chart names the account.
    void addCredit(const QString &code, orl::Money credit);
    // A debit to the account and department, keyed by both.
    void addDebit(const QString &code, const QString &dept, orl::Money debit);
    // What a purchase line brings to its location's line under `key`: the
    // first one names the account, department and input-tax account.
    void addLocation(const QString &key, const QString &code, const QString &dept, orl::Money debit,
                     orl::Money discount, orl::Money vat, const QString &inputTaxCode, orl::Money donation);

private:
    std::vector<std::pair<QString, clsJournalEntry>> items_;
};

// What made a line of an AP voucher's journal: the user, or the voucher form
// itself (a withholding credit, an advance applied, the payable). The save
// marks each line with it (APDT.LineKind); a reopened voucher tells its
// automatic lines by that mark alone.
enum class LineKind { Typed, Withholding, Advance, Payable };
// The mark a line of the kind carries (Null for a typed one), and the kind a
// mark names.
QVariant lineKindMark(LineKind kind);
LineKind lineKindOf(const QString &mark);
// Inside the save: one APDT line (sp_Insert_APDT), marked with its kind.
void writeJournalLine(const QString &voucher, const QString &code, const QString &dept, const QString &description,
                      orl::Money debit, orl::Money credit, const QString &period, qint64 seq, LineKind kind);
// Inside the save, once the voucher's journal, invoice, withholding and
// advance rows are written: the refusal when an automatic credit differs
// from what those rows hold (the withholding credited to each account from
// the withholding rows of the lines on it, each advance's account from the
// advances applied, the payable from the voucher's amount); empty when they
// agree, or when no line of the journal is marked (no voucher form made it).
QString automaticCreditsRefusal(const QString &voucher);

// A new voucher numbered with digits only moves SYS.Voucher, and under the
// highest-plus-one numbers its period's PERIODS.APVoucher, to its number.
void moveVoucherCounters(const QString &voucher, const QString &period);

} // namespace payables
