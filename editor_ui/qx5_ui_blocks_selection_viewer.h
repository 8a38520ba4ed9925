#pragma once
// QX5_UI_BlocksSelectionViewer: the palette root. It lists the category panels under it that
// are active at its first frame (panels hidden then are never switched by the buttons), and
// turns blocks into entries of a panel.
#include "editor_ui/qx5_ui_selection_panel.h"
#include "engine/component.h"

#include <vector>

class QX5_UI_BlocksSelectionViewer : public qx5::Component {
public:
    QX5_COMPONENT(QX5_UI_BlocksSelectionViewer)

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // The viewer created last.
    static qx5::Ref<QX5_UI_BlocksSelectionViewer> instance;

    // The active panels under the viewer, in hierarchy order.
    void UpdateSelectionPanels();
    // Copies the block into the panel as a lifeless entry that spawns blockTemplatePath.
    qx5::GameObject& AddBlockToPanel(const qx5::GameObject& block, QX5_UI_SelectionPanel& selectionPanel,
        std::string blockTemplatePath = {});

    [[nodiscard]] const std::vector<qx5::Ref<QX5_UI_SelectionPanel>>& SelectionPanelsList() const { return selectionPanelsList; }

    // Index in the panel list of the panel shown alone once the list is taken at the first
    // frame; below 0 leaves every panel shown.
    int startPanelIndex { -1 };

    // Edit-time request: add blockToAddTransform to panel panelIndex, then clear addBlock.
    qx5::Ref<qx5::GameObject> blockToAddTransform;
    int panelIndex { 0 };
    bool addBlock { false };

private:
    std::vector<qx5::Ref<QX5_UI_SelectionPanel>> selectionPanelsList;
};

// Which drag behaviour an entry gets: a variable entry names the new block after itself.
enum class PaletteEntryKind { Block, Variable };

// Strips a live block object into a palette picture (every working component goes, images and
// texts stay) and adds the entry's two components: the template it spawns and the drag of its
// kind. Components are destroyed at once, so the object should not have run yet (inactive).
void QX5_MakePaletteEntry(qx5::GameObject& copy, std::string blockTemplatePath, PaletteEntryKind kind = PaletteEntryKind::Block);
// Copies block under the live parent as a palette entry, stripped before any part of it runs.
qx5::GameObject& QX5_AddPaletteEntry(qx5::GameObject& parent, const qx5::GameObject& block, std::string blockTemplatePath,
    PaletteEntryKind kind = PaletteEntryKind::Block);
