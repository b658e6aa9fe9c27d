// The view's 641 x 481 picture written to a PNG image or a PDF page, drawn through the same Qt
// drawing surface as the window.
#ifndef SWEEPDEMO_CLI_TRACEPICTURE_H
#define SWEEPDEMO_CLI_TRACEPICTURE_H

#include <string>

class CView;
class QImage;

// Each writes the file whole or not at all; false, with the reason in `error`, when it cannot.
bool WritePng(CView& view, const std::string& path, std::string& error);
bool WritePdf(CView& view, const std::string& path, std::string& error);
// Any image as a PNG file; `what` names it when it cannot be encoded ("the picture").
bool WriteImagePng(const QImage& image, const char* what, const std::string& path,
                   std::string& error);

#endif
