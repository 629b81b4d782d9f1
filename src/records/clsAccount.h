#pragma once
// The account lookup: turns a typed text into one account of the chart
// (an exact code at once, a partial text through the account listing) and
// looks up a known code without any dialog. Every account field of the
// books and master files goes through it.
#include "platform/db/Recordset.h"

#include <QString>

class clsAccount {
public:
    QString GLGroup;
    QString AccountClass;
    bool IsBankAcct = false;
    // Set by Search only.
    bool Found = false;
    qint16 Subsidiary = 0;
    QString BudgetClassID;
    qint16 WithSubCode = 0;
    // The title picked in the master-account listing ("MAS"); set on that path only.
    QString AccountDesc;
    QString AccountCode;
    QString AccountTitle;
    QString AccountType;

    // True with the account found or chosen. `filter` is "ALL" for every
    // caller. An empty text opens the listing of every account; a text that
    // matches nothing shows "Item does not exists." and gives false.
    bool Validate(const QString &criteria, const QString &filter);
    // The account of exactly this code; Found tells.
    void Search(const QString &criteria, const QString &filter);

private:
    QString sp_Search(int mode, const QString &text, const QString &filter) const;
    bool copyRow(const orl::db::Recordset &rs);
};
