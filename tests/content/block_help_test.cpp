// Every block a child can take from the palette says what it does, in both languages.
#include "content/palette_content.h"
#include "studio/block_help.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool HasChineseCharacter(std::string_view text)
{
    // CJK ideographs are three bytes in UTF-8, led by 0xE4 to 0xE9.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0xE4 && static_cast<unsigned char>(c) <= 0xE9)
            return true;
    return false;
}

TEST(BlockHelp, EveryPaletteBlockHasASentenceInEnglishAndChinese)
{
    std::vector<std::string> names { "Block Op Variable" }; // the entries of created variables
    for (const PaletteCategory& category : PaletteCategories())
        names.insert(names.end(), category.templates.begin(), category.templates.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const BlockHelp* help = FindBlockHelp(name);
        ASSERT_NE(help, nullptr);
        EXPECT_GT(help->english.size(), 10u);
        EXPECT_TRUE(HasChineseCharacter(help->chinese));
        EXPECT_EQ(help->In(true), help->chinese);
        EXPECT_EQ(help->In(false), help->english);
    }
    EXPECT_EQ(FindBlockHelp("Block Ins NoSuchBlock"), nullptr);
}

} // namespace
