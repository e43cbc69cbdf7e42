// The page half of the browser backend: input and focus events of the page, the canvas size, the
// file storage flush, the host page's functions and the first-frame notice.
mergeInto(LibraryManager['library'], {
  // A copy of a text in the module's memory; whoever receives it frees it.
  $dravikText: function (text) {
    var length = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(length);
    stringToUTF8(text, pointer, length);
    return pointer;
  },

  $DravikPage__deps: ['$dravikText'],
  $DravikPage: {
    hasFocus: true,
    flushing: false,
    flushAgain: false,
    // The keys the game reads, as the numbers of Engine::KeyCode. Space and the digits are text as
    // well, for the name fields.
    keys: {
      Escape: 1, Backspace: 2, Delete: 3, ArrowLeft: 4, ArrowRight: 5, Home: 6, End: 7, Enter: 8, Tab: 9,
      ' ': 10, 0: 11, 1: 12, 2: 13, 3: 14, 4: 15, 5: 16, 6: 17, 7: 18, 8: 19, 9: 20, ArrowUp: 21, ArrowDown: 22,
    },
    // Tells the game about a change of focus once, whichever event reported it.
    focus: function (hasFocus) {
      if (hasFocus === DravikPage.hasFocus) return;
      DravikPage.hasFocus = hasFocus;
      _dravik_web_focus(hasFocus ? 1 : 0);
    },
    // The canvas element's size in device pixels, so that drawing is sharp on high-density screens.
    resize: function () {
      var canvas = Module['canvas'];
      var ratio = window.devicePixelRatio || 1;
      var rect = canvas.getBoundingClientRect();
      _dravik_web_resize(Math.max(1, Math.round(rect.width * ratio)), Math.max(1, Math.round(rect.height * ratio)));
    },
    pointer: function (kind, event) {
      if (!event.isPrimary) return;
      var canvas = Module['canvas'];
      var rect = canvas.getBoundingClientRect();
      var ratio = canvas.width / Math.max(1, rect.width);
      _dravik_web_pointer(kind, (event.clientX - rect.left) * ratio, (event.clientY - rect.top) * ratio);
    },
    sendText: function (text) {
      var pointer = dravikText(text);
      _dravik_web_text(pointer);
      _free(pointer);
    },
  },

  dravik_page_listen__deps: ['$DravikPage', '$DravikAudio'],
  dravik_page_listen: function () {
    var canvas = Module['canvas'];
    canvas.addEventListener('pointerdown', function (event) {
      DravikAudio.unlock();
      if (event.isPrimary && canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
      DravikPage.pointer(0, event);
      event.preventDefault();
    });
    canvas.addEventListener('pointermove', function (event) { DravikPage.pointer(1, event); });
    canvas.addEventListener('pointerup', function (event) { DravikPage.pointer(2, event); });
    canvas.addEventListener('pointercancel', function (event) { DravikPage.pointer(2, event); });
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    window.addEventListener('keydown', function (event) {
      DravikAudio.unlock();
      // Keys typed into the host page's own fields, and shortcuts, stay the page's.
      if (event.ctrlKey || event.metaKey || event.altKey || /^(INPUT|TEXTAREA|SELECT)$/.test(event.target.tagName)) return;
      var key = DravikPage.keys[event.key];
      var text = event.key.length === 1 || (event.key.length === 2 && event.key.codePointAt(0) > 0xffff);
      if (key) _dravik_web_key(key, event.shiftKey ? 1 : 0);
      if (text) DravikPage.sendText(event.key);
      if (key || text) event.preventDefault();
    });
    document.addEventListener('visibilitychange', function () { DravikPage.focus(!document.hidden); });
    window.addEventListener('blur', function () { DravikPage.focus(false); });
    window.addEventListener('focus', function () { DravikPage.focus(true); });
    window.addEventListener('resize', DravikPage.resize);
    DravikPage.resize();
    // A page opened in a background tab starts without the focus.
    DravikPage.focus(!document.hidden);
  },

  // Writes the data folder's changes to the browser's database. One write runs at a time; changes
  // made meanwhile go in one more write after it.
  dravik_page_flush_storage__deps: ['$DravikPage'],
  // The host-page module flushes through the same queue when the game asks it to.
  dravik_page_flush_storage__postset: "Module['flushStorage'] = _dravik_page_flush_storage;",
  dravik_page_flush_storage: function () {
    // A copy that outlives a page closed before the database is written (startup.js).
    if (typeof Module['copyDataFolder'] === 'function') Module['copyDataFolder']();
    if (DravikPage.flushing) {
      DravikPage.flushAgain = true;
      return;
    }
    DravikPage.flushing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('Could not store the data folder: ' + error);
      DravikPage.flushing = false;
      if (DravikPage.flushAgain) {
        DravikPage.flushAgain = false;
        _dravik_page_flush_storage();
      }
    });
  },

  // Calls one of the functions the host page gave the game. The result is text the C++ side frees;
  // 0 when the page has no such function or it failed.
  dravik_page_call__deps: ['$dravikText'],
  dravik_page_call: function (name, args) {
    var functions = Module['hostFunctions'] || {};
    var fn = functions[UTF8ToString(name)];
    if (typeof fn !== 'function') return 0;
    var result;
    try {
      result = fn.apply(functions, JSON.parse(UTF8ToString(args)));
    } catch (error) {
      console.error('The host page function ' + UTF8ToString(name) + ' failed: ' + error);
      return 0;
    }
    return dravikText(result === undefined || result === null ? '' : String(result));
  },

  dravik_page_open__deps: ['$DravikPage'],
  dravik_page_open: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  dravik_page_language__deps: ['$dravikText'],
  dravik_page_language: function () {
    return dravikText(String(navigator.language || ''));
  },

  dravik_page_first_frame: function () {
    if (typeof Module['onFirstFrame'] === 'function') Module['onFirstFrame']();
  },
});
