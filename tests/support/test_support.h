#pragma once

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace DravikTest {

// Collects the engine log while it lives and keeps the console quiet.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_;
};

// The text of a file below the tests' source folder ("model/golden/coord.json"), without a trailing line
// break.
std::string ReadTestFile(const std::string& relativePath);

// Golden files are rewritten from the current output when DRAVIK_UPDATE_GOLDEN is set; review the
// difference before committing it.
bool UpdatingGoldenFiles();
void WriteTestFile(const std::string& relativePath, const std::string& text);

}  // namespace DravikTest
