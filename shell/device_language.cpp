/*
 * Decides between Chinese and any other language: an override wins, otherwise the locale variables
 * are read afresh on each call.
 */
#include "shell/device_language.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace {

std::optional<bool> gOverride;

std::string_view Env(const char* name)
{
    const char* value = std::getenv(name);
    // A string_view must not be built from a null pointer, so an unset variable becomes an empty
    // view.
    return value ? std::string_view(value) : std::string_view();
}

bool NamesChinese(std::string_view value)
{
    value = value.substr(0, value.find(':'));
    if (value.size() < 2 || std::tolower((unsigned char)value[0]) != 'z' || std::tolower((unsigned char)value[1]) != 'h')
        return false;
    // The third character must end the language code: "zh_CN" passes, "zho" does not.
    return value.size() == 2 || value[2] == '_' || value[2] == '-' || value[2] == '.' || value[2] == '@';
}

} // namespace

bool IsChineseLanguage(std::string_view language, std::string_view lcAll, std::string_view lcMessages, std::string_view lang)
{
    // The first non-empty value decides even against later ones: "en" in language with "zh_CN" in
    // lang gives false.
    for (std::string_view value : std::array { language, lcAll, lcMessages, lang })
        if (!value.empty())
            return NamesChinese(value);
    return false;
}

bool IsChineseDevice()
{
    if (gOverride)
        return *gOverride;
    return IsChineseLanguage(Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"));
}

void SetDeviceLanguageOverride(std::optional<bool> chinese) { gOverride = chinese; }
