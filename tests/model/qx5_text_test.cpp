/*
 * Checks the adapter that gives one text interface over an object's plain or rich widget. The
 * tests build small trees of labels in a live world, then read and write through the adapter and
 * compare with the widgets themselves. The plain widget wins wherever both are present, and an
 * object with neither gives an adapter that reads as empty and ignores writes.
 */
#include "model/qx5_text.h"

#include "support/harness.h"
#include "ui/rect_transform.h"
#include "ui/rich_text_label.h"
#include "ui/text_widget.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

enum class Widgets { None, Plain, Rich, Both };

// The texts are used only for the widgets asked for: with Widgets::Plain the rich text is dropped,
// so one call can serve every row of a table.
GameObject& MakeLabel(GameObject& parent, const std::string& name, Widgets widgets, const std::string& plain = "", const std::string& rich = "")
{
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>();
    if (widgets == Widgets::Plain || widgets == Widgets::Both)
        object.AddComponent<Text>().SetText(plain);
    if (widgets == Widgets::Rich || widgets == Widgets::Both)
        object.AddComponent<RichTextLabel>().SetText(rich);
    return object;
}

class QX5TextTest : public ::testing::Test {
protected:
    // The harness's world holds the spawned root, so the reference is good for as long as the
    // fixture. Each call spawns another root, so a test calls it once and keeps the result.
    GameObject& Root() { return harness.GetWorld().Spawn(GameObject::Make("root")); }
    test::Harness harness;
};

TEST_F(QX5TextTest, ReadsAndWritesThroughThePlainWidgetFirst)
{
    struct Case {
        const char* name;
        Widgets widgets;
        std::string expectedRead;
        std::string plainAfterWrite, richAfterWrite;
        bool isNull;
    };
    const Case cases[] = {
        { "plain only", Widgets::Plain, "plain", "new", "", false },
        { "rich only", Widgets::Rich, "rich", "", "new", false },
        { "both: the plain widget only", Widgets::Both, "plain", "new", "rich", false },
        { "neither", Widgets::None, "", "", "", true },
    };
    GameObject& root = Root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = MakeLabel(root, c.name, c.widgets, "plain", "rich");
        QX5_Text adapter(object);
        EXPECT_EQ(adapter.isNull, c.isNull);
        EXPECT_EQ(adapter.text(), c.expectedRead);
        adapter.SetText("new");
        // Only widgets that exist are compared; the empty string a row gives for a missing widget
        // is never looked at.
        if (auto* plain = object.GetComponent<Text>()) {
            EXPECT_EQ(plain->GetText(), c.plainAfterWrite);
        }
        if (auto* rich = object.GetComponent<RichTextLabel>()) {
            EXPECT_EQ(rich->GetText(), c.richAfterWrite);
        }
        EXPECT_EQ(QX5_Text::GetQX5Text(object).has_value(), !c.isNull);
    }
}

TEST_F(QX5TextTest, RaycastTargetFollowsThePlainWidgetAndIsFalseWithoutWidget)
{
    GameObject& root = Root();
    GameObject& both = MakeLabel(root, "both", Widgets::Both);
    // The rich widget starts out true so that a write of false reaching both widgets would show.
    both.GetComponent<RichTextLabel>()->SetRaycastTarget(true);
    QX5_Text adapter(both);
    adapter.SetRaycastTarget(false);
    EXPECT_FALSE(adapter.raycastTarget());
    EXPECT_FALSE(both.GetComponent<Text>()->RaycastTarget());
    EXPECT_TRUE(both.GetComponent<RichTextLabel>()->RaycastTarget()) << "the rich widget is left alone";

    QX5_Text none(MakeLabel(root, "none", Widgets::None));
    none.SetRaycastTarget(true);
    EXPECT_FALSE(none.raycastTarget());
}

TEST_F(QX5TextTest, InChildrenPrefersAnyPlainTextOverAnEarlierRichOneAndSkipsInactiveObjects)
{
    GameObject& root = Root();
    // The rich label comes first in child order and lies higher up, yet the plain text deeper in
    // the box must win over it.
    MakeLabel(root, "rich", Widgets::Rich, "", "rich");
    GameObject& box = root.CreateChild("box");
    // This one would be found before "deep" if inactive objects counted.
    MakeLabel(box, "hidden plain", Widgets::Plain, "hidden").SetActive(false);
    MakeLabel(box, "deep plain", Widgets::Plain, "deep");

    auto found = QX5_Text::GetQX5TextInChildren(root);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->text(), "deep");

    GameObject& onlyRich = root.CreateChild("only rich");
    MakeLabel(onlyRich, "r", Widgets::Rich, "", "r");
    ASSERT_TRUE(QX5_Text::GetQX5TextInChildren(onlyRich).has_value());
    EXPECT_EQ(QX5_Text::GetQX5TextInChildren(onlyRich)->text(), "r");
    EXPECT_FALSE(QX5_Text::GetQX5TextInChildren(root.CreateChild("empty")).has_value());
}

TEST_F(QX5TextTest, TextsInChildrenAreDepthFirstOwnFirstOncePerObject)
{
    GameObject& root = Root();
    root.AddComponent<Text>().SetText("own");
    // Carrying both widgets, this object must give one entry, read from the plain one; "a rich"
    // must not appear.
    GameObject& a = MakeLabel(root, "a", Widgets::Both, "a", "a rich");
    // As a child of a, it must come before the later sibling b, which tells depth-first order from
    // level by level.
    MakeLabel(a, "a1", Widgets::Rich, "", "a1");
    MakeLabel(root, "hidden", Widgets::Plain, "hidden").SetActive(false);
    MakeLabel(root, "b", Widgets::Plain, "b");

    std::vector<std::string> read;
    for (auto& text : QX5_Text::GetQX5TextsInChildren(root))
        read.push_back(text.text());
    EXPECT_EQ(read, (std::vector<std::string> { "own", "a", "a1", "b" }));
}

} // namespace
