// The size of a day-long log of full-band fast sweeps, one a second, per sweep in each store:
// the long-form CSV and the SQLite database, as the runner writes them. A number of the
// simulator's sweeps, spread over the day's 86,400 s so that the elapsed and timestamp columns
// are as wide as a day's, go into both stores; the bytes each store grew by per sweep are
// printed as "csv_bytes_per_sweep N" and "db_bytes_per_sweep N".
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "SeriesLogs.h"
#include "xemba.h"

namespace {

constexpr int kSweeps = 24;
constexpr double kDaySeconds = 86400.0;
constexpr double kStartHz = 0.0;
constexpr double kStopHz = 4400e6;
constexpr int32_t kFft = 256;

double SizeOf(const std::string& path) {
    struct stat found {};
    return stat(path.c_str(), &found) == 0 ? static_cast<double>(found.st_size) : 0.0;
}

// The database with what is left of its write-ahead log once it is closed.
double DatabaseSize(const std::string& path) {
    return SizeOf(path) + SizeOf(path + "-wal");
}

}  // namespace

int main() {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr ? base : "/tmp") + "/log-size-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return 1;
    const std::string csv = folder + "/day.csv";
    const std::string db = folder + "/day.db";

    XEMBA_Initialize();
    XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0);
    int32_t points = XEMBA_GetFastSweepCount(kStartHz, kStopHz, kFft);
    const TraceColumns columns{
        "fast",
        "instrument library libxemba.so.1 (simulated analyzer)",
        "center-mhz=2200 span-mhz=4400 fft=256 atten-db=10 "
        "mixer=above150 sensitivity=mid decimation=1",
        "XEMBA_GetFastSweep returned 0. SweepSize = " + std::to_string(points),
        "frequency_hz",
        "level_dbm",
        TraceAxis::Sweep(2200e6, 4400e6, points)};
    CliOptions options;
    options.command = "fast";
    options.csvPath = csv;
    options.dbPath = db;
    options.repeat = 0;
    int status = 0;
    double csvHeader = 0.0;
    std::string error;
    {
        SeriesLogs logs(options, csv, nullptr, "until interrupted, one every 1 s");
        if (!logs.Open(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const auto dayStart = std::chrono::system_clock::now();
        LoggedTrace trace;
        for (int k = 0; k < kSweeps && status == 0; ++k) {
            trace.levels.assign(static_cast<size_t>(points), 0.0);
            XEMBA_GetFastSweep(trace.levels.data(), kStartHz, kStopHz, &points, kFft, 0, 0);
            // The sweeps are spread over the day, the last one near its end.
            trace.elapsedSeconds = kDaySeconds * (k + 1) / kSweeps - 0.123;
            trace.start =
                dayStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(trace.elapsedSeconds));
            status = k == 0 ? logs.Start(trace, columns, error) : logs.Add(trace, error);
            if (k == 0) {
                // The CSV's comment lines and header are written once, with its first rows.
                SweepLog rowsAlone("", false, false);
                rowsAlone.Start(columns, trace.levels.size());
                csvHeader = SizeOf(csv) - static_cast<double>(rowsAlone.Rows(trace).size());
            }
        }
    }
    XEMBA_Reset();
    if (status != 0) std::fprintf(stderr, "%s\n", error.c_str());
    const double csvPerSweep = (SizeOf(csv) - csvHeader) / kSweeps;
    // The database's schema and run take a few pages of its hundreds of thousands of bytes.
    const double dbPerSweep = DatabaseSize(db) / kSweeps;
    std::printf("points %d\ncsv_bytes_per_sweep %.0f\ndb_bytes_per_sweep %.0f\n", points,
                csvPerSweep, dbPerSweep);
    std::filesystem::remove_all(folder);
    return status;
}
