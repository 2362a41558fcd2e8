// mkworkspace [--sword SWORDDIR] DIR: the build tool that makes the ready
// workspace for scripts/start; the same as "numerika init", whose options
// it takes and whose refusals it keeps (an unknown option is a usage error,
// never a directory name).
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    std::string init = "init";
    std::vector<char*> args{argv[0], init.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    return numerika::runcli(static_cast<int>(args.size()) - 1, args.data());
}
