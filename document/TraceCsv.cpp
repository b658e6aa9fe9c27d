#include "TraceCsv.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "ScanWorkers.h"
#include "TraceCsvSyntax.h"

void AppendNumber(std::string& text, double value) {
    char digits[32];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end);
}

void AppendFixed(std::string& text, double value) {
    // The longest fixed form, of a double near its largest, has 309 digits before the point.
    char digits[330];
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    text.append(digits, end);
}

std::string ShortestText(double value) {
    std::string text;
    AppendNumber(text, value);
    return text;
}

std::string CommentLines(const TraceColumns& columns, int rows) {
    std::string text;
    for (const auto& [comment, value] : {std::pair{TraceComment::Command, columns.command},
                                         std::pair{TraceComment::Library, columns.library},
                                         std::pair{TraceComment::Settings, columns.settings},
                                         std::pair{TraceComment::Result, columns.result},
                                         std::pair{TraceComment::Points, std::to_string(rows)}}) {
        text.append(CommentPrefix(comment)).append(value) += '\n';
    }
    return text;
}

namespace {

// Rows [first, last): one allocation for them, as a row is rarely longer than this.
std::string Rows(const TraceColumns& columns, const double* trace, int rows, int first, int last) {
    std::string text;
    text.reserve(static_cast<size_t>(last - first) * 48);
    for (int i = first; i < last; ++i) {
        AppendFixed(text, columns.x.At(i));
        text += ',';
        AppendNumber(text, trace[i]);
        if (columns.halvesSideBySide) {
            text += ',';
            AppendNumber(text, trace[rows + i]);
        }
        text += '\n';
    }
    return text;
}

// Below this many rows one thread formats them all sooner than several start.
constexpr int kRowsPerPart = 16384;

}  // namespace

std::string TraceCsv(const TraceColumns& columns, const double* trace, int points) {
    const int rows = columns.halvesSideBySide ? points / 2 : points;
    std::string text = CommentLines(columns, rows);
    text += columns.xHeader + "," + columns.valueHeader + "\n";
    // The numbers' text takes most of the time: a long trace is formatted in parts, side by side
    // on the program's workers, and the parts joined in order.
    // (A short one asks for no threads, so that none is started for it.)
    ScanWorkers& workers = ScanWorkers::Shared();
    const int wanted = rows / kRowsPerPart;
    const int parts = wanted > 1 ? std::min(wanted, workers.Threads()) : 1;
    std::vector<std::string> texts(static_cast<size_t>(parts));
    workers.Run(parts, [&](int part) {
        texts[static_cast<size_t>(part)] =
            Rows(columns, trace, rows, static_cast<int>(rows * int64_t{part} / parts),
                 static_cast<int>(rows * int64_t{part + 1} / parts));
    });
    size_t size = text.size();
    for (const std::string& part : texts) size += part.size();
    text.reserve(size);
    for (const std::string& part : texts) text += part;
    return text;
}
