// The end of index.js: the page's script (shell.html) starts the game from here, or, if
// index.js came first, once it has run itself.
if (typeof nfStart === 'function') {
  nfStart(NinefoldCode);
} else {
  window.nfArrived = NinefoldCode;
}
