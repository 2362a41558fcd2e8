// The rebuild's two sorts: text entries and value entries into index order.
#include "records/IndexSort.h"

namespace numerika {

void sorttext(int low, int high, std::span<TextSortEntry> array) {
    indexquicksort(array, low, high, TextOrder{});
}

void sortvalues(int low, int high, std::span<ValueSortEntry> array) {
    indexquicksort(array, low, high, ValueOrder{});
}

}  // namespace numerika
