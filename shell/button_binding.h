#pragma once
// Binds the button on the same object to an action when the object is created, so templates can
// carry their buttons' handlers (a copied button starts with no click listeners). The action
// gets the button's object, from which it finds its handler component.
#include "engine/component.h"
#include "engine/game_object.h"

#include <functional>

class ButtonBinding : public qx5::Component {
public:
    QX5_COMPONENT(ButtonBinding)

    void OnCreated() override;

    std::function<void(qx5::GameObject& button)> onClick;
};

// Adds a binding that calls handler's operation on the nearest component of kind T on the
// button's object or its ancestors.
template<class T>
ButtonBinding& BindButton(qx5::GameObject& button, void (T::*operation)())
{
    auto& binding = button.AddComponent<ButtonBinding>();
    binding.onClick = [operation](qx5::GameObject& object) {
        if (T* handler = object.GetComponentInParent<T>())
            (handler->*operation)();
    };
    return binding;
}
