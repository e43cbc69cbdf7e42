// The browser's own picture decoder, for the pictures the game downloads: the bytes go to
// createImageBitmap, the pixels come back as straight RGBA once it is done. Pictures larger than
// the game's limit on a side are refused.
mergeInto(LibraryManager['library'], {
  dravik_picture_decode__deps: ['$dravikText'],
  dravik_picture_decode: function (id, bytes, length, maxSide) {
    var data = HEAPU8.slice(bytes, bytes + length);
    var fail = function (why) {
      var pointer = dravikText(why);
      _dravik_web_picture_done(id, 0, 0, 0, pointer);
      _free(pointer);
    };
    createImageBitmap(new Blob([data]), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).then(
      function (image) {
        var width = image.width, height = image.height;
        if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
          image.close();
          fail('size ' + width + ' x ' + height + ' is too large');
          return;
        }
        var canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(width, height)
                                                            : document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        var context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        image.close();
        var pixels = context.getImageData(0, 0, width, height).data;
        var pointer = _malloc(pixels.length);
        HEAPU8.set(pixels, pointer);
        _dravik_web_picture_done(id, width, height, pointer, 0);
        _free(pointer);
      },
      function (error) {
        fail('not a PNG or JPEG picture (' + String(error && error.message ? error.message : error) + ')');
      });
  },
});
