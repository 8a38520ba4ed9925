#pragma once
// ConfigParserManager: the process-wide key table that the older configuration document's
// "configs" pairs fill; other components read settings from it by key.
#include "config_engine.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

class ConfigParserManager {
public:
    // The shared instance, made on first use.
    [[nodiscard]] static ConfigParserManager& getInstance();

    // Empties the table, then adds each key with an empty value.
    void initConfigTable(std::span<const std::string> configKeys);
    // Stores each pair of configs in order; a later pair replaces an earlier value.
    void parseConfig(const ConfigEngine::Config& config);
    // The value under key; none when the key is absent.
    [[nodiscard]] std::optional<std::string> getValue(std::string_view key) const;

    std::unordered_map<std::string, std::string> configTable;
};
