#pragma once
// QX5_Pointer: keeps the container of dragged objects at the pointer. Objects parented into it
// with their world position kept follow the pointer at their offset from it.
//
// Frame table: every frame (update phase), and whenever the press routine asks at the end of
// the press frame, the container's x and y become the pointer's (screen pixels); z is kept.
#include "engine/component.h"
#include "engine/game_object.h"

class QX5_Pointer : public qx5::Component {
public:
    QX5_COMPONENT(QX5_Pointer)

    void OnCreated() override { _transform = &Owner(); }
    void OnFrame() override { UpdatePointerPosition(); }
    void RemapReferences(const qx5::CloneMap& map) override { map.Remap(_transform); }

    // Reads the pointer and moves the container there.
    void UpdatePointerPosition();
    // The last pointer position read, screen pixels, z = 0.
    [[nodiscard]] qx5::Vector3 MousePos() const { return _mousePos; }

private:
    qx5::Ref<qx5::GameObject> _transform;
    qx5::Vector3 _mousePos;
};
