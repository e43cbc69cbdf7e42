#pragma once

#include <string_view>

namespace DravikCore {

// The built-in opening book, in opening_book_data.cpp, which the dravik-book tool writes: the
// book's last ply and its values in OpeningBook's text form.
extern const int OPENING_BOOK_PLY;
std::string_view OpeningBookValues();

}  // namespace DravikCore
