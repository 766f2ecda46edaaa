// The browser tests' hooks, linked only into a build with NINEFOLD_WEB_TEST_HOOKS: the
// released site has no way to rewrite the game from the console.
var NinefoldTestHooks = {
  nf_test_hooks_install: function() {
    window.ninefold.test = {
      // Lays out a board of nine rows ('.' free, '1'..'8' balls, 'a'..'h' coming balls) on
      // the running game.
      setBoard: function(rows) {
        var p = allocateUTF8(JSON.stringify(rows));
        var ok = _nf_test_set_board(p);
        _free(p);
        return !!ok;
      },
      // Draws the scene as it stands again, whole, with no frame step.
      drawWhole: function() {
        _nf_test_draw_whole();
      },
    };
  },
};

mergeInto(LibraryManager.library, NinefoldTestHooks);
