// Runs inside tagalong.js before the game starts, in a page and under node.
var tagalongUnderNode = typeof process === 'object' && typeof process.versions === 'object' &&
                        typeof process.versions.node === 'string';
Module.preRun = Module.preRun || [];

if (tagalongUnderNode) {
  // The native command line under node: the machine's own folders at their own paths, and its
  // working folder, so that --trace, --prefs and --content name the same files as natively.
  Module.preRun.push(function () {
    var fs = require('fs');
    fs.readdirSync('/').forEach(function (name) {
      var path = '/' + name;
      if (name === 'dev' || name === 'proc' || name === 'sys') return;
      try {
        if (!fs.statSync(path).isDirectory()) return;
      } catch (e) {
        return;
      }
      if (FS.analyzePath(path).exists) {
        if (FS.readdir(path).length > 2) return;   // a folder the packaged content already fills
      } else {
        FS.mkdir(path);
      }
      FS.mount(NODEFS, { root: path }, path);
    });
    FS.chdir(process.cwd());
  });
} else {
  // Preferences, ghosts and analytics live under SDL's preference folder, kept in IndexedDB. Without
  // it (a private window, storage refused) the game plays on in memory and the page says so once.
  var tagalongStorage = { lasting: false, syncing: false, again: false, told: false };
  var tagalongStorageProblem = function (what, error) {
    if (tagalongStorage.told) return;
    tagalongStorage.told = true;
    var text = what + ': progress is not kept after this page closes' + (error ? ' (' + error + ')' : '');
    if (Module.showNotice) Module.showNotice(text);
    else console.warn(text);
  };
  Module.preRun.push(function () {
    FS.mkdir('/libsdl');
    try {
      FS.mount(IDBFS, {}, '/libsdl');
    } catch (e) {
      tagalongStorageProblem('This browser offers no lasting storage', e);
      return;
    }
    addRunDependency('tagalong-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        FS.unmount('/libsdl');
        tagalongStorageProblem('This browser offers no lasting storage', error.message || error);
      } else {
        tagalongStorage.lasting = true;
      }
      removeRunDependency('tagalong-storage');
    });
  });
  // Called after every file the game saves; saves that come while one is copied are copied after it.
  Module.onFileSaved = function () {
    if (!tagalongStorage.lasting) return;
    if (tagalongStorage.syncing) {
      tagalongStorage.again = true;
      return;
    }
    tagalongStorage.syncing = true;
    FS.syncfs(false, function (error) {
      tagalongStorage.syncing = false;
      if (error) {
        tagalongStorage.lasting = false;
        tagalongStorageProblem('The browser refused to store more (its storage is full)', error.message || error);
        return;
      }
      if (tagalongStorage.again) {
        tagalongStorage.again = false;
        Module.onFileSaved();
      }
    });
  };
}

// SDL's audio asks emscripten's runtime for this helper, which this emscripten does not have yet:
// browsers start sound only after a tap, a click or a key.
var autoResumeAudioContext = function (context, elements) {
  if (typeof document === 'undefined') return;
  (elements || [document, document.getElementById('canvas')]).forEach(function (element) {
    if (!element) return;
    ['keydown', 'mousedown', 'touchstart', 'pointerdown'].forEach(function (type) {
      element.addEventListener(type, function wake() {
        if (context.state === 'suspended') context.resume();
        element.removeEventListener(type, wake);
      });
    });
  });
};

// SDL's audio callback calls back into the game through dynCall, which this emscripten leaves out.
var dynCall = function (signature, pointer, args) { return getWasmTableEntry(pointer).apply(null, args || []); };
