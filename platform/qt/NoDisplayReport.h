// Where Qt finds no display it lists its plugins over several lines and aborts, leaving a core
// dump. While a NoDisplayReport lives (around the making of the application object), that end is
// one line on standard error instead, saying how to run without a display, and exit status 1.
// Qt's other messages of that time are held and passed on when it goes.
#ifndef SWEEPDEMO_PLATFORM_QT_NODISPLAYREPORT_H
#define SWEEPDEMO_PLATFORM_QT_NODISPLAYREPORT_H

#include <string>

class NoDisplayReport {
public:
    // `program` names the program in the line.
    explicit NoDisplayReport(const std::string& program);
    ~NoDisplayReport();
    NoDisplayReport(const NoDisplayReport&) = delete;
    NoDisplayReport& operator=(const NoDisplayReport&) = delete;
};

#endif
