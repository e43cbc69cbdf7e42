// Offline play. The plain page's first visit installs the service worker; afterwards the page starts
// and plays against the computer with no network at all: the browser offline and the game server
// stopped, so nothing can come from anywhere but the worker's cache. A social network's page needs
// its network and the game server, and says so offline, in the player's language.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openGame, startBrowser, waitFor } from './support/browser.js';
import { clickColumn, humanToMove, startAgainstComputer } from './support/play.js';
import { startServer } from './support/server.js';

describe('offline', () => {
  let server;
  let browser;
  let address;
  let game;

  before(async () => {
    server = await startServer();
    address = server.address;
    browser = await startBrowser({ serviceWorkers: 'allow', locale: 'uk-UA' });
    game = await openGame(browser.context, address);
    await game.waitForMainScene();
    await game.finishFirstRunTutorial();
    // The worker takes over the page once it has kept every file.
    await waitFor(() => game.page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker', 30000);
    await browser.context.setOffline(true);
    await server.stop();
    server = null;
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  test('after one visit the plain page reloads and plays against the computer with no network', async () => {
    game.console.length = 0;
    await game.page.reload();
    await game.waitForMainScene();
    await startAgainstComputer(game);
    await clickColumn(game, 3);
    const answered = await waitFor(async () => {
      const current = await game.state();
      return current.playerTwoMoves === 1 && humanToMove(current) && current;
    }, "the computer's answer", 20000);
    assert.equal(answered.playerOneMoves, 1);
    await game.screenshot('offline-plain-game');
    assert.deepEqual(game.console.filter((line) => line.startsWith('page error')), []);
    await game.page.close();
  });

  test('the VK and OK pages say offline that they need the network, in the player\'s language', async () => {
    for (const name of ['vk.html?uid=77', 'ok.html']) {
      const page = await browser.context.newPage();
      await page.goto(address + name);
      const notice = page.locator('[role=alert]');
      assert.match(await notice.innerText(), /Немає з’єднання/, name);
      assert.equal(await page.locator('html').getAttribute('lang'), 'uk');
      assert.equal(await page.locator('button').innerText(), 'Спробувати знову');
      await page.close();
    }
  });
});
