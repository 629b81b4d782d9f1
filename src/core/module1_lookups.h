#pragma once
// Names and amounts looked up by code, and probes of the schema.
#include "platform/base/Money.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>

namespace module1 {

using orl::Money;

// ---- Lookups and schema probes ---------------------------------------------
// The text of `field` in the first row the query gives, or `none` when it
// gives no row.
QString FirstText(const QString &sql, const QVariantList &params, const QString &field, const QString &none = QString());
QString GetAcctName(const QString &acctCode, const QString &deptCode);
QString GetEmployeeName(const QString &employeeID);
QString GetVendorName(const QString &vendorID);
Money GetAPVPaid(const QString &voucher);
bool ColumnExists(orl::db::Connection &cn, const QString &table, const QString &column);
bool TableExists(orl::db::Connection &cn, const QString &table);
bool ObjectExists(const QString &name);
bool IsFieldExists(const orl::db::Recordset &rs, const QString &field);
QVariant WhenMissing(const orl::db::Recordset &rs, const QString &field, const QVariant &defaultValue);
bool IsTaxAccount(const QString &acctCode);
// For the kind "ACCT": the code, " - " and the account's title; "" for any other kind.
QString GetCodeAndDescription(const QString &code, const QString &kind);
// GetGLCodeByTaxCode reads through the tax-code lookup: records/clsTaxCode.h.

} // namespace module1
