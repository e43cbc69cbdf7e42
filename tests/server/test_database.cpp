/*
 * Makes the databases the server tests run on and gives their place as server arguments. Each
 * backend's open function returns a TestDatabase: a path in a temporary folder for SQLite, a newly
 * named database in one shared cluster for PostgreSQL. A script run through Capture starts that
 * cluster and prints its connection string. An empty string stands for a cluster that did not
 * start, and becomes the skip reason.
 */
#include "server/test_database.h"

#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "server/server_process.h"

namespace DravikServerTest {
namespace {

class SqliteDatabase final : public TestDatabase {
public:
    std::vector<std::string> ServerArgs() const override {
        return {"--db", (folder_.path() / "test.db").string()};
    }

private:
    TempFolder folder_;
};

// Runs a command and yields its standard output, or none when it fails.
std::optional<std::string> Capture(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    char buffer[256];
    while (const auto n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    // The output counts only when the command exits with 0; what a failing command printed is
    // dropped.
    if (pclose(pipe) != 0) return std::nullopt;
    // The trailing newline of the script's output must not end up in the connection string.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

class PostgresCluster {
public:
    PostgresCluster() {
        const auto started =
            Capture(std::string(DRAVIK_PG_CLUSTER_SCRIPT) + " start " + folder_.path().string());
        if (started) connectionString_ = *started;
    }
    // Members are destroyed after this body, so the stop command runs while folder_ still exists.
    // A cluster that never started is not stopped.
    ~PostgresCluster() {
        if (!connectionString_.empty())
            std::system((std::string(DRAVIK_PG_CLUSTER_SCRIPT) + " stop " + folder_.path().string()).c_str());
    }
    // A copy would stop the same cluster a second time.
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // The first call starts the cluster and later calls get the same object, even after a failed
    // start, which is not tried again.
    static PostgresCluster& Shared() {
        static PostgresCluster cluster;
        return cluster;
    }

    bool running() const { return !connectionString_.empty(); }

    // A new empty database in the cluster; its connection string, or "" when it cannot be made.
    std::string CreateDatabase() {
        static std::atomic<int> next = 0;
        const std::string name = "dravik_test_" + std::to_string(next++);
        PGconn* connection = PQconnectdb(connectionString_.c_str());
        // A failed connection needs no check of its own: PQexec on it does not give
        // PGRES_COMMAND_OK, PQclear accepts null, and PQfinish is due either way.
        PGresult* result = PQexec(connection, ("CREATE DATABASE " + name).c_str());
        const bool created = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        PQfinish(connection);
        if (!created) return "";
        // Everything from the last "dbname=" on is replaced, so "host=/tmp dbname=postgres"
        // becomes "host=/tmp dbname=dravik_test_0".
        return connectionString_.substr(0, connectionString_.rfind("dbname=")) + "dbname=" + name;
    }

private:
    TempFolder folder_;
    std::string connectionString_;
};

class PostgresDatabase final : public TestDatabase {
public:
    explicit PostgresDatabase(std::string connectionString)
        : connectionString_(std::move(connectionString)) {}
    std::vector<std::string> ServerArgs() const override { return {"--postgres", connectionString_}; }

private:
    std::string connectionString_;
};

}  // namespace

Backend SqliteBackend() {
    return {"Sqlite",
            [](std::string&) -> std::unique_ptr<TestDatabase> { return std::make_unique<SqliteDatabase>(); }};
}

Backend PostgresBackend() {
    return {"Postgres", [](std::string& skipReason) -> std::unique_ptr<TestDatabase> {
                auto& cluster = PostgresCluster::Shared();
                if (!cluster.running()) {
                    skipReason =
                        "PostgreSQL is not available: the private cluster did not start "
                        "(are the server binaries under /usr/lib/postgresql/*/bin installed?)";
                    return nullptr;
                }
                auto connectionString = cluster.CreateDatabase();
                // Here skipReason stays as it was, unlike when the cluster is not running.
                if (connectionString.empty()) return nullptr;
                return std::make_unique<PostgresDatabase>(std::move(connectionString));
            }};
}

}  // namespace DravikServerTest
