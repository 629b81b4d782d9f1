#pragma once
// The vendor (payee) record and its lookup: an exact vendor code, or the
// vendor listing over the code and the names that start with the typed text.
// A doctor-class vendor hands out its first linked hospital doctor's names,
// rates and TIN, a class "A" vendor its first linked inventory supplier's
// address, contact and TIN; the links are read at the first such read after
// a fill and kept until the next.
#include <QString>
#include <memory>

class clsTaxCode;
class clsDoctorsHIS;
class clsSuppliersHIS;

namespace orl::db {
class Recordset;
}

class clsVendor {
public:
    clsVendor();
    ~clsVendor();
    clsVendor(const clsVendor &) = delete;
    clsVendor &operator=(const clsVendor &) = delete;

    // True with one vendor found or chosen (the record then holds it); false
    // when nothing matched ("Item does not exists.") or the listing was
    // closed, the record unchanged. The text is used as typed; an empty class
    // searches every class. Found is left as it was.
    bool Validate(const QString &criteria, const QString &vendorClass);
    // The vendor of exactly this code, of any class, active or not; Found
    // tells, and the record keeps its values when nothing is found.
    void Search(const QString &vendorID);

    bool Found = false;
    QString VendorID, Company, Phone, VAT, City, Province, ZipCode, Fax;
    QString ClassificationID;   // VEND.Class
    QString WithholdingTax;     // VEND.WTax
    QString ATC;
    qint16 APType = 0, APTerm = 0;
    double INRate = 0;          // percent
    bool Active = false;

    // The values a linked record may stand in for.
    QString Address1() const;
    QString Address2() const;
    QString Contact() const;
    // Without dashes.
    QString TIN() const;
    QString LastName() const;
    QString FirstName() const;
    QString MiddleName() const;
    double VatRate() const;     // percent
    double WTXRate() const;     // percent
    // The vendor's own values, as stored.
    void setAddress1(const QString &v) { addr1_ = v; }
    void setAddress2(const QString &v) { addr2_ = v; }
    void setContact(const QString &v) { contact_ = v; }
    void setTIN(const QString &v) { tin_ = v; }
    void setLastName(const QString &v) { lastName_ = v; }
    void setFirstName(const QString &v) { firstName_ = v; }
    void setMiddleName(const QString &v) { middleName_ = v; }
    void setVatRate(double v) { vatRate_ = v; }
    void setWTXRate(double v) { wtxRate_ = v; }

    // The withholding-tax code of ATC, looked up again when ATC changed; the
    // same object on every read.
    clsTaxCode &TaxCode();
    void setTaxCode(std::shared_ptr<clsTaxCode> code);

private:
    bool fill(const orl::db::Recordset &rs, bool fromLookup);
    bool isDoctor() const;
    bool isSupplier() const;
    clsDoctorsHIS &doctors() const;
    clsSuppliersHIS &suppliers() const;

    QString addr1_, addr2_, contact_, tin_, lastName_, firstName_, middleName_;
    double vatRate_ = 0, wtxRate_ = 0;
    mutable std::unique_ptr<clsDoctorsHIS> doctors_;
    mutable std::unique_ptr<clsSuppliersHIS> suppliers_;
    std::shared_ptr<clsTaxCode> taxCode_;
};
