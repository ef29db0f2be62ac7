/*
 * Names the std::function signatures used for UI callbacks, grouped in a class that holds no data
 * and acts only as a scope. A std::function may be empty, and calling an empty one throws
 * std::bad_function_call, so test it first.
 */
#pragma once
// Callback types of the UI event relay.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"

namespace tarvolen {

class VoidDelegate {
public:
    using WithVoid = std::function<void()>;
    using WithGo = std::function<void(engine::GameObject*)>;
    using WithParams = std::function<void(const std::vector<std::any>&)>;
    using WithEvent = std::function<void(engine::BaseEventData*)>;
    using WithObj = std::function<void(engine::Object*)>;
    using WithBool = std::function<void(bool)>;
    using WithString = std::function<void(const std::string&)>;
    template <class T>
    using WithGeneric = std::function<void(T)>;
};

}  // namespace tarvolen
