#include "tests/modes/testmodes/lamps/RegisterLampsMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "tests/modes/testmodes/lamps/LampsRowView.h"

void RegisterLampsMode() {
    static std::once_flag once;
    std::call_once(
        once, [] { engine::ComponentRegistry::Register<testmodes::lamps::LampsRowView>("LampsRowView"); });
}
