#include "records/clsCostCenter.h"

#include "controls/frmSearch.h"
#include "records/LookupProtocol.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"

namespace {
const QString kByCode = QStringLiteral("select CstCtr, Description from CSTCTR where CstCtr = ?");
}

bool clsCostCenter::Validate(const QString &criteria)
{
    ORL_PROC("clsCostCenter.Validate");
    orl::db::Connection &cn = *module1::Connection;
    return orl::controls::RunLookup(criteria, {
        [&](const QString &code) { return cn.Open(kByCode, {code}); },
        [&](const QString &text) {
            return orl::controls::RecCount(
                cn.Open(QStringLiteral("select count(*) as RecCount from CSTCTR where Description like ?"),
                        {text + QStringLiteral("%")}));
        },
        &frmSearch::Default(), QStringLiteral("Cost Center"),
        QStringLiteral("select Description, CstCtr as Code from CSTCTR where Description like '##%' order by Description"),
        [this](const orl::db::Recordset &rs) {
            Code = rs.text(QStringLiteral("CstCtr"));
            Description = rs.text(QStringLiteral("Description"));
            return true;
        }});
    ORL_RAISES;
}
