// The page's side of the game, run before it starts.
//
// The command line comes from the page's address: only the switches a player or a tester may set
// from a link (?autoplay=1&seed=7), and the content address of the page's own server, beside the page.
(function () {
  var params = new URLSearchParams(location.search);
  var args = [];
  var flags = ['autoplay', 'verbose', 'debug-menu'];
  for (var i = 0; i < flags.length; i++) {
    var v = params.get(flags[i]);
    if (v !== null && v !== '0' && v !== 'false') args.push('--' + flags[i]);
  }
  if (/^[0-9]{1,20}$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
  var network = params.get('network');
  if (network === 'online' || network === 'offline') args.push('--network', network);
  var page = new URL('.', location.href);
  args.push('--content-url', page.origin + page.pathname + 'content');
  Module['arguments'] = args;
})();

// The data directory lives in the browser's storage (IndexedDB): it is loaded before the game starts,
// and copied back after every write the game reports (platform/storage/Durability.cpp) and when the
// page is hidden. One copy runs at a time; writes during a copy are taken by one more after it, and a
// failed copy is tried again.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('antfeast-data');
  FS.syncfs(true, function (err) {
    // A copy back mirrors the page's files into the storage, removing what the page does not have:
    // after a failed load that would wipe the saved game with a new one, so this run saves nothing.
    Module['afStorageLoaded'] = !err;
    if (err) console.error('antfeast: cannot load the saved game from the browser storage; this run keeps no save', err);
    removeRunDependency('antfeast-data');
  });
});

Module['afPersist'] = (function () {
  var running = false, again = false;
  // For the page's tools (the smoke test waits for the copies to end).
  Module['afPersistRunning'] = function () { return running || again; };
  function copy() {
    again = false;
    FS.syncfs(false, function (err) {
      if (err) {
        // The files stay in the page's memory: the copy is tried again until the storage takes it.
        console.error('antfeast: cannot save to the browser storage, trying again', err);
        again = true;
        setTimeout(copy, 2000);
        return;
      }
      if (again) copy(); else running = false;
    });
  }
  return function () {
    if (!Module['afStorageLoaded']) return;
    if (running) { again = true; return; }
    running = true;
    copy();
  };
})();

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module['calledRun']) Module['afPersist']();
});
