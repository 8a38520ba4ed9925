#include "strict_json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace qx5 {
namespace json_detail {
namespace {

// A quoted value in a message: short, ASCII only, so a huge or binary value cannot flood a log.
std::string Quote(const Value& value)
{
    constexpr size_t maxLength = 60;
    auto text = value.dump(-1, ' ', /*ensure_ascii=*/true);
    if (text.size() > maxLength)
        text = text.substr(0, maxLength) + "...";
    return text;
}

std::string Mismatch(std::string_view expected, Where where, const Value& value)
{
    return "Expected " + std::string(expected) + " for '" + std::string(where.key) + "' of "
        + std::string(where.typeName) + ", found " + Quote(value);
}

} // namespace

std::string Read(const Value& value, Where where, int& out)
{
    // The parser keeps integer tokens apart from tokens with a fraction or an exponent, so 1.0
    // and 1e2 arrive as floats here and fail, as they must.
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t(high)) {
        out = int(value.get<std::uint64_t>());
        return {};
    }
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        auto number = value.get<std::int64_t>();
        if (number >= low && number <= high) {
            out = int(number);
            return {};
        }
    }
    return Mismatch("an integer in the 32-bit signed range", where, value);
}

std::string Read(const Value& value, Where where, bool& out)
{
    if (!value.is_boolean())
        return Mismatch("true or false", where, value);
    out = value.get<bool>();
    return {};
}

std::string Read(const Value& value, Where where, float& out)
{
    if (value.is_number()) {
        auto number = value.get<double>();
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
            out = float(number);
            return {};
        }
    }
    return Mismatch("a number in the float range", where, value);
}

std::string Read(const Value& value, Where where, std::optional<std::string>& out)
{
    if (value.is_null()) {
        out.reset();
        return {};
    }
    if (!value.is_string())
        return Mismatch("a string or null", where, value);
    out = value.get<std::string>();
    return {};
}

std::string Read(const Value& value, Where where, std::optional<std::vector<std::string>>& out)
{
    std::vector<std::string> items;
    bool isNull = false;
    auto error = ReadArray(value, where, isNull, [&](const Value& element) -> std::string {
        if (!element.is_string())
            return Mismatch("a string element", where, element);
        items.push_back(element.get<std::string>());
        return {};
    });
    if (!error.empty())
        return error;
    if (isNull)
        out.reset();
    else
        out = std::move(items);
    return {};
}

std::string ReadObject(const Value& value, std::string_view typeName, const MemberReader& readMember)
{
    if (!value.is_object())
        return "Expected a JSON object for the type " + std::string(typeName) + ", found " + Quote(value);
    for (const auto& [key, member] : value.items()) {
        std::string error;
        if (!readMember(key, member, error))
            return "The type " + std::string(typeName) + " doesn't have the property '" + key + "'";
        if (!error.empty())
            return error;
    }
    return {};
}

std::string ReadArray(const Value& value, Where where, bool& isNull,
    const std::function<std::string(const Value& element)>& readElement)
{
    isNull = value.is_null();
    if (isNull)
        return {};
    if (!value.is_array())
        return Mismatch("an array or null", where, value);
    for (const auto& element : value) {
        auto error = readElement(element);
        if (!error.empty())
            return error;
    }
    return {};
}

bool IsNull(const Value& value) { return value.is_null(); }

std::string ParseAndRead(std::string_view text, const std::function<std::string(const Value& root)>& readRoot)
{
    // Default parser settings are the strict ones: comments and trailing commas are syntax
    // errors, and strings must be valid UTF-8. The parser is iterative, so deep nesting is an
    // ordinary document, not a stack overflow. But it takes a NUL byte for the end of the
    // input and ignores whatever follows; a raw NUL is never valid JSON (not even in a string),
    // so it is refused here.
    if (auto nul = text.find('\0'); nul != std::string_view::npos)
        return "Invalid JSON: a NUL byte at offset " + std::to_string(nul);
    Value root;
    try {
        root = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/false);
    } catch (const nlohmann::json::exception& failure) {
        return std::string("Invalid JSON: ") + failure.what();
    }
    return readRoot(root);
}

} // namespace json_detail

JsonResult<void> ValidateJson(std::string_view text)
{
    JsonResult<void> result;
    result.error = json_detail::ParseAndRead(text, [](const json_detail::Value&) { return std::string(); });
    result.ok = result.error.empty();
    return result;
}

} // namespace qx5
