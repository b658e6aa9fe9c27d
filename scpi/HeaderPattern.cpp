/*
 * Turns a pattern into a list of nodes once, then compares headers with it by recursion, one node
 * at a time. Names are compared exactly with the capitals stored here, so a header's mnemonics
 * must already be in capitals.
 */
#include "HeaderPattern.h"

namespace scpi {

HeaderPattern::HeaderPattern(std::string_view pattern, int maxSuffix) : m_maxSuffix(maxSuffix) {
    if (!pattern.empty() && pattern.front() == '*') {
        m_common = true;
        pattern.remove_prefix(1);
    }
    Node node;
    // Ends the node read so far; "[" before ":" keeps the next node optional.
    const auto finish = [&] {
        if (node.longForm.empty()) return;
        m_nodes.push_back(node);
        node = Node();
    };
    for (const char c : pattern) {
        if (c == ':') {
            finish();
        } else if (c == '[') {
            finish();
            node.optional = true;
        } else if (c == ']') {
            finish();
        } else if (c == '#') {
            node.suffix = true;
        } else {
            const bool small = c >= 'a' && c <= 'z';
            node.longForm += small ? static_cast<char>(c - 'a' + 'A') : c;
            if (!small) node.shortForm += c;
        }
    }
    finish();
}

bool HeaderPattern::MatchFrom(size_t node, size_t mnemonic, const std::vector<Mnemonic>& header,
                              HeaderMatch& match) const {
    // Both must end together: a header with mnemonics left over does not match.
    if (node == m_nodes.size()) return mnemonic == header.size();
    const Node& n = m_nodes[node];
    if (mnemonic < header.size()) {
        const Mnemonic& m = header[mnemonic];
        const bool named = m.name == n.longForm || m.name == n.shortForm;
        // A number on a node without # rules the node out, so FREQ2 does not match FREQuency.
        if (named && (n.suffix || !m.suffix)) {
            // Worked on as a copy, so that a branch that fails further on leaves no suffix behind
            // in the match.
            HeaderMatch attempt = match;
            if (n.suffix && m.suffix) {
                attempt.suffix = *m.suffix;
                attempt.suffixInRange = *m.suffix >= 1 && *m.suffix <= m_maxSuffix;
            }
            if (MatchFrom(node + 1, mnemonic + 1, header, attempt)) {
                match = attempt;
                return true;
            }
        }
    }
    // Leaves the node out and tries the same mnemonic on the next: FREQ:CENT passes over [SENSe]
    // this way.
    return n.optional && MatchFrom(node + 1, mnemonic, header, match);
}

std::optional<HeaderMatch> HeaderPattern::Match(const std::vector<Mnemonic>& header) const {
    HeaderMatch match;
    if (MatchFrom(0, 0, header, match)) return match;
    return std::nullopt;
}

}  // namespace scpi
