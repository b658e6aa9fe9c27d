// Keeps the floating-point environment (rounding, exception masks and flags) as it was when the
// object was made, restoring it when the object goes: around every instrument call, so that a
// vendor library that unmasks floating-point exceptions cannot make a NaN level kill the program.
#ifndef SWEEPDEMO_PLATFORM_FLOATINGPOINTENVIRONMENT_H
#define SWEEPDEMO_PLATFORM_FLOATINGPOINTENVIRONMENT_H

#include <cfenv>

class SavedFloatingPointEnvironment {
public:
    SavedFloatingPointEnvironment() { std::fegetenv(&m_saved); }
    ~SavedFloatingPointEnvironment() { std::fesetenv(&m_saved); }
    SavedFloatingPointEnvironment(const SavedFloatingPointEnvironment&) = delete;
    SavedFloatingPointEnvironment& operator=(const SavedFloatingPointEnvironment&) = delete;

private:
    std::fenv_t m_saved{};
};

#endif
