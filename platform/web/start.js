// The end of index.js: the page's script (shell.html) starts the game from here.
nfStart(NinefoldCode);
