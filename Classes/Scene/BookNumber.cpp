#include "Scene/BookNumber.h"

#include <cstdlib>

int bookNumberIn(const std::string& name, const char* digits) {
    const size_t at = name.find_first_of(digits);
    if (at == std::string::npos) return -1;
    return static_cast<int>(std::strtod(name.c_str() + at, nullptr));
}
