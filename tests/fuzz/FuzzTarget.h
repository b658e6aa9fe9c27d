// The entry points every fuzz target defines, as libFuzzer calls them; the corpus replay calls
// the same ones. LLVMFuzzerInitialize is optional.
#ifndef SWEEPDEMO_TESTS_FUZZ_FUZZTARGET_H
#define SWEEPDEMO_TESTS_FUZZ_FUZZTARGET_H

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

#endif
