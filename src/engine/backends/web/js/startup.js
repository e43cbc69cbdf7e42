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

  // The folder WebPlatform::DATA_FOLDER names.
  var folder = '/data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('dravik-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Could not read the data folder back: ' + error);
    removeRunDependency('dravik-data');
  });
});
