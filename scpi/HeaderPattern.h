// A header of the command tree as SCPI-99 writes it, "[SENSe]:FREQuency:CENTer" or
// "CALCulate:MARKer#:X": each node's capitals are its short form and the whole its long form, a
// node in brackets may be left out, and # takes a numeric suffix (1 when none is given).
#ifndef SWEEPDEMO_SCPI_HEADERPATTERN_H
#define SWEEPDEMO_SCPI_HEADERPATTERN_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ProgramMessage.h"

namespace scpi {

struct HeaderMatch {
    int suffix = 1;
    bool suffixInRange = true;
};

class HeaderPattern {
public:
    // `maxSuffix` bounds the suffix of the node marked #.
    explicit HeaderPattern(std::string_view pattern, int maxSuffix = 1);

    // Whether the header's mnemonics name this node path; with its suffix.
    std::optional<HeaderMatch> Match(const std::vector<Mnemonic>& header) const;
    bool Common() const { return m_common; }

private:
    struct Node {
        std::string longForm;   // "FREQUENCY"
        std::string shortForm;  // "FREQ"
        bool optional = false;
        bool suffix = false;
    };
    bool MatchFrom(size_t node, size_t mnemonic, const std::vector<Mnemonic>& header,
                   HeaderMatch& match) const;

    std::vector<Node> m_nodes;
    bool m_common = false;
    int m_maxSuffix;
};

}  // namespace scpi

#endif
