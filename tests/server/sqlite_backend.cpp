/*
 * Applies the fixture's suite macro to Sqlite and defines no tests itself.
 */
#include "server/server_fixture.h"

namespace DravikServerTest {
DRAVIK_SERVER_SUITE(Sqlite);
}  // namespace DravikServerTest
