// The fetch half of the browser backend's HTTP client. Answers go back to the C++ side as they
// arrive; it hands them to the game at the start of the next frame.
mergeInto(LibraryManager['library'], {
  dravik_fetch_send__deps: ['$dravikText'],
  dravik_fetch_send: function (id, post, url, body, bodyLength) {
    var init = { method: post ? 'POST' : 'GET', credentials: 'same-origin' };
    if (post) {
      init.headers = { 'Content-Type': 'application/x-www-form-urlencoded' };
      init.body = HEAPU8.slice(body, body + bodyLength);
    }
    var status = 0;
    fetch(UTF8ToString(url), init)
      .then(function (response) {
        status = response.status;
        return response.arrayBuffer();
      })
      .then(
        function (data) {
          var bytes = new Uint8Array(data);
          var pointer = _malloc(Math.max(1, bytes.length));
          HEAPU8.set(bytes, pointer);
          _dravik_web_fetch_done(id, status, pointer, bytes.length, 0);
          _free(pointer);
        },
        function (error) {
          var pointer = dravikText(String(error && error.message ? error.message : error));
          _dravik_web_fetch_done(id, status, 0, 0, pointer);
          _free(pointer);
        });
  },
});
