/*
 * Sets up the fixture's server suite under the name Postgres.
 */
#include "server/server_fixture.h"

namespace DravikServerTest {
DRAVIK_SERVER_SUITE(Postgres);
}  // namespace DravikServerTest
