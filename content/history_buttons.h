#pragma once
// The "Undo" and "Redo" buttons: a row in the top-right corner of the programming area
// ("ProgrammingView"), anchored to that corner so they follow every window size, wired to
// the scene's HistoryRecorder.
struct ProgrammingScene;
class HistoryRecorder;

// Button size and spacing, canvas units: big enough for a child's finger.
inline constexpr float kHistoryButtonSize = 56;
inline constexpr float kHistoryButtonGap = 8;
inline constexpr float kHistoryButtonMargin = 10;

// Makes the row; nothing when the scene has no programming view.
void MakeHistoryButtons(ProgrammingScene& scene, HistoryRecorder& recorder);
