// The game server's API as a test uses it beside the game: seeding a player the way the game
// uploads, and reading what the server holds.
import { createHash } from 'node:crypto';
import { TEST_SALT } from './server.js';

// Uploads the player's texts with the hash the game would send.
export async function seedPlayer(server, uid, texts) {
  const form = new URLSearchParams({ uid: String(uid) });
  let covered = '';
  for (const name of ['data', 'cursave', 'history', 'stats']) {
    if (!texts[name]) continue;
    form.append(name, texts[name]);
    covered += texts[name];
  }
  form.append('hash', createHash('md5').update(covered + TEST_SALT, 'utf8').digest('base64'));
  const response = await fetch(server.address + 'php/save_info.php?', { method: 'POST', body: form });
  if (!response.ok) throw new Error('the seed upload failed: ' + response.status);
}

// The body of a GET of the API.
export async function apiGet(server, pathAndQuery) {
  const response = await fetch(server.address + pathAndQuery);
  return response.text();
}

// The server's counter for the player ("php/update_hints.php" or "php/update_reverts.php").
export async function counter(server, endpoint, uid, change = 0) {
  const query = `uid=${encodeURIComponent(uid)}` + (change ? `&u_val=${change}` : '') + '&';
  return Number(await apiGet(server, `php/${endpoint}.php?${query}`));
}
