// The kernels' wide and plain forms give the same bytes, so a seed gives the same measurements on
// a processor with AVX-512 and on one without. Where the processor has no wide form, both runs
// take the plain one.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "SpawnedProgram.h"

namespace {

class KernelForms : public ScratchFolderTest {
protected:
    KernelForms() : ScratchFolderTest("kernel_forms") {}

    ProgramRun Measure(const EnvironmentChanges& environment) {
        return RunProgram(KERNEL_BYTES_PROGRAM, {}, m_dir, environment);
    }
};

// A full-band fast sweep's levels; the program makes one in each of its two scenarios.
constexpr size_t kFullBandBytes = 100125 * sizeof(double);

TEST_F(KernelForms, WideAndPlainGiveTheSameBytes) {
    const ProgramRun wide = Measure({{"XEMBA_SIM_KERNELS", std::nullopt}});
    const ProgramRun plain = Measure({{"XEMBA_SIM_KERNELS", "plain"}});
    ASSERT_EQ(wide.status, 0) << wide.err;
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_GT(wide.out.size(), 2 * kFullBandBytes);
    ASSERT_EQ(wide.out.size(), plain.out.size());
    // The first byte that differs, rather than two megabytes of output.
    size_t first = 0;
    while (first < wide.out.size() && wide.out[first] == plain.out[first]) {
        ++first;
    }
    EXPECT_EQ(first, wide.out.size()) << "the forms differ from byte " << first;
}

TEST_F(KernelForms, EachFormGivesTheSameBytesOnEveryRun) {
    for (const char* form : {"wide", "plain"}) {
        const EnvironmentChanges environment = {
            {"XEMBA_SIM_KERNELS", std::string_view(form) == "plain"
                                      ? std::optional<std::string>("plain")
                                      : std::nullopt}};
        const ProgramRun first = Measure(environment);
        const ProgramRun second = Measure(environment);
        ASSERT_EQ(first.status, 0) << form << ": " << first.err;
        EXPECT_TRUE(first.out == second.out) << form;
    }
}

// Another seed changes the bytes: the comparisons above see the measurements themselves.
TEST_F(KernelForms, AnotherSeedGivesOtherBytes) {
    const ProgramRun one = Measure({{"XEMBA_SIM_SEED", "1"}});
    const ProgramRun two = Measure({{"XEMBA_SIM_SEED", "2"}});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(one.out.size(), two.out.size());
    EXPECT_FALSE(one.out == two.out);
}

}  // namespace
