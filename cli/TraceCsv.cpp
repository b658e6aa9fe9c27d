#include "TraceCsv.h"

#include <charconv>

namespace {

// Shortest text that reads back as the same double.
void PutNumber(std::FILE* out, double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    std::fwrite(text, 1, static_cast<size_t>(end - text), out);
}

}  // namespace

bool WriteTraceCsv(std::FILE* out, const TraceColumns& columns, const double* trace, int points) {
    std::fprintf(out, "# sweepdemo-cli %s\n", columns.command.c_str());
    std::fprintf(out, "# settings: %s\n", columns.settings.c_str());
    std::fprintf(out, "# result: %s\n", columns.result.c_str());
    std::fprintf(out, "# points: %d\n", points);
    std::fprintf(out, "%s,%s\n", columns.xHeader.c_str(), columns.valueHeader.c_str());
    for (int i = 0; i < points; ++i) {
        PutNumber(out, columns.x.At(i));
        std::fputc(',', out);
        PutNumber(out, trace[i]);
        std::fputc('\n', out);
    }
    return std::fflush(out) == 0 && !std::ferror(out);
}
