/**
 * An emulated social-network host page (vk.html, ok.html): the host calls of a VK or OK page,
 * answered inside the page so that the whole VK or OK flow runs locally, with no network beyond the
 * game server. The page's address chooses how the emulated network behaves:
 *
 *   uid=77             the player's id (VK: a number; OK: a text), default 1001
 *   first=Ann&last=Lee the player's names
 *   profile=never      the page never sends the player's profile (default: sent when asked)
 *   ads=complete       a rewarded advertisement plays to its end (default);
 *       error          it fails; none: the network has no advertisement to show
 *   scripts=blocked    the advertisement scripts did not load (default: loaded)
 *   suffix=TEXT        extra query parameters of every request to the game server, after the
 *                      network's launch parameters (VK: api_id, viewer_id and auth_key; OK:
 *                      logged_user_id, session_key and auth_sig), which are signed with
 *   secret=TEXT        the application's secret (default TEST_SECRET below, which a server started
 *                      with --vk-secret / --ok-secret of that value checks)
 *   photos=URL         where the users' photos are: URL + id + ".png" (default: one of the photos
 *                      the site ships, PLAYER_PHOTOS, chosen by the id); an id listed in
 *                      deleted=ID,ID gets a deleted user's address, which the game never fetches
 *
 * The contract with the game (see dravik_host.js for the calls every page has):
 *   CallInit()                       then calls AdsManager.CheckJsScriptsLoaded
 *   GetUserID(goName, functionName)  calls functionName of goName with the profile:
 *                                    VK {"additParam":"","data":{"response":[{id, first_name,
 *                                    last_name, photo_100}]}}, OK {"idx":0,"data":{"response":
 *                                    [{uid, first_name, last_name, pic128x128}]}}
 *   CallAddCallback(goName, callbackName, functionName, withParam)
 *                                    the page's event callbackName (VK: "rewardedAdResult", with
 *                                    1 for a completed advertisement and 0 otherwise) then calls
 *                                    functionName of goName, with the event's argument when
 *                                    withParam is "1"
 *   CallShowRewardedAd()             VK: shows the advertisement and raises "rewardedAdResult";
 *                                    with no advertisement it calls AdsManager.OnNoAds
 *   CallShowRewardedAd(goName, errorFunction)
 *                                    OK: shows the advertisement and calls
 *                                    AdsManager.OnVideoCompleted; with no advertisement (or a
 *                                    failed one) it calls errorFunction of goName
 *   CallIsAdsScriptsLoaded()         "true" unless scripts=blocked
 *   CallVKApiCall(method, params, goName, functionName, additParam)
 *                                    "users.get" with params "user_ids=ID,ID&fields=photo_100":
 *                                    answers a VK profile list as GetUserID does, additParam
 *                                    handed back
 *   CallOKApiCall(params, goName, functionName, additParam)
 *                                    "method=users.getInfo&uids=ID,ID&fields=...": answers an OK
 *                                    profile list as GetUserID does, with idx = additParam
 *   OpenURLInNewTab(url)             written down in window.openedTabs (no tab opens)
 *   UpdateScreenMode()               switches full screen, as on the plain page
 *
 * Everything the page was asked is written down in window.hostCalls for tests to read.
 */
import { startGame } from './dravik_host.js';

const DELAY_MS = 50;
// The secret the emulated networks sign their launch parameters with, as VK and OK sign them with
// the application's secret.
export const TEST_SECRET = 'emulated-network-secret';
const VK_API_ID = '51';
const OK_SESSION_KEY = 'emulated-session';

// MD5 (RFC 1321) of a text's UTF-8 bytes, in lowercase hexadecimal: the networks' signatures.
function md5(text) {
  const bytes = new TextEncoder().encode(text);
  const words = new Uint32Array(((bytes.length + 8) >> 6) * 16 + 16);
  bytes.forEach((b, i) => { words[i >> 2] |= b << ((i % 4) * 8); });
  words[bytes.length >> 2] |= 0x80 << ((bytes.length % 4) * 8);
  words[words.length - 2] = bytes.length * 8;
  const shifts = [7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21];
  const k = Array.from({ length: 64 }, (_, i) => Math.floor(Math.abs(Math.sin(i + 1)) * 2 ** 32) >>> 0);
  let [a0, b0, c0, d0] = [0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476];
  for (let block = 0; block < words.length; block += 16) {
    let [a, b, c, d] = [a0, b0, c0, d0];
    for (let i = 0; i < 64; ++i) {
      const round = i >> 4;
      const f = [(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)][round];
      const g = [i, (5 * i + 1) % 16, (3 * i + 5) % 16, (7 * i) % 16][round];
      const sum = (a + f + k[i] + words[block + g]) >>> 0;
      const s = shifts[round * 4 + (i % 4)];
      [a, d, c] = [d, c, b];
      b = (b + ((sum << s) | (sum >>> (32 - s)))) >>> 0;
    }
    [a0, b0, c0, d0] = [(a0 + a) >>> 0, (b0 + b) >>> 0, (c0 + c) >>> 0, (d0 + d) >>> 0];
  }
  return [a0, b0, c0, d0]
    .map((word) => Array.from({ length: 4 }, (_, i) => ((word >>> (i * 8)) & 0xff).toString(16).padStart(2, '0')).join(''))
    .join('');
}

// What the network appends to the game's address when it starts it, signed for the player.
function launchParameters(network, options) {
  const uid = options.uid;
  if (network === 'vk') {
    return `api_id=${VK_API_ID}&viewer_id=${encodeURIComponent(uid)}&auth_key=${md5(VK_API_ID + '_' + uid + '_' + options.secret)}`;
  }
  return `logged_user_id=${encodeURIComponent(uid)}&session_key=${OK_SESSION_KEY}&auth_sig=${md5(uid + OK_SESSION_KEY + options.secret)}`;
}

// The photos the site ships for the users; every id gets one of them.
const PLAYER_PHOTOS = ['photos/player_1.png', 'photos/player_2.png', 'photos/player_3.png',
  'photos/player_4.png', 'photos/player_5.png', 'photos/player_6.png'];

function photoOf(id, options) {
  if (options.photos) return options.photos + id + '.png';
  const index = [...String(id)].reduce((sum, letter) => sum + letter.charCodeAt(0), 0) % PLAYER_PHOTOS.length;
  return new URL(PLAYER_PHOTOS[index], document.baseURI).href;
}

// The names the emulated network knows for every user: "Player <id>" unless the address names the
// player.
function profileOf(network, id, options) {
  const own = String(id) === options.uid;
  const first = own ? options.first : 'Player';
  const last = own ? options.last : String(id);
  const photo = options.deleted.includes(String(id))
    ? (options.photos || new URL('./photos/', document.baseURI).href) + (network === 'vk' ? 'deactivated_100.png' : 'stub_128.png')
    : photoOf(id, options);
  if (network === 'vk') return { id: Number(id), first_name: first, last_name: last, photo_100: photo };
  return { uid: String(id), first_name: first, last_name: last, pic128x128: photo };
}

function readOptions(network) {
  const query = new URLSearchParams(location.search);
  return {
    uid: query.get('uid') || '1001',
    first: query.get('first') || (network === 'vk' ? 'Vera' : 'Oleg'),
    last: query.get('last') || 'Test',
    profile: query.get('profile') || 'send',
    ads: query.get('ads') || 'complete',
    scripts: query.get('scripts') || 'loaded',
    suffix: query.get('suffix') || '',
    secret: query.get('secret') || TEST_SECRET,
    photos: query.get('photos') || '',
    deleted: (query.get('deleted') || '').split(',').filter(Boolean),
  };
}

// The ids of a "user_ids=1,2&..." or "uids=1,2&..." parameter text.
function idsIn(params, name) {
  const value = new URLSearchParams(params).get(name) || '';
  return value.replace(/"/g, '').split(',').filter(Boolean);
}

// A short full-page "advertisement" that ends by itself.
function playAdvertisement(done) {
  const cover = document.createElement('div');
  cover.id = 'emulated-ad';
  cover.textContent = 'Advertisement';
  cover.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
    'background:rgba(0,0,0,0.85);color:#fff;font:bold 48px sans-serif';
  document.body.appendChild(cover);
  setTimeout(() => {
    cover.remove();
    done();
  }, 300);
}

export async function startEmulatedNetwork(network, canvas) {
  const options = readOptions(network);
  const events = {};
  window.hostCalls = [];
  window.openedTabs = [];
  let game = null;
  const later = (fn) => setTimeout(fn, DELAY_MS);
  // Replies come a moment later, as a real network's do; until the game object exists they wait.
  const send = (object, method, text) => later(() => (game ? game.sendMessage(object, method, text) : send(object, method, text)));
  const profiles = (ids) => ({ response: ids.map((id) => profileOf(network, id, options)) });
  const raise = (name, argument) => {
    const target = events[name];
    if (target) send(target.goName, target.functionName, target.withParam === '1' ? String(argument) : '');
  };

  const functions = {
    CallGetSocialNetwork: () => network,
    CallGetBaseAppUrl: () => new URL('./', document.baseURI).href,
    GetSuffix: () => launchParameters(network, options) + (options.suffix ? '&' + options.suffix : ''),
    CallIsAdsScriptsLoaded: () => options.scripts !== 'blocked',
    // The network's interface starts, and with it its advertisement scripts: the page then tells the
    // game that they have had their chance to load.
    CallInit: () => send('AdsManager', 'CheckJsScriptsLoaded', ''),
    GetUserID: (goName, functionName) => {
      if (options.profile === 'never') return;
      const list = profiles([options.uid]);
      send(goName, functionName, JSON.stringify(network === 'vk' ? { additParam: '', data: list } : { idx: 0, data: list }));
    },
    CallAddCallback: (goName, callbackName, functionName, withParam) => {
      events[callbackName] = { goName, functionName, withParam: String(withParam) };
    },
    CallShowRewardedAd: (goName, errorFunction) => {
      if (network === 'vk') {
        if (options.ads === 'none') send('AdsManager', 'OnNoAds', '');
        else if (options.ads === 'error') raise('rewardedAdResult', 0);
        else playAdvertisement(() => raise('rewardedAdResult', 1));
        return;
      }
      if (options.ads === 'complete') playAdvertisement(() => send('AdsManager', 'OnVideoCompleted', ''));
      else send(goName, errorFunction, '');
    },
    CallVKApiCall: (method, params, goName, functionName, additParam) => {
      if (method !== 'users.get') return;
      send(goName, functionName, JSON.stringify({ additParam, data: profiles(idsIn(params, 'user_ids')) }));
    },
    CallOKApiCall: (params, goName, functionName, additParam) => {
      send(goName, functionName, JSON.stringify({ idx: Number(additParam) || 0, data: profiles(idsIn(params, 'uids')) }));
    },
    OpenURLInNewTab: (url) => {
      window.openedTabs.push(url);
    },
  };
  for (const [name, fn] of Object.entries(functions)) {
    functions[name] = (...args) => {
      window.hostCalls.push([name, ...args]);
      return fn(...args);
    };
  }
  game = await startGame({
    canvas,
    functions,
    onFirstFrame() {
      const loading = document.getElementById('loading');
      if (loading) loading.remove();
    },
  });
  window.dravikGame = game;
  return game;
}
