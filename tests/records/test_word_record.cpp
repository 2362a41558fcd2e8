// WordRecord and CommentRecord bytes against buffers built by hand, and the
// deletion mark.
#include <gtest/gtest.h>

#include <cstring>

#include "records/CommentRecord.h"
#include "records/WordRecord.h"

namespace numerika {
namespace {

using Bytes = std::array<std::uint8_t, WordRecordSize>;

// The word record layout, field by field, independent of the encoder.
Bytes handmade() {
    Bytes b{};
    auto text = [&b](std::size_t at, std::size_t width, const char* s) {
        std::memset(b.data() + at, ' ', width);
        std::memcpy(b.data() + at, s, std::strlen(s));
    };
    text(0, 30, "MLK");
    text(30, 30, "KING");
    b[60] = 0x01; b[61] = 0x00;  // language 1
    b[62] = 0x5A; b[63] = 0x00;  // value1 90
    b[64] = 0x3A; b[65] = 0x02;  // value2 570
    b[66] = 0xFF; b[67] = 0xFF;  // value3 -1
    b[68] = 0x00; b[69] = 0x80;  // value4 -32768
    text(70, 8, "GEN 14");
    b[78] = 0x78; b[79] = 0x56; b[80] = 0x34; b[81] = 0x12;  // commentstart 0x12345678
    b[82] = 0x05; b[83] = 0x00;  // commentcount 5
    return b;
}

TEST(WordRecordLayout, EncodesAndDecodesTheDosBytes) {
    WordRecord r;
    r.setword("MLK");
    r.setmeaning("king");
    r.language = 1;
    r.value1 = 90;
    r.value2 = 570;
    r.value3 = -1;
    r.value4 = -32768;
    r.setlocation("gen 14");
    r.commentstart = 0x12345678;
    r.commentcount = 5;
    EXPECT_EQ(r.encode(), handmade());
    EXPECT_EQ(WordRecord::decode(handmade()), r);
    EXPECT_EQ(r.wordtext(), "MLK");
    EXPECT_EQ(r.meaningtext(), "KING");  // stored in capitals
    EXPECT_EQ(r.locationtext(), "GEN 14");
}

TEST(WordRecordLayout, TextIsCutToWidthAndKeepsEveryByte) {
    WordRecord r;
    r.setword(std::string(40, 'A'));
    r.setmeaning("\x80\x9a straße");  // bytes above 127 are kept; only a-z are raised
    const auto b = r.encode();
    EXPECT_EQ(std::string(b.begin(), b.begin() + 30), std::string(30, 'A'));
    EXPECT_EQ(b[30], 0x80);
    EXPECT_EQ(b[31], 0x9A);
    EXPECT_EQ(WordRecord::decode(b), r);
    // A default record is blank text and zero numbers.
    const auto blank = WordRecord{}.encode();
    for (std::size_t i = 0; i < 60; ++i) EXPECT_EQ(blank[i], ' ');
    for (std::size_t i = 60; i < 70; ++i) EXPECT_EQ(blank[i], 0);
}

TEST(WordRecordLayout, DeletionMarkShiftsTheWordAndRecoverUndoesIt) {
    WordRecord r;
    r.setword("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");  // all 30 characters used
    r.markdeleted();
    EXPECT_TRUE(r.isdeleted());
    EXPECT_EQ(std::string(r.word.begin(), r.word.end()), "\x04" "ABCDEFGHIJKLMNOPQRSTUVWXYZ123");
    r.markdeleted();  // a second mark goes in front of the first
    EXPECT_EQ(std::string(r.word.begin(), r.word.end()), "\x04\x04" "ABCDEFGHIJKLMNOPQRSTUVWXYZ12");
    r.recover();
    EXPECT_TRUE(r.isdeleted());  // one recovery per mark
    r.recover();
    EXPECT_FALSE(r.isdeleted());
    EXPECT_EQ(r.wordtext(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ12");  // the dropped characters stay lost
    r.recover();  // not marked: unchanged
    EXPECT_EQ(r.word[0], 'A');
}

TEST(CommentRecordLayout, IsSeventySixBlankPaddedBytes) {
    const CommentRecord c = CommentRecord::fromtext("first line");
    const auto b = c.encode();
    EXPECT_EQ(b.size(), 76u);
    EXPECT_EQ(std::string(b.begin(), b.end()), "first line" + std::string(66, ' '));
    EXPECT_EQ(CommentRecord::decode(b), c);
    EXPECT_EQ(c.trimmed(), "first line");
    EXPECT_EQ(CommentRecord::fromtext(std::string(80, 'x')).trimmed(), std::string(76, 'x'));
}

}  // namespace
}  // namespace numerika
