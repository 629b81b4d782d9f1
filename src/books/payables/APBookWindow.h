#pragma once
// How the AP book's document windows are opened by name: modally, and only
// for a user who may change the book (a view-only user gets its box instead).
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

} // namespace payables
