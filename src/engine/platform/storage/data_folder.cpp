/*
 * Reads, writes, appends to and sets aside files below one root folder, by relative name. Names
 * are checked before use; the work then goes through the FileOps helpers or straight to the file
 * system, and failures become logged warnings and empty or false results. The whole-file writers
 * end in WriteAtomically, and a successful write, append or set-aside ends by telling one
 * process-wide observer. That observer and the root override are function-local statics without a
 * lock.
 */
#include "engine/platform/storage/data_folder.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/platform/storage/file_ops.h"

namespace Engine {
namespace {

// Empty means no override, and Current then falls back to DefaultRoot.
std::optional<std::filesystem::path>& CurrentRootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::function<void()>& ChangeObserver() {
    static std::function<void()> observer;
    return observer;
}

void Warn(std::string_view what, const std::filesystem::path& path, const std::string& why) {
    Log::Warning(std::string(what) + " " + path.string() + ": " + why);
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

// Judges the text of the name alone, without touching the disk. A ".." part is refused even where
// the path would come back inside: "a/../b" fails, while "a/..b" passes.
bool DataFolder::StaysInside(std::string_view name) {
    const std::filesystem::path path(name);
    bool safe = !name.empty() && path.is_relative();
    for (const auto& part : path)
        safe = safe && part != "..";
    return safe;
}

bool DataFolder::IsSafeName(std::string_view name) const {
    const bool safe = StaysInside(name);
    if (!safe) Log::Warning("Refused a data file name outside the data folder: " + std::string(name));
    return safe;
}

// Writers need the target, since a rename over a link would replace the link itself with a plain
// file.
std::filesystem::path DataFolder::TargetOf(std::string_view name) const {
    return FileOps::ResolveLinks(PathOf(name));
}

bool DataFolder::Exists(std::string_view name) const {
    // The error_code overload keeps exists from throwing; a lookup that fails counts as absent.
    std::error_code ec;
    return IsSafeName(name) && std::filesystem::exists(PathOf(name), ec);
}

FileRead DataFolder::Read(std::string_view name) const {
    if (!IsSafeName(name)) return {FileRead::Status::Unreadable, {}, "the name leaves the data folder"};
    return FileOps::ReadFile(PathOf(name));
}

std::optional<std::string> DataFolder::ReadFirstLine(std::string_view name) const {
    FileRead read = Read(name);
    // A missing file is an ordinary outcome and stays silent; only an unreadable one is logged.
    if (read.status == FileRead::Status::Unreadable) Warn("Could not read", PathOf(name), read.error);
    if (read.status != FileRead::Status::Read) return std::nullopt;
    std::string& line = read.bytes;
    // "ab\r\ncd" is cut to "ab\r" here and to "ab" below. Without a line break the whole file is
    // the line.
    if (const auto end = line.find('\n'); end != std::string::npos) line.resize(end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return std::move(line);
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadBytes(std::string_view name) const {
    const FileRead read = Read(name);
    if (read.status == FileRead::Status::Unreadable) Warn("Could not read", PathOf(name), read.error);
    if (read.status != FileRead::Status::Read) return std::nullopt;
    return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

bool DataFolder::WriteLine(std::string_view name, std::string_view line) {
    TextRope text{std::string(line)};
    text.Append(std::string("\n"));
    return WriteAtomically(name, text);
}

bool DataFolder::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    return WriteAtomically(name, TextRope(std::string(bytes.begin(), bytes.end())));
}

bool DataFolder::WriteAtomically(std::string_view name, const TextRope& text) {
    if (!IsSafeName(name)) return false;
    const std::filesystem::path target = TargetOf(name);
    if (!EnsureFolder(target.parent_path())) return false;
    // Beside the resolved target, the temporary file is on the same file system, which rename
    // needs to replace the file in one step.
    std::filesystem::path temp = target;
    temp += ".tmp-" + FileOps::UniqueTag();
    std::string error = FileOps::WriteNewFile(temp, text);
    if (error.empty()) {
        error = FileOps::Rename(temp, target);
        // WriteNewFile removes its own file when it fails, so only a failed rename leaves one to
        // remove here.
        if (!error.empty()) ::unlink(temp.c_str());
    }
    if (!error.empty()) {
        Warn("Could not write", PathOf(name), error);
        return false;
    }
    // The new content is in place; a folder that cannot be synced is no reason to report a failure.
    FileOps::SyncFolder(target.parent_path());
    Changed();
    return true;
}

bool DataFolder::AppendLine(std::string_view name, std::string_view line) {
    if (!IsSafeName(name)) return false;
    const std::filesystem::path target = PathOf(name);
    if (!EnsureFolder(target.parent_path())) return false;
    const std::string text = std::string(line) + "\n";
    // O_APPEND puts each write at the current end of the file. The open follows a link by itself,
    // so PathOf is enough here. O_NONBLOCK keeps it from waiting on a FIFO that nobody reads.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    std::string error = fd < 0 ? FileOps::ErrorText(errno) : std::string();
    // A write may take only part of the text: if 4 of 10 bytes are taken, the next round writes
    // the last 6. An interrupted call took nothing and is repeated.
    for (std::string_view rest = text; error.empty() && !rest.empty();) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) error = FileOps::ErrorText(errno);
        else rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // close can still report a write error, but an earlier error is the one to keep.
    if (fd >= 0 && ::close(fd) != 0 && error.empty()) error = FileOps::ErrorText(errno);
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
    // The return value is false for a folder that exists already as well, so ec alone decides.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Warn("Could not create the folder", folder, ec.message());
        return false;
    }
    return true;
}

// Tries "save.dat.corrupt-<stamp>", then the same with "-1", "-2" and so on until a name is free.
// symlink_status does not follow links, so a dangling link counts as taken.
std::optional<std::filesystem::path> DataFolder::FreeAsideName(std::string_view name, std::string_view tag) const {
    const std::string base = PathOf(name).string() + "." + std::string(tag) + "-" + UtcStamp();
    std::filesystem::path to = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(to, ec)); ++n)
        to = base + "-" + std::to_string(n);
    return to;
}

std::optional<std::filesystem::path> DataFolder::MoveAside(std::string_view name, std::string_view tag) {
    if (!IsSafeName(name)) return std::nullopt;
    const std::filesystem::path from = PathOf(name);
    std::error_code ec;
    // Renaming a link would move only the link and leave the data at its target, so the content is
    // copied and the name stays in use.
    if (std::filesystem::is_symlink(from, ec)) return CopyAside(name, tag);
    const auto to = FreeAsideName(name, tag);
    std::filesystem::rename(from, *to, ec);
    if (ec) {
        Warn("Could not move aside", from, ec.message());
        return std::nullopt;
    }
    Changed();
    return to;
}

std::optional<std::filesystem::path> DataFolder::CopyAside(std::string_view name, std::string_view tag) {
    if (!IsSafeName(name)) return std::nullopt;
    const FileRead read = Read(name);
    if (read.status != FileRead::Status::Read) {
        Warn("Could not copy aside", PathOf(name), read.status == FileRead::Status::Missing ? "missing" : read.error);
        return std::nullopt;
    }
    const auto to = FreeAsideName(name, tag);
    // WriteNewFile refuses an existing file, so a name taken since FreeAsideName looked gives a
    // failure and not an overwrite.
    const std::string error = FileOps::WriteNewFile(*to, TextRope(read.bytes));
    if (!error.empty()) {
        Warn("Could not copy aside", PathOf(name), error);
        return std::nullopt;
    }
    Changed();
    return to;
}

void DataFolder::SetChangeObserver(std::function<void()> observer) {
    ChangeObserver() = std::move(observer);
}

// Runs the observer on the caller's thread. Commit leaves this call out because it may run on the
// writer thread; CommitWriter::Submit makes it when it commits at once.
void DataFolder::Changed() {
    if (ChangeObserver()) ChangeObserver()();
}

DataFolder DataFolder::Current() {
    // Each call builds a new object, so a later SetCurrentRoot does not move a folder already
    // handed out.
    return DataFolder(CurrentRootOverride().value_or(DefaultRoot()));
}

void DataFolder::SetCurrentRoot(std::filesystem::path root) {
    CurrentRootOverride() = root.empty() ? std::nullopt : std::optional(std::move(root));
}

std::filesystem::path DataFolder::DefaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, and so is an empty one, since an empty path is not
    // absolute. Without HOME too, the folder is ".dravik" in the working directory.
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "dravik";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "dravik";
    return std::filesystem::path(".dravik");
}

}  // namespace Engine
