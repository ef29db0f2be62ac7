#include "engine/storage/PlayerPrefs.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<PrefStore*>& Bound() {
    static std::atomic<PrefStore*> store{nullptr};
    return store;
}

// Opened on first use; destroyed (and so flushed) at exit.
PrefStore& DefaultStore() {
    static PrefStore store;
    return store;
}

}  // namespace

void PlayerPrefs::Bind(PrefStore* store) {
    Bound().store(store);
}

PrefStore& PlayerPrefs::Store() {
    if (PrefStore* s = Bound().load()) return *s;
    return DefaultStore();
}

}  // namespace engine
