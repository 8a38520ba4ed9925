#pragma once
// Scenes registered by name; a scene is a builder that fills the world.
#include <functional>
#include <string>

namespace qx5 {

class World;

class SceneRegistry {
public:
    using Builder = std::function<void(World&)>;
    static void Register(const std::string& name, Builder builder);
    // None when no scene has that name.
    [[nodiscard]] static const Builder* Find(const std::string& name);
};

} // namespace qx5
