/*
 * Lets copied objects share materials until one of them edits its own. _materials holds what is
 * drawn and _own the private copies, index for index, so both lists must keep the same length.
 */
#include "mesh_renderer.h"

namespace qx5 {

int Mesh::TriangleCount() const
{
    int count = 0;
    // Integer division drops an incomplete triangle: 7 indices count as 2.
    for (const auto& submesh : submeshes)
        count += int(submesh.size() / 3);
    return count;
}

Material::Material(std::string name, Color color) : _name(std::move(name)) { _colors[kMainColor] = color; }

Color Material::GetColor(const std::string& property) const
{
    auto found = _colors.find(property);
    return found == _colors.end() ? Color::White() : found->second;
}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<const Material>> materials)
    : _mesh(std::move(mesh))
{
    SetSharedMaterials(std::move(materials));
}

// _own starts as nulls, so the new renderer's first EditMaterial clones even a material the
// original had made for itself.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), visible(other.visible), _mesh(other._mesh), _materials(other._materials),
      _own(other._materials.size())
{
}

const Material* MeshRenderer::SharedMaterial(int index) const
{
    return index >= 0 && index < MaterialCount() ? _materials[index].get() : nullptr;
}

Material* MeshRenderer::EditMaterial(int index)
{
    if (index < 0 || index >= MaterialCount())
        return nullptr;
    if (!_own[index]) {
        _own[index] = std::make_shared<Material>(*_materials[index]);
        // The drawn list must point at the clone too, or edits would not show.
        _materials[index] = _own[index];
    }
    return _own[index].get();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials)
{
    _materials = std::move(materials);
    // Replacing the list drops earlier private copies, so the next edit clones again.
    _own.assign(_materials.size(), nullptr);
}

bool MeshRenderer::OwnsMaterial(int index) const
{
    return index >= 0 && index < MaterialCount() && _own[index] != nullptr;
}

} // namespace qx5
