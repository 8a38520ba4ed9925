#include "persistence/qx5_ui_save_load_context_menu.h"

#include "model/i_qx5_ui_context_menu_manager.h"
#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "model/i_qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "persistence/qx5_paths.h"
#include "ui/button.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"
#include "ui/scroll_rect.h"
#include "ui/text_widget.h"
#include "ui/toggle.h"
#include "ui/toggle_group.h"
#include "ui/ui_builder.h"

#include <algorithm>
#include <vector>

using namespace qx5;

namespace {

constexpr std::string_view kExtension = ".QX5";

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

bool IsCodeFile(const std::filesystem::path& path)
{
    return Lower(path.extension().string()) == ".qx5";
}

// Punctuation, symbols and spaces outside ASCII that are not letters or digits of a script.
bool IsNonAsciiPunctuation(char32_t c)
{
    return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F)
        || (c >= 0x2190 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40)
        || (c >= 0xFF5B && c <= 0xFF65) || (c >= 0x1F000 && c <= 0x1FAFF);
}

// The UTF-8 sequence at text[i], its length in bytes (0 when malformed) and its code point.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& codePoint)
{
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char first = byte(i);
    size_t length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    codePoint = length == 1 ? first : first & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    return length;
}

} // namespace

void QX5_UI_SaveLoadContextMenu::OnCreated()
{
    SetUp();
}

void QX5_UI_SaveLoadContextMenu::OnFirstFrame()
{
    _dragDropManager = QX5_DragDropManager::instance.Get();
}

void QX5_UI_SaveLoadContextMenu::RemapReferences(const CloneMap& map)
{
    map.Remap(scrollContentTG);
    map.Remap(itemToggleTemplate);
    map.Remap(fileInputField);
    map.Remap(panelDefaultButtonsGO);
    map.Remap(panelConfirmDeleteGO);
    map.Remap(panelConfirmReplaceGO);
}

void QX5_UI_SaveLoadContextMenu::SetUp()
{
    _contextMenuManager = Owner().GetComponentInParent<I_QX5_UI_ContextMenuManager>();
    _title.reset();
    if (Owner().ChildCount() > 0)
        _title = QX5_Text::GetQX5Text(Owner().Child(0));
    _codesPath = QX5_Paths::TranslateMarkupPath(QX5_Paths::SavedCodesPath());
}

void QX5_UI_SaveLoadContextMenu::Open(GameObject& target, std::span<const std::string>)
{
    SetUp();
    OnFirstFrame();
    _targetProgrammingEnv = target.GetComponent<I_QX5_ProgrammingEnv>();
    CancelConfirm();
    RefreshScrollValues();
    Owner().SetActive(true);
}

void QX5_UI_SaveLoadContextMenu::Close()
{
    _targetProgrammingEnv = nullptr;
    Owner().SetActive(false);
}

void QX5_UI_SaveLoadContextMenu::ConfirmSave()
{
    if (!fileInputField || fileInputField->GetText().empty())
        return;
    std::error_code error;
    if (std::filesystem::exists(GetFullPath(), error))
        ShowConfirmation(panelConfirmReplaceGO.Get());
    else
        Save();
}

void QX5_UI_SaveLoadContextMenu::Save()
{
    if (I_QX5_ProgrammingEnv* env = _targetProgrammingEnv.Get()) {
        QX5_SaveResult saved = QX5_BlocksSerializer::SaveCode(GetFullPath(), *env);
        if (!saved.ok)
            Log::Error(saved.error);
    }
    RefreshScrollValues();
    CancelConfirm();
}

void QX5_UI_SaveLoadContextMenu::Load()
{
    I_QX5_ProgrammingEnv* env = _targetProgrammingEnv.Get();
    if (!env)
        return;
    QX5_LoadResult loaded = QX5_BlocksSerializer::LoadCode(GetFullPath(), *env);
    if (loaded)
        CloseThroughManager();
    else if (loaded.status != QX5_LoadResult::Status::Missing)
        Log::Error(loaded.error);
}

void QX5_UI_SaveLoadContextMenu::ConfirmDelete()
{
    std::error_code error;
    if (std::filesystem::exists(GetFullPath(), error))
        ShowConfirmation(panelConfirmDeleteGO.Get());
}

void QX5_UI_SaveLoadContextMenu::Delete()
{
    std::error_code error;
    if (!std::filesystem::remove(GetFullPath(), error) && error)
        Log::Error("Could not delete the code file '" + GetFullPath().string() + "': " + error.message());
    RefreshScrollValues();
    CancelConfirm();
}

void QX5_UI_SaveLoadContextMenu::CancelConfirm()
{
    if (GameObject* panel = panelConfirmReplaceGO.Get())
        panel->SetActive(false);
    if (GameObject* panel = panelConfirmDeleteGO.Get())
        panel->SetActive(false);
    if (GameObject* panel = panelDefaultButtonsGO.Get())
        panel->SetActive(true);
}

void QX5_UI_SaveLoadContextMenu::Cancel()
{
    CloseThroughManager();
}

void QX5_UI_SaveLoadContextMenu::ShowConfirmation(GameObject* panel)
{
    if (GameObject* buttons = panelDefaultButtonsGO.Get())
        buttons->SetActive(false);
    if (panel)
        panel->SetActive(true);
}

void QX5_UI_SaveLoadContextMenu::CloseThroughManager()
{
    if (I_QX5_UI_ContextMenuManager* manager = _contextMenuManager.Get())
        manager->CloseContextMenu();
}

void QX5_UI_SaveLoadContextMenu::RefreshScrollValues()
{
    Toggle* itemTemplate = itemToggleTemplate.Get();
    GameObject* content = itemTemplate ? itemTemplate->Owner().Parent() : nullptr;
    if (content)
        for (int i = content->ChildCount() - 1; i >= 1; --i)
            DestroyImmediate(content->Child(i));
    std::error_code error;
    std::filesystem::create_directories(_codesPath, error);
    if (!content)
        return;
    for (const auto& entry : std::filesystem::directory_iterator(_codesPath, error)) {
        if (!entry.is_regular_file(error) || !IsCodeFile(entry.path()))
            continue;
        GameObject& copy = Instantiate(itemTemplate->Owner(), content);
        copy.SetLocalScale(Vector3::One());
        std::string label = entry.path().filename().string();
        if (auto* text = copy.GetComponentInChildren<TextWidget>(IncludeInactive::Yes))
            QX5_Text(text->Owner()).SetText(label);
        auto* toggle = copy.GetComponent<Toggle>();
        toggle->SetGroup(scrollContentTG.Get());
        copy.SetAsLastSibling();
        copy.SetActive(true);
        Ref<InputField> field = fileInputField;
        toggle->onValueChanged.Add([field, label](bool) {
            if (InputField* input = field.Get())
                input->SetText(label);
        });
    }
}

std::string QX5_UI_SaveLoadContextMenu::CleanFileName(std::string_view typed)
{
    if (typed.size() >= 4 && Lower(typed.substr(typed.size() - 4)) == ".qx5")
        typed.remove_suffix(4);
    std::string name;
    for (size_t i = 0; i < typed.size();) {
        char32_t codePoint = 0;
        size_t length = DecodeUtf8(typed, i, codePoint);
        if (length == 0) {
            ++i;
            continue;
        }
        bool keep = codePoint < 0x80 ? (std::isalnum(int(codePoint)) || codePoint == '_' || codePoint == '.')
                                     : !IsNonAsciiPunctuation(codePoint);
        if (keep)
            name.append(typed.substr(i, length));
        i += length;
    }
    return name;
}

std::string QX5_UI_SaveLoadContextMenu::GetFileName() const
{
    return CleanFileName(fileInputField ? std::string_view(fileInputField->GetText()) : std::string_view {});
}

std::filesystem::path QX5_UI_SaveLoadContextMenu::GetFullPath() const
{
    std::string name = GetFileName();
    std::filesystem::path written = std::filesystem::path(_codesPath) / (name + std::string(kExtension));
    std::error_code error;
    if (std::filesystem::exists(written, error))
        return written;
    // The list shows any case of ".qx5"; choosing such an entry must reach that very file.
    for (const auto& entry : std::filesystem::directory_iterator(_codesPath, error))
        if (IsCodeFile(entry.path()) && entry.path().stem().string() == name)
            return entry.path();
    return written;
}

QX5_UI_SaveLoadContextMenu& MakeSaveLoadContextMenu(GameObject& parent)
{
    GameObject& root = MakeImage(parent, { .rect = { .name = "SaveLoadContextMenu", .sizeDelta = { 420, 380 } },
                                             .color = { 0.95f, 0.95f, 0.97f, 1 } })
                           .Owner();
    MakeText(root, { .rect = { .name = "Title", .anchoredPosition = { 0, 165 }, .sizeDelta = { 380, 36 } },
                       .text = "Save / Load", .fontSize = 20, .alignment = TextAnchor::MiddleCenter });
    ScrollRect& files = MakeScrollView(root, { .rect = { .name = "Files", .anchoredPosition = { 0, 40 }, .sizeDelta = { 380, 200 } },
                                                 .contentSize = { 380, 200 } });
    GameObject& content = files.Content()->Owner();
    auto& group = content.AddComponent<ToggleGroup>();
    group.SetAllowSwitchOff(true);
    Toggle& entry = MakeToggle(content, { .rect = { .name = "Entry", .anchorMin = { 0, 1 }, .anchorMax = { 1, 1 }, .pivot = { 0.5f, 1 },
                                              .sizeDelta = { 0, 30 } },
                                            .label = "file.QX5", .fontSize = 16 });
    entry.Owner().SetActive(false);
    InputField& field = MakeInputField(root, { .rect = { .name = "FileName", .anchoredPosition = { 0, -85 }, .sizeDelta = { 380, 36 } },
                                                 .placeholder = "file name", .fontSize = 16 });

    auto& menu = root.AddComponent<QX5_UI_SaveLoadContextMenu>();
    Ref<QX5_UI_SaveLoadContextMenu> self = &menu;
    auto panel = [&](const char* name, std::initializer_list<std::pair<const char*, void (QX5_UI_SaveLoadContextMenu::*)()>> buttons,
                     const char* question) -> GameObject& {
        GameObject& row = MakeRect(root, { .name = name, .anchoredPosition = { 0, -145 }, .sizeDelta = { 380, 50 } }).Owner();
        if (question)
            MakeText(row, { .rect = { .name = "Question", .anchoredPosition = { -95, 0 }, .sizeDelta = { 190, 40 } }, .text = question });
        float width = question ? 90.0f : 90.0f;
        float x = question ? 50.0f : -142.5f;
        for (auto [label, action] : buttons) {
            Button& button = MakeButton(row, { .rect = { .name = label, .anchoredPosition = { x, 0 }, .sizeDelta = { width, 40 } }, .label = label });
            button.onClick.Add([self, action] {
                if (QX5_UI_SaveLoadContextMenu* live = self.Get())
                    (live->*action)();
            });
            x += width + 5;
        }
        return row;
    };
    using M = QX5_UI_SaveLoadContextMenu;
    GameObject& defaults = panel("DefaultButtons", { { "Save", &M::ConfirmSave }, { "Load", &M::Load }, { "Delete", &M::ConfirmDelete }, { "Cancel", &M::Cancel } }, nullptr);
    GameObject& replace = panel("ConfirmReplace", { { "Yes", &M::Save }, { "No", &M::CancelConfirm } }, "Replace the file?");
    GameObject& remove = panel("ConfirmDelete", { { "Yes", &M::Delete }, { "No", &M::CancelConfirm } }, "Delete the file?");
    replace.SetActive(false);
    remove.SetActive(false);

    menu.scrollContentTG = &group;
    menu.itemToggleTemplate = &entry;
    menu.fileInputField = &field;
    menu.panelDefaultButtonsGO = &defaults;
    menu.panelConfirmReplaceGO = &replace;
    menu.panelConfirmDeleteGO = &remove;
    root.SetActive(false);
    return menu;
}
