/*
 * Finds accounts through one procedure, whose first argument selects the work: 1 reads an exact
 * code, 2 counts, 0 feeds the account listing and 3 the master listing. Direct reads use callMode,
 * while the listings get call text built by sp_Search. Validate sends each text except "MAS"
 * through RunLookup.
 */
#include "records/clsAccount.h"

#include "records/LookupProtocol.h"
#include "controls/frmSearchAcct.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"

namespace {
const QString kProc = QStringLiteral("sp_Search_Acct");

// Quotes a value as an SQL literal: O'B becomes 'O''B'.
QString quotedLiteral(const QString &v)
{
    QString q = v;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}
} // namespace

// The call text of a mode. The connection routes it to the procedure with the
// literals as bound values, so the doubled quotes never become SQL.
QString clsAccount::sp_Search(int mode, const QString &text, const QString &filter) const
{
    ORL_PROC("clsAccount.sp_Search");
    // The text gets its outer quotes here, the filter brings its own from quotedLiteral; with the
    // filter ALL the call ends in ,'ALL'.
    return QStringLiteral("sp_Search_Acct '") + QString::number(mode) + QStringLiteral("','") +
           module1::SQLString(text) + QStringLiteral("',") + quotedLiteral(filter);
    ORL_RAISES;
}

namespace {
orl::db::Recordset callMode(int mode, const QString &text, const QString &filter)
{
    // Trimmed like the quoted form; the value itself is bound.
    return module1::Connection->Call(kProc, {QString::number(mode), module1::ATrim(text), filter});
}
} // namespace

bool clsAccount::copyRow(const orl::db::Recordset &rs)
{
    if (rs.eof())
        return false;
    AccountCode = rs.text(QStringLiteral("Code"));
    AccountTitle = rs.text(QStringLiteral("Description"));
    AccountType = rs.text(QStringLiteral("Type"));
    // These two are not read from the row; resetting them keeps values set for an earlier account
    // from staying beside the new one.
    WithSubCode = 0;
    BudgetClassID.clear();
    Subsidiary = qint16(rs.Fields(QStringLiteral("Subsidiary")).toInt());
    IsBankAcct = rs.Fields(QStringLiteral("IsBankAcct")).toBool();
    AccountClass = rs.text(QStringLiteral("Class"));
    GLGroup = rs.text(QStringLiteral("GLGroup"));
    return true;
}

bool clsAccount::Validate(const QString &criteria, const QString &filter)
{
    ORL_PROC("clsAccount.Validate");
    const QString text = criteria;
    // The match is exact, so "mas" takes the ordinary path. Here no exact read or count comes
    // first and the pick is not read back: only AccountCode and AccountDesc change, and the title,
    // type and class keep their earlier values.
    if (text == QStringLiteral("MAS")) {
        frmSearchAcct &listing = frmSearchAcct::Default();
        listing.SearchCaption = QStringLiteral("Account Codes Master");
        listing.Criteria = text;
        listing.Query = sp_Search(3, QStringLiteral("%"), filter);
        if (!listing.Show())
            return false;
        AccountCode = listing.ResultCode;
        AccountDesc = listing.ResultDesc;
        return true;
    }
    return orl::controls::RunLookup(text, {
        [&](const QString &code) { return callMode(1, code, filter); },
        [&](const QString &t) { return orl::controls::RecCount(callMode(2, t, filter)); },
        &orl::controls::listingOf<frmSearchAcct>, QStringLiteral("Account Codes"), sp_Search(0, QStringLiteral("##"), filter),
        [this](const orl::db::Recordset &rs) { return copyRow(rs); }});
    ORL_RAISES;
}

void clsAccount::Search(const QString &criteria, const QString &filter)
{
    ORL_PROC("clsAccount.Search");
    orl::db::Recordset rs = callMode(1, criteria, filter);
    // copyRow runs only for a single row; otherwise Found becomes false and the account fields
    // stay.
    Found = rs.RecordCount() == 1 && copyRow(rs);
    ORL_RAISES;
}
