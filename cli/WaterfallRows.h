// A series of sweeps reduced, as it comes, to a waterfall's rows and columns: each cell holds
// the highest level of the points and sweeps it covers, so no peak is lost, and the memory is
// that of the picture whatever the length of the series. When the rows are full, neighbouring
// rows are merged in pairs and each row from then on takes twice as many sweeps.
#ifndef SWEEPDEMO_CLI_WATERFALLROWS_H
#define SWEEPDEMO_CLI_WATERFALLROWS_H

#include <span>
#include <vector>

// The picture's heatmap: one row of pixels a row, one column a column.
constexpr int kWaterfallRows = 480;
constexpr int kWaterfallColumns = 760;

// The cells of a waterfall, for the picture to draw. Row r starts at rowStarts[r] (elapsed
// seconds) and lasts until the next row's start, the last until endSeconds. A cell is the
// highest level of its points that is not NaN; NaN where every one was NaN.
struct WaterfallCells {
    int rows = 0;
    int columns = 0;
    const double* cells = nullptr;  // rows x columns, row after row
    const double* rowStarts = nullptr;
    double endSeconds = 0.0;
};

class WaterfallRows {
public:
    WaterfallRows(int rows, int columns);

    // Adds a sweep that started at `elapsedSeconds`; its points are spread over the columns.
    void Add(double elapsedSeconds, std::span<const double> levels);
    int Sweeps() const { return m_sweeps; }
    WaterfallCells Cells() const;

private:
    void MergePairs();

    int m_capacity;
    int m_columns;
    int m_rows = 0;
    int m_sweepsPerRow = 1;
    int m_inLastRow = 0;
    int m_sweeps = 0;
    double m_firstStart = 0.0;
    double m_lastStart = 0.0;
    std::vector<double> m_cells;
    std::vector<double> m_rowStarts;
};

#endif
