#include "records/clsBank.h"

#include "controls/frmSearch.h"
#include "records/LookupProtocol.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"

namespace {
const QString kById = QStringLiteral("select BankId, Description, Acct, Status, CheckNo, ChkReportName "
                                     "from BANK where BankId = ?");

// The id a typed text names: a number as typed (blanks around it allowed),
// nothing for any other text.
bool numericId(const QString &text, double &id)
{
    bool ok = false;
    id = text.trimmed().toDouble(&ok);
    return ok;
}

orl::db::Recordset byId(const QVariant &id)
{
    return module1::Connection->Open(kById, {id});
}
} // namespace

bool clsBank::copyRow(const orl::db::Recordset &rs)
{
    if (rs.eof())
        return false;
    BankId = qint16(rs.Fields(QStringLiteral("BankId")).toInt());
    Description = rs.text(QStringLiteral("Description"));
    AccountCode = rs.text(QStringLiteral("Acct"));
    CheckNum = rs.Fields(QStringLiteral("CheckNo")).toInt();
    Status = rs.text(QStringLiteral("Status"));
    ChkReportName = rs.text(QStringLiteral("ChkReportName"));
    orl::db::Recordset last =
        module1::Connection->Open(QStringLiteral("select dbo.fn_GetLastIssuedCheck(?) as LastCheck"), {int(BankId)});
    LastIssuedCheck = last.eof() ? 0 : last.Fields(0).toInt();
    return true;
}

bool clsBank::Validate(const QString &criteria)
{
    ORL_PROC("clsBank.Validate");
    return orl::controls::RunLookup(criteria, {
        [](const QString &code) {
            double id = 0;
            return numericId(code, id) ? byId(id) : orl::db::Recordset();
        },
        [](const QString &text) {
            return orl::controls::RecCount(module1::Connection->Open(
                QStringLiteral("select count(*) as RecCount from BANK where Description like ?"),
                {text + QStringLiteral("%")}));
        },
        &frmSearch::Default(), QStringLiteral("Bank Accounts"),
        QStringLiteral("select Description, BankId as Code from BANK "
                       "where Status = 'A' and Description like '##%' order by Description"),
        [this](const orl::db::Recordset &rs) { return copyRow(rs); }});
    ORL_RAISES;
}

void clsBank::Search(const QString &criteria)
{
    ORL_PROC("clsBank.Search");
    double id = -1;
    if (!numericId(criteria, id))
        id = -1;
    orl::db::Recordset rs = byId(id);
    Found = rs.RecordCount() == 1;
    if (Found)
        copyRow(rs);
    ORL_RAISES;
}
