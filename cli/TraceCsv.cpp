#include "TraceCsv.h"

#include <charconv>

void AppendNumber(std::string& text, double value) {
    char digits[32];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end);
}

std::string CommentLines(const TraceColumns& columns, int rows) {
    return "# sweepdemo-cli " + columns.command + "\n# " + columns.library +
           "\n# settings: " + columns.settings + "\n# result: " + columns.result +
           "\n# points: " + std::to_string(rows) + "\n";
}

std::string TraceCsv(const TraceColumns& columns, const double* trace, int points) {
    const int rows = columns.halvesSideBySide ? points / 2 : points;
    std::string text = CommentLines(columns, rows);
    text += columns.xHeader + "," + columns.valueHeader + "\n";
    // A row is rarely longer than this: one allocation for the whole text.
    text.reserve(text.size() + static_cast<size_t>(rows) * 48);
    for (int i = 0; i < rows; ++i) {
        AppendNumber(text, columns.x.At(i));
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
