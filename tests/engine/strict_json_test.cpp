/*
 * Pins down how ReadJson fills a record from text through the fields its Describe function
 * registers, and when it refuses. Item and Root cover the field kinds under test, with Root
 * nesting Item both directly and in a list. The cases go from a full document through absent and
 * null keys to unknown keys, wrong types, malformed text and finally a folder of corpus files.
 * Failures are checked through ok and, in the hand-written cases, the error text, which often has
 * to name the type or key concerned.
 */
#include "engine/strict_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qx5 {
namespace {

using namespace std::string_literals;

struct Item {
    int weight { 0 };
    std::optional<std::string> name;

    // Ties each key to the member it fills. The name given to the schema is the one error messages
    // show, as in "The type Test.Item doesn't have the property 'icon'".
    static void Describe(JsonSchema<Item>& schema)
    {
        schema.Name("Test.Item");
        schema.Field("weight", &Item::weight);
        schema.Field("name", &Item::name);
    }
};

// Defaults are not zero or empty, so a reader that resets absent fields shows.
struct Root {
    int count { 7 };
    bool enabled { true };
    float scale { 1.5f };
    std::optional<std::string> title { "untitled" };
    // Weight 3 differs from Item's own default of 0, so a test can tell the kept default from a
    // freshly made Item.
    std::optional<Item> main { Item { .weight = 3, .name = std::nullopt } };
    // Holds one default Item, so a kept default has size 1 while a cleared or emptied list does
    // not.
    std::optional<std::vector<Item>> items { std::vector<Item>(1) };
    std::optional<std::vector<std::string>> tags { std::vector<std::string> { "default" } };

    static void Describe(JsonSchema<Root>& schema)
    {
        schema.Name("Test.Root");
        schema.Field("count", &Root::count);
        schema.Field("enabled", &Root::enabled);
        schema.Field("scale", &Root::scale);
        schema.Field("title", &Root::title);
        schema.Field("main", &Root::main);
        schema.Field("items", &Root::items);
        schema.Field("tags", &Root::tags);
    }
};

TEST(StrictJson, ReadsEveryFieldKind)
{
    // The integers sit at both ends of the 32-bit range, and the three items give the name as
    // text, as null and not at all.
    auto result = ReadJson<Root>(R"({
        "count": -2147483648, "enabled": false, "scale": 2.25, "title": "Hi \u00e9",
        "main": { "weight": 2147483647, "name": "m" },
        "items": [ { "weight": 1, "name": "a" }, { "name": null }, {} ],
        "tags": [ "x", "" ]
    })");
    ASSERT_TRUE(result.ok) << result.error;
    const auto& root = result.value;
    EXPECT_EQ(root.count, -2147483648);
    EXPECT_FALSE(root.enabled);
    EXPECT_EQ(root.scale, 2.25f);
    // The escape stands for U+00E9, which is stored as UTF-8 and so becomes the two bytes C3 A9.
    EXPECT_EQ(root.title, "Hi \xc3\xa9");
    ASSERT_TRUE(root.main);
    EXPECT_EQ(root.main->weight, 2147483647);
    EXPECT_EQ(root.main->name, "m");
    ASSERT_TRUE(root.items);
    ASSERT_EQ(root.items->size(), 3u);
    EXPECT_EQ((*root.items)[0].weight, 1);
    EXPECT_EQ((*root.items)[0].name, "a");
    EXPECT_EQ((*root.items)[1].name, std::nullopt);
    // Elements are built afresh: {} gives Item's default weight 0, with nothing carried over from
    // the weight 1 of the first element.
    EXPECT_EQ((*root.items)[2].weight, 0);
    EXPECT_EQ(root.tags, (std::vector<std::string> { "x", "" }));
}

TEST(StrictJson, AbsentKeysKeepDefaultsAndNullClearsStringsRecordsAndLists)
{
    auto absent = ReadJson<Root>("{}");
    ASSERT_TRUE(absent.ok) << absent.error;
    EXPECT_EQ(absent.value.count, 7);
    EXPECT_TRUE(absent.value.enabled);
    EXPECT_EQ(absent.value.scale, 1.5f);
    EXPECT_EQ(absent.value.title, "untitled");
    ASSERT_TRUE(absent.value.main);
    EXPECT_EQ(absent.value.main->weight, 3);
    ASSERT_TRUE(absent.value.items);
    EXPECT_EQ(absent.value.items->size(), 1u);
    EXPECT_EQ(absent.value.tags, std::vector<std::string> { "default" });

    // The four optional members accept null and lose their defaults, while count keeps 7 because
    // its key is absent.
    auto nulls = ReadJson<Root>(R"({"title": null, "main": null, "items": null, "tags": null})");
    ASSERT_TRUE(nulls.ok) << nulls.error;
    EXPECT_EQ(nulls.value.title, std::nullopt);
    EXPECT_FALSE(nulls.value.main);
    EXPECT_FALSE(nulls.value.items);
    EXPECT_FALSE(nulls.value.tags);
    EXPECT_EQ(nulls.value.count, 7);
}

TEST(StrictJson, UnknownKeyFailsTheWholeDocument)
{
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // Each text is valid JSON, so the failure comes from the schema: keys are case-sensitive, a
    // null value does not excuse an unknown key, and nested records report their own type name.
    const Case cases[] {
        { "top level", R"({"count": 1, "extra": 2})", "The type Test.Root doesn't have the property 'extra'" },
        { "wrong case", R"({"Count": 1})", "The type Test.Root doesn't have the property 'Count'" },
        { "unknown key with a null value", R"({"gone": null})", "The type Test.Root doesn't have the property 'gone'" },
        { "nested record", R"({"main": {"weight": 1, "Weight": 2}})", "The type Test.Item doesn't have the property 'Weight'" },
        { "record in a list", R"({"items": [{"weight": 1}, {"name": "b", "icon": "x"}]})",
            "The type Test.Item doesn't have the property 'icon'" },
        // The first failure in document order is reported, not the first in key order.
        { "document order", R"({"zz": 1, "aa": 2})", "The type Test.Root doesn't have the property 'zz'" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ReadJson<Root>(c.text);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(StrictJson, IntegerFieldTakesOnlyIntegersInThe32BitRange)
{
    struct Case {
        const char* name;
        const char* value;
    };
    // The spelling counts, not just the value: 1.0 and 1e2 are whole numbers but are refused
    // because they are written with a fraction or an exponent.
    const Case rejected[] {
        { "fraction", "1.5" },
        { "whole fraction", "1.0" },
        { "exponent", "1e2" },
        { "capital exponent", "1E2" },
        { "negative zero fraction", "-0.0" },
        { "just above the range", "2147483648" },
        { "just below the range", "-2147483649" },
        { "beyond 64 bits", "18446744073709551616" },
        { "string", "\"12\"" },
        { "null", "null" },
        { "bool", "true" },
        { "array", "[1]" },
        { "object", "{}" },
    };
    for (const auto& c : rejected) {
        SCOPED_TRACE(c.name);
        // Puts the bare value into the document, so 1.5 gives {"count": 1.5}; the quotes of the
        // string case come from the table.
        auto result = ReadJson<Root>(std::string(R"({"count": )") + c.value + "}");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("'count'"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("found "), std::string::npos) << result.error;
    }
    // The message quotes the value as the document had it where the text allows.
    EXPECT_EQ(ReadJson<Root>(R"({"main": {"weight": "12"}})").error,
        R"(Expected an integer in the 32-bit signed range for 'weight' of Test.Item, found "12")");
    EXPECT_EQ(ReadJson<Root>(R"({"count": 2147483648})").error,
        "Expected an integer in the 32-bit signed range for 'count' of Test.Root, found 2147483648");

    const Case accepted[] {
        { "largest", "2147483647" },
        { "smallest", "-2147483648" },
        { "negative zero", "-0" },
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.name);
        auto result = ReadJson<Root>(std::string(R"({"count": )") + c.value + "}");
        EXPECT_TRUE(result.ok) << result.error;
        // The text -0 is read as the int 0, which prints without a sign; the other values must
        // print exactly as they were written.
        EXPECT_EQ(std::to_string(result.value.count), std::string(c.value) == "-0" ? "0" : c.value);
    }
}

TEST(StrictJson, OtherKindsRejectValuesOfTheWrongType)
{
    struct Case {
        const char* name;
        const char* text;
        const char* key;
    };
    // The key column holds what the message must mention: the field for scalars and lists, but the
    // record's type name where an object was expected. 1e39 is refused because the largest finite
    // float is about 3.4e38.
    const Case cases[] {
        { "bool from a number", R"({"enabled": 1})", "'enabled'" },
        { "bool from null", R"({"enabled": null})", "'enabled'" },
        { "float from a string", R"({"scale": "1.5"})", "'scale'" },
        { "float beyond its range", R"({"scale": 1e39})", "'scale'" },
        { "string from a number", R"({"title": 5})", "'title'" },
        { "record from an array", R"({"main": []})", "Test.Item" },
        { "list from an object", R"({"items": {}})", "'items'" },
        { "null element in a record list", R"({"items": [null]})", "Test.Item" },
        { "number in a string list", R"({"tags": ["a", 1]})", "'tags'" },
        { "null in a string list", R"({"tags": [null]})", "'tags'" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ReadJson<Root>(c.text);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.key), std::string::npos) << result.error;
    }
    // Integers are numbers too, so a float field takes them.
    auto whole = ReadJson<Root>(R"({"scale": 2})");
    EXPECT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.value.scale, 2.0f);
}

TEST(StrictJson, MalformedTextFails)
{
    struct Case {
        const char* name;
        // A std::string rather than a C string, so the literals with the s suffix keep their NUL
        // byte: "{}\0x"s has four characters, where a const char* would be read as ending after
        // two.
        std::string text;
    };
    const Case cases[] {
        { "empty", "" },
        { "whitespace", " \n" },
        { "unclosed", R"({"count": 1)" },
        { "trailing comma in an object", R"({"count": 1,})" },
        { "trailing comma in an array", R"({"tags": ["a",]})" },
        { "line comment", "{\"count\": 1 // one\n}" },
        { "block comment", R"({/* c */ "count": 1})" },
        { "single quotes", "{'count': 1}" },
        { "unquoted key", "{count: 1}" },
        { "leading zero", R"({"count": 01})" },
        { "NaN", R"({"scale": NaN})" },
        { "text after the document", R"({"count": 1} x)" },
        { "second document", "{} {}" },
        // The parser stopped at a NUL byte and accepted what came before it.
        { "NUL byte after the document", "{}\0x"s },
        { "NUL byte in a string", "{\"title\": \"a\0b\"}"s },
        { "invalid UTF-8 in a string", "{\"title\": \"\xff\"}" },
        { "overlong UTF-8 in a string", "{\"title\": \"\xc0\xaf\"}" },
        { "lone surrogate escape", R"({"title": "\ud800"})" },
        { "control character in a string", "{\"title\": \"a\tb\"}" },
        // Well-formed, but not an object where a record is expected.
        { "array at the top", "[]" },
        { "number at the top", "1" },
        { "null at the top", "null" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ReadJson<Root>(c.text);
        EXPECT_FALSE(result.ok);
        // The wording is left open here; a failure just has to come with some message.
        EXPECT_FALSE(result.error.empty());
    }
}

// Returns the file's bytes as they are: binary mode prevents newline translation, and the string
// keeps NUL bytes, which matter when malformed input is under test. A file that cannot be opened
// gives an empty text, not an exception.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The JSONTestSuite corpus: n_ files must fail, y_ files must pass, i_ files may go either way
// but must not crash (the sanitizers watch).
TEST(StrictJson, JsonTestSuite)
{
    const std::filesystem::path folder = QX5_TESTDATA_DIR "/jsontestsuite/test_parsing";
    // Has to stop the test here, because directory_iterator throws when the folder does not exist.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        auto name = entry.path().filename().string();
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(name);
        ++seen;
        auto text = ReadFile(entry.path());
        auto raw = ValidateJson(text);
        auto record = ReadJson<Root>(text);
        if (name.starts_with("n_")) {
            EXPECT_FALSE(raw.ok);
            EXPECT_FALSE(record.ok);
        } else if (name.starts_with("y_")) {
            // The record result is not checked for y_ files, since valid JSON need not fit Root:
            // an array at the top is well-formed but no record.
            EXPECT_TRUE(raw.ok) << raw.error;
        }
    }
    // Guards against a moved corpus passing silently.
    EXPECT_GT(seen, 0);
}

} // namespace
} // namespace qx5
