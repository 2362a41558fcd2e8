// "PROGRAM --version" for the programs that are otherwise started only by
// one another (which pass no arguments), so a user or a packager can ask
// any installed program which version it is.
#pragma once

#include <iostream>
#include <string_view>

#include "platform/Version.h"

namespace numerika {

// True, after printing "NAME VERSION", when the only argument is --version.
inline bool printedversion(int argc, char** argv, std::string_view name) {
    if (argc != 2 || std::string_view(argv[1]) != "--version") return false;
    std::cout << name << " " << NumerikaVersion << "\n";
    return true;
}

}  // namespace numerika
