#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vextor {

// The little JSON the command line speaks: its --json output and the requests and replies on
// the running trainer's socket.

// `text` as a JSON string, quotes included.
std::string JsonQuote(std::string_view text);

struct JsonValue {
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue>;
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Object>>
        value;

    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsNumber() const { return std::holds_alternative<std::int64_t>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    const std::string* String() const { return std::get_if<std::string>(&value); }
    const std::int64_t* Number() const { return std::get_if<std::int64_t>(&value); }
    const bool* Bool() const { return std::get_if<bool>(&value); }
    const Array* AsArray() const;
    const Object* AsObject() const;
    // A member of an object, or null.
    const JsonValue* Get(const std::string& key) const;
};

// Parses one JSON value (integers only, no fractions) filling the whole text but white space;
// nothing with `error` set otherwise.
std::optional<JsonValue> ParseJson(std::string_view text, std::string* error);

}  // namespace vextor
