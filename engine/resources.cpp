/*
 * Hands out prototype trees by path, building each on demand and caching it. Load tries the cache,
 * then the registered builder, then the fallbacks in the order they were added; the first tree
 * made is stored and owned here. A failed look-up stores nothing, so the next call tries again.
 */
#include "resources.h"

#include <map>

namespace qx5 {
namespace {
struct ResourceState {
    std::map<std::string, Resources::Builder> builders;
    std::map<std::string, std::unique_ptr<GameObject>> built;
    std::vector<std::function<std::unique_ptr<GameObject>(const std::string&)>> fallbacks;
};

ResourceState& State()
{
    static ResourceState state;
    return state;
}
} // namespace

void Resources::Register(const std::string& path, Builder builder)
{
    // Dropping the cached tree makes the next Load use the new builder, and destroys the prototype
    // that earlier Load calls returned pointers to.
    State().builders[path] = std::move(builder);
    State().built.erase(path);
}

void Resources::AddFallback(std::function<std::unique_ptr<GameObject>(const std::string&)> fallback)
{
    State().fallbacks.push_back(std::move(fallback));
}

const GameObject* Resources::Load(const std::string& path)
{
    auto& state = State();
    if (auto built = state.built.find(path); built != state.built.end())
        return built->second.get();
    std::unique_ptr<GameObject> prototype;
    if (auto builder = state.builders.find(path); builder != state.builders.end())
        prototype = builder->second();
    for (auto& fallback : state.fallbacks) {
        if (prototype)
            break;
        prototype = fallback(path);
    }
    if (!prototype)
        return nullptr;
    return (state.built[path] = std::move(prototype)).get();
}

// A registered path answers without building; any other path may build and cache a prototype
// through the fallbacks.
bool Resources::Exists(const std::string& path) { return State().builders.contains(path) || Load(path); }

std::vector<std::string> Resources::Paths(const std::string& prefix)
{
    std::vector<std::string> paths;
    for (auto& [path, builder] : State().builders)
        if (path.starts_with(prefix))
            paths.push_back(path);
    return paths;
}

void Resources::ClearBuilt() { State().built.clear(); }

} // namespace qx5
