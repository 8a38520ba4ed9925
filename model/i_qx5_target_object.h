#pragma once
// Role of the object a programming environment's stacks drive (the spacecraft).
namespace qx5 {
class GameObject;
}

class I_QX5_TargetObject {
public:
    virtual ~I_QX5_TargetObject() = default;

    [[nodiscard]] virtual qx5::GameObject& Transform() = 0;
};
