#pragma once
#include "support/GridEntry.h"

namespace orltest_books {

using orltest::typeInCell;

} // namespace orltest_books
