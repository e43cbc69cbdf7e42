#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace DravikServerTest {

// A fresh, empty database for one test, named the way dravik-server takes it on its command line.
class TestDatabase {
public:
    virtual ~TestDatabase() = default;
    virtual std::vector<std::string> ServerArgs() const = 0;
};

// A kind of database the integration suite runs against.
struct Backend {
    std::string name;
    // A fresh database; none, with the reason in `skipReason`, when the kind is not available here.
    std::function<std::unique_ptr<TestDatabase>(std::string& skipReason)> open;
};

inline void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

Backend SqliteBackend();
// A private cluster, started on first use and stopped when the test process ends.
Backend PostgresBackend();

}  // namespace DravikServerTest
