#include "storage/sqlite_connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace DravikServer {
namespace {

// How long a statement waits for another process's write before it gives up.
constexpr auto BUSY_TIMEOUT = std::chrono::seconds(5);
constexpr auto LONGEST_BUSY_PAUSE = std::chrono::milliseconds(20);
// While the file is set up, SQLite's own busy handler waits (another process may be setting it up).
constexpr int SETUP_BUSY_TIMEOUT_MS = 5000;

bool IsBusy(int result) {
    return (result & 0xff) == SQLITE_BUSY || (result & 0xff) == SQLITE_LOCKED;
}

// Resets the statement however Run leaves it, so it never holds a read snapshot between requests.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementReset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace

SqliteConnection::SqliteConnection(std::shared_ptr<SqliteFile> file) : file_(std::move(file)) {
    const std::string& path = file_->path();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    db_.reset(db);  // closed on every path, even when opening failed
    if (opened != SQLITE_OK) Fail("cannot open " + path);
    sqlite3_busy_timeout(db_.get(), SETUP_BUSY_TIMEOUT_MS);
    // NORMAL synchronisation keeps every committed change through a crash of the server and may lose
    // only the last ones on a power failure. The file's own thread copies the log into the database;
    // a writer that starts the log over cuts its file down to WAL_KEPT_BYTES.
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; "
            "PRAGMA journal_size_limit = " +
            std::to_string(WAL_KEPT_BYTES) + ";");
    Execute(PlayerSchemaSql("INTEGER"));
    for (int i = 0; i < PLAYER_STATEMENT_COUNT; ++i)
        Prepare(static_cast<PlayerStatement>(i));
    // From now on Run waits for a busy file itself, without holding the write lock.
    sqlite3_busy_timeout(db_.get(), 0);
    // Every commit tells the file how long the log has grown (SQLite's own checkpoints stay off).
    sqlite3_wal_hook(
        db_.get(),
        [](void* shared, sqlite3*, const char*, int frames) {
            static_cast<SqliteFile*>(shared)->LogGrew(frames);
            return SQLITE_OK;
        },
        file_.get());
}

void SqliteConnection::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqliteConnection::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void SqliteConnection::Execute(const std::string& sql) {
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("cannot set up the database");
}

void SqliteConnection::Prepare(PlayerStatement statement) {
    const auto& sql = PlayerStatementSql(statement);
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v3(db_.get(), sql.c_str(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statements_[static_cast<std::size_t>(statement)].reset(prepared);
    if (result != SQLITE_OK) Fail("cannot prepare a statement");
    // SQLite numbers "$n" parameters by first appearance; binding by position relies on that order.
    const int count = PlayerStatementParamCount(statement);
    bool inOrder = sqlite3_bind_parameter_count(prepared) == count;
    for (int i = 1; inOrder && i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(prepared, i);
        inOrder = name != nullptr && name[0] == '$' && std::to_string(i) == name + 1;
    }
    if (!inOrder) throw StoreError("statement parameters out of order: " + sql);
}

void SqliteConnection::Bind(sqlite3_stmt* prepared, std::span<const SqlValue> params) const {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            result = sqlite3_bind_int64(prepared, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            result =
                sqlite3_bind_text64(prepared, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        } else {
            result = sqlite3_bind_null(prepared, index);
        }
        if (result != SQLITE_OK) Fail("cannot bind a parameter");
    }
}

// A statement that finds the file busy is reset and tried again after a pause that grows, with the
// write lock let go during the pause, until BUSY_TIMEOUT has passed.
std::vector<SqlRow> SqliteConnection::Run(PlayerStatement statement, std::span<const SqlValue> params) {
    sqlite3_stmt* prepared = statements_[static_cast<std::size_t>(statement)].get();
    const StatementReset reset(prepared);
    Bind(prepared, params);
    const bool writes = !sqlite3_stmt_readonly(prepared);
    const auto deadline = std::chrono::steady_clock::now() + BUSY_TIMEOUT;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        {
            std::unique_lock writing(file_->writeLock, std::defer_lock);
            if (writes) writing.lock();
            std::vector<SqlRow> rows;
            const int result = Step(prepared, rows);
            if (result == SQLITE_DONE) return rows;
            if (!IsBusy(result)) Fail("statement failed");
            sqlite3_reset(prepared);
        }
        if (std::chrono::steady_clock::now() + pause > deadline) Fail("the database stayed busy");
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, LONGEST_BUSY_PAUSE);
    }
}

int SqliteConnection::Step(sqlite3_stmt* prepared, std::vector<SqlRow>& rows) const {
    const int columns = sqlite3_column_count(prepared);
    for (;;) {
        const int result = sqlite3_step(prepared);
        if (result != SQLITE_ROW) return result;
        SqlRow& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, c));
            if (text == nullptr)
                row.emplace_back();
            else
                row.emplace_back(
                    std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(prepared, c))));
        }
    }
}

void SqliteConnection::Fail(const std::string& what) const {
    throw StoreError("SQLite: " + what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
}

}  // namespace DravikServer
