/*
 * Turns the bytes of a WAV file into a clip by walking its chunks, without decoding samples. Load
 * fetches the bytes and hands them to FromWav, which gathers the format and data chunks, checks
 * them once the walk is over, and only then builds the clip. Faults in the file go through one
 * local helper that logs the reason and returns null.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// WAV numbers are little-endian; building them from single bytes works on any host and at
// unaligned addresses. The caller must make sure the bytes exist.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool Is(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

AudioClipPtr AudioClip::Load(const std::string& path) {
    auto bytes = Resources::LoadBytes(path);
    if (!bytes) return nullptr;  // Resources logged why
    return FromWav(std::move(*bytes), path);
}

AudioClipPtr AudioClip::FromWav(std::vector<uint8_t> bytes, const std::string& name) {
    auto fail = [&](const std::string& why) -> AudioClipPtr {
        Log::Error("audio clip '" + name + "' is not a usable WAV file: " + why);
        return nullptr;
    };
    const size_t n = bytes.size();
    const uint8_t* b = bytes.data();
    // The 12 bytes are the RIFF tag, a size that is not checked, and the WAVE tag.
    if (n < 12 || !Is(b, "RIFF") || !Is(b + 8, "WAVE")) return fail("no RIFF/WAVE header");

    struct Fmt {
        uint16_t format, channels, blockAlign, bits;
        uint32_t rate;
    };
    std::optional<Fmt> fmt;
    std::optional<size_t> dataAt;
    size_t dataSize = 0;
    bool truncated = false;
    // Chunks follow one another, each padded to an even size; unknown ones are skipped.
    for (size_t at = 12; at + 8 <= n;) {
        const uint8_t* h = b + at;
        // Held in 64 bits so that adding a size near the 32-bit limit to an offset cannot wrap
        // around.
        const uint64_t size = U32(h + 4);
        const size_t body = at + 8;
        // Cannot underflow, because the loop condition guarantees that the 8-byte chunk header
        // fits.
        const size_t available = n - body;
        if (Is(h, "fmt ")) {
            if (fmt) return fail("two format chunks");
            if (size < 16 || size > available) return fail("the format chunk is cut short");
            const uint8_t* f = b + body;
            fmt = Fmt{U16(f), U16(f + 2), U16(f + 12), U16(f + 14), U32(f + 4)};
            if (fmt->format == kFormatExtensible) {
                // The sub-format sits at offset 24, beyond the 16 bytes checked above, so this
                // form needs its full 40 bytes.
                if (size < 40) return fail("the extensible format chunk is cut short");
                fmt->format = U16(f + 24);  // the sub-format's leading code
            }
        } else if (Is(h, "data") && !dataAt) {
            dataAt = body;
            dataSize = size;
            if (size > available) {  // streamed or cut off: use what is there
                dataSize = available;
                truncated = true;
            }
        }
        // A chunk that overruns the file leaves no next header to find. Whatever was gathered so
        // far is judged below.
        if (size > available) break;
        // An odd size skips one pad byte: a body of 5 bytes at 20 puts the next header at 26.
        at = body + size + (size & 1);
    }
    if (!fmt) return fail("no format chunk");
    if (!dataAt) return fail("no data chunk");
    if (fmt->format != kFormatPcm && fmt->format != kFormatFloat)
        return fail("encoding " + std::to_string(fmt->format) + " is not PCM or float");
    if (fmt->channels < 1 || fmt->channels > 8) return fail(std::to_string(fmt->channels) + " channels");
    if (fmt->rate < 1 || fmt->rate > 384000) return fail("sample rate " + std::to_string(fmt->rate));
    const bool bitsOk = fmt->format == kFormatPcm
                            ? (fmt->bits == 8 || fmt->bits == 16 || fmt->bits == 24 || fmt->bits == 32)
                            : (fmt->bits == 32 || fmt->bits == 64);
    if (!bitsOk) return fail(std::to_string(fmt->bits) + " bits per sample");
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes per frame. The checks above keep this at 1 or
    // more, so the division below never meets zero.
    const uint32_t frameBytes = static_cast<uint32_t>(fmt->channels) * fmt->bits / 8;
    if (fmt->blockAlign != frameBytes)
        return fail("block size " + std::to_string(fmt->blockAlign) +
                    " does not match the channels and bits");
    if (truncated)
        Log::Warning("audio clip '" + name +
                     "': the data chunk runs past the end of the file; its length is what is there");

    auto clip = std::make_shared<AudioClip>();
    clip->m_name = name;
    clip->m_frequency = static_cast<int>(fmt->rate);
    clip->m_channels = fmt->channels;
    clip->m_bits = fmt->bits;
    clip->m_encoding = fmt->format == kFormatFloat ? Encoding::Float : Encoding::Pcm;
    // Whole frames only: 10 data bytes at 4 per frame count as 2, while m_dataSize still says 10.
    clip->m_samples = dataSize / frameBytes;
    clip->m_dataOffset = *dataAt;
    clip->m_dataSize = dataSize;
    clip->m_bytes = std::move(bytes);
    return clip;
}

}  // namespace engine
