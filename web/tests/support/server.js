// A real dravik-server for a test: its own temporary database, the browser build's files, a free
// port on 127.0.0.1. Stopped (and its folder removed) by stop().
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { serverBinary, testSiteFolder } from './paths.js';

// The upload hash salt the test server and the game share: the game's default, since the browser
// build reads no settings of its own.
export const TEST_SALT = 'Dr4vik-S4lt!';

// The secret the emulated VK and OK pages sign their launch parameters with (TEST_SECRET of
// host/emulated_network.js): a server started with it as --vk-secret and --ok-secret takes their writes.
export const NETWORK_TEST_SECRET = 'emulated-network-secret';

// `site` is the folder served, the test build by default.
export async function startServer({ salt = TEST_SALT, args = [], site = testSiteFolder } = {}) {
  for (const [what, where] of [['dravik-server', serverBinary], ['the browser build', site]]) {
    if (!existsSync(where)) throw new Error(`${what} is missing at ${where}: build it first (./test.sh)`);
  }
  const folder = await mkdtemp(path.join(os.tmpdir(), 'dravik-server-'));
  const child = spawn(serverBinary, ['--host', '127.0.0.1', '--port', '0', '--db', path.join(folder, 'test.db'),
    '--static', site, '--salt', salt, '--threads', '16', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  const log = [];
  readline.createInterface({ input: child.stderr }).on('line', (line) => log.push(line));
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const address = await new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', (line) => {
      const found = /listening on (http:\/\/\S+)/.exec(line);
      if (found) resolve(found[1] + '/');
      else reject(new Error('dravik-server said: ' + line));
    });
    exited.then((code) => reject(new Error(`dravik-server ended (${code}): ${log.join('\n')}`)));
  });
  return {
    address,
    log,
    async stop() {
      if (child.exitCode === null) child.kill('SIGTERM');
      await exited;
      await rm(folder, { recursive: true, force: true });
    },
  };
}
