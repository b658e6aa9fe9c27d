// The one exception wall: runs our code so that nothing it throws goes further. Whatever escapes
// is reported to the user, and the program goes on. Commands run behind it, and so does every
// Qt slot or event handler of ours, as no exception may reach Qt's event loop.
#ifndef SWEEPDEMO_PLATFORM_GUARDED_H
#define SWEEPDEMO_PLATFORM_GUARDED_H

#include <exception>
#include <new>
#include <utility>

#include "AllocationFailure.h"
#include "UserInterface.h"

// True when `work` returned normally.
template <class Work>
bool RunGuarded(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const AllocationFailure& e) {
        UserInterface::Current().ReportFailure(e.what());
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
