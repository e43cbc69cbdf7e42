// The browser backend's check program on a page at the game server's address: its files are
// served by the test itself (the web fonts from the site's folder), the host-page module by the
// server. window.check calls the program's exported check_* functions.
import path from 'node:path';
import { backendCheckFolder, siteFile, testSiteFolder } from './paths.js';

const page = () => `<!doctype html>
<html><head><meta charset="utf-8"><style>html,body{margin:0;height:100%;overflow:hidden}
canvas{display:block;width:100vw;height:100vh}</style></head>
<body><canvas></canvas><script type="module">
import { startGame } from '../${siteFile('host/dravik_host.js')}';
startGame({ canvas: document.querySelector('canvas'), scriptUrl: new URL('dravik_backend_check.js', location.href).href })
  .then((game) => {
    const m = game.module;
    const text = (pointer) => { const t = m.UTF8ToString(pointer); m._free(pointer); return JSON.parse(t); };
    window.dravikGame = game;
    window.check = {
      fetch: (post, url, form, picture) => m.ccall('check_fetch', null, ['number', 'string', 'string', 'number'],
        [post ? 1 : 0, url, JSON.stringify(form || {}), picture ? 1 : 0]),
      decode: () => m._check_decode(),
      write: (name, line) => m.ccall('check_write', 'number', ['string', 'string'], [name, line]),
      read: (name) => text(m.ccall('check_read', 'number', ['string'], [name])),
      playTone: () => m._check_play_tone(),
      playing: (voice) => m._check_playing(voice) === 1,
      report: () => text(m._check_report()),
    };
  });
</script></body></html>`;

export async function serveBackendCheck(context, server) {
  const base = server.address + 'backend-check/';
  await context.route(base + '**', (route) => {
    const name = new URL(route.request().url()).pathname.slice('/backend-check/'.length);
    if (name === '' || name === 'index.html') return route.fulfill({ contentType: 'text/html', body: page() });
    // The check program asks for the fonts by their plain names.
    if (name.startsWith('fonts/')) return route.fulfill({ path: path.join(testSiteFolder, siteFile(name)) });
    const type = name.endsWith('.wasm') ? 'application/wasm' : 'text/javascript';
    return route.fulfill({ path: path.join(backendCheckFolder, path.basename(name)), contentType: type });
  });
  return base;
}
