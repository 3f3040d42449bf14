// The page's side of the runner (platform/web/WebMain.cpp): the log, the
// browser's back button, pagehide, downloads (the stored folder is in
// page/storage.js).
// This file is also loaded by the page's worker threads; they use none of it.
if (typeof window !== 'undefined') {
  var tinPage = Module.tinPage || {};

  // The engine's log lines start with their level: "E " errors, "W " warnings.
  Module.print = function (line) { console.log(line); };
  Module.printErr = function (line) {
    if (line.startsWith('E ')) console.error(line);
    else if (line.startsWith('W ')) console.warn(line);
    else console.log(line);
  };

  Module.tinStarted = function () {
    // The browser's back button is the back key: one history entry of our
    // own is kept in front, and going back from it sends the key.
    history.pushState({tintaro: true}, '');
    window.addEventListener('popstate', function () {
      history.pushState({tintaro: true}, '');
      Module._tin_web_back();
    });
    // The page may be unloading: the progress the background saves is
    // handed to IndexedDB before this returns (page/storage.js).
    window.addEventListener('pagehide', function () {
      Module._tin_web_hidden(1);
      Module.tinStoreNow();
    });
    window.addEventListener('pageshow', function (e) { if (e.persisted) Module._tin_web_hidden(0); });
    // Touches with their fractions of a pixel (html5.h rounds them); no
    // mouse events made up from them, no scrolling or zooming of the page.
    var canvas = Module.canvas;
    var kinds = {touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3};
    Object.keys(kinds).forEach(function (name) {
      canvas.addEventListener(name, function (e) {
        e.preventDefault();
        var rect = canvas.getBoundingClientRect();
        for (var i = 0; i < e.changedTouches.length; ++i) {
          var t = e.changedTouches[i];
          Module._tin_web_touch_point(t.identifier, t.clientX - rect.left, t.clientY - rect.top);
        }
        Module._tin_web_touch_event(kinds[name]);
      }, {passive: false});
    });
    Module.tinReady = true;
    if (tinPage.started) tinPage.started();
  };
  Module.tinFailed = function (reason) {
    console.error('E web ' + reason);
    if (tinPage.failed) tinPage.failed(reason);
  };
  Module.tinEnded = function () {
    Module.tinHasEnded = true;
    if (tinPage.ended) tinPage.ended();
  };

  // A picture sent from My pictures: offered as a download (it also stays
  // in the stored folder), named after the game and the moment it was
  // saved (its file name counts milliseconds), e.g. "Tintaro 2027-01-04 18.42.jpg".
  Module.tinDownloads = [];
  Module.tinDownloadName = function (path) {
    var base = path.substring(path.lastIndexOf('/') + 1);
    var millis = /^(\d+)\.jpg$/.exec(base);
    if (!millis) return 'Tintaro ' + base;
    var d = new Date(Number(millis[1]));
    var two = function (n) { return (n < 10 ? '0' : '') + n; };
    return 'Tintaro ' + d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' ' +
        two(d.getHours()) + '.' + two(d.getMinutes()) + '.jpg';
  };
  Module.tinOfferDownload = function (path) {
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.error('E web cannot offer ' + path + ': ' + e);
      return;
    }
    var name = Module.tinDownloadName(path);
    var url = URL.createObjectURL(new Blob([bytes], {type: 'image/jpeg'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    Module.tinDownloads.push({name: name, path: path});
  };
}
