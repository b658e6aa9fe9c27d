// Where the document's trace came from, as its file says it: the runner's command that takes
// such a trace, the instrument library that measured it, the settings its dialogs were confirmed
// with, and the library's result line.
#ifndef SWEEPDEMO_DOCUMENT_TRACESOURCE_H
#define SWEEPDEMO_DOCUMENT_TRACESOURCE_H

#include <string>

struct TraceSource {
    std::string command;   // "slow", "fast", "tg", "iq"; empty before any trace
    std::string library;   // empty: the library this process runs on
    std::string settings;  // "center-mhz=315 span-khz=100 fft=1024 atten-db=10 ..."
    std::string result;
    bool trackingGenerator = false;  // device minus thru, in dB
};

#endif
