/*
 * Expands folder markers in the app's paths and cuts a path down to what follows its resources
 * folder, each time on a copy of the caller's text.
 */
#include "persistence/qx5_paths.h"

#include "engine/data_folder.h"
#include "engine/log.h"

#include <algorithm>
#include <cctype>

namespace {

void ReplaceAll(std::string& text, std::string_view marker, std::string_view replacement)
{
    // The search resumes behind the inserted text, so a folder name that itself contains the
    // marker is not expanded again.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size()))
        text.replace(at, marker.size(), replacement);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

} // namespace

std::string QX5_Paths::TranslateMarkupPath(std::string_view pathMarkup)
{
    std::string path(pathMarkup);
    if (path.find('[') == std::string::npos)
        return path;
    std::string dataFolder = qx5::DataFolder::Path().string();
    ReplaceAll(path, "[dataPath]", dataFolder);
    ReplaceAll(path, "[persistentDataPath]", dataFolder);
    return path;
}

std::string QX5_Paths::PathToResources(std::string_view pathMarkup)
{
    std::string lower = Lower(pathMarkup);
    if (lower.find("resources") == std::string::npos) {
        qx5::Log::Error("The path is not set to a Resources folder.");
        return std::string(pathMarkup);
    }
    // Lower-casing keeps every byte in place, so the offset also fits pathMarkup:
    // "Assets/Resources/Blocks/A" gives 7, plus 10 for "resources/", and returns "Blocks/A".
    // Without the slash the path comes back unchanged and nothing is logged.
    size_t at = lower.find("resources/");
    if (at == std::string::npos)
        return std::string(pathMarkup);
    return std::string(pathMarkup.substr(at + std::string_view("resources/").size()));
}
