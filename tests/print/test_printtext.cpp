// Formatted print with its "%" overflow, plain numbers, centring, right
// justification, the date, and the 85-character device width.
#include <gtest/gtest.h>

#include <array>

#include "print/PrintOutput.h"
#include "print/printtext.h"
#include "print/templates.h"
#include "records/WordRecord.h"

using namespace numerika;

// Compares printed text with exact strings, blanks included, so a column out of place fails.
// Values fill a template's fields from left to right, numbers set to the right of their field and
// text to the left. PrintOutput is checked further down the path, by the raw bytes that reach its
// sink.
TEST(FormatPrint, FillsTextAndNumberFieldsOfTheTemplates) {
    const std::array<FieldValue, 4> hebrew{90L, 0L, 1L, std::string_view("GEN 1   ")};
    EXPECT_EQ(formatprint(templates::Values(LanguageCode::Hebrew), hebrew),
              "                     Value:   90   w/Final:    0    Type:  1    Loc: GEN 1   ");
    // Text is padded to the field and cut to it; a negative number takes a
    // place for its sign.
    const std::array<FieldValue, 3> group{-12L, std::string_view("ab"),
                                          std::string_view("0123456789012345678901234567890123456789")};
    EXPECT_EQ(formatprint(templates::Group, group),
              "  -12  ab" + std::string(29 + 10, ' ') + "01234567890123456789012345678901");
}

TEST(FormatPrint, ANumberTooWideForItsFieldIsWrittenInFullAfterAPercentSign) {
    // 12345 needs five places in a field of four; with the percent sign it takes six, which pushes
    // the rest of the line two columns to the right. 400 still fits.
    const std::array<FieldValue, 4> wide{12345L, 400L, 1L, std::string_view("LOC")};
    EXPECT_EQ(formatprint(templates::Values(LanguageCode::Hebrew), wide),
              "                     Value: %12345   w/Final:  400    Type:  1    Loc: LOC     ");
    const std::array<FieldValue, 3> minus{-32768L, std::string_view("w"), std::string_view("m")};
    EXPECT_EQ(formatprint(templates::Group, minus).substr(0, 10), "%-32768  w");
    // The sign counts as a place: -999 fills all four, while -1000 needs five and gets the percent
    // sign.
    const std::array<FieldValue, 1> exact{-999L};
    EXPECT_EQ(formatprint("[####]", exact), "[-999]");
    const std::array<FieldValue, 1> over{-1000L};
    EXPECT_EQ(formatprint("[####]", over), "[%-1000]");
}

TEST(FormatPrint, StopsAtAFieldWithoutAValueAndCopiesLoneBackslashes) {
    const std::array<FieldValue, 1> one{7L};
    // The text between the fields is still copied, but output ends where the second value is
    // needed, so the closing c is dropped.
    EXPECT_EQ(formatprint("a ## b ## c", one), "a  7 b ");
    const std::array<FieldValue, 0> none{};
    EXPECT_EQ(formatprint("C:\\dir\\x", none), "C:\\dir\\x");  // "\dir\" holds letters: no field
}

TEST(PrintText, PlainNumberCentringRightJustifyAndDate) {
    EXPECT_EQ(plainnumber(90), " 90 ");
    EXPECT_EQ(plainnumber(0), " 0 ");
    EXPECT_EQ(plainnumber(-32768), "-32768 ");

    // The blanks around the text are dropped before the spare columns are shared out: 10 - 3 = 7,
    // so 3 in front and 4 behind.
    EXPECT_EQ(centreinwidth("  abc ", 10), "   abc    ");  // the smaller half in front
    EXPECT_EQ(centreinwidth(std::string(76, 'T'), 84), "    " + std::string(76, 'T') + "    ");
    EXPECT_EQ(centreinwidth("abcdef", 4), "abcdef");

    EXPECT_EQ(rightjustify("AB   ", 5), "   AB");
    // Text that is too long loses its front here, whereas centreinwidth returns it whole.
    EXPECT_EQ(rightjustify("ABCDEF", 4), "CDEF");
    EXPECT_EQ(rightjustify("", 3), "   ");

    EXPECT_EQ(printdate(ClockReading{2027, 3, 5}), "03-05-2027");
    EXPECT_EQ(printdate(ClockReading{2026, 12, 22}), "12-22-2026");
}

TEST(PrintOutput, EndsLinesWithCrLfAndBreaksAfterThe85thCharacter) {
    MemorySink sink;
    PrintOutput out(sink);
    // Exactly 85 characters must give one line end, with no empty line after it.
    out.line(std::string(85, 'a'));
    out.line(std::string(90, 'b'));
    out.formfeed();
    EXPECT_EQ(sink.bytes(), std::string(85, 'a') + "\r\n" + std::string(85, 'b') + "\r\n" + "bbbbb\r\n\f");
}
