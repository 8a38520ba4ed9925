#pragma once
// QX5_Paths: the folders of the app's own files, written with markers that stand for the app's
// persistent data folder ("[dataPath]/Qexlo/Saves/"), and the settings that hold them.
#include <string>
#include <string_view>

class QX5_Paths {
public:
    QX5_Paths() = delete;

    // Replaces every "[dataPath]", then every "[persistentDataPath]", with the data folder
    // (qx5::DataFolder::Path(), without a trailing separator).
    [[nodiscard]] static std::string TranslateMarkupPath(std::string_view pathMarkup);
    // The part after the first "resources/" (found in any case), for resource look-ups; when
    // the path names no resources folder, logs "The path is not set to a Resources folder."
    // and returns it unchanged.
    [[nodiscard]] static std::string PathToResources(std::string_view pathMarkup);

    // The authoring tool's folder for new instruction sources.
    [[nodiscard]] static const std::string& NewInstructionPath() { return _newInstructionPath; }
    static void SetNewInstructionPath(std::string path) { _newInstructionPath = std::move(path); }
    // The authoring tool's folder of custom block templates, in the data folder so that the
    // tool can write it and the game finds what it wrote; its part after "Resources/" names the
    // resources "Blocks/Custom/...", which the loader looks up after "Blocks/".
    [[nodiscard]] static const std::string& CustomBlocksPath() { return _customBlocksPath; }
    static void SetCustomBlocksPath(std::string path) { _customBlocksPath = std::move(path); }
    // The save and load menu's folder of code files.
    [[nodiscard]] static const std::string& SavedCodesPath() { return _savedCodesPath; }
    static void SetSavedCodesPath(std::string path) { _savedCodesPath = std::move(path); }

private:
    static inline std::string _newInstructionPath { "[dataPath]/Qexlo/Scripts/EngineCore/Instruction/BlockInstructions/Custom/" };
    static inline std::string _customBlocksPath { "[dataPath]/Qexlo/Resources/Blocks/Custom/" };
    static inline std::string _savedCodesPath { "[dataPath]/Qexlo/Saves/" };
};
