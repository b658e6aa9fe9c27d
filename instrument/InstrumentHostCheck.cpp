// The check at start and the library's name, as the programs have them: from their instrument
// host, where the library is loaded.
#include <optional>
#include <string>

#include "InstrumentHost.h"
#include "InstrumentLibrary.h"
#include "InstrumentLost.h"

namespace {

using namespace xemba::host;

// The host's answer to a question; nothing when it could not answer.
std::optional<std::string> Ask(RequestKind kind, ReplyKind& answer, std::string& failure) {
    Request request;
    request.kind = kind;
    std::string text;
    try {
        const Reply reply = InstrumentHost::Get().Exchange(request, nullptr, 0,
                                                           {"the check of the library"}, &text);
        answer = reply.kind;
        return text;
    } catch (const InstrumentLost& lost) {
        failure = InstrumentHost::Get().Started()
                      ? "The instrument host could not load the instrument library; the "
                        "loader's message is above."
                      : std::string(lost.what());
        return std::nullopt;
    }
}

}  // namespace

std::string DescribeInstrumentLibrary() {
    // The name is asked for with every file written: asked once.
    static const std::string description = [] {
        ReplyKind answer{};
        std::string failure;
        return Ask(RequestKind::kDescribe, answer, failure)
            .value_or("no instrument library loaded");
    }();
    return description;
}

std::optional<std::string> CheckInstrumentLibrary() {
    ReplyKind answer{};
    std::string failure;
    const std::optional<std::string> text = Ask(RequestKind::kCheck, answer, failure);
    if (!text) return failure;
    // The name is taken from the host that was checked: a later one may be a new host after a
    // crash, started for nothing else.
    DescribeInstrumentLibrary();
    if (answer == ReplyKind::kNoText) return std::nullopt;
    return text;
}
