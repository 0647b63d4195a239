// A decimal number read whole: the form checked here, the number read by the C library's strtod
// or, on the web page, by the browser's Number().
#include "platform/services/decimal.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(double, vorlan_decimal, (const char* text), { return Number(UTF8ToString(text)); });
// clang-format on
#endif

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text is of the form both readers take whole and read alike.
bool decimalForm(const std::string& text) {
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

}  // namespace

std::optional<double> decimalNumber(const std::string& text) {
    if (!decimalForm(text)) return std::nullopt;
#ifdef __EMSCRIPTEN__
    return vorlan_decimal(text.c_str());
#else
    return std::strtod(text.c_str(), nullptr);
#endif
}
