#pragma once
// A sound loaded from a WAV asset. Only the header is read here (length,
// rate, channels); the file's bytes are kept for backends that decode them.
// A file that is not a readable PCM or float WAV loads as null, with an error
// line naming the file and the fault.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    enum class Encoding { Pcm, Float };

    // By asset path ("Audio/Click", extension optional) through Resources.
    static AudioClipPtr Load(const std::string& path);
    // `name` is used in log lines and as the clip's name.
    static AudioClipPtr FromWav(std::vector<uint8_t> bytes, const std::string& name);

    const std::string& name() const { return m_name; }
    // Seconds at pitch 1.
    float length() const {
        return m_frequency > 0 ? static_cast<float>(static_cast<double>(m_samples) / m_frequency) : 0.f;
    }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    int bitsPerSample() const { return m_bits; }
    Encoding encoding() const { return m_encoding; }
    // Sample frames (one sample per channel each).
    uint64_t samples() const { return m_samples; }
    // The whole file; the sample data starts at dataOffset() and runs dataSize() bytes.
    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    size_t dataOffset() const { return m_dataOffset; }
    size_t dataSize() const { return m_dataSize; }

private:
    std::string m_name;
    std::vector<uint8_t> m_bytes;
    int m_frequency = 0;
    int m_channels = 0;
    int m_bits = 0;
    Encoding m_encoding = Encoding::Pcm;
    uint64_t m_samples = 0;
    size_t m_dataOffset = 0;
    size_t m_dataSize = 0;
};

}  // namespace engine
