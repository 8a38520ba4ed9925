// qx5 run --slow: slow motion changes how long a program takes, never where it ends.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

nlohmann::json Report(const std::string& arguments)
{
    std::string command = std::string("'") + QX5_BINARY + "' run '" + QX5_SOURCE_DIR + "/tests/app/" + arguments + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::array<char, 4096> buffer;
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), read);
    EXPECT_EQ(pclose(pipe), 0) << command;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return nlohmann::json::parse(out.substr(out.rfind('\n') + 1));
}

TEST(RunSlow, EndsInTheSameStateAsTheNormalRun)
{
    // Time enough for every pause and for the shot to have expired in both runs.
    nlohmann::json normal = Report("run_play.QX5' --frames 400");
    nlohmann::json slow = Report("run_play.QX5' --frames 400 --slow");
    ASSERT_FALSE(normal.empty());
    EXPECT_EQ(slow, normal) << "slow: " << slow.dump() << "\nnormal: " << normal.dump();
    EXPECT_EQ(slow["shots"], 1);

    // Early on the slow run is still on its way.
    nlohmann::json early = Report("run_play.QX5' --frames 5 --slow");
    EXPECT_TRUE(early["stacks"][0]["active"]);
    EXPECT_LT(early["target"]["position"][2].get<double>(), 1e-6);
}

} // namespace
