#pragma once

#include <string>

namespace Engine {

// What reading a file found. A file that exists but cannot be read (no permission, an I/O error, not
// a regular file) is Unreadable: it is not a file with bad content, and must not be replaced.
struct FileRead {
    enum class Status { Missing, Read, Unreadable };
    Status status = Status::Missing;
    std::string bytes;  // the whole content, when read
    std::string error;  // why it could not be read
};

}  // namespace Engine
