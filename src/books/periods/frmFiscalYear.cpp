/*
 * Registers an opener under the name "frmFiscalYear" that builds a PeriodFileWindow of the
 * fiscal-year kind on the stack and shows it modally.
 */
#include "books/periods/frmFiscalYear.h"

#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

namespace {
const orl::forms::WindowDef frmFiscalYearWindow("frmFiscalYear", [](QWidget *parent) {
    frmFiscalYear w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

frmFiscalYear::frmFiscalYear(QWidget *parent) : PeriodFileWindow(Kind::FiscalYears, parent) {}

void orl_register_books_frmFiscalYear()
{
    orl::forms::registerWindow(frmFiscalYearWindow);
}
