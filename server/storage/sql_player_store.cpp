/*
 * Turns player operations into prepared statements and their text rows back into typed values.
 * Each operation goes through Run, which borrows a pooled connection for one statement, so calls
 * from several threads run side by side until the connections run out. A missing row has a meaning
 * that depends on the operation: no upload yet, an unknown player or a refused change.
 */
#include "storage/sql_player_store.h"

#include <charconv>
#include <chrono>

namespace DravikServer {
namespace {

SqlValue TextOrNull(const std::optional<std::string>& text) {
    return text ? SqlValue(*text) : SqlValue();
}

template <class Int>
Int IntegerColumn(const SqlRow& row, std::size_t column) {
    Int value{};
    const auto& text = row.at(column);
    if (!text) throw StoreError("the database returned NULL where a number belongs");
    // The whole text must be a number that fits Int: 3000000000 is refused for a 32-bit value, and
    // 12x is refused because parsing stops before the end.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size())
        throw StoreError("the database returned a number out of range");
    return value;
}

std::string TextColumn(const SqlRow& row, std::size_t column) {
    return row.at(column).value_or("");
}

}  // namespace

SqlPlayerStore::SqlPlayerStore(std::vector<std::unique_ptr<SqlConnection>> connections)
    : pool_(std::move(connections)) {}

std::vector<SqlRow> SqlPlayerStore::Run(PlayerStatement statement, std::initializer_list<SqlValue> params) {
    // The lease returns the connection when this function exits, also by exception; the rows are
    // copies and do not need it afterwards.
    auto connection = pool_.Acquire();
    return connection->Run(statement, std::span<const SqlValue>(params.begin(), params.size()));
}

std::optional<StoredPlayer> SqlPlayerStore::LoadPlayer(std::int64_t uid) {
    const auto rows = Run(PlayerStatement::LoadPlayer, {uid});
    // The query skips rows without saved_at, so a player known only by the counters also ends
    // here.
    if (rows.empty()) return std::nullopt;
    const auto& row = rows.front();
    return StoredPlayer{TextColumn(row, 0), TextColumn(row, 1), TextColumn(row, 2), TextColumn(row, 3)};
}

void SqlPlayerStore::SavePlayer(std::int64_t uid, const PlayerUpload& upload) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    Run(PlayerStatement::SavePlayer,
        {uid, TextOrNull(upload.gdata), TextOrNull(upload.curgame), TextOrNull(upload.history),
         TextOrNull(upload.stats), upload.rating ? SqlValue(std::int64_t{*upload.rating}) : SqlValue(),
         std::int64_t{now.count()}});
}

std::int32_t SqlPlayerStore::ReadCounter(std::int64_t uid, Counter counter) {
    const auto rows = Run(ReadCounterStatement(counter), {uid});
    // Reading does not create the player; the starting value supplied here is the one the change
    // statement's insert starts from.
    return rows.empty() ? START_COUNTER_VALUE : IntegerColumn<std::int32_t>(rows.front(), 0);
}

std::optional<std::int32_t> SqlPlayerStore::ChangeCounter(std::int64_t uid, Counter counter,
                                                          std::int32_t delta) {
    const auto rows = Run(ChangeCounterStatement(counter), {uid, std::int64_t{delta}});
    if (rows.empty()) return std::nullopt;
    return IntegerColumn<std::int32_t>(rows.front(), 0);
}

std::vector<LeaderEntry> SqlPlayerStore::TopRatings(int count) {
    std::vector<LeaderEntry> leaders;
    for (const auto& row : Run(PlayerStatement::TopRatings, {std::int64_t{count}}))
        leaders.push_back({IntegerColumn<std::int64_t>(row, 0), IntegerColumn<std::int32_t>(row, 1)});
    return leaders;
}

void SqlPlayerStore::Ping() {
    // The returned row is ignored; a database that does not answer shows as the StoreError thrown
    // by Run.
    Run(PlayerStatement::Ping, {});
}

}  // namespace DravikServer
