/*
 * Walks the text one sequence at a time; the lead byte fixes the length and the range allowed for
 * the second byte. A failure reports the lead byte's offset, not that of the bad continuation
 * byte: 'A' followed by E2 82 gives 1.
 */
#include "engine/core/Utf8.h"

namespace engine {

std::optional<size_t> FirstInvalidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < n) {
        unsigned char c = at(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;  // no overlong forms
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
        } else {
            // Stray continuation bytes, C0 and C1 (always overlong) and F5 upwards end here.
            return i;
        }
        // Must precede the reads below, which would otherwise run past the end.
        if (i + len > n) return i;
        if (at(i + 1) < lo || at(i + 1) > hi) return i;
        for (size_t k = 2; k < len; ++k)
            if (at(i + k) < 0x80 || at(i + k) > 0xBF) return i;
        i += len;
    }
    return std::nullopt;
}

}  // namespace engine
