// links: nk_sort
// The sort hand-off file: "sortopts.dat" holding the fuzz bytes, read as
// numsort reads it (its first item) and turned into the rebuild it asks for.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "platform/TextFile.h"
#include "records/Settings.h"
#include "records/SortOptions.h"
#include "sort/SortOption.h"

using namespace numerika;
using fuzz::require;

// A missing file would contradict the write just above it, while other refusals end the run early;
// an option that was read is then checked against the same file read a second time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Settings settings{"A:", "B:", fuzz::scratchdir(), fuzz::scratchdir()};
    fuzz::writescratch(std::string(SortOptionsFileName), fuzz::Bytes(data, size));
    const SortOptionsRead read = readsortoptions(settings);
    require(read.status != SortOptionsRead::Status::Missing, "the file written is there");
    if (read.status != SortOptionsRead::Status::Ok) return 0;
    const std::optional<std::string> option = read.option;
    const auto lines = readlines(settings.dataname(SortOptionsFileName), 64 * 1024);
    require(lines && (lines->empty() ? option->empty() : *option == settingsitem(lines->front())),
            "the option is the first item");

    const double number = leadingnumber(*option);
    require(!std::isnan(number), "a leading number is a number");
    const std::optional<SortAction> action = sortaction(*option);
    if (!action) {
        // An option whose leading number lies inside 4..7 may not come back without an action.
        require(option->empty() || number < 4 || number > 7, "only options outside 4..7 are invalid");
        return 0;
    }
    require(number >= 4 && number <= 7, "a valid option lies in 4..7");
    const bool whole = number == std::floor(number);
    // A fraction in range counts as valid but rebuilds nothing: " 6.5" passes the range check and
    // gives SortAction::None.
    require((*action == SortAction::None) == !whole, "only whole numbers rebuild");
    if (whole) {
        // The order follows the option numbers, since the number less 4 is the subscript: option 6
        // gives subscript 2, Check. Only a whole number in 4..7 gets here, so the subscript stays
        // in 0..3.
        const SortAction expected[] = {SortAction::HebrewGreek, SortAction::Enochian, SortAction::Check,
                                       SortAction::All};
        require(*action == expected[static_cast<int>(number) - 4], "4..7 pick their rebuild");
    }
    return 0;
}
