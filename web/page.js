// The page around the game: the saves' storage (IndexedDB through emscripten's IDBFS), mounted and read before
// the game starts and written after each save; the page's lifecycle as the game's pause; touch without the
// browser's scrolling, zooming, context menu or compatibility mouse events; sound on the first touch.
// Query words: ?trace writes the game's trace lines to the console, ?frametimes each frame's work,
// ?renderer=software draws with SDL's own renderer instead of WebGL.
'use strict';

var canvas = document.getElementById('canvas');
var statusLine = document.getElementById('status');
var query = new URLSearchParams(window.location.search);
var storageOff = false;

var args = [];
if (query.has('trace')) args.push('--trace', '/dev/stdout');
if (query.has('frametimes')) args.push('--frame-times', '/dev/stderr');

var Module = {
  canvas: canvas,
  arguments: args,
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  setStatus: function (text) { statusLine.textContent = text; statusLine.hidden = !text; },
  preRun: [mountSaves],
  onRuntimeInitialized: function () { statusLine.hidden = true; console.log('[page] running'); },
};

function noStorage(why) {
  storageOff = true;
  Module.ENV.DRILL_NO_STORAGE = why;  // the game warns once and plays on without saving
}

// The saves' folder: $XDG_DATA_HOME/drill, with $XDG_DATA_HOME kept in IndexedDB.
function mountSaves() {
  if (query.get('renderer')) Module.ENV.SDL_RENDER_DRIVER = query.get('renderer');
  Module.ENV.XDG_DATA_HOME = '/saves';
  FS.mkdir('/saves');
  if (typeof indexedDB === 'undefined') { noStorage('no IndexedDB'); return; }
  try {
    FS.mount(IDBFS, {}, '/saves');
  } catch (e) {
    noStorage('IndexedDB cannot be used: ' + e);
    return;
  }
  Module.addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) noStorage('storage refused: ' + err);
    else console.log('[page] saves loaded');
    Module.removeRunDependency('saves');
  });
}

// After each save: the files go to IndexedDB, one write at a time, one more if a save came meanwhile.
var syncing = false;
var syncAgain = false;
Module.drillSaved = function () {
  if (storageOff) return;
  if (syncing) { syncAgain = true; return; }
  syncing = true;
  FS.syncfs(false, function (err) {
    syncing = false;
    if (err) console.warn('[page] saves not stored: ' + err);
    else console.log('[page] saves stored');
    if (syncAgain) { syncAgain = false; Module.drillSaved(); }
  });
};

// A hidden page is the application's pause: the game saves and its time stops; shown again, it resumes. A hidden
// page runs no frames, so the sound, which the browser would go on playing, is stopped here too.
function tellHidden(hidden) {
  if (Module._drill_page_hidden && Module.calledRun) Module._drill_page_hidden(hidden ? 1 : 0);
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && hidden && audio.state === 'running') audio.suspend();
  if (audio && !hidden && audio.state === 'suspended' && soundStarted) audio.resume();
}
document.addEventListener('visibilitychange', function () { tellHidden(document.hidden); });
window.addEventListener('pagehide', function () { tellHidden(true); });
window.addEventListener('pageshow', function (e) { if (e.persisted) tellHidden(false); });

// Touch: the game reads the fingers through SDL; cancelling them here stops the browser from scrolling, zooming
// and sending its compatibility mouse events, which would deliver each tap a second time.
['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
  canvas.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
});
document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
document.addEventListener('dblclick', function (e) { e.preventDefault(); });

// Browsers start sound only after a gesture: the first touch (or click, or key) resumes the game's sound.
var soundStarted = false;  // a gesture has let the sound start
function resumeSound() {
  soundStarted = true;
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state !== 'running') audio.resume();
}
['touchend', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, resumeSound, { capture: true });
});
// What the test reads of the sound: the state of the game's audio context ("running" once it plays).
Module.soundState = function () {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  return audio ? audio.state : 'none';
};
