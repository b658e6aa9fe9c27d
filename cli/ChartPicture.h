// One trace as a labelled chart: its axes with ticks and a grid, the titles, the trace (and a
// second line beside it), and its peak marked; as a PNG image, a PDF page or an SVG drawing.
#ifndef SWEEPDEMO_CLI_CHARTPICTURE_H
#define SWEEPDEMO_CLI_CHARTPICTURE_H

#include <QImage>
#include <string>

#include "Pictures.h"

QImage DrawChart(const ChartTrace& trace);
// The chart in `format`, written whole; false, with the reason in `error`, on failure.
bool WriteChart(const ChartTrace& trace, ChartFormat format, const std::string& path,
                std::string& error);

#endif
