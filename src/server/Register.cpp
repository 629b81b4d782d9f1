/*
 * Gathers the registration functions of the server's modules behind one call, registerServer. Each
 * is declared here by hand and then called once, in a fixed order, with no arguments and no result
 * to check. A new module needs both a declaration and a call.
 */
#include "server/Register.h"

// These stand outside namespace orl because the definitions must match them at global scope;
// inside it they would name different functions and the link would fail. A declaration without its
// call compiles quietly, but that module is then not registered from here.
void orl_register_apbook_form2307();
void orl_register_bookreports_procedures();
void orl_register_controls_listings();
void orl_register_controls_schema();
void orl_register_core_access();
void orl_register_core_demo();
void orl_register_core_demo_periods();
void orl_register_core_logs();
void orl_register_core_lookups();
void orl_register_core_numbering();
void orl_register_core_parameters();
void orl_register_core_schema();
void orl_register_core_vouchers();
void orl_register_core_vouchers_schema();
void orl_register_journals_journals();
void orl_register_links_doctors();
void orl_register_links_remittance();
void orl_register_masters_demo_chart();
void orl_register_masters_procedures();
void orl_register_masters_schema();
void orl_register_payables_apothers();
void orl_register_payables_apverify();
void orl_register_payables_apvoucher();
void orl_register_payables_demo();
void orl_register_payables_procedures();
void orl_register_payables_schema();
void orl_register_periods_demo();
void orl_register_periods_procedures();
void orl_register_periods_schema();
void orl_register_printouts_functions();
void orl_register_printouts_schema();
void orl_register_purchases_procedures();
void orl_register_purchases_schema();
void orl_register_reportdata_schema();
void orl_register_tax_alphalist();
void orl_register_tax_vat();
void orl_register_units_units();
void orl_register_units_procedures();
void orl_register_vendors_procedures();
void orl_register_vendors_schema();

namespace orl {
// The direct calls also make the linker take in the object files that define these functions, even
// from a static library. No flag is kept here, so a second call runs the whole list again. An
// exception from one registration would skip those after it.
void registerServer()
{
    orl_register_apbook_form2307();
    orl_register_bookreports_procedures();
    orl_register_controls_listings();
    orl_register_controls_schema();
    orl_register_core_access();
    orl_register_core_demo();
    orl_register_core_demo_periods();
    orl_register_core_logs();
    orl_register_core_lookups();
    orl_register_core_numbering();
    orl_register_core_parameters();
    orl_register_core_schema();
    orl_register_core_vouchers();
    orl_register_core_vouchers_schema();
    orl_register_journals_journals();
    orl_register_links_doctors();
    orl_register_links_remittance();
    orl_register_masters_demo_chart();
    orl_register_masters_procedures();
    orl_register_masters_schema();
    orl_register_payables_apothers();
    orl_register_payables_apverify();
    orl_register_payables_apvoucher();
    orl_register_payables_demo();
    orl_register_payables_procedures();
    orl_register_payables_schema();
    orl_register_periods_demo();
    orl_register_periods_procedures();
    orl_register_periods_schema();
    orl_register_printouts_functions();
    orl_register_printouts_schema();
    orl_register_purchases_procedures();
    orl_register_purchases_schema();
    orl_register_reportdata_schema();
    orl_register_tax_alphalist();
    orl_register_tax_vat();
    orl_register_units_units();
    orl_register_units_procedures();
    orl_register_vendors_procedures();
    orl_register_vendors_schema();
}
} // namespace orl
