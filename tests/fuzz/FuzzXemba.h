// The instrument library for the document fuzzer: the ten operations of xemba.h, whose codes,
// counts, point counts, levels, samples and tuned center all come from the fuzzer's bytes.
// It keeps the library's side of the contract (it never writes beyond the capacity it is given)
// and breaks everything else.
#ifndef SWEEPDEMO_TESTS_FUZZ_FUZZXEMBA_H
#define SWEEPDEMO_TESTS_FUZZ_FUZZXEMBA_H

class FuzzInput;

namespace fuzz_xemba {

// The bytes the next calls answer from; null answers zeros.
void Use(FuzzInput* input);

}  // namespace fuzz_xemba

#endif
