/*
 * Reads saved vouchers, supplier invoice lines, checks and payment links from the database into
 * objects, and opens the voucher finder. The Load methods copy one row field by field through the
 * apRec helpers, which settle what a Null column does. Linked records are read late: an invoice
 * line fetches its voucher, a voucher its payment links and a link its check when the accessor is
 * called, and the object is kept for later calls. The two collections hold shared pointers in the
 * order added and throw on a duplicate key, an unknown key or a position out of range.
 */
#include "books/payables/clsAP.h"

#include "controls/Formats.h"
#include "controls/frmSearchVoucher.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/db/Recordset.h"

#include <QUuid>

namespace {
// Text fields take "" for Null; every other field keeps its value for Null.
void apRecText(const orl::db::Recordset &rs, const char *name, QString &field)
{
    field = rs.text(QString::fromLatin1(name));
}

// The converter runs only for a value that is not Null, so it needs no Null case of its own. When
// one object is loaded twice, a Null in the second row leaves the first row's value standing.
template <typename T, typename F>
void apRecValue(const orl::db::Recordset &rs, const char *name, T &field, F convert)
{
    const orl::db::Field f = rs.Fields(QString::fromLatin1(name));
    if (!f.IsNull())
        field = convert(f);
}

// Tries three readings in turn. The cut to 19 characters drops fractions of a second: "2024-03-05
// 14:30:00.123" is read as 14:30:00. If the time part cannot be read, the first ten characters
// alone give the start of that day. Text without a date at its front gives an invalid QDateTime,
// which apRecValue still stores.
QDateTime apRecDate(const orl::db::Field &f)
{
    const QString t = f.toString().trimmed();
    QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t.left(19), Qt::ISODate);
    if (!dt.isValid())
        dt = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    return dt;
}

// Amounts are kept in ten-thousandths; the record holds them as numbers.
orl::Money apRecAmount(const orl::db::Field &f) { return f.toMoney(); }
// Any number but 0 counts as true, so 1 and -1 read alike.
bool apRecFlag(const orl::db::Field &f) { return f.toInt() != 0; }


// Since it is marked as not returning, the callers can use it as a guard and go on below it
// without an else. The number lets a catcher tell the cases apart.
[[noreturn]] void apRecCollectionError(qint32 number, const char *text)
{
    throw orl::AppError(number, QStringLiteral("Orlanbrooke"), QString::fromLatin1(text));
}
} // namespace

void clsAP::Load(const QString &voucher)
{
    ORL_PROC("clsAP.Load");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"), {voucher});
    // Leaves before any field is touched, so a missing voucher cannot half overwrite the object.
    if (rs.eof())
        return;
    // Taken from the row and not from the argument; clsInvoice::AP compares this field to decide
    // whether it must read again.
    apRecText(rs, "Voucher", Voucher);
    apRecText(rs, "VendorID", VendorID);
    apRecText(rs, "Payee", Payee);
    apRecValue(rs, "VoucherDate", VoucherDate, apRecDate);
    apRecValue(rs, "DueDate", DueDate, apRecDate);
    apRecValue(rs, "Amount", Amount, apRecAmount);
    apRecValue(rs, "Paid", Paid, apRecAmount);
    apRecValue(rs, "Balance", Balance, apRecAmount);
    apRecText(rs, "Particular", Particular);
    apRecText(rs, "Period", Period);
    apRecValue(rs, "Posted", Posted, apRecFlag);
    apRecText(rs, "Encoder", Encoder);
    apRecValue(rs, "Paidrep", Paidrep, apRecDate);
    apRecValue(rs, "Cancelled", Cancelled, apRecFlag);
    apRecText(rs, "Terms", Terms);
    apRecValue(rs, "Trade", Trade, apRecFlag);
    apRecValue(rs, "Date_Adjusted", Date_Adjusted, apRecDate);
    apRecText(rs, "Batch", Batch);
    apRecText(rs, "TermsID", TermsID);
    apRecValue(rs, "APType", APType, [](const orl::db::Field &f) { return qint16(f.toInt()); });
    apRecText(rs, "Reference", Reference);
    apRecValue(rs, "Others", Others, apRecFlag);
    apRecText(rs, "Acct", Acct);
    apRecValue(rs, "FromRr", FromRr, apRecFlag);
    apRecText(rs, "Dept", Dept);
    apRecText(rs, "LastEdit", LastEdit);
    apRecValue(rs, "TransDate", TransDate, apRecDate);
    apRecValue(rs, "Discount", Discount, apRecAmount);
    apRecValue(rs, "ApprovedDate", ApprovedDate, apRecDate);
    apRecText(rs, "ApprovedBy", ApprovedBy);
    apRecText(rs, "EditRemarks", EditRemarks);
    apRecText(rs, "PostedBy", PostedBy);
    apRecValue(rs, "PostedDate", PostedDate, apRecDate);
    apRecValue(rs, "ID", ID, [](const orl::db::Field &f) { return f.toDouble(); });
    apRecText(rs, "HostName", HostName);
    rs.Close();
    ORL_RAISES;
}

// With ApVoucher "000101" and a new, empty clsAP the numbers differ, so the row is loaded; on the
// next call they agree and no query runs. If no row is found they go on differing, and each call
// queries again. A reload fills the same object, so everyone who holds the pointer sees the
// change.
std::shared_ptr<clsAP> clsInvoice::AP()
{
    if (!ap_)
        ap_ = std::make_shared<clsAP>();
    if (ap_->Voucher != ApVoucher && !ApVoucher.isEmpty())
        ap_->Load(ApVoucher);
    return ap_;
}

// Gives a 0-based index, or -1 for a key not held, while the public positions start at 1. Keys
// that differ only in case are the same key. The search is linear, and Add runs it for each new
// item.
int clsInvoiceCollection::indexOf(const QString &key) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void clsInvoiceCollection::Add(std::shared_ptr<clsInvoice> item, const QString &key)
{
    // Tested before the append, so a refused item leaves the list as it was.
    if (indexOf(key) >= 0)
        apRecCollectionError(457, "This key is already associated with an element of this collection");
    items_.emplace_back(key, std::move(item));
}

void clsInvoiceCollection::Remove(int position)
{
    if (position < 1 || position > Count())
        apRecCollectionError(9, "Subscript out of range");
    // Position 1 is index 0. The items behind move up one place: after position 2 of 3 is removed,
    // the old third item is at 2, so a loop that removes by position should run from the end.
    items_.erase(items_.begin() + (position - 1));
}

void clsInvoiceCollection::Remove(const QString &key)
{
    const int i = indexOf(key);
    if (i < 0)
        apRecCollectionError(5, "Invalid procedure call or argument");
    items_.erase(items_.begin() + i);
}

std::shared_ptr<clsInvoice> clsInvoiceCollection::Item(int position) const
{
    if (position < 1 || position > Count())
        apRecCollectionError(9, "Subscript out of range");
    // Hands out the shared object itself, not a copy; a change made through it shows in the list.
    return items_[size_t(position - 1)].second;
}

std::shared_ptr<clsInvoice> clsInvoiceCollection::Item(const QString &key) const
{
    const int i = indexOf(key);
    if (i < 0)
        apRecCollectionError(5, "Invalid procedure call or argument");
    return items_[size_t(i)].second;
}

void clsInvoiceCollection::SearchVendorLikeInvoice(const QString &vendorID, const QString &invoiceText)
{
    ORL_PROC("clsInvoiceCollection.SearchVendorLikeInvoice");
    // Each search replaces the last one's lines. Clearing comes before the query, so a query that
    // fails leaves the list empty and not filled with old results.
    Clear();
    orl::db::Recordset rs = module1::Connection->Open(
        // The text is bound, never part of the statement; its own % and _ keep
        // their pattern meaning, so that "SI_1" finds SI-1 and SI/1 alike.
        QStringLiteral("SELECT * FROM INVOICE WHERE VendorID = ? AND Invoice LIKE '%' || ? || '%'"),
        {vendorID, invoiceText});
    // Only the number, date, amount, voucher number and key are filled; the other fields of the
    // line keep their defaults. An empty search text makes the pattern '%%', which takes all the
    // vendor's lines that have a number.
    for (; !rs.eof(); rs.MoveNext()) {
        auto line = std::make_shared<clsInvoice>();
        line->Invoice = rs.text(QStringLiteral("Invoice"));
        const orl::db::Field date = rs.Fields(QStringLiteral("InvDate"));
        if (!date.IsNull()) {
            // Only the ten characters of the date are parsed. Text that is no date is kept as it
            // came, so the user still sees what was stored.
            const QDate d = orl::controls::readDate(date.toString().left(10));
            line->InvDate = d.isValid() ? orl::controls::shortDate(d) : date.toString();
        }
        const orl::db::Field amount = rs.Fields(QStringLiteral("Amount"));
        if (!amount.IsNull())
            line->Amount = amount.toMoney();
        line->ApVoucher = rs.text(QStringLiteral("APVoucher"));
        // The invoice number would not do as the key: two rows may carry the same one, and Add
        // would throw on the second.
        line->Key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        Add(line, line->Key);
    }
    rs.Close();
    ORL_RAISES;
}

QString clsAPVoucher::ListAPs()
{
    ORL_PROC("clsAPVoucher.ListAPs");
    frmSearchVoucher &w = frmSearchVoucher::Default();
    w.SearchCaption = QStringLiteral("Accounts Payable Vouchers");
    // The finder is a shared default window, so a criterion left by an earlier use has to be
    // emptied.
    w.Criteria = QString();
    w.Query = QStringLiteral("sp_SearchAP");
    w.Show();
    // Read straight after Show, which therefore has to return only once the user is done with the
    // finder.
    return w.Valid ? w.ResultCode : QString();
    ORL_RAISES;
}

std::shared_ptr<clsAPCDB> clsAP::APCDB()
{
    if (!apcdb_)
        apcdb_ = std::make_shared<clsAPCDB>();
    // Emptiness is the test for "not read yet". A voucher without payments is queried again at
    // each call, and a filled list given through setAPCDB is returned without a query.
    if (apcdb_->Count() == 0)
        apcdb_->LoadByVoucher(Voucher);
    return apcdb_;
}

void clsChecks::Load(const QString &cvNo)
{
    ORL_PROC("clsChecks.Load");
    // Only the first row returned is used, and the query sets no order, so with several checks
    // under one number the server decides which one it is.
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM CHECKS WHERE CVNo = ?"), {cvNo});
    if (rs.eof())
        return;
    auto int16 = [](const orl::db::Field &f) { return qint16(f.toInt()); };
    apRecText(rs, "CVNo", CVNo);
    apRecText(rs, "CheckNo", CheckNo);
    apRecValue(rs, "ChkDate", ChkDate, apRecDate);
    apRecText(rs, "Payee", Payee);
    apRecValue(rs, "Amount", Amount, apRecAmount);
    apRecText(rs, "GlBank", GlBank);
    apRecText(rs, "Period", Period);
    apRecValue(rs, "Posted", Posted, apRecFlag);
    apRecValue(rs, "Cancelled", Cancelled, apRecFlag);
    apRecValue(rs, "Date_Cleared", Date_Cleared, apRecDate);
    apRecText(rs, "ApVoucher", ApVoucher);
    apRecValue(rs, "Date_Adjusted", Date_Adjusted, apRecDate);
    apRecText(rs, "Batch", Batch);
    apRecValue(rs, "BankId", BankId, int16);
    apRecValue(rs, "Date_Prepared", Date_Prepared, apRecDate);
    apRecValue(rs, "CheckId", CheckId, [](const orl::db::Field &f) { return qint32(f.toInt()); });
    apRecValue(rs, "CheckType", CheckType, int16);
    apRecValue(rs, "Released", Released, int16);
    apRecText(rs, "Transfer", Transfer);
    apRecValue(rs, "KeptByCashier", KeptByCashier, apRecFlag);
    apRecValue(rs, "Date_Transfer", Date_Transfer, apRecDate);
    apRecText(rs, "Encoder", Encoder);
    apRecValue(rs, "TransDate", TransDate, apRecDate);
    apRecText(rs, "EditEncoder", EditEncoder);
    apRecValue(rs, "EditTransDate", EditTransDate, apRecDate);
    apRecText(rs, "Cancelled_CvNo", Cancelled_CvNo);
    apRecText(rs, "CvSeries", CvSeries);
    rs.Close();
    ORL_RAISES;
}

std::shared_ptr<clsChecks> clsAPCDBEntry::CheckData()
{
    ORL_PROC("clsAPCDBEntry.CheckData");
    if (!check_)
        check_ = std::make_shared<clsChecks>();
    // Works like clsInvoice::AP: a check handed in through setCheckData is kept if its CVNo
    // matches, and otherwise is filled anew in place.
    if (check_->CVNo != CVNo && !CVNo.isEmpty())
        check_->Load(CVNo);
    return check_;
    ORL_RAISES;
}

int clsAPCDB::indexOf(const QString &key) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void clsAPCDB::Add(std::shared_ptr<clsAPCDBEntry> item, const QString &key)
{
    // The same key rule as in clsInvoiceCollection; the two collections are separate code, so a
    // change to one has to be made in the other as well.
    if (indexOf(key) >= 0)
        apRecCollectionError(457, "This key is already associated with an element of this collection");
    items_.emplace_back(key, std::move(item));
}

void clsAPCDB::Remove(int position)
{
    if (position < 1 || position > Count())
        apRecCollectionError(9, "Subscript out of range");
    items_.erase(items_.begin() + (position - 1));
}

void clsAPCDB::Remove(const QString &key)
{
    const int i = indexOf(key);
    if (i < 0)
        apRecCollectionError(5, "Invalid procedure call or argument");
    items_.erase(items_.begin() + i);
}

std::shared_ptr<clsAPCDBEntry> clsAPCDB::Item(int position) const
{
    if (position < 1 || position > Count())
        apRecCollectionError(9, "Subscript out of range");
    return items_[size_t(position - 1)].second;
}

std::shared_ptr<clsAPCDBEntry> clsAPCDB::Item(const QString &key) const
{
    const int i = indexOf(key);
    if (i < 0)
        apRecCollectionError(5, "Invalid procedure call or argument");
    return items_[size_t(i)].second;
}

// Adds to what is already held and does not clear first. Since each row gets a new key, a second
// call for the same voucher would list its payments twice; clsAP::APCDB calls it only for an empty
// list.
void clsAPCDB::LoadByVoucher(const QString &voucher)
{
    ORL_PROC("clsAPCDB.LoadByVoucher");
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT * FROM APCDB WHERE ApVoucher = ?"), {voucher});
    for (; !rs.eof(); rs.MoveNext()) {
        auto e = std::make_shared<clsAPCDBEntry>();
        apRecText(rs, "ApVoucher", e->ApVoucher);
        apRecText(rs, "CVNo", e->CVNo);
        apRecText(rs, "CvSeries", e->CvSeries);
        apRecText(rs, "Acct", e->Acct);
        apRecValue(rs, "Amt_Paid", e->Amt_Paid, apRecAmount);
        apRecValue(rs, "SeqNo", e->SeqNo, [](const orl::db::Field &f) { return qint16(f.toInt()); });
        e->Key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        Add(e, e->Key);
    }
    rs.Close();
    ORL_RAISES;
}
