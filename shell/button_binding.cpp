#include "shell/button_binding.h"

#include "engine/game_object.h"
#include "ui/button.h"

void ButtonBinding::OnCreated()
{
    if (auto* button = GetComponent<qx5::Button>())
        button->onClick.Add([this] {
            if (onClick)
                onClick(Owner());
        });
}
