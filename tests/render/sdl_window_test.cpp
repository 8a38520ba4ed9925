// The window's device layer without a window: SDL events translated into input, and the
// pacing of fixed 1/60 s steps against a display's frame times.
#include "engine/input.h"
#include "engine/key_code.h"
#include "engine/sdl_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace qx5 {
namespace {

// Feeds hand-made SDL events to the translator and frame times to the pacer, so neither needs an
// open window. The helpers fill in just the event fields a test needs and leave the rest zero. The
// translator tests send events into an Input, begin a frame, and then read the state; the outcome
// of Translate is checked directly where it matters. The pacer tests add up the steps returned for
// a run of frame times.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e {};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike the mouse helper, x and y are fractions of the window from 0 to 1, with y counted from
// the top.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e {};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false)
{
    SDL_Event e {};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// For a size change data1 and data2 carry the new width and height; the other window events here
// leave them at 0.
SDL_Event WindowEvent(Uint8 which, int data1 = 0, int data2 = 0)
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

class SdlEventTranslatorTest : public ::testing::Test {
protected:
    SdlEventTranslatorTest() { _translator.SetWindowSize(640, 480); }

    // Drops the outcome, so tests that check for a resize, a quit or an exposure call Translate
    // themselves.
    void Send(const SDL_Event& event) { _translator.Translate(event, _input); }
    void Frame() { _input.BeginFrame(); }

    SdlEventTranslator _translator;
    Input _input;
};

TEST_F(SdlEventTranslatorTest, MouseButtonsMapToPrimarySecondaryMiddle)
{
    struct Case {
        const char* name;
        Uint8 sdlButton;
        int button;
    };
    // SDL numbers the middle button 2 and the right one 3, so subtracting one from its number
    // would swap these two.
    const Case cases[] = { { "left", SDL_BUTTON_LEFT, 0 }, { "right", SDL_BUTTON_RIGHT, 1 }, { "middle", SDL_BUTTON_MIDDLE, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(MouseButton(SDL_MOUSEBUTTONDOWN, c.sdlButton, 10, 20));
        Frame();
        // Going through all the buttons also catches a press that sets a second one.
        for (int b = 0; b < Input::kButtonCount; ++b)
            EXPECT_EQ(_input.GetMouseButtonDown(b), b == c.button) << "button " << b;
        Send(MouseButton(SDL_MOUSEBUTTONUP, c.sdlButton, 10, 20));
        Frame();
        EXPECT_TRUE(_input.GetMouseButtonUp(c.button));
    }
}

TEST_F(SdlEventTranslatorTest, PositionsHaveTheirOriginAtTheBottomLeft)
{
    SDL_Event motion {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 0;
    Send(motion);
    Frame();
    // SDL counts rows from the top, so row 0 of 480 becomes 480 - 1 - 0 = 479.
    EXPECT_EQ(_input.PointerPosition(), (Vector2 { 5, 479 })) << "the top row is the highest";

    // A press where no motion came first still lands where the button went down.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 479));
    Frame();
    EXPECT_EQ(_input.PointerPosition(), (Vector2 { 100, 0 }));

    // Fingers come normalised to the window; they become pixels the same way up.
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    Frame();
    ASSERT_EQ(_input.TouchCount(), 1);
    // 0.25 of 640 is 160 across; 0.75 of 480 is 360 down, which flips to 479 - 360 = 119.
    EXPECT_EQ(_input.Touches()[0].position, (Vector2 { 160, 479 - 360 }));
    EXPECT_EQ(_input.Touches()[0].phase, TouchPhase::Began);
}

TEST_F(SdlEventTranslatorTest, FingersGetSmallIdsThatAreReusedAfterLifting)
{
    Send(Finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERDOWN, 2000, 0.2f, 0.2f));
    Frame();
    ASSERT_EQ(_input.TouchCount(), 2);
    EXPECT_EQ(_input.Touches()[0].fingerId, 0);
    EXPECT_EQ(_input.Touches()[1].fingerId, 1);

    Send(Finger(SDL_FINGERUP, 1000, 0.1f, 0.1f));
    // The second finger stays down and keeps id 1, so 0 is the lowest free id when the third one
    // lands.
    Send(Finger(SDL_FINGERMOTION, 2000, 0.5f, 0.5f));
    Frame();
    Frame();
    Send(Finger(SDL_FINGERDOWN, 3000, 0.9f, 0.9f));
    Frame();
    // The search does not rely on the order of the touches, and the Began phase tells the new
    // finger from an older touch with the same id.
    bool reused = false;
    for (const Touch& touch : _input.Touches())
        reused = reused || (touch.fingerId == 0 && touch.phase == TouchPhase::Began);
    EXPECT_TRUE(reused) << "the lifted finger's id 0 goes to the next new finger";
}

TEST_F(SdlEventTranslatorTest, KeysRepeatsTextAndFocusLoss)
{
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    EXPECT_TRUE(_input.GetKeyDown(KeyCode::Space));

    Send(Key(SDL_KEYDOWN, SDLK_SPACE, true));
    Frame();
    EXPECT_TRUE(_input.GetKey(KeyCode::Space));
    EXPECT_FALSE(_input.GetKeyDown(KeyCode::Space)) << "a repeat is no new press";
    // The count is 1 for the repeat alone, as the first press belonged to an earlier frame.
    ASSERT_EQ(_input.KeyPresses().size(), 1u) << "but text editing sees it";

    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array of 32 bytes; this string takes five in UTF-8, with its
    // ending null.
    std::strcpy(text.text.text, "前a");
    Send(text);
    Frame();
    EXPECT_EQ(_input.TypedText(), "前a");

    // Space is still held from above, so the focus loss finds both a key and a button down. No
    // release event is sent for either; the loss itself has to let them go.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    Frame();
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_FALSE(_input.GetKey(KeyCode::Space));
    EXPECT_TRUE(_input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(_input.GetMouseButton(0));
}

TEST_F(SdlEventTranslatorTest, ResizeAndCloseAreReported)
{
    EXPECT_EQ(_translator.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600), _input),
        SdlEventTranslator::Outcome::Resized);
    EXPECT_EQ(_translator.HeightPx(), 600);
    // Row 0 gives 600 - 1 = 599 now; 479 would mean the old height was still in use.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
    Frame();
    EXPECT_EQ(_input.PointerPosition(), (Vector2 { 0, 599 })) << "the flip uses the new height";

    SDL_Event quit {};
    quit.type = SDL_QUIT;
    EXPECT_EQ(_translator.Translate(quit, _input), SdlEventTranslator::Outcome::Quit);

    // The loop skips unchanged frames, so a window that lost its picture must say so.
    for (Uint8 which : { SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED })
        EXPECT_EQ(_translator.Translate(WindowEvent(which), _input), SdlEventTranslator::Outcome::Exposed) << int(which);
}

TEST(FramePacerTest, StepsAtSixtyPerSecondWhateverTheDisplay)
{
    struct Case {
        const char* name;
        std::vector<double> frameSeconds; // repeated for one second of wall-clock time
        // One step either way is allowed, since the last frame may run past the second and part of
        // a step may remain.
        int minSteps, maxSteps;           // over that second
        // A 30 Hz frame lasts two steps, so it may return 2. At 144 Hz a frame is about 0.42 of a
        // step, so many return 0.
        int maxPerFrame;
    };
    const Case cases[] = {
        { "60 Hz with jitter", { 0.0164, 0.0169, 0.0166, 0.0168, 0.0165 }, 59, 61, 1 },
        { "144 Hz", { 1.0 / 144 }, 59, 61, 1 },
        { "30 Hz", { 1.0 / 30 }, 59, 61, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        int steps = 0, most = 0;
        double elapsed = 0;
        // The small margin keeps rounding in the sum, such as 144 times 1/144 ending just under 1,
        // from adding another frame.
        for (std::size_t i = 0; elapsed < 1.0 - 1e-9; ++i) {
            double dt = c.frameSeconds[i % c.frameSeconds.size()];
            elapsed += dt;
            int now = pacer.Advance(dt);
            steps += now;
            most = std::max(most, now);
        }
        EXPECT_GE(steps, c.minSteps);
        EXPECT_LE(steps, c.maxSteps);
        EXPECT_LE(most, c.maxPerFrame);
    }
}

TEST(FramePacerTest, AStallCatchesUpAFewStepsAndDropsTheRest)
{
    FramePacer pacer;
    // Two seconds hold 120 steps, and the pacer returns no more than its limit. If it kept the
    // rest, the next ordinary frame would return more than 1.
    EXPECT_EQ(pacer.Advance(2.0), FramePacer::kMaxStepsPerFrame);
    EXPECT_EQ(pacer.Advance(1.0 / 60), 1) << "the backlog is gone";
}

} // namespace
} // namespace qx5
