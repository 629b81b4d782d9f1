#pragma once
// How the AP book's document windows are opened by name: modally, and only
// for a user who may change the book (a view-only user gets its box instead),
// and those of the vouchers payable register, for a user with its right.
#include "books/payables/VoucherParts.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <source_location>

namespace payables {

template <class Window>
orl::forms::WindowDef apBookWindow(const char *name, std::source_location where = std::source_location::current())
{
    return orl::forms::WindowDef(
        name,
        [](QWidget *parent) {
            if (!mayChangeAPBook())
                return;
            Window w(parent);
            w.Form_Load();
            orl::forms::ShowModal(&w);
        },
        where);
}

// A window of the vouchers payable register opened by name: modally, for a
// user with the right "AP7"; `prepare` sets what the window reads at its load.
template <class Window>
orl::forms::WindowDef vouchersPayableWindow(const char *name, void (*prepare)(Window &) = nullptr,
                                            std::source_location where = std::source_location::current())
{
    return orl::forms::WindowDef(
        name, {"AP7", "the vouchers payable register"},
        [prepare](QWidget *parent) {
            Window w(parent);
            if (prepare)
                prepare(w);
            w.Form_Load();
            orl::forms::ShowModal(&w);
        },
        where);
}

} // namespace payables
