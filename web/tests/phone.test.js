// The plain page on a phone: held upright the game takes the portrait layout and is played with a
// finger; turned, it takes the landscape one and the game and its windows go on.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openGame, PHONE, startBrowser, waitFor } from './support/browser.js';
import { humanToMove, playToTheResult, startAgainstComputer, tapColumn } from './support/play.js';
import { startServer } from './support/server.js';

// The canvas fills the screen: as long as the phone's proportions make it.
const portrait = (canvas) => canvas[0] === 1080 && canvas[1] > 1920;
const landscape = (canvas) => canvas[1] === 1080 && canvas[0] > 1920;

describe('plain web page on a phone', () => {
  let server;
  let phone;

  before(async () => {
    server = await startServer();
    phone = await startBrowser({ ...PHONE, hasTouch: true, isMobile: true });
  });

  after(async () => {
    if (phone) await phone.close();
    if (server) await server.stop();
  });

  // An object's size on the page, in CSS pixels.
  const cssSize = (game, target) => game.page.evaluate((path) => {
    const box = window.dravikGame.find(path);
    const canvas = document.querySelector('canvas');
    const k = canvas.getBoundingClientRect().width / canvas.width;
    return box && { width: box.width * k, height: box.height * k };
  }, target);

  test('held upright it shows the portrait layout and plays a game to its result by taps', async () => {
    const game = await openGame(phone.context, server.address);
    await game.waitForMainScene();
    assert.ok(portrait((await game.state()).canvas), String((await game.state()).canvas));
    await game.finishFirstRunTutorial((target) => game.tap(target));
    await game.screenshot('phone-portrait-main');
    // Buttons a finger can hit: the invitation's is about 1.6 cm tall on a phone.
    const button = await cssSize(game, 'StartGameText/OnMenuClick');
    assert.ok(button.height > 40 && button.width > 160, JSON.stringify(button));

    await startAgainstComputer(game, (target) => game.tap(target));
    const board = await game.page.evaluate(() => window.dravikGame.find('Board'));
    assert.ok(board.width > 0.85 * 412 * 2.625, 'the board nearly as wide as the screen: ' + JSON.stringify(board));
    await tapColumn(game, 3);
    await waitFor(async () => {
      const current = await game.state();
      return current.playerTwoMoves === 1 && humanToMove(current);
    }, "the tapped disc and the computer's answer");
    await game.screenshot('phone-portrait-game');
    const state = await playToTheResult(game, (column) => tapColumn(game, column));
    assert.match(state.topWindow.type, /WIN|LOSE|DRAW/);
    // Once the window has faded in.
    await new Promise((resolve) => setTimeout(resolve, 500));
    await game.screenshot('phone-portrait-result');
    assert.deepEqual(game.console.filter((line) => line.startsWith('page error')), []);
    await game.page.close();
  });

  test('turned, the game takes the other layout and goes on with its window open', async () => {
    const game = await openGame(phone.context, server.address + '?turn');
    await game.waitForMainScene();
    await startAgainstComputer(game, (target) => game.tap(target));
    await tapColumn(game, 2);
    const before = await waitFor(async () => {
      const current = await game.state();
      return current.playerTwoMoves === 1 && humanToMove(current) && current;
    }, "the computer's answer");
    await game.tap('OnMenuClick');
    await waitFor(async () => (await game.state()).windows.includes('PAUSE'), 'the pause window');

    await game.page.setViewportSize({ width: 915, height: 412 });
    const turned = await waitFor(async () => {
      const current = await game.state();
      return landscape(current.canvas) && current;
    }, 'the landscape layout');
    assert.deepEqual(turned.board, before.board, 'the same game');
    assert.ok(turned.windows.includes('PAUSE'), 'the window is still open');
    await game.screenshot('phone-landscape-pause');

    await game.tap('PAUSE/OnCloseButtonClick');
    await waitFor(async () => humanToMove(await game.state()), 'the game again');
    await tapColumn(game, 4);
    await waitFor(async () => (await game.state()).playerOneMoves === 2, 'a disc on the turned board');

    await game.page.setViewportSize(PHONE.viewport);
    const upright = await waitFor(async () => {
      const current = await game.state();
      return portrait(current.canvas) && current;
    }, 'the portrait layout again');
    assert.equal(upright.playerOneMoves, 2);
    await game.page.close();
  });
});
