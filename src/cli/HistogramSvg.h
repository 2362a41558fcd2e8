// A histogram of a value census as a plain SVG 1.1 picture: one bar a band
// of values, a log scale where the counts differ by orders, the band of a
// chosen value marked and labelled, axis labels and a title. The XML is
// built with pugixml, so every text from the data base is escaped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/ValueCensus.h"

namespace numerika::cli {

struct HistogramPicture {
    std::string title;    // UTF-8
    std::string xlabel;   // UTF-8: the method
    std::optional<std::int64_t> marked;  // the value whose band is marked
    std::size_t mostbands = 40;
};

std::string histogramsvg(const ValueCensus& census, const HistogramPicture& picture);

}  // namespace numerika::cli
