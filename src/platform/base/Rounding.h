#pragma once
// How a value that falls between two steps is rounded; every conversion that
// can round names one of these at the call.

namespace orl {

enum class Rounding {
    HalfEven,   // a tie goes to the even step: 0.125 -> 0.12
    HalfAway,   // a tie goes away from zero: 0.125 -> 0.13, -0.125 -> -0.13
};

} // namespace orl
