/*
 * Turns a JSON script of timed input into events queued on an Input. Parse checks the whole
 * document and builds entries keyed by frame; the first bad value stops it, and the reason travels
 * back through the shared error string. Apply then queues what one frame holds. It remembers the
 * held keys from call to call, so frames have to be applied in rising order, each once.
 */
#include "input_script.h"

#include "engine/key_code.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace qx5::app {
namespace {

using nlohmann::json;

// Appends the checked buttons to out. A missing field is success and leaves out untouched, so
// false means a bad value was found and error is set.
bool ReadButtons(const json& entry, const char* field, std::vector<int>& out, std::string& error)
{
    if (!entry.contains(field))
        return true;
    const json& list = entry[field];
    if (!list.is_array()) {
        error = std::string("expected \"") + field + "\" to be an array of buttons (0, 1, 2), got " + list.dump();
        return false;
    }
    for (const json& button : list) {
        // The type test comes first because get<int> throws on a string or an object. A button
        // written as 1.0 is refused too, since it parses as a float.
        if (!button.is_number_integer() || button.get<int>() < 0 || button.get<int>() >= Input::kButtonCount) {
            error = std::string("expected a button 0, 1 or 2 in \"") + field + "\", got " + button.dump();
            return false;
        }
        out.push_back(button.get<int>());
    }
    return true;
}

// An optional [x, y] field.
bool ReadPair(const json& entry, const char* field, const char* meaning, std::optional<Vector2>& out, std::string& error)
{
    if (!entry.contains(field))
        return true;
    const json& p = entry[field];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        error = std::string("expected \"") + field + "\" to be " + meaning + ", got " + p.dump();
        return false;
    }
    out = Vector2 { p[0].get<float>(), p[1].get<float>() };
    return true;
}

std::optional<InputEntry> ReadEntry(const json& entry, std::string& error)
{
    static const char* const kFields[] = { "frame", "pointer", "press", "release", "keys", "text", "scroll" };
    if (!entry.is_object()) {
        error = "expected each entry to be an object, got " + entry.dump();
        return std::nullopt;
    }
    // A misspelt field would otherwise be ignored and the script would run without that input, so
    // an unknown name fails the parse.
    for (const auto& item : entry.items()) {
        const std::string& field = item.key();
        if (std::none_of(std::begin(kFields), std::end(kFields), [&](const char* known) { return field == known; })) {
            error = "unknown field \"" + field + "\" in " + entry.dump();
            return std::nullopt;
        }
    }
    InputEntry result;
    // Refusing frames below 1 leaves 0 free for LastFrame to report an empty script.
    if (!entry.contains("frame") || !entry["frame"].is_number_integer() || entry["frame"].get<std::int64_t>() < 1) {
        error = "expected \"frame\" to be a frame number from 1 in " + entry.dump();
        return std::nullopt;
    }
    result.frame = entry["frame"].get<std::int64_t>();
    if (!ReadPair(entry, "pointer", "[x, y] in pixels", result.pointer, error)
        || !ReadPair(entry, "scroll", "[x, y] in wheel steps", result.scroll, error))
        return std::nullopt;
    if (!ReadButtons(entry, "press", result.press, error) || !ReadButtons(entry, "release", result.release, error))
        return std::nullopt;
    if (entry.contains("keys")) {
        const json& keys = entry["keys"];
        if (!keys.is_array()) {
            error = "expected \"keys\" to be an array of key names, got " + keys.dump();
            return std::nullopt;
        }
        // The optional is set even for an empty list: "keys": [] releases every held key, while a
        // missing field changes nothing.
        result.keys.emplace();
        for (const json& name : keys) {
            std::optional<KeyCode> key = name.is_string() ? KeyCodeFromName(name.get<std::string>()) : std::nullopt;
            if (!key) {
                error = "expected a key name such as \"Space\" or \"UpArrow\" in \"keys\", got " + name.dump();
                return std::nullopt;
            }
            result.keys->push_back(*key);
        }
    }
    if (entry.contains("text")) {
        if (!entry["text"].is_string()) {
            error = "expected \"text\" to be a string, got " + entry["text"].dump();
            return std::nullopt;
        }
        result.text = entry["text"].get<std::string>();
    }
    return result;
}

} // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error)
{
    // With exceptions turned off, malformed text comes back as a discarded value and shares the
    // error path of a document that is not an array.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
        error = "expected a JSON array of input entries";
        return std::nullopt;
    }
    InputScript script;
    for (const json& item : document) {
        std::optional<InputEntry> entry = ReadEntry(item, error);
        if (!entry)
            return std::nullopt;
        // The multimap keeps entries with equal frames in insertion order, so two entries for
        // frame 5 are both applied, in script order.
        script._entries.emplace(entry->frame, std::move(*entry));
    }
    return script;
}

void InputScript::Apply(std::int64_t frame, Input& input)
{
    auto [begin, end] = _entries.equal_range(frame);
    for (auto it = begin; it != end; ++it) {
        const InputEntry& entry = it->second;
        if (entry.pointer)
            input.QueuePointerMove(*entry.pointer);
        // Releases are queued before presses, so an entry with button 0 in both lists gives an up
        // and then a down.
        for (int button : entry.release)
            input.QueueButton(button, false);
        for (int button : entry.press)
            input.QueueButton(button, true);
        if (entry.keys) {
            // Only the difference from _held is queued. With Space held, an entry listing Space
            // and UpArrow presses just UpArrow; a later one listing UpArrow alone releases Space.
            for (KeyCode key : _held)
                if (std::find(entry.keys->begin(), entry.keys->end(), key) == entry.keys->end())
                    input.QueueKey(key, false);
            for (KeyCode key : *entry.keys)
                if (std::find(_held.begin(), _held.end(), key) == _held.end())
                    input.QueueKey(key, true);
            _held = *entry.keys;
        }
        if (!entry.text.empty())
            input.QueueText(entry.text);
        if (entry.scroll)
            input.QueueScroll(*entry.scroll);
    }
}

// The map is sorted by frame, so its last element has the highest one, wherever it stood in the
// script.
std::int64_t InputScript::LastFrame() const { return _entries.empty() ? 0 : _entries.rbegin()->first; }

} // namespace qx5::app
