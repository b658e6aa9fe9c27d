#include "SweepLog.h"

#include <cstdio>
#include <ctime>

#include "TraceCsvSyntax.h"
#include "TraceKindTable.h"
#include "TraceMath.h"

SweepLog::SweepLog(const std::string& sweeps, bool maxHold, bool minHold, bool keepTraces)
    : sweeps_(sweeps), maxHold_(maxHold), minHold_(minHold), keepTraces_(keepTraces) {}

void SweepLog::Start(const TraceColumns& columns, size_t points) {
    columns_ = columns;
    const TraceKindRow& kind = *TraceKindByHeader(columns.valueHeader);
    text_ += CommentLines(columns, static_cast<int>(points));
    text_.append(CommentPrefix(TraceComment::Sweeps)).append(sweeps_) += '\n';
    text_.append(kLogTimeColumns).append(columns.xHeader + "," + columns.valueHeader);
    if (maxHold_) text_ += std::string(",") + kind.maxHoldHeader;
    if (minHold_) text_ += std::string(",") + kind.minHoldHeader;
    text_ += '\n';
}

void SweepLog::Add(LoggedTrace trace) {
    ++count_;
    if (maxHold_) HoldExtremes(highest_, trace.levels, true);
    if (minHold_) HoldExtremes(lowest_, trace.levels, false);
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.3f", trace.elapsedSeconds);
    const std::string when = UtcTimestamp(trace.start) + "," + elapsed + ",";
    text_.reserve(text_.size() + trace.levels.size() * (when.size() + 64));
    for (size_t k = 0; k < trace.levels.size(); ++k) {
        text_ += when;
        AppendNumber(text_, columns_.x.At(static_cast<int32_t>(k)));
        text_ += ',';
        AppendNumber(text_, trace.levels[k]);
        if (maxHold_) {
            text_ += ',';
            AppendNumber(text_, highest_[k]);
        }
        if (minHold_) {
            text_ += ',';
            AppendNumber(text_, lowest_[k]);
        }
        text_ += '\n';
    }
    if (keepTraces_) traces_.push_back(std::move(trace));
}

std::string SweepLog::TakeNewText() {
    std::string text;
    text.swap(text_);
    return text;
}

std::string UtcTimestamp(std::chrono::system_clock::time_point time) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ",
                  static_cast<int>(milliseconds % 1000));
    return text;
}
