#include "records/clsVendor.h"
#include "controls/frmSearchVend.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Seam.h"

namespace {
QString quoted(const QString &v)
{
    QString q = v;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}
} // namespace

bool clsVendor::Validate(QString &criteria, QString &vendorClass)
{
    ORL_PROC("clsVendor.Validate");
    orl::db::Connection &cn = *module1::Connection;
    orl::db::Recordset exact = cn.Call(QStringLiteral("sp_Search_Vend"), {QStringLiteral("1"), criteria, vendorClass});
    if (exact.RecordCount() == 1) {
        Search(exact.text(QStringLiteral("VendorID")));
        return true;
    }
    orl::db::Recordset count = cn.Call(QStringLiteral("sp_Search_Vend"), {QStringLiteral("2"), criteria, vendorClass});
    if (count.eof() || count.Fields(QStringLiteral("RecCount")).toInt() == 0) {
        orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    frmSearchVend &listing = frmSearchVend::Default();
    listing.SearchCaption = vendorClass == QStringLiteral("C") ? QStringLiteral("Disbursing Officers")
                                                                : QStringLiteral("Vendors");
    listing.Criteria = criteria;
    listing.Query = QStringLiteral("sp_Search_Vend '0','##',") + quoted(vendorClass);
    if (!listing.Show())
        return false;
    Search(listing.ResultCode);
    return Found;
    ORL_RAISES;
}

void clsVendor::Search(const QString &vendorID)
{
    ORL_PROC("clsVendor.Search");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT VendorID, Company, Addr1, Addr2, City, TIN, Class FROM VEND WHERE VendorID = ?"),
        {vendorID});
    Found = !rs.eof();
    if (Found) {
        VendorID = rs.text(QStringLiteral("VendorID"));
        Company = rs.text(QStringLiteral("Company"));
        Addr1 = rs.text(QStringLiteral("Addr1"));
        Addr2 = rs.text(QStringLiteral("Addr2"));
        City = rs.text(QStringLiteral("City"));
        TIN = rs.text(QStringLiteral("TIN"));
        Class = rs.text(QStringLiteral("Class"));
    }
    ORL_RAISES;
}
