#pragma once
// One advance handed back by the advances picker: the check voucher, the
// number it is shown under, and the amount to apply from it.
#include "platform/base/Money.h"

#include <QString>

class clsDocumentAmount {
public:
    QString Document;
    QString Document2;
    orl::Money Amount;
};
