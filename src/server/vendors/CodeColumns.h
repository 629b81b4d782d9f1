#pragma once
// The columns of the books that hold a vendor code or a cost-center code,
// read from the books' own catalogue (the database driver's): every table of
// ACCOUNTING, and the hospital tables the books link by a code, whose column
// bears one of the names such a code is kept under, the code's own table
// left out. The merge, the delete and the usage tests all
// go by this list, so a table that comes to hold a code is covered the day
// it is created.
#include "platform/db/Connection.h"

#include <QString>
#include <vector>

namespace orl::server {

struct CodeColumn {
    QString table;    // as a statement names it: "AP", "BUILD_FILE.tbCoDoctor"
    QString column;
};

// The columns named VendorID, whatever their case (VEND's own key left out).
std::vector<CodeColumn> vendorCodeColumns(orl::db::Connection &cn);
// The columns a cost center is kept under: the lines' and balances' "Dept",
// "CstCtr" and the accounts' "DefaultDept" (CSTCTR's own key left out).
std::vector<CodeColumn> costCenterColumns(orl::db::Connection &cn);

// One row per column that names the code; none when nothing does.
orl::db::Recordset codeUses(orl::db::Connection &cn, const std::vector<CodeColumn> &columns, const QString &code);

} // namespace orl::server
