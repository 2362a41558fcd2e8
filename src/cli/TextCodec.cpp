// UTF-8 decoding and encoding over the code page 437 table of the platform.
#include "cli/TextCodec.h"

#include <array>
#include <cstdio>

#include "analysis/Analyse.h"
#include "analysis/Transliterate.h"
#include "platform/cp437.h"
#include "records/WordRecord.h"

namespace numerika::cli {

namespace {

// Printable ASCII is its own glyph in code page 437 and passes every
// conversion unchanged.
bool printableascii(std::string_view text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// The next code point of utf8 from offset (advanced), or nothing for an
// invalid sequence (offset then points past the first byte).
std::optional<char32_t> nextcodepoint(std::string_view utf8, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(utf8[offset++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; }
    else return std::nullopt;
    if (offset + static_cast<std::size_t>(extra) > utf8.size()) return std::nullopt;
    for (int i = 0; i < extra; ++i) {
        const auto b = static_cast<unsigned char>(utf8[offset]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
        ++offset;
    }
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

std::string codepointname(char32_t c) {
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(c));
    return buffer.data();
}

}  // namespace

void appendutf8ofcp437(std::string& out, std::string_view bytes) {
    if (printableascii(bytes)) {
        out += bytes;
        return;
    }
    for (const char b : bytes) {
        const auto code = static_cast<unsigned char>(b);
        if (code >= 0x20 && code < 0x7F) out += b;  // ASCII is its own glyph
        else cp437::appendutf8(out, cp437::tounicode(code));
    }
}

std::string utf8ofcp437(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendutf8ofcp437(out, bytes);
    return out;
}

Cp437Text cp437ofutf8(std::string_view utf8, bool linebreaks) {
    if (printableascii(utf8)) return {std::string(utf8), ""};
    Cp437Text t;
    t.bytes.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const auto c = nextcodepoint(utf8, offset);
        if (!c) {
            t.error = "the text is not valid UTF-8";
            return t;
        }
        if (linebreaks && (*c == U'\n' || *c == U'\r')) {
            t.bytes += static_cast<char>(*c);
            continue;
        }
        const auto code = cp437::fromunicode(*c);
        if (!code) {
            t.error = codepointname(*c) + " has no code page 437 form";
            return t;
        }
        t.bytes += static_cast<char>(*code);
    }
    return t;
}

Cp437Text wordofutf8(std::string_view utf8, std::int16_t language, bool stored) {
    if (printableascii(utf8)) return {std::string(utf8), ""};  // Latin letters, digits, punctuation
    // A stored word is code page 437 text throughout and is kept byte for
    // byte. A word with any character outside it was typed in native
    // letters, and is transliterated whole: its pi or sigma is a letter
    // then, not the glyph of the same shape.
    if (stored) {
        Cp437Text kept = cp437ofutf8(utf8);
        if (kept.error.empty()) return kept;
    }
    const Transliteration tr = transliterate(utf8, language);
    Cp437Text t{tr.text, ""};
    if (!tr.ok) t.error = tr.error + " (character " + std::to_string(tr.errorat + 1) + ")";
    return t;
}

std::string languagename(std::int16_t language) {
    switch (language) {
        case LanguageCode::Hebrew: return "Hebrew";
        case LanguageCode::Enochian: return "Enochian";
        case LanguageCode::Greek: return "Greek";
        default: return std::to_string(language);
    }
}

std::string languagekey(std::int16_t language) {
    switch (language) {
        case LanguageCode::Greek: return "greek";
        case LanguageCode::Enochian: return "enochian";
        default: return "hebrew";
    }
}

std::optional<std::int16_t> parselanguage(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "hebrew" || lower == "1") return LanguageCode::Hebrew;
    if (lower == "enochian" || lower == "2") return LanguageCode::Enochian;
    if (lower == "greek" || lower == "3") return LanguageCode::Greek;
    return std::nullopt;
}

GivenWord analysegiven(std::string_view utf8, std::int16_t language) {
    GivenWord given;
    const Cp437Text word = wordofutf8(utf8, language, false);
    if (!word.error.empty()) given.error = word.error;
    else if (word.bytes.size() > WordWidth) given.error = "more than 30 characters after transliteration";
    if (!given.error.empty()) return given;
    given.record.language = language;
    given.record.setword(word.bytes);
    analyseword(given.record);
    return given;
}

}  // namespace numerika::cli
