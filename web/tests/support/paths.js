// Where the tests find what they drive. CTest passes the build's paths; run by hand from web/,
// the default build folders of the repository are used.
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export const serverBinary = process.env.DRAVIK_SERVER || path.join(repository, 'build/bin/dravik-server');
// The player's build, and the same build with the probe the tests read the game through.
export const siteFolder = process.env.DRAVIK_WEB_SITE || path.join(repository, 'build/web/site');
export const testSiteFolder = process.env.DRAVIK_WEB_TEST_SITE || path.join(repository, 'build/web/test-site');
// Screenshots and other files a person may want to look at after a run.
export const outputFolder = process.env.DRAVIK_TEST_OUTPUT || path.join(repository, 'build/web/test-output');
// The browser backend's check program (tests/web/backend_check), built beside the page.
export const backendCheckFolder = process.env.DRAVIK_BACKEND_CHECK || path.join(repository, 'build/web/backend-check');

const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// The name the build gave a file of a site (the test build's, which the tests' servers serve, unless
// told), which carries a hash of its content: siteFile('host/dravik_host.js') is
// 'host/dravik_host.0123456789ab.js'.
export function siteFile(plain, folder = testSiteFolder) {
  const { dir, name, ext } = path.posix.parse(plain);
  const pattern = new RegExp(`^${escape(name)}\\.[0-9a-f]{12}${escape(ext)}$`);
  const found = readdirSync(path.join(folder, dir)).filter((file) => pattern.test(file));
  if (found.length !== 1) throw new Error(`${found.length} files for ${plain} in ${folder}: ${found.join(', ')}`);
  return path.posix.join(dir, found[0]);
}
