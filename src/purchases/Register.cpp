/*
 * Registers the purchase document windows by calling each window's own registration function.
 */
#include "purchases/Register.h"

void orl_register_purchases_frmRRHeader();
void orl_register_purchases_frmRRHeaderFA();

namespace orl {
void registerPurchases()
{
    orl_register_purchases_frmRRHeader();
    orl_register_purchases_frmRRHeaderFA();
}
} // namespace orl
