#pragma once
// Repoints what a copied component holds: references (engine/core/Fields.h) and the calls an
// event got from a layout.
#include "engine/core/Fields.h"
#include "engine/ui/Delegate.h"

namespace engine {

// The calls an event got from a layout follow the copy (an event listed in Fields does this
// by itself).
template <class... A>
void RemapEvent(UIEvent<A...>& event, const ObjectMap& map) {
    event.RemapReferences(map);
}

}  // namespace engine
