// Runs before the rest of tagalong.js, ahead of the packaged content's own loader.
if (typeof process === 'object' && typeof process.versions === 'object' && typeof process.versions.node === 'string') {
  var Module = typeof Module !== 'undefined' ? Module : {};
  // Under node the game's files lie beside this script, wherever the command runs.
  Module.locateFile = function (name) { return __dirname + '/' + name; };
  // This emcc reads the .wasm with fetch() wherever fetch exists, and node's cannot read files:
  // the same as node's --no-experimental-fetch.
  if (typeof fetch === 'function') globalThis.fetch = undefined;
  // SDL asks the browser for the preferred languages; under node they come from the environment,
  // read as SDL reads them natively (LANG, then LANGUAGE's list; no encoding, no "C").
  if (typeof navigator === 'undefined') {
    var tagalongLanguages = [process.env.LANG || ''].concat((process.env.LANGUAGE || '').split(':'))
      .map(function (name) { return name.split('.')[0].split('@')[0].replace('_', '-'); })
      .filter(function (name) { return name !== '' && name !== 'C'; });
    globalThis.navigator = { languages: tagalongLanguages, userAgent: 'node' };
  }
}
