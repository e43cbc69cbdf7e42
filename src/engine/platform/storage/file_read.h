#pragma once

#include <filesystem>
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

// Reads a whole file without ever blocking: a FIFO with no writer would hold an ordinary open, so the
// file is opened without waiting and only a regular file is read.
FileRead ReadFileAt(const std::filesystem::path& path);

}  // namespace Engine
