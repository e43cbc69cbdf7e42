/*
 * Keeps log messages for tests and reads and writes stored files below DRAVIK_TESTS_DIR. A capture
 * registers one sink that appends every message it gets to its own list, which the searches then
 * scan. WriteTestFile adds a newline and ReadTestFile strips trailing line breaks, so a text
 * without its own comes back unchanged.
 */
#include "support/test_support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace DravikTest {

LogCapture::LogCapture() {
    Engine::Log::SetConsoleEnabled(false);
    // The sink holds this object's address, so the destructor must remove it before lines_ goes.
    sinkId_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Engine::Log::RemoveSink(sinkId_);
    Engine::Log::SetConsoleEnabled(true);
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

int LogCapture::Count(const std::string& text) const {
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

std::string ReadTestFile(const std::string& relativePath) {
    std::ifstream in(std::string(DRAVIK_TESTS_DIR) + "/" + relativePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

bool UpdatingGoldenFiles() {
    return std::getenv("DRAVIK_UPDATE_GOLDEN") != nullptr;
}

void WriteTestFile(const std::string& relativePath, const std::string& text) {
    std::ofstream(std::string(DRAVIK_TESTS_DIR) + "/" + relativePath, std::ios::binary) << text << '\n';
}

}  // namespace DravikTest
