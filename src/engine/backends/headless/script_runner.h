#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/object/math.h"

namespace Engine {

class World;
class HeadlessPlatform;

// Runs a headless script, one command per line (points are reference units from the top-left
// corner of the canvas):
//   frames N | wait SECONDS | tap X Y | hover X Y | drag X1 Y1 X2 Y2 SECONDS | press NAME | press TYPE/NAME |
//   key NAME | focus lost|gained | screen WIDTH HEIGHT | quit | screenshot FILE | state
// Blank lines and lines starting with # are skipped. `state` prints one JSON line with what the
// state writers add (the app adds its windows, later the game its board) and the log lines,
// sounds, analytics events and HTTP requests since the previous `state`.
class ScriptRunner {
public:
    using Json = Engine::Json;
    using StateWriter = std::function<void(Json&)>;

    ScriptRunner(World& world, HeadlessPlatform& platform, std::ostream& out);

    void AddStateWriter(StateWriter writer) { writers_.push_back(std::move(writer)); }
    // Events the analytics sink reported; they go out with the next state.
    void RecordAnalytics(Json event) { analytics_.push_back(std::move(event)); }

    // Reads and runs lines until the input ends or the script quits: 0, or 2 after a line that is
    // not a command (the message goes to `err`).
    int Run(std::istream& in, std::ostream& err);
    // Runs one line; false with `error` set when it is not a command.
    bool Execute(const std::string& line, std::string& error);
    bool Quit() const { return quit_; }

private:
    void Frames(int count);
    Vector2 ToCanvas(float x, float y) const;
    bool Press(const std::string& target, std::string& error);
    void WriteState();

    World& world_;
    HeadlessPlatform& platform_;
    std::ostream& out_;
    std::vector<StateWriter> writers_;
    Json analytics_ = Json::array();
    bool quit_ = false;
};

}  // namespace Engine
