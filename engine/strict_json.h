#pragma once
// A strict JSON reader that maps a document onto typed records (the remote configuration).
//
// A record type lists its fields once, in a static Describe function:
//
//     struct Data {
//         std::optional<std::string> name;
//         int percent { 0 };
//         static void Describe(JsonSchema<Data>& schema)
//         {
//             schema.Name("ConfigEngineV2.Data");
//             schema.Field("name", &Data::name);
//             schema.Field("percent", &Data::percent);
//         }
//     };
//     JsonResult<Data> data = ReadJson<Data>(text);
//
// The kind of a field follows from its member type:
//   int                                   a JSON integer in the 32-bit signed range, nothing else
//   bool                                  true or false
//   float                                 any JSON number within the float range
//   std::optional<std::string>            a string, or null (stays empty)
//   std::optional<R>                      a nested record R (an object), or null
//   std::optional<std::vector<R>>         an array of R objects, or null
//   std::optional<std::vector<std::string>> an array of strings, or null
// Strings, nested records and lists are optional because the documents may hold null there and
// readers must tell null from empty. Elements of a list must be values: a null element fails.
//
// Rules for the whole document: keys match exactly (case-sensitive); a key the record does not
// list fails the document with "The type {0} doesn't have the property '{1}'"; an absent key
// keeps the field's default; duplicate keys keep the last value; the first failure in document
// order is the one reported. No exception leaves this interface.
#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx5 {

// The outcome of a read: the value when ok, otherwise the error text.
template<class T>
struct [[nodiscard]] JsonResult {
    bool ok { false };
    T value {};
    std::string error;
};

template<>
struct [[nodiscard]] JsonResult<void> {
    bool ok { false };
    std::string error;
};

// Checks that the text is one well-formed JSON value of any kind (RFC 8259, UTF-8, no comments,
// no trailing commas); nothing is mapped.
JsonResult<void> ValidateJson(std::string_view text);

template<class T>
class JsonSchema;

// A type that describes its JSON fields.
template<class T>
concept JsonRecord = std::default_initializable<T> && requires(JsonSchema<T>& schema) { T::Describe(schema); };

namespace json_detail {

using Value = nlohmann::ordered_json;

// Where a value sits, for messages.
struct Where {
    std::string_view typeName;
    std::string_view key;
};

// Each reader returns an empty string on success, otherwise the error text.
std::string Read(const Value& value, Where where, int& out);
std::string Read(const Value& value, Where where, bool& out);
std::string Read(const Value& value, Where where, float& out);
std::string Read(const Value& value, Where where, std::optional<std::string>& out);
std::string Read(const Value& value, Where where, std::optional<std::vector<std::string>>& out);
template<JsonRecord R>
std::string Read(const Value& value, Where where, std::optional<R>& out);
template<JsonRecord R>
std::string Read(const Value& value, Where where, std::optional<std::vector<R>>& out);

// Reads one object member; returns false when the record has no field of that key.
using MemberReader = std::function<bool(std::string_view key, const Value& member, std::string& error)>;
// Walks an object's members in document order; fails for a value that is not an object.
std::string ReadObject(const Value& value, std::string_view typeName, const MemberReader& readMember);
// Walks an array's elements in order; isNull tells a null list apart.
std::string ReadArray(const Value& value, Where where, bool& isNull,
    const std::function<std::string(const Value& element)>& readElement);
[[nodiscard]] bool IsNull(const Value& value);
// Parses the text strictly and hands the root to readRoot.
std::string ParseAndRead(std::string_view text, const std::function<std::string(const Value& root)>& readRoot);

template<JsonRecord R>
std::string ReadRecord(const Value& value, R& record);

} // namespace json_detail

// The field table of a record type, filled once by T::Describe.
template<class T>
class JsonSchema {
public:
    // The type name that messages quote, e.g. "ConfigEngineV2.Config".
    void Name(std::string_view typeName) { _typeName = typeName; }

    // Maps the JSON key onto a member; the member's type picks the kind (see the top of the file).
    template<class M>
        requires requires(const json_detail::Value& value, json_detail::Where where, M& out) {
            json_detail::Read(value, where, out);
        }
    void Field(std::string_view key, M T::*member)
    {
        _fields.push_back({ std::string(key), [member](T& record, const json_detail::Value& value, json_detail::Where where) {
            return json_detail::Read(value, where, record.*member);
        } });
    }

    [[nodiscard]] const std::string& TypeName() const { return _typeName; }

    // The schema of T, described on first use.
    [[nodiscard]] static const JsonSchema& Get()
    {
        static const JsonSchema schema = [] {
            JsonSchema described;
            T::Describe(described);
            return described;
        }();
        return schema;
    }

    // Reads the member into the field of that key; false when T has no such field.
    bool ReadMember(T& record, std::string_view key, const json_detail::Value& value, std::string& error) const
    {
        for (const auto& field : _fields) {
            if (field.key == key) {
                error = field.read(record, value, { _typeName, field.key });
                return true;
            }
        }
        return false;
    }

private:
    struct FieldEntry {
        std::string key;
        std::function<std::string(T&, const json_detail::Value&, json_detail::Where)> read;
    };
    std::string _typeName { "(unnamed record)" };
    std::vector<FieldEntry> _fields;
};

// Reads a document whose top level is an object of record type T.
template<JsonRecord T>
JsonResult<T> ReadJson(std::string_view text)
{
    JsonResult<T> result;
    result.error = json_detail::ParseAndRead(text, [&](const json_detail::Value& root) {
        return json_detail::ReadRecord(root, result.value);
    });
    result.ok = result.error.empty();
    if (!result.ok)
        result.value = T {};
    return result;
}

namespace json_detail {

template<JsonRecord R>
std::string ReadRecord(const Value& value, R& record)
{
    const auto& schema = JsonSchema<R>::Get();
    return ReadObject(value, schema.TypeName(), [&](std::string_view key, const Value& member, std::string& error) {
        return schema.ReadMember(record, key, member, error);
    });
}

template<JsonRecord R>
std::string Read(const Value& value, Where where, std::optional<R>& out)
{
    if (IsNull(value)) {
        out.reset();
        return {};
    }
    R record {};
    auto error = ReadRecord(value, record);
    if (error.empty())
        out = std::move(record);
    return error;
}

template<JsonRecord R>
std::string Read(const Value& value, Where where, std::optional<std::vector<R>>& out)
{
    std::vector<R> records;
    bool isNull = false;
    auto error = ReadArray(value, where, isNull, [&](const Value& element) {
        return ReadRecord(element, records.emplace_back());
    });
    if (!error.empty())
        return error;
    if (isNull)
        out.reset();
    else
        out = std::move(records);
    return {};
}

} // namespace json_detail
} // namespace qx5
