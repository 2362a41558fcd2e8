// The shipped programs are linked from the plain writers: not one symbol of
// the write-fault hook of the tests is in them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The demangled symbol table of an executable, as nm lists it.
std::string symbols(const std::string& path) {
    std::string out;
    const std::unique_ptr<FILE, int (*)(FILE*)> nm(::popen(("nm -C '" + path + "' 2>&1").c_str(), "r"), ::pclose);
    if (!nm) return out;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, nm.get())) > 0;) out.append(chunk, got);
    return out;
}

TEST(Programs, CarryNoSymbolOfTheWriteFaultHook) {
    for (const char* program : {"numerika", "nummain", "numprint", "numsort", "mkworkspace"}) {
        SCOPED_TRACE(program);
        const std::string path = std::string(NUMERIKA_BIN_DIR) + "/" + program;
        ASSERT_TRUE(std::filesystem::exists(path));
        const std::string table = symbols(path);
        ASSERT_NE(table.find("numerika::"), std::string::npos) << table.substr(0, 300);  // nm read it
        for (const char* name : {"writeverdict", "FaultAtWrite", "FailNthWrite", "DiskFullAfter", "writefaulthook",
                                 "WriteFault"})
            EXPECT_EQ(table.find(name), std::string::npos) << name;
    }
}

}  // namespace
