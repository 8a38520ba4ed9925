#include "config_parser_manager.h"

ConfigParserManager& ConfigParserManager::getInstance()
{
    static ConfigParserManager instance;
    return instance;
}

void ConfigParserManager::initConfigTable(std::span<const std::string> configKeys)
{
    configTable.clear();
    for (const std::string& key : configKeys)
        configTable[key] = "";
}

void ConfigParserManager::parseConfig(const ConfigEngine::Config& config)
{
    if (!config.configs)
        return;
    // A pair without a key has nowhere to go; a missing value is stored as empty.
    for (const ConfigEngine::CommonCfg& pair : *config.configs)
        if (pair.key)
            configTable[*pair.key] = pair.value.value_or("");
}

std::optional<std::string> ConfigParserManager::getValue(std::string_view key) const
{
    auto found = configTable.find(std::string(key));
    if (found == configTable.end())
        return std::nullopt;
    return found->second;
}
