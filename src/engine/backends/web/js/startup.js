// Runs inside the module before the game's main(): the game starts only once the web fonts it
// measures text with are loaded and its data folder has been read back from the browser's database.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var fonts = [
    ['Dravik Sans', 'fonts/DejaVuSans.woff2', 'normal'],
    ['Dravik Sans', 'fonts/DejaVuSans-Bold.woff2', 'bold'],
    ['Dravik Sans Mono', 'fonts/DejaVuSansMono-Bold.woff2', 'bold'],
  ];
  addRunDependency('dravik-fonts');
  Promise.all(fonts.map(function (font) {
    var face = new FontFace(font[0], 'url(' + locateFile(font[1]) + ')', { weight: font[2] });
    document.fonts.add(face);
    return face.load();
  })).then(
    function () { removeRunDependency('dravik-fonts'); },
    function (error) {
      // Text then falls back to the browser's own fonts: measured the same way, so it still fits.
      console.warn('Could not load the fonts: ' + error);
      removeRunDependency('dravik-fonts');
    });

  FS.mkdir(dravikDataCopy.folder);
  FS.mount(IDBFS, {}, dravikDataCopy.folder);
  addRunDependency('dravik-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Could not read the data folder back: ' + error);
    dravikDataCopy.restore();
    removeRunDependency('dravik-data');
  });
});

// The browser's database is written asynchronously, and a page reloaded or closed in that moment
// loses what the last frame saved. So every flush first copies the small files of the data folder
// (all but the history) into the page's local storage, synchronously, with a stamp that also goes
// into the folder; a start whose folder has an older stamp than the copy takes the copy's files.
var dravikDataCopy = {
  // The folder WebPlatform::DATA_FOLDER names.
  folder: '/data',
  key: 'dravik-data-copy',
  stampFile: '.copy-stamp',
  files: ['save.dat', 'stats.dat', 'currGame.dat'],
  lastStamp: 0,

  path: function (name) { return dravikDataCopy.folder + '/' + name; },
  read: function (name) {
    var path = dravikDataCopy.path(name);
    return FS.analyzePath(path).exists ? FS.readFile(path, { encoding: 'utf8' }) : null;
  },
  folderStamp: function () {
    return Number(dravikDataCopy.read(dravikDataCopy.stampFile)) || 0;
  },

  // Before each flush of the folder.
  write: function () {
    var data = dravikDataCopy;
    var stamp = Math.max(Date.now(), data.lastStamp + 1, data.folderStamp() + 1);
    var copy = { stamp: stamp, files: {} };
    try {
      data.files.forEach(function (name) { copy.files[name] = data.read(name); });
      localStorage.setItem(data.key, JSON.stringify(copy));
      FS.writeFile(data.path(data.stampFile), String(stamp));
      data.lastStamp = stamp;
    } catch (error) {
      console.warn('Could not copy the data folder into the page\'s storage: ' + error);
    }
  },

  // At the start, once the folder is back from the database.
  restore: function () {
    var data = dravikDataCopy;
    var copy;
    try {
      copy = JSON.parse(localStorage.getItem(data.key) || 'null');
    } catch (error) {
      console.warn('The page\'s copy of the data folder is unusable: ' + error);
      return;
    }
    if (!copy || typeof copy.stamp !== 'number' || typeof copy.files !== 'object' || !copy.files) return;
    if (copy.stamp <= data.folderStamp()) return;
    data.files.forEach(function (name) {
      var text = copy.files[name];
      var path = data.path(name);
      if (typeof text === 'string') FS.writeFile(path, text);
      else if (text === null && FS.analyzePath(path).exists) FS.unlink(path);
    });
    FS.writeFile(data.path(data.stampFile), String(copy.stamp));
    data.lastStamp = copy.stamp;
    console.info('The data folder\'s last save was taken from the page\'s copy');
  },
};
Module['copyDataFolder'] = function () { dravikDataCopy.write(); };
