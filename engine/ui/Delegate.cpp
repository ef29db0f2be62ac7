/*
 * Ids start at 1 because Delegate equality treats 0 as no id; the counter is atomic.
 */
#include "engine/ui/Delegate.h"

#include <atomic>

namespace engine::detail {

uint64_t NextDelegateId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

void LogListenerException(const char* what) {
    Log::Error(std::string("Exception in a UI event listener: ") + what);
}

}  // namespace engine::detail
