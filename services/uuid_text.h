#pragma once
// Random (version 4) UUIDs in the standard 36-character lower-case form, from libuuid.
#include <string>

[[nodiscard]] std::string NewUuidText();
