/*
 * Finds a vendor, copies its row into the record and answers some reads from a linked hospital
 * doctor or inventory supplier instead. Validate and Search both end in fill, which also drops the
 * cached links, so the next getter that needs them queries for the new VendorID. The vendor's
 * class decides which link a getter consults, and without a linked record the stored value is
 * returned. The tax code is cached apart from this: TaxCode compares it with ATC at each read, so
 * fill need not reset it.
 */
#include "records/clsVendor.h"

#include "controls/frmSearchVend.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "records/LookupProtocol.h"
#include "records/clsDoctorsHIS.h"
#include "records/clsSuppliersHIS.h"
#include "records/clsTaxCode.h"

namespace {
// Builds a quoted SQL literal with inner quotes doubled: O'Brien becomes 'O''Brien', and an empty
// text becomes ''.
QString vendorQuoted(const QString &v)
{
    QString q = v;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// Works on its own copy, so the stored TIN keeps its dashes: 123-456-789 comes back as 123456789.
QString vendorNoDashes(QString tin)
{
    return tin.remove(u'-');
}

double vendorRate(const orl::db::Recordset &rs, const char *column)
{
    const orl::db::Field f = rs.Fields(QString::fromLatin1(column));
    return f.IsNull() ? 0 : f.toDouble();
}

// The column's value must fit 16 bits, -32768 to 32767, because the cast does not check it.
qint16 vendorSmall(const orl::db::Recordset &rs, const char *column)
{
    const orl::db::Field f = rs.Fields(QString::fromLatin1(column));
    return f.IsNull() ? 0 : qint16(f.toInt());
}
} // namespace

// Constructor and destructor are defined here, where clsDoctorsHIS and clsSuppliersHIS are
// complete types; the header only declares them, and a unique_ptr cannot delete an incomplete
// type.
clsVendor::clsVendor() = default;
clsVendor::~clsVendor() = default;

bool clsVendor::Validate(const QString &criteria, const QString &vendorClass)
{
    ORL_PROC("clsVendor.Validate");
    orl::db::Connection &cn = *module1::Connection;
    auto mode = [&](const char *m, const QString &text) {
        return cn.Call(QStringLiteral("sp_Search_Vend"), {QString::fromLatin1(m), text, vendorClass});
    };
    // The exact and count modes pass the class as an argument. The listing is handed over as
    // command text, so the class is quoted into it: for "C" the text is sp_Search_Vend
    // '0','##','C'.
    return orl::controls::RunLookup(
        criteria, {[&](const QString &code) { return mode("1", code); },
                   [&](const QString &text) { return orl::controls::RecCount(mode("2", text)); },
                   &orl::controls::listingOf<frmSearchVend>,
                   vendorClass == QStringLiteral("C") ? QStringLiteral("Disbursing Officers") : QStringLiteral("Vendors"),
                   QStringLiteral("sp_Search_Vend '0','##',") + vendorQuoted(vendorClass),
                   [this](const orl::db::Recordset &rs) { return fill(rs, true); }});
    ORL_RAISES;
}

void clsVendor::Search(const QString &vendorID)
{
    ORL_PROC("clsVendor.Search");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT VendorID, Company, Addr1, Addr2, Phone, VAT, City, PROV, ZIP, TIN, Contact, Fax, Class, "
                       "WTax, LastName, FirstName, MiddleName, Active, APType, APTerm, WTXRate, VatRate, INRate, ATC "
                       "FROM VEND WHERE VendorID = ?"),
        {vendorID});
    Found = fill(rs, false);
    ORL_RAISES;
}

// A Null number reads as 0; a Null active flag as false from the lookup, and
// leaves the flag as it was from Search.
bool clsVendor::fill(const orl::db::Recordset &rs, bool fromLookup)
{
    // Leaving before the first assignment keeps the former vendor whole on a miss, its cached
    // links included.
    if (rs.eof())
        return false;
    VendorID = rs.text(QStringLiteral("VendorID"));
    Company = rs.text(QStringLiteral("Company"));
    addr1_ = rs.text(QStringLiteral("Addr1"));
    addr2_ = rs.text(QStringLiteral("Addr2"));
    Phone = rs.text(QStringLiteral("Phone"));
    VAT = rs.text(QStringLiteral("VAT"));
    City = rs.text(QStringLiteral("City"));
    Province = rs.text(QStringLiteral("PROV"));
    ZipCode = rs.text(QStringLiteral("ZIP"));
    tin_ = rs.text(QStringLiteral("TIN"));
    contact_ = rs.text(QStringLiteral("Contact"));
    Fax = rs.text(QStringLiteral("Fax"));
    ClassificationID = rs.text(QStringLiteral("Class"));
    WithholdingTax = rs.text(QStringLiteral("WTax"));
    lastName_ = rs.text(QStringLiteral("LastName"));
    firstName_ = rs.text(QStringLiteral("FirstName"));
    middleName_ = rs.text(QStringLiteral("MiddleName"));
    const orl::db::Field active = rs.Fields(QStringLiteral("Active"));
    if (!active.IsNull())
        Active = active.toBool();
    else if (fromLookup)
        Active = false;
    APType = vendorSmall(rs, "APType");
    APTerm = vendorSmall(rs, "APTerm");
    wtxRate_ = vendorRate(rs, "WTXRate");
    vatRate_ = vendorRate(rs, "VatRate");
    INRate = vendorRate(rs, "INRate");
    ATC = rs.text(QStringLiteral("ATC"));
    // The links were read for the previous VendorID. Nothing else drops them, so assigning
    // VendorID directly does not bring a fresh read.
    doctors_.reset();
    suppliers_.reset();
    return true;
}

// The doctors' class is a setting, read at each call rather than kept with the vendor.
bool clsVendor::isDoctor() const
{
    return ClassificationID == module1::Parameters().DoctorVendClass();
}

bool clsVendor::isSupplier() const
{
    return ClassificationID == QStringLiteral("A");
}

// Loads on first use. The pointer, not the number of doctors, marks the link as read, so a vendor
// without linked doctors is not queried again at every getter.
clsDoctorsHIS &clsVendor::doctors() const
{
    if (!doctors_) {
        doctors_ = std::make_unique<clsDoctorsHIS>();
        doctors_->LoadVendorLink(VendorID);
    }
    return *doctors_;
}

clsSuppliersHIS &clsVendor::suppliers() const
{
    if (!suppliers_) {
        suppliers_ = std::make_unique<clsSuppliersHIS>();
        suppliers_->LoadVendorLink(VendorID);
    }
    return *suppliers_;
}

// The take-over getters: the first linked record's value, whatever it
// holds, while there is one; the vendor's own otherwise.
#define VENDOR_DOCTOR_GETTER(name, own, field)                                 \
    ORL_PROC("clsVendor." name);                                               \
    if (!isDoctor())                                                           \
        return own;                                                            \
    clsDoctorsHIS &ds = doctors();                         \
    return ds.Count() > 0 ? ds.Item(1).field : own;                            \
    ORL_RAISES;

// An empty field of the linked supplier still wins: with addr1_ "Main St" and a first supplier
// whose Address1 is empty, Address1() returns "". The vendor's own value comes back only for
// another class or when no supplier is linked.
#define VENDOR_SUPPLIER_GETTER(name, own, field)                               \
    ORL_PROC("clsVendor." name);                                               \
    if (!isSupplier())                                                         \
        return own;                                                            \
    clsSuppliersHIS &ss = suppliers();                     \
    return ss.Count() > 0 ? ss.Item(1).field : own;                            \
    ORL_RAISES;

QString clsVendor::LastName() const { VENDOR_DOCTOR_GETTER("LastName", lastName_, LastName) }
QString clsVendor::FirstName() const { VENDOR_DOCTOR_GETTER("FirstName", firstName_, FirstName) }
QString clsVendor::MiddleName() const { VENDOR_DOCTOR_GETTER("MiddleName", middleName_, MiddleName) }
// The doctor's VAT field is a rate and stands in for vatRate_; the vendor's public VAT property is
// a text from another column and plays no part.
double clsVendor::VatRate() const { VENDOR_DOCTOR_GETTER("VatRate", vatRate_, VAT) }
double clsVendor::WTXRate() const { VENDOR_DOCTOR_GETTER("WTXRate", wtxRate_, WithholdingTax) }
QString clsVendor::Address1() const { VENDOR_SUPPLIER_GETTER("Address1", addr1_, Address1) }
QString clsVendor::Address2() const { VENDOR_SUPPLIER_GETTER("Address2", addr2_, Address2) }
QString clsVendor::Contact() const { VENDOR_SUPPLIER_GETTER("Contact", contact_, ContactPerson) }

#undef VENDOR_DOCTOR_GETTER
#undef VENDOR_SUPPLIER_GETTER

// Class "A" is asked first: a supplier never takes a doctor's TIN, even when
// the settings name "A" as the doctors' class.
QString clsVendor::TIN() const
{
    ORL_PROC("clsVendor.TIN");
    const QString own = vendorNoDashes(tin_);
    if (isSupplier()) {
        clsSuppliersHIS &ss = suppliers();
        if (ss.Count() > 0) {
            const QString theirs = vendorNoDashes(ss.Item(1).TIN);
            // Unlike the address getters, an empty supplier TIN gives way to the vendor's own. The
            // dashes go first, so a TIN of "--" counts as empty too.
            if (!theirs.isEmpty())
                return theirs;
        }
        return own;
    }
    if (isDoctor()) {
        clsDoctorsHIS &ds = doctors();
        // A linked doctor's TIN is returned even when it is empty, without the fallback that
        // suppliers have.
        if (ds.Count() > 0)
            return vendorNoDashes(ds.Item(1).TinNum);
    }
    return own;
    ORL_RAISES;
}

clsTaxCode &clsVendor::TaxCode()
{
    if (!taxCode_)
        taxCode_ = std::make_shared<clsTaxCode>();
    // A new object has an empty code, so an empty ATC causes no query. An ATC that is not on file
    // never matches and is searched again at each read; Found is then false and the other values
    // are not those of ATC.
    if (taxCode_->TaxCode != ATC)
        taxCode_->Search(ATC);
    return *taxCode_;
}

// The object is shared with the caller, and TaxCode() refills it when its code differs from ATC.
// After a null pointer the next read creates a new one.
void clsVendor::setTaxCode(std::shared_ptr<clsTaxCode> code)
{
    taxCode_ = std::move(code);
}
