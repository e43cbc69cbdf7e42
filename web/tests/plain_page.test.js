// The plain web page against a real game server: it loads, the loading screen gives way to the
// game screen, and the game screen takes clicks.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openGame, startBrowser, waitFor } from './support/browser.js';
import { clickColumn, freeColumn, humanToMove, playToTheResult, playTwoPlayerGame, startAgainstComputer } from './support/play.js';
import { startServer } from './support/server.js';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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

  // The button asks for the game mode window (MENU). Until the game has that window, the window
  // manager answers that it has no template for it; either way the click reached the button.
  // Reloads the page, continues the unfinished game it offers and returns the state of the game restored.
  const reloadAndContinue = async (game, screenshot) => {
    await game.page.reload();
    await game.waitForMainScene();
    await waitFor(async () => (await game.state()).windows.includes('SAVE_FOUND'), 'the unfinished game offered');
    if (screenshot) await game.screenshot(screenshot);
    await game.click('SAVE_FOUND/OnOKButtonClick');
    return waitFor(async () => {
      const current = await game.state();
      return current.IsRunning && current;
    }, 'the game restored');
  };

  const menuAsked = async (game) => (await game.state()).windows.includes('MENU') ||
    game.console.some((line) => line.includes('template for type <MENU>'));

  test('loads, shows the game screen and answers the back key and the New game button', async () => {
    const game = await openGame(browser.context, server.address);
    await game.waitForMainScene();
    await game.finishFirstRunTutorial();
    assert.equal(await game.page.locator('#loading').count(), 0, 'the loading state is gone');
    assert.ok(game.console.some((line) => line.includes('First frame after')), 'the game reported its first frame');

    await game.screenshot('plain-web-main');

    // The back key with no window open quits on a phone; a page goes on.
    await game.page.keyboard.press('Escape');
    await waitFor(() => game.console.some((line) => line.includes('A page cannot quit')), 'the back key');
    const frame = (await game.state()).frame;
    await waitFor(async () => (await game.state()).frame > frame + 5, 'more frames');

    await game.click('StartGameText/OnMenuClick');
    await waitFor(() => menuAsked(game), 'the MENU window');
    await game.screenshot('plain-web-menu');
    assert.deepEqual(game.console.filter((line) => line.startsWith('page error')), []);
    await game.page.close();
  });

  test('a game against the computer is played to its result by clicks', async () => {
    const game = await openGame(browser.context, server.address + '?game');
    await game.waitForMainScene();
    await startAgainstComputer(game);
    const state = await playToTheResult(game, (column) => clickColumn(game, column));
    assert.match(state.topWindow.type, /WIN|LOSE|DRAW/);
    await game.screenshot('plain-web-result');
    assert.deepEqual(game.console.filter((line) => line.startsWith('page error')), []);
    await game.page.close();
  });

  test('the result window reviews the game in slices and the replay shows the review', async () => {
    // Black's fourth disc in the leftmost column wins with the 15th move; screen columns.
    const moves = [3, 3, 2, 2, 5, 5, 6, 6, 0, 1, 0, 1, 0, 1, 0];
    const game = await openGame(browser.context, server.address + '?review');
    await game.waitForMainScene();
    const state = await playTwoPlayerGame(game, moves);
    assert.equal(state.playerOneMoves, 8);
    await game.click('RES_HUMAN/OnReviewClick');
    await waitFor(async () => (await game.state()).windows.includes('HISTORY_VIEW'), 'the replay');
    const frame = (await game.state()).frame;
    await waitFor(() => game.centreOf('HISTORY_VIEW/OnNextBlunderClick'), 'the finished review', 60000);
    assert.ok((await game.state()).frame > frame + 1, 'the review took frames, not one long one');
    assert.ok(await game.centreOf('HISTORY_VIEW/Evaluation'), 'the evaluation line');
    assert.ok(await game.centreOf('HISTORY_VIEW/Mark'), 'the first move is marked');
    await game.screenshot('plain-web-review');
    assert.deepEqual(game.console.filter((line) => line.startsWith('page error')), []);
    await game.page.close();
  });

  test('a game left when the page loses focus is offered again after a reload', async () => {
    const game = await openGame(browser.context, server.address + '?unfinished');
    await game.waitForMainScene();
    await startAgainstComputer(game);
    await clickColumn(game, 3);
    await waitFor(async () => {
      const current = await game.state();
      return current.playerTwoMoves === 1 && humanToMove(current);
    }, 'the computer\'s answer');
    await game.page.evaluate(() => window.dispatchEvent(new Event('blur')));
    // The save reaches the browser's database a moment after the frame that wrote it.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const restored = await reloadAndContinue(game, 'plain-web-save-found');
    assert.equal(restored.playerOneMoves, 1);
    assert.equal(restored.playerTwoMoves, 1);
    await game.page.close();
  });

  test('a reload straight after a move, before the database has it, offers the game as it stood after that move', async () => {
    // A browser of its own: no game left by another test is offered first.
    const own = await startBrowser();
    try {
      const game = await openGame(own.context, server.address);
      await game.waitForMainScene();
      await game.finishFirstRunTutorial();
      await startAgainstComputer(game);
      let state = await game.state();
      for (let move = 1; move <= 2; ++move) {
        await clickColumn(game, freeColumn(state.board));
        state = await waitFor(async () => {
          const current = await game.state();
          return current.playerTwoMoves === move && humanToMove(current) && current;
        }, 'the computer\'s answer ' + move);
      }
      // The page goes at once after the third disc, before the browser's database has taken it: no
      // focus loss, and the database takes no more writes.
      await game.page.evaluate(() => {
        IDBObjectStore.prototype.put = () => { throw new Error('the page is going'); };
      });
      await clickColumn(game, freeColumn(state.board));
      await waitFor(async () => (await game.state()).playerOneMoves === 3, 'the third disc');
      const restored = await reloadAndContinue(game);
      assert.equal(restored.playerOneMoves, 3);
      assert.equal(restored.playerTwoMoves, 2);
      assert.equal(restored.board.flat().filter((cell) => cell !== 0).length, 5);
      assert.deepEqual(game.console.filter((line) => line.startsWith('page error')), []);
    } finally {
      await own.close();
    }
  });

  test('on a square high-density screen the canvas is sharp, letterboxed and still hit where drawn', async () => {
    const dense = await startBrowser({ viewport: { width: 900, height: 900 }, deviceScaleFactor: 2 });
    try {
      const game = await openGame(dense.context, server.address);
      await game.waitForMainScene();
      await game.finishFirstRunTutorial();
      const size = await game.page.evaluate(() => {
        const canvas = document.querySelector('canvas');
        return { width: canvas.width, height: canvas.height, scrollable: document.body.scrollHeight > innerHeight };
      });
      assert.deepEqual(size, { width: 1800, height: 1800, scrollable: false });
      // 1920 x 1080 fitted into 1800 x 1800: bars of 394 pixels above and below.
      const board = await game.page.evaluate(() => window.dravikGame.find('Board'));
      assert.ok(board.y > 394 && board.y + board.height < 1800 - 394, JSON.stringify(board));
      await game.click('StartGameText/OnMenuClick');
      await waitFor(() => menuAsked(game), 'the MENU window');
      await game.screenshot('plain-web-square-2x');
    } finally {
      await dense.close();
    }
  });

  test('after the page is resized the pictures are painted again for the new size, as sharp as a page opened at it', async () => {
    const smallFirst = await startBrowser({ viewport: { width: 960, height: 540 } });
    const bigFirst = await startBrowser();
    try {
      const shown = async (context) => {
        const game = await openGame(context, server.address);
        await game.waitForMainScene();
        await game.finishFirstRunTutorial();
        return game;
      };
      const resized = await shown(smallFirst.context);
      await resized.page.setViewportSize({ width: 1920, height: 1080 });
      await waitFor(() => resized.console.some((line) => line.includes('Pictures painted again for 1.000 pixels per unit')),
        'the pictures painted for 1920 x 1080');
      const fresh = await shown(bigFirst.context);
      // The board and the discs' panels: pictures only, no clock or counter text.
      const board = await fresh.page.evaluate(() => window.dravikGame.find('Board'));
      const clip = { x: board.x, y: board.y, width: board.width, height: board.height };
      await sleep(500);
      const [a, b] = await Promise.all([resized.page.screenshot({ clip }), fresh.page.screenshot({ clip })]);
      assert.ok(a.equals(b), 'the resized page draws the board as the page opened at that size does');
      await resized.screenshot('plain-web-resized');
    } finally {
      await smallFirst.close();
      await bigFirst.close();
    }
  });
});
