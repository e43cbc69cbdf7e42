// The plain page on a computer: a player with only a keyboard from the first start to a finished
// game, on a wide screen and on a tall one, and a mouse that aims over the board before it clicks.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { LANDSCAPE, openGame, PHONE, startBrowser, waitFor } from './support/browser.js';
import { columnPoint, freeColumn, humanToMove, startAgainstComputer } from './support/play.js';
import { startServer } from './support/server.js';

const settle = () => new Promise((resolve) => setTimeout(resolve, 500));

describe('plain web page with a keyboard and a mouse', () => {
  let server;

  before(async () => {
    server = await startServer();
  });

  after(async () => {
    if (server) await server.stop();
  });

  for (const [layout, screen] of [['landscape', { viewport: LANDSCAPE }], ['portrait', PHONE]]) {
    test(`a keyboard alone goes from the first start to a finished game and on (${layout})`, async () => {
      const browser = await startBrowser(screen);
      try {
        const game = await openGame(browser.context, server.address);
        const key = (name) => game.page.keyboard.press(name);
        await game.waitForMainScene();
        await game.finishFirstRunTutorial(() => key('Enter'));
        assert.deepEqual((await game.state()).focus, { name: 'OnMenuClick', shown: true }, 'the invitation');

        await key('Enter');
        await waitFor(async () => (await game.state()).topWindow?.type === 'MENU', 'the game mode window');
        await settle();
        await game.screenshot(`keyboard-${layout}-menu`);
        await key('Enter');
        await waitFor(async () => (await game.state()).topWindow?.type === 'AI_SELECT', 'the difficulty window');
        await key('Enter');
        let state = await waitFor(async () => {
          const current = await game.state();
          return current.IsRunning && !current.topWindow && current;
        }, 'the game');

        // Every other move by a digit, the others by the arrows and Space.
        for (let move = 0; move < 21 && !state.topWindow; ++move) {
          state = await waitFor(async () => {
            const current = await game.state();
            return (current.topWindow || humanToMove(current)) && current;
          }, 'the player to move or the result', 20000);
          if (state.topWindow) break;
          const column = freeColumn(state.board);
          const discs = state.playerOneMoves + state.playerTwoMoves;
          if (move % 2 === 0) {
            await key(String(column + 1));
          } else {
            await key('ArrowLeft');
            await waitFor(async () => (await game.state()).pointer !== null, 'the pointer');
            for (;;) {
              const at = (await game.state()).pointer;
              if (at === column) break;
              await key(at < column ? 'ArrowRight' : 'ArrowLeft');
              await waitFor(async () => (await game.state()).pointer !== at, 'the pointer moving');
            }
            await key('Space');
          }
          await waitFor(async () => {
            const current = await game.state();
            return current.playerOneMoves + current.playerTwoMoves > discs && current;
          }, 'the disc');
          state = await game.state();
        }
        state = await waitFor(async () => {
          const current = await game.state();
          return current.topWindow && current;
        }, 'the result window', 20000);
        assert.match(state.topWindow.type, /WIN|LOSE|DRAW/);
        assert.deepEqual(state.focus, { name: 'OnNewGameButtonClick', shown: true });
        await settle();
        await game.screenshot(`keyboard-${layout}-result`);
        await key('Enter');
        await waitFor(async () => (await game.state()).topWindow?.type === 'MENU', 'the next game\'s setup');
        assert.deepEqual(game.console.filter((line) => line.startsWith('page error')), []);
      } finally {
        await browser.close();
      }
    });
  }

  test('the mouse moves the pointer over the board without a press and a click drops there', async () => {
    const browser = await startBrowser();
    try {
      const game = await openGame(browser.context, server.address);
      await game.waitForMainScene();
      await game.finishFirstRunTutorial();
      await startAgainstComputer(game);
      const point = (column) => columnPoint(game, column);
      for (const column of [5, 1]) {
        const at = await point(column);
        await game.page.mouse.move(at.x, at.y, { steps: 4 });
        await waitFor(async () => (await game.state()).pointer === column, 'the pointer over column ' + column);
      }
      assert.equal((await game.state()).playerOneMoves, 0, 'moving drops nothing');
      await game.screenshot('mouse-aiming');
      const at = await point(1);
      await game.page.mouse.click(at.x, at.y);
      const state = await waitFor(async () => {
        const current = await game.state();
        return current.playerOneMoves === 1 && current;
      }, 'the disc');
      assert.equal(state.board[0][5], 1, 'in the second column from the left');
    } finally {
      await browser.close();
    }
  });
});
