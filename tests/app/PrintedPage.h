// A printed page as a picture: a PDF file rendered back with pdftoppm, and what a page of the
// view must show.
#ifndef SWEEPDEMO_TESTS_APP_PRINTEDPAGE_H
#define SWEEPDEMO_TESTS_APP_PRINTEDPAGE_H

#include <QImage>
#include <QString>
#include <string>

class CSweepDemoDoc;

// Gives the document the four-point spectrum -100, -50, -75, -100, whose page the checks know.
void GiveTheFourPointSpectrum(CSweepDemoDoc& doc);
// The four-point spectrum as a slow sweep's trace file at `path`, saved as the window saves it;
// false, after a test failure, when it could not be written.
bool SaveTheFourPointSpectrum(const std::string& path);

// The first page of the PDF file at 96 dots an inch, rendered into `pngBase`.png (the path
// without its extension); a null image, after a test failure, when it could not be rendered.
QImage RenderPdfPage(const QString& pdf, const QString& pngBase);

// The PDF file's Title, as poppler's pdfinfo (beside pdftoppm) reads it.
QString PdfTitle(const QString& pdf);

// The page of the four-point spectrum -100, -50, -75, -100: the 632 x 402 frame box and the
// polyline through (10, 479), (167, 80), (324, 279) and (481, 479), in the printer's device units.
void ExpectTheFrameBoxAndTheTrace(const QImage& page);

// The page of a document without a trace: text on the status line, and no frame box.
void ExpectTheInstructionsScreen(const QImage& page);

#endif
