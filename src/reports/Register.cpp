/*
 * Gathers the registration of four report windows into one call; a window added to the list needs
 * a declaration and a call.
 */
#include "reports/Register.h"

void orl_register_reports_UserLogsReport();
void orl_register_reports_frmRepVend();
void orl_register_reports_frmSelectWTPeriod();
void orl_register_reports_frmVATReport();

namespace orl {
void registerReports()
{
    orl_register_reports_UserLogsReport();
    orl_register_reports_frmRepVend();
    orl_register_reports_frmSelectWTPeriod();
    orl_register_reports_frmVATReport();
}
} // namespace orl
