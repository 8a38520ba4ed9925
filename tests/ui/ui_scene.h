#pragma once
// A small UI scene for the toolkit's tests: an 800 x 600 screen, one canvas at scale 1 (so
// canvas units are screen pixels, the canvas centre is (400, 300)) and an event system.
#include "support/harness.h"
#include "ui/event_system.h"
#include "ui/screen.h"
#include "ui/ui_builder.h"

#include <gtest/gtest.h>

namespace qx5::test {

class UiScene : public ::testing::Test {
protected:
    UiScene()
    {
        Screen::SetSize({ 800, 600 });
        canvas = &MakeCanvas(harness.GetWorld(), CanvasDef { .scaleMode = ScaleMode::ConstantPixelSize });
        events = &MakeEventSystem(harness.GetWorld());
    }
    ~UiScene() override { Screen::SetSize({ 1280, 720 }); }

    GameObject& Root() { return canvas->Owner(); }
    // A rect of size `size` whose centre is at screen point `center`.
    static RectDef At(std::string name, Vector2 center, Vector2 size)
    {
        return { .name = std::move(name), .anchoredPosition = center - Vector2 { 400, 300 }, .sizeDelta = size };
    }

    Harness harness;
    Canvas* canvas { nullptr };
    EventSystem* events { nullptr };
};

} // namespace qx5::test
