// links: nk_platform
// The terminal input decoder: the input teaches the decoder up to three
// terminal sequences of its own, then is fed in chunks at fuzzed times, with
// expiries between them. Every key that comes out must be a key code the
// programs know how to read, every mouse report a cell, and nothing may be
// left waiting once the escape time has passed.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "FuzzFiles.h"
#include "platform/KeyDecoder.h"
#include "platform/Keys.h"

using namespace numerika;
using fuzz::require;

namespace {

// An ordinary key is a code page 437 code 1..255; an extended key is 256 x
// a scan code, with a zero low byte.
bool validkey(int code) {
    return (code >= 1 && code <= 255) || (code >= 256 && code <= 255 * 256 && code % 256 == 0);
}

void drain(KeyDecoder& decoder, std::size_t& events) {
    bool keys = false;
    while (!decoder.empty()) {
        // keywaiting() looks past mouse reports to the first key.
        if (!keys) keys = decoder.keywaiting();
        const InputEvent e = decoder.pop();
        ++events;
        switch (e.kind) {
            case InputEvent::Kind::Key:
                require(keys, "keywaiting saw the key coming");
                keys = false;
                require(validkey(e.key), "a key event carries a valid key code");
                break;
            case InputEvent::Kind::Mouse:
                require(e.mouse.col >= 1 && e.mouse.row >= 1, "a mouse report names a cell");
                break;
            case InputEvent::Kind::Refused:
            case InputEvent::Kind::Repaint:  // Ctrl+L and Ctrl+Z: requests to the console, not keys
            case InputEvent::Kind::Suspend:
                break;
        }
    }
    require(!decoder.keywaiting(), "no key waits in an empty queue");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    KeyDecoder decoder;
    // Header byte: low 2 bits = number of taught sequences (0..3); each is a
    // length byte (cut to 8), the bytes, and a scan code byte.
    if (!in.empty()) {
        const int taught = static_cast<unsigned char>(in[0]) & 3;
        in.remove_prefix(1);
        for (int k = 0; k < taught && in.size() >= 2; ++k) {
            const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(in[0]) % 9, in.size() - 2);
            const std::string_view seq = in.substr(1, n);
            const int code = key::scan(static_cast<unsigned char>(in[1 + n]));
            decoder.addsequence(seq, code);
            in.remove_prefix(n + 2);
        }
    }
    std::int64_t now = 1000;
    std::size_t fed = 0, events = 0;
    // Chunks: a byte with the length (low 4 bits, 0..15) and the time step
    // (high 4 bits, x 8 ms: 0..120 ms, so escape timeouts fall between and
    // within chunks), then the bytes.
    while (!in.empty()) {
        const auto head = static_cast<unsigned char>(in[0]);
        in.remove_prefix(1);
        const std::size_t n = std::min<std::size_t>(head & 15, in.size());
        now += 8 * (head >> 4);
        decoder.expire(now);
        const std::int64_t wait = decoder.waitms(now);
        require(wait >= -1 && wait <= KeyDecoder::EscapeTimeoutMs, "a wait is never longer than the escape time");
        decoder.feed(in.substr(0, n), now);
        fed += n;
        in.remove_prefix(n);
        drain(decoder, events);
        require(events <= fed, "never more events than bytes");
    }
    // Once the time is up, each expiry settles at least the sequence at the
    // head, and the console's wait asks again at once (waitms 0), so the
    // bytes left are all settled within one expiry per byte.
    now += KeyDecoder::EscapeTimeoutMs;
    for (std::size_t k = 0; k <= fed && decoder.waitms(now) != -1; ++k) {
        require(decoder.waitms(now) == 0, "bytes whose time is up are due at once");
        decoder.expire(now);
        drain(decoder, events);
    }
    require(decoder.waitms(now) == -1, "nothing is left waiting after the escape time");
    require(events <= fed, "never more events than bytes");
    return 0;
}
