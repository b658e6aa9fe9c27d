// The standard error codes of IEEE 488.2 and SCPI-99, and one error as the queue holds it.
#ifndef SWEEPDEMO_SCPI_SCPIERROR_H
#define SWEEPDEMO_SCPI_SCPIERROR_H

#include <string>

namespace scpi {

enum ErrorCode : int {
    kNoError = 0,
    kCommandError = -100,
    kInvalidCharacter = -101,
    kSyntaxError = -102,
    kInvalidSeparator = -103,
    kDataTypeError = -104,
    kParameterNotAllowed = -108,
    kMissingParameter = -109,
    kMnemonicTooLong = -112,
    kUndefinedHeader = -113,
    kHeaderSuffixOutOfRange = -114,
    kNumericDataError = -120,
    kExponentTooLarge = -123,
    kInvalidSuffix = -131,
    kInvalidCharacterData = -141,
    kInvalidStringData = -151,
    kInvalidBlockData = -161,
    kExecutionError = -200,
    kSettingsConflict = -221,
    kDataOutOfRange = -222,
    kIllegalParameterValue = -224,
    kHardwareError = -240,
    kHardwareMissing = -241,
    kQueueOverflow = -350,
};

struct Error {
    int code = kNoError;
    std::string detail;  // said after the standard text, "; " between them
};

// The standard text of a code: "Undefined header"; "Error" for one it does not know.
const char* StandardText(int code);

// The queue's answer: -222,"Data out of range; Please enter a number between 0.01 and 4399."
// Quotes inside the detail are doubled, as a string response needs.
std::string FormatError(const Error& error);

}  // namespace scpi

#endif
