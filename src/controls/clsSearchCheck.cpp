#include "controls/clsSearchCheck.h"

#include "controls/frmSearchCheck.h"
#include "controls/frmSearchVoucher.h"
#include "core/ErrTrail.h"
#include "core/module1.h"

namespace {
// The values of one call of sp_Search_Check: the mode as one digit, then the text.
orl::db::Recordset searchCheck(int mode, const QString &text)
{
    return module1::Connection->Call(QStringLiteral("sp_Search_Check"), {QString::number(mode), text});
}
} // namespace

bool clsSearchCheck::Validate(const QString &text)
{
    ORL_PROC("clsSearchCheck.Validate");
    CVNo.clear();
    CheckId.clear();
    QString working = text;
    // The row to read again: one number can be in several banks, so the
    // check is identified by its row key, never by its number.
    QString rowKey;
    bool result = false;
    {
        orl::db::Recordset rs = searchCheck(4, text);
        if (rs.RecordCount() == 1) {
            rs.MoveFirst();
            working = rs.text(QStringLiteral("CheckNo"));
            rowKey = rs.text(QStringLiteral("CheckId"));
            CVNo = rs.text(QStringLiteral("CVNo"));
            BankId = rs.text(QStringLiteral("BankId"));
            result = true;
        } else if (rs.RecordCount() >= 2) {
            frmSearchCheck &w = frmSearchCheck::Default();
            w.SearchCaption = QStringLiteral("Check #") + text;
            w.Criteria = text;
            w.Query = QStringLiteral("sp_Search_Check '0','##'");
            result = w.Show();
            rowKey = w.ResultCode;
        }
    }
    if (result) {
        if (!CVNo.isEmpty()) {
            CheckNo = working;
            CheckId = rowKey;
        } else {
            orl::db::Recordset rs = searchCheck(3, rowKey);
            // A chosen row that is gone by now is no match.
            if (rs.RecordCount() == 0)
                return false;
            rs.MoveFirst();
            CVNo = rs.text(QStringLiteral("CVNo"));
            CheckNo = rs.text(QStringLiteral("CheckNo"));
            BankId = rs.text(QStringLiteral("BankId"));
            CheckId = rs.text(QStringLiteral("CheckId"));
        }
    }
    return result;
    ORL_RAISES;
}

QString clsSearchCheck::ListChecks()
{
    ORL_PROC("clsSearchCheck.ListChecks");
    frmSearchVoucher &w = frmSearchVoucher::Default();
    w.SearchCaption = QStringLiteral("Checks");
    w.Criteria = QString();
    w.Query = QStringLiteral("sp_SearchChecks");
    if (w.Show())
        return w.ResultCode;
    return QString();
    ORL_RAISES;
}
