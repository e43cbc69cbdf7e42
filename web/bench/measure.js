// Measures the browser build in headless Chromium against a local dravik-server and prints the
// figures (it asserts nothing): the size of the page's files as a server sends them, the time from navigation
// to the first painted frame, and what frames cost the main thread while the game screen is idle and
// while a button's press animation repaints it, and while discs fall.
//   node bench/measure.js [loads]      (from web/, after ./test.sh or the web preset's build)
import { existsSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { openGame, startBrowser } from '../tests/support/browser.js';
import { siteFolder } from '../tests/support/paths.js';
import { startServer } from '../tests/support/server.js';

const loads = Number(process.argv[2] || 5);

function files(folder, prefix = '') {
  return readdirSync(folder).flatMap((name) => {
    const full = path.join(folder, name);
    return statSync(full).isDirectory() ? files(full, prefix + name + '/') : [[prefix + name, full]];
  });
}

function kb(bytes) {
  return (bytes / 1024).toFixed(1) + ' KiB';
}

function summary(values) {
  if (values.length === 0) return 'none';
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
  return `${sorted.length} frames, mean ${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)}, ` +
    `p95 ${at(0.95).toFixed(2)}, max ${sorted[sorted.length - 1].toFixed(2)} ms`;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

console.log('Page files (raw, and the precompressed .gz and .br copies the build wrote beside them, which a');
console.log('server sends instead of the raw file):');
let gzipTotal = 0;
let brotliTotal = 0;
const sizeOf = (full) => (existsSync(full) ? statSync(full).size : null);
for (const [name, full] of files(siteFolder).filter(([name]) => !/\.(br|gz)$/.test(name))) {
  const raw = statSync(full).size;
  const gzip = sizeOf(full + '.gz') ?? raw;
  const brotli = sizeOf(full + '.br') ?? raw;
  gzipTotal += gzip;
  brotliTotal += brotli;
  console.log(`  ${name.padEnd(44)} ${kb(raw).padStart(11)} ${kb(gzip).padStart(11)} ${kb(brotli).padStart(11)}`);
}
console.log(`  ${'total'.padEnd(44)} ${''.padStart(11)} ${kb(gzipTotal).padStart(11)} ${kb(brotliTotal).padStart(11)}`);

const server = await startServer();
try {
  const firstFrames = [];
  const mainScenes = [];
  for (let i = 0; i < loads; ++i) {
    // A fresh profile each time: nothing cached, an empty database.
    const browser = await startBrowser();
    try {
      const game = await openGame(browser.context, server.address);
      const first = await game.page.waitForFunction(() => {
        const mark = performance.getEntriesByName('dravik-first-frame')[0];
        return mark && mark.startTime;
      });
      firstFrames.push(await first.jsonValue());
      const main = await game.page.waitForFunction(
        () => window.dravikGame && window.dravikGame.state().mainScene && performance.now(), null, { polling: 'raf' });
      mainScenes.push(await main.jsonValue());
    } finally {
      await browser.close();
    }
  }
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)].toFixed(0);
  const all = (values) => values.map((t) => t.toFixed(0)).join(', ');
  console.log(`Navigation to the first painted frame (the loading screen), ${loads} cold loads: median ` +
    `${median(firstFrames)} ms (${all(firstFrames)})`);
  console.log(`Navigation to the game screen: median ${median(mainScenes)} ms (${all(mainScenes)})`);

  const browser = await startBrowser();
  try {
    const game = await openGame(browser.context, server.address);
    await game.waitForMainScene();
    const frames = () => game.page.evaluate(() => window.dravikGame.frames());
    await frames();
    await sleep(8000);
    const preparing = await frames();
    console.log('First 8 s of the game screen under the first run\'s tutorial (the sounds are made meanwhile, a');
    console.log('slice a frame):');
    console.log('  painted:   ' + summary(preparing.painted));
    console.log('  unchanged: ' + summary(preparing.unchanged));
    // The tutorial would take the presses below.
    await game.finishFirstRunTutorial();
    await frames();
    await sleep(3000);
    const idle = await frames();
    console.log('Idle game screen, 3 s:');
    console.log('  painted:   ' + summary(idle.painted));
    console.log('  unchanged: ' + summary(idle.unchanged));

    const button = await game.centreOf('StartGameText/OnMenuClick');
    for (let i = 0; i < 30; ++i) {
      await game.page.mouse.move(button.x, button.y);
      await game.page.mouse.down();
      await sleep(50);
      await game.page.mouse.up();
      await sleep(50);
    }
    const pressing = await frames();
    console.log('Pressing and releasing a button 30 times (every change repaints the whole canvas):');
    console.log('  painted:   ' + summary(pressing.painted));
    console.log('  unchanged: ' + summary(pressing.unchanged));
  } finally {
    await browser.close();
  }

  const dropping = await startBrowser();
  try {
    // A game of two players on one screen: every disc falls at once, with no computer to wait for.
    const game = await openGame(dropping.context, server.address);
    await game.waitForMainScene();
    await game.finishFirstRunTutorial();
    await game.click('StartGameText/OnMenuClick');
    await game.click('MENU/OnEnemyToggleClick(false)');
    await game.click('MENU/OnOKButtonClick');
    await game.click('PLAYER_SELECT/OnOKButtonClick');
    await sleep(1000);
    const frames = () => game.page.evaluate(() => window.dravikGame.frames());
    await frames();
    const area = await game.page.evaluate(() => window.dravikGame.find('TouchArea'));
    const scale = await game.page.evaluate(() => {
      const canvas = document.querySelector('canvas');
      return canvas.getBoundingClientRect().width / canvas.width;
    });
    for (let drop = 0; drop < 12; ++drop) {
      const column = [0, 1, 2, 4, 5, 6][drop % 6];
      await game.page.mouse.click((area.x + (column + 0.5) * area.width / 7) * scale, (area.y + area.height / 2) * scale);
      await sleep(700);
    }
    const falling = await frames();
    console.log('Twelve discs dropped, 0.7 s apart (the falls and the clocks repaint the canvas):');
    console.log('  painted:   ' + summary(falling.painted));
    console.log('  unchanged: ' + summary(falling.unchanged));
  } finally {
    await dropping.close();
  }
} finally {
  await server.stop();
}
