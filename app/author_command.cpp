// qx5 author: makes a custom block with the authoring tool on a headless programming scene.
//
//   frame 1   the scene settles (palette filled, panels fitted); then every category is shown,
//             as the tool finds its panels among the active ones
//   then      the instruction source is written (or kept), the block is built under the
//             environment with its instruction (or a stand-in), and asked into the palette
//   frame 2   the block joins the last panel; its description is stored, so the game shows it
//             from its next start
//   --preview the last category is shown alone, scrolled to its end; frames settle the layout
//             and the frame drawn last is cut down to the new entry
#include "commands.h"

#include "content/authoring_parts.h"
#include "content/content_registry.h"
#include "content/custom_block_templates.h"
#include "content/palette_content.h"
#include "editor_ui/qx5_inspector.h"
#include "editor_ui/qx5_ui_blocks_selection_viewer.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"
#include "ui/scroll_rect.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace qx5::app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWidthPx = 1280;
constexpr int kHeightPx = 720;
// Frames the palette may take to take the block in, and to fit its panel for the picture.
constexpr int kMaxWaitFrames = 10;
constexpr int kSettleFrames = 3;
// Screen pixels of palette around the entry in the preview.
constexpr int kPreviewMarginPx = 20;

struct AuthorOptions {
    std::string name;
    std::string type;
    std::string color;
    std::string header;
    std::string inputs;
    bool hasInputs { false };
    std::string preview;
};

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "qx5 author: %s\n", message.c_str());
    std::fprintf(stderr, "usage: qx5 author --name NAME --type simple|condition|loop|trigger|operation --color '#RRGGBB'\n"
                         "                  --header 'line 1\\nline 2' [--inputs 'v1;v2;...'] [--preview OUT.png] [--data-dir DIR]\n");
    return kExitUsage;
}

int Failure(const std::string& message)
{
    std::fprintf(stderr, "qx5 author: %s\n", message.c_str());
    return kExitFailure;
}

std::string ParseOptions(int argc, char** argv, AuthorOptions& options)
{
    struct Flag {
        const char* name;
        std::string AuthorOptions::*field;
    };
    static constexpr Flag kFlags[] = {
        { "--name", &AuthorOptions::name },
        { "--type", &AuthorOptions::type },
        { "--color", &AuthorOptions::color },
        { "--header", &AuthorOptions::header },
        { "--inputs", &AuthorOptions::inputs },
        { "--preview", &AuthorOptions::preview },
    };
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        const Flag* found = std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Flag& f) { return flag == f.name; });
        if (found == std::end(kFlags))
            return "unknown option \"" + flag + "\"";
        if (i + 1 >= argc)
            return "expected a value after " + flag;
        options.*(found->field) = argv[++i];
        options.hasInputs = options.hasInputs || flag == "--inputs";
    }
    for (const Flag& required : { kFlags[0], kFlags[1], kFlags[2], kFlags[3] })
        if ((options.*(required.field)).empty())
            return std::string("expected ") + required.name + " (it is required)";
    return {};
}

// "line 1\nline 2" as typed in a shell (a backslash and an n) becomes two lines.
std::string HeaderLines(std::string text)
{
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

std::vector<std::string> InputValues(const AuthorOptions& options)
{
    std::vector<std::string> values;
    if (!options.hasInputs || options.inputs.empty())
        return values;
    std::size_t start = 0;
    for (std::size_t at = options.inputs.find(';'); at != std::string::npos; at = options.inputs.find(';', start)) {
        values.push_back(options.inputs.substr(start, at - start));
        start = at + 1;
    }
    values.push_back(options.inputs.substr(start));
    return values;
}

int CountMarkers(const std::string& header)
{
    int markers = 0;
    std::size_t start = 0;
    while (start <= header.size()) {
        std::size_t end = std::min(header.find('\n', start), header.size());
        for (const std::string& token : QX5_Inspector::TokenizeHeaderLine(std::string_view(header).substr(start, end - start)))
            markers += token == "$text" || token == "$dropdown";
        start = end + 1;
    }
    return markers;
}

struct Checked {
    BlockTypeEnum type;
    Color color;
    std::string header;
    std::vector<std::string> inputs;
};

// The options as the tool takes them, or the usage error to report. The name is checked before
// anything else, as it becomes part of file names.
std::optional<Checked> Check(const AuthorOptions& options, std::string& error)
{
    RegisterContent(); // the game's own templates, whose names a custom block may not take
    Checked checked;
    std::optional<BlockTypeEnum> type = BlockTypeFromName(options.type);
    std::optional<Color> color = ColorFromHex(options.color);
    checked.header = HeaderLines(options.header);
    checked.inputs = InputValues(options);
    int markers = CountMarkers(checked.header);
    if (!QX5_Inspector::IsInstructionName(options.name))
        error = "expected --name to be a C++ identifier (a letter, then letters, digits or single '_', at most 64), got \""
            + options.name + "\"";
    else if (Resources::Exists("Blocks/" + QX5_Inspector::BlockName(options.name)))
        error = "the game has its own block \"" + QX5_Inspector::BlockName(options.name)
            + "\"; code files would load that one in place of yours, so choose another --name";
    else if (!type)
        error = "expected --type to be simple, condition, loop, trigger or operation, got \"" + options.type + "\"";
    else if (!color)
        error = "expected --color as '#RRGGBB' (six hex digits), got \"" + options.color + "\"";
    else if (markers > int(checked.inputs.size()))
        error = "the header has " + std::to_string(markers) + " input markers ($text, $dropdown) but --inputs gives "
            + std::to_string(checked.inputs.size()) + " values";
    else if (std::any_of(checked.inputs.begin(), checked.inputs.end(), [](const std::string& v) { return v.find('#') != std::string::npos; }))
        error = "--inputs may not contain '#': code files use it to separate blocks";
    if (!error.empty())
        return std::nullopt;
    checked.type = *type;
    checked.color = *color;
    return checked;
}

// Every category shown, as the tool adds to the last active one.
void ShowPanels(QX5_UI_BlocksSelectionViewer& viewer, bool onlyLast)
{
    const auto& panels = viewer.SelectionPanelsList();
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (QX5_UI_SelectionPanel* panel = panels[i].Get())
            panel->Owner().SetActive(!onlyLast || i + 1 == panels.size());
}

// The part of picture around screenRect, within bounds (both screen rects).
Picture Cut(const Picture& picture, Rect screenRect, Rect bounds)
{
    // Screen rects count from the bottom-left, picture rows from the top.
    int left = std::max({ 0, int(screenRect.x) - kPreviewMarginPx, int(bounds.x) });
    int right = std::min({ picture.width, int(screenRect.x + screenRect.width + 0.5f) + kPreviewMarginPx, int(bounds.x + bounds.width) });
    int top = std::max({ 0, picture.height - int(screenRect.y + screenRect.height + 0.5f) - kPreviewMarginPx,
        picture.height - int(bounds.y + bounds.height) });
    int bottom = std::min({ picture.height, picture.height - int(screenRect.y) + kPreviewMarginPx, picture.height - int(bounds.y) });
    Picture cut { .width = std::max(0, right - left), .height = std::max(0, bottom - top), .pixels = {} };
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            cut.pixels.push_back(picture.At(x, y));
    return cut;
}

std::optional<int> DrawPreview(World& world, QX5_UI_BlocksSelectionViewer& viewer, GameObject& entry, const std::string& out)
{
    std::string error;
    std::unique_ptr<Renderer> renderer = Renderer::InMemory(kWidthPx, kHeightPx, error);
    if (!renderer)
        return Failure(error);
    ShowPanels(viewer, true);
    for (int i = 0; i < kSettleFrames; ++i) {
        // The new entry is the list's last.
        if (auto* scroll = viewer.Owner().GetComponentInChildren<ScrollRect>())
            scroll->SetVerticalNormalizedPosition(0);
        world.Step(kFrameSeconds);
    }
    SceneRenderer drawer;
    world.SetDrawStep([&] { drawer.Draw(*renderer, world); });
    world.Step(kFrameSeconds);
    world.SetDrawStep(nullptr);
    const RectTransform* rect = RectTransform::Of(entry);
    // Within the palette's list, so the category buttons beside it stay out of the picture.
    auto* scroll = viewer.Owner().GetComponentInChildren<ScrollRect>();
    const RectTransform* list = scroll ? RectTransform::Of(scroll->Owner()) : nullptr;
    Rect bounds = list ? list->WorldRect() : Rect { 0, 0, float(kWidthPx), float(kHeightPx) };
    Picture cut = Cut(renderer->ReadPixels(), rect ? rect->WorldRect() : Rect {}, bounds);
    if (cut.Empty())
        return Failure("the new palette entry is not on screen, so there is no preview");
    if (!SavePng(cut, out, error))
        return Failure(error);
    return std::nullopt;
}

QX5_Inspector& MakeInspector(World& world, const AuthorOptions& options, const Checked& checked)
{
    auto object = GameObject::Make("Inspector");
    auto& inspector = object->AddComponent<QX5_Inspector>();
    UseAuthoringParts(inspector);
    inspector.instructionName = options.name;
    inspector.blockType = checked.type;
    inspector.blockColor = checked.color;
    inspector.blockHeaderMarkup = checked.header;
    inspector.inputValues = checked.inputs;
    world.Spawn(std::move(object));
    return inspector;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

void Report(const QX5_Inspector::ScriptOutcome& script, const std::string& className, const std::filesystem::path& stored,
    const std::string& panel, const std::string& preview)
{
    bool written = script.status == QX5_Inspector::ScriptOutcome::Status::Written;
    std::printf("instruction source: %s (%s)\n", script.file.string().c_str(), written ? "written" : "kept: it exists");
    bool compiledIn = QX5_Inspector::TryGetType(className) != nullptr;
    std::printf("class: %s (%s)\n", className.c_str(),
        compiledIn ? "compiled in" : "not compiled in yet: move the source into instructions/custom/ and rebuild; until then the block hands on");
    std::printf("block template: %s\n", stored.string().c_str());
    std::printf("palette: last category \"%s\", from the next start\n", panel.c_str());
    if (!preview.empty())
        std::printf("preview: %s\n", preview.c_str());
}

int Author(const AuthorOptions& options, const Checked& checked)
{
    Screen::SetSize({ float(kWidthPx), float(kHeightPx) });
    World world;
    if (!world.LoadSceneNow(kSampleSceneName))
        return Failure("the programming scene is not registered");
    world.Step(kFrameSeconds);
    QX5_UI_BlocksSelectionViewer* viewer = QX5_UI_BlocksSelectionViewer::instance.Get();
    if (!viewer)
        return Failure("the programming scene has no palette");
    ShowPanels(*viewer, false);

    QX5_Inspector& inspector = MakeInspector(world, options, checked);
    QX5_Inspector::ScriptOutcome script;
    std::string className = inspector.CreateInstructionScript(options.name, &script);
    if (script.status == QX5_Inspector::ScriptOutcome::Status::Failed || script.status == QX5_Inspector::ScriptOutcome::Status::Refused)
        return Failure(script.error);
    GameObject& block = inspector.BuildAndInstantiateBlock(options.name);
    inspector.TryAddInstructionToBlock(className, block);
    inspector.AddBlockToSelectionMenu(block);
    for (int i = 0; i < kMaxWaitFrames && !inspector.lastPaletteEntry; ++i)
        world.Step(kFrameSeconds);
    GameObject* entry = inspector.lastPaletteEntry.Get();
    if (!entry)
        return Failure("the block did not reach the palette");
    DressPaletteEntry(*entry);

    CustomBlockTemplate description { .instructionName = options.name, .type = checked.type, .color = checked.color,
        .headerLines = Lines(checked.header), .inputValues = checked.inputs };
    std::filesystem::path stored;
    std::string error;
    if (!StoreCustomBlockTemplate(description, stored, error))
        return Failure(error);
    if (!options.preview.empty())
        if (std::optional<int> exitCode = DrawPreview(world, *viewer, *entry, options.preview))
            return *exitCode;
    Report(script, className, stored, entry->Parent() ? entry->Parent()->Name() : "", options.preview);
    return kExitOk;
}

} // namespace

int RunAuthorCommand(int argc, char** argv)
{
    AuthorOptions options;
    if (std::string error = ParseOptions(argc, argv, options); !error.empty())
        return UsageError(error);
    std::string error;
    std::optional<Checked> checked = Check(options, error);
    if (!checked)
        return UsageError(error);
    try {
        return Author(options, *checked);
    } catch (const EngineFailure& failure) {
        return Failure(failure.what());
    }
}

} // namespace qx5::app
