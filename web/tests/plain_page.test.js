// The plain web page against a real game server: it loads, the loading screen gives way to the
// game screen, and the game screen takes clicks.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openGame, startBrowser, waitFor } from './support/browser.js';
import { startServer } from './support/server.js';

describe('plain web page', () => {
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

  test('loads, shows the game screen and answers the New game button', async () => {
    const game = await openGame(browser.context, server.address);
    await game.waitForMainScene();
    assert.equal(await game.page.locator('#loading').count(), 0, 'the loading state is gone');
    assert.ok(game.console.some((line) => line.includes('First frame after')), 'the game reported its first frame');

    await game.screenshot('plain-web-main');
    // The button asks for the game mode window (MENU). Until the game has that window, the window
    // manager answers that it has no template for it; either way the click reached the button.
    await game.click('StartGameText/OnMenuClick');
    await waitFor(async () => (await game.state()).windows.includes('MENU') ||
      game.console.some((line) => line.includes('template for type <MENU>')), 'the MENU window');
    await game.screenshot('plain-web-menu');
    assert.deepEqual(game.console.filter((line) => line.startsWith('page error')), []);
  });
});
