// The letter tables of the counting methods, by letter number (see
// CountingMethods.h). Internal to analysis/.
#pragma once

#include <array>
#include <cstdint>

namespace numerika::methodtables {

// clang-format off
using Hebrew = std::array<std::int32_t, 27>;
using Greek = std::array<std::int32_t, 26>;

// Columns:            א  ב  ג  ד  ה  ו  ז  ח  ט   י   ך   כ   ל   ם   מ   ן   נ   ס   ע   ף   פ   ץ   צ    ק    ר    ש    ת
inline constexpr Hebrew Standard{
                       1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 20, 30, 40, 40, 50, 50, 60, 70, 80, 80, 90, 90, 100, 200, 300, 400};
inline constexpr Hebrew Gadol{
                       1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 500, 20, 30, 600, 40, 700, 50, 60, 70, 800, 80, 900, 90, 100, 200, 300, 400};
inline constexpr Hebrew Siduri{
                       1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 11, 12, 24, 13, 25, 14, 15, 16, 26, 17, 27, 18, 19, 20, 21, 22};
inline constexpr Hebrew Katan{
                       1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 2, 3, 4, 4, 5, 5, 6, 7, 8, 8, 9, 9, 1, 2, 3, 4};
inline constexpr Hebrew Atbash{
                       400, 300, 200, 100, 90, 80, 70, 60, 50, 40, 30, 30, 20, 10, 10, 9, 9, 8, 7, 6, 6, 5, 5, 4, 3, 2, 1};
inline constexpr Hebrew Albam{
                       30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 400, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 9, 10, 20};
inline constexpr Hebrew Achbi{
                       20, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 400, 300, 300, 200, 200, 100, 90, 80, 80, 70, 70, 60, 50, 40, 30};
inline constexpr Hebrew Atbach{
                       9, 8, 7, 6, 5, 4, 3, 2, 1, 90, 500, 80, 70, 400, 60, 300, 50, 40, 30, 200, 20, 100, 10, 900, 800, 700, 600};
inline constexpr Hebrew AyakBakar{
                       10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 5, 200, 300, 6, 400, 7, 500, 600, 700, 8, 800, 9, 900, 1, 2, 3, 4};
inline constexpr Hebrew Ofanim{
                       80, 400, 30, 400, 1, 6, 50, 400, 400, 4, 80, 80, 4, 40, 40, 50, 50, 20, 50, 1, 1, 10, 10, 80, 300, 50, 6};
inline constexpr Hebrew AchasBeta{
                       8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 90, 100, 200, 200, 300, 300, 1, 2, 3, 3, 4, 4, 5, 6, 7, 400};
inline constexpr Hebrew Avgad{
                       2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 30, 40, 50, 50, 60, 60, 70, 80, 90, 90, 100, 100, 200, 300, 400, 1};
inline constexpr Hebrew ReverseAvgad{
                       400, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 20, 30, 30, 40, 40, 50, 60, 70, 70, 80, 80, 90, 100, 200, 300};
// The sum of the standard values from alef up to the letter.
inline constexpr Hebrew Kidmi{
                       1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 75, 75, 105, 145, 145, 195, 195, 255, 325, 405, 405, 495, 495,
                       595, 795, 1095, 1495};
// The standard value of the letter's name spelled out.
inline constexpr Hebrew Shemi{
                       111, 412, 83, 434, 6, 12, 67, 418, 419, 20, 100, 100, 74, 80, 80, 106, 106, 120, 130, 81, 81, 104, 104,
                       186, 510, 350, 406};
// The standard value of the number word of the letter's value.
inline constexpr Hebrew Mispari{
                       13, 760, 636, 273, 348, 600, 372, 401, 770, 570, 620, 620, 686, 323, 323, 408, 408, 660, 422, 446, 446,
                       820, 820, 46, 501, 1083, 720};

// Columns:                   α  β  γ  δ  ε  ζ  η  θ   ι   κ   λ   μ   ν   ξ   ο   π    ρ    σ    τ    υ    φ    χ    ψ    ω  ϛ   ϙ
inline constexpr Greek GreekStandard{1, 2, 3, 4, 5, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 100, 200, 300, 400, 500, 600, 700, 800, 6, 90};
// The place in the 24-letter alphabet; the archaic letters are not counted.
inline constexpr Greek GreekOrdinal{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 0};
inline constexpr Greek GreekReduced{1, 2, 3, 4, 5, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 6, 9};
// clang-format on

}  // namespace numerika::methodtables
