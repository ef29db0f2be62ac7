/*
 * Gives each object a fresh id and a life flag, cleared on destruction, that Refs check.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

static std::atomic<uint64_t> g_nextId{1};

Object::Object() : m_id(g_nextId++), m_life(std::make_shared<ObjectLife>()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    m_life->alive = false;
}

}  // namespace engine
