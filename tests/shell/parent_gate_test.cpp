// The parental gate: its draws, right and wrong answers, a repeated number, the product on every
// button, a new question per opening, and the actions behind it.
#include "shell/parent_gate_popup.h"
#include "shell_fixture.h"

#include "engine/random.h"
#include "engine/url_handler.h"
#include "ui/text_widget.h"
#include "ui/ui_builder.h"

#include <array>
#include <set>

using namespace qx5;
using shell_test::ShellTest;

namespace {

// Builds a working popup by hand: two labels for the factors and four buttons with a number each,
// wired into the popup's fields. The raw pointers are borrowed from the canvas objects and from
// UrlHandler.
class ParentGateTest : public ShellTest {
protected:
    ParentGateTest()
    {
        auto recorder = std::make_unique<RecordingUrlHandler>();
        _urls = recorder.get();
        UrlHandler::SetCurrent(std::move(recorder));
        GameObject& canvas = MakeCanvas(harness.GetWorld()).Owner();
        GameObject& gate = MakeRect(canvas, FillParent("ParentGatePopup")).Owner();
        // Zero scale is the hidden state, the same one the popup returns to after an answer.
        gate.SetLocalScale({ 0, 0, 0 });
        auto& popup = gate.AddComponent<ParentGatePopup>();
        popup.mUrl = "https://example.org/parents";
        popup.mNum1.Reset(&MakeText(gate, { .rect = { .name = "Num1" } }));
        popup.mNum2.Reset(&MakeText(gate, { .rect = { .name = "Num2" } }));
        for (int i = 0; i < 4; ++i) {
            GameObject& button = MakeButton(gate, { .rect = { .name = "Answer" + std::to_string(i) } }).Owner();
            _answers[std::size_t(i)] = &button.AddComponent<ParentGatePopupBtn>();
            Text& label = MakeText(button, { .rect = { .name = "Number" } });
            // Button i gets the slot at index i, so button 0 shows mNum3 and button 3 shows mNum6.
            // Answers() reads them in the same order, which lets an index stand for both a number
            // and its button.
            std::array<Ref<Text>*, 4> slots { &popup.mNum3, &popup.mNum4, &popup.mNum5, &popup.mNum6 };
            slots[std::size_t(i)]->Reset(&label);
        }
        _popup = &popup;
    }
    ~ParentGateTest() override { UrlHandler::SetCurrent(nullptr); }

    // Reads the visible label and not the popup's state; text that is not a number makes stoi
    // throw and fails the test.
    int Number(const Ref<Text>& label) const { return std::stoi(label->GetText()); }
    std::array<int, 4> Answers() const
    {
        return { Number(_popup->mNum3), Number(_popup->mNum4), Number(_popup->mNum5), Number(_popup->mNum6) };
    }
    // The first button carrying the product, and one carrying another number (-1 when none).
    std::pair<int, int> RightAndWrongButton() const
    {
        // If several buttons carry the product, the first is taken as right. Wrong stays -1 when
        // all four carry it, so callers must check before using it as an index.
        int right = -1, wrong = -1;
        std::array<int, 4> answers = Answers();
        for (int i = 0; i < 4; ++i) {
            if (answers[std::size_t(i)] == _popup->mTotal && right < 0)
                right = i;
            if (answers[std::size_t(i)] != _popup->mTotal && wrong < 0)
                wrong = i;
        }
        return { right, wrong };
    }

    RecordingUrlHandler* _urls { nullptr };
    ParentGatePopup* _popup { nullptr };
    std::array<ParentGatePopupBtn*, 4> _answers {};
};

TEST_F(ParentGateTest, DrawsStayInTheirRangesAndTheProductReachesEveryButton)
{
    EXPECT_EQ(ParentGatePopup::instance.Get(), _popup);
    std::set<int> productPositions, firstFactors;
    // Fixed seeds make the run repeatable, and 400 of them are enough to meet every product
    // position and both ends of the factor range.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        Random::Seed(seed);
        _popup->showPopup(ParentGatePopup::ACTION_URL);
        const int a = Number(_popup->mNum1), b = Number(_popup->mNum2);
        firstFactors.insert(a);
        ASSERT_TRUE(a >= 1 && a <= 9 && b >= 1 && b <= 9) << a << " x " << b;
        ASSERT_EQ(_popup->mTotal, a * b);
        int products = 0;
        for (int i = 0; i < 4; ++i) {
            const int answer = Answers()[std::size_t(i)];
            // The increment runs for every match, but only the first match records a position.
            // With 3 x 4 and answers 12, 40, 12, 7, position 0 is recorded and the second 12 goes
            // to the range check, which it passes. Any product does, being at least a and at most
            // 81.
            if (answer == _popup->mTotal && (products++ == 0))
                productPositions.insert(i);
            else
                ASSERT_TRUE(answer >= a && answer <= 98) << "a wrong answer lies in [a, 98], got " << answer << " for a " << a;
        }
        // At least one and not exactly one, because a wrong answer may happen to equal the
        // product.
        ASSERT_GE(products, 1);
    }
    EXPECT_EQ(productPositions.size(), 4u) << "the product sits on the first and last buttons too";
    EXPECT_TRUE(firstFactors.contains(1) && firstFactors.contains(9));
}

TEST_F(ParentGateTest, OnlyTheProductRunsTheAction)
{
    struct Case {
        const char* name;
        bool right;
    };
    for (const Case& c : { Case { "right", true }, Case { "wrong", false } }) {
        SCOPED_TRACE(c.name);
        // A new recorder per case starts the count at zero. The handler takes ownership and the
        // previous recorder is replaced, so _urls has to move along with it.
        _urls = new RecordingUrlHandler();
        UrlHandler::SetCurrent(std::unique_ptr<UrlHandler>(_urls));
        // The same seed gives both cases the same question, so only the chosen button differs.
        Random::Seed(7);
        _popup->showPopup(ParentGatePopup::ACTION_URL);
        EXPECT_TRUE(_popup->IsShown());
        auto [right, wrong] = RightAndWrongButton();
        // Guards the index below: -1 cast to size_t would lie far outside the array.
        ASSERT_GE(wrong, 0);
        _answers[std::size_t(c.right ? right : wrong)]->OnBtnClick();
        EXPECT_FALSE(_popup->IsShown()) << "any answer hides the popup";
        EXPECT_EQ(_popup->Owner().LocalScale(), (Vector3 { 0, 0, 0 }));
        EXPECT_EQ(_urls->Opened().size(), c.right ? 1u : 0u);
    }
    // The wrong case ran last, so this reads its recorder.
    EXPECT_EQ(_urls->Opened(), std::vector<std::string> {}) << "the wrong answer dropped the action";
}

TEST_F(ParentGateTest, AWrongAnswerEqualToTheProductCountsAsRight)
{
    // A draw where a wrong answer repeats the product: either button with it opens the gate.
    std::uint64_t seed = 0;
    std::vector<int> withProduct;
    // Searches the seeds upwards from 1 until two or more buttons show the product, and gives up
    // at 100000.
    while (withProduct.size() < 2) {
        ASSERT_LT(++seed, 100000u) << "no such draw";
        Random::Seed(seed);
        _popup->showPopup(ParentGatePopup::ACTION_URL);
        withProduct.clear();
        for (int i = 0; i < 4; ++i)
            if (Answers()[std::size_t(i)] == _popup->mTotal)
                withProduct.push_back(i);
    }
    for (int button : withProduct) {
        // Reseeding replays the question found above, so the button indexes still point at the
        // product after the previous click has closed the popup.
        Random::Seed(seed);
        _popup->showPopup(ParentGatePopup::ACTION_URL);
        _answers[std::size_t(button)]->OnBtnClick();
    }
    // One link per click; the many openings during the search added none.
    EXPECT_EQ(_urls->Opened().size(), withProduct.size());
}

TEST_F(ParentGateTest, ActionsBehindTheGateAndANewQuestionPerOpening)
{
    int promotions = 0, webviews = 0;
    // These hooks refer to local counters, so they must not be called after the test body has
    // ended.
    ShellHooks::openAppStoreUrl = [&] { ++promotions; };
    ShellHooks::openWebview = [&] { ++webviews; };
    struct Case {
        std::int32_t action;
        int promotions, webviews;
        std::size_t urls;
    };
    // The counts are running totals across the cases. Action 2 raises promotions to 1, action 3
    // adds a link, action 4 adds a web view, and action 5 changes nothing even after a right
    // answer.
    const Case cases[] = { { 2, 1, 0, 0 }, { 3, 1, 0, 1 }, { 4, 1, 1, 1 }, { 5, 1, 1, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        _popup->showPopup(c.action);
        _answers[std::size_t(RightAndWrongButton().first)]->OnBtnClick();
        EXPECT_EQ(promotions, c.promotions);
        EXPECT_EQ(webviews, c.webviews);
        EXPECT_EQ(_urls->Opened().size(), c.urls);
    }

    // The button belongs to no object and is given no popup, yet the fixture's popup receives the
    // address and the action.
    ParentGateButton opener;
    opener.OnWVButtonClick("https://example.org/page");
    EXPECT_EQ(_popup->mOpenUrl, "https://example.org/page");
    EXPECT_EQ(_popup->mAction, ParentGatePopup::ACTION_WV);

    // Closing and opening again draws anew: over a few openings the questions differ.
    std::set<std::pair<int, int>> questions;
    // No seed is set inside the loop, since that would repeat the same question on each opening.
    for (int i = 0; i < 6; ++i) {
        _popup->showPopup(ParentGatePopup::ACTION_URL);
        questions.insert({ Number(_popup->mNum1), Number(_popup->mNum2) });
        ParentGatePopupBtn closer;
        closer.OnCloseBtnClick();
        EXPECT_FALSE(_popup->IsShown());
    }
    // More than one and not six, because two openings may draw the same pair out of the 81
    // possible.
    EXPECT_GT(questions.size(), 1u);
}

} // namespace
