/*
 * Reduces a series of any length to a fixed grid of cells, each holding a maximum. Add opens a new
 * row whenever the last has its full number of sweeps, and calls MergePairs first if the grid is
 * full. Cells lends out pointers into the object's own vectors, so the result is usable only while
 * the object lives, and later Adds change what it shows.
 */
#include "WaterfallRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNoLevel = std::numeric_limits<double>::quiet_NaN();

// The higher of two cells, NaN only where both are.
double Higher(double a, double b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return std::max(a, b);
}

}  // namespace

// The capacity is made even and at least 2, so a full grid always merges in complete pairs: 481
// becomes 480, and 1 becomes 2.
WaterfallRows::WaterfallRows(int rows, int columns)
    : m_capacity(std::max(rows - rows % 2, 2)), m_columns(std::max(columns, 1)) {
    m_cells.assign(static_cast<size_t>(m_capacity) * static_cast<size_t>(m_columns), kNoLevel);
    m_rowStarts.assign(static_cast<size_t>(m_capacity), 0.0);
}

// Works in place: row r is written from rows 2r and 2r + 1, so no row is overwritten before it has
// been read. The merged row keeps the earlier start.
void WaterfallRows::MergePairs() {
    const auto columns = static_cast<size_t>(m_columns);
    for (int r = 0; r < m_rows / 2; ++r) {
        double* into = &m_cells[static_cast<size_t>(r) * columns];
        const double* first = &m_cells[static_cast<size_t>(2 * r) * columns];
        const double* second = first + columns;
        for (size_t c = 0; c < columns; ++c) into[c] = Higher(first[c], second[c]);
        m_rowStarts[static_cast<size_t>(r)] = m_rowStarts[static_cast<size_t>(2 * r)];
    }
    m_rows /= 2;
    // The freed rows must be NaN again, because Add takes the maximum with what a cell already
    // holds.
    std::fill(m_cells.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(m_rows) * columns),
              m_cells.end(), kNoLevel);
    m_sweepsPerRow *= 2;
}

void WaterfallRows::Add(double elapsedSeconds, std::span<const double> levels) {
    if (m_rows == 0 || m_inLastRow == m_sweepsPerRow) {
        if (m_rows == m_capacity) MergePairs();
        m_rowStarts[static_cast<size_t>(m_rows)] = elapsedSeconds;
        ++m_rows;
        m_inLastRow = 0;
    }
    if (m_sweeps == 0) m_firstStart = elapsedSeconds;
    m_lastStart = elapsedSeconds;
    ++m_sweeps;
    ++m_inLastRow;
    double* row = &m_cells[static_cast<size_t>(m_rows - 1) * static_cast<size_t>(m_columns)];
    const size_t points = levels.size();
    const auto columns = static_cast<size_t>(m_columns);
    for (size_t c = 0; c < columns && points > 0; ++c) {
        // With 1000 points on 760 columns, column 3 covers points 3 and 4. With fewer points than
        // columns the range could be empty, so at least one point is taken and neighbouring
        // columns repeat it.
        const size_t first = points * c / columns;
        const size_t last = std::max(first + 1, points * (c + 1) / columns);
        for (size_t k = first; k < last; ++k) row[c] = Higher(row[c], levels[k]);
    }
}

WaterfallCells WaterfallRows::Cells() const {
    // The last sweep lasts as long as the sweeps took on average, one second for a lone one.
    const double interval =
        m_sweeps > 1 ? (m_lastStart - m_firstStart) / static_cast<double>(m_sweeps - 1) : 1.0;
    return {m_rows, m_columns, m_cells.data(), m_rowStarts.data(),
            m_lastStart + (interval > 0.0 ? interval : 1.0)};
}
