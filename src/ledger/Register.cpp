#include "ledger/Register.h"

void orl_register_ledger_frmGL();
void orl_register_ledger_schema();
void orl_register_ledger_procedures();
void orl_register_ledger_bsdomsk();

namespace orl {
void registerLedger()
{
    orl_register_ledger_frmGL();
    orl_register_ledger_schema();
    orl_register_ledger_procedures();
    orl_register_ledger_bsdomsk();
}
} // namespace orl
