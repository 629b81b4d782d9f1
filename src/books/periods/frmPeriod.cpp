/*
 * Registers an opener under the name "frmPeriod", tied to the right "PER", that shows a
 * PeriodFileWindow of the periods kind modally.
 */
#include "books/periods/frmPeriod.h"

#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

namespace {
const orl::forms::WindowDef frmPeriodWindow("frmPeriod", {"PER", "the Periods"}, [](QWidget *parent) {
    frmPeriod w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

frmPeriod::frmPeriod(QWidget *parent) : PeriodFileWindow(Kind::Periods, parent) {}

void orl_register_books_frmPeriod()
{
    orl::forms::registerWindow(frmPeriodWindow);
}
