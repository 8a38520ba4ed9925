// The save and load menu as the player drives it: the context menu manager opens it as menu 1
// for the environment, and its buttons save, load and delete code files in the save folder.
#include "persistence_fixture.h"

#include "editor_ui/qx5_ui_block_context_menu.h"
#include "editor_ui/qx5_ui_context_menu_manager.h"
#include "persistence/qx5_ui_save_load_context_menu.h"
#include "ui/input_field.h"
#include "ui/ui_builder.h"
#include "ui/toggle.h"
#include "ui/button.h"
#include "ui/text_widget.h"
#include "persistence/qx5_file_system.h"

namespace qx5::test {
namespace {

class PersistenceSaveLoadMenu : public PersistenceScene {
protected:
    PersistenceSaveLoadMenu()
    {
        GameObject& managerObject = MakeRect(*scene.canvas, FillParent("ContextMenus")).Owner();
        // The block menu is created first, which leaves the save and load menu second, at the
        // index 1 that Open passes to the manager.
        MakeRect(managerObject, { .name = "BlockMenu" }).Owner().AddComponent<QX5_UI_BlockContextMenu>();
        menu = &MakeSaveLoadContextMenu(managerObject);
        manager = &managerObject.AddComponent<QX5_UI_ContextMenuManager>();
        harness.Step();
        // Only the path is formed here. The folder does not exist yet, and a test that places
        // files in it before opening the menu must create it.
        saves = dataFolder / "Qexlo" / "Saves";
    }

    void Open()
    {
        manager->OpenContextMenu(1, Env().Owner(), {});
        ASSERT_TRUE(menu->Owner().ActiveSelf());
    }
    void Type(const std::string& name) { menu->fileInputField->SetText(name); }
    std::vector<std::string> Listed()
    {
        std::vector<std::string> labels;
        GameObject& content = *menu->itemToggleTemplate->Owner().Parent();
        for (int i = 1; i < content.ChildCount(); ++i)
            labels.push_back(QX5_Text::GetQX5TextInChildren(content.Child(i))->text());
        std::sort(labels.begin(), labels.end());
        return labels;
    }
    bool Confirming(GameObject* panel) { return panel->ActiveSelf() && !menu->panelDefaultButtonsGO->ActiveSelf(); }
    std::string Message() { return menu->messageText->GetText(); }
    // Presses a button of the menu as a tap would, through its click event.
    void Press(const char* path) { menu->Owner().Find(path)->GetComponent<Button>()->onClick.Invoke(); }

    QX5_UI_SaveLoadContextMenu* menu { nullptr };
    QX5_UI_ContextMenuManager* manager { nullptr };
    std::filesystem::path saves;
};

TEST(PersistenceFileNames, TypedNamesAreCleaned)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* file;
    } cases[] = {
        { "space and punctuation dropped", "my game!", "mygame" },
        { "lower-case extension dropped", "level1.qx5", "level1" },
        { "any case of the extension", "Level1.Qx5", "Level1" },
        { "only the final extension", "a.qx5.qx5", "a.qx5" },
        { "separators never survive", "../..\\etc/passwd", "....etcpasswd" },
        { "letters of any script", "\xE5\x8F\x98\xE9\x87\x8F 1", "\xE5\x8F\x98\xE9\x87\x8F" "1" },
        { "wide punctuation dropped", "a\xEF\xBC\x81" "b", "ab" },
        { "vowel signs of a script stay", "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80",
            "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80" },
        { "symbols and pictures dropped", "rocket\xF0\x9F\x9A\x80\xE2\x82\xAC\xC2\xA9", "rocket" },
        { "invisible characters dropped", "a\xE2\x80\x8B" "b\xC2\xA0" "c", "abc" },
        { "bytes that are no characters dropped", "a\xFF\xC3" "b\xED\xA0\x80", "ab" },
        { "nothing left", "!!!", "" },
        { "only separators", "///", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QX5_UI_SaveLoadContextMenu::CleanFileName(c.typed), c.file);
    }
}

// The file and its temporary name must fit the file system's 255 bytes: longer names used to
// fail to save. The cut never splits a character.
TEST(PersistenceFileNames, LongNamesAreCutToFitTheFileSystem)
{
    EXPECT_EQ(QX5_UI_SaveLoadContextMenu::kMaxNameBytes + std::string_view(".QX5.saving").size(), 255u);
    EXPECT_EQ(QX5_UI_SaveLoadContextMenu::CleanFileName(std::string(300, 'a')), std::string(QX5_UI_SaveLoadContextMenu::kMaxNameBytes, 'a'));
    std::string wide;
    for (int i = 0; i < 100; ++i)
        wide += "\xE5\x8F\x98"; // three bytes each
    std::string cut = QX5_UI_SaveLoadContextMenu::CleanFileName(wide);
    EXPECT_EQ(cut, wide.substr(0, QX5_UI_SaveLoadContextMenu::kMaxNameBytes / 3 * 3));
}

// Each listed file gets its own row, one under the other inside the list, so every name can
// be read and tapped; the buttons stay on the menu.
TEST_F(PersistenceSaveLoadMenu, ListedFilesStackInsideTheList)
{
    Open();
    for (const char* name : { "a", "b", "c" }) {
        Type(name);
        // None of these names exists yet, so each call saves at once without asking and adds a
        // row.
        menu->ConfirmSave();
    }
    harness.Step(2);
    GameObject& content = *menu->itemToggleTemplate->Owner().Parent();
    ASSERT_EQ(content.ChildCount(), 4) << "the template and three rows";
    const Rect list = RectTransform::Of(*menu->Owner().Find("Files"))->WorldRect();
    std::vector<Rect> rows;
    for (int i = 1; i < content.ChildCount(); ++i) {
        Rect r = RectTransform::Of(content.Child(i))->WorldRect();
        EXPECT_GE(r.x, list.x);
        EXPECT_LE(r.x + r.width, list.x + list.width);
        EXPECT_GE(r.y, list.y) << "the three fit without scrolling";
        EXPECT_LE(r.YMax(), list.YMax());
        // Each row is compared with all earlier ones, so the three rows give three comparisons and
        // every pair is covered once.
        for (const Rect& other : rows)
            EXPECT_FALSE(r.Overlaps(other)) << "row " << i << " lies over another";
        rows.push_back(r);
    }
    const Rect card = RectTransform::Of(menu->Owner())->WorldRect();
    for (auto& button : menu->panelDefaultButtonsGO->Children()) {
        Rect r = RectTransform::Of(*button)->WorldRect();
        EXPECT_TRUE(r.x >= card.x && r.x + r.width <= card.x + card.width && r.y >= card.y && r.YMax() <= card.YMax()) << button->Name();
    }
}

TEST_F(PersistenceSaveLoadMenu, SavesUnderTheCleanedNameAndListsIt)
{
    program.Place("Block Ins MoveForward");
    harness.Step();
    Open();
    EXPECT_TRUE(std::filesystem::is_directory(saves)) << "the folder is made when the list is first built";
    Type("my game!");
    menu->ConfirmSave();
    Type("level1.qx5");
    menu->ConfirmSave();
    EXPECT_TRUE(std::filesystem::exists(saves / "mygame.QX5"));
    EXPECT_TRUE(std::filesystem::exists(saves / "level1.QX5"));
    // The typed extension has to be removed before the menu adds its own, otherwise the file would
    // end in both.
    EXPECT_FALSE(std::filesystem::exists(saves / "level1.qx5.QX5"));
    EXPECT_EQ(Listed(), (std::vector<std::string> { "level1.QX5", "mygame.QX5" }));
    EXPECT_TRUE(menu->Owner().ActiveSelf()) << "saving keeps the menu open";

    // An empty field saves nothing.
    Type("");
    menu->ConfirmSave();
    EXPECT_EQ(Listed().size(), 2u);
}

TEST_F(PersistenceSaveLoadMenu, ReplacingAndDeletingAskFirst)
{
    // Opening an output stream does not create directories, so the folder must exist before the
    // file is written.
    std::filesystem::create_directories(saves);
    Write("Qexlo/Saves/old.QX5", "kept");
    Open();
    Type("old");
    menu->ConfirmSave();
    ASSERT_TRUE(Confirming(menu->panelConfirmReplaceGO.Get()));
    menu->CancelConfirm();
    EXPECT_EQ(Read(saves / "old.QX5"), "kept");
    EXPECT_TRUE(menu->panelDefaultButtonsGO->ActiveSelf());
    // Cancelling leaves the name in the field, so the question can be raised again without
    // retyping. This time Save answers it and overwrites the file.
    menu->ConfirmSave();
    menu->Save();
    EXPECT_EQ(Read(saves / "old.QX5"), "") << "an empty environment replaced it";
    EXPECT_FALSE(menu->panelConfirmReplaceGO->ActiveSelf());

    Type("missing");
    menu->ConfirmDelete();
    EXPECT_TRUE(menu->panelDefaultButtonsGO->ActiveSelf()) << "no file, no question";
    // Typed with its extension, the name still leads to the same file as plain "old" did.
    Type("old.QX5");
    menu->ConfirmDelete();
    ASSERT_TRUE(Confirming(menu->panelConfirmDeleteGO.Get()));
    menu->CancelConfirm();
    EXPECT_TRUE(std::filesystem::exists(saves / "old.QX5"));
    menu->ConfirmDelete();
    menu->Delete();
    EXPECT_FALSE(std::filesystem::exists(saves / "old.QX5"));
    EXPECT_TRUE(Listed().empty()) << "the entry leaves the list at once";
}

TEST_F(PersistenceSaveLoadMenu, ChoosingAnEntryAndLoadingIt)
{
    GameObject& block = program.Place("Block Ins MoveForward");
    harness.Step();
    Open();
    Type("prog");
    menu->ConfirmSave();
    manager->CloseContextMenu();
    // The saved block is removed from the environment, so the single block counted at the end can
    // only have come from the file.
    Destroy(block);
    harness.Step();

    Open();
    Type("nothing");
    menu->Load();
    EXPECT_TRUE(manager->isActive) << "no file: the menu stays open";
    GameObject& content = *menu->itemToggleTemplate->Owner().Parent();
    ASSERT_EQ(content.ChildCount(), 2);
    // Switching the row on copies its full label, extension included, into the field, and Load
    // accepts it in that form.
    content.Child(1).GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(menu->fileInputField->GetText(), "prog.QX5");
    menu->Load();
    EXPECT_FALSE(manager->isActive);
    EXPECT_FALSE(menu->Owner().ActiveSelf());
    Settle();
    EXPECT_EQ(TopLevel().size(), 1u);
}

// The list shows files whose extension is ".qx5" in any case, but choosing one used to look
// for the upper-case name only, so on a case-sensitive disk nothing loaded or deleted.
TEST_F(PersistenceSaveLoadMenu, ListedFileInAnotherCaseLoadsAndDeletes)
{
    std::filesystem::create_directories(saves);
    program.Place("Block Ins MoveForward");
    harness.Step();
    // Saved through the serializer directly, because the menu would write its own upper-case
    // extension.
    ASSERT_TRUE(QX5_BlocksSerializer::SaveCode(saves / "lower.qx5", Env()).ok);
    Open();
    ASSERT_EQ(Listed(), (std::vector<std::string> { "lower.qx5" }));
    menu->itemToggleTemplate->Owner().Parent()->Child(1).GetComponent<Toggle>()->SetIsOn(true);
    menu->Load();
    EXPECT_FALSE(manager->isActive);
    Settle();
    // Loading adds to what is already there: the block placed at the start was not destroyed, so
    // it and the restored one make two.
    EXPECT_EQ(TopLevel().size(), 2u);

    // Loading closed the menu, so it is opened again before the delete is tried.
    Open();
    Type("lower.qx5");
    menu->ConfirmDelete();
    ASSERT_TRUE(Confirming(menu->panelConfirmDeleteGO.Get()));
    menu->Delete();
    EXPECT_FALSE(std::filesystem::exists(saves / "lower.qx5"));
}

// A name with nothing left once cleaned used to write the hidden file ".QX5", which the list
// never shows, and names of 245 to 251 characters failed on their too long temporary name;
// neither told the player anything.
TEST_F(PersistenceSaveLoadMenu, NamesThatCannotBeSavedAreRefusedWithAMessage)
{
    program.Place("Block Ins MoveForward");
    harness.Step();
    Open();
    EXPECT_EQ(Message(), "");
    for (const char* typed : { "///", "", "   " }) {
        SCOPED_TRACE(std::string("typed '") + typed + "'");
        Type(typed);
        Press("DefaultButtons/Save");
        EXPECT_EQ(Message(), "Type a name with letters or numbers.");
        EXPECT_TRUE(menu->panelDefaultButtonsGO->ActiveSelf()) << "nothing to confirm";
    }
    EXPECT_TRUE(std::filesystem::is_empty(saves)) << "no hidden .QX5";

    const std::string longName(251, 'n');
    Type(longName);
    Press("DefaultButtons/Save");
    EXPECT_EQ(Message(), "Saved");
    const std::string kept = longName.substr(0, QX5_UI_SaveLoadContextMenu::kMaxNameBytes) + ".QX5";
    EXPECT_EQ(Listed(), (std::vector<std::string> { kept }));
    // Saving it again asks first and saves over the cut name.
    Press("DefaultButtons/Save");
    ASSERT_TRUE(Confirming(menu->panelConfirmReplaceGO.Get()));
    EXPECT_EQ(Message(), "");
    Press("ConfirmReplace/Yes");
    EXPECT_EQ(Message(), "Saved");
    EXPECT_EQ(Listed(), (std::vector<std::string> { kept }));

    manager->CloseContextMenu();
    Open();
    EXPECT_EQ(Message(), "") << "opening again starts without a message";
}

// A file system whose writes fail as the given error.
class FailingWrites : public QX5_FileSystem {
public:
    explicit FailingWrites(std::errc error) : _error(std::make_error_code(error)) { }
    std::error_code Write(int, std::string_view) override { return _error; }

private:
    std::error_code _error;
};

// A failed save used to leave only a line in the log; the player thought it was saved.
TEST_F(PersistenceSaveLoadMenu, AFailedSaveIsShownInTheMenuAndKeepsTheEarlierFile)
{
    std::filesystem::create_directories(saves);
    Write("Qexlo/Saves/game.QX5", "earlier");
    // What a save killed before this one left beside it is never listed.
    Write("Qexlo/Saves/other.QX5.saving", "half");
    program.Place("Block Ins MoveForward");
    harness.Step();
    Open();
    EXPECT_EQ(Listed(), (std::vector<std::string> { "game.QX5" }));
    struct Case {
        std::errc error;
        const char* message;
    } cases[] = {
        { std::errc::no_space_on_device, "Not saved: there is no room left." },
        { std::errc::read_only_file_system, "Not saved: this folder is locked." },
        { std::errc::io_error, "Not saved. Please try again." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FailingWrites failing(c.error);
        QX5_FileSystem::Use(&failing);
        Type("game");
        Press("DefaultButtons/Save");
        Press("ConfirmReplace/Yes");
        QX5_FileSystem::Use(nullptr);
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(menu->panelDefaultButtonsGO->ActiveSelf());
        EXPECT_EQ(Read(saves / "game.QX5"), "earlier");
        EXPECT_EQ(Listed(), (std::vector<std::string> { "game.QX5" }));
    }
    Press("DefaultButtons/Save");
    Press("ConfirmReplace/Yes");
    EXPECT_EQ(Message(), "Saved");
    EXPECT_NE(Read(saves / "game.QX5"), "earlier");
}

TEST_F(PersistenceSaveLoadMenu, AFileThatIsNoProgramIsShownAsNotOpened)
{
    std::filesystem::create_directories(saves);
    Write("Qexlo/Saves/broken.QX5", "<Block><blockName>x</blockName>\n#\n");
    Open();
    Type("broken");
    Press("DefaultButtons/Load");
    EXPECT_TRUE(manager->isActive) << "the menu stays open";
    EXPECT_EQ(Message(), "This program could not be opened.");
    Type("missing");
    Press("DefaultButtons/Load");
    EXPECT_EQ(Message(), "") << "no file: nothing happens";
}

// A program with a block this game has no template for (a custom block made on another
// computer) loads without it; the child is told, since saving over the file would lose it.
TEST_F(PersistenceSaveLoadMenu, ALoadWithoutSomeBlocksSaysSo)
{
    program.Place("Block Ins MoveForward");
    harness.Step();
    Open();
    Type("game");
    menu->ConfirmSave();
    const std::string text = Read(saves / "game.QX5");
    const std::string known = "Block Ins MoveForward";
    ASSERT_NE(text.find(known), std::string::npos);
    std::string foreign = text;
    foreign.replace(foreign.find(known), known.size(), "Block Cst MadeElsewhere");
    Write("Qexlo/Saves/other.QX5", text + foreign);
    Type("other");
    menu->Load();
    EXPECT_TRUE(manager->isActive) << "the menu stays open to say so";
    EXPECT_EQ(Message(), "Opened, but some blocks are not in this game.");
}

// The file list moved one canvas unit per wheel notch; it moves a row, as the programming area does.
TEST_F(PersistenceSaveLoadMenu, TheWheelScrollsTheFileListARowPerNotch)
{
    std::filesystem::create_directories(saves);
    for (int i = 0; i < 12; ++i)
        Write("Qexlo/Saves/game" + std::to_string(i) + ".QX5", "x");
    Open();
    harness.Step(2);
    GameObject& content = *menu->itemToggleTemplate->Owner().Parent();
    const Rect list = RectTransform::Of(*menu->Owner().Find("Files"))->WorldRect();
    harness.MovePointer({ list.x + list.width / 2, list.y + list.height / 2 });
    harness.Step();
    const float before = content.Position().y;
    harness.GetInput().QueueScroll({ 0, -1 });
    harness.Step();
    EXPECT_GT(content.Position().y - before, 30) << "a notch moves the rows by about one row";
}

} // namespace
} // namespace qx5::test
