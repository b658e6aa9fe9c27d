// The user as the document fuzzer plays them: each dialog is cancelled or filled from the
// fuzzer's bytes (texts typed, list items picked, OK pressed, again after a refusal); message
// boxes are closed, failure reports counted.
#ifndef SWEEPDEMO_TESTS_FUZZ_FUZZUSERINTERFACE_H
#define SWEEPDEMO_TESTS_FUZZ_FUZZUSERINTERFACE_H

#include <cstdint>

#include "UserInterface.h"

class FuzzInput;

class FuzzUserInterface : public UserInterface {
public:
    // Installs itself for its lifetime and answers from `input`.
    explicit FuzzUserInterface(FuzzInput& input);
    ~FuzzUserInterface() override;
    FuzzUserInterface(const FuzzUserInterface&) = delete;
    FuzzUserInterface& operator=(const FuzzUserInterface&) = delete;

    intptr_t RunModal(CDialog& dialog) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    void ReportFailure(const std::string& message) override;

    int dialogsConfirmed = 0;
    int dialogsCancelled = 0;
    int failures = 0;

private:
    FuzzInput& m_input;
    UserInterface* m_previous;
};

#endif
