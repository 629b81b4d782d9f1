#pragma once
// A supplier offered for recording purchases (the view ActiveSuppliers): an
// exact code at once, names beginning with the text through the "Supplier"
// listing. The code found may differ from the supplier's ID.
#include "purchases/SupplierFields.h"

#include <QString>

class clsActiveSupplier : public SupplierFields {
public:
    QString Source;

    bool Validate(const QString &criteria);
    void Search(const QString &criteria);

private:
    QString sp_Search(int mode) const;
    // The supplier's code and name, and the system it comes from.
    bool take(const orl::db::Recordset &rs);
};
