#include "modes/line/fill/RegisterFillMode.h"

#include <mutex>

void RegisterFillMode() {
    static std::once_flag once;
    std::call_once(once, [] {});
}
