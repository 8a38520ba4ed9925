#pragma once
// JSON text of a value whose strings may hold bytes that are not UTF-8 (names and paths read
// from files or typed): such bytes are written as U+FFFD, so whatever the tools print parses.
// Every JSON a tool prints goes through here.
#include <nlohmann/json.hpp>

#include <string>

namespace qx5 {

template<class Json>
[[nodiscard]] std::string DumpJson(const Json& value, int indent = -1)
{
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace qx5
