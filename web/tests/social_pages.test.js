// The emulated VK and OK pages against a real game server: the profile arrives, the server's data
// fill the game, the counters live on the server, a new player is created there, and a profile that
// never comes ends the game's wait with fresh data.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openGame, startBrowser, waitFor } from './support/browser.js';
import { apiGet, counter, seedPlayer } from './support/game_server.js';
import { NETWORK_TEST_SECRET, startServer } from './support/server.js';

describe('emulated social network pages', () => {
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

  const pageErrors = (game) => game.console.filter((line) => line.startsWith('page error'));

  test('VK: the server fills the game and a used hint lowers the server counter', async () => {
    await seedPlayer(server, 77, { data: '{"hc":5,"rec":5,"rc":4,"langID":10}', stats: '{"status":"ok","st":[],"pr":1450}' });
    // The server's counters win over those in the uploaded data.
    for (let i = 0; i < 4; ++i) await counter(server, 'update_hints', 77, 1);
    assert.equal(await counter(server, 'update_hints', 77), 7);
    const game = await openGame(browser.context, server.address + 'vk.html?uid=77&first=Ann&last=Lee&suffix=ref%3Dmenu');
    await game.waitForMainScene();
    const filled = await waitFor(async () => {
      const state = await game.state();
      return state.IsDataLoaded && state.HintCount === 7 && state.RevertCount === 3 && state;
    }, 'the server data in the game');
    assert.ok(!filled.windows.includes('SAVE_FOUND'), 'no game was left unfinished');
    const calls = await game.page.evaluate(() => window.hostCalls.map((call) => call[0]));
    for (const name of ['CallGetSocialNetwork', 'CallInit', 'CallAddCallback', 'GetUserID', 'GetSuffix']) {
      assert.ok(calls.includes(name), name + ' was called');
    }
    await game.screenshot('vk-main');

    // The page's advertisement scripts loaded: no window tells otherwise.
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual((await game.state()).windows, []);
    await game.click('StartGameText/OnMenuClick');
    await game.click('MENU/OnEnemyToggleClick(true)');
    await game.click('MENU/OnColorToggleClick(false)');
    await game.click('MENU/OnOKButtonClick');
    await game.click('AI_SELECT/OnDifficultyClick(0)');
    await waitFor(async () => (await game.state()).IsRunning, 'the game');
    // A hint is there once each side has moved: the middle of the board is the middle column.
    await game.click('TouchArea');
    await waitFor(async () => (await game.state()).hintInteractable, 'the hint button');
    await game.click('OnHintClick');
    await waitFor(async () => (await game.state()).HintCount === 6, 'the lowered counter');
    assert.equal(await counter(server, 'update_hints', 77), 6);
    await game.screenshot('vk-hint');
    assert.deepEqual(pageErrors(game), []);
    await game.page.close();
  });

  test('VK: a rewarded advertisement in the store adds a hint on the server', async () => {
    const game = await openGame(browser.context, server.address + 'vk.html?uid=88');
    await game.waitForMainScene();
    await waitFor(async () => (await game.state()).IsDataLoaded, 'the player');
    await game.finishFirstRunTutorial();
    const before = await counter(server, 'update_hints', 88);
    await game.click('OnStoreClick');
    await waitFor(async () => (await game.state()).windows.includes('STORE'), 'the store');
    await game.click('STORE/OnFreeHintButtonClick');
    await waitFor(() => game.page.locator('#emulated-ad').count(), 'the advertisement');
    await game.screenshot('vk-advertisement');
    await waitFor(async () => (await counter(server, 'update_hints', 88)) === before + 1, 'the server counter');
    await waitFor(async () => (await game.state()).HintCount === before + 1, 'the game counter');
    assert.deepEqual(pageErrors(game), []);
    await game.page.close();
  });

  test('VK: the leaderboard shows the best players with photos and a row opens their statistics', async () => {
    const players = [[501, 1800], [502, 1700], [503, 1650]];
    for (const [uid, rating] of players) {
      await seedPlayer(server, uid, { stats: JSON.stringify({ status: 'ok', st: [{ l: 0, c: 4, wc: 3, lc: 1 }], pr: rating }) });
    }
    // The page points at the photos the site ships: each is there.
    const photos = [];
    const onResponse = (response) => {
      const url = new URL(response.url());
      if (url.pathname.startsWith('/photos/')) photos.push(`${url.pathname} ${response.status()}`);
    };
    browser.context.on('response', onResponse);
    const game = await openGame(browser.context, server.address + 'vk.html?uid=501&first=Ann&last=Lee&deleted=503');
    await game.waitForMainScene();
    await waitFor(async () => (await game.state()).IsDataLoaded, 'the player');
    await game.finishFirstRunTutorial();
    await game.click('OnLeaderboardsClick');
    await waitFor(async () => (await game.state()).windows.includes('LEADERBOARD'), 'the leaderboard');
    await waitFor(() => game.page.evaluate(() => window.dravikGame.find('LEADERBOARD/LeaderboardListItem')), 'the rows');
    const lookup = await game.page.evaluate(() => window.hostCalls.find((call) => call[0] === 'CallVKApiCall'));
    assert.equal(lookup[1], 'users.get');
    assert.match(lookup[2], /^user_ids="501,502,503(,\d+)*"&fields=photo_100$/);
    // The deleted player's address names a stand-in picture: it is not fetched.
    await waitFor(() => photos.length >= 2, 'the photos');
    assert.ok(photos.every((photo) => /^\/photos\/player_\d\.[0-9a-f]{12}\.png 200$/.test(photo)), photos.join());
    await new Promise((resolve) => setTimeout(resolve, 300));
    await game.screenshot('vk-leaderboard');

    await game.click('LEADERBOARD/LeaderboardListItem');
    const stats = await waitFor(async () => {
      const state = await game.state();
      return state.topWindow && state.topWindow.type === 'STATS' && state;
    }, 'the statistics window');
    assert.equal(stats.topWindow.data.uid, '501');
    assert.equal(stats.topWindow.data.fromLeaderboards, 'True');
    browser.context.off('response', onResponse);
    await new Promise((resolve) => setTimeout(resolve, 500));
    await game.screenshot('vk-leaderboard-stats');
    assert.deepEqual(pageErrors(game), []);
    await game.page.close();
  });

  test('the host without advertisements: blocked scripts are reported, and OK has none to show', async () => {
    const vk = await openGame(browser.context, server.address + 'vk.html?uid=91&scripts=blocked');
    await vk.waitForMainScene();
    await vk.finishFirstRunTutorial();
    const blocked = await waitFor(async () => {
      const state = await vk.state();
      return state.IsDataLoaded && state.topWindow && state;
    }, 'the blocked scripts window');
    assert.equal(blocked.topWindow.type, 'INFO');
    assert.ok(await vk.page.evaluate(() => window.hostCalls.some((call) => call[0] === 'CallIsAdsScriptsLoaded')));
    await vk.page.close();

    const ok = await openGame(browser.context, server.address + 'ok.html?uid=92&ads=none');
    await ok.waitForMainScene();
    await waitFor(async () => (await ok.state()).IsDataLoaded, 'the player');
    await ok.finishFirstRunTutorial();
    await ok.click('OnStoreClick');
    await waitFor(async () => (await ok.state()).windows.includes('STORE'), 'the store');
    await ok.click('STORE/OnFreeHintButtonClick');
    const noAds = await waitFor(async () => {
      const state = await ok.state();
      return state.topWindow && state.topWindow.type === 'INFO' && state;
    }, 'the no ads window');
    assert.equal(noAds.topWindow.data.text, 'no_ads');
    assert.equal(noAds.HintCount, 3, 'no reward');
    await ok.page.close();
  });

  test('OK: a player the server does not know is created there', async () => {
    const game = await openGame(browser.context, server.address + 'ok.html?uid=5005');
    await game.waitForMainScene();
    await waitFor(async () => (await game.state()).IsDataLoaded, 'the fresh player');
    const startup = await waitFor(async () => {
      const record = JSON.parse(await apiGet(server, 'php/get_startup_info.php?uid=5005&'));
      return record.status === 'ok' && record;
    }, 'the new player on the server');
    assert.ok(JSON.parse(startup.gdata).rc === 0, 'a first run');
    const state = await game.state();
    assert.equal(state.HintCount, 3);
    assert.equal(state.RevertCount, 3);
    await game.screenshot('ok-main');
    assert.deepEqual(pageErrors(game), []);
    await game.page.close();
  });

  test('VK and OK: with the networks\' secrets set, the pages\' signed writes are taken, unsigned ones refused', async () => {
    const checking = await startServer({ args: ['--vk-secret', NETWORK_TEST_SECRET, '--ok-secret', NETWORK_TEST_SECRET] });
    try {
      for (const [network, uid] of [['vk', 6101], ['ok', 6102]]) {
        const game = await openGame(browser.context, checking.address + `${network}.html?uid=${uid}`);
        await game.waitForMainScene();
        await waitFor(async () => (await game.state()).IsDataLoaded, network + ': the fresh player');
        // The new player's first upload carried the page's signature.
        await waitFor(async () => {
          const record = JSON.parse(await apiGet(checking, `php/get_startup_info.php?uid=${uid}&`));
          return record.status === 'ok';
        }, network + ': the new player on the server');
        assert.equal(await counter(checking, 'update_hints', uid, 1), -1, network + ': an unsigned write');
        assert.equal(await counter(checking, 'update_hints', uid), 3);
        assert.deepEqual(pageErrors(game), []);
        await game.page.close();
      }
    } finally {
      await checking.stop();
    }
  });

  test('OK: with no profile the wait ends after about 30 s in the load error and a fresh player', async () => {
    const game = await openGame(browser.context, server.address + 'ok.html?profile=never');
    await game.waitForMainScene();
    const opened = Date.now();
    await new Promise((resolve) => setTimeout(resolve, 25000));
    assert.equal((await game.state()).IsDataLoaded, false, 'still waiting');
    // The fresh player's first run puts its tutorial over the message.
    await game.finishFirstRunTutorial();
    assert.ok(Date.now() - opened > 28000, 'the 151 waits of 0.2 s took their time');
    const state = await waitFor(async () => {
      const current = await game.state();
      return current.topWindow && current.topWindow.type === 'INFO' && current;
    }, 'the load error', 15000);
    assert.equal(state.topWindow.data.text, 'error_load_saves');
    assert.equal(state.IsDataLoaded, true);
    await game.screenshot('ok-load-error');
    await game.page.close();
  });
});
