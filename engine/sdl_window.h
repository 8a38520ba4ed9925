#pragma once
// The desktop window and its frame loop, on SDL2.
//
// Implements: a resizable window (default 1280x720, "QX5"); a loop that steps the world at a
// fixed 1/60 s per frame whatever the display's refresh rate, catching up at most a few steps
// after a stall; SDL events polled once per display frame into the world's input queue (mouse
// buttons, motion, wheel, fingers, keys with repeats, typed text, focus loss); size changes
// reported to a callback (the app hands them to the UI's Screen, which the engine cannot see);
// frames drawn and presented only when the caller says they changed, or when the window lost
// its picture (resized, exposed, shown again), while the world steps as always; a clean exit
// when the window is closed.
// Not yet: high-DPI back buffers (window coordinates are taken as pixels), game controllers,
// IME composition (SDL_TEXTEDITING is ignored; committed text arrives as usual).
#include "input.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace qx5 {

class World;

struct WindowDef {
    std::string title { "QX5" };
    int widthPx { 1280 };
    int heightPx { 720 };
    bool resizable { true };
    // Called with the window's size in pixels when it opens and after every resize.
    std::function<void(int widthPx, int heightPx)> onResize;
};

// Turns elapsed wall-clock time into a number of fixed steps.
//
// The display's frame time jitters around the step (a 60 Hz display reports 16.4 ms, then
// 16.9 ms), so a step runs once the accumulated time is within a small slack of it; without
// the slack such jitter alternates frames of zero and two steps.
class FramePacer {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    static constexpr double kSlackSeconds = 0.002;
    static constexpr int kMaxStepsPerFrame = 4;

    // Steps to run now for elapsedSeconds of wall-clock time since the last call. After a stall
    // the backlog beyond kMaxStepsPerFrame is dropped, so the game slows down instead of racing.
    [[nodiscard]] int Advance(double elapsedSeconds);
    // Seconds until the next step is due (0 when one is due now).
    [[nodiscard]] double SecondsUntilNextStep() const;

private:
    double _accumulatedSeconds { 0 };
};

// Translates SDL events into input events for a window of a given size (pixels). Keeps the
// numbering of fingers: SDL's 64-bit finger ids become small ids, the lowest free one first.
class SdlEventTranslator {
public:
    // Exposed: the window's picture must be drawn again (shown, uncovered, restored).
    enum class Outcome { Handled, Ignored, Quit, Resized, Exposed };

    Outcome Translate(const SDL_Event& event, Input& input);
    void SetWindowSize(int widthPx, int heightPx);
    [[nodiscard]] int WidthPx() const { return _widthPx; }
    [[nodiscard]] int HeightPx() const { return _heightPx; }

private:
    // Window pixel (origin top-left, y down) to screen pixel (origin bottom-left, y up).
    [[nodiscard]] Vector2 FromWindow(float x, float y) const;
    int FingerId(long long sdlFinger, bool assign);

    int _widthPx { 1280 };
    int _heightPx { 720 };
    std::map<long long, int> _fingers;
};

class SdlWindow {
public:
    // None when SDL's video could not start or the window could not be made; error says why.
    [[nodiscard]] static std::unique_ptr<SdlWindow> Open(const WindowDef& def, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SDL_Window* Native() const { return _window; }
    [[nodiscard]] int WidthPx() const { return _translator.WidthPx(); }
    [[nodiscard]] int HeightPx() const { return _translator.HeightPx(); }

    // Queues every pending event into input; false once the window was asked to close.
    bool PollEvents(Input& input);

    // Runs until the window is closed. Per display frame: poll events, run the due steps of
    // 1/60 s (draw runs in the drawing phase of the last of them only), then present. With
    // `changed`, asked in that drawing phase (every time, so it can keep track), draw and
    // present run only when it says the frame looks new or the window lost its picture.
    void Run(World& world, std::function<void()> draw, std::function<void()> present, std::function<bool()> changed = {});
    // Whether the window lost its picture since the last frame drawn.
    [[nodiscard]] bool NeedsRedraw() const { return _needsRedraw; }

private:
    SdlWindow(SDL_Window* window, std::function<void(int, int)> onResize);
    void ReportSize() const;

    SDL_Window* _window { nullptr };
    std::function<void(int, int)> _onResize;
    SdlEventTranslator _translator;
    bool _needsRedraw { true };
};

} // namespace qx5
