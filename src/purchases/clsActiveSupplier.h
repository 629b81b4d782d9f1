#pragma once
// A supplier offered for recording purchases (the view ActiveSuppliers): an
// exact code at once, names beginning with the text through the "Supplier"
// listing. The code found may differ from the supplier's ID.
#include <QString>

class clsActiveSupplier {
public:
    QString Source;
    bool Found = false;
    QString SupplierName;
    QString SupplierID;

    bool Validate(const QString &criteria);
    void Search(const QString &criteria);

private:
    QString sp_Search(int mode) const;
};
