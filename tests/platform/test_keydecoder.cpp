// Key decoding from the byte sequences real terminals send (xterm, the Linux
// console, rxvt), Escape timing with fake elapsed time, UTF-8 text and mouse
// reports.
#include <gtest/gtest.h>

#include <vector>

#include "platform/KeyDecoder.h"
#include "platform/Keys.h"

using namespace numerika;

namespace {

std::string printable(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == 0x1B) {
            out += "\\e";
        } else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// The console's requests in a decoded list, beside -1 refused and -2 mouse.
constexpr int Repaint = -3;
constexpr int Suspend = -4;

// Keys decoded from bytes arriving at once, with no time passing.
std::vector<int> keys(KeyDecoder& d, std::string_view bytes, std::int64_t now = 0) {
    d.feed(bytes, now);
    std::vector<int> out;
    while (!d.empty()) {
        const InputEvent e = d.pop();
        switch (e.kind) {
            case InputEvent::Kind::Key: out.push_back(e.key); break;
            case InputEvent::Kind::Refused: out.push_back(-1); break;
            case InputEvent::Kind::Mouse: out.push_back(-2); break;
            case InputEvent::Kind::Repaint: out.push_back(Repaint); break;
            case InputEvent::Kind::Suspend: out.push_back(Suspend); break;
        }
    }
    return out;
}

struct Case {
    std::string_view bytes;
    std::vector<int> expected;
};

void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(keys(d, c.bytes), c.expected) << "input " << printable(c.bytes);
        EXPECT_EQ(d.waitms(0), -1) << "bytes left over after " << printable(c.bytes);
    }
}

}  // namespace

TEST(KeyDecoder, XtermSequences) {
    run({
        {"\x1b[A", {key::Up}},           {"\x1b[B", {key::Down}},          {"\x1b[C", {key::Right}},
        {"\x1b[D", {key::Left}},         {"\x1bOA", {key::Up}},            {"\x1bOD", {key::Left}},
        {"\x1b[H", {key::Home}},         {"\x1b[F", {key::End}},           {"\x1bOH", {key::Home}},
        {"\x1bOF", {key::End}},          {"\x1b[1~", {key::Home}},         {"\x1b[4~", {key::End}},
        {"\x1b[7~", {key::Home}},        {"\x1b[8~", {key::End}},          {"\x1b[2~", {key::Insert}},
        {"\x1b[3~", {key::Delete}},      {"\x1b[5~", {key::PageUp}},       {"\x1b[6~", {key::PageDown}},
        {"\x1bOP", {key::F1}},           {"\x1bOQ", {key::F2}},            {"\x1bOR", {key::F3}},
        {"\x1bOS", {key::F4}},           {"\x1b[11~", {key::F1}},          {"\x1b[12~", {key::F2}},
        {"\x1b[13~", {key::F3}},         {"\x1b[14~", {key::F4}},          {"\x1b[15~", {key::F5}},
        {"\x1b[17~", {key::F6}},         {"\x1b[18~", {key::F7}},          {"\x1b[19~", {key::F8}},
        {"\x1b[20~", {key::F9}},         {"\x1b[21~", {key::F10}},         {"\x1b[1;5D", {key::CtrlLeft}},
        {"\x1b[1;5C", {key::CtrlRight}}, {"\x1b[1;5H", {key::CtrlHome}},   {"\x1b[1;5F", {key::CtrlEnd}},
        {"\x1b[5;5~", {key::CtrlPageUp}}, {"\x1b[6;5~", {key::CtrlPageDown}},
        {"\x1b[1;2A", {key::Up}},        // Shift+Up: the plain key
        {"\x1b[1;5P", {key::scan(94)}},  // Ctrl+F1
        {"\x1b[15;2~", {key::scan(88)}},  // Shift+F5
        {"\x1b[Z", {key::scan(15)}},      // Shift+Tab
        {"\x1bOM", {key::Enter}},         // keypad Enter in application mode
    });
}

TEST(KeyDecoder, LinuxConsoleAndRxvtSequences) {
    run({
        {"\x1b[[A", {key::F1}},  {"\x1b[[B", {key::F2}},        {"\x1b[[C", {key::F3}},
        {"\x1b[[D", {key::F4}},  {"\x1b[[E", {key::F5}},        {"\x1b[17~", {key::F6}},
        {"\x1b[1~", {key::Home}}, {"\x1b[4~", {key::End}},      {"\x1bOd", {key::CtrlLeft}},
        {"\x1bOc", {key::CtrlRight}}, {"\x1b[5^", {key::CtrlPageUp}},
    });
}

TEST(KeyDecoder, ControlBytesAndText) {
    run({
        {"\x7f", {key::Backspace}},
        {"\x08", {key::Backspace}},
        {"\r", {key::Enter}},
        {"\n", {key::Enter}},
        {"\t", {key::Tab}},
        {"\x01\x11\x19", {key::CtrlA, key::CtrlQ, key::CtrlY}},
        {"\x03\x0c\x1a", {key::Escape, Repaint, Suspend}},  // Ctrl+C, Ctrl+L, Ctrl+Z
        {"\x1b\x0c", {key::Escape, Repaint}},
        {"aZ 9~", {'a', 'Z', ' ', '9', '~'}},
        {std::string_view("\0x", 2), {'x'}},   // NUL carries no key
        {"\xc3\xa9", {130}},                   // é
        {"\xc3\x87\xc3\xbc", {128, 129}},      // Ç ü
        {"\xe2\x95\x94", {201}},               // box corner typed as text
        {"\xce\xb1", {224}},                   // Greek alpha
        {"\xe2\x82\xac", {-1}},                // euro sign: no code page 437 form
        {"\xd7\x90", {-1}},                    // Hebrew alef: refused
        {"\xe2\x98\xba", {-1}},                // smiley: its code (1) is Ctrl+A, refused
        {"\xe2\x8c\x82", {127}},               // house: text, unlike the byte 127 (Backspace)
        {"\xff", {-1}},                        // not UTF-8
        {"\xc0\xaf", {-1, -1}},                // overlong form
        {"\xc3x", {-1, 'x'}},                  // lead byte without continuation
    });
}

TEST(KeyDecoder, LoneEscapeWaitsForItsTimeout) {
    KeyDecoder d;
    EXPECT_TRUE(keys(d, "\x1b", 1000).empty());
    EXPECT_EQ(d.waitms(1000), KeyDecoder::EscapeTimeoutMs);
    d.expire(1000 + KeyDecoder::EscapeTimeoutMs - 1);
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(d.waitms(1000 + KeyDecoder::EscapeTimeoutMs - 1), 1);
    d.expire(1000 + KeyDecoder::EscapeTimeoutMs);
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.pop().key, key::Escape);
    EXPECT_EQ(d.waitms(2000), -1);
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsNotAnEscape) {
    KeyDecoder d;
    EXPECT_TRUE(keys(d, "\x1b[1;", 0).empty());
    EXPECT_EQ(keys(d, "5D", 5), std::vector<int>{key::CtrlLeft});
    EXPECT_TRUE(keys(d, "\x1b", 10).empty());
    EXPECT_EQ(keys(d, "OP", 30), std::vector<int>{key::F1});
    // Bytes read after the Escape's time ran out (the program was busy) do
    // not swallow it.
    EXPECT_TRUE(keys(d, "\x1b", 100).empty());
    EXPECT_EQ(keys(d, "[A", 100 + KeyDecoder::EscapeTimeoutMs), (std::vector<int>{key::Escape, '[', 'A'}));
}

TEST(KeyDecoder, EscapeFollowedByOrdinaryKeys) {
    // What Alt+x or a quick Esc, x sends: Escape, then the key itself.
    run({{"\x1bx", {key::Escape, 'x'}}});
    KeyDecoder d;
    EXPECT_EQ(keys(d, "\x1b\x1b"), std::vector<int>{key::Escape});  // the second still waits
    d.expire(KeyDecoder::EscapeTimeoutMs);
    EXPECT_EQ(keys(d, ""), std::vector<int>{key::Escape});
    EXPECT_EQ(keys(d, "\x1b\x1b[A"), (std::vector<int>{key::Escape, key::Up}));
    // An unfinished sequence that times out gives Escape and the bytes as keys.
    EXPECT_TRUE(keys(d, "\x1bO", 0).empty());
    d.expire(KeyDecoder::EscapeTimeoutMs);
    EXPECT_EQ(keys(d, ""), (std::vector<int>{key::Escape, 'O'}));
}

TEST(KeyDecoder, UnknownAndRunawaySequencesAreDropped) {
    run({
        {"\x1b[?1;2c", {}},     // device attributes reply
        {"\x1b[I\x1b[O", {}},    // focus reports
        {"\x1b[99~x", {'x'}},
    });
    // A sequence that never ends is dropped once it is too long to be a key,
    // without waiting for the time-out.
    KeyDecoder d;
    EXPECT_TRUE(keys(d, "\x1b[" + std::string(40, '1')).empty());
    EXPECT_EQ(d.waitms(0), -1);
    EXPECT_EQ(keys(d, "A"), std::vector<int>{'A'});
}

TEST(KeyDecoder, TerminfoSequencesAndNames) {
    EXPECT_EQ(KeyDecoder::keyforcapability("kLFT5"), key::CtrlLeft);
    EXPECT_EQ(KeyDecoder::keyforcapability("kRIT5"), key::CtrlRight);
    EXPECT_EQ(KeyDecoder::keyforcapability("kf10"), key::F10);
    EXPECT_EQ(KeyDecoder::keyforcapability("kmous"), 0);
    for (std::string_view name : KeyDecoder::capabilities()) EXPECT_NE(KeyDecoder::keyforcapability(name), 0) << name;
    KeyDecoder d;
    d.addsequence("\x1b[Oq", key::CtrlLeft);  // an odd terminal's own form
    d.addsequence("q", key::Up);               // not an escape sequence: ignored
    EXPECT_EQ(keys(d, "\x1b[Oq" "q"), (std::vector<int>{key::CtrlLeft, 'q'}));
}

TEST(KeyDecoder, SgrMouseReports) {
    KeyDecoder d;
    d.feed("\x1b[<35;10;5M"  // motion, no button
           "\x1b[<0;10;5M"   // left press
           "\x1b[<32;11;6M"  // drag with left
           "\x1b[<2;11;6M"   // right press too
           "\x1b[<0;11;6m"   // left release
           "\x1b[<2;11;6m"   // right release
           "\x1b[<64;1;1M"   // wheel: position only
           "\x1b[<0;200;60M",  // beyond 80 x 25: reported as is, the console clamps
           0);
    const std::vector<MouseReport> expected = {{10, 5, false, false}, {10, 5, true, false}, {11, 6, true, false},
                                               {11, 6, true, true},   {11, 6, false, true}, {11, 6, false, false},
                                               {1, 1, false, false},  {200, 60, true, false}};
    for (const MouseReport& want : expected) {
        ASSERT_FALSE(d.empty());
        const InputEvent e = d.pop();
        ASSERT_EQ(e.kind, InputEvent::Kind::Mouse);
        EXPECT_EQ(e.mouse, want) << "at col " << want.col << " row " << want.row;
    }
    EXPECT_TRUE(d.empty());
}

TEST(KeyDecoder, X10MouseReportAndKeysAround) {
    KeyDecoder d;
    d.feed("a\x1b[M\x20\x21\x21" "b\x1b[M\x23\x30\x2a", 0);  // left press at 1,1; release at 16,10
    ASSERT_EQ(d.pop().key, 'a');
    EXPECT_EQ(d.pop().mouse, (MouseReport{1, 1, true, false}));
    EXPECT_EQ(d.pop().key, 'b');
    EXPECT_EQ(d.pop().mouse, (MouseReport{16, 10, false, false}));
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(d.keywaiting());
}

TEST(KeyDecoder, TextCarriesTheCharacterItWasTypedAs) {
    struct CodepointCase {
        std::string_view bytes;
        InputEvent::Kind kind;
        int key;
        char32_t codepoint;
    };
    const CodepointCase cases[] = {
        {"a", InputEvent::Kind::Key, 'a', U'a'},
        {"\xce\xb1", InputEvent::Kind::Key, 224, U'\u03B1'},           // alpha: its code and its letter
        {"\xd7\xa9", InputEvent::Kind::Refused, 0, U'\u05E9'},          // shin
        {"\xe2\x98\xba", InputEvent::Kind::Refused, 0, U'\u263A'},      // a control-range glyph
        {"\x01", InputEvent::Kind::Key, key::CtrlA, 0},                 // control keys carry none
        {"\x1b[A", InputEvent::Kind::Key, key::Up, 0},
        {"\xff", InputEvent::Kind::Refused, 0, 0},                      // invalid bytes carry none
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        d.feed(c.bytes, 0);
        d.expire(KeyDecoder::EscapeTimeoutMs);
        ASSERT_FALSE(d.empty()) << printable(c.bytes);
        const InputEvent e = d.pop();
        EXPECT_EQ(e.kind, c.kind) << printable(c.bytes);
        EXPECT_EQ(e.key, c.key) << printable(c.bytes);
        EXPECT_EQ(e.codepoint, c.codepoint) << printable(c.bytes);
    }
}
