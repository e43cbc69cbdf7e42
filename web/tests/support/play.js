// Playing the game on a page as a player does: by clicks on the board and the windows' buttons.
import { waitFor } from './browser.js';

// The page point (CSS pixels) over the middle of a column of the board (0 at the left).
export function columnPoint(game, column) {
  return game.page.evaluate((screenColumn) => {
    const box = window.dravikGame.find('TouchArea');
    const canvas = document.querySelector('canvas');
    const rect = canvas.getBoundingClientRect();
    const k = rect.width / canvas.width;
    return { x: rect.left + (box.x + (screenColumn + 0.5) * box.width / 7) * k, y: rect.top + (box.y + box.height / 2) * k };
  }, column);
}

// Clicks the middle of a column of the board (0 at the left).
export async function clickColumn(game, column) {
  const point = await columnPoint(game, column);
  await game.page.mouse.click(point.x, point.y);
}

// Taps it with a finger.
export async function tapColumn(game, column) {
  const point = await columnPoint(game, column);
  await game.page.touchscreen.tap(point.x, point.y);
}

// The screen column (0 at the left) of the first free one, from the middle outwards; the board's
// rows list the engine's columns, which count from the right.
export const freeColumn = (board) => [3, 2, 4, 1, 5, 0, 6].find((column) => board[5][6 - column] === 0);

export const humanToMove = (state) => state.IsRunning && !state.fieldBlocked && state.isFirstPlayer && !state.topWindow;

// From the empty game screen: a game against the novice computer, the player moving first. `press`
// presses a named object (a click by default; game.tap for a finger).
export async function startAgainstComputer(game, press = (target) => game.click(target)) {
  await press('StartGameText/OnMenuClick');
  await press('MENU/OnEnemyToggleClick(true)');
  await press('MENU/OnColorToggleClick(false)');
  await press('MENU/OnOKButtonClick');
  await press('AI_SELECT/OnDifficultyClick(0)');
  await waitFor(async () => humanToMove(await game.state()), 'the first move');
}

// Drops a disc into the middle-most free column at every turn of the player (`drop(column)` puts it
// there), until the result window opens; resolves with the state then.
export async function playToTheResult(game, drop) {
  let state = await game.state();
  for (let move = 0; move < 21 && !state.topWindow; ++move) {
    const discs = state.playerOneMoves;
    await drop(freeColumn(state.board));
    state = await waitFor(async () => {
      const current = await game.state();
      return (current.topWindow || (current.playerOneMoves > discs && humanToMove(current))) && current;
    }, 'the next turn or the result', 20000);
  }
  return waitFor(async () => {
    const current = await game.state();
    return current.topWindow && current;
  }, 'the result window');
}

// From the empty game screen: a game between two people on this device, played by clicks into the
// screen columns in turn (a click that does not land is made again) until the result window opens.
export async function playTwoPlayerGame(game, screenColumns) {
  await game.click('StartGameText/OnMenuClick');
  await game.click('MENU/OnEnemyToggleClick(false)');
  await game.click('MENU/OnOKButtonClick');
  await game.click('PLAYER_SELECT/OnOKButtonClick');
  const moves = (state) => state.playerOneMoves + state.playerTwoMoves;
  for (const [move, column] of screenColumns.entries()) {
    await waitFor(async () => {
      const state = await game.state();
      return state.IsRunning && !state.fieldBlocked && !state.topWindow && moves(state) === move;
    }, 'turn ' + (move + 1));
    await clickColumn(game, column);
    await waitFor(async () => {
      const state = await game.state();
      return moves(state) > move || state.topWindow;
    }, 'move ' + (move + 1), 5000).catch(() => clickColumn(game, column));
  }
  return waitFor(async () => {
    const state = await game.state();
    return state.windows.includes('RES_HUMAN') && state;
  }, 'the result window', 30000);
}
