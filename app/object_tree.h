#pragma once
// The object tree of a scene as JSON, for tests and tools that look at a screenshot's scene.
// One object per entry, in scene order (depth first, inactive objects included):
//   path, name, active, activeInHierarchy, components (type names in order);
//   UI objects: rect ([x, y, w, h] screen pixels, origin bottom-left) and worldPosition ([x, y]);
//   other objects: position and forward (world space);
//   text: an input field's text, else a text widget's (markup as written for rich text);
//   value: a dropdown's selected index, a toggle's on state.
#include <nlohmann/json_fwd.hpp>

namespace qx5 {
class World;
}

namespace qx5::app {

[[nodiscard]] nlohmann::json ObjectTree(const World& world);

} // namespace qx5::app
