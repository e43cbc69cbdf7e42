// The host-page module's contract, seen from a page of the test's own: the game's calls out reach
// the page's functions by name, and the page's calls in reach the game.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openGame, startBrowser, waitFor } from './support/browser.js';
import { serveHostPage } from './support/host_page.js';
import { startServer } from './support/server.js';

describe('host-page module', () => {
  let server;
  let browser;

  before(async () => {
    server = await startServer();
    browser = await startBrowser();
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  test('the game asks the page for its network and server address, and takes calls in', async () => {
    const url = await serveHostPage(browser.context, server, {
      CallGetSocialNetwork: '',
      CallGetBaseAppUrl: server.address,
    });
    const game = await openGame(browser.context, url);
    await game.waitForMainScene();
    const calls = await game.page.evaluate(() => window.hostCalls);
    assert.deepEqual(calls, [['CallGetSocialNetwork'], ['CallGetBaseAppUrl']]);

    // A call in that no object takes is logged by the game, with the names but not the text.
    await game.page.evaluate(() => window.dravikGame.sendMessage('NoSuchObject', 'SetUserID', '{"secret":1}'));
    const line = await waitFor(() => game.console.find((l) => l.includes('NoSuchObject.SetUserID')), 'the log line');
    assert.ok(!line.includes('secret'), line);
    await game.page.close();
  });

  test('a page function that fails counts as missing, and the game goes on', async () => {
    const url = await serveHostPage(browser.context, server, { CallGetSocialNetwork: 'throw' }, 'failing-host.html');
    const game = await openGame(browser.context, url);
    await game.waitForMainScene();
    assert.ok(game.console.some((l) => l.includes('The host page function CallGetSocialNetwork failed')));
    assert.equal((await game.state()).windows.length, 0);
    await game.page.close();
  });
});
