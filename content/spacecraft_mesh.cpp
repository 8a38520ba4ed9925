#include "spacecraft_mesh.h"

#include "engine/game_object.h"

#include <array>
#include <initializer_list>

namespace qx5 {
namespace {

// Builds closed, convex parts face by face. Each face is turned so that it winds clockwise
// seen from outside the part (away from its inside point), whatever order it was listed in.
class MeshBuilder {
public:
    explicit MeshBuilder(int submeshCount) { _mesh->submeshes.resize(std::size_t(submeshCount)); }

    void Part(int submesh, Vector3 inside, std::initializer_list<Vector3> points,
        std::initializer_list<std::array<int, 3>> faces)
    {
        int base = int(_mesh->positions.size());
        _mesh->positions.insert(_mesh->positions.end(), points.begin(), points.end());
        for (auto [a, b, c] : faces) {
            const auto& p = _mesh->positions;
            Vector3 pa = p[std::size_t(base + a)], pb = p[std::size_t(base + b)], pc = p[std::size_t(base + c)];
            if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), pa - inside) < 0)
                std::swap(b, c);
            auto& indices = _mesh->submeshes[std::size_t(submesh)];
            indices.insert(indices.end(), { base + a, base + b, base + c });
        }
    }

    // A flat piece seen from both sides (a fin).
    void TwoSided(int submesh, Vector3 a, Vector3 b, Vector3 c)
    {
        int base = int(_mesh->positions.size());
        _mesh->positions.insert(_mesh->positions.end(), { a, b, c });
        auto& indices = _mesh->submeshes[std::size_t(submesh)];
        indices.insert(indices.end(), { base, base + 1, base + 2, base, base + 2, base + 1 });
    }

    std::shared_ptr<const Mesh> Done() { return std::move(_mesh); }

private:
    std::shared_ptr<Mesh> _mesh = std::make_shared<Mesh>();
};

std::shared_ptr<const Mesh> BuildSpacecraft()
{
    MeshBuilder builder(3);
    // Hull: a swept arrowhead. 0 nose, 1 left wing tip, 2 right wing tip, 3 spine, 4 belly,
    // 5 back left, 6 back right.
    builder.Part(0, { 0, 0.03f, -0.2f },
        { { 0, 0.05f, 1.3f }, { -1.0f, 0, -0.7f }, { 1.0f, 0, -0.7f }, { 0, 0.32f, -0.3f }, { 0, -0.2f, -0.3f },
            { -0.32f, 0.05f, -0.8f }, { 0.32f, 0.05f, -0.8f } },
        { { 0, 1, 3 }, { 0, 3, 2 }, { 1, 5, 3 }, { 2, 3, 6 }, { 3, 5, 6 },
            { 0, 4, 1 }, { 0, 2, 4 }, { 1, 4, 5 }, { 2, 6, 4 }, { 4, 6, 5 } });
    // Tail fin on the spine.
    builder.TwoSided(0, { 0, 0.3f, -0.25f }, { 0, 0.62f, -0.78f }, { 0, 0.12f, -0.78f });
    // Cockpit: a canopy standing out of the hull ahead of the spine. 0 front, 1 left, 2 right,
    // 3 top, 4 back, 5 floor (inside the hull).
    builder.Part(1, { 0, 0.2f, 0.2f },
        { { 0, 0.12f, 0.8f }, { -0.2f, 0.16f, 0.1f }, { 0.2f, 0.16f, 0.1f }, { 0, 0.42f, 0.15f },
            { 0, 0.3f, -0.2f }, { 0, 0.05f, 0.2f } },
        { { 0, 1, 3 }, { 0, 3, 2 }, { 1, 4, 3 }, { 2, 3, 4 }, { 0, 5, 1 }, { 0, 2, 5 }, { 1, 5, 4 }, { 2, 4, 5 } });
    // Engine glow across the back.
    builder.Part(2, { 0, 0.07f, -0.6f },
        { { -0.24f, -0.02f, -0.82f }, { 0.24f, -0.02f, -0.82f }, { 0.24f, 0.14f, -0.82f }, { -0.24f, 0.14f, -0.82f },
            { 0, 0.06f, -0.5f } },
        { { 0, 1, 2 }, { 0, 2, 3 }, { 0, 4, 1 }, { 1, 4, 2 }, { 2, 4, 3 }, { 3, 4, 0 } });
    return builder.Done();
}

std::shared_ptr<const Mesh> BuildProjectile()
{
    MeshBuilder builder(1);
    const float r = 0.15f;
    builder.Part(0, { 0, 0, 0 },
        { { 0, 0, 2 * r }, { 0, 0, -r }, { -r, 0, 0 }, { r, 0, 0 }, { 0, r, 0 }, { 0, -r, 0 } },
        { { 0, 2, 4 }, { 0, 4, 3 }, { 0, 3, 5 }, { 0, 5, 2 }, { 1, 4, 2 }, { 1, 3, 4 }, { 1, 5, 3 }, { 1, 2, 5 } });
    return builder.Done();
}

} // namespace

std::shared_ptr<const Mesh> SpacecraftMesh()
{
    static const std::shared_ptr<const Mesh> mesh = BuildSpacecraft();
    return mesh;
}

std::vector<std::shared_ptr<const Material>> SpacecraftMaterials()
{
    static const std::vector<std::shared_ptr<const Material>> materials {
        std::make_shared<Material>("Hull", Color { 0.86f, 0.88f, 0.92f, 1 }),
        std::make_shared<Material>("Cockpit", Color { 0.10f, 0.18f, 0.42f, 1 }),
        std::make_shared<Material>("Engine", Color { 1.0f, 0.55f, 0.12f, 1 }),
    };
    return materials;
}

std::shared_ptr<const Mesh> ProjectileMesh()
{
    static const std::shared_ptr<const Mesh> mesh = BuildProjectile();
    return mesh;
}

std::vector<std::shared_ptr<const Material>> ProjectileMaterials()
{
    static const std::vector<std::shared_ptr<const Material>> materials {
        std::make_shared<Material>("Projectile", Color { 1.0f, 0.95f, 0.35f, 1 }),
    };
    return materials;
}

MeshRenderer& AddSpacecraftModel(GameObject& object)
{
    return object.AddComponent<MeshRenderer>(SpacecraftMesh(), SpacecraftMaterials());
}

MeshRenderer& AddProjectileModel(GameObject& object)
{
    return object.AddComponent<MeshRenderer>(ProjectileMesh(), ProjectileMaterials());
}

} // namespace qx5
