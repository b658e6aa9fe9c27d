// The SCPI grammar on any bytes a client may send: cut into messages the same way whatever the
// reads' sizes, never holding more than its limit, and each message parsed into units that keep
// the grammar's bounds, or into a command error.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "HeaderPattern.h"
#include "MessageFramer.h"
#include "ProgramMessage.h"

namespace {

constexpr size_t kLimit = 512;

bool InCapitals(const std::string& text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') return false;
    }
    return true;
}

void CheckMessage(const std::string& text) {
    const scpi::ProgramMessage message = scpi::ParseProgramMessage(text);
    if (message.fault) FUZZ_CHECK(message.fault->code <= -100 && message.fault->code > -200);
    static const scpi::HeaderPattern marker("CALCulate:MARKer#[:STATe]", 4);
    for (const scpi::ProgramUnit& unit : message.units) {
        FUZZ_CHECK(!unit.header.empty());
        FUZZ_CHECK(!unit.common || unit.header.size() == 1);
        for (const scpi::Mnemonic& mnemonic : unit.header) {
            FUZZ_CHECK(!mnemonic.name.empty() && mnemonic.name.size() <= scpi::kMaxMnemonicLength);
            FUZZ_CHECK(InCapitals(mnemonic.name));
        }
        if (const auto match = marker.Match(unit.header)) {
            FUZZ_CHECK(match->suffixInRange == (match->suffix >= 1 && match->suffix <= 4));
        }
        for (const scpi::Parameter& parameter : unit.parameters) {
            if (parameter.kind == scpi::Parameter::Kind::Numeric) {
                FUZZ_CHECK(std::isfinite(parameter.number));
                FUZZ_CHECK(InCapitals(parameter.unit));
            }
            if (parameter.kind == scpi::Parameter::Kind::Character) {
                FUZZ_CHECK(InCapitals(parameter.text));
            }
            if (parameter.kind != scpi::Parameter::Kind::String &&
                parameter.kind != scpi::Parameter::Kind::Block) {
                FUZZ_CHECK(parameter.text.size() <= text.size());
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    scpi::MessageFramer whole(kLimit);
    std::vector<scpi::FramedMessage> all;
    whole.Feed(bytes, all);
    FUZZ_CHECK(whole.Pending() <= kLimit);

    // Reads of any size cut the same messages: here, sizes taken from the bytes themselves.
    scpi::MessageFramer pieces(kLimit);
    std::vector<scpi::FramedMessage> cut;
    for (size_t at = 0; at < size;) {
        const size_t length = 1 + (data[at] % 7);
        pieces.Feed(bytes.substr(at, length), cut);
        FUZZ_CHECK(pieces.Pending() <= kLimit);
        at += length;
    }
    FUZZ_CHECK(all.size() == cut.size());
    for (size_t k = 0; k < all.size(); ++k) {
        FUZZ_CHECK(all[k].text == cut[k].text && all[k].overlong == cut[k].overlong);
        FUZZ_CHECK(all[k].text.size() <= kLimit);
        FUZZ_CHECK(!all[k].overlong || all[k].text.empty());
        CheckMessage(all[k].text);
    }
    // What the framer holds back is a message too, once it ends.
    CheckMessage(std::string(bytes));
    return 0;
}
