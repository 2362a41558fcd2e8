// A read-only window of the main program: every write it is asked for is
// refused with the one message, and no byte of any file changes.
#include <gtest/gtest.h>

#include <map>

#include "main/mainworkspace.h"
#include "toolkit/keycode.h"

namespace numerika::testing {
namespace {

class ReadOnlyWindow : public Workspace {
protected:
    // Every file under the workspace with its bytes.
    std::map<std::string, std::vector<std::uint8_t>> snapshot() const {
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& e : fs::recursive_directory_iterator(root_))
            if (e.is_regular_file()) files[e.path().string()] = readbytes(e.path().string());
        return files;
    }
    static constexpr const char* Reason = "This data base is open in another Numerika window (process 42).";
    static void expectrefused(ScriptedConsole& c) {
        const std::string refusal = "Not done: this window has the data base read-only, and nothing was changed.";
        EXPECT_EQ(c.row(22).substr(2, refusal.size()), refusal);
        EXPECT_EQ(c.row(23).substr(2, std::string_view(Reason).size()), Reason);
    }
};

TEST_F(ReadOnlyWindow, SavePacksAndSortsAreRefusedAndChangeNoFile) {
    writewords("numerika.dat", {word("ADM"), word("\x04" "OLD")});
    writewords("numcalls.dat", {word("OL", 2)});
    writecomments({"a line"});
    writetext(programpath() + "numsort", "#!/bin/sh\n");
    const auto before = snapshot();

    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    program.block().access = WriteAccess{true, Reason};
    // Analyse is allowed; saving the word is not.
    console.key('A').key(key::Enter).type("MLK").key(key::Enter).key('Y').check(expectrefused);
    console.key(key::Escape);
    ASSERT_TRUE(program.mainmenupass());
    // Both packs, the comment pack and every sort command.
    console.key('F');
    for (const char item : {'1', '2', '3', '4'}) console.key(item).check(expectrefused);
    console.key('0');
    ASSERT_TRUE(program.mainmenupass());
    console.key('F').key('7').check(expectrefused);
    ASSERT_TRUE(program.mainmenupass());  // a refused sort hands over to nothing
    // The counts are the files' own.
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(21, 12, 45), " 2 records in Hebrew / Greek file.");
        EXPECT_EQ(c.text(22, 12, 39), " 1 records in Enochian file.");
    });
    console.key(key::Escape);
    ASSERT_TRUE(program.mainmenupass());
    EXPECT_TRUE(console.scriptdone());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ReadOnlyWindow, AWritableWindowStillSavesAndSorts) {
    writetext(programpath() + "numsort", "#!/bin/sh\n");
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    ASSERT_FALSE(program.block().access.readonly);
    console.key('F').key('7');
    EXPECT_THROW(program.mainmenupass(), ProgramSwitch);
    EXPECT_EQ(readbytes(data("sortopts.dat")), (std::vector<std::uint8_t>{'7', '\r', '\n'}));
}

}  // namespace
}  // namespace numerika::testing
