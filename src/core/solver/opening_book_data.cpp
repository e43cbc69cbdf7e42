// Written by dravik-book; do not edit.
#include "core/solver/opening_book_data.h"

namespace DravikCore {

const int OPENING_BOOK_PLY = -1;

std::string_view OpeningBookValues() {
    return "";
}

}  // namespace DravikCore
