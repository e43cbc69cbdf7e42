// Times the review of a 40-move game in the browser build as a player starts it, in headless
// Chromium against a local dravik-server, and prints the figures (it asserts nothing): two people
// play the game by clicks, "Review" is pressed in the result window, and the time runs until the
// replay offers "Next blunder"; meanwhile the page's animation frames are timed, and for comparison
// those of the result window before the click.
//   node bench/review.js [runs]      (from web/, after ./test.sh or the web preset's build)
import { openGame, startBrowser, waitFor } from '../tests/support/browser.js';
import { playTwoPlayerGame } from '../tests/support/play.js';
import { testSiteFolder } from '../tests/support/paths.js';
import { startServer } from '../tests/support/server.js';

const runs = Number(process.argv[2] || 3);
// Experienced against master, white winning with the 40th disc; the engine's columns (0 at the right).
const GAME = [3, 1, 5, 4, 5, 5, 3, 3, 4, 4, 4, 1, 1, 3, 3, 1, 1, 5, 5, 4,
  3, 1, 5, 4, 2, 2, 2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 0, 0, 0, 0];

const percentile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

async function reviewOnce(address) {
  const browser = await startBrowser();
  try {
    const game = await openGame(browser.context, address);
    await game.waitForMainScene();
    await game.finishFirstRunTutorial();
    await playTwoPlayerGame(game, GAME.map((column) => 6 - column));
    const timeFrames = () => game.page.evaluate(() => {
      window.reviewFrames = [];
      window.reviewFramesStop = false;
      let last = performance.now();
      const tick = (now) => {
        window.reviewFrames.push(now - last);
        last = now;
        if (!window.reviewFramesStop) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const framesTimed = () => game.page.evaluate(() => {
      window.reviewFramesStop = true;
      return window.reviewFrames.slice(1);
    });
    // The same page without the review, for comparison: the result window open for two seconds.
    await timeFrames();
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const idle = await framesTimed();
    await timeFrames();
    const started = Date.now();
    const firstFrame = (await game.state()).frame;
    await game.click('RES_HUMAN/OnReviewClick');
    await waitFor(() => game.page.evaluate(() => window.dravikGame.find('HISTORY_VIEW/OnNextBlunderClick')),
      'the finished review', 60000);
    const seconds = (Date.now() - started) / 1000;
    const gameFrames = (await game.state()).frame - firstFrame;
    const frames = await framesTimed();
    return { seconds, gameFrames, frames, idle };
  } finally {
    await browser.close();
  }
}

const server = await startServer({ site: testSiteFolder });
try {
  for (let run = 1; run <= runs; ++run) {
    const { seconds, gameFrames, frames, idle } = await reviewOnce(server.address);
    const intervals = (list) => `${list.length} frames, interval median ${percentile(list, 0.5).toFixed(1)} ms, ` +
      `p99 ${percentile(list, 0.99).toFixed(1)} ms, max ${Math.max(...list).toFixed(1)} ms`;
    console.log(`Review of a ${GAME.length}-move game, run ${run}: ${seconds.toFixed(2)} s from the click to ` +
      `"Next blunder" in ${gameFrames} frames of the game; page ${intervals(frames)}; ` +
      `without a review: ${intervals(idle)}`);
  }
} finally {
  await server.stop();
}
