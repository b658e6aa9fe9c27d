// The numbers, fields and header columns of our CSV as both readers take them: whatever the
// writer writes reads back to the bit, non-finite levels included, and no other spelling of a
// non-finite value is taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "TraceCsv.h"
#include "TraceCsvSyntax.h"

namespace {

// Exercises the small parsing helpers of the trace CSV one by one, on text in memory. The number
// and comment tests feed the reader what the writer's own functions produce, so a change to one
// side alone fails here. Bad input is reported in two ways: numbers, headers and comments come
// back as an empty optional, while a line cut short throws a refusal that carries the line number.
// SameBits compares bytes because == calls 0.0 and -0.0 equal and a NaN unequal to itself.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(TraceNumber, WhatTheWriterWritesReadsBackToTheBit) {
    using limits = std::numeric_limits<double>;
    // The values sit at the edges of the format: both zeros, the smallest subnormal, the largest
    // magnitudes, and NaN and infinity with either sign.
    for (const double value :
         {0.0, -0.0, 1.0, -90.123456789, 314950476.1904762, 3.15e8, 1e-300, limits::denorm_min(),
          -limits::max(), limits::max(), limits::quiet_NaN(), -limits::quiet_NaN(),
          limits::infinity(), -limits::infinity()}) {
        const std::string text = ShortestText(value);
        const std::optional<double> read = ParseTraceNumber(text);
        ASSERT_TRUE(read) << text;
        EXPECT_TRUE(SameBits(*read, value)) << text;
    }
}

TEST(TraceNumber, TakesNoOtherTextNorOtherSpellingsOfWhatIsNoNumber) {
    // The whole field must be the number, so spaces, a plus sign and trailing characters are
    // refused. 1e999 does not fit a double and is refused too, instead of turning into infinity.
    // The words near nan and inf differ from the writer's spelling in case, length or sign.
    for (const char* text : {"",          " 1",   "1 ",   "+1",     "1,5",       "0x10", "1e999",
                             "-1e999",    "NaN",  "NAN",  "nan(1)", "-nan(ind)", "Inf",  "infinity",
                             "-Infinity", "+inf", "nanx", "--1",    "1e",        "."}) {
        EXPECT_FALSE(ParseTraceNumber(text)) << '"' << text << '"';
    }
    EXPECT_EQ(ParseTraceNumber("1e3"), 1000.0);
    EXPECT_EQ(ParseTraceNumber("-0.5"), -0.5);
}

TEST(TraceFields, AreSplitAtEveryCommaAndCountedBeyondTheRoomGiven) {
    // The result counts the fields in the text, not the ones stored: "1,2,3,4,5" gives 5 with room
    // for 3, and only the first three are kept. A caller must compare the count with its room
    // before reading. Empty text is one empty field, not none.
    std::string_view fields[3];
    EXPECT_EQ(SplitTraceFields("a,,b", fields), 3u);
    EXPECT_EQ(fields[0], "a");
    EXPECT_EQ(fields[1], "");
    EXPECT_EQ(fields[2], "b");
    EXPECT_EQ(SplitTraceFields("", fields), 1u);
    EXPECT_EQ(fields[0], "");
    EXPECT_EQ(SplitTraceFields("1,2,3,4,5", fields), 5u);
    EXPECT_EQ(fields[2], "3");
}

struct HeaderRow {
    const char* line;
    bool log;
    std::optional<TraceHeaderColumns> columns;
};

TEST(TraceHeader, IsSplitIntoTheXColumnTheValuesAndALogsHolds) {
    for (const HeaderRow& row : {
             // A plain header is split at its first comma, so "time_s,i,q" leaves "i,q" as the
             // values, and a header without a comma is refused. A log must begin with both time
             // columns, followed by the x column and one value column. What comes after is kept
             // with its leading comma, so a lone trailing comma gives "," and not an empty text.
             HeaderRow{"frequency_hz,level_dbm", false, {{"frequency_hz", "level_dbm", ""}}},
             HeaderRow{"time_s,i,q", false, {{"time_s", "i,q", ""}}},
             HeaderRow{"a,", false, {{"a", "", ""}}},
             HeaderRow{"frequency_hz", false, std::nullopt},
             HeaderRow{"timestamp_utc,elapsed_s,frequency_hz,level_dbm",
                       true,
                       {{"frequency_hz", "level_dbm", ""}}},
             HeaderRow{"timestamp_utc,elapsed_s,frequency_hz,level_dbm,max_hold_dbm,x",
                       true,
                       {{"frequency_hz", "level_dbm", ",max_hold_dbm,x"}}},
             HeaderRow{"timestamp_utc,elapsed_s,frequency_hz,level_dbm,",
                       true,
                       {{"frequency_hz", "level_dbm", ","}}},
             HeaderRow{"timestamp_utc,elapsed_s,frequency_hz", true, std::nullopt},
             HeaderRow{"frequency_hz,level_dbm", true, std::nullopt},
             HeaderRow{"timestamp_utc,frequency_hz,level_dbm", true, std::nullopt},
         }) {
        SCOPED_TRACE(row.line);
        const std::optional<TraceHeaderColumns> columns = SplitTraceHeader(row.line, row.log);
        ASSERT_EQ(columns.has_value(), row.columns.has_value());
        // A refused header has no columns to compare, and reading the empty optional would be
        // undefined.
        if (!columns) continue;
        EXPECT_EQ(columns->x, row.columns->x);
        EXPECT_EQ(columns->value, row.columns->value);
        EXPECT_EQ(columns->holds, row.columns->holds);
    }
}

TEST(TraceLines, AreWholeLinesOfTextNumberedFromOne) {
    // One text holds a Windows line break, a plain one, an empty line and a last line without a
    // break.
    std::istringstream in("# a\r\nb\n\nc");
    TraceCsvLines lines(in.rdbuf());
    std::string line;
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "# a");
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "b");
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "");
    EXPECT_EQ(lines.Number(), 3);
    // The reason is checked as well as the throw. Its number is that of the line being read, one
    // past the last line taken. A missing break has to be refused because a number cut off in the
    // middle may still look valid.
    try {
        lines.Next(line);
        ADD_FAILURE() << "a last line without its line break was taken";
    } catch (const TraceCsvRefusal& refusal) {
        EXPECT_EQ(refusal.reason, "line 4: the line is cut short");
    }
}

TEST(TraceComments, AreRecognisedByTheBeginningTheWriterGivesThem) {
    TraceColumns columns;
    columns.command = "tg";
    // The library's line has no label of its own: these words are both the mark it is recognised
    // by and part of the text handed back.
    columns.library = "instrument library x";
    columns.settings = "s=1";
    columns.result = "r";
    std::istringstream in(CommentLines(columns, 7));
    std::string line;
    // The pairs stand in the order in which CommentLines writes the lines, as each round reads the
    // next one. c_str() gives the library's pair the same type as the others, which the braced
    // list needs to deduce its element type.
    for (const auto& [comment, text] :
         {std::pair{TraceComment::Command, "tg"},
          std::pair{TraceComment::Library, columns.library.c_str()},
          std::pair{TraceComment::Settings, "s=1"}, std::pair{TraceComment::Result, "r"},
          std::pair{TraceComment::Points, "7"}}) {
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(CommentText(line, comment), std::optional<std::string_view>(text)) << line;
    }
    EXPECT_FALSE(CommentText("# result: r", TraceComment::Settings));
    EXPECT_EQ(CommentText("# sweeps: 0", TraceComment::Sweeps),
              std::optional<std::string_view>("0"));
}

}  // namespace
