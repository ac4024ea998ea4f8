// The page around the game: the save folder on the browser's persistent storage, the browser's
// gestures kept off the canvas, and the offline copy.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "dblclick", "wheel"])
    canvas.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  document.addEventListener("touchmove", (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });

  window.Module = {
    canvas,
    // Starts the game with ?args=--seed%207 and the like (the browser tests use it).
    arguments: (new URLSearchParams(location.search).get("args") || "").split(" ").filter(Boolean),
    preRun: [function () {
      // The data folder lives on IndexedDB; the game starts once its files are read back.
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      Module.addRunDependency("load-save");
      FS.syncfs(true, (err) => {
        if (err) console.warn("the saved game could not be read back: " + err);
        Module.removeRunDependency("load-save");
      });
    }],
    onRuntimeInitialized() { status.remove(); },
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  };
  if ("storage" in navigator && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch(() => {});
})();
