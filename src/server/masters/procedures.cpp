// The chart of accounts' stand-in procedures: loading and saving accounts,
// their vendor link, groups, classifications and equity figures, and the
// checks that keep an account or group the books still use from going.
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/CodeColumns.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;

const ProcedureDef loadAcct("sp_Load_Acct", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_Load_Acct");
    return cn.Open(QStringLiteral("select a.Code, a.Description, a.GLGroup, g.Description as GLDescription, "
                                  "a.Mast_Dept, a.Classification, v.VendorID, v.Company, a.Subsidiary, "
                                  "a.DefaultDept, "
                                  "(select c.Description from CSTCTR c where c.CstCtr = a.DefaultDept) "
                                  "as DefaultDeptDesc, a.IsAPAccount "
                                      "from ACCTCODE a left join GLGROUP g on g.GLGroup = a.GLGroup "
                                      "left join ACCTVEND l on l.Acct = a.Code "
                                      "left join VEND v on v.VendorID = l.VendorID "
                                      "where a.Code = ?"),
                   {a.text(0)});
});

// Type and class of a new or changed account come from its group, since the
// dialog sends neither: a sub-group without its own carries its main group's.
// Asset and liability classes other than current are non-current.
void typeAndClass(Connection &cn, const QString &group, QString &type, QString &cls)
{
    Recordset g = cn.Open(QStringLiteral("select g.Type, g.Class, m.Type as MType, m.Class as MClass from GLGROUP g "
                                         "left join GLGROUP m on m.GLGroup = g.MainGroup and coalesce(g.MainGroup, '') <> '' "
                                         "where g.GLGroup = ?"),
                          {group});
    if (g.eof())
        return;
    type = g.text(QStringLiteral("Type")).trimmed();
    cls = g.text(QStringLiteral("Class")).trimmed();
    if (type.isEmpty()) {
        type = g.text(QStringLiteral("MType")).trimmed();
        cls = g.text(QStringLiteral("MClass")).trimmed();
    }
    if ((type == QStringLiteral("AS") || type == QStringLiteral("LI")) && cls != QStringLiteral("C"))
        cls = QStringLiteral("O");
    if (type == QStringLiteral("EQ"))
        cls.clear();
}

// code, description, (unused), (unused), budget category, "MAS" or "", group,
// subsidiary position ("0", "1", "-1"), default dept [, classification] [, AP flag].
// Eleven values: classification then flag; ten: whichever setting is on,
// told apart by the value (the flag is a bare 0 or 1).
const ProcedureDef updateAcctCode("sp_Update_AcctCode", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {9, 10, 11}, "sp_Update_AcctCode");
    const QString code = a.text(0);
    const QString group = a.text(6);
    QString type, cls;
    typeAndClass(cn, group, type, cls);
    const qint64 sub = a.integer(7) == 1 ? 1 : 0;
    QVariant classification;
    QVariant apFlag;
    bool hasClass = false, hasFlag = false;
    if (a.size() == 11) {
        classification = a.text(9);
        apFlag = a.integer(10) != 0 ? 1 : 0;
        hasClass = hasFlag = true;
    } else if (a.size() == 10) {
        const QVariant &v = a.at(9);
        if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray || v.isNull()) {
            classification = a.text(9);
            hasClass = true;
        } else {
            apFlag = a.integer(9) != 0 ? 1 : 0;
            hasFlag = true;
        }
    }
    Recordset old = cn.Open(QStringLiteral("select Type, Class, Classification, IsAPAccount from ACCTCODE where Code = ?"),
                            {code});
    if (type.isEmpty() && !old.eof()) {
        type = old.text(QStringLiteral("Type"));
        cls = old.text(QStringLiteral("Class"));
    }
    if (!hasClass)
        classification = old.eof() ? QVariant() : old.Fields(QStringLiteral("Classification")).Value();
    if (!hasFlag)
        apFlag = old.eof() ? 0 : old.Fields(QStringLiteral("IsAPAccount")).toInt();
    const QVariantList values{a.text(1), type, cls, a.text(4), a.text(5), group, sub, a.text(8),
                              textOrNull(classification.toString()), apFlag};
    if (old.eof()) {
        QVariantList p{code};
        p.append(values);
        cn.Execute(QStringLiteral("insert into ACCTCODE (Code, Description, Type, Class, BdgtCat, Mast_Dept, GLGroup, "
                                  "Subsidiary, DefaultDept, Classification, IsAPAccount) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   p);
    } else {
        QVariantList p = values;
        p << code;
        cn.Execute(QStringLiteral("update ACCTCODE set Description = ?, Type = ?, Class = ?, BdgtCat = ?, Mast_Dept = ?, "
                                  "GLGroup = ?, Subsidiary = ?, DefaultDept = ?, Classification = ?, IsAPAccount = ? "
                                  "where Code = ?"),
                   p);
    }
    return Recordset();
});

const ProcedureDef updateAcctVend("sp_Update_AcctVend", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {2}, "sp_Update_AcctVend");
    const QString code = a.text(0);
    const QString vendor = a.trimmed(1);
    cn.Execute(QStringLiteral("delete from ACCTVEND where Acct = ?"), {code});
    if (!vendor.isEmpty())
        cn.Execute(QStringLiteral("insert into ACCTVEND (Acct, VendorID) values (?, ?)"), {code, vendor});
    return Recordset();
});

// Only links of accounts still on file: a deleted account is not offered.
const ProcedureDef loadAcctVend("sp_Load_AcctVend", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {0}, "sp_Load_AcctVend");
    return cn.Open(QStringLiteral("select a.Description, l.Acct, l.VendorID from ACCTVEND l "
                                  "join ACCTCODE a on a.Code = l.Acct order by a.Description"));
});

// One row per declared column that still names the account: lines of the
// books, the ledger and its balances and budgets, banks, vendors, payable
// and tax codes, the hospital's links and the posting accounts of the settings.
const ProcedureDef verifyAcct("sp_VerifyAcct", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_VerifyAcct");
    return orl::server::codeUses(cn, orl::server::CodeKind::Account, a.trimmed(0));
});

// code, description, main group, type, class: one row of the code afterwards.
const ProcedureDef updateGLGroup("sp_Update_GLGroup", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {5}, "sp_Update_GLGroup");
    cn.Execute(QStringLiteral("insert into GLGROUP (GLGroup, Description, MainGroup, Type, Class) values (?, ?, ?, ?, ?) "
                              "on conflict (GLGroup) do update set Description = excluded.Description, "
                              "MainGroup = excluded.MainGroup, Type = excluded.Type, Class = excluded.Class"),
               {a.text(0), a.text(1), a.text(2), a.text(3), a.text(4)});
    // The accounts that take their type and class from the group (its own,
    // and those of its sub-groups without a type of their own) follow it in
    // the same save, not at their next save for whatever reason.
    Recordset groups = cn.Open(QStringLiteral("select GLGroup from GLGROUP where GLGroup = ? "
                                              "or (MainGroup = ? and coalesce(Type, '') = '')"),
                               {a.text(0), a.text(0)});
    for (; !groups.eof(); groups.MoveNext()) {
        const QString group = groups.text(QStringLiteral("GLGroup"));
        QString type, cls;
        typeAndClass(cn, group, type, cls);
        if (!type.isEmpty())
            cn.Execute(QStringLiteral("update ACCTCODE set Type = ?, Class = ? where GLGroup = ?"), {type, cls, group});
    }
    return Recordset();
});

// A group is in use while an account or a sub-group names it, or the
// settings hold it as the cash-in-bank group.
const ProcedureDef verifyGLGroup("sp_VerifyGLGroup", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_VerifyGLGroup");
    const QString code = a.trimmed(0);
    return cn.Open(QStringLiteral("select 'ACCTCODE' as UsedIn from ACCTCODE where GLGroup = ? "
                                  "union all select 'GLGROUP' from GLGROUP where MainGroup = ? "
                                  "union all select 'SYS.CashInBank' from SYS where CashInBank = ?"),
                   {code, code, code});
});

const ProcedureDef updateAcctClass("sp_Update_AcctClass", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {3}, "sp_Update_AcctClass");
    cn.Execute(QStringLiteral("insert into AcctCodeClass (ClassID, Classification, Status) values (?, ?, ?) "
                              "on conflict (ClassID) do update set Classification = excluded.Classification, "
                              "Status = excluded.Status"),
               {a.text(0), a.text(1), a.trimmed(2) == QStringLiteral("A") ? QStringLiteral("A") : QStringLiteral("I")});
    return Recordset();
});

// year, then the five figures as "0.00" texts.
const ProcedureDef updateEquity("sp_Update_Equity", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {6}, "sp_Update_Equity");
    QVariantList p{a.text(0)};
    for (int i = 1; i <= 5; ++i)
        p << a.money(i).toDb();
    cn.Execute(QStringLiteral("insert into EQUITY (ReportYear, CapitalStock, Authorized, Issued, Subscribed, Treasury) "
                              "values (?, ?, ?, ?, ?, ?) on conflict (ReportYear) do update set "
                              "CapitalStock = excluded.CapitalStock, Authorized = excluded.Authorized, "
                              "Issued = excluded.Issued, Subscribed = excluded.Subscribed, Treasury = excluded.Treasury"),
               p);
    return Recordset();
});

} // namespace

void orl_register_masters_procedures()
{
    orl::db::Registry::add(loadAcct);
    orl::db::Registry::add(updateAcctCode);
    orl::db::Registry::add(updateAcctVend);
    orl::db::Registry::add(loadAcctVend);
    orl::db::Registry::add(verifyAcct);
    orl::db::Registry::add(updateGLGroup);
    orl::db::Registry::add(verifyGLGroup);
    orl::db::Registry::add(updateAcctClass);
    orl::db::Registry::add(updateEquity);
}
