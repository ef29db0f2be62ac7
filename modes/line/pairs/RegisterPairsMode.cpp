#include "modes/line/pairs/RegisterPairsMode.h"

#include <mutex>

void RegisterPairsMode() {
    static std::once_flag once;
    std::call_once(once, [] {});
}
