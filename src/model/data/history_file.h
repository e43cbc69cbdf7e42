#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/storage/text_rope.h"
#include "records/game_history.h"

namespace DravikGame {

// The file of the game history, which has no size limit. It is read game by game, so that a game
// that cannot be used costs only itself, and written from the text of each game, made once: a save
// of a long history only puts the known pieces together. A game's text is made when it joins the
// list (or taken from the file it was read from), so a game in the history is not changed once it is
// there; a changed game is a new record that replaces the old one.
class HistoryFile {
public:
    struct Loaded {
        std::shared_ptr<DravikModel::GameHistorySaveContainer> history;  // null when the text holds none
        std::string error;                 // why the text is not a history; "" when it is, or is empty
        std::vector<std::string> skipped;  // each game left out, with why
        std::vector<std::string> ignored;  // numbers that were out of range
        std::vector<std::string> reviewsDropped;  // each game kept without its review, with why
    };

    // Reads the text and remembers it as the file's content.
    Loaded Read(std::string_view text);

    // The list differs from the one the file was last read or made from.
    bool Changed(const DravikModel::GameHistorySaveContainer& history) const;
    // The file's text for the list, remembered as the file's content.
    Engine::TextRope Text(const DravikModel::GameHistorySaveContainer& history);
    // The file's content is not known any more (a save of it failed): the next Changed is true.
    void Forget() { known_ = false; }

    // Games a chunk of the text holds: appending a game rewrites only the last chunk's text.
    static constexpr std::size_t CHUNK_GAMES = 1024;

private:
    using Game = std::shared_ptr<DravikModel::GameHistorySave>;
    // A run of games and their texts, one after the other with commas between.
    struct Chunk {
        std::vector<Game> games;
        std::vector<std::size_t> ends;  // where each game's text ends
        Engine::TextRope::Piece text;

        std::string_view GameText(std::size_t i) const;
    };
    using ChunkRef = std::shared_ptr<const Chunk>;
    class ChunkBuilder;

    std::vector<ChunkRef> chunks_;
    bool known_ = false;
};

}  // namespace DravikGame
