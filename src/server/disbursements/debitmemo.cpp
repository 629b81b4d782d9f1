// What the debit memos need of the server: their number series, and the
// incentives of their withholding lines beside the check vouchers' columns.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/SqlDialect.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QRegularExpression>

namespace {
using namespace orl::server::core;
using orl::server::MigrationDef;

// A debit memo's withholding line may carry incentives at a rate of their own.
const MigrationDef debitMemoWTax("1030_disbursements_debitmemo_wtax", R"SQL(
ALTER TABLE WTax ADD COLUMN INRATE REAL NOT NULL DEFAULT 0;
ALTER TABLE WTax ADD COLUMN INCENTIVES INTEGER NOT NULL DEFAULT 0;
)SQL");

qint64 dmDigits(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,15}$"));
    const QString t = text.trimmed();
    return re.match(t).hasMatch() ? t.toLongLong() : 0;
}

// (): the next debit memo number, "DM" and six digits or more: past the
// counter SYS.DEBITMEMO (the digits of the memo saved last) and past every
// memo on file, so a counter left behind never hands out a number in use.
const FunctionDef newDMNum("fn_NewDMNum", [](Connection &cn, const Args &) -> QVariant {
    Recordset sys = cn.Open(QStringLiteral("SELECT DebitMemo FROM SYS"));
    qint64 next = (sys.eof() ? 0 : dmDigits(sys.text(QStringLiteral("DebitMemo")))) + 1;
    Recordset top = cn.Open(QStringLiteral("SELECT MAX(CAST(substr(CVNo, 3) AS INTEGER)) FROM CDB WHERE CVNo LIKE 'DM%' "
                                           "AND %1 AND LENGTH(CVNo) <= 17")
                                .arg(orl::db::sqlAllDigits(QStringLiteral("substr(CVNo, 3)"))));
    if (!top.eof() && !top.Fields(0).IsNull())
        next = std::max(next, qint64(top.Fields(0).toInt()) + 1);
    for (qint64 n = next;; ++n) {
        const QString candidate = QStringLiteral("DM") + QString::number(n).rightJustified(6, u'0');
        if (cn.Open(QStringLiteral("SELECT 1 FROM CDB WHERE CVNo = ?"), {candidate}).eof())
            return candidate;
    }
});
} // namespace

void orl_register_disbursements_debitmemo()
{
    orl::server::addMigration(debitMemoWTax);
    orl::db::Registry::add(newDMNum);
}
