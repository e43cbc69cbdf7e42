/*
 * Speaks to PostgreSQL through libpq: opens a session, creates the table under a lock, prepares
 * the player statements and runs them by name. Run first reopens the session if libpq has marked
 * it broken, then sends the parameters as text and copies the result into rows that no longer
 * depend on libpq memory. Failures leave through Fail as a StoreError, and the owning pointers
 * release the result or connection during unwinding.
 */
#include "storage/postgres_connection.h"

#include <libpq-fe.h>

namespace DravikServer {
namespace {

struct ResultClear {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

bool Succeeded(const Result& result) {
    // PQresultStatus reports a fatal error for a null result, so a call that produced no result
    // counts as failed too.
    const auto status = PQresultStatus(result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string StatementName(int index) {
    // PrepareAll and Run must build the same name from the enum value, for example player_2 for
    // ReadHints.
    return "player_" + std::to_string(index);
}

// Only the primary message of a failed statement: its detail line may quote stored values.
std::string ErrorText(const Result& result, pg_conn* connection) {
    const char* primary = result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string text = primary != nullptr ? primary : PQerrorMessage(connection);
    // libpq ends its connection messages with a newline, which would otherwise end up inside the
    // exception text.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

void PostgresConnection::Closer::operator()(pg_conn* connection) const {
    PQfinish(connection);
}

PostgresConnection::PostgresConnection(const std::string& connectionString)
    : connection_(PQconnectdb(connectionString.c_str())) {
    if (PQstatus(connection_.get()) != CONNECTION_OK)
        Fail("cannot connect: " + ErrorText(nullptr, connection_.get()));
    // Several server processes may start at once; the lock makes their table creation take turns.
    // It is held until the implicit transaction of the schema text ends.
    const std::string schemaSql = "SELECT pg_advisory_xact_lock(7391520); " + PlayerSchemaSql("BIGINT");
    const Result schema(PQexec(connection_.get(), schemaSql.c_str()));
    if (!Succeeded(schema)) Fail("cannot set up the database: " + ErrorText(schema, connection_.get()));
    PrepareAll();
}

void PostgresConnection::PrepareAll() {
    for (int i = 0; i < PLAYER_STATEMENT_COUNT; ++i) {
        const auto statement = static_cast<PlayerStatement>(i);
        const Result prepared(PQprepare(connection_.get(), StatementName(i).c_str(),
                                        PlayerStatementSql(statement).c_str(),
                                        PlayerStatementParamCount(statement), nullptr));
        if (!Succeeded(prepared))
            Fail("cannot prepare a statement: " + ErrorText(prepared, connection_.get()));
    }
}

// A connection lost between requests (a database restart) is opened again; the request that found it
// broken fails, since it cannot know whether its change was applied.
void PostgresConnection::Connect() {
    if (PQstatus(connection_.get()) == CONNECTION_OK) return;
    // PQreset reconnects with the original parameters. Prepared statements belong to the old
    // session, so they must be prepared again before Run names one.
    PQreset(connection_.get());
    if (PQstatus(connection_.get()) != CONNECTION_OK)
        Fail("connection lost: " + ErrorText(nullptr, connection_.get()));
    PrepareAll();
}

std::vector<SqlRow> PostgresConnection::Run(PlayerStatement statement, std::span<const SqlValue> params) {
    Connect();
    // Sized up front so that no string moves: values keeps pointers into texts until the statement
    // has run. An entry left null is sent as SQL NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            texts[i] = std::to_string(*number);
            values[i] = texts[i].c_str();
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            values[i] = text->c_str();
        }
    }
    const int index = static_cast<int>(statement);
    // The null formats and the final 0 select text for parameters and results, so numbers travel
    // as decimal digits.
    const Result result(PQexecPrepared(connection_.get(), StatementName(index).c_str(),
                                       static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
    if (!Succeeded(result)) Fail("statement failed: " + ErrorText(result, connection_.get()));

    std::vector<SqlRow> rows(static_cast<std::size_t>(PQntuples(result.get())));
    const int columns = PQnfields(result.get());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        for (int c = 0; c < columns; ++c) {
            // PQgetvalue gives an empty string for NULL too, so this test is what keeps NULL apart
            // from a stored empty text.
            if (PQgetisnull(result.get(), row, c))
                rows[r].emplace_back();
            else
                rows[r].emplace_back(
                    std::string(PQgetvalue(result.get(), row, c),
                                static_cast<std::size_t>(PQgetlength(result.get(), row, c))));
        }
    }
    return rows;
}

void PostgresConnection::Fail(const std::string& what) {
    throw StoreError("PostgreSQL: " + what);
}

}  // namespace DravikServer
