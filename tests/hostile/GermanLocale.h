// Switches the process to a German locale (decimal comma) for a test and back to "C" after it.
// Where de_DE.UTF-8 is not installed it is compiled into a temporary directory with localedef.
#ifndef SWEEPDEMO_TESTS_HOSTILE_GERMANLOCALE_H
#define SWEEPDEMO_TESTS_HOSTILE_GERMANLOCALE_H

#include <string>

class GermanLocale {
public:
    // Empty when the locale is active; otherwise why it could not be made.
    static std::string Activate();
    static void Deactivate();
};

#endif
