// The SWORD library is linked by the module reader alone: numerika and the
// workspace maker start without it (and the libraries it drags in), and a
// damaged module can only take the reader down.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// What ldd says of a built program.
std::string libraries(const std::string& program) {
    std::string out;
    const std::string command = "ldd '" + std::string(NUMERIKA_BIN_DIR) + "/" + program + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    return out;
}

TEST(LinkedLibraries, OnlyTheModuleReaderLoadsTheSwordLibrary) {
    for (const char* program : {"numerika", "mkworkspace"}) {
        const std::string linked = libraries(program);
        ASSERT_NE(linked.find("libc.so"), std::string::npos) << program << ": " << linked;
        EXPECT_EQ(linked.find("libsword"), std::string::npos) << program << ": " << linked;
        EXPECT_EQ(linked.find("libcurl"), std::string::npos) << program << ": " << linked;
        EXPECT_EQ(linked.find("libicu"), std::string::npos) << program << ": " << linked;
    }
    EXPECT_NE(libraries("numlex").find("libsword"), std::string::npos);
}

}  // namespace
