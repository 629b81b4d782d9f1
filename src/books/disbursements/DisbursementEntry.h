#pragma once
// What the disbursement voucher and the debit memo windows do alike: the
// vendor's check, the vouchers-to-pay answer when a vendor has none, the
// particulars of a voucher paid, the account and department cells of a
// journal grid, the vendor box that types in capitals, a new amount to pay
// on a ticked voucher (the voucher relink shares that too), and what a save
// finds another workstation did to the document it edits.
#include <QString>
#include <functional>

class QDateEdit;
class QEvent;
class QLineEdit;
class QObject;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ctlGrid;
class clsAccount;
class clsCDB;
class clsCDBDT;
class clsVendor;
namespace orl::db {
class Connection;
class Recordset;
}

namespace cdbbook {

// The vendor typed in the box, found and active; `askChange`: another vendor
// was loaded, and the user is asked before it is replaced. False after a
// refusal (its message shown).
bool vendorAccepted(clsVendor &vendor, const QString &typed, bool askChange);

// After the vendor's vouchers to pay were listed: with none, the list is
// emptied and, unless the site pays directly (`sw_wDirect`), closed with its
// message. False when the vendor cannot be used.
bool vouchersToPayFound(int listed, QWidget *frame, const std::function<void()> &emptyList);

// "FULL PAYMENT FOR APV NO. " (or "PARTIAL ...") and the voucher, with the
// voucher's payable type when it has one (`rs`: the voucher as
// `sp_Load_AP` gives it).
QString paymentParticular(const QString &voucher, bool partial, const orl::db::Recordset &rs);

// The columns of a list of vouchers to pay with a tick per voucher.
struct TickColumns {
    int tick, balance, toPay, left;
};

// "Change amount to pay" on the ticked row picked in the list: the amount
// typed, when it keeps within the voucher's balance, with what the voucher
// keeps (`ticking` set meanwhile). False when nothing changed.
bool amountToPayChanged(QTreeWidget *list, const TickColumns &c, bool &ticking);

// The journal list of a check voucher window: its headings and widths, the
// twips turned into pixels by `pixels` as the window measures them.
void setJournalList(QTreeWidget *list, const std::function<int(int)> &pixels);
// A voucher line added to that list: its account, department, description
// and amounts, and the account's subsidiary flag and title when it is on file.
QTreeWidgetItem *addJournalRow(QTreeWidget *list, const clsCDBDT &line);

// The boxes of a check voucher window's header.
struct HeaderBoxes {
    QLineEdit *number;
    QDateEdit *date;
    QLineEdit *amount, *particular, *payee, *vendor;
};
// A saved voucher's header shown in them: its printed number where the
// settings use printed numbers, else its own; an unreadable date leaves the
// date box as it was.
void showHeader(const clsCDB &voucher, const HeaderBoxes &boxes);

// The columns of a list of AP vouchers paid.
struct PaidColumns {
    int voucher, toPay, account;
};
// The AP vouchers a check voucher pays, written again under its number: only
// its own links are replaced (a journal batch of the same number keeps its),
// a row paying nothing is left out; `written` follows each link written.
void writeVoucherLinks(orl::db::Connection &cn, const QString &cvNo, const QTreeWidget *list, const PaidColumns &c,
                       const std::function<void(const QTreeWidgetItem *)> &written = {});

// The columns of a journal grid that the account and department cells fill.
struct JournalColumns {
    qint16 code, dept, desc, sub, title;
};

// The account found for the code cell of row `row`: its code in the cell, its
// title as the description, its subsidiary flag and title kept with the line.
void putAccount(ctlGrid &grid, qint16 row, const JournalColumns &c, const clsAccount &account);
// The cost center typed in the department cell: false when it is not on file.
bool departmentAccepted(ctlGrid &grid, qint16 row, const JournalColumns &c);

// A lower-case letter typed in the box goes in as a capital; true when the key
// was taken.
bool typedInCapitals(QLineEdit *box, QObject *watched, QEvent *event);

// What another workstation did to a saved document since it was loaded, from
// its CDB row as the save's transaction reads it (`st`, with Posted and
// Cancelled): "<what><number> was deleted (posted, cancelled) by another
// user. Nothing was saved."; empty when none of these.
QString changedByAnother(const orl::db::Recordset &st, const QString &what, const QString &number);

} // namespace cdbbook
