// Any text as a JSON string: escaped where JSON asks, and valid UTF-8 whatever bytes it held.
#include <gtest/gtest.h>

#include "JsonText.h"
#include "NamedRow.h"

namespace {

using rows::PrintTo;

// The input is a std::string with its own length, so a row can hold a NUL or bytes that are not
// UTF-8. The expected text includes the surrounding quotes.
struct JsonRow {
    const char* name;
    std::string text;
    std::string json;
};

class JsonText : public ::testing::TestWithParam<JsonRow> {};

TEST_P(JsonText, IsEscapedAsJsonAsks) {
    EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, JsonText,
    ::testing::Values(JsonRow{"plain", "instrument library /usr/lib/libxemba.so.1",
                              "\"instrument library /usr/lib/libxemba.so.1\""},
                      JsonRow{"quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                      JsonRow{"controls", std::string("\n\t\r\x01\x1f\x7f", 6),
                              "\"\\n\\t\\u000d\\u0001\\u001f\x7f\""},
                      JsonRow{"nul", std::string("a\0b", 3), "\"a\\u0000b\""},
                      JsonRow{"utf8_kept", "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x93\xa1",
                              "\"Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x93\xa1\""},
                      JsonRow{"latin1_byte", "M\xfcnchen", "\"M\xef\xbf\xbdnchen\""},
                      JsonRow{"lone_continuation", "a\x80z", "\"a\xef\xbf\xbdz\""},
                      JsonRow{"cut_sequence", "a\xe2\x82", "\"a\xef\xbf\xbd\xef\xbf\xbd\""},
                      JsonRow{"overlong_slash", "\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
                      JsonRow{"surrogate", "\xed\xa0\x80",
                              "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
                      JsonRow{"above_unicode", "\xf4\x90\x80\x80",
                              "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
                      JsonRow{"invalid_lead_then_quote", "\xff\"", "\"\xef\xbf\xbd\\\"\""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
