#include "records/clsDoctor.h"

#include "controls/frmSearch.h"
#include "records/LookupProtocol.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"

namespace {
// A missing part of the name leaves the rest of it standing.
const QString kName = QStringLiteral("coalesce(LastName, '') || ', ' || coalesce(FirstName, '') || ' ' || "
                                     "coalesce(MiddleName, '')");

QString likeText(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'%', QStringLiteral("\\%"));
    text.replace(u'_', QStringLiteral("\\_"));
    return text;
}
} // namespace

// The statement of a mode. The exact and count statements take the text as a
// bound value; the listing's "##" stands in a quoted literal that the listing
// binds. A last name is matched by its beginning as typed: "%" and "_" typed
// are letters of the name, not patterns.
QString clsDoctor::sp_Search(int mode, const QString &text) const
{
    ORL_PROC("clsDoctor.sp_Search");
    switch (mode) {
    case 0: {
        QString t = text;
        t.replace(u'\'', QStringLiteral("''"));
        return QStringLiteral("select ") + kName +
               QStringLiteral(" as Description, DoctorID as Code from BUILD_FILE..tbCoDoctor where LastName like "
                              "replace(replace(replace('") +
               t + QStringLiteral("', '\\', '\\\\'), '%', '\\%'), '_', '\\_') || '%' ESCAPE '\\' "
                                  "order by LastName, FirstName, MiddleName");
    }
    case 1:
        // The doctor's own vendor column, else the vendor the books link the doctor to.
        return QStringLiteral("select DoctorID, ") + kName +
               QStringLiteral(" as Doctor, coalesce(nullif(VendorID, ''), (select l.VendorID from VENDDOCTOR l where "
                              "l.DoctorID = tbCoDoctor.DoctorID and l.VendorID <> '' limit 1), '') as VendorID "
                              "from BUILD_FILE..tbCoDoctor where DoctorID = ?");
    case 2:
        return QStringLiteral("select count(*) as RecCount from BUILD_FILE..tbCoDoctor where LastName like ? || '%' "
                              "ESCAPE '\\'");
    default:
        return QString();
    }
    ORL_RAISES;
}

bool clsDoctor::copyRow(const orl::db::Recordset &rs)
{
    if (rs.eof())
        return false;
    DoctorID = rs.text(QStringLiteral("DoctorID"));
    Doctor = rs.text(QStringLiteral("Doctor"));
    VendorID = rs.text(QStringLiteral("VendorID"));
    return true;
}

bool clsDoctor::Validate(const QString &criteria)
{
    ORL_PROC("clsDoctor.Validate");
    orl::db::Connection &cn = *module1::Connection;
    return orl::controls::RunLookup(criteria, {
        [&](const QString &code) { return cn.Open(sp_Search(1, code), {code}); },
        [&](const QString &text) { return orl::controls::RecCount(cn.Open(sp_Search(2, text), {likeText(text)})); },
        &orl::controls::listingOf<frmSearch>, QStringLiteral("Doctors"), sp_Search(0, QStringLiteral("##")),
        [this](const orl::db::Recordset &rs) { return copyRow(rs); }});
    ORL_RAISES;
}

void clsDoctor::Search(const QString &criteria)
{
    ORL_PROC("clsDoctor.Search");
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(1, criteria), {criteria});
    Found = rs.RecordCount() == 1;
    if (Found)
        copyRow(rs);
    ORL_RAISES;
}
