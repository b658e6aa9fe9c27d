// Runs our code from a Qt slot or event handler so that no exception reaches Qt's event loop:
// whatever escapes is reported to the user, and the program goes on.
#ifndef SWEEPDEMO_PLATFORM_QT_GUARDED_H
#define SWEEPDEMO_PLATFORM_QT_GUARDED_H

#include <exception>
#include <new>
#include <utility>

#include "UserInterface.h"

// True when `work` returned normally.
template <class Work>
bool RunGuarded(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::bad_alloc&) {
        UserInterface::Current().ReportFailure("Out of memory.");
    } catch (const std::exception& e) {
        UserInterface::Current().ReportFailure(e.what());
    } catch (...) {
        UserInterface::Current().ReportFailure("An unexpected error ended the operation.");
    }
    return false;
}

#endif
