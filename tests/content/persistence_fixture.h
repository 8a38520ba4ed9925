#pragma once
// A headless programming scene for the persistence tests: the instruction library's parts, no
// starting trigger (so an environment starts empty), a drag-and-drop manager when the editor's
// parts bring none, and a data folder of the test's own.
#include "content/content_registry.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "content/programming_scene_instructions.h"
#include "editor/qx5_drag_drop_manager.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "model/i_qx5_block.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qx5::test {

class PersistenceScene : public ::testing::Test {
protected:
    PersistenceScene()
    {
        dataFolder = std::filesystem::temp_directory_path() / ("qx5_persistence_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        DataFolder::Set(dataFolder);
        // Registering first: it adds the control parts, the starting trigger among them.
        RegisterContent();
        AddInstructionsSceneParts();
        AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Starting trigger", [](ProgrammingScene&) { });
        AddProgrammingScenePart(ProgrammingScenePhase::Managers, "Drag and drop when missing", [](ProgrammingScene& s) {
            if (s.world->FindObjectOfType<QX5_DragDropManager>(IncludeInactive::Yes))
                return;
            auto manager = GameObject::Make("DragDropManager");
            manager->AddComponent<QX5_DragDropManager>();
            s.world->Spawn(std::move(manager));
        });
        scene = BuildProgrammingScene(harness.GetWorld());
        harness.Step();
    }
    ~PersistenceScene() override
    {
        DataFolder::Set({});
        std::filesystem::remove_all(dataFolder);
    }

    QX5_ProgrammingEnv& Env() { return *scene.programmingEnv; }
    // Top-level blocks of the environment, in child order.
    std::vector<GameObject*> TopLevel()
    {
        Env().UpdateBlocksList();
        std::vector<GameObject*> blocks;
        for (auto& block : Env().BlocksList())
            blocks.push_back(&block->Transform());
        return blocks;
    }
    // Steps until every restore routine has ended; fails past a generous bound.
    void Settle()
    {
        for (int i = 0; i < 50 && QX5_BlocksSerializer::PendingRestores() > 0; ++i)
            harness.Step();
        ASSERT_EQ(QX5_BlocksSerializer::PendingRestores(), 0);
        harness.Step();
    }
    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        std::filesystem::path path = dataFolder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::string Save()
    {
        std::filesystem::path path = dataFolder / "program.QX5";
        QX5_SaveResult saved = QX5_BlocksSerializer::SaveCode(path, Env());
        EXPECT_TRUE(saved.ok) << saved.error;
        return Read(path);
    }

    Harness harness;
    ProgrammingScene scene;
    ProgramBuilder program { scene };
    std::filesystem::path dataFolder;
};

} // namespace qx5::test
