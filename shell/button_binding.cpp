#include "shell/button_binding.h"

#include "engine/game_object.h"
#include "engine/ref.h"
#include "ui/button.h"

void ButtonBinding::OnCreated()
{
    if (auto* button = GetComponent<qx5::Button>())
        // A handle, not this: the binding may be destroyed while its button lives on.
        button->onClick.Add([self = qx5::Ref<ButtonBinding>(this)] {
            if (ButtonBinding* binding = self.Get(); binding && binding->onClick)
                binding->onClick(binding->Owner());
        });
}
