// links: nk_analysis
// The transliteration of typed text (a terminal's or a command line's
// UTF-8): the first byte picks the language, the rest is the text. Text of
// printable ASCII passes unchanged; the whole text transliterates as its
// code points do one by one; a refusal stops at the refused code point and
// keeps what came before it; what is taken holds no control code.
#include <utf8proc.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "analysis/Transliterate.h"

using namespace numerika;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto language = static_cast<std::int16_t>(data[0] % 5);  // 0 and 4: either script
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Transliteration whole = transliterate(text, language);

    // The same text one code point at a time.
    std::string bytwo;
    std::size_t offset = 0, index = 0;
    bool refused = false;
    while (offset < text.size()) {
        utf8proc_int32_t c = 0;
        const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                                             static_cast<utf8proc_ssize_t>(text.size() - offset), &c);
        if (length <= 0) {
            refused = true;
            break;
        }
        const Transliteration one = transliteratecodepoint(static_cast<char32_t>(c), language);
        if (!one.ok) {
            require(!one.error.empty(), "a refusal says why");
            refused = true;
            break;
        }
        bytwo += one.text;
        offset += static_cast<std::size_t>(length);
        ++index;
    }
    require(whole.ok == !refused, "the whole text is refused exactly when one of its code points is");
    require(whole.text == bytwo, "the whole text is its code points' transliterations");
    if (!whole.ok) {
        require(whole.errorat == index, "the refusal names the refused code point");
        require(!whole.error.empty(), "a refusal says why");
    }
    for (const char b : whole.text) require(static_cast<unsigned char>(b) >= 32, "no control code is taken");

    bool ascii = true;
    for (const char b : text) ascii = ascii && b >= 32 && b < 127;
    if (ascii) require(whole.ok && whole.text == text, "printable ASCII passes unchanged");
    return 0;
}
