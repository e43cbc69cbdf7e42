/*
 * Turns the text of the game history into records and the records back into text, keeping the JSON
 * of known games in chunks so that it need not be made again. Read fills chunks_ through
 * ChunkBuilder, game by game; Text takes whole chunks or single game texts from chunks_, has
 * ToJson write the rest, and leaves the new set there for the next call. Changed and Text
 * recognize games by pointer, not by content. known_ says whether chunks_ stands for the file's
 * content; while it is false, Changed reports a difference without looking.
 */
#include "model/data/history_file.h"

#include <optional>

#include "model/data/record_checks.h"
#include "model/json/record_json.h"

namespace DravikGame {

using DravikModel::JsonPull;

// ends[i] is the offset just past game i, where the comma stands, so the next game begins one
// further. For the texts abc and de the chunk text is abc,de with ends 3 and 6: game 1 starts at 4
// and is 2 long. The view points into the chunk's text, which must outlive it.
std::string_view HistoryFile::Chunk::GameText(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : ends[i - 1] + 1;
    return std::string_view(*text).substr(start, ends[i] - start);
}

// Puts chunks together from game texts.
class HistoryFile::ChunkBuilder {
public:
    explicit ChunkBuilder(std::vector<ChunkRef>& out) : out_(out) {}
    // The last, partly filled chunk reaches out_ here, so the list is complete only once the
    // builder is gone; Read and Text let it go out of scope before they use the list.
    ~ChunkBuilder() { Flush(); }

    void Add(Game game, std::string_view text) {
        if (!text_.empty()) text_ += ',';
        text_ += text;
        games_.push_back(std::move(game));
        ends_.push_back(text_.size());
        if (games_.size() == CHUNK_GAMES) Flush();
    }
    void Flush() {
        // An empty chunk is never stored, which lets Text call games.front() without asking.
        if (games_.empty()) return;
        out_.push_back(std::make_shared<const Chunk>(
            Chunk{std::move(games_), std::move(ends_), std::make_shared<const std::string>(std::move(text_))}));
        // The moves leave these members with unspecified content, so they are cleared before the
        // next chunk is collected.
        games_.clear();
        ends_.clear();
        text_.clear();
    }

private:
    std::vector<ChunkRef>& out_;
    std::vector<Game> games_;
    std::vector<std::size_t> ends_;
    std::string text_;
};

HistoryFile::Loaded HistoryFile::Read(std::string_view text) {
    Loaded loaded;
    // The old state goes first, so that each early return below leaves no chunks and makes Changed
    // true.
    chunks_.clear();
    known_ = false;
    text = DravikModel::WithoutByteOrderMark(text);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return loaded;

    JsonPull in(text);
    if (in.Peek() != JsonPull::Kind::Object) {
        loaded.error = in.Skip() && in.AtEnd() ? "expected a JSON object" : "not JSON";
        return loaded;
    }
    auto history = std::make_shared<DravikModel::GameHistorySaveContainer>();
    std::vector<ChunkRef> chunks;
    const DravikModel::JsonPath listPath{nullptr, "gh"};
    in.EnterObject();
    std::string key;
    while (in.NextKey(key)) {
        if (key != "gh" || !loaded.error.empty()) {
            in.Skip();
        } else if (in.Peek() == JsonPull::Kind::Null) {
            in.ReadNull();
        } else if (in.Peek() != JsonPull::Kind::Array) {
            loaded.error = "gh: expected an array";
            in.Skip();
        } else {
            // When the key comes twice, the later array replaces the games of the earlier one.
            history->GameHistory.clear();
            chunks.clear();
            ChunkBuilder builder(chunks);
            in.EnterArray();
            for (std::size_t i = 0; in.NextElement(); ++i) {
                const DravikModel::JsonPath path{&listPath, nullptr, i};
                if (in.Peek() == JsonPull::Kind::Null) {
                    in.ReadNull();
                    loaded.skipped.push_back(path.ToString() + ": no game");
                    continue;
                }
                const std::size_t start = in.Position();
                auto game = std::make_shared<DravikModel::GameHistorySave>();
                DravikModel::JsonReadNotes notes;
                DravikModel::JsonReader::Read(in, *game, &path, notes);
                // Broken JSON ends the loop, and the check after it refuses the whole text,
                // whereas a notes.error costs just this game.
                if (in.Failed()) break;
                std::string problem = notes.error.empty() ? ImpossibleGame(*game) : notes.error;
                if (!problem.empty()) {
                    if (notes.error.empty()) problem = path.ToString() + ": " + problem;
                    loaded.skipped.push_back(std::move(problem));
                    continue;
                }
                const std::string unfit = DropUnfitReview(*game);
                if (!unfit.empty()) loaded.reviewsDropped.push_back(path.ToString() + ": " + unfit);
                // A game read as it was written keeps its text; one with ignored numbers or a dropped
                // review is written anew.
                if (notes.ignored.empty() && unfit.empty())
                    builder.Add(game, text.substr(start, in.Position() - start));
                else
                    builder.Add(game, DravikModel::ToJson(*game));
                loaded.ignored.insert(loaded.ignored.end(), notes.ignored.begin(), notes.ignored.end());
                history->GameHistory.push_back(std::move(game));
            }
        }
    }
    if (in.Failed() || !in.AtEnd()) {
        loaded.error = "not JSON";
        loaded.skipped.clear();
    }
    if (!loaded.error.empty()) return loaded;
    loaded.history = std::move(history);
    chunks_ = std::move(chunks);
    // Skipped games are in the file but not in chunks_, so Changed has to stay true until Text has
    // made a text without them.
    known_ = loaded.skipped.empty();
    return loaded;
}

// Walks the remembered games and the list side by side. With 3 remembered games and a list of 4
// that starts with them, i ends at 3, not 4, so the list has changed; with a list of 2, i reaches
// its size inside the loop.
bool HistoryFile::Changed(const DravikModel::GameHistorySaveContainer& history) const {
    if (!known_) return true;
    std::size_t i = 0;
    for (const ChunkRef& chunk : chunks_)
        for (const Game& game : chunk->games)
            if (i >= history.GameHistory.size() || history.GameHistory[i++] != game) return true;
    return i != history.GameHistory.size();
}

Engine::TextRope HistoryFile::Text(const DravikModel::GameHistorySaveContainer& history) {
    const auto& games = history.GameHistory;
    // Whole chunks are taken over where the list still holds their games in their order; other games
    // take their known text, found by identity, or are written anew.
    // The last chunk of the previous text when it is not full: the place for appended games.
    const Chunk* tail =
        !chunks_.empty() && chunks_.back()->games.size() < CHUNK_GAMES ? chunks_.back().get() : nullptr;
    std::unordered_map<const DravikModel::GameHistorySave*, const ChunkRef*> chunkStarting;
    // The tail is left out because taking it whole would close it, and appended games would start
    // another small chunk. Of 1500 games read from a file, the first 1024 are taken over as a
    // chunk, and the other 476 go through the builder again together with the new ones.
    for (const ChunkRef& chunk : chunks_)
        if (chunk.get() != tail && chunk->games.front()) chunkStarting.emplace(chunk->games.front().get(), &chunk);
    std::unordered_map<const DravikModel::GameHistorySave*, std::pair<const Chunk*, std::size_t>> known;
    const auto knownText = [&](const Game& game) -> std::optional<std::string_view> {
        // The index is built at the first lookup, so a list made up of whole chunks and the tail
        // does without it.
        if (known.empty())
            for (const ChunkRef& chunk : chunks_)
                for (std::size_t i = 0; i < chunk->games.size(); ++i)
                    known.emplace(chunk->games[i].get(), std::pair(chunk.get(), i));
        const auto found = known.find(game.get());
        if (found == known.end()) return std::nullopt;
        return found->second.first->GameText(found->second.second);
    };
    const auto matches = [&](const Chunk& chunk, std::size_t at) {
        // The caller's position is below games.size(), so the unsigned subtraction cannot wrap.
        if (games.size() - at < chunk.games.size()) return false;
        for (std::size_t i = 0; i < chunk.games.size(); ++i)
            if (games[at + i] != chunk.games[i]) return false;
        return true;
    };

    std::vector<ChunkRef> chunks;
    {
        ChunkBuilder builder(chunks);
        std::size_t tailAt = 0;
        for (std::size_t i = 0; i < games.size();) {
            if (games[i]) {
                const auto whole = chunkStarting.find(games[i].get());
                if (whole != chunkStarting.end() && matches(**whole->second, i)) {
                    // Games waiting in the builder come before this chunk in the list, so they are
                    // put out first to keep the order.
                    builder.Flush();
                    chunks.push_back(*whole->second);
                    i += (*whole->second)->games.size();
                    continue;
                }
            }
            const Game& game = games[i];
            // tailAt advances only on a match. With a tail of A, B, C and a list of A, C it stops
            // at B, and C gets its text through knownText instead.
            if (tail && tailAt < tail->games.size() && tail->games[tailAt] == game) {
                builder.Add(game, tail->GameText(tailAt++));
            } else if (const auto text = game ? knownText(game) : std::nullopt) {
                builder.Add(game, *text);
            } else {
                builder.Add(game, game ? DravikModel::ToJson(*game) : DravikModel::ToJson(DravikModel::GameHistorySave{}));
            }
            ++i;
        }
    }
    // A chunk's text has no comma at either end, so the commas between chunks are added here. An
    // empty list gives an empty array.
    Engine::TextRope text(std::string("{\"gh\":["));
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        if (c > 0) text.Append(std::string(","));
        text.Append(chunks[c]->text);
    }
    text.Append(std::string("]}\n"));
    // The lookups above point into the old chunks_, so it is replaced after their last use. known_
    // becomes true before anything is saved, which is why a failed save needs Forget.
    chunks_ = std::move(chunks);
    known_ = true;
    return text;
}

}  // namespace DravikGame
