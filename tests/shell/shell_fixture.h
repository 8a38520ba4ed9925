#pragma once
// What the shell's suites share: stand-in engines, small templates registered under the shell's
// paths, and a fixture that leaves the statics and hooks as it found them.
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "shell/engine.h"
#include "shell/shell_hooks.h"
#include "shell/shell_settings.h"
#include "support/harness.h"
#include "ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>

namespace shell_test {

// An engine that only answers its tag.
class TaggedEngine : public qx5::Component, public Engine {
public:
    QX5_COMPONENT(TaggedEngine)
    [[nodiscard]] std::string getTag() const override { return tag; }
    std::string tag;
};

// A detached object with a stretched rect of the given size (canvas units).
inline std::unique_ptr<qx5::GameObject> MakeRectTemplate(const std::string& name, qx5::Vector2 size)
{
    auto object = qx5::GameObject::Make(name);
    auto& rect = object->AddComponent<qx5::RectTransform>();
    rect.SetSizeDelta(size);
    return object;
}

class ShellTest : public ::testing::Test {
protected:
    ShellTest()
    {
        qx5::Settings::Close();
        qx5::Log::ClearHistory();
    }
    ~ShellTest() override
    {
        ShellHooks::ResetForTests();
        qx5::Settings::Close();
        qx5::NativeBridge::SetCurrent(nullptr);
    }

    [[nodiscard]] static bool Logged(const std::string& text)
    {
        for (const qx5::LogEntry& entry : qx5::Log::History())
            if (entry.message == text)
                return true;
        return false;
    }

    qx5::test::Harness harness;
};

} // namespace shell_test
