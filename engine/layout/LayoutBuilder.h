#pragma once
// Builds the object tree of a layout asset (format: engine/ui/LAYOUTS.md):
// named objects with their active flags, registered components with their
// properties, and children. What places a node is the caller's: the node kind
// adds its transform to every object and reads the node's "rect". A malformed
// part is logged (source and node) and left out.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class LayoutProps;

struct LayoutNodeKind {
    std::string transformType;             // set through "rect", so refused as a component
    std::function<void(GameObject&)> add;  // adds the transform to a new node
    std::function<void(GameObject&, LayoutProps&)> applyRect;  // reads a node's "rect"
};

// The root of a new template tree; null when `layout` is not a JSON object.
GameObject* BuildLayoutTree(const nlohmann::ordered_json& layout, const std::string& source,
                            const LayoutNodeKind& kind);

}  // namespace engine
