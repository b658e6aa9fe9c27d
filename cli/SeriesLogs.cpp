/*
 * Feeds one measured series to its CSV and, when asked for, its database. Open prepares the sinks,
 * Start compares headers and writes the first trace, Add writes each further one, and Finish
 * closes the CSV file. Whether m_file and m_db hold a value decides where later calls write, so
 * Open must come before Start.
 */
#include "SeriesLogs.h"

#include <sstream>

#include "StandardOutput.h"
#include "TraceCsvSyntax.h"

namespace {

// The lines that make two logs one: the command, the settings, the points and the columns.
std::string IdentifyingLines(const std::string& header) {
    std::string lines;
    std::istringstream in(header);
    for (std::string line; std::getline(in, line);) {
        // Kept lines stay in their order and the others are dropped, so two headers that differ
        // only in, say, the library comment still count as the same log.
        const std::string_view text = line;
        if (CommentText(text, TraceComment::Command) || CommentText(text, TraceComment::Settings) ||
            CommentText(text, TraceComment::Points) || text.starts_with(kLogTimeColumns)) {
            lines += line + '\n';
        }
    }
    return lines;
}

}  // namespace

// Only a reference to the options is kept, so they must outlive this object.
SeriesLogs::SeriesLogs(const CliOptions& options, std::string csvPath, std::FILE* standardOutput,
                       std::string sweepsAsked)
    : m_options(options),
      m_csvPath(std::move(csvPath)),
      m_standardOutput(standardOutput),
      m_csv(std::move(sweepsAsked), options.maxHold, options.minHold) {}

bool SeriesLogs::Open(std::string& error) {
    // For "-" m_file stays empty, which sends WriteCsv to standard output and leaves Finish
    // nothing to do.
    if (m_csvPath != "-" && !m_file.emplace().Open(m_csvPath, m_options.append, error))
        return false;
    return !m_options.dbPath || m_db.emplace().Open(*m_options.dbPath, m_options.append, error);
}

bool SeriesLogs::WriteCsv(std::string_view text, std::string& error) {
    if (m_file) return m_file->Append(text, error);
    return WriteToStandardOutput(m_standardOutput, text, error);
}

int SeriesLogs::Start(const LoggedTrace& trace, const TraceColumns& columns, std::string& error) {
    std::string header = m_csv.Start(columns, trace.levels.size());
    if (m_file && !m_file->ExistingHeader().empty()) {
        // Compared before the database is touched, so a CSV of other settings leaves no run or
        // sweep behind in it.
        if (IdentifyingLines(m_file->ExistingHeader()) != IdentifyingLines(header)) {
            error = m_csvPath + " is a log of other settings than " + columns.command + " " +
                    columns.settings + ": it cannot be appended to";
            return 2;
        }
        // The file already has its header, so only rows are appended.
        header.clear();
    }
    if (m_db) {
        bool refused = false;
        // Returning here on a database failure or refusal keeps this trace out of the CSV too.
        if (!m_db->Start(columns, trace.start, trace, error, refused)) return refused ? 2 : 1;
    }
    const std::string& rows = m_csv.Rows(trace);
    return WriteCsv(header + rows, error) ? 0 : 1;
}

int SeriesLogs::Add(const LoggedTrace& trace, std::string& error) {
    if (m_db && !m_db->Add(trace, error)) return 1;
    return WriteCsv(m_csv.Rows(trace), error) ? 0 : 1;
}

bool SeriesLogs::Finish(std::string& error) {
    return !m_file || m_file->Finish(error);
}
