#pragma once
// QX5_UI_SaveLoadContextMenu: the programming environment's context menu (menu 1 of the
// context menu manager): a list of the saved code files, a file-name field, and save, load,
// delete and cancel, with a confirmation before a file is replaced or deleted.
//
//   closed    hidden, no target
//   open      default buttons shown; the list rebuilt from the save folder
//   confirm   a confirmation panel replaces the default buttons until yes or no
//   after a save or a deletion the list is rebuilt and the default buttons return; after a
//   successful load the menu closes through the manager
//
// File names: the field's text without a final ".qx5" (any case), keeping only letters, marks
// and digits of any script (by their Unicode category), connectors such as "_", and "."; so no
// name can leave the save folder. Names are cut to kMaxNameBytes, so that the file's temporary
// name while it is saved still fits the file system. A name with nothing left is refused with a
// message. The file is that name + ".QX5"; when only a listed file with ".qx5" in another case
// has the name, that file is the one loaded, replaced and deleted.
//
// Each save, failed save, failed load and failed deletion shows a message in the menu (Saved,
// or what went wrong in the player's words); opening the menu or pressing a button clears it.
//
// FIXME: the context menu role lives in editor_ui/, above this layer; it is a header-only
// interface (nothing to link), and belongs in editor/ next to the manager's role.
#include "editor_ui/i_qx5_ui_context_menu.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "persistence/qx5_file_system.h"
#include "persistence/qx5_save_load_messages.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qx5 {
class InputField;
class Sprite;
class Text;
class Toggle;
class ToggleGroup;
}
class I_QX5_ProgrammingEnv;
class I_QX5_UI_ContextMenuManager;
class QX5_DragDropManager;

class QX5_UI_SaveLoadContextMenu : public qx5::Component, public I_QX5_UI_ContextMenu {
public:
    QX5_COMPONENT(QX5_UI_SaveLoadContextMenu)

    void OnCreated() override;
    void OnFirstFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_UI_ContextMenu ---
    [[nodiscard]] std::optional<QX5_Text>& Title() override { return _title; }
    // Repeats the set-up, takes target's environment, shows the default buttons and the
    // rebuilt list. Options are not used.
    void Open(qx5::GameObject& target, std::span<const std::string> options) override;
    void Close() override;

    // --- the buttons ---
    // Save: a message for a name with nothing left once cleaned; asks first when the file exists.
    void ConfirmSave();
    // Replace confirmation, yes (and ConfirmSave when there is nothing to replace).
    void Save();
    // Load: adds the file's program to the environment and closes; nothing without a file.
    void Load();
    // The Load button: nothing without a file; asks whether to replace the program or add to
    // it when the environment holds anything beyond an untouched starting trigger (a lone
    // "when Play clicked" with nothing in it); else replaces it, so that trigger does not lie
    // on top of the loaded one.
    void ConfirmLoad();
    // Load choice, replace: clears the environment, then Load; keeps the program and goes back
    // to the default buttons when the file does not read as a program.
    void LoadReplacing();
    // Delete: asks first; nothing without a file.
    void ConfirmDelete();
    // Delete confirmation, yes.
    void Delete();
    // Either confirmation, no.
    void CancelConfirm();
    void Cancel();

    // Rebuilds the file list from the save folder (created when missing).
    void RefreshScrollValues();
    // The cleaned name of the field's text.
    [[nodiscard]] std::string GetFileName() const;
    // The save folder + name + ".QX5", or the listed file of that name in another case.
    [[nodiscard]] std::filesystem::path GetFullPath() const;
    // The cleaning rule on its own.
    [[nodiscard]] static std::string CleanFileName(std::string_view typed);
    // The longest cleaned name, in bytes: with ".QX5" and the temporary suffix it fits the file
    // system's limit on a file name.
    static constexpr size_t kMaxNameBytes = QX5_FileSystem::kMaxFileNameBytes - std::string_view(".QX5").size()
        - QX5_FileSystem::kPartialSuffix.size();

    [[nodiscard]] const std::string& CodesPath() const { return _codesPath; }
    [[nodiscard]] I_QX5_ProgrammingEnv* TargetProgrammingEnv() const { return _targetProgrammingEnv.Get(); }

    // Set in the scene (MakeSaveLoadContextMenu sets them).
    qx5::Ref<qx5::ToggleGroup> scrollContentTG;
    qx5::Ref<qx5::Toggle> itemToggleTemplate;
    qx5::Ref<qx5::InputField> fileInputField;
    qx5::Ref<qx5::GameObject> panelDefaultButtonsGO;
    qx5::Ref<qx5::GameObject> panelConfirmDeleteGO;
    qx5::Ref<qx5::GameObject> panelConfirmReplaceGO;
    // The load choice: replace, add (Load) or no (CancelConfirm).
    qx5::Ref<qx5::GameObject> panelConfirmLoadGO;
    // The line that shows the last message; empty when there is none.
    qx5::Ref<qx5::Text> messageText;

private:
    void SetUp();
    void ShowConfirmation(qx5::GameObject* panel);
    void CloseThroughManager();
    void ShowMessage(QX5_SaveLoadMessage message);
    void ClearMessage();

    std::string _codesPath;
    qx5::Ref<I_QX5_UI_ContextMenuManager> _contextMenuManager;
    qx5::Ref<I_QX5_ProgrammingEnv> _targetProgrammingEnv;
    qx5::Ref<QX5_DragDropManager> _dragDropManager;
    std::optional<QX5_Text> _title;
};

// The sprites the menu is drawn with, all sliced; the scene passes its rounded ones. Without
// them the panel, the rows and the buttons are plain rectangles.
struct SaveLoadMenuLook {
    // The menu, the list's background and the file rows.
    std::shared_ptr<const qx5::Sprite> panel;
    // The buttons.
    std::shared_ptr<const qx5::Sprite> button;
    // The file-name field.
    std::shared_ptr<const qx5::Sprite> field;
    float pixelsPerUnitMultiplier { 1 };
};

// Builds the menu under parent (the context menu manager's object; as its second child it is
// menu 1), hidden, with its buttons bound: "Title", "Files" (a scroll view whose content starts
// with the inactive entry template and stacks the rows), "FileName", "Message", "DefaultButtons"
// (Save, Load, Delete, Cancel), "ConfirmReplace" and "ConfirmDelete" (Question, Yes, No) and
// "ConfirmLoad" (Question over the name field; Replace, Add, Cancel). Sizes in canvas units:
// every row, field and button at least 48 on a side, text 18 or more.
QX5_UI_SaveLoadContextMenu& MakeSaveLoadContextMenu(qx5::GameObject& parent, const SaveLoadMenuLook& look = {});
