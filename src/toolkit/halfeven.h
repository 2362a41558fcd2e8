// Rounding of a quotient to the nearest whole number, a half going to the
// even neighbour (2.5 gives 2, 3.5 gives 4), as every centring uses.
#pragma once

namespace numerika {

// num / den rounded half to even; den must be positive.
constexpr long halfeven(long num, long den) {
    long q = num / den;
    long r = num % den;
    if (r < 0) {  // floor division
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q % 2 != 0))) ++q;
    return q;
}

}  // namespace numerika
