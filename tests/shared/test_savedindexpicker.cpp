// The special-index picker over saved indexes on disk: nothing saved, a
// choice, the arrows, and an index gone or damaged between listing and
// choosing.
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "platform/ScriptedConsole.h"
#include "search/searchfixture.h"
#include "search/termindexfile.h"
#include "shared/picklist.h"

namespace numerika {
namespace {


class SpecialPicker : public test::SearchDirTest {
protected:
    // A special index of these record entries and signature.
    void writespecial(const std::string& name, std::vector<std::int16_t> entries, std::int16_t signature) const {
        entries.push_back(signature);
        writebytes(name, encodeindex(entries));
    }
    ScriptedConsole console;
};

TEST_F(SpecialPicker, NothingSavedMeansNothingChosenAndNothingShown) {
    const std::string before = console.dump();
    EXPECT_FALSE(choosespecialindex(console, settings()).has_value());
    EXPECT_EQ(console.dump(), before);
}

TEST_F(SpecialPicker, ChoosingGivesTheSignatureAndTheListedName) {
    writespecial("DARK.SPL", {2, 1}, 258);
    console.check([this](ScriptedConsole&) {
        EXPECT_EQ(console.text(6, 3, 27), "\xC9\xCD Select Index To Use \xCD\xBB");
        EXPECT_EQ(console.text(7, 4, 12), " DARK.SPL");
    });
    console.key(key::Enter);
    const auto chosen = choosespecialindex(console, settings());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, "DARK.SPL");
    EXPECT_EQ(chosen->path, path("DARK.SPL"));
    EXPECT_EQ(chosen->datafile, 1);
    EXPECT_EQ(chosen->field, RecordField::Meaning);
    EXPECT_EQ(chosen->recordentries, 2);
}

TEST_F(SpecialPicker, ArrowsChooseNothing) {
    writespecial("a.spl", {1}, 257);
    console.key(key::Escape).key(key::Left);
    EXPECT_FALSE(choosespecialindex(console, settings()).has_value());
    console.key(key::Right);
    EXPECT_FALSE(choosespecialindex(console, settings()).has_value());
}

TEST_F(SpecialPicker, AVanishedIndexIsReportedAndTheListIsReadAfresh) {
    writespecial("gone.spl", {1}, 257);
    writespecial("kept.spl", {1}, 257);
    console.color(2, 1);
    console.printat(24, 1, std::string(80, '\xB1'));  // a background the message covers
    const std::string background = console.rowraw(24);
    // Highlight gone.spl, wherever the directory puts it, then remove it.
    if (listspecialindexes(settings())[0] != "gone.spl") console.key(key::Down);
    console.check([this](ScriptedConsole&) { std::filesystem::remove(path("gone.spl")); });
    console.key(key::Enter);
    // Checks run while the program pauses, as a key would end the pause.
    console.check([this](ScriptedConsole&) {
        EXPECT_EQ(console.text(24, 1, 33), "\xB1\xB1Requested index does not exist.");
        EXPECT_EQ(console.pauses(), (std::vector<double>{2}));
    });
    console.key(key::Escape);  // ends the pause and is ignored by the list
    console.check([this, background](ScriptedConsole&) {
        EXPECT_EQ(console.rowraw(24), background);  // the cells under the message are back
        for (int c = 1; c <= 80; ++c) EXPECT_EQ(console.attrat(24, c), makeattr(2, 1)) << c;
        EXPECT_EQ(console.text(7, 4, 12), " kept.spl");
        EXPECT_EQ(console.text(8, 3, 4), "\xC8\xCD");  // one name left
    });
    console.key(key::Enter);
    const auto chosen = choosespecialindex(console, settings());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, "kept.spl");
}

TEST_F(SpecialPicker, ADamagedIndexIsReportedAndNotChosen) {
    writebytes("bad.spl", {1, 0, 3});
    console.key(key::Enter).check([this](ScriptedConsole&) {
        EXPECT_EQ(console.row(24), "  Index bad.spl is damaged (odd length); not loaded.");
    });
    console.key(key::Left);
    EXPECT_FALSE(choosespecialindex(console, settings()).has_value());
    EXPECT_EQ(console.pauses(), (std::vector<double>{2}));
}

}  // namespace
}  // namespace numerika
