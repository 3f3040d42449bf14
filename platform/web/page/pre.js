// The page's side of the runner (platform/web/WebMain.cpp): the log, the
// browser's back button, pagehide, downloads, the file picker of My pages
// (the stored folder is in page/storage.js).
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

  // "My pages": a picture a grown-up picks (a phone's camera, or a file)
  // becomes a page. The game asks from within the tap that answered its
  // parental gate (WebDeviceServices.cpp), so the picker opens at once: a
  // browser opens one only while a tap's activation lasts. Where it has
  // run out, a button of the page opens the picker with a tap of its own.
  var pagePicker = null;
  var pagePickButton = null;
  function pagePickerInput() {
    if (pagePicker) return pagePicker;
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    input.setAttribute('capture', '');
    input.id = 'page-picker';
    input.style.display = 'none';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.value = '';  // the same file picked again is a new change
      if (!file) {
        console.log('I web the file picker gave no picture: nothing is imported');
        return;
      }
      Module.tinImportPickedFile(file);
    });
    input.addEventListener('cancel', function () {
      console.log('I web the file picker was closed with no picture: nothing is imported');
    });
    document.body.appendChild(input);
    pagePicker = input;
    return input;
  }
  function hidePagePickButton() {
    if (pagePickButton) pagePickButton.style.display = 'none';
  }
  function showPagePickButton(input) {
    if (!pagePickButton) {
      var box = document.createElement('div');
      box.id = 'page-pick';
      box.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
          'gap:1em;background:rgba(0,0,0,0.4);z-index:10;font:bold 24px sans-serif';
      var make = function (id, text, colour, tapped) {
        var b = document.createElement('button');
        b.id = id;
        b.textContent = text;
        b.style.cssText = 'padding:0.8em 1.2em;border:0;border-radius:0.6em;color:#fff;font:inherit;background:' +
            colour;
        b.addEventListener('click', function () { hidePagePickButton(); tapped(); });
        box.appendChild(b);
      };
      make('page-pick-open', 'Choose a picture', '#2e9e4f', function () { input.click(); });
      make('page-pick-cancel', 'Cancel', '#888', function () {
        console.log('I web the file picker was not opened: nothing is imported');
      });
      document.body.appendChild(box);
      pagePickButton = box;
    }
    pagePickButton.style.display = 'flex';
  }
  Module.tinPickPageImage = function () {
    var input = pagePickerInput();
    var activation = navigator.userActivation;
    if (!activation || activation.isActive) {
      input.click();
    } else {
      console.log('I web the tap\'s activation is over: the page shows its own button for the picker');
      showPagePickButton(input);
    }
  };
  // The file's bytes into the module's memory, to the game's import
  // (platform/web/PagePicker.cpp); what cannot be read shows its reason.
  Module.tinImportPickedFile = function (file) {
    var name = file.name || 'picture';
    var max = Module._tin_web_page_max_bytes();
    if (file.size > max) {
      Module.ccall('tin_web_page_too_large', null, ['string'], [name]);
      return;
    }
    var unreadable = function (why) {
      if (Module.tinHasEnded) return;
      Module.ccall('tin_web_page_unreadable', null, ['string', 'string'], [name, why]);
    };
    file.arrayBuffer().then(function (buffer) {
      if (Module.tinHasEnded) return;
      var n = buffer.byteLength;
      if (n > max) {
        Module.ccall('tin_web_page_too_large', null, ['string'], [name]);
        return;
      }
      var at = Module._malloc(Math.max(n, 1));
      if (!at) {
        unreadable('not enough memory');
        return;
      }
      // The memory may have grown on another thread: a fresh view of it.
      new Uint8Array(wasmMemory.buffer, at, n).set(new Uint8Array(buffer));
      Module.ccall('tin_web_import_page', null, ['number', 'number', 'string'], [at, n, name]);
    }, function (e) {
      unreadable(String((e && e.message) || e));
    });
  };
}
