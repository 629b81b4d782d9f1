/*
 * Registers the bank windows through one function each, declared by hand below, so another window
 * needs both a declaration and a call.
 */
#include "bank/Register.h"

void orl_register_bank_frmDepositBatch();
void orl_register_bank_frmBankRecon();
void orl_register_bank_frmChkClear_2();
void orl_register_bank_frmChkOutstanding();

namespace orl {
void registerBank()
{
    orl_register_bank_frmDepositBatch();
    orl_register_bank_frmBankRecon();
    orl_register_bank_frmChkClear_2();
    orl_register_bank_frmChkOutstanding();
}
} // namespace orl
