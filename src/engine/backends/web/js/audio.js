// The Web Audio half of the browser backend's sound output: clips become audio buffers once,
// every voice is a buffer source through its own gain. Browsers keep audio suspended until the
// player first touches the page; sounds asked for before that are not played at all, rather than
// all at once when audio wakes up.
mergeInto(LibraryManager['library'], {
  $DravikAudio: {
    context: null,
    unlocked: false,
    buffers: {},  // clip id -> AudioBuffer
    voices: {},   // voice id -> {source, gain}
    ctx: function () {
      if (!DravikAudio.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        DravikAudio.context = new Context();
      }
      return DravikAudio.context;
    },
    // Called from the page's first pointer or key event: the moment a browser allows sound.
    unlock: function () {
      var ctx = DravikAudio.ctx();
      if (!ctx) return;
      DravikAudio.unlocked = true;
      if (ctx.state !== 'running') ctx.resume();
    },
  },

  dravik_audio_available__deps: ['$DravikAudio'],
  dravik_audio_available: function () {
    return DravikAudio.ctx() ? 1 : 0;
  },

  // Samples are signed 16-bit, interleaved when there are two channels, read straight from the
  // program's memory (no floating-point copy there).
  dravik_audio_upload__deps: ['$DravikAudio'],
  dravik_audio_upload: function (clip, channels, frames, rate, samples) {
    var ctx = DravikAudio.ctx();
    if (!ctx || frames <= 0) return;
    var buffer = ctx.createBuffer(channels, frames, rate);
    var all = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels);
    for (var c = 0; c < channels; ++c) {
      var data = buffer.getChannelData(c);
      for (var i = 0; i < frames; ++i) data[i] = all[i * channels + c] / 32768;
    }
    DravikAudio.buffers[clip] = buffer;
  },

  dravik_audio_release__deps: ['$DravikAudio'],
  dravik_audio_release: function (clip) {
    delete DravikAudio.buffers[clip];
  },

  dravik_audio_play__deps: ['$DravikAudio'],
  dravik_audio_play: function (voice, clip, volume, loop) {
    var ctx = DravikAudio.ctx();
    var buffer = DravikAudio.buffers[clip];
    if (!ctx || !buffer || !DravikAudio.unlocked) return 0;
    var gain = ctx.createGain();
    gain.gain.value = volume;
    gain.connect(ctx.destination);
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    source.connect(gain);
    source.onended = function () {
      if (DravikAudio.voices[voice] && DravikAudio.voices[voice].source === source) delete DravikAudio.voices[voice];
      gain.disconnect();
    };
    source.start();
    DravikAudio.voices[voice] = { source: source, gain: gain };
    return 1;
  },

  dravik_audio_stop__deps: ['$DravikAudio'],
  dravik_audio_stop: function (voice) {
    var v = DravikAudio.voices[voice];
    if (!v) return;
    delete DravikAudio.voices[voice];
    v.source.stop();
  },

  dravik_audio_playing__deps: ['$DravikAudio'],
  dravik_audio_playing: function (voice) {
    return DravikAudio.voices[voice] ? 1 : 0;
  },

  dravik_audio_volume__deps: ['$DravikAudio'],
  dravik_audio_volume: function (voice, volume) {
    var v = DravikAudio.voices[voice];
    if (v) v.gain.gain.value = volume;
  },
});
