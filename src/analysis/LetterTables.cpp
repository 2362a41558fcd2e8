// The letter-value tables: alphabets and values by 1-based position.
#include "analysis/LetterTables.h"

namespace numerika {

namespace {

template <std::size_t N>
constexpr std::array<char, N> letters(const char (&text)[N + 1]) {
    std::array<char, N> a{};
    for (std::size_t i = 0; i < N; ++i) a[i] = text[i];
    return a;
}

constexpr LetterTables Standard{
    letters<23>("ABGDHVUZTIYJCKLMNSOPQR "),
    //           A  B  G  D  H  V  U  Z  T   I   Y   J   C   K   L   M   N   S   O   P    Q    R  blank
    {{           1, 2, 3, 4, 5, 6, 6, 7, 9, 10, 10, 10, 20, 20, 30, 40, 50, 60, 70, 80, 100, 200, 0}},
    {{           1, 2, 3, 4, 5, 6, 6, 7, 9, 10, 10, 10, 500, 500, 30, 600, 700, 60, 70, 800, 100, 200, 0}},
    letters<10>("ChPhTzShTh"),
    //  Ch  Ph   Tz   Sh   Th
    {{  8,  80,  90, 300, 400}},
    {{  8, 800, 900, 300, 400}},

    letters<25>("BCKGDFAEMIYHLPQNXORZVUST "),
    //  B  C  K  G  D  F  A  E  M   I   Y   H   L   P   Q   N   X    O    R    Z    V    U    S    T  blank
    {{  1, 2, 2, 3, 4, 5, 6, 7, 8,  9,  9, 10, 20, 30, 40, 50, 60,  70,  80,  90, 100, 100, 200, 300, 0}},
    {{  1, 2, 2, 3, 4, 5, 6, 7, 8, 16, 16, 24, 32, 40, 48, 56, 64, 128, 192, 256, 320, 320, 384, 448, 0}},
    {{  2, 20, 20, 3, 4, 6, 1, 5, 40, 10, 10, 8, 30, 80, 90, 50, 60, 70, 100, 7, 400, 400, 200, 300, 0}},
    {{  2, 20, 20, 3, 4, 6, 1, 5, 40, 10, 10, 5, 30, 80, 100, 50, 90, 70, 200, 7, 6, 6, 60, 9, 0}},

    letters<21>("ABGDEZIKLMNXOPRSTUFQ "),
    //  A  B  G  D  E  Z   I   K   L   M   N   X   O   P    R    S    T    U  F   Q  blank
    {{  1, 2, 3, 4, 5, 7, 10, 20, 30, 40, 50, 60, 70, 80, 100, 200, 300, 400, 6, 90, 0}},
    letters<12>("EtThPhChPsOm"),
    //  Et Th   Ph   Ch   Ps   Om
    {{  8,  9, 500, 600, 700, 800}},
};

}  // namespace

const LetterTables& standardlettertables() { return Standard; }

}  // namespace numerika
