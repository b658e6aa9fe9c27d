// A failed allocation that knows what it was for; the command dispatcher shows its text.
#ifndef SWEEPDEMO_PLATFORM_ALLOCATIONFAILURE_H
#define SWEEPDEMO_PLATFORM_ALLOCATIONFAILURE_H

#include <new>
#include <string>

class AllocationFailure : public std::bad_alloc {
public:
    explicit AllocationFailure(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

#endif
