#pragma once
// Internal: dynamic_cast from a Component to an interface or subclass,
// remembered per concrete type. The UI walks every component of every object
// each frame; a full dynamic_cast through the widgets' many bases each time
// costs more than the walk itself. The offset between a concrete type's
// Component part and its T part never changes, so it is looked up once.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine::detail {

template <class T>
T* FastCast(Component* c) {
    if (!c) return nullptr;
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static thread_local Slot recent[16];
    static thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*c);
    Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 15];
    if (slot.type != type) {
        auto it = offsets.find(type);
        if (it == offsets.end()) {
            T* t = dynamic_cast<T*>(c);
            std::ptrdiff_t off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : PTRDIFF_MIN;
            it = offsets.emplace(type, off).first;
        }
        slot = {type, it->second};
    }
    if (slot.offset == PTRDIFF_MIN) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
}

template <class T>
const T* FastCast(const Component* c) {
    return FastCast<T>(const_cast<Component*>(c));
}

}  // namespace engine::detail
