/*
 * Finds a bank by its id or by the beginning of its description. bankIdOf turns text into an id
 * and byId reads that row; Validate and Search both use byId, so they accept the same texts as
 * ids. A pick from the listing also comes back as text and takes the same path.
 */
#include "records/clsBank.h"

#include "controls/frmSearch.h"
#include "records/LookupProtocol.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"

namespace {
// The last issued check is worked out by a database function for the row, not read from a column
// of BANK.
const QString kById = QStringLiteral("select BankId, Description, Acct, Status, CheckNo, ChkReportName, "
                                     "dbo.fn_GetLastIssuedCheck(BankId) as LastIssuedCheck "
                                     "from BANK where BankId = ?");

// The id a typed text names: a whole number with an optional sign that fits
// a bank id, blanks around it allowed; -1 for any other text (a decimal, an
// exponent, a name), which no bank carries.
qint16 bankIdOf(const QString &text)
{
    const QString t = text.trimmed();
    // One sign is set aside for the digit test: "+12" leaves "12" and passes, "--5" leaves "-5"
    // and fails, and a lone "-" leaves nothing.
    const QString digits = t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
    if (digits.isEmpty())
        return -1;
    // Only the ASCII digits pass; digits of other scripts are refused.
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    bool ok = false;
    const int id = t.toInt(&ok);
    // The range is tested before narrowing, since 32768 would otherwise wrap to -32768; it gives
    // -1 instead.
    return ok && id >= -32768 && id <= 32767 ? qint16(id) : qint16(-1);
}

orl::db::Recordset byId(const QString &text)
{
    return module1::Connection->Open(kById, {int(bankIdOf(text))});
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
    LastIssuedCheck = rs.text(QStringLiteral("LastIssuedCheck"));
    return true;
}

bool clsBank::Validate(const QString &criteria)
{
    ORL_PROC("clsBank.Validate");
    return orl::controls::RunLookup(criteria, {
        [](const QString &code) { return byId(code); },
        [](const QString &text) {
            // Banks of any status are counted, while the listing below shows only those with
            // status A. A number that is no bank id is still tried here as the beginning of a
            // description.
            return orl::controls::RecCount(module1::Connection->Open(
                QStringLiteral("select count(*) as RecCount from BANK where Description like ?"),
                {text + QStringLiteral("%")}));
        },
        &orl::controls::listingOf<frmSearch>, QStringLiteral("Bank Accounts"),
        QStringLiteral("select Description, BankId as Code from BANK "
                       "where Status = 'A' and Description like '##%' order by Description"),
        [this](const orl::db::Recordset &rs) { return copyRow(rs); }});
    ORL_RAISES;
}

void clsBank::Search(const QString &criteria)
{
    ORL_PROC("clsBank.Search");
    orl::db::Recordset rs = byId(criteria);
    // A miss clears Found but leaves the fields of the bank read before.
    Found = rs.RecordCount() == 1;
    if (Found)
        copyRow(rs);
    ORL_RAISES;
}
