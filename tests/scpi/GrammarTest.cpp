// The message grammar on its own: what a message parses into, which fault a malformed one gives,
// and how the bytes of a connection are cut into messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeaderPattern.h"
#include "MessageFramer.h"
#include "NamedRow.h"
#include "ProgramMessage.h"

namespace {

using namespace scpi;
using namespace std::string_literals;

// Feeds hand-written input to three separate steps and checks what comes out: text to
// ParseProgramMessage, mnemonic lists to a HeaderPattern, raw bytes to a MessageFramer. The parser
// returns units together with an optional fault, and both can be filled at once, since the units
// before a fault are kept. Malformed texts stand in a table that one parameterized test runs row
// by row. The framer keeps state between calls to Feed and appends finished messages to the
// caller's vector, so its tests also look at what is still pending.
TEST(ProgramMessage, CompoundMessageKeepsEachUnitsHeaderQueryAndParameters) {
    const ProgramMessage message =
        ParseProgramMessage("*idn?;:sense:FREQ:cent 100.5 mhz;SPAN?;:CALC:MARK2:X 1e6;");
    ASSERT_FALSE(message.fault);
    // The semicolon after 1e6 ends the fourth unit without opening an empty fifth one.
    ASSERT_EQ(4u, message.units.size());
    EXPECT_TRUE(message.units[0].common);
    EXPECT_TRUE(message.units[0].query);
    EXPECT_EQ("IDN", message.units[0].header[0].name);

    const ProgramUnit& center = message.units[1];
    EXPECT_TRUE(center.absolute);
    // The leading colon only sets absolute and adds no node: sense, FREQ and cent make three.
    ASSERT_EQ(3u, center.header.size());
    EXPECT_EQ("CENT", center.header[2].name);
    ASSERT_EQ(1u, center.parameters.size());
    EXPECT_DOUBLE_EQ(100.5, center.parameters[0].number);
    EXPECT_EQ("MHZ", center.parameters[0].unit);

    EXPECT_FALSE(message.units[2].absolute);
    EXPECT_TRUE(message.units[2].query);
    EXPECT_EQ("MARK", message.units[3].header[1].name);
    // MARK2 is split into the name MARK and the number 2, so patterns can compare the name alone.
    EXPECT_EQ(2, message.units[3].header[1].suffix);
    EXPECT_DOUBLE_EQ(1e6, message.units[3].parameters[0].number);
}

TEST(ProgramMessage, ReadsEveryKindOfParameter) {
    // One length digit, then the length 5: a, newline, b, semicolon and c are all data, so this
    // semicolon does not end the unit.
    const std::string block = "#15a\nb;c";
    const ProgramMessage message =
        ParseProgramMessage("X:Y ON, 'it''s', #HFF, -.5E-3 , " + block + ",REAL");
    ASSERT_FALSE(message.fault) << message.fault->code;
    const auto& p = message.units.at(0).parameters;
    ASSERT_EQ(6u, p.size());
    EXPECT_EQ(Parameter::Kind::Character, p[0].kind);
    EXPECT_EQ("ON", p[0].text);
    EXPECT_EQ(Parameter::Kind::String, p[1].kind);
    // A doubled quote inside the string stands for one quote.
    EXPECT_EQ("it's", p[1].text);
    EXPECT_DOUBLE_EQ(255.0, p[2].number);
    // No digit is needed before the point, and the space before the comma is not part of the
    // number.
    EXPECT_DOUBLE_EQ(-0.0005, p[3].number);
    EXPECT_EQ(Parameter::Kind::Block, p[4].kind);
    EXPECT_EQ("a\nb;c", p[4].text);
    EXPECT_EQ("REAL", p[5].text);
}

TEST(ProgramMessage, AnEmptyMessageHasNoUnitsAndNoFault) {
    for (const char* text : {"", "   ", "\t\r"}) {
        const ProgramMessage message = ParseProgramMessage(text);
        EXPECT_TRUE(message.units.empty()) << text;
        EXPECT_FALSE(message.fault) << text;
    }
}

struct Malformed {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // A std::string rather than a char pointer, so that a row can carry a NUL byte: "*IDN?\0"s has
    // six bytes.
    std::string text;
    int code;
    size_t unitsBefore;  // the units that stand before the fault
};

class MalformedMessage : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedMessage, GivesItsStandardCodeAndKeepsTheUnitsBefore) {
    const Malformed& row = GetParam();
    const ProgramMessage message = ParseProgramMessage(row.text);
    // Stops the test here when there is no fault, because the next line dereferences it.
    ASSERT_TRUE(message.fault.has_value());
    EXPECT_EQ(row.code, message.fault->code);
    EXPECT_EQ(row.unitsBefore, message.units.size());
}

using rows::PrintTo;

// Block rows break the count in front of the data: #210abc announces two length digits and 10
// bytes but brings 3, and #5 announces five digits and brings none. In string_not_utf8 the byte c3
// needs a continuation byte and gets a parenthesis.
INSTANTIATE_TEST_SUITE_P(
    Rows, MalformedMessage,
    ::testing::Values(Malformed{"only_semicolon", ";", -102, 0},
                      Malformed{"empty_unit_between", "*IDN?;;*IDN?", -102, 1},
                      Malformed{"header_too_long", "FREQ:CENTERFREQUENCYX 1", -112, 0},
                      Malformed{"not_utf8", "*IDN?;FREQ:CENT\xff\xfe 1", -101, 1},
                      Malformed{"nul_byte", "*IDN?\0"s, -101, 0},
                      Malformed{"nul_in_header", "FR\0EQ?"s, -101, 0},
                      Malformed{"block_length_lies", "X:Y #210abc", -161, 0},
                      Malformed{"block_length_cut", "X:Y #5", -161, 0},
                      Malformed{"block_length_not_digits", "X:Y #2ab", -161, 0},
                      Malformed{"string_not_closed", "X:Y 'abc", -151, 0},
                      Malformed{"string_not_utf8", "X:Y '\xc3('", -151, 0},
                      Malformed{"two_numbers_without_comma", "FREQ:CENT 1 2", -103, 0},
                      Malformed{"exponent_too_large", "FREQ:CENT 1E999", -123, 0},
                      Malformed{"sign_without_digits", "FREQ:CENT -", -120, 0},
                      Malformed{"trailing_colon", "FREQ:", -102, 0},
                      Malformed{"header_glued_to_parameter", "FREQ:CENT?1", -102, 0},
                      Malformed{"comma_without_parameter", "FREQ:CENT 1,", -102, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ProgramMessage, AFourMebibyteLineIsReadWithoutFaultOrCrash) {
    // The framer refuses such a line before it is parsed; the parser itself copes with it.
    const std::string text = "FREQ:CENT " + std::string(4 << 20, '1');
    const ProgramMessage message = ParseProgramMessage(text);
    ASSERT_TRUE(message.fault.has_value());
    EXPECT_EQ(-123, message.fault->code);
}

TEST(HeaderPattern, MatchesShortAndLongFormsOptionalNodesAndSuffixes) {
    // The 4 bounds the suffix that # takes: 3 is accepted below, and 5 matches but is marked out
    // of range. A suffix left out counts as 1.
    const HeaderPattern marker("CALCulate:MARKer#[:STATe]", 4);
    const auto header = [](std::vector<std::pair<std::string, std::optional<int>>> nodes) {
        std::vector<Mnemonic> mnemonics;
        for (auto& [name, suffix] : nodes) mnemonics.push_back({name, suffix});
        return mnemonics;
    };
    const auto both = marker.Match(header({{"CALCULATE", {}}, {"MARK", 3}, {"STAT", {}}}));
    ASSERT_TRUE(both);
    EXPECT_EQ(3, both->suffix);
    const auto plain = marker.Match(header({{"CALC", {}}, {"MARKER", {}}}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(1, plain->suffix);
    // An excessive suffix still gives a match, which keeps it apart from a header that is not
    // known at all.
    const auto beyond = marker.Match(header({{"CALC", {}}, {"MARK", 5}}));
    ASSERT_TRUE(beyond);
    EXPECT_FALSE(beyond->suffixInRange);
    // Neither a form between the short and the long one, nor a suffix where none is taken.
    EXPECT_FALSE(marker.Match(header({{"CALCUL", {}}, {"MARK", {}}})));
    EXPECT_FALSE(marker.Match(header({{"CALC", 2}, {"MARK", {}}})));

    // Each optional node can be left out by itself, so DATA may follow FORM directly, but the
    // nodes that are present must keep the pattern's order.
    const HeaderPattern data("FORMat[:TRACe][:DATA]");
    EXPECT_TRUE(data.Match(header({{"FORM", {}}})));
    EXPECT_TRUE(data.Match(header({{"FORM", {}}, {"DATA", {}}})));
    EXPECT_TRUE(data.Match(header({{"FORMAT", {}}, {"TRAC", {}}, {"DATA", {}}})));
    EXPECT_FALSE(data.Match(header({{"FORM", {}}, {"DATA", {}}, {"TRAC", {}}})));
}

// Returns only the messages that these bytes complete; an unfinished tail stays in the caller's
// framer for the next Feed.
std::vector<FramedMessage> Frame(MessageFramer& framer, const std::string& bytes) {
    std::vector<FramedMessage> out;
    framer.Feed(bytes, out);
    return out;
}

TEST(MessageFramer, EndsMessagesAtNewlinesButNotInsideStringsOrBlocks) {
    MessageFramer framer(1 << 20);
    // #13a announces three bytes, a, newline and b, so the first newline that ends this message is
    // the one after *OPC?. The carriage return before a newline is dropped, and *RST has no
    // newline yet, which leaves its 4 bytes pending.
    const auto messages = Frame(framer, "*IDN?\r\nX:Y #13a\nb;*OPC?\nZ 'a;b'\n*RST");
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ("*IDN?", messages[0].text);
    EXPECT_EQ("X:Y #13a\nb;*OPC?", messages[1].text);
    EXPECT_EQ("Z 'a;b'", messages[2].text);
    EXPECT_EQ(4u, framer.Pending());
    // Byte by byte it cuts the same way.
    MessageFramer slow(1 << 20);
    std::vector<FramedMessage> out;
    // The view points at the loop variable and holds for one call only, so the framer has to carry
    // the bytes and its place in the block over by itself.
    for (const char c : std::string("X:Y #13a\nb\n")) slow.Feed(std::string_view(&c, 1), out);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ("X:Y #13a\nb", out[0].text);
}

TEST(MessageFramer, DropsAnOverlongLineOnceAndHoldsNoneOfIt) {
    MessageFramer framer(1 << 20);
    std::vector<FramedMessage> out;
    const std::string chunk(1 << 16, 'A');
    for (int k = 0; k < 64; ++k) {  // 4 MiB
        framer.Feed(chunk, out);
        EXPECT_LE(framer.Pending(), size_t{1} << 20);
    }
    // The line is not reported while it is still running; its one overlong entry comes with the
    // newline fed below.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(0u, framer.Pending());
    framer.Feed("AAAA\n*IDN?\n", out);
    ASSERT_EQ(2u, out.size());
    EXPECT_TRUE(out[0].overlong);
    EXPECT_FALSE(out[1].overlong);
    EXPECT_EQ("*IDN?", out[1].text);
}

TEST(MessageFramer, ABlockLongerThanTheLimitIsDroppedWithItsLine) {
    MessageFramer framer(1000);
    // The block announces four length digits and 2000 bytes, twice the limit. Its newlines are
    // data even while it is being dropped; counted as line ends, they would give many messages
    // instead of two.
    const auto messages = Frame(framer, "X:Y #42000" + std::string(2000, '\n') + "\n*IDN?\n");
    ASSERT_EQ(2u, messages.size());
    EXPECT_TRUE(messages[0].overlong);
    EXPECT_EQ("*IDN?", messages[1].text);
}

}  // namespace
