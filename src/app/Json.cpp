/*
 * Reads and writes JSON text without a separate token pass. ParseJson runs a Parser over the text:
 * Document asks Value for the single top value, and Value calls itself for array items and object
 * members and String for names and text. All of them advance one shared position, and a failure
 * travels up as an empty optional while the first message recorded is kept. JsonQuote is the
 * writing side, and the JsonValue accessors answer null on a type mismatch instead of throwing.
 */
#include "app/Json.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace vextor {

namespace {

// Nesting deeper than this is refused rather than followed.
constexpr int kMaxDepth = 64;

class Parser {
public:
    // Holds only a view, so the text must outlive the parser; the values it returns own copies.
    explicit Parser(std::string_view text) : m_text(text) {}

    // The reported position is where reading stopped, counted from 1: "1 2" gives "text after the
    // value at character 3". On success `error` is left untouched.
    std::optional<JsonValue> Document(std::string* error) {
        std::optional<JsonValue> v = Value(0);
        Space();
        if (v && m_pos != m_text.size()) {
            Fail("text after the value");
            v.reset();
        }
        if (!v && error) {
            *error = m_error + " at character " + std::to_string(m_pos + 1);
        }
        return v;
    }

private:
    // The first message wins, so callers may add a general one after a precise one: for {1:2}
    // String's complaint about the missing quote survives the member-name message in Value.
    void Fail(const char* why) {
        if (m_error.empty()) {
            m_error = why;
        }
    }
    void Space() {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) {
            ++m_pos;
        }
    }
    // Skips white space even when the character does not match, which is harmless since the
    // callers allow space there. String must not use it for the contents of a string.
    bool Take(char c) {
        Space();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Checks no word boundary: "trueish" matches "true" here, and the leftover "ish" is refused by
    // whoever reads on.
    bool Word(std::string_view w) {
        if (m_text.substr(m_pos, w.size()) == w) {
            m_pos += w.size();
            return true;
        }
        return false;
    }

    std::optional<JsonValue> Value(int depth) {
        // Bounds the recursion, and so the stack that nested input can use. The top value has
        // depth 0, so an item inside 65 open brackets, at depth 65, is refused.
        if (depth > kMaxDepth) {
            Fail("nesting too deep");
            return std::nullopt;
        }
        Space();
        if (m_pos >= m_text.size()) {
            Fail("a value is missing");
            return std::nullopt;
        }
        const char c = m_text[m_pos];
        if (c == '"') {
            std::optional<std::string> s = String();
            return s ? std::optional<JsonValue>(JsonValue{*s}) : std::nullopt;
        }
        if (c == '[') {
            ++m_pos;
            auto array = std::make_shared<JsonValue::Array>();
            if (Take(']')) {
                return JsonValue{array};
            }
            // A comma commits to another item, so "[1,]" fails: Value finds ']' where it must read
            // a value.
            do {
                std::optional<JsonValue> item = Value(depth + 1);
                if (!item) {
                    return std::nullopt;
                }
                array->push_back(std::move(*item));
            } while (Take(','));
            if (!Take(']')) {
                Fail("',' or ']' expected");
                return std::nullopt;
            }
            return JsonValue{array};
        }
        if (c == '{') {
            ++m_pos;
            auto object = std::make_shared<JsonValue::Object>();
            if (Take('}')) {
                return JsonValue{object};
            }
            do {
                // String expects the quote at the current position and skips no space itself.
                Space();
                std::optional<std::string> key = String();
                if (!key || !Take(':')) {
                    Fail("a member name and ':' expected");
                    return std::nullopt;
                }
                // A repeated member name overwrites the earlier value, so {"a":1,"a":2} keeps 2.
                std::optional<JsonValue> item = Value(depth + 1);
                if (!item) {
                    return std::nullopt;
                }
                (*object)[*key] = std::move(*item);
            } while (Take(','));
            if (!Take('}')) {
                Fail("',' or '}' expected");
                return std::nullopt;
            }
            return JsonValue{object};
        }
        if (Word("true")) {
            return JsonValue{true};
        }
        if (Word("false")) {
            return JsonValue{false};
        }
        if (Word("null")) {
            return JsonValue{nullptr};
        }
        std::int64_t number = 0;
        const char* first = m_text.data() + m_pos;
        const char* last = m_text.data() + m_text.size();
        auto [end, ec] = std::from_chars(first, last, number);
        // from_chars stops at the first character that is no digit, so without the last test "1.5"
        // would read as 1 with ".5" left over. A number outside the 64-bit range sets ec and is
        // refused as well.
        if (ec != std::errc() || end == first ||
            (end < last && (*end == '.' || *end == 'e' || *end == 'E'))) {
            Fail("not a value");
            return std::nullopt;
        }
        m_pos += static_cast<std::size_t>(end - first);
        return JsonValue{number};
    }

    // Leaves the position just past the closing quote. Bytes from 0x80 up are copied as they are,
    // without a UTF-8 check.
    std::optional<std::string> String() {
        if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
            Fail("'\"' expected");
            return std::nullopt;
        }
        ++m_pos;
        std::string out;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') {
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("a control character in a string");
                return std::nullopt;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash at the very end leaves the loop and is reported as an unclosed string.
            if (m_pos >= m_text.size()) {
                break;
            }
            const char e = m_text[m_pos++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (m_pos + 4 > m_text.size()) {
                        Fail("a short \\u escape");
                        return std::nullopt;
                    }
                    auto [end, ec] =
                        std::from_chars(m_text.data() + m_pos, m_text.data() + m_pos + 4, code, 16);
                    // All four digits must be used: for "00g1" from_chars succeeds but stops after
                    // two.
                    if (ec != std::errc() || end != m_text.data() + m_pos + 4) {
                        Fail("a bad \\u escape");
                        return std::nullopt;
                    }
                    m_pos += 4;
                    // UTF-8 of the code point (surrogate pairs are kept as two points).
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        // U+00E9 becomes C3 A9: the top bits 3 go into C3, the low six bits 29
                        // into A9.
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        // U+20AC becomes E2 82 AC, taking 4, 6 and 6 bits.
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default:
                    Fail("a bad escape");
                    return std::nullopt;
            }
        }
        Fail("a string without its closing '\"'");
        return std::nullopt;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

// Line breaks come out escaped, so quoted text stays on one line, as a protocol of one request a
// line needs.
std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative and be taken for a control character.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// The pointer stays owned by the value: it is valid while some copy of this JsonValue still shares
// the array. Copies share it rather than duplicate it.
const JsonValue::Array* JsonValue::AsArray() const {
    const auto* p = std::get_if<std::shared_ptr<Array>>(&value);
    return p ? p->get() : nullptr;
}

const JsonValue::Object* JsonValue::AsObject() const {
    const auto* p = std::get_if<std::shared_ptr<Object>>(&value);
    return p ? p->get() : nullptr;
}

// Null means either "not an object" or "no such member"; a member holding JSON null gives a
// non-null pointer.
const JsonValue* JsonValue::Get(const std::string& key) const {
    const Object* object = AsObject();
    if (!object) {
        return nullptr;
    }
    auto it = object->find(key);
    return it == object->end() ? nullptr : &it->second;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string* error) {
    return Parser(text).Document(error);
}

}  // namespace vextor
