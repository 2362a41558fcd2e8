// The title program's command line.
#include <gtest/gtest.h>

#include <vector>

#include "title/TitleOptions.h"

namespace numerika {
namespace {

using Action = TitleOptions::Action;

// Feeds argument lists to the title program's option parser and compares the action, the directory
// and the presence of an error text with a table. Each row is parsed separately, and the usage
// text gets one check at the end.
struct Case {
    std::vector<std::string_view> args;
    Action action;
    std::optional<std::string> directory;
};

TEST(TitleOptions, ParsesDirectoryHelpVersionAndRefusesTheRest) {
    const Case cases[] = {
        {{}, Action::Run, std::nullopt},
        {{"-C", "/srv/words"}, Action::Run, "/srv/words"},
        {{"-C/srv/words"}, Action::Run, "/srv/words"},
        {{"--directory=db"}, Action::Run, "db"},
        {{"-C", "a", "-C", "b"}, Action::Run, "b"},  // the last one counts
        {{"--help"}, Action::Help, std::nullopt},
        {{"-C", "x", "-h"}, Action::Help, std::nullopt},
        {{"--version"}, Action::Version, std::nullopt},
        {{"-C"}, Action::Error, std::nullopt},
        {{"-C", ""}, Action::Error, std::nullopt},
        {{"--frobnicate"}, Action::Error, std::nullopt},
        {{"words"}, Action::Error, std::nullopt},
    };
    for (const Case& c : cases) {
        const TitleOptions o = parsetitleoptions(c.args);
        // The test for an empty list must come first, since front() on an empty vector is
        // undefined.
        const std::string shown = c.args.empty() ? "(none)" : std::string(c.args.front());
        EXPECT_EQ(o.action, c.action) << shown;
        // The directory is compared for Run alone: in "-C x -h" a directory comes before the help
        // option, and its value is left open.
        if (c.action == Action::Run) {
            EXPECT_EQ(o.directory, c.directory) << shown;
        }
        // An error text has to be there for Error and absent for the other actions.
        EXPECT_EQ(o.error.empty(), c.action != Action::Error) << shown;
    }
    EXPECT_NE(titleusage("value|find").find("-C DIR"), std::string::npos);
}

}  // namespace
}  // namespace numerika
