/*
 * Turns error codes into the text a client reads. FormatError looks up the standard phrase, joins
 * the detail to it and quotes the result as a string response; it keeps no state, so the same
 * error gives the same text.
 */
#include "ScpiError.h"

namespace scpi {

// Takes a plain int, so a code outside the enumeration may be passed. A code added to ErrorCode
// needs a case here as well, or it reads as the bare "Error".
const char* StandardText(int code) {
    switch (code) {
        case kNoError:
            return "No error";
        case kCommandError:
            return "Command error";
        case kInvalidCharacter:
            return "Invalid character";
        case kSyntaxError:
            return "Syntax error";
        case kInvalidSeparator:
            return "Invalid separator";
        case kDataTypeError:
            return "Data type error";
        case kParameterNotAllowed:
            return "Parameter not allowed";
        case kMissingParameter:
            return "Missing parameter";
        case kMnemonicTooLong:
            return "Program mnemonic too long";
        case kUndefinedHeader:
            return "Undefined header";
        case kHeaderSuffixOutOfRange:
            return "Header suffix out of range";
        case kNumericDataError:
            return "Numeric data error";
        case kExponentTooLarge:
            return "Exponent too large";
        case kInvalidSuffix:
            return "Invalid suffix";
        case kInvalidCharacterData:
            return "Invalid character data";
        case kInvalidStringData:
            return "Invalid string data";
        case kInvalidBlockData:
            return "Invalid block data";
        case kExecutionError:
            return "Execution error";
        case kSettingsConflict:
            return "Settings conflict";
        case kDataOutOfRange:
            return "Data out of range";
        case kIllegalParameterValue:
            return "Illegal parameter value";
        case kHardwareError:
            return "Hardware error";
        case kHardwareMissing:
            return "Hardware missing";
        case kQueueOverflow:
            return "Queue overflow";
        // The result is never null, which FormatError relies on when it builds a string from it.
        default:
            return "Error";
    }
}

std::string FormatError(const Error& error) {
    std::string text = StandardText(error.code);
    if (!error.detail.empty()) text += "; " + error.detail;
    std::string quoted = std::to_string(error.code) + ",\"";
    // Only the text between the outer quotes is doubled: code -224 with the detail use "A" becomes
    // -224,"Illegal parameter value; use ""A""".
    for (const char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

}  // namespace scpi
