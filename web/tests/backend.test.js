// The browser backend on its own (tests/web/backend_check): fetch against a real game server, the
// data folder kept in the browser's database across a reload, the page's focus events, the host
// page's calls in, and Web Audio held back until the player first touches the page.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serveBackendCheck } from './support/backend_check.js';
import { startBrowser, waitFor } from './support/browser.js';
import { siteFile, testSiteFolder } from './support/paths.js';
import { startServer, TEST_SALT } from './support/server.js';

describe('browser backend', () => {
  let server;
  let browser;
  let url;

  before(async () => {
    server = await startServer();
    browser = await startBrowser();
    url = await serveBackendCheck(browser.context, server);
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  async function open() {
    const page = await browser.context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.check);
    return page;
  }

  test('fetch answers reach the game with their kind, status and bytes', async () => {
    const page = await open();
    const font = siteFile('fonts/DejaVuSans.woff2');
    // A form whose text needs encoding: it must reach the server as it was.
    const data = '{"name":"Ølga & Co","note":"a=b?c"}';
    const hash = createHash('md5').update(data + TEST_SALT, 'utf8').digest('base64');
    const requests = [
      [false, server.address + 'php/update_hints.php?uid=7&u_val=1&'],
      [false, server.address + 'php/no_such_thing.php'],
      [false, 'http://127.0.0.1:9/'],
      [false, server.address + font],
      [true, server.address + 'php/save_info.php?', { uid: '12', data, hash }],
      [false, server.address + siteFile('dravik.wasm')],
    ];
    for (const [post, address, form] of requests) await page.evaluate((r) => window.check.fetch(...r), [post, address, form]);
    const responses = await waitFor(async () => {
      const report = await page.evaluate(() => window.check.report());
      return report.responses.length === requests.length && report.responses;
    }, 'the answers');
    const byUrl = Object.fromEntries(responses.map((r) => [r.url, r]));
    assert.equal(byUrl[requests[0][1]].result, 'Success');
    assert.match(byUrl[requests[0][1]].body, /^-?\d+$/);
    assert.deepEqual([byUrl[requests[1][1]].result, byUrl[requests[1][1]].status, byUrl[requests[1][1]].error],
      ['ProtocolError', 404, 'HTTP/1.1 404']);
    assert.equal(byUrl[requests[2][1]].result, 'ConnectionError');
    assert.notEqual(byUrl[requests[2][1]].error, '');
    assert.equal(byUrl[requests[3][1]].length, readFileSync(path.join(testSiteFolder, font)).length, 'binary bodies arrive whole');
    assert.equal(byUrl[requests[4][1]].result, 'Success', JSON.stringify(byUrl[requests[4][1]]));
    assert.deepEqual([byUrl[requests[5][1]].result, byUrl[requests[5][1]].length], ['DataProcessingError', 0],
      'a text body beyond 1 MiB is not read on');
    const saved = await (await fetch(server.address + 'php/get_startup_info.php?uid=12&')).json();
    assert.equal(saved.gdata, data);
    await page.close();
  });

  test('pictures are decoded by the browser, within the size limit', async () => {
    const page = await open();
    await page.evaluate(() => window.check.decode());
    const pictures = await waitFor(async () => {
      const report = await page.evaluate(() => window.check.report());
      return report.pictures.length === 4 && report.pictures;
    }, 'the pictures');
    const byName = Object.fromEntries(pictures.map((p) => [p.name, p]));
    assert.deepEqual(byName.png, { name: 'png', decoded: true, width: 7, height: 5, same: true });
    for (const name of ['wide', 'cut', 'none']) assert.equal(byName[name].decoded, false, name);
    await page.close();
  });

  test('the data folder comes back after a reload', async () => {
    const page = await open();
    assert.equal(await page.evaluate(() => window.check.read('save.dat')), null);
    assert.equal(await page.evaluate(() => window.check.write('save.dat', '{"hc":3,"name":"Ølga"}')), 1);
    // Written to the browser's database at the end of the frame; give it a few frames.
    await page.waitForTimeout(300);
    await page.reload();
    await page.waitForFunction(() => window.check);
    assert.equal(await page.evaluate(() => window.check.read('save.dat')), '{"hc":3,"name":"Ølga"}');
    await page.close();
  });

  test('blur, focus and hiding reach the game once per change, and calls in reach named objects', async () => {
    const page = await open();
    await page.evaluate(() => {
      window.dispatchEvent(new Event('blur'));
      window.dispatchEvent(new Event('blur'));
      window.dispatchEvent(new Event('focus'));
      window.dravikGame.sendMessage('Recorder', 'Echo', 'first');
      window.dravikGame.sendMessage('Recorder', 'Echo', '');
    });
    const report = await waitFor(async () => {
      const r = await page.evaluate(() => window.check.report());
      return r.messages.length === 2 && r;
    }, 'the calls in');
    assert.deepEqual(report.focus, [false, true]);
    assert.deepEqual(report.messages, ['first', '']);
    await page.close();
  });

  test('sound waits for the first touch, then plays and ends', async () => {
    const page = await open();
    assert.equal(await page.evaluate(() => window.check.playTone()), 0, 'nothing plays before a touch');
    await page.mouse.click(10, 10);
    const voice = await page.evaluate(() => window.check.playTone());
    assert.ok(voice > 0);
    assert.equal(await page.evaluate((v) => window.check.playing(v), voice), true);
    await waitFor(() => page.evaluate((v) => !window.check.playing(v), voice), 'the tone to end', 3000);
    await page.close();
  });
});
