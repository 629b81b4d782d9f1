/*
 * Appends one amount line to the base collection and hands back the stored record itself, so a
 * caller can go on changing the line.
 */
#include "purchases/IInvReferences.h"

clsInvReference &IInvReferences::Add(const QString &recordNumber, const QString &itemClassificationID,
                                     const QString &itemClassificationName, orl::Money rrTotal,
                                     orl::Money rrDiscount, const QString &purchaseCode, double vatRate,
                                     const QString &inputTaxCode, const QString &donationCode,
                                     const QString &freeGoodsCode, const QString &key)
{
    HisCollection<clsInvReference>::Add({recordNumber, itemClassificationID, itemClassificationName, rrTotal,
                                         rrDiscount, purchaseCode, vatRate, inputTaxCode, donationCode,
                                         freeGoodsCode},
                                        key);
    // Positions count from 1, so the count is the place of the line just appended: after a third
    // Add it is Item(3).
    return Item(int(Count()));
}
