#pragma once
// Whether the device's language is Chinese: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// that is set and not empty decides (the order in which the C library looks them up); its first
// entry counts ("zh_CN:en" is Chinese). "zh" in any region or script is Chinese; every other
// language, "C" and an unrecognised value included, is not. `--lang zh|en` overrides this.
#include <optional>
#include <string_view>

[[nodiscard]] bool IsChineseDevice();
// Fixes the answer (the --lang flag, tests); none goes back to the environment.
void SetDeviceLanguageOverride(std::optional<bool> chinese);
// The decision for given values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG (empty: not set).
[[nodiscard]] bool IsChineseLanguage(std::string_view language, std::string_view lcAll, std::string_view lcMessages, std::string_view lang);
