// Test helpers for the records tests: a fresh temporary directory per test,
// and files written and read back as raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/TempDirTest.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::test {


// n records, record k holding word "W<k>" and value1 = k, encoded.
inline Bytes datafilebytes(int n) {
    Bytes out;
    for (int k = 1; k <= n; ++k) {
        WordRecord r;
        r.setword("W" + std::to_string(k));
        r.language = LanguageCode::Hebrew;
        r.value1 = static_cast<std::int16_t>(k);
        const auto b = r.encode();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// Index bytes of these entries, little-endian.
inline Bytes indexbytes(std::initializer_list<int> entries) {
    Bytes out;
    for (const int e : entries) {
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(e));
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return out;
}

}  // namespace numerika::test
