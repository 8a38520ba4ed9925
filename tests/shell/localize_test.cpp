// Two-language labels: the device language from the environment, the label's text, and a sprite
// winning over text on the same object.
#include "shell/device_language.h"
#include "shell/localize.h"
#include "shell_fixture.h"

#include "ui/image.h"
#include "ui/sprite.h"
#include "ui/text_widget.h"

using namespace qx5;
using shell_test::ShellTest;

namespace {

// The four values are tried in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and an empty string
// counts as not set.
TEST(DeviceLanguageTest, FirstSetVariableDecides)
{
    struct Case {
        const char* name;
        const char *language, *lcAll, *lcMessages, *lang;
        bool chinese;
    };
    // With LC_ALL en_GB and LANG zh_CN the answer is false, since LANG is no longer consulted.
    // From a LANGUAGE list such as "zh_CN:en_US" the first entry decides. The last case rules out
    // a plain prefix test, as "zhx" also begins with "zh".
    const Case cases[] = {
        { "Chinese LANG", "", "", "", "zh_CN.UTF-8", true },
        { "traditional", "", "", "", "zh_TW", true },
        { "French", "", "", "", "fr_FR.UTF-8", false },
        { "unknown", "", "", "", "xx", false },
        { "C locale", "", "", "", "C", false },
        { "nothing set", "", "", "", "", false },
        { "LANGUAGE list first entry", "zh_CN:en_US", "", "", "en_US.UTF-8", true },
        { "LC_ALL over LANG", "", "en_GB.UTF-8", "", "zh_CN.UTF-8", false },
        { "LC_MESSAGES over LANG", "", "", "zh_HK", "de_DE", true },
        { "zhx is not Chinese", "", "", "", "zhx", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsChineseLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.chinese);
    }
}

class LocalizeTest : public ShellTest {
protected:
    // The override is shared by the process, so it is dropped here whichever test set it.
    ~LocalizeTest() override { SetDeviceLanguageOverride(std::nullopt); }

    // A live object with the given parts and a Localize of the type, made at once.
    GameObject& Make(Localize::UITYPE type, bool withImage, bool withText)
    {
        auto object = GameObject::Make("Element");
        object->AddComponent<RectTransform>();
        if (withImage)
            object->AddComponent<Image>();
        if (withText)
            object->AddComponent<Text>().SetText("unset");
        // The fields must be filled before Spawn: the tests read the result straight after Make
        // without stepping a frame.
        auto& localize = object->AddComponent<Localize>();
        localize.mType = type;
        localize.zhText = "开始";
        localize.engText = "Start";
        localize.zhSprite = _zh;
        localize.engSprite = _en;
        return harness.GetWorld().Spawn(std::move(object));
    }

    // Both sprites are made from the same empty description, so they are told apart by pointer and
    // not by content.
    std::shared_ptr<const Sprite> _zh = Sprite::Make({});
    std::shared_ptr<const Sprite> _en = Sprite::Make({});
};

TEST_F(LocalizeTest, LabelsShowTheDeviceLanguage)
{
    for (bool chinese : { true, false }) {
        SCOPED_TRACE(chinese ? "Chinese" : "other");
        // The Chinese pass logs "chinese"; left in the history, that entry would fail the second
        // pass, which expects none.
        Log::ClearHistory();
        // Must come before Make, because the label picks its language while it is being spawned.
        SetDeviceLanguageOverride(chinese);
        GameObject& label = Make(Localize::UITYPE::LABEL, false, true);
        EXPECT_EQ(label.GetComponent<Text>()->GetText(), chinese ? "开始" : "Start");
        EXPECT_EQ(Logged("chinese"), chinese);
    }
}

TEST_F(LocalizeTest, ASpriteWinsOverTextAndBothNonLabelTypesAgree)
{
    SetDeviceLanguageOverride(true);
    // Both types behave alike: what the object carries decides, not the type. An Image takes the
    // sprite, and text changes only where there is no Image.
    for (Localize::UITYPE type : { Localize::UITYPE::TEXT_MESH, Localize::UITYPE::SPRITE_RENDER }) {
        SCOPED_TRACE(int(type));
        GameObject& both = Make(type, true, true);
        EXPECT_EQ(both.GetComponent<Image>()->GetSprite(), _zh);
        EXPECT_EQ(both.GetComponent<Text>()->GetText(), "unset") << "only the sprite changes";
        GameObject& textOnly = Make(type, false, true);
        EXPECT_EQ(textOnly.GetComponent<Text>()->GetText(), "开始");
        Make(type, false, false); // neither: nothing to change, nothing fails
    }
    // The other language through the image path, so that both sprites are covered.
    SetDeviceLanguageOverride(false);
    EXPECT_EQ(Make(Localize::UITYPE::SPRITE_RENDER, true, false).GetComponent<Image>()->GetSprite(), _en);
}

} // namespace
