/**
 * The host-page module: the one place where a web page and the game meet. A page (the plain page
 * index.html, or a social network's page) imports it, starts the game on a canvas and gives it the
 * page's functions; everything the game needs from a page goes through here, so that hosting the
 * game on another page is this module's job alone.
 *
 *   import { startGame } from './host/dravik_host.js';
 *   const game = await startGame({ canvas, functions: { ... }, onFirstFrame() { ... } });
 *
 * Calls out: the game calls the page's functions by name, each with text arguments; what a function
 * returns becomes the call's text result (undefined and null become "", true and false "true" and
 * "false"). A page gives the functions it has in `functions`; the plain page's own (below) stand in
 * for those it leaves out. A function the page does not have reaches the game as a missing function,
 * which it logs.
 *
 *   CallGetSocialNetwork()        "vk" or "ok" inside that social network, "" on a plain page
 *   CallGetBaseAppUrl()           the game server's base address, ending with "/"
 *                                 (plain page: the folder of this page, where dravik-server serves it)
 *   GetSuffix()                   extra query parameters for every request to the game server ("")
 *   CallIsAdsScriptsLoaded()      whether the page's advertisement scripts loaded ("false")
 *   OpenURLInNewTab(url)          opens the address in a new browser tab
 *   JSFileSystemSync()            writes the game's data folder to the browser's database now
 *   UpdateScreenMode()            switches the page between full screen and a window
 *   CallIsFullScreen()            "true" while the page is full screen (the game asks when the
 *                                 canvas's size changed, as it does when the page leaves full screen
 *                                 by the browser's own key)
 *
 * The social networks' pages add the calls of their bridges: CallInit(), GetUserID(goName,
 * functionName), CallAddCallback(goName, callbackName, functionName, withParam),
 * CallShowRewardedAd() (VK) or CallShowRewardedAd(goName, errorFunction) (OK),
 * CallVKApiCall(method, params, goName, functionName, additParam) and
 * CallOKApiCall(params, goName, functionName, additParam). They answer through calls in:
 *   - the profile: functionName of goName (SocialBridge.SetUserID) with {"additParam": "", "data":
 *     {"response": [{"id", "first_name", "last_name", "photo_100"}]}} in VK, {"idx": 0, "data":
 *     {"response": [{"uid", "first_name", "last_name", "pic128x128"}]}} in OK;
 *   - a rewarded advertisement: VK raises its event "rewardedAdResult" (1 completed, 0 not), which
 *     CallAddCallback forwards to AdsManager.OnVideoCompleted, or calls AdsManager.OnNoAds; OK calls
 *     AdsManager.OnVideoCompleted, or errorFunction of goName when it has none;
 *   - the leaderboard's user lookup: VK CallVKApiCall("users.get", 'user_ids="5,7"&fields=photo_100',
 *     "LeaderboardManager", "OnUsersGot", ""), OK CallOKApiCall('method=users.getInfo&uids="5,7"
 *     &fields=first_name,last_name,pic128x128', "LeaderboardManager", "OnUsersGot", "0"); both
 *     answer with the profiles of the listed users in the form of the profile above.
 * The emulated social network beside this module (for vk.html and ok.html) implements all of them
 * inside the page.
 *
 * Calls in: game.sendMessage(objectName, methodName, text) calls method `methodName` of the shown
 * scene object `objectName` with one text argument. It may be called at any time; the game takes the
 * call on its main thread at the start of its next frame, and logs a call that no object takes. The
 * objects that take calls: "SocialBridge" (SetUserID and the replies named in GetUserID and the API
 * calls), "AdsManager" (the advertisement events forwarded by CallAddCallback) and
 * "LeaderboardManager" (the users' names and photos).
 *
 * The game object also offers flushStorage() (what JSFileSystemSync does), state(), find(path) and
 * frames(), which read the running game (see src/app/web/web_probe.h), and module, the Emscripten
 * module.
 */

/**
 * Registers the site's service worker (sw.js, in the pages' folder), which keeps this version of the
 * game's files: the plain page then starts and plays against the computer with no network, and a
 * social network's page opened offline says that it needs one. Where it cannot register (a browser
 * without service workers, a page neither on HTTPS nor on this machine) the game simply needs the
 * network on every visit. Resolves with the registration, or null.
 */
export function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return Promise.resolve(null);
  return navigator.serviceWorker.register(new URL('../sw.js', import.meta.url)).catch((error) => {
    console.warn('No service worker, so no offline play: ' + error);
    return null;
  });
}

// The game writes its log as "[info] …", "[warning] …" and "[error] …" lines: each goes to the
// console at its level, information as information, anything else unmarked as debug output.
const LOG_LEVELS = { info: console.info, warning: console.warn, error: console.error };
function logLine(text) {
  const marked = /^\[(info|warning|error)\] /.exec(text);
  if (marked) LOG_LEVELS[marked[1]].call(console, text.slice(marked[0].length));
  else console.debug(text);
}

// The plain page's functions.
function plainFunctions(game) {
  return {
    CallGetSocialNetwork: () => '',
    CallGetBaseAppUrl: () => new URL('./', document.baseURI).href,
    GetSuffix: () => '',
    CallIsAdsScriptsLoaded: () => false,
    OpenURLInNewTab: (url) => {
      window.open(url, '_blank', 'noopener');
    },
    JSFileSystemSync: () => game.flushStorage(),
    UpdateScreenMode: () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    },
    CallIsFullScreen: () => Boolean(document.fullscreenElement),
  };
}

// Reads a JSON answer of one of the game's exported functions, which hands over text to free.
function answer(module, pointer) {
  const text = module.UTF8ToString(pointer);
  module._free(pointer);
  return JSON.parse(text);
}

/**
 * Starts the game on `canvas`. Resolves with the game object once the game runs (its first frame
 * follows at the next animation frame); rejects when it cannot start.
 *   functions     the page's functions (see above)
 *   onFirstFrame  called once the first frame is on the canvas
 *   scriptUrl     where the game's dravik.js is (default: beside this module's folder)
 */
export async function startGame({ canvas, functions = {}, onFirstFrame, scriptUrl } = {}) {
  const url = scriptUrl || new URL('../dravik.js', import.meta.url).href;
  const { default: createDravik } = await import(url);
  const game = {
    module: null,
    sendMessage(objectName, methodName, text) {
      game.module.ccall('dravik_host_post', null, ['string', 'string', 'string'],
        [String(objectName), String(methodName), text === undefined || text === null ? '' : String(text)]);
    },
    flushStorage() {
      game.module.flushStorage();
    },
    state() {
      return answer(game.module, game.module._dravik_probe_state());
    },
    find(path) {
      return answer(game.module, game.module.ccall('dravik_probe_find', 'number', ['string'], [path]));
    },
    frames() {
      return answer(game.module, game.module._dravik_probe_frames());
    },
  };
  const table = Object.assign(plainFunctions(game), functions);
  game.module = await createDravik({
    canvas,
    hostFunctions: table,
    onFirstFrame() {
      performance.mark('dravik-first-frame');
      if (onFirstFrame) onFirstFrame(game);
    },
    print: (text) => console.info(text),
    printErr: logLine,
  });
  return game;
}
