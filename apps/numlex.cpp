// numlex SWORDDIR MODULE: reads every entry of the module through the SWORD
// library and writes them on standard output as frames, for the program
// that started it; for MODULE KJV-occurrences, the KJV's count of each
// Strong's number instead. It is the only program linked with the library, so a
// module that crashes the library ends this program alone.
#include <iostream>
#include <string>

#include "VersionOption.h"
#include "modulewire/ModuleWire.h"
#include "platform/ChildProcess.h"
#include "swordread/KjvCount.h"
#include "swordread/SwordModule.h"

int main(int argc, char** argv) {
    if (numerika::printedversion(argc, argv, "numlex")) return 0;
    if (argc != 3) {
        std::cerr << "usage: numlex SWORDDIR MODULE\n";
        return 2;
    }
    // A whole dictionary takes a few megabytes; a damaged length in a
    // module makes the library ask for gigabytes, which then fails at once.
    numerika::limitownmemory(std::size_t{256} << 20);
    const std::string name = argv[2];
    const std::string frames = numerika::encodemodule(
        name, name == numerika::OccurrencesRequest ? numerika::moduleofoccurrences(numerika::countkjvoccurrences(argv[1]))
                                                   : numerika::readswordmodule(argv[1], name));
    std::cout.write(frames.data(), static_cast<std::streamsize>(frames.size()));
    std::cout.flush();
    return std::cout ? 0 : 1;
}
