// The site folder as the build leaves it for a server: content-hashed names that match their
// contents, no page or script that still names a file by its plain name, precompressed copies that
// are the file itself, and the service worker's list of files for offline play.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import zlib from 'node:zlib';
import { siteFile as fileOfSite, siteFolder } from './support/paths.js';

// The players' site (the tests' servers serve the test build's).
const siteFile = (plain) => fileOfSite(plain, siteFolder);

const PLAIN = ['index.html', 'vk.html', 'ok.html', 'sw.js'];
const HASHED = /^(.*)\.([0-9a-f]{12})(\.[A-Za-z0-9]+)$/;
const TEXT = ['.html', '.js', '.css', '.json'];
const COMPRESSIBLE = [...TEXT, '.wasm', '.data'];

function files(folder, prefix = '') {
  return readdirSync(folder).flatMap((name) => {
    const full = path.join(folder, name);
    return statSync(full).isDirectory() ? files(full, prefix + name + '/') : [prefix + name];
  });
}

const all = files(siteFolder);
const originals = all.filter((name) => !/\.(br|gz)$/.test(name));
const read = (name) => readFileSync(path.join(siteFolder, name));

describe('site folder', () => {
  test('every file but the pages and the service worker is named after its content', () => {
    assert.deepEqual(PLAIN.filter((name) => !originals.includes(name)), [], 'the plain names are there');
    for (const name of originals.filter((file) => !PLAIN.includes(file))) {
      const parts = HASHED.exec(path.posix.basename(name));
      assert.ok(parts, `${name} carries a hash`);
      assert.equal(parts[2], createHash('sha256').update(read(name)).digest('hex').slice(0, 12), name);
    }
  });

  test('pages, scripts and the manifest name the files by their hashed names', () => {
    const plainNames = originals.map((name) => HASHED.exec(path.posix.basename(name)))
      .filter(Boolean).map((parts) => parts[1] + parts[3]);
    assert.ok(plainNames.includes('dravik.wasm') && plainNames.includes('dravik_host.js'), plainNames.join(', '));
    for (const name of originals.filter((file) => TEXT.includes(path.posix.extname(file)))) {
      const text = read(name).toString('utf8');
      // A file may name itself (its opening comment shows how it is used): no name can hold its own hash.
      const own = HASHED.exec(path.posix.basename(name));
      for (const plain of plainNames.filter((other) => !own || other !== own[1] + own[3])) {
        const escaped = plain.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
        assert.doesNotMatch(text, new RegExp(`(?<![\\w.-])${escaped}(?![\\w-])`), `${name} names ${plain}`);
      }
    }
    // What the plain page loads, by the names it now has.
    const page = read('index.html').toString('utf8');
    for (const plain of ['host/dravik_host.js', 'dravik.js', 'page.css', 'manifest.json', 'fonts/DejaVuSans.woff2']) {
      assert.ok(page.includes(siteFile(plain)), `index.html loads ${siteFile(plain)}`);
    }
    const loader = read(siteFile('dravik.js')).toString('utf8');
    for (const plain of ['dravik.wasm', 'dravik.data', 'fonts/DejaVuSans-Bold.woff2']) {
      assert.ok(loader.includes(path.posix.basename(siteFile(plain))), `the loader fetches ${siteFile(plain)}`);
    }
  });

  test('every compressible file has brotli and gzip copies of exactly its bytes', () => {
    for (const name of originals.filter((file) => COMPRESSIBLE.includes(path.posix.extname(file)))) {
      const bytes = read(name);
      assert.ok(zlib.brotliDecompressSync(read(name + '.br')).equals(bytes), name + '.br');
      assert.ok(zlib.gunzipSync(read(name + '.gz')).equals(bytes), name + '.gz');
    }
    assert.ok(read(siteFile('dravik.wasm') + '.br').length < read(siteFile('dravik.wasm')).length / 2);
    // Pictures and fonts are compressed already.
    assert.deepEqual(all.filter((name) => /\.(png|woff2)\.(br|gz)$/.test(name)), []);
  });

  test('the service worker keeps the plain page and every hashed file but the icons, and the worker names its list', () => {
    const list = siteFile('offline-files.json');
    const kept = JSON.parse(read(list).toString('utf8'));
    assert.ok(kept.includes('index.html'));
    for (const name of kept) assert.ok(originals.includes(name), `${name} is in the site`);
    const hashed = originals.filter((name) => !PLAIN.includes(name) && name !== list);
    // The browser fetches the icons itself (the tab's, the installed app's); the game never does.
    assert.deepEqual(hashed.filter((name) => !kept.includes(name)), hashed.filter((name) => name.startsWith('icons/')));
    assert.ok(hashed.some((name) => name.startsWith('icons/')));
    assert.ok(!kept.includes('vk.html') && !kept.includes('ok.html'), 'the social pages always come from the network');
    assert.ok(read('sw.js').toString('utf8').includes(`'${list}'`));
  });
});
