#pragma once
// The "Undo" and "Redo" buttons: a row in the top-right corner of the programming area
// ("ProgrammingView"), anchored to that corner so they follow every window size, wired to
// the scene's HistoryRecorder.
#include "engine/component.h"

struct ProgrammingScene;
class HistoryRecorder;

// Button size and spacing, canvas units: big enough for a child's finger.
inline constexpr float kHistoryButtonSize = 56;
inline constexpr float kHistoryButtonGap = 8;
inline constexpr float kHistoryButtonMargin = 10;

// Screen pixels a button keeps at least, however small the window makes the canvas.
inline constexpr float kHistoryButtonMinPixels = 48;

// On the row: lays its buttons out right to left, each kHistoryButtonSize canvas units, or
// larger when that would be fewer than kHistoryButtonMinPixels on the screen.
class HistoryButtonRow : public qx5::Component {
public:
    QX5_COMPONENT(HistoryButtonRow)

    void OnLateFrame() override;

    // The size in canvas units at a canvas scale (screen pixels per canvas unit).
    [[nodiscard]] static float ButtonSizeAt(float scale);
};

// Makes the row; nothing when the scene has no programming view.
void MakeHistoryButtons(ProgrammingScene& scene, HistoryRecorder& recorder);
