// parseteientry over pugixml.
#include "lexicon/TeiEntry.h"

#include <cctype>
#include <cstring>

#include <pugixml.hpp>

namespace numerika {

namespace {

// Takes one entry's XML apart into headword fields and a flat list of typed text pieces.
// parseteientry reads the headword from the root's own children, settles where the body starts and
// passes the nodes from there on to BodyWalker, which descends into them and appends to
// entry.body. Whether a piece lies in a definition or derivation travels down as arguments, so the
// pieces keep that knowledge once the XML tree is gone. Reference texts and entry numbers are
// brought to one form on the way.
bool named(const pugi::xml_node& node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// pugixml gives an empty string for a missing attribute, so a node without a type is simply no
// match and strcmp gets no null.
bool typed(const pugi::xml_node& node, const char* type) {
    return std::strcmp(node.attribute("type").value(), type) == 0;
}

std::string trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // A text of blanks alone has no first letter and gives an empty string.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// All text under node (a line break as a blank).
void collecttext(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (named(child, "lb"))
            out += ' ';
        else
            collecttext(child, out);
    }
}

// The text directly under node: a raised mark inside a lemma
// (<hi rend="super">o</hi>) is a note of the printed dictionary, no letter.
std::string owntext(const pugi::xml_node& node) {
    std::string s;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) s += child.value();
    return s;
}

// Unlike owntext this includes the text of nested elements, so markup inside a transliteration or
// rendering loses its tags but not its letters.
std::string textof(const pugi::xml_node& node) {
    std::string s;
    collecttext(node, s);
    return s;
}

// Holds only a reference to the list it fills, so that list must outlive the walker.
struct BodyWalker {
    std::vector<TeiPiece>& out;

    void add(TeiPiece::Kind kind, std::string text, bool definition, bool derivation) {
        // An element without text, such as an empty <ref>, leaves no piece; a single blank does,
        // as it keeps words apart.
        if (text.empty()) return;
        out.push_back({kind, definition, derivation, std::move(text)});
    }

    void walk(const pugi::xml_node& node, bool definition, bool derivation) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            add(TeiPiece::Kind::Text, node.value(), definition, derivation);
            return;
        }
        // Comments and processing instructions add nothing to the body.
        if (node.type() != pugi::node_element) return;
        if (named(node, "lb")) {
            add(TeiPiece::Kind::Text, " ", definition, derivation);
        } else if (named(node, "orth")) {
            // A lemma nested in the body is dropped here; parseteientry skips those directly under
            // the root.
            if (typed(node, "trans")) add(TeiPiece::Kind::Text, textof(node), definition, derivation);
        } else if (named(node, "ref")) {
            // Trimming comes first because shortreference expects the letter at position 0: "
            // H0433 " becomes "H433".
            add(TeiPiece::Kind::Reference, shortreference(trimmed(textof(node))), definition, derivation);
        } else if (named(node, "hi")) {
            const std::string_view rend = node.attribute("rend").value();
            const bool emphasis = rend == "italic" || rend == "bold";
            // The content is flattened, so a <ref> inside <hi> becomes part of this piece and
            // gives no Reference of its own.
            add(emphasis ? TeiPiece::Kind::Emphasis : TeiPiece::Kind::Text, textof(node), definition, derivation);
        } else {
            // The flags can only turn on during the descent; being arguments, they are back to
            // their old values for the next sibling.
            const bool def = definition || named(node, "def");
            const bool orig = derivation || named(node, "orig");
            for (const pugi::xml_node& child : node.children()) walk(child, def, orig);
        }
    }
};

}  // namespace

int entrynumber(std::string_view text) {
    // Sixteen characters leave room for leading zeros while bounding the loop.
    if (text.empty() || text.size() > 16) return 0;
    long value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value stays below 100,000,000 and cannot overflow a 32-bit
        // long. "00430" runs through 0, 0, 4, 43 and 430.
        if (value > 9'999'999) return 0;
    }
    return static_cast<int>(value);
}

std::string shortreference(std::string_view text) {
    // "Gen 25:25" passes this test with its G, but the digit loop below stops at "e" and returns
    // it unchanged.
    if (text.size() < 2 || (text[0] != 'H' && text[0] != 'G')) return std::string(text);
    std::size_t i = 1;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::string(text);
    std::string_view digits = text.substr(1);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // The last digit is kept even if it is zero, so "H000" gives "H0".
    return std::string(1, text[0]) + std::string(digits);
}

TeiEntry parseteientry(std::string_view xml) {
    TeiEntry entry;
    pugi::xml_document doc;
    // By default pugixml drops text nodes made of blanks alone; parse_ws_pcdata keeps them, or the
    // words of two neighbouring elements would run together.
    const pugi::xml_parse_result result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!result) return entry;
    const pugi::xml_node root = doc.child("entryFree");
    if (!root) return entry;
    entry.parsed = true;
    // A missing n attribute reads as empty text, which entrynumber turns into 0.
    entry.number = entrynumber(root.attribute("n").value());

    // The headword: lemma, transliteration and pronunciation, each the
    // first of its kind among the entry's own children.
    pugi::xml_node bodystart = root.first_child();
    bool havelemma = false, havetrans = false, havepron = false;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (named(node, "orth") && !node.attribute("type") && !havelemma) {
            entry.lemma = trimmed(owntext(node));
            havelemma = true;
        } else if (named(node, "orth") && typed(node, "trans") && !havetrans) {
            entry.transliteration = trimmed(textof(node));
            havetrans = true;
            // Provisional: a <pron> found further on moves the start behind itself.
            if (!havepron) bodystart = node.next_sibling();
        } else if (named(node, "pron") && !havepron) {
            entry.pronunciation = trimmed(textof(node));
            havepron = true;
            bodystart = node.next_sibling();
            // The headword ends here, so any later <orth> belongs to the body.
            break;
        } else if (named(node, "def")) {
            break;  // no pronunciation before the definition
        }
    }
    if (!havetrans && !havepron) bodystart = root.first_child();
    BodyWalker walker{entry.body};
    for (pugi::xml_node node = bodystart; node; node = node.next_sibling()) {
        // Needed because the body can start before the lemma, when the entry has neither
        // transliteration nor pronunciation.
        if (named(node, "orth") && !typed(node, "trans")) continue;
        walker.walk(node, false, false);
    }
    return entry;
}

}  // namespace numerika
