/*
 * Keeps scene builders in a map created on first use, so registration works during static
 * initialisation; registering a name again replaces its builder.
 */
#include "scenes.h"

#include <map>

namespace qx5 {
namespace {
std::map<std::string, SceneRegistry::Builder>& Builders()
{
    static std::map<std::string, SceneRegistry::Builder> builders;
    return builders;
}
} // namespace

void SceneRegistry::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name)
{
    auto found = Builders().find(name);
    // The pointer stays valid while other scenes are registered, since std::map nodes do not move.
    return found == Builders().end() ? nullptr : &found->second;
}

} // namespace qx5
