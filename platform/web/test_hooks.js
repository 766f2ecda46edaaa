// The browser tests' hooks, linked only into a build with NINEFOLD_WEB_TEST_HOOKS: the game
// read back, where to tap, and a board put on it. The released site has none of them, so
// nobody rewrites the game from the console and its code stays smaller.
var NinefoldTestHooks = {
  nf_test_hooks_install__deps: ['$NF', '$allocateUTF8'],
  nf_test_hooks_install: function() {
    var out = _malloc(8);
    var point = function(ok) {
      return ok ? {x: HEAPF32[out >> 2], y: HEAPF32[(out >> 2) + 1]} : null;
    };
    window.ninefold = {
      // The game as a test reads it back: board, panels, labels, buttons, sounds.
      state: function() {
        return JSON.parse(UTF8ToString(_nf_state()));
      },
      // Where a cell's or a button's centre is, in CSS pixels of the canvas.
      cellPoint: function(x, y) {
        return point(_nf_cell_point(x, y, out));
      },
      buttonPoint: function(name) {
        var p = allocateUTF8(name);
        var ok = _nf_button_point(p, out);
        _free(p);
        return point(ok);
      },
      // The board cursor ([x, y] or null) and the focused button's handler (or null).
      keys: function() {
        return JSON.parse(UTF8ToString(_nf_keys()));
      },
      audio: function() {
        return {state: NF.audio ? NF.audio.state : String(NF.audio), played: NF.played.slice()};
      },
      test: {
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
      },
    };
  },
};

mergeInto(LibraryManager.library, NinefoldTestHooks);
