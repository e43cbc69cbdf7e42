#include "model/data/history_file.h"

#include "model/data/record_checks.h"
#include "model/json/record_json.h"

namespace DravikGame {
namespace {

using DravikModel::JsonPull;

const Engine::TextRope::Piece& Comma() {
    static const Engine::TextRope::Piece comma = std::make_shared<const std::string>(",");
    return comma;
}

Engine::TextRope::Piece GameText(const DravikModel::GameHistorySave* game) {
    return std::make_shared<const std::string>(game ? DravikModel::ToJson(*game)
                                                    : DravikModel::ToJson(DravikModel::GameHistorySave{}));
}

}  // namespace

HistoryFile::Loaded HistoryFile::Read(std::string_view text) {
    Loaded loaded;
    entries_.clear();
    known_ = false;
    text = DravikModel::WithoutByteOrderMark(text);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return loaded;

    JsonPull in(text);
    if (in.Peek() != JsonPull::Kind::Object) {
        loaded.error = in.Skip() && in.AtEnd() ? "expected a JSON object" : "not JSON";
        return loaded;
    }
    auto history = std::make_shared<DravikModel::GameHistorySaveContainer>();
    std::vector<Entry> entries;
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
            history->GameHistory.clear();
            entries.clear();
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
                if (in.Failed()) break;
                std::string problem = notes.error.empty() ? ImpossibleGame(*game) : notes.error;
                if (!problem.empty()) {
                    if (notes.error.empty()) problem = path.ToString() + ": " + problem;
                    loaded.skipped.push_back(std::move(problem));
                    continue;
                }
                // A game read as it was written keeps its text; one with ignored numbers is written anew.
                Engine::TextRope::Piece piece;
                if (notes.ignored.empty())
                    piece = std::make_shared<const std::string>(text.substr(start, in.Position() - start));
                loaded.ignored.insert(loaded.ignored.end(), notes.ignored.begin(), notes.ignored.end());
                history->GameHistory.push_back(game);
                entries.push_back({std::move(game), std::move(piece)});
            }
        }
    }
    if (in.Failed() || !in.AtEnd()) {
        loaded.error = "not JSON";
        loaded.skipped.clear();
    }
    if (!loaded.error.empty()) return loaded;
    loaded.history = std::move(history);
    entries_ = std::move(entries);
    known_ = loaded.skipped.empty();
    return loaded;
}

bool HistoryFile::Changed(const DravikModel::GameHistorySaveContainer& history) const {
    if (!known_ || history.GameHistory.size() != entries_.size()) return true;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (history.GameHistory[i] != entries_[i].game) return true;
    return false;
}

Engine::TextRope HistoryFile::Text(const DravikModel::GameHistorySaveContainer& history) {
    // Games are matched by position first; after a removal, by identity.
    std::unordered_map<const DravikModel::GameHistorySave*, Engine::TextRope::Piece> byGame;
    const auto known = [&](std::size_t i, const Game& game) -> Engine::TextRope::Piece {
        if (i < entries_.size() && entries_[i].game == game) return entries_[i].text;
        if (byGame.empty())
            for (const Entry& entry : entries_)
                if (entry.game && entry.text) byGame.emplace(entry.game.get(), entry.text);
        const auto found = byGame.find(game.get());
        return found != byGame.end() ? found->second : nullptr;
    };
    std::vector<Entry> entries;
    entries.reserve(history.GameHistory.size());
    Engine::TextRope text(std::string("{\"gh\":["));
    for (std::size_t i = 0; i < history.GameHistory.size(); ++i) {
        const Game& game = history.GameHistory[i];
        Engine::TextRope::Piece piece = game ? known(i, game) : nullptr;
        if (!piece) piece = GameText(game.get());
        if (i > 0) text.Append(Comma());
        text.Append(piece);
        entries.push_back({game, std::move(piece)});
    }
    text.Append(std::string("]}\n"));
    entries_ = std::move(entries);
    known_ = true;
    return text;
}

}  // namespace DravikGame
