#include "engine/platform/storage/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <system_error>

#include "engine/base/device.h"
#include "engine/base/log.h"

namespace Engine {
namespace {

std::optional<std::filesystem::path>& CurrentRootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::function<void()>& ChangeObserver() {
    static std::function<void()> observer;
    return observer;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

void Warn(std::string_view what, const std::filesystem::path& path, const std::string& why) {
    Log::Warning(std::string(what) + " " + path.string() + ": " + why);
}

// Writes every byte, going on after interrupted or partial writes.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens the file with `flags` added to write-only and create, writes the parts, flushes them to the
// disk when asked and closes it. Returns what went wrong, or nothing.
std::string WriteParts(const std::filesystem::path& path, int flags,
                       std::initializer_list<std::string_view> parts, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0) return ErrnoText();
    std::string error;
    for (std::string_view part : parts) {
        if (error.empty() && !WriteAll(fd, part)) error = ErrnoText();
    }
    if (error.empty() && sync && ::fsync(fd) != 0) error = ErrnoText();
    if (::close(fd) != 0 && error.empty()) error = ErrnoText();
    return error;
}

// Makes a finished rename durable; a folder that cannot be synced is no reason to fail the save.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Device::Current().Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

bool DataFolder::IsSafeName(std::string_view name) const {
    const std::filesystem::path path(name);
    bool safe = !name.empty() && path.is_relative();
    for (const auto& part : path)
        safe = safe && part != "..";
    if (!safe) Log::Warning("Refused a data file name outside the data folder: " + std::string(name));
    return safe;
}

bool DataFolder::Exists(std::string_view name) const {
    std::error_code ec;
    return IsSafeName(name) && std::filesystem::exists(PathOf(name), ec);
}

std::optional<std::string> DataFolder::ReadFirstLine(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    if (in.bad()) {
        Warn("Could not read", PathOf(name), "read error");
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadBytes(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Warn("Could not read", PathOf(name), "read error");
        return std::nullopt;
    }
    return bytes;
}

bool DataFolder::WriteLine(std::string_view name, std::string_view line) {
    return WriteAtomically(name, line, "\n");
}

bool DataFolder::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    return WriteAtomically(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                           {});
}

bool DataFolder::WriteAtomically(std::string_view name, std::string_view first, std::string_view second) {
    if (!IsSafeName(name)) return false;
    const std::filesystem::path target = PathOf(name);
    if (!EnsureFolder(target.parent_path())) return false;
    std::filesystem::path temp = target;
    temp += ".tmp";
    std::string error = WriteParts(temp, O_TRUNC, {first, second}, /*sync=*/true);
    if (error.empty() && std::rename(temp.c_str(), target.c_str()) != 0) error = ErrnoText();
    if (!error.empty()) {
        Warn("Could not write", target, error);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    Changed();
    return true;
}

bool DataFolder::AppendLine(std::string_view name, std::string_view line) {
    if (!IsSafeName(name)) return false;
    const std::filesystem::path target = PathOf(name);
    if (!EnsureFolder(target.parent_path())) return false;
    const std::string error = WriteParts(target, O_APPEND, {line, "\n"}, /*sync=*/false);
    if (!error.empty()) {
        Warn("Could not append to", target, error);
        return false;
    }
    Changed();
    return true;
}

bool DataFolder::CreateDirectory(std::string_view name) {
    if (name.empty()) return EnsureFolder(root_);
    return IsSafeName(name) && EnsureFolder(PathOf(name));
}

bool DataFolder::EnsureFolder(const std::filesystem::path& folder) const {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Warn("Could not create the folder", folder, ec.message());
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> DataFolder::MoveAside(std::string_view name, std::string_view tag) {
    if (!IsSafeName(name)) return std::nullopt;
    const std::filesystem::path from = PathOf(name);
    const std::string base = from.string() + "." + std::string(tag) + "-" + UtcStamp();
    std::filesystem::path to = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(to, ec); ++n)
        to = base + "-" + std::to_string(n);
    std::filesystem::rename(from, to, ec);
    if (ec) {
        Warn("Could not move aside", from, ec.message());
        return std::nullopt;
    }
    Changed();
    return to;
}

void DataFolder::SetChangeObserver(std::function<void()> observer) {
    ChangeObserver() = std::move(observer);
}

void DataFolder::Changed() {
    if (ChangeObserver()) ChangeObserver()();
}

DataFolder DataFolder::Current() {
    return DataFolder(CurrentRootOverride().value_or(DefaultRoot()));
}

void DataFolder::SetCurrentRoot(std::filesystem::path root) {
    CurrentRootOverride() = root.empty() ? std::nullopt : std::optional(std::move(root));
}

std::filesystem::path DataFolder::DefaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "dravik";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "dravik";
    return std::filesystem::path(".dravik");
}

}  // namespace Engine
