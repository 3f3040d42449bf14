/*
 * Finds a book's pack number in its button name, leaving server names to ServerBook.
 */
#include "Scene/BookNumber.h"

#include <cstdlib>

#include "Scene/ServerBook.h"

int bookNumberIn(const std::string& name, const char* digits) {
    const size_t at = name.find_first_of(digits);
    if (at == std::string::npos) return -1;
    // strtod also accepts exponents: "1e2.png" gives 100.
    return static_cast<int>(std::strtod(name.c_str() + at, nullptr));
}

int shelfBookPack(const std::string& name) {
    return ServerBook::isButtonName(name) ? ServerBook::packOf(name) : bookNumberIn(name, "123456");
}
