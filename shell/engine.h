#pragma once
// The one operation that the shell's engines show the root: a fixed tag naming the engine.
// Engines are components that also inherit this; the root finds its promotion and ad engines
// among its descendants by tag ("PromoteEngine", "AdEngine").
#include <string>

class Engine {
public:
    virtual ~Engine() = default;
    [[nodiscard]] virtual std::string getTag() const = 0;
};
