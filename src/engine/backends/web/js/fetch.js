// The fetch half of the browser backend's HTTP client. Answers go back to the C++ side as they
// arrive; it hands them to the game at the start of the next frame. A body is read only up to its
// limit: a longer one is cancelled and reported as too long.
mergeInto(LibraryManager['library'], {
  dravik_fetch_send__deps: ['$dravikText'],
  dravik_fetch_send: function (id, post, url, body, bodyLength, maxBody) {
    var init = { method: post ? 'POST' : 'GET', credentials: 'same-origin' };
    if (post) {
      init.headers = { 'Content-Type': 'application/x-www-form-urlencoded' };
      init.body = HEAPU8.slice(body, body + bodyLength);
    }
    var status = 0;
    var tooLong = { tooLong: true };
    var readAll = function (response) {
      if (Number(response.headers.get('Content-Length')) > maxBody) throw tooLong;
      if (!response.body) {
        return response.arrayBuffer().then(function (data) {
          if (data.byteLength > maxBody) throw tooLong;
          return new Uint8Array(data);
        });
      }
      var reader = response.body.getReader();
      var parts = [];
      var total = 0;
      var pump = function () {
        return reader.read().then(function (part) {
          if (part.done) {
            var bytes = new Uint8Array(total);
            var at = 0;
            parts.forEach(function (piece) { bytes.set(piece, at); at += piece.length; });
            return bytes;
          }
          total += part.value.length;
          if (total > maxBody) {
            reader.cancel();
            throw tooLong;
          }
          parts.push(part.value);
          return pump();
        });
      };
      return pump();
    };
    fetch(UTF8ToString(url), init)
      .then(function (response) {
        status = response.status;
        return readAll(response);
      })
      .then(
        function (bytes) {
          var pointer = _malloc(Math.max(1, bytes.length));
          HEAPU8.set(bytes, pointer);
          _dravik_web_fetch_done(id, status, pointer, bytes.length, 0, 0);
          _free(pointer);
        },
        function (error) {
          var long = error === tooLong;
          var text = long ? 'The answer is larger than the game reads'
                          : String(error && error.message ? error.message : error);
          var pointer = dravikText(text);
          _dravik_web_fetch_done(id, long ? status : 0, 0, 0, pointer, long ? 1 : 0);
          _free(pointer);
        });
  },
});
