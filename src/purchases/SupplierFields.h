#pragma once
// What the inventory and fixed-asset supplier lookups hand back: the code
// and name of the supplier found, and whether the last exact search found one.
#include "platform/db/Recordset.h"

#include <QString>

struct SupplierFields {
    QString SupplierID;
    QString SupplierName;
    bool Found = false;

    // Takes the code and name of the row; false past the last row.
    bool takeSupplier(const orl::db::Recordset &rs)
    {
        if (rs.eof())
            return false;
        SupplierID = rs.text(QStringLiteral("SupplierID"));
        SupplierName = rs.text(QStringLiteral("SupplierName"));
        return true;
    }
};
