// The history's steps against plain copies of every state: the compressed differences must
// give back exactly the states recorded, in any order of undo, redo and new changes.
#include "studio/history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A program-like text: lines of blocks, so edits share long fronts and backs.
std::string Program(std::mt19937& random, int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "<Block name=\"Block Ins MoveForward\" x=\"" + std::to_string(random() % 1000) + "\"/>\n#\n";
    return text;
}

// One edit of the kinds a child makes: change a middle part, insert, remove, clear.
std::string Edit(std::mt19937& random, std::string text)
{
    std::size_t at = text.empty() ? 0 : random() % text.size();
    switch (random() % 5) {
    case 0: return text.insert(at, "<Block name=\"Block Ins TurnDirection\"/>\n#\n");
    case 1: return text.erase(at, random() % 200);
    case 2: return text.replace(at, std::min<std::size_t>(3, text.size() - at), std::to_string(random() % 100));
    case 3: return random() % 4 == 0 ? std::string() : text + text.substr(0, at);
    default: return text.empty() ? "x" : text.substr(0, at) + "y" + text.substr(at); // an edit at a repeated character
    }
}

TEST(History, RandomEditsUndoAndRedoGiveEveryStateBack)
{
    std::mt19937 random(7);
    History history(1000);
    std::vector<ProgramState> done { { Program(random, 40), { "a" } } };
    std::vector<ProgramState> undone;
    history.Reset(done.back());
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int action = int(random() % 3);
        if (action == 0) {
            ProgramState next { Edit(random, done.back().code), done.back().variables };
            if (random() % 3 == 0)
                next.variables.push_back("v" + std::to_string(round));
            if (next == done.back())
                continue;
            ASSERT_TRUE(history.Record(next));
            done.push_back(next);
            undone.clear();
        } else if (action == 1 && done.size() > 1) {
            undone.push_back(done.back());
            done.pop_back();
            ASSERT_EQ(history.Undo(), done.back());
        } else if (action == 2 && !undone.empty()) {
            done.push_back(undone.back());
            undone.pop_back();
            ASSERT_EQ(history.Redo(), done.back());
        }
        ASSERT_EQ(history.Current(), done.back());
        ASSERT_EQ(history.UndoCount(), done.size() - 1);
        ASSERT_EQ(history.RedoCount(), undone.size());
    }
}

TEST(History, KeepsTheNewestStepsAndIgnoresNoChange)
{
    History history(3);
    history.Reset({ "0", {} });
    EXPECT_FALSE(history.Record({ "0", {} }));
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(history.Record({ std::to_string(i), {} }));
    EXPECT_EQ(history.UndoCount(), 3u);
    EXPECT_EQ(history.Undo()->code, "4");
    EXPECT_EQ(history.Undo()->code, "3");
    EXPECT_EQ(history.Undo()->code, "2");
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.Current().code, "2");
    EXPECT_FALSE(History().Redo());
}

// A small edit of a large program costs about the edit, not the program.
TEST(History, AStepCostsWhatChangedNotTheWholeProgram)
{
    std::mt19937 random(3);
    const std::string program = Program(random, 5000);
    History history;
    history.Reset({ program, {} });
    const std::size_t base = history.MemoryBytes();
    for (int i = 0; i < 100; ++i) {
        std::string edited = history.Current().code;
        edited.replace(std::size_t(random() % (edited.size() - 4)), 3, std::to_string(100 + i));
        history.Record({ edited, {} });
    }
    EXPECT_LT(history.MemoryBytes() - base, 100u * 1024) << "100 small steps of a " << program.size() << "-byte program";
}

} // namespace
