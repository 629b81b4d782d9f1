#pragma once
// The header of one purchase document, whichever system it comes from: the
// supplier, invoice, location, terms, linked vendor, tax codes and
// particulars the suppliers' voucher reads, its amount lines, and the stamp
// that marks it as taken up by a voucher.
//
// Load starts from an empty header and raises when the number names no
// document, so a header never keeps another document's values. MarkAsPaid
// writes the voucher number once: one update that changes exactly one row,
// where the document's Voucher is Null or empty; otherwise it raises the
// "already processed" error and the first stamp stays.
#include "platform/base/Money.h"
#include "purchases/IInvReferences.h"

#include <QDate>
#include <QString>
#include <memory>

namespace orl::db {
class Connection;
}
class clsInvLocation;
class clsSupplier;

class IInvHeader {
public:
    IInvHeader();
    virtual ~IInvHeader();
    IInvHeader(const IInvHeader &) = delete;
    IInvHeader &operator=(const IInvHeader &) = delete;

    QString RecordNumber;     // set by Load only when the document was found
    QString SupplierID;
    QString SupplierName;
    QString SummaryCode;      // "PU" receiving report or delivery, "RS" return
    QString TransNum;         // for a return "CM/" and its transaction number
    QDate InvoiceDate;        // invalid when the source has none
    QString PONumber;
    QString RRNumber;
    QString LocationID;
    QString LocationName;
    qint32 PUID = 0;
    qint32 TermsID = 0;       // -1 when the source has none
    orl::Money Amount;
    QString Description;
    QString VendorID;
    QString ATC;
    QString CstCtr;
    QString InputTaxCode;

    // The document's lines: read on the first use, after the header was
    // loaded with another document, and at every use while there are none.
    IInvReferences &References();
    void setReferences(std::shared_ptr<IInvReferences> references) { references_ = std::move(references); }

    virtual void Load(orl::db::Connection &conn, const QString &recordNumber) = 0;
    virtual void MarkAsPaid(orl::db::Connection &conn, const QString &voucher) = 0;
    // The voucher that holds the document now (empty while none does), read
    // again, so that a save can see what another workstation stamped since
    // the document was loaded.
    virtual QString CurrentVoucher(orl::db::Connection &conn) const = 0;

    // Looked up again when the header's LocationID or SupplierID differs
    // from the object's.
    clsInvLocation &Location();
    clsSupplier &Supplier();

protected:
    virtual std::shared_ptr<IInvReferences> makeReferences() const = 0;
    // Back to the values of a new header.
    void reset();

private:
    std::shared_ptr<IInvReferences> references_;
    std::shared_ptr<clsInvLocation> location_;
    std::shared_ptr<clsSupplier> supplier_;
};
