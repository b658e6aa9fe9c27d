// The program's printer and what it does with a view: the print and print-setup dialogs,
// printing one page, print preview, and choosing a printer by name for the command line.
// A page carries the view's picture in the printer's device units, unscaled.
#ifndef SWEEPDEMO_PLATFORM_QT_VIEWPRINTER_H
#define SWEEPDEMO_PLATFORM_QT_VIEWPRINTER_H

#include <QPrinter>
#include <QString>
#include <memory>

class CView;
class QWidget;
struct CPrintInfo;

class ViewPrinter {
public:
    ViewPrinter();

    // Made at first use: a printer loads the print system, which start-up does not need.
    QPrinter& Printer();

    // The print dialog on this printer; false when cancelled.
    bool ChoosePrinter(QWidget* parent);
    // Print setup: the same dialog, to choose the printer and its paper for later jobs.
    void Setup(QWidget* parent);
    // An installed printer by name, or a PDF file for a name that ends in ".pdf"; false (with
    // nothing changed) when it is neither.
    bool SelectPrinter(const QString& name);

    // Prints the view's page; false, with the reason in `error`, when nothing was printed: also
    // when the print system refused the job or could not spool it. A PDF file is written whole or
    // not at all.
    bool Print(CView& view, CPrintInfo& info, QString& error);
    // Shows the page in a print-preview window until the user closes it.
    void Preview(CView& view, CPrintInfo& info, QWidget* parent);

private:
    std::unique_ptr<QPrinter> m_printer;
};

#endif
