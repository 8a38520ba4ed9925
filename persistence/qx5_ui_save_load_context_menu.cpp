/*
 * Lets the player save a program to a code file, load one back or delete one, and builds the menu
 * that offers this. Open comes first: it sets the environment that saves and loads work on, and
 * Close drops it. The Confirm methods check the name or file, then act at once or swap the button
 * row for a question whose buttons call the acting method or CancelConfirm. Nothing is remembered
 * between question and answer: each step reads the name from the input field again and turns it
 * into a path.
 */
#include "persistence/qx5_ui_save_load_context_menu.h"

#include "model/i_qx5_ui_context_menu_manager.h"
#include "editor/qx5_bring_into_view.h"
#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "persistence/qx5_code_file.h"
#include "persistence/qx5_paths.h"
#include "runtime/qx5_ins_when_play_clicked.h"
#include "ui/button.h"
#include "ui/content_size_fitter.h"
#include "ui/image.h"
#include "ui/input_field.h"
#include "ui/layout_group.h"
#include "ui/rect_transform.h"
#include "ui/scroll_rect.h"
#include "ui/text_widget.h"
#include "ui/toggle.h"
#include "ui/toggle_group.h"
#include "ui/ui_builder.h"

#include <utf8proc.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

using namespace qx5;

namespace {

// New files get this spelling. Comparisons go through Lower instead, so a file ending in ".qx5"
// counts as well.
constexpr std::string_view kExtension = ".QX5";
// The message line: light green for done, light orange for a problem, on the dark card.
constexpr Color kDoneColor { 0.55f, 0.90f, 0.55f, 1 };
constexpr Color kProblemColor { 1.00f, 0.72f, 0.40f, 1 };

// Each byte is taken as unsigned char because std::tolower is undefined for negative values, which
// the bytes of non-ASCII UTF-8 text are where char is signed.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// The extension starts at the last dot, so "level.1.qx5" passes. A file named just ".QX5" has no
// extension by the library's rule and is left out.
bool IsCodeFile(const std::filesystem::path& path)
{
    return Lower(path.extension().string()) == ".qx5";
}

// What a word is made of, as a regular expression's \w sees it: letters, marks and digits of
// any script, and connectors such as "_". Marks stay so that names in scripts whose vowels are
// marks (Devanagari, Thai, ...) keep their spelling.
bool IsWordCharacter(utf8proc_int32_t codePoint)
{
    // Spaces, hyphens, slashes and brackets belong to none of these categories, so CleanFileName
    // drops them: "level-1 (b)" becomes "level1b".
    constexpr utf8proc_category_t kWordCategories[] = { UTF8PROC_CATEGORY_LU, UTF8PROC_CATEGORY_LL, UTF8PROC_CATEGORY_LT,
        UTF8PROC_CATEGORY_LM, UTF8PROC_CATEGORY_LO, UTF8PROC_CATEGORY_MN, UTF8PROC_CATEGORY_MC, UTF8PROC_CATEGORY_ND,
        UTF8PROC_CATEGORY_PC };
    return std::ranges::find(kWordCategories, utf8proc_category(codePoint)) != std::end(kWordCategories);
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

// Points a cloned menu at its own widgets. These are the eight references MakeSaveLoadContextMenu
// fills in; a new one needs a line here too, or the clone would go on working the original's
// widget. The manager, title and folder are missing because SetUp looks them up again.
void QX5_UI_SaveLoadContextMenu::RemapReferences(const CloneMap& map)
{
    map.Remap(scrollContentTG);
    map.Remap(itemToggleTemplate);
    map.Remap(fileInputField);
    map.Remap(panelDefaultButtonsGO);
    map.Remap(panelConfirmDeleteGO);
    map.Remap(panelConfirmReplaceGO);
    map.Remap(panelConfirmLoadGO);
    map.Remap(messageText);
}

void QX5_UI_SaveLoadContextMenu::SetUp()
{
    _contextMenuManager = Owner().GetComponentInParent<I_QX5_UI_ContextMenuManager>();
    _title.reset();
    // The title is found by position: MakeSaveLoadContextMenu has to create it before any other
    // child of the menu.
    if (Owner().ChildCount() > 0)
        _title = QX5_Text::GetQX5Text(Owner().Child(0));
    _codesPath = QX5_Paths::TranslateMarkupPath(QX5_Paths::SavedCodesPath());
}

// Looks everything up again, so a changed saves folder or a new parent takes effect at the next
// opening. A question left standing and an old message are cleared and the list is refilled before
// the menu is shown. The name in the input field is left as it was.
void QX5_UI_SaveLoadContextMenu::Open(GameObject& target, std::span<const std::string>)
{
    SetUp();
    OnFirstFrame();
    _targetProgrammingEnv = target.GetComponent<I_QX5_ProgrammingEnv>();
    CancelConfirm();
    ClearMessage();
    RefreshScrollValues();
    Owner().SetActive(true);
}

void QX5_UI_SaveLoadContextMenu::Close()
{
    _targetProgrammingEnv = nullptr;
    Owner().SetActive(false);
}

// Save button: asks before overwriting, and writes at once when no such file exists.
void QX5_UI_SaveLoadContextMenu::ConfirmSave()
{
    ClearMessage();
    // Nothing left to name the file with would write the hidden file ".QX5", which no list shows.
    if (GetFileName().empty()) {
        ShowMessage(QX5_SaveLoadMessage::NameNeeded);
        return;
    }
    std::error_code error;
    // When the look-up itself fails, exists gives false and Save runs; the error of the write then
    // decides the message.
    if (std::filesystem::exists(GetFullPath(), error))
        ShowConfirmation(panelConfirmReplaceGO.Get());
    else
        Save();
}

// Reached from ConfirmSave or from the Yes of the replace question. The name is checked again
// because it is read again from the field.
void QX5_UI_SaveLoadContextMenu::Save()
{
    std::optional<QX5_SaveLoadMessage> message;
    if (GetFileName().empty()) {
        message = QX5_SaveLoadMessage::NameNeeded;
    } else if (I_QX5_ProgrammingEnv* env = _targetProgrammingEnv.Get()) {
        QX5_SaveResult saved = QX5_BlocksSerializer::SaveCode(GetFullPath(), *env);
        if (!saved.ok)
            Log::Error(saved.error);
        // The full error text goes to the log, while the player gets the short message chosen from
        // the error code.
        message = saved.ok ? QX5_SaveLoadMessage::Saved : QX5_SaveFailureMessage(saved.code);
    }
    // The list is refilled after a failure as well. The message comes last, when the normal
    // buttons are back; with no environment to save, it stays unset and nothing is shown.
    RefreshScrollValues();
    CancelConfirm();
    if (message)
        ShowMessage(*message);
}

// Adds the file's blocks to those already there. The Add button calls it directly; LoadReplacing
// calls it after clearing the environment.
void QX5_UI_SaveLoadContextMenu::Load()
{
    ClearMessage();
    I_QX5_ProgrammingEnv* env = _targetProgrammingEnv.Get();
    if (!env || GetFileName().empty())
        return;
    // Taken before the load, since AddedSince tells the new blocks from the old ones by this list.
    std::vector<Ref<GameObject>> before = QX5_BringIntoView::TopLevelBlocks(*env);
    QX5_LoadResult loaded = QX5_BlocksSerializer::LoadCode(GetFullPath(), *env);
    // Saved corners are pixels of the window the program was saved in.
    if (loaded.blocksAdded > 0)
        QX5_BringIntoView::AddedSince(*env, before);
    if (loaded && loaded.blocksWithoutTemplate > 0) {
        // The menu stays open to say so: saving over the file now would lose those blocks.
        ShowMessage(QX5_SaveLoadMessage::BlocksMissing);
    } else if (loaded) {
        // A complete load closes the menu. A missing file takes none of these branches: the menu
        // stays open without a message.
        CloseThroughManager();
    } else if (loaded.status != QX5_LoadResult::Status::Missing) {
        Log::Error(loaded.error);
        ShowMessage(loaded.status == QX5_LoadResult::Status::TooLarge ? QX5_SaveLoadMessage::TooBig : QX5_SaveLoadMessage::NotOpened);
    }
}

namespace {

// Whether the environment has nothing a load could cost the child: no blocks, or only the
// starting "when Play clicked" with nothing in it.
bool HoldsOnlyAnEmptyStart(I_QX5_ProgrammingEnv& env)
{
    env.UpdateBlocksList();
    const auto& blocks = env.BlocksList();
    if (blocks.empty())
        return true;
    // One block whose reference is empty cannot be examined, so it counts as something to lose and
    // the player is asked.
    I_QX5_Block* block = blocks.size() == 1 ? blocks.front().Get() : nullptr;
    if (!block)
        return false;
    GameObject& object = block->Transform();
    // The search includes the start block itself, so a count of 1 means nothing is nested in it;
    // one block in its body would make it 2.
    return object.GetComponent<QX5_Ins_WhenPlayClicked>() && object.GetComponentsInChildren<I_QX5_Block>().size() == 1;
}

} // namespace

// Load button: does nothing without an environment or an existing file. An empty start is replaced
// unasked, which also avoids a second "when Play clicked" beside the one in the file; otherwise
// the player chooses between replacing and adding.
void QX5_UI_SaveLoadContextMenu::ConfirmLoad()
{
    ClearMessage();
    I_QX5_ProgrammingEnv* env = _targetProgrammingEnv.Get();
    std::error_code error;
    if (!env || !std::filesystem::exists(GetFullPath(), error))
        return;
    if (HoldsOnlyAnEmptyStart(*env))
        LoadReplacing();
    else
        ShowConfirmation(panelConfirmLoadGO.Get());
}

// Checks that the file opens, that each piece of it parses and that its size is accepted, and
// clears the environment after that. Each refusal brings back the normal buttons before it shows
// its message, and leaves the blocks alone.
void QX5_UI_SaveLoadContextMenu::LoadReplacing()
{
    I_QX5_ProgrammingEnv* env = _targetProgrammingEnv.Get();
    if (!env)
        return;
    // The program goes only for a file that loads: a broken one must not leave the child with
    // nothing.
    std::ifstream file(GetFullPath(), std::ios::binary);
    if (!file) {
        Log::Error("Kept the program: could not read the code file '" + GetFullPath().string() + "'");
        CancelConfirm();
        ShowMessage(QX5_SaveLoadMessage::NotOpened);
        return;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // This result serves the checks alone: Load below goes back to the file by its path.
    QX5_CodeFileContent content = QX5_CodeFile::Read(text);
    if (!content.ok()) {
        Log::Error("Kept the program: the code file '" + GetFullPath().string() + "' does not load: " + content.error);
        CancelConfirm();
        ShowMessage(QX5_SaveLoadMessage::NotOpened);
        return;
    }
    // An empty optional means the size is accepted. The test has to come before ClearBlocks,
    // because a refusal after it would leave an empty program.
    if (std::optional<QX5_LoadResult> refused = QX5_BlocksSerializer::RefusalForSize(content, *env, true)) {
        Log::Error("Kept the program: " + refused->error);
        CancelConfirm();
        ShowMessage(QX5_SaveLoadMessage::TooBig);
        return;
    }
    // From here on the earlier blocks are gone, so a new check belongs above this line.
    env->ClearBlocks();
    Load();
}

// Delete button: asks when the name leads to an existing file, and otherwise does nothing.
void QX5_UI_SaveLoadContextMenu::ConfirmDelete()
{
    ClearMessage();
    std::error_code error;
    if (!GetFileName().empty() && std::filesystem::exists(GetFullPath(), error))
        ShowConfirmation(panelConfirmDeleteGO.Get());
}

void QX5_UI_SaveLoadContextMenu::Delete()
{
    std::error_code error;
    // remove gives false without an error when the file is already gone. That counts as deleted,
    // so a failure needs both false and an error.
    bool failed = !std::filesystem::remove(GetFullPath(), error) && error;
    if (failed)
        Log::Error("Could not delete the code file '" + GetFullPath().string() + "': " + error.message());
    RefreshScrollValues();
    CancelConfirm();
    if (failed)
        ShowMessage(QX5_SaveLoadMessage::NotDeleted);
}

// Brings back the state the menu starts in: three questions hidden, the normal buttons shown. It
// serves as the No button and also ends a save, a deletion or a refused replacement.
void QX5_UI_SaveLoadContextMenu::CancelConfirm()
{
    if (GameObject* panel = panelConfirmReplaceGO.Get())
        panel->SetActive(false);
    if (GameObject* panel = panelConfirmDeleteGO.Get())
        panel->SetActive(false);
    if (GameObject* panel = panelConfirmLoadGO.Get())
        panel->SetActive(false);
    if (GameObject* panel = panelDefaultButtonsGO.Get())
        panel->SetActive(true);
}

void QX5_UI_SaveLoadContextMenu::Cancel()
{
    CloseThroughManager();
}

// The normal buttons and the question share one place in the menu, so one is hidden before the
// other appears.
void QX5_UI_SaveLoadContextMenu::ShowConfirmation(GameObject* panel)
{
    if (GameObject* buttons = panelDefaultButtonsGO.Get())
        buttons->SetActive(false);
    if (panel)
        panel->SetActive(true);
}

void QX5_UI_SaveLoadContextMenu::ShowMessage(QX5_SaveLoadMessage message)
{
    Text* text = messageText.Get();
    if (!text)
        return;
    text->SetText(std::string(QX5_SaveLoadMessageText(message)));
    text->SetColor(QX5_SaveLoadMessageIsProblem(message) ? kProblemColor : kDoneColor);
}

void QX5_UI_SaveLoadContextMenu::ClearMessage()
{
    if (Text* text = messageText.Get())
        text->SetText({});
}

// Closing is asked of the manager instead of done with Close here, so the manager takes part in
// it. Without a manager the menu stays open.
void QX5_UI_SaveLoadContextMenu::CloseThroughManager()
{
    if (I_QX5_UI_ContextMenuManager* manager = _contextMenuManager.Get())
        manager->CloseContextMenu();
}

// Rebuilds the list from the folder: removes the old rows, then copies the hidden template once
// per code file. Rows come in the order the folder iterator gives, which the standard leaves open.
void QX5_UI_SaveLoadContextMenu::RefreshScrollValues()
{
    Toggle* itemTemplate = itemToggleTemplate.Get();
    // Child 0 of the content is the template and has to survive, so the loop stops at 1. It runs
    // backwards because each removal shifts the later children: with 4 children it removes 3, 2
    // and 1.
    GameObject* content = itemTemplate ? itemTemplate->Owner().Parent() : nullptr;
    if (content)
        for (int i = content->ChildCount() - 1; i >= 1; --i)
            DestroyImmediate(content->Child(i));
    std::error_code error;
    // Creates the folder before the first save, so the list is just empty and a save has somewhere
    // to write. If this fails, the iterator below reports its error through the code and the loop
    // has no entries.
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
        // The template is inactive and so is its copy, which has to be switched on to appear.
        copy.SetActive(true);
        // The callback keeps its own reference and label, as it outlives this loop. It ignores the
        // new state, so switching a row off puts its name in the field too.
        Ref<InputField> field = fileInputField;
        toggle->onValueChanged.Add([field, label](bool) {
            if (InputField* input = field.Get())
                input->SetText(label);
        });
    }
}

// Turns typed text into a file name without extension. ".qx5" in any case is cut once from the
// end, then dots and word characters are kept: "My game!.qx5" gives "Mygame", "v1.2" stays as it
// is, and ".qx5" alone gives the empty name that callers test for. Path separators are dropped, so
// the result stays a single name in the saves folder.
std::string QX5_UI_SaveLoadContextMenu::CleanFileName(std::string_view typed)
{
    if (typed.size() >= 4 && Lower(typed.substr(typed.size() - 4)) == ".qx5")
        typed.remove_suffix(4);
    std::string name;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(typed.data());
    for (size_t i = 0; i < typed.size();) {
        utf8proc_int32_t codePoint = 0;
        utf8proc_ssize_t length = utf8proc_iterate(bytes + i, utf8proc_ssize_t(typed.size() - i), &codePoint);
        if (length <= 0) {
            // A byte that starts no character is dropped like any other removed character.
            ++i;
            continue;
        }
        if (codePoint == '.' || IsWordCharacter(codePoint)) {
            // The limit counts bytes, and a character is taken whole or not at all: with two bytes
            // left, a three-byte character ends the name instead of being cut in half.
            if (name.size() + size_t(length) > kMaxNameBytes)
                break;
            name.append(typed.substr(i, size_t(length)));
        }
        i += size_t(length);
    }
    return name;
}

std::string QX5_UI_SaveLoadContextMenu::GetFileName() const
{
    return CleanFileName(fileInputField ? std::string_view(fileInputField->GetText()) : std::string_view {});
}

// Prefers the exact ".QX5" file, then a file with the same stem and another case of the extension.
// For "maze" with just "maze.qx5" in a case-sensitive folder, the second step finds it, so a save
// replaces that file instead of adding "maze.QX5" beside it.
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
    // No such file yet: this is the path a first save creates.
    return written;
}

namespace {

// Colours: a dark card like the stage's panels, a light list, buttons coloured by what they do.
constexpr Color kMenuColor { 0.20f, 0.22f, 0.29f, 0.98f };
constexpr Color kListColor { 0.90f, 0.92f, 0.96f, 1 };
constexpr Color kRowColor { 1, 1, 1, 1 };
constexpr Color kRowTextColor { 0.15f, 0.17f, 0.22f, 1 };
constexpr Color kRowMarkColor { 0.25f, 0.55f, 0.95f, 1 };
constexpr Color kRowBoxColor { 0.84f, 0.87f, 0.93f, 1 };
constexpr Color kSaveColor { 0.27f, 0.74f, 0.35f, 1 };
constexpr Color kLoadColor { 0.25f, 0.55f, 0.95f, 1 };
constexpr Color kDeleteColor { 0.93f, 0.32f, 0.30f, 1 };
constexpr Color kReplaceColor { 0.96f, 0.58f, 0.16f, 1 };
constexpr Color kCancelColor { 0.42f, 0.47f, 0.60f, 1 };

// Canvas units. The canvas never draws a unit smaller than a pixel, so every row, field and
// button at least 48 units on a side stays a finger-sized target in the smallest window.
constexpr Vector2 kMenuSize { 460, 428 };
// Leaves a margin of (460 - 420) / 2 = 20 units on either side of the menu.
constexpr float kInnerWidth = 420;
constexpr float kFontSize = 20;
constexpr float kRowHeight = 48;
constexpr float kFieldHeight = 52;
constexpr float kButtonHeight = 56;
constexpr float kButtonGap = 10;

// Without a sprite the image keeps its plain look, so a look with missing sprites still gives a
// working menu.
void UseSprite(Image& image, const std::shared_ptr<const Sprite>& sprite, const SaveLoadMenuLook& look)
{
    if (!sprite)
        return;
    image.SetSprite(sprite);
    image.SetType(ImageType::Sliced);
    image.SetPixelsPerUnitMultiplier(look.pixelsPerUnitMultiplier);
}

Text& MakeCaption(GameObject& parent, RectDef rect, std::string text, Color color, TextAnchor alignment)
{
    return MakeText(parent, { .rect = std::move(rect), .text = std::move(text), .fontSize = kFontSize, .style = FontStyle::Bold,
                                .color = color, .alignment = alignment, .horizontalOverflow = HorizontalOverflow::Overflow });
}

// The file row the list copies: a light rounded bar with a round mark that fills when chosen.
Toggle& MakeFileRow(GameObject& content, const SaveLoadMenuLook& look)
{
    Toggle& row = MakeToggle(content, { .rect = { .name = "Entry", .anchorMin = { 0, 1 }, .anchorMax = { 1, 1 }, .pivot = { 0.5f, 1 },
                                            .sizeDelta = { 0, kRowHeight } },
                                          .label = "file.QX5", .fontSize = kFontSize });
    GameObject& object = row.Owner();
    if (auto* bar = object.GetComponent<Image>()) {
        // The whole bar takes the tap, so it is what lights up under the finger.
        row.SetTargetGraphic(bar);
        if (look.panel) {
            bar->SetColor(kRowColor);
            UseSprite(*bar, look.panel, look);
        }
    }
    if (GameObject* box = object.Find("Background")) {
        RectTransform& rect = *RectTransform::Of(*box);
        rect.SetSizeDelta({ 26, 26 });
        rect.SetAnchoredPosition({ 24, 0 });
        if (auto* image = box->GetComponent<Image>()) {
            image->SetColor(kRowBoxColor);
            UseSprite(*image, look.button, look);
        }
        // The mark is 16 units in a box of 26, which leaves a rim of 5 when centred. Colour can be
        // set on any kind of mark, while a sprite needs an Image, hence the cast.
        if (auto* mark = row.Checkmark()) {
            RectTransform::Of(mark->Owner())->SetSizeDelta({ 16, 16 });
            mark->SetColor(kRowMarkColor);
            if (auto* image = dynamic_cast<Image*>(mark))
                UseSprite(*image, look.button, look);
        }
    }
    if (GameObject* label = object.Find("Label")) {
        RectTransform& rect = *RectTransform::Of(*label);
        rect.SetAnchoredPosition({ 22, 0 });
        rect.SetSizeDelta({ -60, 0 });
        if (auto* text = label->GetComponent<Text>()) {
            text->SetColor(kRowTextColor);
            text->SetHorizontalOverflow(HorizontalOverflow::Overflow);
        }
    }
    return row;
}

// The load choice's question, over the name field (offsetY above the buttons' row), on an
// opaque patch of the menu's colour so the field does not show through.
void AddLoadQuestion(GameObject& row, float offsetY)
{
    // The menu's colour has an alpha of 0.98, which would let a trace of the field through.
    Color cover = kMenuColor;
    cover.a = 1;
    Image& card = MakeImage(row, { .rect = { .name = "QuestionCard", .anchoredPosition = { 0, offsetY }, .sizeDelta = { kInnerWidth + 4, kFieldHeight + 6 } },
                                     .color = cover });
    MakeCaption(card.Owner(), { .name = "Question", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .sizeDelta = { 0, 0 } },
        "Replace your blocks, or add?", Color::White(), TextAnchor::MiddleCenter);
}

} // namespace

QX5_UI_SaveLoadContextMenu& MakeSaveLoadContextMenu(GameObject& parent, const SaveLoadMenuLook& look)
{
    Image& card = MakeImage(parent, { .rect = { .name = "SaveLoadContextMenu", .sizeDelta = kMenuSize }, .color = kMenuColor });
    UseSprite(card, look.panel, look);
    GameObject& root = card.Owner();
    // Positions count from the menu's centre, so the upper edge is at 214 and the lower at -214.
    // Each part below is placed from the one above it; changing one height moves the rest, and
    // kMenuSize must then still hold them.
    const float top = kMenuSize.y / 2;
    MakeCaption(root, { .name = "Title", .anchoredPosition = { 0, top - 32 }, .sizeDelta = { kInnerWidth, 40 } }, "Save / Load",
        Color::White(), TextAnchor::MiddleCenter)
        .SetFontSize(24);

    // The list: rows stacked from the top, the content as tall as they are, so it scrolls.
    constexpr float listHeight = 196;
    // 214 - 58 = 156, so the list reaches from 156 down to -40.
    const float listTop = top - 58;
    ScrollRect& files = MakeScrollView(root, { .rect = { .name = "Files", .anchoredPosition = { 0, listTop - listHeight / 2 },
                                                     .sizeDelta = { kInnerWidth, listHeight } },
                                                 .color = kListColor, .scrollSensitivity = kRowHeight, .contentSize = { kInnerWidth, listHeight } });
    if (auto* background = files.Owner().GetComponent<Image>())
        UseSprite(*background, look.panel, look);
    GameObject& content = files.Content()->Owner();
    auto& rows = content.AddComponent<VerticalLayoutGroup>();
    rows.SetPadding({ .left = 8, .right = 8, .top = 8, .bottom = 8 });
    rows.SetSpacing(6);
    rows.SetChildAlignment(TextAnchor::UpperLeft);
    // Rows take their width from the list but keep their own height of 48. Three rows need 8 + 3 *
    // 48 + 2 * 6 + 8 = 172 units and fit in 196; four need 226 and scroll.
    rows.SetChildControlWidth(true);
    rows.SetChildControlHeight(false);
    rows.SetChildForceExpandWidth(true);
    rows.SetChildForceExpandHeight(false);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    auto& group = content.AddComponent<ToggleGroup>();
    // Lets the list stand with no row chosen, as it does after a refill.
    group.SetAllowSwitchOff(true);
    // Has to be the content's first child, because RefreshScrollValues removes the children from
    // index 1 on.
    Toggle& entry = MakeFileRow(content, look);
    entry.Owner().SetActive(false);

    // 156 - 196 - 12 = -52; the field ends at -104.
    const float fieldTop = listTop - listHeight - 12;
    InputField& field = MakeInputField(root, { .rect = { .name = "FileName", .anchoredPosition = { 0, fieldTop - kFieldHeight / 2 },
                                                     .sizeDelta = { kInnerWidth, kFieldHeight } },
                                                 .sprite = look.field, .sliced = bool(look.field), .placeholder = "file name",
                                                 .fontSize = kFontSize, .textColor = kRowTextColor });
    if (auto* image = field.Owner().GetComponent<Image>())
        image->SetPixelsPerUnitMultiplier(look.pixelsPerUnitMultiplier);
    for (const char* part : { "Text", "Placeholder" })
        if (GameObject* text = field.Owner().Find(part)) {
            RectTransform& rect = *RectTransform::Of(*text);
            rect.SetAnchors({ 0, 0 }, { 1, 1 });
            rect.SetAnchoredPosition({ 2, 0 });
            // Stretched anchors make this the field's width less 28. With a centred pivot and the
            // shift of 2, the text starts 16 units from the left and ends 12 from the right.
            rect.SetSizeDelta({ -28, 0 });
        }

    // Added before the buttons because their handlers refer to it. Its widget references are still
    // empty here and are filled in at the end; SetUp uses none of them.
    auto& menu = root.AddComponent<QX5_UI_SaveLoadContextMenu>();
    Ref<QX5_UI_SaveLoadContextMenu> self = &menu;
    using Action = void (QX5_UI_SaveLoadContextMenu::*)();
    struct MenuButton {
        const char* label;
        Action action;
        Color color;
    };
    // The message line between the field and the buttons; empty until there is something to say.
    constexpr float messageHeight = 28;
    Text& message = MakeCaption(root, { .name = "Message", .anchoredPosition = { 0, fieldTop - kFieldHeight - 4 - messageHeight / 2 },
                                            .sizeDelta = { kInnerWidth, messageHeight } },
        "", kDoneColor, TextAnchor::MiddleCenter);
    // A little smaller than the captions, so the longest message fits the inner width.
    message.SetFontSize(18);
    // -52 - 52 - 4 - 28 - 4 - 28 = -168, so the buttons span -140 to -196 and end 18 units above
    // the menu's lower edge.
    const float rowCentre = fieldTop - kFieldHeight - 4 - messageHeight - 4 - kButtonHeight / 2;
    // A row of buttons filling the inner width, right of the question when there is one.
    auto panel = [&](const char* name, std::initializer_list<MenuButton> buttons, const char* question) -> GameObject& {
        GameObject& row = MakeRect(root, { .name = name, .anchoredPosition = { 0, rowCentre }, .sizeDelta = { kInnerWidth, kButtonHeight } }).Owner();
        float left = -kInnerWidth / 2, width = kInnerWidth;
        if (question) {
            constexpr float questionWidth = 200;
            MakeCaption(row, { .name = "Question", .anchoredPosition = { left + questionWidth / 2, 0 }, .sizeDelta = { questionWidth, kButtonHeight } },
                question, Color::White(), TextAnchor::MiddleLeft);
            // A question takes 200 units and a gap of 10, which leaves the buttons 210 of the 420,
            // starting at the centre.
            left += questionWidth + kButtonGap;
            width -= questionWidth + kButtonGap;
        }
        // The gaps are taken off before dividing. Four buttons get (420 - 30) / 4 = 97.5 units
        // each; two beside a question get (210 - 10) / 2 = 100. An empty button list would divide
        // by zero.
        const float buttonWidth = (width - kButtonGap * float(buttons.size() - 1)) / float(buttons.size());
        float x = left + buttonWidth / 2;
        for (const MenuButton& item : buttons) {
            Button& button = MakeButton(row, { .rect = { .name = item.label, .anchoredPosition = { x, 0 }, .sizeDelta = { buttonWidth, kButtonHeight } },
                                                 .color = item.color, .label = item.label, .fontSize = kFontSize, .labelColor = Color::White() });
            if (auto* image = button.Owner().GetComponent<Image>())
                UseSprite(*image, look.button, look);
            if (auto* text = button.Owner().GetComponentInChildren<Text>())
                text->SetStyle(FontStyle::Bold);
            Action action = item.action;
            // The action is copied because the list of buttons ends with this call. The reference
            // is looked up at each press, so a press after the menu is gone does nothing.
            button.onClick.Add([self, action] {
                if (QX5_UI_SaveLoadContextMenu* live = self.Get())
                    (live->*action)();
            });
            x += buttonWidth + kButtonGap;
        }
        return row;
    };
    using M = QX5_UI_SaveLoadContextMenu;
    GameObject& defaults = panel("DefaultButtons",
        { { "Save", &M::ConfirmSave, kSaveColor }, { "Load", &M::ConfirmLoad, kLoadColor }, { "Delete", &M::ConfirmDelete, kDeleteColor },
            { "Cancel", &M::Cancel, kCancelColor } },
        nullptr);
    GameObject& replace = panel("ConfirmReplace", { { "Yes", &M::Save, kReplaceColor }, { "No", &M::CancelConfirm, kCancelColor } }, "Replace the file?");
    GameObject& remove = panel("ConfirmDelete", { { "Yes", &M::Delete, kDeleteColor }, { "No", &M::CancelConfirm, kCancelColor } }, "Delete the file?");
    // Three buttons beside a question would be about 63 units wide, against 133 with the whole
    // row. So this panel passes no question and gets one above the row instead.
    GameObject& loadChoice = panel("ConfirmLoad",
        { { "Replace", &M::LoadReplacing, kReplaceColor }, { "Add", &M::Load, kLoadColor }, { "Cancel", &M::CancelConfirm, kCancelColor } },
        nullptr);
    // The field's centre is at -78 and the row's at -168, so the offset is 90. As a child of the
    // panel, the question appears and goes with its buttons.
    AddLoadQuestion(loadChoice, fieldTop - kFieldHeight / 2 - rowCentre);
    // The same state CancelConfirm restores: normal buttons shown, questions hidden.
    replace.SetActive(false);
    remove.SetActive(false);
    loadChoice.SetActive(false);

    menu.scrollContentTG = &group;
    menu.itemToggleTemplate = &entry;
    menu.fileInputField = &field;
    menu.panelDefaultButtonsGO = &defaults;
    menu.panelConfirmReplaceGO = &replace;
    menu.panelConfirmDeleteGO = &remove;
    menu.panelConfirmLoadGO = &loadChoice;
    menu.messageText = &message;
    // The menu starts hidden; Open fills the list and shows it.
    root.SetActive(false);
    return menu;
}
