/*
 * Runs the app's content registration in one fixed sequence: packaged settings and desktop
 * handlers first, then ads, services and shell scenes, then the block templates, and the scene
 * parts at the end. Callers reach the sequence through the one public function, which guards it
 * with a static.
 */
#include "content/content_registry.h"

#include "content/ads_engines.h"
#include "content/blocks_actions.h"
#include "content/blocks_control.h"
#include "content/blocks_input.h"
#include "content/blocks_operations.h"
#include "content/blocks_variables.h"
#include "content/custom_block_templates.h"
#include "content/programming_scene_editor.h"
#include "content/programming_scene_controls.h"
#include "content/programming_scene_instructions.h"
#include "content/services_templates.h"
#include "content/shell_scenes.h"
#include "content/studio_parts.h"
#include "engine/native_bridge.h"
#include "shell/privacy_dialog.h"
#include "shell/shell_settings.h"

extern const char* const kPackagedShellSettingsJson; // generated from content/data/shell_settings.json

namespace {

void RegisterAll()
{
    SetPackagedShellSettingsText(kPackagedShellSettingsJson);
    qx5::DesktopBridge::AddSetup(RegisterShellDesktopHandlers);
    RegisterAdContent();
    RegisterServiceContent();
    RegisterShellScenes();
    (void)RegisterControlBlocks();
    (void)RegisterOperationBlocks();
    (void)RegisterVariableBlocks();
    (void)RegisterActionBlocks();
    (void)RegisterInputBlocks();
    RegisterCustomBlockTemplates();
    AddControlSceneParts();
    AddEditorSceneParts();
    AddInstructionsSceneParts();
    AddStudioSceneParts();
    // Last: it lays out and dresses what the other parts built.
    AddSceneControlsPart();
}

} // namespace

void RegisterContent()
{
    // The comma expression gives the void call a value to initialise the static with. The language
    // runs that initialiser on the first call only, and a concurrent caller waits until it has
    // finished.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}
