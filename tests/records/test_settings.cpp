// The settings file read as input items, its writer, and "sortopts.dat".
#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "records/Settings.h"
#include "records/SortOptions.h"

namespace numerika {
namespace {

TEST(SettingsItem, ReadsOneInputItemPerLine) {
    struct Case {
        const char* line;
        const char* value;
    };
    const Case cases[] = {
        {"C:", "C:"},
        {"   C:\\NUM\\", "C:\\NUM\\"},              // leading blanks skipped
        {"C:\\DATA\\,extra", "C:\\DATA\\"},        // a comma ends the value
        {"\"C:\\A,B\\\"", "C:\\A,B\\"},            // quotes keep the comma
        {"  \" lead\" ,x", " lead"},               // and blanks inside them
        {"\"open", "open"},                        // an unclosed quote runs to the end
        {"", ""},                                  // empty: current directory
        {"data/   ", "data/"},                     // trailing blanks dropped
        {",", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(settingsitem(c.line), c.value) << c.line;
}

class SettingsFile : public test::TempDirTest {};

TEST_F(SettingsFile, ReadsFourValuesAndReportsAMissingOrShortFile) {
    writetext("numerika.set", "A:\r\nB:, the data drive\r\n\"C:\\PROG,1\\\"\r\n");
    auto r = readsettings(path("numerika.set"));
    EXPECT_FALSE(r.settings.has_value());
    EXPECT_NE(r.error.find("four"), std::string::npos);

    writetext("numerika.set", "A:\r\nB:, the data drive\r\n\"C:\\PROG,1\\\"\r\n\r\n");
    r = readsettings(path("numerika.set"));
    ASSERT_TRUE(r.settings.has_value()) << r.error;
    EXPECT_EQ(*r.settings, (Settings{"A:", "B:", "C:\\PROG,1\\", ""}));

    r = readsettings(path("none.set"));
    EXPECT_FALSE(r.settings.has_value());
    EXPECT_NE(r.error.find("missing"), std::string::npos);
}

TEST_F(SettingsFile, WrittenValuesReadBackUnchanged) {
    const Settings s{" A:", "B:", "/home/u/num,erika/", ""};
    ASSERT_TRUE(writesettings(s, path("numerika.set")));
    const auto r = readsettings(path("numerika.set"));
    ASSERT_TRUE(r.settings.has_value());
    EXPECT_EQ(*r.settings, s);
    const auto bytes = readbytes("numerika.set");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "\" A:\"\r\nB:\r\n\"/home/u/num,erika/\"\r\n\r\n");
}

TEST_F(SettingsFile, AValueWithADoubleQuoteIsRefusedAndNothingWritten) {
    // No quoting reads such a value back the same, so it is not written.
    writetext("numerika.set", "kept\r\n");
    EXPECT_FALSE(writesettings(Settings{"A:", "/srv/the \"best\"/", "", ""}, path("numerika.set")));
    EXPECT_EQ(readbytes("numerika.set"), (test::Bytes{'k', 'e', 'p', 't', '\r', '\n'}));
    // A directory shown as a drive keeps its look with single quotes.
    const Settings shown{"A:", drivetext("/srv/the \"best\"/"), "", ""};
    ASSERT_TRUE(writesettings(shown, path("numerika.set")));
    EXPECT_EQ(readsettings(path("numerika.set")).settings->datadrive, "/srv/the 'best'/");
}

TEST_F(SettingsFile, SortOptionsIsOneLineWithCrLf) {
    const Settings s = settings();
    EXPECT_EQ(readsortoptions(s).status, SortOptionsRead::Status::Missing);
    ASSERT_TRUE(writesortoptions(s, '6'));
    EXPECT_EQ(readbytes("sortopts.dat"), (test::Bytes{'6', '\r', '\n'}));
    EXPECT_EQ(readsortoptions(s).status, SortOptionsRead::Status::Ok);
    EXPECT_EQ(readsortoptions(s).option, "6");
    writetext("sortopts.dat", "");  // an empty file is an empty option
    EXPECT_EQ(readsortoptions(s).status, SortOptionsRead::Status::Ok);
    EXPECT_EQ(readsortoptions(s).option, "");
    ASSERT_TRUE(writesortoptions(s, '4'));  // overwritten each time
    EXPECT_EQ(readbytes("sortopts.dat"), (test::Bytes{'4', '\r', '\n'}));
}

}  // namespace
}  // namespace numerika
