#include "TraceCsv.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <thread>
#include <vector>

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
    return "# sweepdemo-cli " + columns.command + "\n# " + columns.library +
           "\n# settings: " + columns.settings + "\n# result: " + columns.result +
           "\n# points: " + std::to_string(rows) + "\n";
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
constexpr int kRowsPerThread = 16384;
constexpr unsigned kMostThreads = 8;

}  // namespace

std::string TraceCsv(const TraceColumns& columns, const double* trace, int points) {
    const int rows = columns.halvesSideBySide ? points / 2 : points;
    std::string text = CommentLines(columns, rows);
    text += columns.xHeader + "," + columns.valueHeader + "\n";
    // The numbers' text takes most of the time: a long trace is formatted in parts, side by side,
    // and the parts joined in order.
    const unsigned threads =
        std::clamp(std::min(std::thread::hardware_concurrency(), kMostThreads), 1u,
                   static_cast<unsigned>(std::max(rows / kRowsPerThread, 1)));
    std::vector<std::string> parts(threads);
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 1; t < threads; ++t) {
            workers.emplace_back([&, t] {
                parts[t] = Rows(columns, trace, rows, static_cast<int>(rows * int64_t{t} / threads),
                                static_cast<int>(rows * int64_t{t + 1} / threads));
            });
        }
        parts[0] = Rows(columns, trace, rows, 0, static_cast<int>(rows / threads));
    }
    size_t size = text.size();
    for (const std::string& part : parts) size += part.size();
    text.reserve(size);
    for (const std::string& part : parts) text += part;
    return text;
}
