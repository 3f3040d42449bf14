// The writable folder in IndexedDB (platform/web/PageStorage.cpp): loaded
// before main, written back after every change the engine reports.
//
// Each store is one readwrite transaction holding every file whose time
// stamp differs from what IndexedDB is known to hold, all put in the same
// task that reads them from the page's file system: no worker thread can
// change the folder in between (their file calls run on this thread), and a
// store asked for as the page unloads is handed to IndexedDB before the
// page goes. A transaction that is aborted (a full quota fails the commit)
// or fails leaves what IndexedDB held; the game hears of it, and the page
// tries again when the browser reports more free space and with every later
// change. The entries keep the layout the file system's own IndexedDB back
// end reads at start-up ({timestamp, mode[, contents]} under the path).
// This file is also loaded by the page's worker threads; they use none of it.
if (typeof window !== 'undefined') {
  (function () {
    var WRITABLE = '/tintaro';
    var STORE = 'FILE_DATA';
    var RETRY_MS = 2000;
    // The browser's own count of the free space may lag behind (Chromium's
    // IndexedDB reads it again only now and then): tried again after this
    // long whatever the estimate says.
    var RETRY_ANYWAY_MS = 8000;
    var db = null;
    var committed = {};      // path -> time stamp (ms) IndexedDB holds
    var running = 0;         // transactions not settled yet
    var again = false;       // a change came while one ran
    var changes = 0;         // changes asked to be stored so far
    var reportedUpTo = 0;    // the game has heard of failures up to this change
    var waiters = [];        // {upTo, id}: told once changes up to upTo are stored
    var settledWaiters = []; // promises of tinStorageSettled
    var idleWaiters = [];    // promises of tinStepFrames: no transaction runs
    var failure = null;      // the reason of the last store, null when it was kept
    var atFailure = null;    // the browser's estimate {usage, quota} then
    var retryTimer = 0;
    var failedAt = 0;

    function say(line) { console.log(line); }

    function describe(e) {
      return e && e.name ? e.name + (e.message ? ': ' + e.message : '') : String(e);
    }

    // path -> {time, mode} of every folder and file below WRITABLE.
    function localEntries() {
      var entries = {};
      var open = [WRITABLE];
      while (open.length) {
        var dir = open.pop();
        FS.readdir(dir).forEach(function (name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name;
          var stat = FS.stat(path);
          entries[path] = {time: stat.mtime.getTime(), mode: stat.mode};
          if (FS.isDir(stat.mode)) open.push(path);
        });
      }
      return entries;
    }

    function settleWaiters(upTo, reason) {
      var still = [];
      var told = false;
      waiters.forEach(function (w) {
        if (w.upTo > upTo) { still.push(w); return; }
        told = true;
        Module.ccall('tin_web_stored', null, ['number', 'number', 'string'], [w.id, reason ? 0 : 1, reason || '']);
      });
      waiters = still;
      return told;
    }

    function settleIfIdle() {
      if (running || again || failure !== null) return;
      var waiting = settledWaiters;
      settledWaiters = [];
      waiting.forEach(function (resolve) { resolve(); });
    }

    function stored(upTo) {
      if (failure !== null) say('web the writable folder is stored again');
      failure = null;
      settleWaiters(upTo, null);
    }

    function failed(upTo, reason) {
      var first = failure === null;
      failure = reason;
      if (first || upTo > reportedUpTo) console.error('E web cannot store the writable folder: ' + reason);
      var told = settleWaiters(upTo, reason);
      // One sign per lost change, not one per retry.
      if (upTo > reportedUpTo && !told) Module.ccall('tin_web_storage_failed', null, ['string'], [reason]);
      reportedUpTo = Math.max(reportedUpTo, upTo);
      watchForSpace();
    }

    // Stores what differs from IndexedDB's copy now, whether or not a
    // transaction runs (IndexedDB commits them in the order they began).
    function storeNow() {
      var upTo = changes;
      if (!db) {
        failed(upTo, 'IndexedDB could not be opened');
        return;
      }
      var local;
      try {
        local = localEntries();
      } catch (e) {
        failed(upTo, 'the folder cannot be read: ' + e);
        return;
      }
      var puts = Object.keys(local).filter(function (p) { return committed[p] !== local[p].time; }).sort();
      var removes = Object.keys(committed).filter(function (p) { return !(p in local); }).sort().reverse();
      if (!puts.length && !removes.length) {
        // With a transaction running, the changes since it began may be
        // in it or not: one more look after it.
        if (running) again = true; else stored(upTo);
        return;
      }
      var tx;
      try {
        tx = db.transaction([STORE], 'readwrite');
        var store = tx.objectStore(STORE);
        puts.forEach(function (p) {
          var entry = {timestamp: new Date(local[p].time), mode: local[p].mode};
          if (FS.isFile(local[p].mode)) entry.contents = FS.readFile(p);
          store.put(entry, p);
        });
        removes.forEach(function (p) { store.delete(p); });
      } catch (e) {
        if (tx) try { tx.abort(); } catch (ignored) {}
        failed(upTo, describe(e));
        return;
      }
      ++running;
      var done = false;
      tx.oncomplete = function () {
        if (done) return;
        done = true;
        --running;
        puts.forEach(function (p) { committed[p] = local[p].time; });
        removes.forEach(function (p) { delete committed[p]; });
        stored(upTo);
        next();
      };
      // A request's error aborts the transaction after it: both end here.
      tx.onabort = function () {
        if (done) return;
        done = true;
        --running;
        failed(upTo, tx.error ? describe(tx.error) : 'the transaction was aborted');
        next();
      };
      if (tx.commit) tx.commit();
    }

    function next() {
      if (again && !running) {
        again = false;
        storeNow();
      }
      if (!running) {
        var idle = idleWaiters;
        idleWaiters = [];
        idle.forEach(function (resolve) { resolve(); });
      }
      settleIfIdle();
    }

    // After a failure: tried again once the browser reports that the site
    // uses less than at the failure or has more room (storage freed by the
    // user or by the browser), or every few seconds where it reports
    // nothing, and every few seconds anyway. (Chromium's quota moves with
    // the usage: usage is what tells.)
    function estimate() {
      return navigator.storage && navigator.storage.estimate ? navigator.storage.estimate() : Promise.reject();
    }

    function watchForSpace() {
      failedAt = Date.now();
      estimate().then(function (e) { atFailure = e; }, function () { atFailure = null; });
      if (!retryTimer) retryTimer = setTimeout(retryIfFreed, RETRY_MS);
    }

    function retryIfFreed() {
      retryTimer = 0;
      if (failure === null) return;
      var retry = function () {
        if (failure === null) return;
        if (running) { watchForSpace(); return; }
        say('web more free space: storing the writable folder again');
        storeNow();
      };
      var before = atFailure;
      if (!before || Date.now() - failedAt >= RETRY_ANYWAY_MS) { retry(); return; }
      estimate().then(function (e) {
        if (e.usage < before.usage || e.quota - e.usage > before.quota - before.usage) retry();
        else retryTimer = setTimeout(retryIfFreed, RETRY_MS);
      }, retry);
    }

    // The engine reports a change (PageStorage.cpp): one transaction at a
    // time, changes during it make one more after it.
    Module.tinSyncStorage = function () {
      ++changes;
      if (running) { again = true; return; }
      storeNow();
    };
    // The page unloads: what is not stored yet goes now, or never.
    Module.tinStoreNow = function () {
      again = false;
      storeNow();
    };
    // Tells the game (tin_web_stored(id, ...)) once every change so far is
    // stored, or could not be.
    Module.tinWhenStored = function (id) {
      waiters.push({upTo: changes, id: id});
      if (!running) storeNow();
    };
    // Stepped mode (the browser tests): tin_web_step(frames) one frame at a
    // time, with its answer (how many ran, -1 once the game has ended). A
    // frame waits until IndexedDB has answered the stores begun before it (in
    // a frame or in a touch between frames), as every frame waits for the
    // worker threads' work: the frame an answer reaches the game in does not
    // depend on the machine's speed, and is the one a device's answer, given
    // at once, reaches.
    Module.tinStepFrames = async function (frames) {
      var run = 0;
      while (run < frames) {
        if (running) await new Promise(function (resolve) { idleWaiters.push(resolve); });
        var one = Module._tin_web_step(1);
        if (one < 0) return -1;
        if (one === 0) break;  // an HTTP transfer is outstanding: the caller steps the rest later
        ++run;
      }
      return run;
    };
    // Resolves once nothing is waiting to be stored (the tests wait on it).
    Module.tinStorageSettled = function () {
      return new Promise(function (resolve) {
        settledWaiters.push(resolve);
        settleIfIdle();
      });
    };

    // A browser may evict a site's storage when the disk runs short, unless
    // the site's storage is persistent.
    function askToPersist() {
      if (!navigator.storage || !navigator.storage.persist) return;
      navigator.storage.persist().then(function (granted) {
        say('web persistent storage ' + (granted ? 'granted' : 'not granted: the browser may evict the pictures when its disk runs short'));
      }, function (e) { say('web persistent storage not asked: ' + e); });
    }

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
      FS.mkdir(WRITABLE);
      FS.mount(IDBFS, {}, WRITABLE);
      addRunDependency('tin-storage');
      FS.syncfs(true, function (err) {
        if (err) console.error('E web cannot read the stored writable folder: ' + err);
        IDBFS.getDB(WRITABLE, function (err, opened) {
          if (err) {
            console.error('E web cannot open the stored writable folder: ' + err);
          } else {
            db = opened;
            // Loading made the folder what IndexedDB holds, time stamps included.
            var local = localEntries();
            Object.keys(local).forEach(function (p) { committed[p] = local[p].time; });
          }
          removeRunDependency('tin-storage');
        });
      });
      askToPersist();
    });
  })();
}
