// CommentRecord: one 76-character blank-padded line of "comment.dat". A word
// owns commentcount consecutive records from record commentstart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/WordRecord.h"

namespace numerika {

inline constexpr std::size_t CommentRecordSize = 76;
inline constexpr int MaxCommentLines = 5;

struct CommentRecord {
    TextField<CommentRecordSize> text = blankfield<CommentRecordSize>();

    static CommentRecord fromtext(std::string_view line) {
        CommentRecord c;
        setfield(c.text, line);
        return c;
    }
    std::string_view trimmed() const { return trimmedfield(text); }

    std::array<std::uint8_t, CommentRecordSize> encode() const;
    static CommentRecord decode(std::span<const std::uint8_t, CommentRecordSize> bytes);

    bool operator==(const CommentRecord&) const = default;
};

}  // namespace numerika
