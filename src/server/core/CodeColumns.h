#pragma once
// Which columns of the books hold which kind of code. The schema step that
// adds such a column declares it beside its migration (declareCodeColumns in
// the owning library's register function); a column whose name looks like a
// code's but holds none is declared as not a code, with the reason. Every
// "in use" test, merge and usage listing goes by these declarations, so a
// table that comes to hold a code is covered once its step says so, and the
// catalogue test finds a step that forgot to.
#include "platform/db/Connection.h"
#include "platform/server/Schema.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace orl::server {

enum class CodeKind { Account, Bank, Vendor, CostCenter, PayableType, TaxCode };

// "account", "bank", "vendor", "cost center", "payable type", "tax code".
QString codeKindName(CodeKind kind);

struct CodeColumn {
    QString table;       // as a statement names it: "AP", "BUILD_FILE.tbCoDoctor"
    QString column;
    CodeKind kind = CodeKind::Account;
    // A table of settings keeps one code a row: the row whose keyColumn
    // holds keyValue (case aside) names the code in `column`.
    QString keyColumn;
    QString keyValue;
    QString migration;   // the step that added the column
    // The window where a user finds the code in this column ("Vendors",
    // "Journal Voucher Book"): what an "in use" refusal names.
    QString window;
    // "AP.Acct", "PARAMETERS.DonationCode": the column, as the declarations
    // and the books' checks name it.
    QString label() const;
};

struct CodeColumnDecl {
    CodeKind kind;
    const char *table;
    const char *column;
    const char *window;
};

// A setting row holding a code: PARAMETERS' ParamValue of the row whose Code is `key`.
struct CodeSettingDecl {
    CodeKind kind;
    const char *table;
    const char *keyColumn;
    const char *key;
    const char *column;
    const char *window;
};

struct NotACode {
    const char *table;
    const char *column;
    const char *reason;
};

// Refuse a column declared twice.
void declareCodeColumns(const MigrationDef &step, std::initializer_list<CodeColumnDecl> columns);
void declareCodeSettings(const MigrationDef &step, std::initializer_list<CodeSettingDecl> settings);
void declareNotCodes(const MigrationDef &step, std::initializer_list<NotACode> columns);

// Every declared column of the kind, in declaration order.
std::vector<CodeColumn> codeColumns(CodeKind kind);
// Every declared column of every kind.
const std::vector<CodeColumn> &allCodeColumns();

struct NotCodeColumn {
    QString table, column, reason, migration;
};
const std::vector<NotCodeColumn> &notCodeColumns();

// One row (UsedIn: the window of the column) per window whose declared
// columns of the kind name the code, in declaration order; none when
// nothing does.
orl::db::Recordset codeUses(orl::db::Connection &cn, CodeKind kind, const QString &code);
orl::db::Recordset codeUses(orl::db::Connection &cn, const std::vector<CodeColumn> &columns, const QString &code);
// The windows whose columns name the code, joined by ", "; empty when none does.
QString codeUseList(orl::db::Connection &cn, CodeKind kind, const QString &code);

// Every declared column that names `from` names `to` afterwards.
void moveCode(orl::db::Connection &cn, CodeKind kind, const QString &from, const QString &to);

} // namespace orl::server
