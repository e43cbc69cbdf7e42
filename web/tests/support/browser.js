// Debian's Chromium, driven by Playwright, with a fresh profile of its own; and the game's page in
// it, read and clicked through the game's probe (state() and find() of the host-page module).
import { execFileSync } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { outputFolder } from './paths.js';

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium is not on PATH: run scripts/setup.sh');
  }
}

// The landscape canvas at its own size.
export const LANDSCAPE = { width: 1920, height: 1080 };
// A phone held upright, as the browser reports it (CSS pixels), and its pixel density.
export const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 };

// Service workers are blocked unless a test asks for them: a page's worker would answer requests
// that the tests route themselves (their own host pages, the backend check).
// `hasTouch` gives the page a touch screen (Playwright's touchscreen taps), `isMobile` a phone's
// browser.
export async function startBrowser({
  viewport = LANDSCAPE, deviceScaleFactor = 1, serviceWorkers = 'block', locale, hasTouch = false, isMobile = false,
} = {}) {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'dravik-chromium-'));
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: !root,
    viewport,
    deviceScaleFactor,
    hasTouch,
    isMobile,
    serviceWorkers,
    locale,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  return {
    context,
    async close() {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Waits until `check` (run in the test) yields a true value; fails with `what` after `timeout` ms.
export async function waitFor(check, what, timeout = 15000) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > until) throw new Error('Timed out waiting for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A page of the game: its console lines are kept, its game object is window.dravikGame.
export async function openGame(context, url) {
  const page = await context.newPage();
  const console = [];
  page.on('console', (message) => console.push(message.text()));
  page.on('pageerror', (error) => console.push('page error: ' + error.message));
  await page.goto(url);
  const game = {
    page,
    console,
    state: () => page.evaluate(() => window.dravikGame && window.dravikGame.state()),
    // The page point (CSS pixels) at the centre of the shown object at `target`, or null.
    async centreOf(target) {
      return page.evaluate((path) => {
        const box = window.dravikGame.find(path);
        if (!box) return null;
        const canvas = document.querySelector('canvas');
        const rect = canvas.getBoundingClientRect();
        const k = rect.width / canvas.width;
        return { x: rect.left + (box.x + box.width / 2) * k, y: rect.top + (box.y + box.height / 2) * k };
      }, target);
    },
    // Clicks the shown object at `target` with the mouse, as a player would.
    async click(target) {
      const point = await waitFor(() => game.centreOf(target), target + ' on the screen');
      await page.mouse.click(point.x, point.y);
    },
    // Taps it with a finger (a page opened with a touch screen).
    async tap(target) {
      const point = await waitFor(() => game.centreOf(target), target + ' on the screen');
      await page.touchscreen.tap(point.x, point.y);
    },
    async waitForMainScene() {
      await waitFor(async () => {
        const state = await game.state();
        return state && state.mainScene && !state.loading;
      }, 'the main scene');
    },
    // A fresh player's first run opens the tutorial with no way out before its last page: page through
    // it as a player would and leave by the last page's button (`press` presses a named object: a
    // click by default).
    async finishFirstRunTutorial(press = (target) => game.click(target)) {
      await waitFor(async () => (await game.state()).windows.includes('TUTORIAL'), "the first run's tutorial");
      for (let number = 2; number <= 6; ++number) {
        await press('TUTORIAL/OnNextButtonClick');
        const shown = () => page.evaluate((name) => window.dravikGame.find(name), 'TUTORIAL/Page' + number);
        await waitFor(shown, 'page ' + number);
      }
      await press('TUTORIAL/CloseButtonDup');
      await waitFor(async () => !(await game.state()).windows.includes('TUTORIAL'), 'the tutorial closed');
    },
    async screenshot(name) {
      await mkdir(outputFolder, { recursive: true });
      const file = path.join(outputFolder, name + '.png');
      await page.screenshot({ path: file });
      return file;
    },
  };
  return game;
}
