/*
 * Calls the registration functions of the ledger one after another from a single place. Being
 * called by name, they are linked in even from a static library, where a self-registering object
 * could be dropped. A new one needs both a declaration and a call here.
 */
#include "ledger/Register.h"

void orl_register_ledger_frmGL();
void orl_register_ledger_schema();
void orl_register_ledger_procedures();
void orl_register_ledger_cashreports();
void orl_register_ledger_begbal();
void orl_register_ledger_budget();
void orl_register_ledger_yearend();
void orl_register_ledger_demo_begbal();
void orl_register_ledger_frmBudget();
void orl_register_ledger_frmBegBalanceYear();
void orl_register_ledger_frmBegBalancePeriod();
void orl_register_ledger_bsdomsk();

namespace orl {
void registerLedger()
{
    orl_register_ledger_frmGL();
    orl_register_ledger_schema();
    orl_register_ledger_procedures();
    orl_register_ledger_cashreports();
    orl_register_ledger_begbal();
    orl_register_ledger_budget();
    orl_register_ledger_yearend();
    orl_register_ledger_demo_begbal();
    orl_register_ledger_frmBudget();
    orl_register_ledger_frmBegBalanceYear();
    orl_register_ledger_frmBegBalancePeriod();
    orl_register_ledger_bsdomsk();
}
} // namespace orl
