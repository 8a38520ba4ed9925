#pragma once
// Failures a component step may throw; the engine catches them, logs them as exceptions with
// their message and stack text, and goes on with the next component.
#include <stdexcept>
#include <string>

namespace qx5 {

// Stack text of the calling thread, one frame a line.
[[nodiscard]] std::string CurrentStackText();

class EngineFailure : public std::runtime_error {
public:
    explicit EngineFailure(const std::string& message);
    [[nodiscard]] const std::string& StackText() const { return _stackText; }

private:
    std::string _stackText;
};

// A reference that a template should have set is none (a broken template).
class MissingReference : public EngineFailure {
public:
    using EngineFailure::EngineFailure;
};

// An index outside an array's bounds.
class IndexOutOfRange : public EngineFailure {
public:
    using EngineFailure::EngineFailure;
};

} // namespace qx5
