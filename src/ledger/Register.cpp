#include "ledger/Register.h"

void orl_register_ledger_frmGL();
void orl_register_ledger_schema();

namespace orl {
void registerLedger()
{
    orl_register_ledger_frmGL();
    orl_register_ledger_schema();
}
} // namespace orl
