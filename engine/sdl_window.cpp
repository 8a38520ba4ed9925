/*
 * Runs the world in fixed steps from an SDL2 window and turns SDL events into the world's input.
 * Run polls events, asks the pacer how many steps the elapsed time is worth, steps the world and
 * presents if the draw step drew. PollEvents hands each event to the translator, which queues
 * input and returns an outcome the window acts on: quit, a size report or a redraw. The window's
 * size is kept in the translator alone, so coordinate flipping and size reports agree. A redraw
 * request stays pending in _needsRedraw until a draw step takes it.
 */
#include "sdl_window.h"

#include "application.h"

#include "key_code.h"
#include "world.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace qx5 {

int FramePacer::Advance(double elapsedSeconds)
{
    _accumulatedSeconds += std::max(0.0, elapsedSeconds);
    int steps = 0;
    // A step may run up to 2 ms early but still costs a full step, so the balance can dip below
    // zero and no time is gained. Frames of 16.4 and 16.9 ms give one step each, leaving about
    // -0.27 ms, then -0.03 ms.
    while (_accumulatedSeconds >= kStepSeconds - kSlackSeconds && steps < kMaxStepsPerFrame) {
        _accumulatedSeconds -= kStepSeconds;
        ++steps;
    }
    // After a one-second stall four steps run and the remaining 0.93 s is cut to the threshold,
    // which leaves exactly one step due at the next call.
    if (steps == kMaxStepsPerFrame)
        _accumulatedSeconds = std::min(_accumulatedSeconds, kStepSeconds - kSlackSeconds);
    return steps;
}

double FramePacer::SecondsUntilNextStep() const
{
    // Uses the same threshold as Advance, so a wait of this length ends when Advance would grant a
    // step.
    return std::max(0.0, kStepSeconds - kSlackSeconds - _accumulatedSeconds);
}

namespace {

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; ours are 0 primary, 1 secondary, 2 middle.
int ButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

void SdlEventTranslator::SetWindowSize(int widthPx, int heightPx)
{
    // At least one pixel each way, so the flip in FromWindow never starts from a negative row.
    _widthPx = std::max(1, widthPx);
    _heightPx = std::max(1, heightPx);
}

// In a window 720 high, row 0 becomes 719 and row 719 becomes 0.
Vector2 SdlEventTranslator::FromWindow(float x, float y) const { return { x, float(_heightPx - 1) - y }; }

int SdlEventTranslator::FingerId(long long sdlFinger, bool assign)
{
    if (auto found = _fingers.find(sdlFinger); found != _fingers.end())
        return found->second;
    int id = 0;
    // Tries ids upwards until no finger holds one: with 0 and 2 in use, 1 is chosen. Only a finger
    // going down stores its id; a move or lift from an unknown finger borrows the free one without
    // claiming it.
    for (bool taken = true; taken; ) {
        taken = std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& entry) { return entry.second == id; });
        id += taken ? 1 : 0;
    }
    if (assign)
        _fingers[sdlFinger] = id;
    return id;
}

SdlEventTranslator::Outcome SdlEventTranslator::Translate(const SDL_Event& event, Input& input)
{
    switch (event.type) {
    case SDL_QUIT: return Outcome::Quit;
    case SDL_MOUSEMOTION:
        input.QueuePointerMove(FromWindow(float(event.motion.x), float(event.motion.y)));
        return Outcome::Handled;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = ButtonFromSdl(event.button.button);
        if (button < 0)
            return Outcome::Ignored;
        // The press happens where the button went down, even when no motion event came first.
        input.QueuePointerMove(FromWindow(float(event.button.x), float(event.button.y)));
        input.QueueButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        return Outcome::Handled;
    }
    case SDL_MOUSEWHEEL: {
        // SDL negates both axes when the system's scrolling is flipped; this turns them back.
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.QueueScroll({ event.wheel.preciseX * flip, event.wheel.preciseY * flip });
        return Outcome::Handled;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        bool down = event.type == SDL_FINGERDOWN;
        int id = FingerId(event.tfinger.fingerId, down);
        // SDL reports finger positions as fractions of the window, so they are scaled to pixels
        // before the flip: x 0.5 in a width of 1280 is 640.
        Vector2 position = FromWindow(event.tfinger.x * float(_widthPx), event.tfinger.y * float(_heightPx));
        TouchPhase phase = down ? TouchPhase::Began
            : event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        input.QueueTouch(id, phase, position);
        // Freed only after the lift is queued, so the touch ends under the id it began with and
        // the next finger can reuse it.
        if (event.type == SDL_FINGERUP)
            _fingers.erase(event.tfinger.fingerId);
        return Outcome::Handled;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        auto key = KeyCodeFromSdl(event.key.keysym.sym);
        if (!key)
            return Outcome::Ignored;
        input.QueueKey(*key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
        return Outcome::Handled;
    }
    case SDL_TEXTINPUT:
        input.QueueText(event.text.text);
        return Outcome::Handled;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases that happen while another window has the focus may not arrive here, so
            // everything held is let go now.
            input.QueueReleaseAll();
            _fingers.clear();
            return Outcome::Handled;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Stored before returning, because the window reads the new size back from the
            // translator when it reports it.
            SetWindowSize(event.window.data1, event.window.data2);
            return Outcome::Resized;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return Outcome::Exposed;
        case SDL_WINDOWEVENT_CLOSE: return Outcome::Quit;
        default: return Outcome::Ignored;
        }
    default: return Outcome::Ignored;
    }
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowDef& def, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("could not start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | (def.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        def.widthPx, def.heightPx, flags);
    if (!window) {
        error = std::string("could not open a window: ") + SDL_GetError();
        // Balances the successful start above, as SDL counts subsystem starts.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL_TEXTINPUT events arrive only while text input is on.
    SDL_StartTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, def.onResize));
}

SdlWindow::SdlWindow(SDL_Window* window, std::function<void(int, int)> onResize)
    : _window(window), _onResize(std::move(onResize))
{
    int width = 0, height = 0;
    // The size obtained may differ from the one asked for, so it is read back. The callback then
    // runs inside Open, before the caller holds the window.
    SDL_GetWindowSize(window, &width, &height);
    _translator.SetWindowSize(width, height);
    ReportSize();
}

void SdlWindow::ReportSize() const
{
    if (_onResize)
        _onResize(_translator.WidthPx(), _translator.HeightPx());
}

SdlWindow::~SdlWindow()
{
    SDL_StopTextInput();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::PollEvents(Input& input)
{
    // A quit does not stop the loop: the rest of the queue is still drained, and later events
    // cannot set this back to true.
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (_translator.Translate(event, input)) {
        case SdlEventTranslator::Outcome::Quit: open = false; break;
        case SdlEventTranslator::Outcome::Resized:
            ReportSize();
            _needsRedraw = true;
            break;
        case SdlEventTranslator::Outcome::Exposed: _needsRedraw = true; break;
        default: break;
        }
    }
    return open;
}

void SdlWindow::Run(World& world, std::function<void()> draw, std::function<void()> present, std::function<bool()> changed)
{
    bool drawThisStep = false;
    bool drawn = false;
    // The step captures this call's locals by reference, so it must be removed before Run returns.
    world.SetDrawStep([&] {
        if (!drawThisStep)
            return;
        // Asked before the redraw test, so the caller's idea of the screen stays current.
        bool looksNew = !changed || changed();
        if (!looksNew && !_needsRedraw)
            return;
        _needsRedraw = false;
        drawn = true;
        if (draw)
            draw();
    });
    FramePacer pacer;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    while (!Application::QuitRequested() && PollEvents(world.GetInput())) {
        Uint64 now = SDL_GetPerformanceCounter();
        int steps = pacer.Advance(double(now - last) / ticksPerSecond);
        last = now;
        if (steps == 0) {
            // A display faster than 60 Hz: wait for the step instead of presenting an unchanged frame.
            SDL_Delay(Uint32(pacer.SecondsUntilNextStep() * 1000.0));
            continue;
        }
        drawn = false;
        for (int i = 0; i < steps; ++i) {
            // With three steps due, only the third may draw; the first two just advance the world.
            drawThisStep = i == steps - 1;
            world.Step(float(FramePacer::kStepSeconds));
        }
        // An unchanged frame is neither drawn nor presented: the screen keeps the last one.
        if (drawn && present)
            present();
    }
    world.SetDrawStep(nullptr);
}

} // namespace qx5
