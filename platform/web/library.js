// The page side of the browser host, linked with --js-library: canvas 2D, pointer and key
// input, the phone's Back gesture, localStorage and Web Audio.
// Everything here runs on the page's one thread, between the game's frames.

var NinefoldPage = {
  $NF: {
    storeKey: 'ninefold.store',
    asideKey: 'ninefold.store.damaged-',  // and a number, the first free one
    canvas: null,
    ctx: null,
    dpr: 1,
    sprites: [],    // [key] = the picture the game made
    icons: [],      // [key] = {index, side}: the picture is that icon of the strip instead
    tints: [],      // [key][rgb] = the picture multiplied by that colour
    sheets: [],     // [side][rgb] = the strip's icons at that side in that colour
    pcm: [],        // [index] = {samples, rate}, until a context exists
    audio: null,    // AudioContext; false when the browser has none
    buffers: [],
    played: [],     // per source: buffers started, for the tests
    storageWarned: false,
    fontFamily: 'Ninefold Sans, DejaVu Sans, sans-serif',  // set up early by the page (shell.html)

    // Storage refused (private mode, quota, blocked): said once; play goes on.
    // Blocked storage throws on reaching it, a full or private one on a write: the game
    // reads the record before its first frame and writes it as it starts, so a refusal is
    // said before the game shows.
    storageFailed: function(e) {
      if (NF.storageWarned) return;
      NF.storageWarned = true;
      document.getElementById('notice').hidden = false;
      console.warn('Ninefold: the browser does not keep this game\'s settings and saves (' +
                   (e && e.name ? e.name : e) + '); play goes on without them.');
    },

    // A context may only start inside a user gesture; the first touch does it.
    unlockAudio: function() {
      if (NF.audio === null) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        try {
          NF.audio = Ctx ? new Ctx() : false;
        } catch (e) {
          NF.audio = false;
        }
        if (NF.audio) {
          for (var i = 0; i < NF.pcm.length; ++i) NF.makeBuffer(i);
        }
      }
      if (NF.audio && NF.audio.state === 'suspended') NF.audio.resume();
    },

    makeBuffer: function(i) {
      var p = NF.pcm[i];
      if (!p || !NF.audio) return;
      try {
        var b = NF.audio.createBuffer(1, p.samples.length, p.rate);
        b.getChannelData(0).set(p.samples);
        NF.buffers[i] = b;
      } catch (e) {
        NF.buffers[i] = null;  // a rate the browser refuses: that source stays silent
      }
    },

    // The frame step's schedule (web_main.cc): the one animation frame asked for, or the
    // timer that ticks while the picture stands still; never both.
    frame: 0,
    ticker: 0,
    tickMs: 0,
    onFrame: function(time) {
      NF.frame = 0;
      _nf_step(time, 0);
    },
    onTick: function() {
      _nf_step(performance.now(), 1);
    },

    // The canvas fills the window, but never below the smallest screen of the arrangement
    // its shape takes (the desktop window's minimum): below it no text would stay 12 pixels
    // or more. The game takes that arrangement and keeps the whole of it in view.
    layout: function() {
      var c = NF.canvas;
      // Read once: read again after the styles below change, the size would lay the page
      // out on the spot (a millisecond), and it stays the same.
      var viewW = window.innerWidth, viewH = window.innerHeight;
      var w = viewW, h = viewH;
      var least = _nf_smallest(w, h);
      var leastW = Math.floor(least / 65536), leastH = least % 65536;
      w = Math.max(w, leastW);
      h = Math.max(h, leastH);
      var dpr = window.devicePixelRatio || 1;
      // A page larger than the screen scrolls over it, by a finger on the game too.
      document.body.style.minWidth = leastW + 'px';
      document.body.style.minHeight = leastH + 'px';
      c.classList.toggle('scrolls', w > viewW || h > viewH);
      c.style.width = w + 'px';
      c.style.height = h + 'px';
      c.width = Math.round(w * dpr);
      c.height = Math.round(h * dpr);
      NF.fill = null;  // the new size reset the context
      NF.dpr = dpr;
      _nf_resize(w, h, dpr);
    },

    point: function(e) {
      var r = NF.canvas.getBoundingClientRect();
      return [e.clientX - r.left, e.clientY - r.top];
    },

    // The phone's Back gesture: a history entry of our own, whose popstate counts as the
    // Back key. It is put back after each use while a run plays; on the start screen it is
    // taken away, so that Back leaves the page.
    backArmed: false,
    backDue: false,  // armed once the first frame is on the screen, not holding it back
    armBack: function() {
      if (NF.backArmed) return;
      history.pushState({ninefold: 'back'}, '');
      NF.backArmed = true;
    },
    disarmBack: function() {
      NF.backDue = false;
      if (!NF.backArmed) return;
      NF.backArmed = false;
      history.back();
    },

    // The picture multiplied by a colour, made once per picture and colour.
    tinted: function(key, rgb) {
      var cache = NF.tints[key];
      if (cache[rgb]) return cache[rgb];
      var src = NF.sprites[key];
      var c = document.createElement('canvas');
      c.width = src.width;
      c.height = src.height;
      var g = c.getContext('2d');
      g.drawImage(src, 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = NF.css((rgb << 8) | 255);
      g.fillRect(0, 0, c.width, c.height);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(src, 0, 0);
      cache[rgb] = c;
      return c;
    },

    // The whole strip resampled to icons of `side`, in a colour: one canvas for all the
    // icons of a size and colour, made once. The icons are white, so multiplied by a colour
    // they are that colour over their own cover: one fill on the white sheet of that size.
    // The resample is bilinear, after halvings while the strip is over twice the side (as
    // mipmaps are made): to the eye the finer filter's pixels, in a fraction of its time,
    // which a phone's first frame waited for.
    iconSheet: function(side, rgb) {
      var sheets = NF.sheets[side] || (NF.sheets[side] = {});
      if (sheets[rgb]) return sheets[rgb];
      var src = Module['buttonIcons'];
      var c = document.createElement('canvas');
      c.width = side * Math.floor(src.width / src.height);
      c.height = side;
      var g = c.getContext('2d');
      if (rgb === 0xffffff) {
        while (src.height > 2 * side) {
          var half = document.createElement('canvas');
          half.width = Math.ceil(src.width / 2);
          half.height = Math.ceil(src.height / 2);
          half.getContext('2d').drawImage(src, 0, 0, half.width, half.height);
          src = half;
        }
        g.drawImage(src, 0, 0, c.width, c.height);
      } else {
        g.drawImage(NF.iconSheet(side, 0xffffff), 0, 0);
        g.globalCompositeOperation = 'source-in';
        g.fillStyle = NF.css((rgb << 8) | 255);
        g.fillRect(0, 0, c.width, c.height);
      }
      sheets[rgb] = c;
      return c;
    },

    // The page canvas's fill colour as last set, or null when unknown (the context was
    // reset by a new size, or restored): a frame sets the same colour for runs of its
    // calls (the board's 81 cells), and each setting is parsed again.
    fill: null,
    useFill: function(ctx, rgba) {
      if (NF.fill === rgba) return;
      ctx.fillStyle = NF.css(rgba);
      NF.fill = rgba;
    },

    css: function(rgba) {
      return 'rgba(' + ((rgba >>> 24) & 255) + ',' + ((rgba >>> 16) & 255) + ',' +
             ((rgba >>> 8) & 255) + ',' + ((rgba & 255) / 255) + ')';
    },

    // Text is set in one size and scaled by the transform to the size asked for: each change
    // of the context's font costs it a font lookup (0.1-0.2 ms), a frame's texts come in
    // half a dozen sizes, and the glyphs are made at the size they land at either way.
    textSize: 100,
    textFontSet: null,  // the context's font as it reads back once set
    useTextFont: function(ctx) {
      if (ctx.font === NF.textFontSet) return;
      ctx.font = NF.textSize + 'px ' + NF.fontFamily;
      NF.textFontSet = ctx.font;
    },

    // ---- Accessibility: the layer over the canvas ----
    // Real buttons and the board's grid lie over their pictures, transparent, so that a
    // screen reader finds them where they are drawn; pointers pass through them to the
    // canvas (pointer-events: none), so a tap is taken once, by the game's own hit test.
    // The game tells the layer only what changed (web_host.cc, Accessibility).
    a11y: null,  // {root, buttons, grid, rows, cells, live, said, engaged, lastMain}

    // Made when the game first fills it, after its first frame (web_main.cc).
    layer: function() {
      if (!NF.a11y) NF.a11yInit();
      return NF.a11y;
    },

    a11yInit: function() {
      var root = document.getElementById('a11y');
      var A = NF.a11y = {root: root, buttons: [], cells: [], grid: null, said: '',
                         engaged: false, lastMain: null,
                         live: document.getElementById('a11y-live')};
      var grid = A.grid = document.createElement('div');
      grid.setAttribute('role', 'grid');
      grid.className = 'a11y-grid';
      for (var x = 0; x < 9; ++x) {
        var row = document.createElement('div');
        row.setAttribute('role', 'row');
        for (var y = 0; y < 9; ++y) {
          var cell = document.createElement('div');
          cell.setAttribute('role', 'gridcell');
          cell.tabIndex = -1;
          cell.addEventListener('click', NF.a11yTap.bind(null, x, y));
          row.appendChild(cell);
          A.cells[x * 9 + y] = cell;
        }
        grid.appendChild(row);
      }
      root.appendChild(grid);
      // A key on one of the layer's own elements is theirs: Enter and Space press the
      // focused button (its click), Tab moves through the buttons within reach. The
      // game's key handling on the window sees the other keys.
      // A shown panel holds the focus as it holds the pointer: Tab goes round its buttons.
      function own(e) {
        if (e.key !== 'Enter' && e.key !== ' ' && e.key !== 'Tab') return;
        e.stopPropagation();
        if (e.type !== 'keydown' || e.key !== 'Tab' || !A.grid.hidden) return;
        var within = A.buttons.filter(function(b) { return !b.hidden; });
        var at = within.indexOf(document.activeElement);
        var to = e.shiftKey ? (at <= 0 ? within.length - 1 : -1) :
                              (at === within.length - 1 ? 0 : -1);
        if (to >= 0 && within.length > 0) {
          e.preventDefault();
          within[to].focus();
        }
      }
      root.addEventListener('keydown', own);
      root.addEventListener('keyup', own);
      root.addEventListener('focusin', function(e) {
        A.engaged = true;
        // While the board is in reach, so are the main buttons alone.
        if (A.buttons.indexOf(e.target) >= 0 && !A.grid.hidden) A.lastMain = e.target;
      });
      // A pointer on the game leaves the layer; a focused button hidden by the game does not.
      NF.canvas.addEventListener('pointerdown', function() { A.engaged = false; });
      window.addEventListener('resize', NF.a11yPlace);
      window.addEventListener('scroll', NF.a11yPlace);  // a page below its minimum scrolls
    },

    // The layer covers the canvas exactly; rectangles inside it are the canvas's pixels.
    a11yPlace: function() {
      var r = NF.canvas.getBoundingClientRect(), s = NF.a11y.root.style;
      s.left = r.left + 'px';
      s.top = r.top + 'px';
      s.width = r.width + 'px';
      s.height = r.height + 'px';
    },

    a11yRect: function(el, x, y, w, h) {
      el.style.left = x + 'px';
      el.style.top = y + 'px';
      el.style.width = w + 'px';
      el.style.height = h + 'px';
    },

    a11yPress: function(index, e) {
      e.preventDefault();
      NF.unlockAudio();  // a key's click is a gesture too
      _nf_a11y_press(index);
    },

    a11yTap: function(x, y) {
      NF.unlockAudio();
      _nf_a11y_tap(x, y);
    },

    a11yButton: function(index) {
      var A = NF.layer();
      var b = A.buttons[index];
      if (b) return b;
      // Made in the scene's order, which is each panel's order for Tab.
      for (var i = A.buttons.length; i <= index; ++i) {
        b = document.createElement('button');
        b.type = 'button';
        b.hidden = true;
        b.addEventListener('click', NF.a11yPress.bind(null, i));
        A.root.insertBefore(b, A.grid);
        A.buttons[i] = b;
      }
      return b;
    },

    // The game's name for a key (see base::KeyNamed), or null for a key it does not use. A
    // letter as the layout names it; on a layout without Latin letters, by its place.
    arrowKeys: {ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right'},
    keyName: function(e) {
      if (e.altKey) return null;
      var letter = null;
      if (/^[a-zA-Z]$/.test(e.key)) {
        letter = e.key.toUpperCase();
      } else if (/^Key[A-Z]$/.test(e.code)) {
        letter = e.code.charAt(3);
      }
      if (e.ctrlKey || e.metaKey) return letter === 'Z' ? 'Ctrl+Z' : null;
      if (letter !== null) return letter;
      if (NF.arrowKeys[e.key]) return NF.arrowKeys[e.key];
      if (e.key === 'Enter') return 'Enter';
      if (e.key === ' ' || e.key === 'Spacebar') return 'Space';
      if (e.key === 'Tab') return e.shiftKey ? 'Backtab' : 'Tab';
      return null;
    },

    // A key aimed at a control of the page (a button, a field) is that control's own.
    pageControl: function(target) {
      return !!target && target !== document.body && target !== document.documentElement &&
             target !== NF.canvas;
    },
  },

  nf_init__deps: ['$NF', '$allocateUTF8'],
  nf_init: function() {
    var c = document.getElementById('canvas');
    NF.canvas = c;
    NF.ctx = c.getContext('2d');
    c.addEventListener('contextrestored', function() { NF.fill = null; });
    NF.layout();
    // The context makes its backing at its first call (4 ms at a phone's size): made here,
    // before the first animation frame is asked for, the first frame is on the screen 2 to
    // 3 ms sooner than with that work inside it (measured over cold loads).
    NF.ctx.setTransform(NF.dpr, 0, 0, NF.dpr, 0, 0);
    window.addEventListener('resize', NF.layout);
    window.addEventListener('orientationchange', NF.layout);

    // Touch and mouse alike. A press begins on pointerdown (cells react to it); buttons
    // react when the press ends on them.
    c.addEventListener('pointerdown', function(e) {
      if (!e.isPrimary) return;
      NF.unlockAudio();
      var p = NF.point(e);
      _nf_pointer(0, p[0], p[1]);
      e.preventDefault();
    });
    c.addEventListener('pointerup', function(e) {
      if (!e.isPrimary) return;
      NF.unlockAudio();  // some browsers allow audio only at the end of a touch
      var p = NF.point(e);
      _nf_pointer(1, p[0], p[1]);
      e.preventDefault();
    });
    c.addEventListener('pointercancel', function(e) {
      if (e.isPrimary) _nf_pointer(2, 0, 0);
    });
    // A held press shows its button pressed while over it; a mouse with nothing held shows
    // the button under it, until it leaves the canvas.
    c.addEventListener('pointermove', function(e) {
      if (!e.isPrimary) return;
      var p = NF.point(e);
      _nf_pointer(3, p[0], p[1]);
    });
    c.addEventListener('pointerleave', function(e) {
      if (e.isPrimary) _nf_pointer(4, 0, 0);
    });
    c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    window.addEventListener('keydown', function() { NF.unlockAudio(); });
    // The keyboard, as on the desktop: the run base moves the cursor or the focus, presses
    // and takes the shortcuts. A key that meant something is kept from the browser (no
    // scrolling, no Tab out of the page while a panel holds the focus).
    window.addEventListener('keydown', function(e) {
      var name = NF.keyName(e);
      if (name === null || NF.pageControl(e.target)) return;
      var p = allocateUTF8(name);
      var taken = _nf_key(p, e.repeat ? 1 : 0);
      _free(p);
      if (taken) e.preventDefault();
    });
    window.addEventListener('keyup', function(e) {
      if (e.key === 'Escape') _nf_escape();
    });

    NF.backDue = true;
    window.addEventListener('popstate', function() {
      NF.backArmed = false;
      if (_nf_escape()) NF.armBack();
    });

    // Out of sight the game stands still: a hidden tab, a page put away (pagehide) or frozen
    // by the browser. It comes back with the page shown again or resumed.
    function seen() { _nf_visible(document.visibilityState === 'hidden' ? 0 : 1); }
    document.addEventListener('visibilitychange', seen);
    window.addEventListener('pageshow', seen);
    document.addEventListener('resume', seen);
    window.addEventListener('pagehide', function() { _nf_visible(0); });
    document.addEventListener('freeze', function() { _nf_visible(0); });
    if (document.visibilityState === 'hidden') _nf_visible(0);

    // The start screen appears under the finger that pressed the exit button; only a press
    // that begins on it starts the game again, not the click that ends that tap.
    var start = document.getElementById('start');
    var startArmed = false;
    function play() {
      startArmed = false;
      NF.unlockAudio();
      start.hidden = true;
      NF.armBack();
      _nf_restart();
    }
    start.addEventListener('pointerdown', function() { startArmed = true; });
    start.addEventListener('click', function() { if (startArmed) play(); });
    start.addEventListener('keydown', function(e) {
      if (e.key === 'Enter' || e.key === ' ') play();
    });

  },

  nf_store_read__deps: ['$NF', '$allocateUTF8'],
  nf_store_read: function() {
    var text;
    try {
      text = window.localStorage.getItem(NF.storeKey);
    } catch (e) {
      NF.storageFailed(e);
      return 0;
    }
    return text === null ? 0 : allocateUTF8(text);
  },

  nf_store_write__deps: ['$NF'],
  nf_store_write: function(ptr) {
    try {
      window.localStorage.setItem(NF.storeKey, UTF8ToString(ptr));
      return 1;
    } catch (e) {
      NF.storageFailed(e);
      return 0;
    }
  },

  // Keeps the record as the page holds it under the first free numbered key: copied here,
  // never through the game's memory, so that the copy is the record unit for unit whatever
  // it holds. 0 when it cannot be kept (the quota): then this run stores nothing, so that
  // the record is not written over, and says so once.
  nf_store_set_aside__deps: ['$NF'],
  nf_store_set_aside: function(partly) {
    var key;
    try {
      var text = window.localStorage.getItem(NF.storeKey);
      if (text === null) return 1;
      for (var n = 1; ; ++n) {
        key = NF.asideKey + n;
        if (window.localStorage.getItem(key) === null) break;
      }
      window.localStorage.setItem(key, text);
    } catch (e) {
      NF.storageWarned = true;
      console.warn('Ninefold: the stored record is damaged and cannot be kept aside (' +
                   (e && e.name ? e.name : e) + '); it is left as it is, and nothing is ' +
                   'stored while the game runs.');
      return 0;
    }
    console.warn(partly ?
        'Ninefold: some values of the stored record are of a kind the game does not store ' +
            'and read as unset; the record as it was is kept under "' + key + '".' :
        'Ninefold: the stored record was damaged; it is kept under "' + key +
            '" and the game starts afresh.');
    return 1;
  },

  nf_language__deps: ['$allocateUTF8'],
  nf_language: function() {
    return allocateUTF8(navigator.language || '');
  },

  nf_random_seed: function() {
    var a = new Uint32Array(1);
    if (window.crypto && window.crypto.getRandomValues) {
      window.crypto.getRandomValues(a);
    } else {
      a[0] = (Math.random() * 4294967296) >>> 0;
    }
    return a[0];
  },

  nf_log: function(ptr) {
    console.log(UTF8ToString(ptr));
  },

  nf_open_url: function(ptr) {
    window.open(UTF8ToString(ptr), '_blank', 'noopener');
  },

  nf_show_start_screen__deps: ['$NF'],
  nf_show_start_screen: function() {
    NF.ctx.setTransform(1, 0, 0, 1, 0, 0);
    NF.ctx.clearRect(0, 0, NF.canvas.width, NF.canvas.height);
    var start = document.getElementById('start');
    start.hidden = false;
    start.focus();
    NF.disarmBack();
  },

  nf_sound_upload__deps: ['$NF'],
  nf_sound_upload: function(index, ptr, count, rate) {
    var samples = new Float32Array(count);
    for (var i = 0; i < count; ++i) samples[i] = HEAP16[(ptr >> 1) + i] / 32768;
    NF.pcm[index] = {samples: samples, rate: rate};
    NF.played[index] = 0;
    if (NF.audio) NF.makeBuffer(index);
  },

  nf_sound_play__deps: ['$NF'],
  nf_sound_play: function(index) {
    var b = NF.buffers[index];
    if (!NF.audio || !b) return;
    var src = NF.audio.createBufferSource();
    src.buffer = b;
    src.connect(NF.audio.destination);
    src.start();
    NF.played[index]++;
  },

  nf_steps_on_frames__deps: ['$NF'],
  nf_steps_on_frames: function() {
    if (NF.ticker) {
      clearInterval(NF.ticker);
      NF.ticker = 0;
    }
    if (!NF.frame) NF.frame = requestAnimationFrame(NF.onFrame);
  },

  nf_steps_on_timer__deps: ['$NF'],
  nf_steps_on_timer: function(ms) {
    if (NF.frame) {
      cancelAnimationFrame(NF.frame);
      NF.frame = 0;
    }
    if (NF.ticker && NF.tickMs === ms) return;
    clearInterval(NF.ticker);
    NF.tickMs = ms;
    NF.ticker = setInterval(NF.onTick, ms);
  },

  nf_steps_stop__deps: ['$NF'],
  nf_steps_stop: function() {
    cancelAnimationFrame(NF.frame);
    clearInterval(NF.ticker);
    NF.frame = 0;
    NF.ticker = 0;
  },

  nf_canvas_begin__deps: ['$NF'],
  // No clear: every frame begins by covering the whole canvas with an opaque colour.
  nf_canvas_begin: function() {
    if (!NF.drawn) {
      NF.drawn = true;
      NF.canvas.classList.add('drawn');  // ends the loading
      setTimeout(function() {
        if (NF.backDue) NF.armBack();
        NF.backDue = false;
      });
    }
    var ctx = NF.ctx;
    ctx.setTransform(NF.dpr, 0, 0, NF.dpr, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
  },

  nf_canvas_clip__deps: ['$NF'],
  // In device pixels, so that the clip's edges fall between pixels and blend with nothing.
  nf_canvas_clip: function(x, y, w, h) {
    var ctx = NF.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ctx.setTransform(NF.dpr, 0, 0, NF.dpr, 0, 0);
  },

  nf_canvas_unclip__deps: ['$NF'],
  nf_canvas_unclip: function() {
    NF.ctx.restore();
    NF.fill = null;
  },

  nf_canvas_fill_rect__deps: ['$NF'],
  nf_canvas_fill_rect: function(x, y, w, h, radius, rgba) {
    var ctx = NF.ctx;
    NF.useFill(ctx, rgba);
    if (radius > 0) {
      var r = Math.min(radius, w / 2, h / 2);
      ctx.beginPath();
      if (ctx.roundRect) {
        ctx.roundRect(x, y, w, h, r);
      } else {  // browsers before 2023
        ctx.moveTo(x + r, y);
        ctx.arcTo(x + w, y, x + w, y + h, r);
        ctx.arcTo(x + w, y + h, x, y + h, r);
        ctx.arcTo(x, y + h, x, y, r);
        ctx.arcTo(x, y, x + w, y, r);
        ctx.closePath();
      }
      ctx.fill();
    } else {
      ctx.fillRect(x, y, w, h);
    }
  },

  nf_page_shade__deps: ['$NF'],
  // A shown panel's shade reaches past the canvas: the same colour over the whole page,
  // laid under the canvas, which is opaque.
  nf_page_shade: function(rgba) {
    var shade = document.getElementById('shade');
    shade.style.background = NF.css(rgba);
    shade.hidden = (rgba & 255) === 0;
  },

  nf_sprite_upload__deps: ['$NF'],
  nf_sprite_upload: function(key, ptr, width, height) {
    var c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    var pixels = new Uint8ClampedArray(HEAPU8.subarray(ptr, ptr + width * height * 4));
    c.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    NF.sprites[key] = c;
    NF.icons[key] = null;
    NF.tints[key] = {};
  },

  // The strip is decoded before the game starts (shell.html); it is resampled to each size
  // drawn, so that a picture is drawn at its own size, as one the game makes, once for each
  // colour it is drawn in (NF.iconSheet).
  nf_sprite_from_icons__deps: ['$NF'],
  nf_sprite_from_icons: function(key, index, side) {
    var strip = Module['buttonIcons'];
    var n = strip ? strip.height : 0;
    if (side > n || (index + 1) * n > strip.width) return 0;
    NF.sprites[key] = null;
    NF.icons[key] = {index: index, side: side};
    return 1;
  },

  nf_canvas_draw_picture__deps: ['$NF'],
  nf_canvas_draw_picture: function(key, x, y, w, h, tint) {
    var img = NF.sprites[key], icon = NF.icons[key], rgb = tint >>> 8;
    var ctx = NF.ctx;
    ctx.globalAlpha = (tint & 255) / 255;
    if (icon) {
      var side = icon.side;
      ctx.drawImage(NF.iconSheet(side, rgb), icon.index * side, 0, side, side, x, y, w, h);
    } else if (img) {
      ctx.drawImage(rgb === 0xffffff ? img : NF.tinted(key, rgb), x, y, w, h);
    }
    ctx.globalAlpha = 1;
  },

  nf_canvas_text_width__deps: ['$NF'],
  nf_canvas_text_width: function(ptr, bytes, size) {
    if (!(size > 0)) return 0;
    var ctx = NF.ctx;
    NF.useTextFont(ctx);
    return ctx.measureText(UTF8ToString(ptr, bytes)).width * size / NF.textSize;
  },

  nf_canvas_text__deps: ['$NF'],
  nf_canvas_text: function(ptr, bytes, cx, cy, size, rgba) {
    if (!(size > 0)) return;
    var ctx = NF.ctx, k = size / NF.textSize;
    NF.useTextFont(ctx);
    NF.useFill(ctx, rgba);
    ctx.setTransform(NF.dpr * k, 0, 0, NF.dpr * k, 0, 0);
    ctx.fillText(UTF8ToString(ptr, bytes), cx / k, cy / k);
    ctx.setTransform(NF.dpr, 0, 0, NF.dpr, 0, 0);
  },

  // ---- Accessibility ----
  nf_a11y_button__deps: ['$NF'],
  nf_a11y_button: function(index, x, y, w, h, namePtr, on, reachable, startsPanel) {
    var b = NF.a11yButton(index);
    NF.a11yRect(b, x, y, w, h);
    var name = UTF8ToString(namePtr);
    if (b.textContent !== name) b.textContent = name;
    // Switched off, it stays in reach and says so; the game ignores its press.
    if (on) {
      b.removeAttribute('aria-disabled');
    } else {
      b.setAttribute('aria-disabled', 'true');
    }
    b.hidden = !reachable;
    if (startsPanel) {
      b.dataset.starts = '1';
    } else {
      delete b.dataset.starts;
    }
  },

  nf_a11y_cell__deps: ['$NF'],
  nf_a11y_cell: function(x, y, rx, ry, rw, rh, labelPtr) {
    var c = NF.layer().cells[x * 9 + y];
    NF.a11yRect(c, rx, ry, rw, rh);
    c.setAttribute('aria-label', UTF8ToString(labelPtr));
  },

  nf_a11y_board__deps: ['$NF'],
  nf_a11y_board: function(reachable, namePtr, english) {
    var A = NF.layer();
    A.root.hidden = false;
    A.root.lang = english ? 'en' : 'ru';
    A.grid.setAttribute('aria-label', UTF8ToString(namePtr));
    A.grid.hidden = !reachable;
    NF.a11yPlace();
  },

  // When the game hid the focused button (its panel closed, another opened), the focus goes
  // on within reach: to where a new panel starts, or back to the main button it left.
  nf_a11y_settle__deps: ['$NF'],
  nf_a11y_settle: function() {
    var A = NF.layer(), active = document.activeElement;
    if (!A.engaged || (A.root.contains(active) && active.offsetParent !== null)) return;
    var to = null, first = null;
    for (var i = 0; i < A.buttons.length; ++i) {
      var b = A.buttons[i];
      if (b.hidden) continue;
      if (b.dataset.starts) to = b;
      if (!first && b.getAttribute('aria-disabled') !== 'true') first = b;
    }
    if (!to && A.lastMain && !A.lastMain.hidden) to = A.lastMain;
    to = to || first;
    if (to) to.focus();
  },

  // A polite note; the same words twice in a row are still said.
  nf_a11y_say__deps: ['$NF'],
  nf_a11y_say: function(textPtr) {
    var A = NF.layer(), text = UTF8ToString(textPtr);
    if (text === A.said) text += '\u00a0';
    A.said = text;
    A.live.textContent = text;
  },

  nf_a11y_hide__deps: ['$NF'],
  nf_a11y_hide: function() {
    if (!NF.a11y) return;
    NF.a11y.root.hidden = true;
    NF.a11y.live.textContent = '';
  },

  // A task of its own runs after the rendering of the frame that asked for it.
  nf_a11y_fill_soon: function() {
    setTimeout(function() { _nf_a11y_fill(); });
  },

  nf_vibrate: function(ms) {
    if (typeof navigator.vibrate === 'function') navigator.vibrate(ms);
  },

  // The game's own stop (a broken invariant, memory run out): said on the page, and thrown
  // so that nothing more of the step runs.
  abort: function() {
    nfStopped('abort()');
    throw new WebAssembly.RuntimeError('abort()');
  },

  nf_reduced_motion: function() {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ?
        1 : 0;
  },
};

mergeInto(LibraryManager.library, NinefoldPage);
