#pragma once
// QX5_UI_SelectionBlock: on each palette entry, the block template the entry creates when it is
// dragged. It lives with the drag behaviours (not the palette) because the entry's drag reads
// it and the editor does not include the editor UI.
#include "engine/component.h"

#include <string>

class QX5_UI_SelectionBlock : public qx5::Component {
public:
    QX5_COMPONENT(QX5_UI_SelectionBlock)

    // The template to copy: none when the path names no resource.
    [[nodiscard]] const qx5::GameObject* BlockTemplate() const;

    // Resource path of the template ("Blocks/Block Ins MoveForward").
    std::string blockTemplatePath;
};
