// Where the tests find what they drive. CTest passes the build's paths; run by hand from web/,
// the default build folders of the repository are used.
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
