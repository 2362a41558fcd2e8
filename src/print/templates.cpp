// The values lines of the printout, built once from the print labels of the
// stored systems.
#include "print/templates.h"

#include <array>
#include <string>

#include "analysis/CountingMethods.h"

namespace numerika::templates {

namespace {

// Values serves one of three strings, which its first call builds and later calls reuse.
// valuesline joins the fields of one language, then pads on the left so that the location field
// ends at column 77.
constexpr std::size_t Width = 77;

std::string valuesline(std::int16_t language) {
    std::string line;
    for (const CountingMethod* m : storedmethodsof(language)) {
        if (!line.empty()) line += "   ";
        line += std::string(m->printlabel) + "####";
    }
    if (language != LanguageCode::Enochian) line += "    Type: ##";
    line += "    Loc: \\      \\";
    // Greek: 11 + 12 + 17 = 40 characters get 37 blanks. The min keeps the unsigned subtraction
    // from wrapping on a longer line.
    return std::string(Width - std::min(Width, line.size()), ' ') + line;
}

}  // namespace

std::string_view Values(std::int16_t language) {
    static const std::array<std::string, 3> lines{valuesline(LanguageCode::Hebrew), valuesline(LanguageCode::Enochian),
                                                  valuesline(LanguageCode::Greek)};
    if (language < 1 || language > 3) return {};
    return lines[static_cast<std::size_t>(language - 1)];
}

}  // namespace numerika::templates
