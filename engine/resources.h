#pragma once
// Templates: prototype trees built by functions and registered under resource paths
// ("Blocks/Block Ins MoveForward"). A prototype is built on first look-up and kept; callers
// copy it with Instantiate and never change it.
#include "game_object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qx5 {

class Resources {
public:
    using Builder = std::function<std::unique_ptr<GameObject>()>;

    static void Register(const std::string& path, Builder builder);
    // Builders consulted for paths not registered (e.g. custom blocks stored as files); they
    // return none when the path is not theirs.
    static void AddFallback(std::function<std::unique_ptr<GameObject>(const std::string& path)> fallback);
    // The prototype at path, none when nothing is registered there.
    [[nodiscard]] static const GameObject* Load(const std::string& path);
    [[nodiscard]] static bool Exists(const std::string& path);
    // Registered paths that start with prefix, sorted.
    [[nodiscard]] static std::vector<std::string> Paths(const std::string& prefix = "");
    // Drops built prototypes so they are built again (tests that change registrations).
    static void ClearBuilt();
};

} // namespace qx5
