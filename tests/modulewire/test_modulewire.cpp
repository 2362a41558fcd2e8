// The module reader's frames: what it writes comes back as it was, extra
// named values included, and every stream that is cut short, oversized or
// out of order comes back as a damaged module with no entries.
#include <gtest/gtest.h>

#include <string>

#include "modulewire/Frames.h"
#include "modulewire/ModuleWire.h"

namespace numerika {
namespace {

// A sound module whose counts differ on purpose: three index positions were read but two entries
// are sent. The positions must equal the indexed count; the number of entries need not.
ModuleText twoentries() {
    ModuleText m;
    m.found = true;
    m.indexed = 3;
    m.positions = 3;  // a key held twice in a row is sent once
    // The second text holds a NUL and a byte that is not ASCII. Its length of 6 is given because a
    // plain literal would end at the NUL, after "gods".
    m.entries = {{"00001", "<entry>father</entry>", {}},
                 {"00430", std::string("gods\0\xff", 6), {{"count", "2606"}, {"first", "Gen 1:1"}}}};
    return m;
}

TEST(ModuleWire, WhatIsWrittenIsReadBack) {
    // The name is passed to both calls because the stream carries it and the decoder compares it
    // with the one asked for.
    const ModuleText back = decodemodule(encodemodule("StrongsHebrew", twoentries()), "StrongsHebrew");
    EXPECT_TRUE(back.found);
    EXPECT_EQ(back.damaged, "");
    EXPECT_EQ(back.indexed, 3);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[0].key, "00001");
    EXPECT_EQ(back.entries[0].text, "<entry>father</entry>");
    EXPECT_TRUE(back.entries[0].more.empty());
    EXPECT_EQ(back.entries[1].text, std::string("gods\0\xff", 6));
    const std::vector<std::pair<std::string, std::string>> more{{"count", "2606"}, {"first", "Gen 1:1"}};
    EXPECT_EQ(back.entries[1].more, more);

    // A module that is not there is a valid answer with a stream of its own, and must not be taken
    // for damage.
    const ModuleText missing = decodemodule(encodemodule("StrongsGreek", ModuleText{}), "StrongsGreek");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.damaged, "");
}

TEST(ModuleWire, TheFramesAreTheDocumentedBytes) {
    ModuleText m;
    m.found = true;
    m.source = "Y";
    m.indexed = 1;
    m.positions = 1;
    m.entries = {{"K", "T", {}}};
    // Each frame is a kind letter, a four-byte little-endian length, then fields that each carry
    // their own four-byte length. The M frame holds 5 + 9 + 5 + 5 = 24 bytes, or 0x18; E holds 5 +
    // 8 + 5 = 18, or 0x12. The literals are split before a digit because \0 followed by 1 would be
    // read as the single octal escape \01.
    const std::string expected = std::string("M\x18\0\0\0", 5) + std::string("\x01\0\0\0X", 5) +
                                 std::string("\x05\0\0\0found", 9) + std::string("\x01\0\0\0" "1", 5) +
                                 std::string("\x01\0\0\0Y", 5) +
                                 std::string("E\x12\0\0\0", 5) + std::string("\x01\0\0\0K", 5) +
                                 std::string("\x04\0\0\0text", 8) + std::string("\x01\0\0\0T", 5) +
                                 std::string("Z\x0a\0\0\0", 5) + std::string("\x01\0\0\0" "1", 5) +
                                 std::string("\x01\0\0\0" "1", 5);
    EXPECT_EQ(encodemodule("X", m), expected);
}

TEST(ModuleWire, EveryStreamCutShortIsDamaged) {
    const std::string whole = encodemodule("StrongsHebrew", twoentries());
    // The lengths include 0 and the cuts that fall exactly between two frames. There each frame
    // received is whole, and just the absent Z frame shows that the stream is incomplete. Entries
    // read before the cut are dropped too.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const ModuleText m = decodemodule(std::string_view(whole).substr(0, n), "StrongsHebrew");
        EXPECT_TRUE(m.found) << n;
        EXPECT_NE(m.damaged, "") << n;
        EXPECT_TRUE(m.entries.empty()) << n;
    }
}

TEST(ModuleWire, StreamsThatDoNotHoldTogetherAreDamaged) {
    const std::string name = "StrongsHebrew";
    const ModuleText good = twoentries();
    // The encoder writes the counts as they are given, so it can be used to build a stream whose 2
    // positions contradict its 3 indexed entries.
    ModuleText shortread = good;
    shortread.positions = 2;  // the index holds three
    std::string huge = encodemodule(name, good);
    // The length bytes ff ff ff 7f are 0x7fffffff in little-endian order, and no payload follows
    // them.
    huge += std::string("E\xff\xff\xff\x7f", 5);  // a frame of 2 GiB announced
    std::string fieldtoolong;
    appendframe(fieldtoolong, 'M', {name, "found", "3", name});
    // The frame length is right: 8 bytes, four of length and the four of "abcd". The field inside
    // claims 9 bytes, so it would run past the end of its frame.
    fieldtoolong += std::string("E\x08\0\0\0\x09\0\0\0abcd", 13);
    std::string countsdisagree;
    appendframe(countsdisagree, 'M', {name, "found", "1", name});
    appendframe(countsdisagree, 'E', {"00001", "text", "a"});
    // The Z frame gives the positions read, then the entries sent. The 1 agrees with the M frame,
    // but the 2 does not agree with the single E frame.
    appendframe(countsdisagree, 'Z', {"1", "2"});
    std::string unknownkind;
    appendframe(unknownkind, 'M', {name, "found", "0", name});
    appendframe(unknownkind, 'Q', {"?"});
    appendframe(unknownkind, 'Z', {"0", "0"});
    std::string oddfields;
    appendframe(oddfields, 'M', {name, "found", "1", name});
    // After its key an entry holds pairs of name and value, so its number of fields must be odd.
    // Here "text" has no value.
    appendframe(oddfields, 'E', {"00001", "text"});
    appendframe(oddfields, 'Z', {"1", "1"});
    std::string badnumber;
    appendframe(badnumber, 'M', {name, "found", "-1", name});
    appendframe(badnumber, 'Z', {"0", "0"});

    const std::pair<const char*, std::string> cases[] = {
        {"another module", encodemodule("StrongsGreek", good)},
        {"fewer positions read than indexed", encodemodule(name, shortread)},
        {"a frame after the end", encodemodule(name, good) + encodemodule(name, good)},
        {"an oversized frame", huge},
        {"a field longer than its frame", fieldtoolong},
        {"entry count disagrees", countsdisagree},
        {"an unknown frame", unknownkind},
        {"a name without a value", oddfields},
        {"a negative count", badnumber},
    };
    // Damage is all or nothing: found stays true, so the module is not reported as absent, and no
    // entry is handed on, not even one that was read whole.
    for (const auto& [what, bytes] : cases) {
        const ModuleText m = decodemodule(bytes, name);
        EXPECT_TRUE(m.found) << what;
        EXPECT_NE(m.damaged, "") << what;
        EXPECT_TRUE(m.entries.empty()) << what;
    }
}

TEST(ModuleWire, TheReadersOwnVerdictIsKept) {
    ModuleText damaged = twoentries();
    // The message travels inside a well-formed stream, so the decoder returns it unchanged. The
    // two entries are still withheld, as for damage that the decoder finds itself.
    damaged.damaged = "entry 3 of its index gives no text";
    const ModuleText back = decodemodule(encodemodule("StrongsHebrew", damaged), "StrongsHebrew");
    EXPECT_EQ(back.damaged, "entry 3 of its index gives no text");
    EXPECT_TRUE(back.entries.empty());

    // An error is kept apart from damage: the stream is in order, but it reports a module that
    // could not be read.
    ModuleText unreadable;
    unreadable.found = true;
    unreadable.error = "StrongsHebrew is a RawLD module";
    const ModuleText kind = decodemodule(encodemodule("StrongsHebrew", unreadable), "StrongsHebrew");
    EXPECT_EQ(kind.error, "StrongsHebrew is a RawLD module");
    EXPECT_EQ(kind.damaged, "");
}

TEST(ModuleWire, TheKjvCountsComeBackAsCountedOrNotAtAll) {
    Occurrences counts;
    counts.found = true;
    counts.module = "engKJV2006eb";
    counts.bynumber = {{"G2316", {1359, "Matt 1:23"}}, {"H430", {2605, "Gen 1:1"}}};
    const std::string request(OccurrencesRequest);
    // The counts travel as an ordinary module. They are turned into entries, encoded, decoded and
    // turned back, with the request string in the place of the module name on both sides.
    const Occurrences back = occurrencesofmodule(decodemodule(encodemodule(request, moduleofoccurrences(counts)), request));
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.module, "engKJV2006eb");
    ASSERT_EQ(back.bynumber.size(), 2u);
    EXPECT_EQ(back.bynumber.at("H430").count, 2605);
    EXPECT_EQ(back.bynumber.at("G2316").first, "Matt 1:23");

    // A count that is no number spoils them all; a damaged stream is said.
    std::string bad;
    appendframe(bad, 'M', {request, "found", "1", "engKJV2006eb"});
    // The frame itself is sound, a key and three pairs, so decodemodule accepts it. The word
    // "many" is refused one step later, when occurrencesofmodule reads the count as a number.
    appendframe(bad, 'E', {"H430", "text", "", "count", "many", "first", "Gen 1:1"});
    appendframe(bad, 'Z', {"1", "1"});
    const Occurrences notanumber = occurrencesofmodule(decodemodule(bad, request));
    EXPECT_NE(notanumber.error, "");
    EXPECT_TRUE(notanumber.bynumber.empty());
    // Without its last 3 bytes the Z frame is cut short, so the decoder reports damage before the
    // bad count matters. That report must reach the caller with "damaged: " in front; rfind from
    // position 0 checks just the start of the text.
    const Occurrences cut = occurrencesofmodule(decodemodule(bad.substr(0, bad.size() - 3), request));
    EXPECT_EQ(cut.error.rfind("damaged: ", 0), 0u) << cut.error;
}

}  // namespace
}  // namespace numerika
