#pragma once
// MeshRenderer: a mesh drawn with a list of materials, one per submesh.
//
// Materials are shared with the template the object was copied from until the object changes
// one: EditMaterial gives the object its own copy first, so recolouring one spacecraft never
// recolours another (the "_Color" property is what the colour instruction changes).
#include "component.h"
#include "math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qx5 {

// Triangle lists in object space (world units). Front faces wind clockwise seen from outside.
struct Mesh {
    std::vector<Vector3> positions;
    // One index list per material; three indices into positions per triangle.
    std::vector<std::vector<int>> submeshes;

    [[nodiscard]] int TriangleCount() const;
};

// Named colour properties, in the style of a shader's properties.
class Material {
public:
    static constexpr const char* kMainColor = "_Color";

    explicit Material(std::string name = "Default", Color color = Color::White());

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] bool HasColor(const std::string& property) const { return _colors.contains(property); }
    // White for a property the material does not have.
    [[nodiscard]] Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color color) { _colors[property] = color; }
    [[nodiscard]] Color MainColor() const { return GetColor(kMainColor); }

private:
    std::string _name;
    std::map<std::string, Color> _colors;
};

class MeshRenderer : public Component {
public:
    QX5_COMPONENT(MeshRenderer)
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<const Material>> materials);
    // A copy shares the original's materials, own copies included, until it edits one itself.
    MeshRenderer(const MeshRenderer& other);

    [[nodiscard]] const Mesh* GetMesh() const { return _mesh.get(); }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    [[nodiscard]] int MaterialCount() const { return int(_materials.size()); }
    // The material as drawn (shared or own); none past the end.
    [[nodiscard]] const Material* SharedMaterial(int index) const;
    // The object's own copy of material `index`, made on first use; none past the end.
    [[nodiscard]] Material* EditMaterial(int index);
    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);
    [[nodiscard]] bool OwnsMaterial(int index) const;

    bool visible { true };

private:
    std::shared_ptr<const Mesh> _mesh;
    std::vector<std::shared_ptr<const Material>> _materials;
    // The copies this renderer made; _materials points at them.
    std::vector<std::shared_ptr<Material>> _own;
};

} // namespace qx5
