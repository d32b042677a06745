// Runs before the game's module script, under node only (the headless check, docs/web.md).
if (typeof window != 'object' && typeof process == 'object') {
  // The .wasm and .data files are found beside this script, whatever the current directory.
  var Module = {
    locateFile: function (path) {
      return require('path').join(__dirname, path);
    },
  };
  // Node's fetch() cannot read a file path, which this emscripten tries first for the .wasm; without
  // fetch it reads the file from disk.
  globalThis.fetch = undefined;
}
