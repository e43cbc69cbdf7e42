/*
 * Builds the SQL text that both kinds of database connection prepare and run, and maps a counter
 * to its read or change statement. The texts sit in one table, built on first use and indexed by
 * the enum value, where the connections look up text and parameter count. Player values stay as $n
 * placeholders, while column names and the uid type are joined into the text because a parameter
 * cannot stand for them.
 */
#include "storage/player_sql.h"

#include <array>

namespace DravikServer {
namespace {

std::string StartValue() {
    return std::to_string(START_COUNTER_VALUE);
}

std::string ReadCounterSql(std::string_view column) {
    return "SELECT " + std::string(column) + " FROM players WHERE uid = $1";
}

// One statement both creates a new player (who starts with START_COUNTER_VALUE) and changes the
// counter, refusing a change below 0, so concurrent requests can neither lose an update nor race
// the creation.
std::string ChangeCounterSql(std::string_view column) {
    // With delta -1, an unknown uid is inserted with 3 - 1 = 2 and a stored 5 becomes 4. A stored
    // 0 fails the WHERE, so nothing changes and RETURNING gives no row, which the store reads as a
    // refusal.
    const std::string c(column);
    return "INSERT INTO players (uid, " + c + ") VALUES ($1, " + StartValue() + " + $2) " +
           "ON CONFLICT (uid) DO UPDATE SET " + c + " = players." + c + " + $2 " + "WHERE players." + c +
           " + $2 >= 0 RETURNING " + c;
}

struct StatementText {
    std::string sql;
    int params;
};

const std::array<StatementText, PLAYER_STATEMENT_COUNT>& Statements() {
    // The order must match PlayerStatement, since the lookups index by the enum's value; a swapped
    // pair would still compile. The static is initialised once, even when first calls coincide, so
    // references into it stay valid.
    static const std::array<StatementText, PLAYER_STATEMENT_COUNT> statements = {{
        {"SELECT gdata, curgame, history, stats FROM players WHERE uid = $1 AND saved_at IS NOT NULL", 1},
        // Texts that were not sent arrive as NULL and keep what is stored.
        {"INSERT INTO players (uid, gdata, curgame, history, stats, rating, saved_at) "
         "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (uid) DO UPDATE SET "
         "gdata = COALESCE(excluded.gdata, players.gdata), "
         "curgame = COALESCE(excluded.curgame, players.curgame), "
         "history = COALESCE(excluded.history, players.history), "
         "stats = COALESCE(excluded.stats, players.stats), "
         "rating = COALESCE(excluded.rating, players.rating), "
         "saved_at = excluded.saved_at",
         7},
        {ReadCounterSql("hc"), 1},
        {ReadCounterSql("rec"), 1},
        {ChangeCounterSql("hc"), 2},
        {ChangeCounterSql("rec"), 2},
        {"SELECT uid, rating FROM players WHERE rating IS NOT NULL ORDER BY rating DESC, uid LIMIT $1", 1},
        {"SELECT 1", 0},
    }};
    return statements;
}

}  // namespace

const std::string& PlayerStatementSql(PlayerStatement statement) {
    return Statements()[static_cast<std::size_t>(statement)].sql;
}

int PlayerStatementParamCount(PlayerStatement statement) {
    return Statements()[static_cast<std::size_t>(statement)].params;
}

PlayerStatement ReadCounterStatement(Counter counter) {
    return counter == Counter::Hints ? PlayerStatement::ReadHints : PlayerStatement::ReadReverts;
}

PlayerStatement ChangeCounterStatement(Counter counter) {
    return counter == Counter::Hints ? PlayerStatement::ChangeHints : PlayerStatement::ChangeReverts;
}

std::string PlayerSchemaSql(std::string_view uidType) {
    // Each connection runs this text as it opens, so it must pass over a table that exists; an
    // edited column list therefore does not alter an existing table. The partial index has the
    // order and filter of the TopRatings query.
    return "CREATE TABLE IF NOT EXISTS players ("
           "uid " +
           std::string(uidType) +
           " PRIMARY KEY, "
           "hc INTEGER NOT NULL DEFAULT " +
           StartValue() +
           " CHECK (hc >= 0), "
           "rec INTEGER NOT NULL DEFAULT " +
           StartValue() +
           " CHECK (rec >= 0), "
           "gdata TEXT, curgame TEXT, history TEXT, stats TEXT, "
           "rating INTEGER, "
           // When the player last uploaded; NULL for a player known only by the counters.
           "saved_at BIGINT);"
           "CREATE INDEX IF NOT EXISTS players_by_rating ON players (rating DESC, uid) "
           "WHERE rating IS NOT NULL;";
}

}  // namespace DravikServer
