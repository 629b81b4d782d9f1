#include "bank/Register.h"

void orl_register_bank_frmDepositBatch();

namespace orl {
void registerBank()
{
    orl_register_bank_frmDepositBatch();
}
} // namespace orl
