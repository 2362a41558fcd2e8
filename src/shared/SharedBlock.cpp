// The SharedBlock's byte form and the two window helpers.
//
// Layout (little-endian):
//   0  magic "NKSB"   4  version u16   6  payload size u32   10 checksum u32
//   14 payload: every item in declaration order. Integers as int16 unless
//      noted; a text is a u16 length and its bytes; a list is a u8 count and
//      its elements; a WordRecord its 84 file bytes; a BarMenuItem its
//      8-byte name and 60-byte help.
// The checksum is FNV-1a (32 bit) over the payload, so a flipped byte, a
// cut or a foreign block is rejected as a whole instead of half-read.
#include "shared/SharedBlock.h"

#include <cstring>

#include "platform/Checksum.h"
#include "platform/LittleEndian.h"

#include "toolkit/savedblock.h"

namespace numerika {

namespace {

constexpr std::array<std::uint8_t, 4> Magic{'N', 'K', 'S', 'B'};
// decode accepts this number alone, so a change to the order or size of anything in the payload
// needs a new one; otherwise older blocks would be read with the wrong layout.
constexpr std::uint16_t Version = 1;
// The sum of the header fields: 4 for the magic, 2 for the version, 4 for the size and 4 for the
// checksum.
constexpr std::size_t HeaderSize = 14;
// Bounds on what a sound block holds, so a damaged length can never make
// the reader allocate much or accept nonsense.
constexpr std::size_t MaxLines = 16;     // lines of one window
// Like MaxLines, small enough for the one-byte count in front of a list.
constexpr std::size_t MaxBarItems = 8;
constexpr std::size_t MaxText = 8192;    // a SavedBlock of the whole screen is 4008

// Appends values to out in the byte form that Reader takes apart. The bytes carry no field names
// or types, so each method here must match its Reader counterpart in order and width.
class Writer {
public:
    std::vector<std::uint8_t> out;

    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v) { appendle16(out, v); }
    void u32(std::uint32_t v) { appendle32(out, v); }
    // The cast keeps the bit pattern, so -1 is written as FF FF and Reader::i16 turns it back into
    // -1.
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void text(const std::string& s) {
        // Cut to the limit the reader enforces; a longer text would make decode reject the whole
        // block. The limit also fits the 16-bit length.
        const std::size_t n = s.size() < MaxText ? s.size() : MaxText;
        u16(static_cast<std::uint16_t>(n));
        bytes(s.data(), n);
    }
    // The array's size is part of its type on both sides, so no length is written.
    template <std::size_t N>
    void chars(const std::array<char, N>& a) { bytes(a.data(), N); }
    template <std::size_t N>
    void values(const std::array<std::int16_t, N>& a) {
        for (std::int16_t v : a) i16(v);
    }
    void record(const WordRecord& r) {
        const auto b = r.encode();
        bytes(b.data(), b.size());
    }
    void winspec(const WindowSpec& s) {
        // Fifteen values of two bytes, 30 in all, in the order Reader::winspec fills them.
        for (std::int16_t v : {s.mode, s.edge, s.top, s.left, s.borderfg, s.borderbg, s.textfg, s.textbg,
                               s.hilitefg, s.hilitebg, s.titlefg, s.titlebg, s.footfg, s.footbg, s.choice})
            i16(v);
    }
    void window(const MenuWindow& w) {
        winspec(w.winspec);
        // Lines beyond the sixteenth are dropped, so the count written always matches the lines
        // that follow and passes the reader's check.
        const std::size_t n = w.lines.size() < MaxLines ? w.lines.size() : MaxLines;
        u8(static_cast<std::uint8_t>(n));
        for (std::size_t i = 0; i < n; ++i) text(w.lines[i]);
        text(w.title);
        text(w.footer);
        text(w.buffer);
    }
    void bar(const std::vector<BarMenuItem>& items) {
        const std::size_t n = items.size() < MaxBarItems ? items.size() : MaxBarItems;
        u8(static_cast<std::uint8_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            // The fields are fixed width; pad or cut in case a caller changed them.
            std::string name = items[i].name;
            // Each item must take exactly NameWidth + HelpWidth bytes, because the reader steps
            // over them by those widths.
            name.resize(BarMenuItem::NameWidth, ' ');
            std::string help = items[i].help;
            help.resize(BarMenuItem::HelpWidth, ' ');
            bytes(name.data(), name.size());
            bytes(help.data(), help.size());
        }
    }
};

// Reads the payload; any overrun or out-of-bounds length sets failed and
// every later read yields zeros, so decode checks once at the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : in_(b) {}
    bool failed = false;
    bool atend() const { return pos_ == in_.size(); }

    // Every read goes through here. pos_ never passes the end, so the subtraction cannot wrap, and
    // once failed is set no more bytes are handed out. The pointer leads into the caller's bytes
    // and is valid only as long as they are.
    const std::uint8_t* take(std::size_t n) {
        if (failed || in_.size() - pos_ < n) {
            failed = true;
            return nullptr;
        }
        const std::uint8_t* p = in_.data() + pos_;
        pos_ += n;
        return p;
    }
    std::uint8_t u8() {
        const auto* p = take(1);
        return p ? p[0] : 0;
    }
    std::uint16_t u16() {
        const auto* p = take(2);
        return p ? loadle16(p) : 0;
    }
    std::uint32_t u32() {
        const auto* p = take(4);
        return p ? loadle32(p) : 0;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::string text(std::size_t limit = MaxText) {
        const std::size_t n = u16();
        // Setting failed first makes the following take return null, so a length over the limit
        // allocates nothing and gives an empty string.
        if (n > limit) failed = true;
        const auto* p = take(n);
        return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
    }
    template <std::size_t N>
    void chars(std::array<char, N>& a) {
        // On failure the array keeps what it held, which does no harm because decode then discards
        // the whole block.
        if (const auto* p = take(N)) std::memcpy(a.data(), p, N);
    }
    template <std::size_t N>
    void values(std::array<std::int16_t, N>& a) {
        for (auto& v : a) v = i16();
    }
    WordRecord record() {
        const auto* p = take(WordRecordSize);
        if (!p) return WordRecord{};
        return WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(p, WordRecordSize));
    }
    WindowSpec winspec() {
        WindowSpec s;
        // Pointers to the fields let one loop read them in sequence; the list must keep the order
        // of Writer::winspec.
        for (std::int16_t* f : {&s.mode, &s.edge, &s.top, &s.left, &s.borderfg, &s.borderbg, &s.textfg,
                                &s.textbg, &s.hilitefg, &s.hilitebg, &s.titlefg, &s.titlebg, &s.footfg,
                                &s.footbg, &s.choice})
            *f = i16();
        return s;
    }
    MenuWindow window() {
        MenuWindow w;
        w.winspec = winspec();
        const std::size_t n = u8();
        // A count over the limit sets failed, which also keeps the loop from starting. A failure
        // inside the loop ends it at the next test.
        if (n > MaxLines) failed = true;
        for (std::size_t i = 0; i < n && !failed; ++i) w.lines.push_back(text());
        w.title = text();
        w.footer = text();
        w.buffer = text();
        return w;
    }
    std::vector<BarMenuItem> bar() {
        std::vector<BarMenuItem> items;
        const std::size_t n = u8();
        if (n > MaxBarItems) failed = true;
        for (std::size_t i = 0; i < n && !failed; ++i) {
            const auto* name = take(BarMenuItem::NameWidth);
            const auto* help = take(BarMenuItem::HelpWidth);
            // Both parts must be present before an item is built; the partial list left by the
            // break is dropped by decode's final check.
            if (!name || !help) break;
            items.emplace_back(std::string_view(reinterpret_cast<const char*>(name), BarMenuItem::NameWidth),
                               std::string_view(reinterpret_cast<const char*>(help), BarMenuItem::HelpWidth));
        }
        return items;
    }

private:
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
};

// The tables are written back to back with no marks between them, so this order and that of
// readletters must be changed together. Swapping two tables of equal size on one side alone would
// pass every check and mix up their values.
void writeletters(Writer& w, const LetterTables& t) {
    w.chars(t.hebrewletters);
    w.values(t.hebrewnormal);
    w.values(t.hebrewfinal);
    w.chars(t.hebrewdigraphs);
    w.values(t.hebrewdigraphnormal);
    w.values(t.hebrewdigraphfinal);
    w.chars(t.enochianletters);
    w.values(t.enochianaurumsolis);
    w.values(t.enochianoctal);
    w.values(t.enochiangreek);
    w.values(t.enochianhebrew);
    w.chars(t.greekletters);
    w.values(t.greekvalue);
    w.chars(t.greekdigraphs);
    w.values(t.greekdigraphvalue);
}

// Fills the tables in place, in the order writeletters wrote them.
void readletters(Reader& r, LetterTables& t) {
    r.chars(t.hebrewletters);
    r.values(t.hebrewnormal);
    r.values(t.hebrewfinal);
    r.chars(t.hebrewdigraphs);
    r.values(t.hebrewdigraphnormal);
    r.values(t.hebrewdigraphfinal);
    r.chars(t.enochianletters);
    r.values(t.enochianaurumsolis);
    r.values(t.enochianoctal);
    r.values(t.enochiangreek);
    r.values(t.enochianhebrew);
    r.chars(t.greekletters);
    r.values(t.greekvalue);
    r.chars(t.greekdigraphs);
    r.values(t.greekdigraphvalue);
}

}  // namespace

// Hands WINDOWS the window's own buffer, the same one restorewindow later gives to SCRREST, so a
// window has to be shown before it is restored.
void showwindow(Console& console, MenuWindow& window, int mouse) {
    WINDOWS(console, window.winspec, window.lines, window.title, window.footer, mouse, window.buffer);
}

void restorewindow(Console& console, const MenuWindow& window) { SCRREST(console, window.buffer); }

// The order is part of the byte form, since encode and decode walk this list, and keepchoices
// pairs windows by their place in it.
std::array<MenuWindow*, 7> SharedBlock::windows() {
    return {&CountWindow, &MainMenu, &ExitWindow, &SearchMenu, &MaintenanceMenu, &DataFileMenu, &FieldMenu};
}

// encode runs on a const block and uses this version while decode uses the other, so both lists
// must stay in the same order.
std::array<const MenuWindow*, 7> SharedBlock::windows() const {
    return {&CountWindow, &MainMenu, &ExitWindow, &SearchMenu, &MaintenanceMenu, &DataFileMenu, &FieldMenu};
}

// The payload is built in a Writer of its own, because the header in front of it needs its final
// size and checksum.
std::vector<std::uint8_t> SharedBlock::encode() const {
    Writer p;
    p.text(settings.programdrive);
    p.text(settings.datadrive);
    p.text(settings.programpath);
    p.text(settings.datapath);
    writeletters(p, letters);
    for (const auto& line : ScreenLines) p.text(line);
    p.i16(static_cast<std::int16_t>(MousePresent));
    // Six numbers of the cursor's state go first, then its record; decode collects both before
    // handing them to the cursor.
    const IndexCursorState& c = cursor.state();
    for (std::int16_t v : {c.datafile, c.indexnumber, c.count, c.position, c.recordnumber, c.found}) p.i16(v);
    p.record(c.record);
    p.record(WorkRecord);
    for (const auto& line : CommentLines) p.text(line);
    p.i16(static_cast<std::int16_t>(framedrawn));
    for (const MenuWindow* w : windows()) p.window(*w);
    p.text(MenuHint);
    for (const auto* bar : {&RecordBar, &EditBar, &LanguageBar, &SaveBar, &KeepIndexBar, &MoreBar}) p.bar(*bar);

    Writer all;
    all.bytes(Magic.data(), Magic.size());
    all.u16(Version);
    all.u32(static_cast<std::uint32_t>(p.out.size()));
    // Covers the payload only; magic, version and size are compared directly in decode.
    all.u32(fnv1a(p.out));
    all.bytes(p.out.data(), p.out.size());
    return std::move(all.out);
}

// Checks from the outside in: length and magic, version and size, checksum, and only then the
// contents. Any failure gives nothing, so a caller never sees a half-filled block.
std::optional<SharedBlock> SharedBlock::decode(std::span<const std::uint8_t> bytes) {
    // The length test has to come first: it makes the comparison of the magic, the subspan below
    // and the later subtraction of HeaderSize valid.
    if (bytes.size() < HeaderSize || !std::equal(Magic.begin(), Magic.end(), bytes.begin())) return std::nullopt;
    Reader h(bytes.subspan(4, HeaderSize - 4));
    const std::uint16_t version = h.u16();
    const std::uint32_t size = h.u32();
    const std::uint32_t sum = h.u32();
    // The size must match exactly, so a block with extra bytes at the end is refused as well as a
    // cut one. A block of 2048 bytes must state a payload of 2034.
    if (version != Version || bytes.size() - HeaderSize != size) return std::nullopt;
    const auto payload = bytes.subspan(HeaderSize);
    if (fnv1a(payload) != sum) return std::nullopt;

    Reader r(payload);
    SharedBlock b;
    b.settings.programdrive = r.text();
    b.settings.datadrive = r.text();
    b.settings.programpath = r.text();
    b.settings.datapath = r.text();
    readletters(r, b.letters);
    // The limit is the line's own width, tighter than the one Writer::text cuts to, so a screen
    // line longer than ScreenFileWidth makes the whole block fail. The comment lines below follow
    // the same rule with their own width.
    for (auto& line : b.ScreenLines) line = r.text(ScreenFileWidth);
    b.MousePresent = r.i16();
    IndexCursorState c;
    for (std::int16_t* f : {&c.datafile, &c.indexnumber, &c.count, &c.position, &c.recordnumber, &c.found})
        *f = r.i16();
    c.record = r.record();
    // The state goes in as a whole, after both the numbers and the record have been read into c.
    b.cursor.setstate(c);
    b.WorkRecord = r.record();
    for (auto& line : b.CommentLines) line = r.text(CommentLineWidth);
    b.framedrawn = r.i16();
    for (MenuWindow* w : b.windows()) *w = r.window();
    b.MenuHint = r.text();
    for (auto* bar : {&b.RecordBar, &b.EditBar, &b.LanguageBar, &b.SaveBar, &b.KeepIndexBar, &b.MoreBar})
        *bar = r.bar();
    // The one place where read errors are looked at. Bytes left over mean the payload does not
    // follow this layout, even though its checksum matched.
    if (r.failed || !r.atend()) return std::nullopt;
    return b;
}

// Copies just the choice of each window; position, colours, lines and saved buffer in the
// receiving block stay as they are.
void keepchoices(SharedBlock& into, const SharedBlock& from) {
    const auto to = into.windows();
    const auto source = from.windows();
    for (std::size_t i = 0; i < to.size(); ++i) to[i]->winspec.choice = source[i]->winspec.choice;
}

}  // namespace numerika
