// A call that the instrument library never returned from: its host crashed, exited, wrote past a
// buffer or was stopped during the call. The text names the call and the cause; no result of the
// call is to be used, and the analyzer counts as closed.
#ifndef SWEEPDEMO_INSTRUMENT_INSTRUMENTLOST_H
#define SWEEPDEMO_INSTRUMENT_INSTRUMENTLOST_H

#include <stdexcept>
#include <string>

class InstrumentLost : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#endif
