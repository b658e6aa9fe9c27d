// Parameter rows that carry a name: gtest shows a failing row by that name instead of its bytes.
// A test file brings this into the namespace of its rows with `using rows::PrintTo;`.
#ifndef SWEEPDEMO_TESTS_NAMEDROW_H
#define SWEEPDEMO_TESTS_NAMEDROW_H

#include <ostream>

namespace rows {

template <class Row>
requires requires(const Row& row, std::ostream& os) {
    os << row.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace rows

#endif
