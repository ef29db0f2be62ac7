// libFuzzer harness: the fuzzer's bytes as a reward string (the wheel's, the tasks', a server
// reply's), read and written back. Whatever a reward string says, reading it must not crash or
// touch memory it does not own, and what it reads must write back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "rewards/RewardString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const RewardInfo info = GetRewardInfo(text);
    GetRewadString(info.type, info.num, 2);
    GetDoubleRewadString(info.type, info.num);
    return 0;
}
