// Web Audio for the game's sound (platform/web/WebAudioBackend.cpp calls
// these). Files are read from the page's file system and decoded by the
// browser; a buffer is decoded once and kept until unloaded.
Module.tinAudio = (function () {
  var ctx = null;
  var musicGain = null;
  var effectsGain = null;
  var buffers = {};  // path -> Promise of an AudioBuffer (null when undecodable)
  var effects = {};  // id -> {source, done}
  var music = null;  // {path, loop, buffer, source, offset, startedAt, paused, stopped, ended}
  var musicVolume = 1;

  function context() {
    if (ctx) return ctx;
    var Ctor = self.AudioContext || self.webkitAudioContext;
    if (!Ctor) return null;
    ctx = new Ctor();
    musicGain = ctx.createGain();
    musicGain.gain.value = musicVolume;
    musicGain.connect(ctx.destination);
    effectsGain = ctx.createGain();
    effectsGain.connect(ctx.destination);
    // Browsers start sound only after the user touched the page.
    var resume = function () { if (ctx.state !== 'running') ctx.resume(); };
    ['pointerdown', 'touchstart', 'keydown', 'mousedown'].forEach(function (name) {
      self.addEventListener(name, resume, {capture: true, passive: true});
    });
    return ctx;
  }

  function load(path) {
    if (buffers[path]) return buffers[path];
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return null;
    }
    var c = context();
    if (!c) return null;
    // decodeAudioData wants an ArrayBuffer of its own.
    var copy = new Uint8Array(bytes.length);
    copy.set(bytes);
    buffers[path] = c.decodeAudioData(copy.buffer).catch(function (e) {
      console.warn('audio: cannot decode ' + path + ': ' + e);
      return null;
    });
    return buffers[path];
  }

  function startMusic(m) {
    var source = ctx.createBufferSource();
    source.buffer = m.buffer;
    source.loop = m.loop;
    source.connect(musicGain);
    source.onended = function () { if (m.source === source && !m.paused) { m.ended = true; m.source = null; } };
    m.source = source;
    m.startedAt = ctx.currentTime - m.offset;
    source.start(0, m.offset % m.buffer.duration);
  }

  function haltMusic(m) {
    if (!m.source) return;
    var s = m.source;
    m.source = null;
    s.onended = null;
    s.stop();
  }

  return {
    available: function () { return !!(self.AudioContext || self.webkitAudioContext); },
    playMusic: function (path, loop) {
      if (music) { music.stopped = true; haltMusic(music); }
      var m = {path: path, loop: loop, offset: 0, paused: false, stopped: false, ended: false};
      music = m;
      var pending = load(path);
      if (!pending) { m.ended = true; console.warn('audio: no music file ' + path); return; }
      pending.then(function (buffer) {
        if (!buffer) { m.ended = true; return; }
        m.buffer = buffer;
        if (music === m && !m.paused && !m.stopped) startMusic(m);
      });
    },
    stopMusic: function (release) {
      if (!music) return;
      music.stopped = true;
      haltMusic(music);
      if (release) delete buffers[music.path];
      music = null;
    },
    pauseMusic: function () {
      if (!music || music.paused || music.stopped) return;
      music.paused = true;
      if (music.source) {
        music.offset = ctx.currentTime - music.startedAt;
        haltMusic(music);
      }
    },
    resumeMusic: function () {
      if (!music || !music.paused || music.stopped) return;
      music.paused = false;
      if (music.buffer && !music.ended) startMusic(music);
    },
    isMusicPlaying: function () {
      return !!music && !music.paused && !music.stopped && !music.ended;
    },
    setMusicVolume: function (v) {
      musicVolume = v;
      if (musicGain) musicGain.gain.value = v;
    },
    playEffect: function (id, path, loop, pitch, pan, gain) {
      var pending = load(path);
      if (!pending) return false;
      var e = {source: null, stopped: false};
      effects[id] = e;
      pending.then(function (buffer) {
        if (!buffer || e.stopped) { delete effects[id]; return; }
        var source = ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.playbackRate.value = pitch;
        var g = ctx.createGain();
        g.gain.value = gain;
        var node = source.connect(g);
        if (ctx.createStereoPanner) {
          var p = ctx.createStereoPanner();
          p.pan.value = pan;
          node = g.connect(p);
        } else {
          node = g;
        }
        node.connect(effectsGain);
        source.onended = function () { if (effects[id] === e) delete effects[id]; };
        e.source = source;
        source.start();
      });
      return true;
    },
    // Started (or still loading its sound) and neither ended nor stopped.
    isEffectPlaying: function (id) {
      return Object.prototype.hasOwnProperty.call(effects, id);
    },
    stopEffect: function (id) {
      var e = effects[id];
      if (!e) return;
      e.stopped = true;
      if (e.source) e.source.stop();
      delete effects[id];
    },
    stopAllEffects: function () {
      Object.keys(effects).forEach(function (id) { Module.tinAudio.stopEffect(id); });
    },
    setEffectsVolume: function (v) {
      context();
      if (effectsGain) effectsGain.gain.value = v;
    },
    preload: function (path) { return !!load(path); },
    unload: function (path) { delete buffers[path]; },
  };
})();
