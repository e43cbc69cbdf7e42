// A host page of the test's own, served at the game server's address (the browser asks the server
// for nothing else on that path): it starts the game through the host-page module with functions
// that write every call down in window.hostCalls and answer from `answers` (function name ->
// result; "throw" makes the function fail).
import { siteFile } from './paths.js';

export async function serveHostPage(context, server, answers = {}, name = 'test-host.html') {
  const html = `<!doctype html>
<html><head><meta charset="utf-8"><style>html,body{margin:0;height:100%;overflow:hidden}
canvas{display:block;width:100vw;height:100vh}</style></head>
<body><canvas></canvas><script type="module">
import { startGame } from './${siteFile('host/dravik_host.js')}';
const answers = ${JSON.stringify(answers)};
window.hostCalls = [];
const functions = {};
for (const [name, answer] of Object.entries(answers)) {
  functions[name] = (...args) => {
    window.hostCalls.push([name, ...args]);
    if (answer === 'throw') throw new Error('the page failed');
    return answer;
  };
}
startGame({ canvas: document.querySelector('canvas'), functions }).then((game) => { window.dravikGame = game; });
</script></body></html>`;
  const url = server.address + name;
  await context.route(url, (route) => route.fulfill({ contentType: 'text/html', body: html }));
  return url;
}
