// Measures the browser build as a player meets it, in headless Chromium without a GPU against a local
// dravik-server, and prints the figures (it asserts nothing):
//  - the bytes on the wire of a cold load and of a reload, as the server sends them, the brotli
//    copies of the same files, and a whole first visit with what the service worker keeps;
//  - the time from navigation to the first painted frame and to the game screen's first frame,
//    cold on the loopback and on an emulated 9 Mbit/s link with 60 ms of latency;
//  - from Chrome traces: the main thread's work while a menu waits open, and what painted frames
//    cost while discs fall at 1920 x 1080 with a device scale of 1 and of 2;
//  - the renderer's memory with the game screen up.
//   node bench/measure.js [loads]      (from web/, after ./test.sh or the web preset's build)
// The pages are the player's build (build/web/site) for the bytes and the test build with its probe
// (build/web/test-site) for what needs to read the game.
import { existsSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { openGame, startBrowser } from '../tests/support/browser.js';
import { siteFolder, testSiteFolder } from '../tests/support/paths.js';
import { startServer } from '../tests/support/server.js';
import { startTrace } from './trace.js';

const loads = Number(process.argv[2] || 5);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KiB';
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function summary(values) {
  if (values.length === 0) return 'none';
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
  return `${sorted.length} frames, mean ${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)}, ` +
    `p95 ${at(0.95).toFixed(2)}, max ${sorted[sorted.length - 1].toFixed(2)} ms`;
}

// The bytes each response took on the wire (headers included), by address.
function countTransfers(cdp) {
  const urls = new Map();
  const bytes = new Map();
  cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
  cdp.on('Network.loadingFinished', (e) => {
    const url = urls.get(e.requestId) || e.requestId;
    bytes.set(url, (bytes.get(url) || 0) + e.encodedDataLength);
  });
  return {
    take() {
      const taken = [...bytes.entries()];
      bytes.clear();
      return taken;
    },
  };
}

const LINK = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };

// A cold load in a fresh profile: milliseconds from navigation to the first frame and to the game screen.
async function coldLoad(address, link) {
  const browser = await startBrowser();
  try {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
    if (link) await cdp.send('Network.emulateNetworkConditions', link);
    await page.goto(address);
    const first = await page.waitForFunction(() => {
      const mark = performance.getEntriesByName('dravik-first-frame')[0];
      return mark && mark.startTime;
    }, null, { timeout: 60000 });
    const main = await page.waitForFunction(
      () => window.dravikGame && window.dravikGame.state().mainScene && performance.now(), null,
      { polling: 'raf', timeout: 60000 });
    return { first: await first.jsonValue(), main: await main.jsonValue() };
  } finally {
    await browser.close();
  }
}

async function transfers(address) {
  const browser = await startBrowser();
  try {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Network.enable');
    const counter = countTransfers(cdp);
    await page.goto(address, { waitUntil: 'networkidle' });
    await sleep(2000);
    const cold = counter.take();
    await page.reload({ waitUntil: 'networkidle' });
    await sleep(2000);
    const reload = counter.take();
    return { cold, reload };
  } finally {
    await browser.close();
  }
}

// A first visit as a player makes it, its service worker allowed: every response of the page and of
// the worker (which fetches what it keeps for offline play once the game draws), until the worker is
// ready and the network quiet. Bytes are the bodies as sent and their headers.
async function firstVisit(address) {
  const browser = await startBrowser({ serviceWorkers: 'allow' });
  try {
    const sizes = [];
    browser.context.on('requestfinished', (request) => {
      sizes.push(request.sizes().then((s) => [request.url(), s.responseBodySize + s.responseHeadersSize]));
    });
    const page = await browser.context.newPage();
    await page.goto(address, { waitUntil: 'networkidle' });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(3000);
    return Promise.all(sizes);
  } finally {
    await browser.close();
  }
}

// A page with the game screen up, its tutorial done.
async function gameScreen(address, options) {
  const browser = await startBrowser(options);
  const game = await openGame(browser.context, address);
  await game.waitForMainScene();
  await game.finishFirstRunTutorial();
  const cdp = await browser.context.newCDPSession(game.page);
  return { browser, game, cdp };
}

async function traced(cdp, work) {
  const trace = await startTrace(cdp);
  const started = Date.now();
  await work();
  const elapsed = Date.now() - started;
  return { ...(await trace.stop()), elapsed };
}

const player = await startServer({ site: siteFolder });
const tests = await startServer({ site: testSiteFolder });
try {
  const { cold, reload } = await transfers(player.address);
  const total = (list) => list.reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log('Bytes on the wire, as the server sends them (headers included):');
  for (const [url, bytes] of cold) console.log(`  ${new URL(url).pathname.padEnd(36)} ${kb(bytes).padStart(11)}`);
  console.log(`  ${'first load'.padEnd(36)} ${kb(total(cold)).padStart(11)} in ${cold.length} responses`);
  // The same files' precompressed brotli copies, where the build wrote one (headers left out).
  const brotli = cold.reduce((sum, [url, bytes]) => {
    const file = path.join(siteFolder, decodeURIComponent(new URL(url).pathname).replace(/\/$/, '/index.html'));
    return sum + (existsSync(file + '.br') ? statSync(file + '.br').size : bytes);
  }, 0);
  console.log(`  ${'first load, brotli copies'.padEnd(36)} ${kb(brotli).padStart(11)}`);
  console.log(`  ${'reload'.padEnd(36)} ${kb(total(reload)).padStart(11)} in ${reload.length} responses`);
  const visit = await firstVisit(player.address);
  console.log(`  ${'first visit, the worker included'.padEnd(36)} ${kb(total(visit)).padStart(11)} in ${visit.length} responses`);

  for (const [name, link] of [['loopback', null], ['9 Mbit/s, 60 ms', LINK]]) {
    const runs = [];
    for (let i = 0; i < loads; ++i) runs.push(await coldLoad(tests.address, link));
    const all = (key) => runs.map((r) => r[key].toFixed(0)).join(', ');
    console.log(`Cold loads on ${name}, ${loads} runs: first frame median ${median(runs.map((r) => r.first)).toFixed(0)} ms ` +
      `(${all('first')}); game screen median ${median(runs.map((r) => r.main)).toFixed(0)} ms (${all('main')})`);
  }

  {
    const { browser, game, cdp } = await gameScreen(tests.address);
    try {
      await sleep(8000);  // the sounds are made meanwhile
      const idle = await traced(cdp, () => sleep(5000));
      console.log(`Game screen idle, ${idle.elapsed} ms: main thread busy ${(100 * idle.busy / idle.elapsed).toFixed(2)} % ` +
        `(${(1000 * idle.busy / idle.elapsed).toFixed(1)} ms a second), ${idle.painted.length + idle.unchanged.length} animation frames`);
      await game.click('StartGameText/OnMenuClick');
      await sleep(1000);
      const menu = await traced(cdp, () => sleep(5000));
      console.log(`A menu open, ${menu.elapsed} ms: main thread busy ${(100 * menu.busy / menu.elapsed).toFixed(2)} % ` +
        `(${(1000 * menu.busy / menu.elapsed).toFixed(1)} ms a second), ${menu.painted.length + menu.unchanged.length} animation frames`);
      const metrics = await cdp.send('Performance.enable').then(() => cdp.send('Performance.getMetrics'));
      const value = (name) => (metrics.metrics.find((m) => m.name === name) || {}).value || 0;
      const processes = await cdp.send('SystemInfo.getProcessInfo').catch(() => null);
      const renderer = processes && processes.processInfo.filter((p) => p.type === 'renderer');
      const memory = (pid) => {
        try {
          const status = readFileSync(`/proc/${pid}/status`, 'utf8');
          const rss = Number(/VmRSS:\s+(\d+)/.exec(status)[1]);
          const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
          const priv = [...rollup.matchAll(/Private_(?:Clean|Dirty):\s+(\d+)/g)].reduce((s, m) => s + Number(m[1]), 0);
          return `resident ${(rss / 1024).toFixed(1)} MiB, private ${(priv / 1024).toFixed(1)} MiB`;
        } catch {
          return 'not readable';
        }
      };
      console.log(`Memory at 1920 x 1080: JavaScript heap ${(value('JSHeapUsedSize') / 1048576).toFixed(1)} MiB used of ` +
        `${(value('JSHeapTotalSize') / 1048576).toFixed(1)}, wasm memory ${(await game.page.evaluate(() => window.dravikGame.module.HEAP8.length) / 1048576).toFixed(1)} MiB`);
      for (const p of renderer || []) console.log(`  renderer process ${p.id}: ${memory(p.id)}`);
    } finally {
      await browser.close();
    }
  }

  for (const deviceScaleFactor of [1, 2]) {
    const { browser, game, cdp } = await gameScreen(tests.address, { deviceScaleFactor });
    try {
      // Two players on one screen: every disc falls at once, with no computer to wait for.
      await game.click('StartGameText/OnMenuClick');
      await game.click('MENU/OnEnemyToggleClick(false)');
      await game.click('MENU/OnOKButtonClick');
      await game.click('PLAYER_SELECT/OnOKButtonClick');
      const started = Date.now();
      await sleep(8000);
      const area = await game.page.evaluate(() => window.dravikGame.find('TouchArea'));
      const scale = await game.page.evaluate(() => {
        const canvas = document.querySelector('canvas');
        return canvas.getBoundingClientRect().width / canvas.width;
      });
      const drops = await traced(cdp, async () => {
        for (let drop = 0; drop < 12; ++drop) {
          const column = [0, 1, 2, 4, 5, 6][drop % 6];
          await game.page.mouse.click((area.x + (column + 0.5) * area.width / 7) * scale, (area.y + area.height / 2) * scale);
          await sleep(700);
        }
      });
      console.log(`Twelve discs dropped 0.7 s apart at 1920 x 1080, device scale ${deviceScaleFactor} (main-thread tasks):`);
      console.log('  painted frames:   ' + summary(drops.painted));
      console.log('  unchanged frames: ' + summary(drops.unchanged));
      console.log(`  busy ${(100 * drops.busy / drops.elapsed).toFixed(1)} %, tasks over 17 ms: ${drops.tasks.filter((t) => t > 17).length}, ` +
        `longest ${Math.max(0, ...drops.tasks).toFixed(1)} ms`);
      // The music of the game was made meanwhile: the memory a played game needs.
      console.log(`  wasm memory after the game's first ${((Date.now() - started) / 1000).toFixed(0)} s: ` +
        `${(await game.page.evaluate(() => window.dravikGame.module.HEAP8.length) / 1048576).toFixed(1)} MiB`);
    } finally {
      await browser.close();
    }
  }
} finally {
  await player.stop();
  await tests.stop();
}
