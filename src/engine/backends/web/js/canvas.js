// The Canvas 2D half of the browser backend's renderer. Every coordinate arrives in the canvas
// element's device pixels, already mapped and rounded by the C++ side; this file only draws.
mergeInto(LibraryManager['library'], {
  $DravikCanvas: {
    context: null,
    images: {},   // sprite id -> canvas holding its pixels
    tinted: {},   // sprite id + colour -> canvas holding the tinted pixels
    tintedCount: 0,
    families: ['normal 1px "Dravik Sans"', 'bold 1px "Dravik Sans"', 'bold 1px "Dravik Sans Mono"'],
    // Colour channels are 0..1 floats; the style text is made once per distinct colour.
    styles: {},
    style: function (r, g, b) {
      var key = ((r * 255) | 0) + ',' + ((g * 255) | 0) + ',' + ((b * 255) | 0);
      var style = DravikCanvas.styles[key];
      if (!style) {
        style = DravikCanvas.styles[key] = 'rgb(' + key + ')';
      }
      return style;
    },
    font: function (face, pixels) {
      return DravikCanvas.families[face].replace('1px', pixels + 'px');
    },
    ctx: function () {
      if (!DravikCanvas.context) {
        DravikCanvas.context = Module['canvas'].getContext('2d', { alpha: false });
      }
      return DravikCanvas.context;
    },
    // Puts the transform of a box turned by `angle` degrees about its centre.
    place: function (ctx, cx, cy, angle) {
      if (angle === 0) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
      } else {
        var a = angle * Math.PI / 180;
        var c = Math.cos(a), s = Math.sin(a);
        ctx.setTransform(c, s, -s, c, cx, cy);
      }
    },
    roundedPath: function (ctx, x, y, w, h, r) {
      ctx.beginPath();
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },
    // A copy of the sprite multiplied by a colour, for tints other than white.
    tint: function (id, r, g, b) {
      var key = id + ':' + DravikCanvas.style(r, g, b);
      var copy = DravikCanvas.tinted[key];
      if (copy) return copy;
      var image = DravikCanvas.images[id];
      if (DravikCanvas.tintedCount > 256) {
        DravikCanvas.tinted = {};
        DravikCanvas.tintedCount = 0;
      }
      copy = document.createElement('canvas');
      copy.width = image.width;
      copy.height = image.height;
      var c = copy.getContext('2d');
      c.drawImage(image, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = DravikCanvas.style(r, g, b);
      c.fillRect(0, 0, copy.width, copy.height);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(image, 0, 0);
      DravikCanvas.tinted[key] = copy;
      DravikCanvas.tintedCount++;
      return copy;
    },
  },

  dravik_canvas_size__deps: ['$DravikCanvas'],
  // Sizes the canvas; `clear` paints the whole of it in the bars' colour (a frame painted whole).
  // Pictures are painted at the screen's density and drawn about one to one: plain smoothing
  // serves them, at a fraction of the cost of the high-quality kind.
  dravik_canvas_size: function (width, height, clear) {
    var ctx = DravikCanvas.ctx();
    var canvas = ctx.canvas;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.imageSmoothingQuality = 'low';
    if (!clear) return;
    ctx.fillStyle = '#0A1A38';
    ctx.fillRect(0, 0, width, height);
  },

  dravik_canvas_fill_box__deps: ['$DravikCanvas'],
  dravik_canvas_fill_box: function (cx, cy, w, h, angle, r, g, b, a) {
    var ctx = DravikCanvas.ctx();
    DravikCanvas.place(ctx, cx, cy, angle);
    ctx.globalAlpha = a;
    ctx.fillStyle = DravikCanvas.style(r, g, b);
    if (angle === 0) ctx.fillRect(cx - w / 2, cy - h / 2, w, h);
    else ctx.fillRect(-w / 2, -h / 2, w, h);
  },

  dravik_canvas_fill_rounded__deps: ['$DravikCanvas'],
  dravik_canvas_fill_rounded: function (x, y, w, h, radius, r, g, b, a) {
    var ctx = DravikCanvas.ctx();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = a;
    ctx.fillStyle = DravikCanvas.style(r, g, b);
    DravikCanvas.roundedPath(ctx, x, y, w, h, radius);
    ctx.fill();
  },

  dravik_canvas_fill_ellipse__deps: ['$DravikCanvas'],
  dravik_canvas_fill_ellipse: function (cx, cy, w, h, angle, r, g, b, a) {
    var ctx = DravikCanvas.ctx();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = a;
    ctx.fillStyle = DravikCanvas.style(r, g, b);
    ctx.beginPath();
    ctx.ellipse(cx, cy, w / 2, h / 2, angle * Math.PI / 180, 0, 2 * Math.PI);
    ctx.fill();
  },

  dravik_canvas_upload__deps: ['$DravikCanvas'],
  dravik_canvas_upload: function (id, width, height, pixels) {
    var image = document.createElement('canvas');
    image.width = width;
    image.height = height;
    var bytes = new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + width * height * 4));
    image.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    DravikCanvas.images[id] = image;
  },

  dravik_canvas_release__deps: ['$DravikCanvas'],
  dravik_canvas_release: function (id) {
    delete DravikCanvas.images[id];
    for (var key in DravikCanvas.tinted) {
      if (key.indexOf(id + ':') === 0) {
        delete DravikCanvas.tinted[key];
        DravikCanvas.tintedCount--;
      }
    }
  },

  dravik_canvas_draw_sprite__deps: ['$DravikCanvas'],
  dravik_canvas_draw_sprite: function (id, sx, sy, sw, sh, cx, cy, w, h, angle, r, g, b, a) {
    var image = DravikCanvas.images[id];
    if (!image || sw <= 0 || sh <= 0) return;
    if (r !== 1 || g !== 1 || b !== 1) image = DravikCanvas.tint(id, r, g, b);
    var ctx = DravikCanvas.ctx();
    DravikCanvas.place(ctx, cx, cy, angle);
    ctx.globalAlpha = a;
    if (angle === 0) ctx.drawImage(image, sx, sy, sw, sh, cx - w / 2, cy - h / 2, w, h);
    else ctx.drawImage(image, sx, sy, sw, sh, -w / 2, -h / 2, w, h);
  },

  dravik_canvas_draw_text__deps: ['$DravikCanvas'],
  dravik_canvas_draw_text: function (text, face, pixels, x, baseline, r, g, b, a) {
    var ctx = DravikCanvas.ctx();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = a;
    ctx.fillStyle = DravikCanvas.style(r, g, b);
    ctx.font = DravikCanvas.font(face, pixels);
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(UTF8ToString(text), x, baseline);
  },

  dravik_canvas_push_clip__deps: ['$DravikCanvas'],
  dravik_canvas_push_clip: function (x, y, w, h) {
    var ctx = DravikCanvas.ctx();
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  dravik_canvas_pop_clip__deps: ['$DravikCanvas'],
  dravik_canvas_pop_clip: function () {
    DravikCanvas.ctx().restore();
  },

  // Width of a line of text at 100 pixels, and the face's ascent and descent at that size.
  dravik_canvas_measure__deps: ['$DravikCanvas'],
  dravik_canvas_measure: function (text, face) {
    var ctx = DravikCanvas.ctx();
    ctx.font = DravikCanvas.font(face, 100);
    return ctx.measureText(UTF8ToString(text)).width;
  },

  dravik_canvas_font_metrics__deps: ['$DravikCanvas'],
  dravik_canvas_font_metrics: function (face, ascent, descent) {
    var ctx = DravikCanvas.ctx();
    ctx.font = DravikCanvas.font(face, 100);
    var m = ctx.measureText('Hg');
    HEAPF32[ascent >> 2] = m.fontBoundingBoxAscent;
    HEAPF32[descent >> 2] = m.fontBoundingBoxDescent;
  },
});
