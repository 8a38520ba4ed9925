#pragma once
// Scripted input for headless runs: a JSON array of entries, each applied at the start of its
// frame (before that frame's input is sampled):
//   { "frame": N, "pointer": [x, y], "press": [buttons], "release": [buttons],
//     "keys": ["Space", ...], "text": "typed", "scroll": [x, y] }
// Frames count from 1. Pointer positions are window pixels, origin bottom-left. "keys" is the
// set of keys held from that frame on: keys not listed are released, new ones pressed; an
// entry without "keys" leaves them as they are. "scroll" is wheel steps in that frame (y positive
// away from the user).
#include "engine/input.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qx5::app {

struct InputEntry {
    std::int64_t frame { 1 };
    std::optional<Vector2> pointer;
    std::vector<int> press;
    std::vector<int> release;
    std::optional<std::vector<KeyCode>> keys;
    std::string text;
    std::optional<Vector2> scroll;
};

class InputScript {
public:
    // Parses the script; on failure error quotes the offending entry or value.
    [[nodiscard]] static std::optional<InputScript> Parse(const std::string& json, std::string& error);

    // Queues the entries of `frame` into input.
    void Apply(std::int64_t frame, Input& input);
    [[nodiscard]] std::int64_t LastFrame() const;

private:
    std::multimap<std::int64_t, InputEntry> _entries;
    std::vector<KeyCode> _held;
};

} // namespace qx5::app
