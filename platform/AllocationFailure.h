// A failed allocation that knows what it was for; the command dispatcher shows its text.
#ifndef SWEEPDEMO_PLATFORM_ALLOCATIONFAILURE_H
#define SWEEPDEMO_PLATFORM_ALLOCATIONFAILURE_H

#include <new>
#include <string>

class AllocationFailure : public std::bad_alloc {
public:
    explicit AllocationFailure(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

#endif
