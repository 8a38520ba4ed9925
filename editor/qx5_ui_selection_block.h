#pragma once
// QX5_UI_SelectionBlock: on each palette entry, the block template the entry creates when it is
// dragged. It lives with the drag behaviours (not the palette) because the entry's drag reads
// it and the editor does not include the editor UI.
//
// At its first frame the entry takes the template's sizes for its first two levels (sections,
// then their headers and bodies), so it shows the block as the template has it without
// running any block layout.
#include "engine/component.h"

#include <string>

class QX5_UI_SelectionBlock : public qx5::Component {
public:
    QX5_COMPONENT(QX5_UI_SelectionBlock)

    void OnFirstFrame() override { CopyTemplateSizes(); }

    // The template to copy: none when the path names no resource.
    [[nodiscard]] const qx5::GameObject* BlockTemplate() const;
    // Child j of child i of the entry takes the size of child j of child i of the template,
    // canvas units; nothing without a template.
    void CopyTemplateSizes();

    // Resource path of the template ("Blocks/Block Ins MoveForward").
    std::string blockTemplatePath;
};
