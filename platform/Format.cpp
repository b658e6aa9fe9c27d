/*
 * Measures the text with one vsnprintf pass and writes it with a second, while a scope object
 * holds the calling thread in the C locale and then restores its previous one.
 */
#include "Format.h"

#include <locale.h>

#include <clocale>
#include <cstdio>

namespace {

// Switches this thread to the C locale for the lifetime of the object.
class CLocaleScope {
public:
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        return c;
    }
    locale_t m_previous;
};

}  // namespace

std::string FormatV(const char* format, va_list args) {
    CLocaleScope c;
    va_list measure;
    // Measuring uses up its va_list, so it gets a copy and args stays fresh for the writing pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    // The extra one is for the terminator: "315" has length 3 and needs 4.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    return text;
}
