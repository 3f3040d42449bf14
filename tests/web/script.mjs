// Reads the headless runner's touch scripts (docs/scripting.md) and plays
// them in the page with real input: CDP touch events for the fingers, a
// real Escape key for `back`, and frames of 1/60 s stepped in the page, in
// the same order and with the same timing as the native script player, so
// that both runners draw the same frames.
const FRAME = Math.fround(1 / 60);
const f32 = Math.fround;

const ARITY = { wait: 1, tap: 2, press: 3, move: 3, release: 3, drag: 5, pinch: 5, back: 0, shot: 1,
  background: 0, foreground: 0, resize: 2 };

export function parseScript(text, name) {
  const commands = [];
  text.split('\n').forEach((raw, i) => {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (!words.length) return;
    const [op, ...rest] = words;
    if (!(op in ARITY) || rest.length !== ARITY[op]) throw new Error(`${name}:${i + 1}: cannot read '${raw}'`);
    commands.push({ op, args: op === 'shot' ? rest : rest.map((w) => f32(Number(w))), line: i + 1 });
  });
  return commands;
}

function frameCount(seconds) {
  return Math.round(f32(f32(seconds) / FRAME));
}

function lerp(a, b, t) {
  return f32(a + f32(f32(b - a) * t));
}

export class PagePlayer {
  // page: a puppeteer page showing the game in stepped mode; design: the
  // design size (equal to the viewport in CSS pixels in these tests).
  // With pace, frames are stepped no faster than the real clock's 60 a
  // second, so the game's worker threads (loading, segmentation) have at
  // least the wall time a device gives them: the loading scene's five
  // seconds stay five seconds.
  // lifecycle: {background(), foreground()} for the script's commands of
  // those names.
  constructor(page, cdp, height, onShot, pace = false, lifecycle = null) {
    this.pace = pace;
    this.lifecycle = lifecycle;
    this.page = page;
    this.cdp = cdp;
    this.height = height;
    this.onShot = onShot;
    this.down = new Map();  // finger -> {x, y} in CSS pixels
  }

  // The page steps fewer frames than asked while an HTTP transfer is
  // outstanding: the transfer needs the page to go back to the browser
  // first, so the rest are asked for again after a short real wait.
  async frames(n) {
    if (n <= 0) return;
    const start = Date.now();
    for (let left = n; left > 0 && !this.ended;) {
      const run = await this.page.evaluate((k) => Module.tinStepFrames(k), left);
      if (run < 0) this.ended = true;
      else if (run < left) await new Promise((resolve) => setTimeout(resolve, 2));
      left -= Math.max(run, 0);
    }
    const ahead = n * 1000 / 60 - (Date.now() - start);
    if (this.pace && ahead > 0) await new Promise((resolve) => setTimeout(resolve, ahead));
  }

  // Design units to the page's CSS pixels: one to one with the y axis
  // turned while the window is the design size; after a resize, where the
  // game itself draws that point (letterboxed or scaled).
  async css(x, y) {
    if (!this.resized) return { x, y: this.height - y };
    return this.page.evaluate((x, y) => ({ x: Module._tin_web_page_x(x, y), y: Module._tin_web_page_y(x, y) }), x, y);
  }

  freeId() {
    let id = 0;
    while (this.down.has(id)) ++id;
    return id;
  }

  async send(type) {
    const touchPoints = type === 'touchEnd' ? [] :
      [...this.down.entries()].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 1, radiusY: 1, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async press(id, x, y) {
    this.down.set(id, await this.css(x, y));
    await this.send('touchStart');
  }

  async moveAll(moves) {
    for (const [id, x, y] of moves) this.down.set(id, await this.css(x, y));
    await this.send('touchMove');
  }

  // Lifting some fingers: Chrome releases the points a touch event leaves out.
  async release(ids) {
    ids.forEach((id) => this.down.delete(id));
    await this.send(this.down.size ? 'touchMove' : 'touchEnd');
  }

  async run(cmd) {
    const a = cmd.args;
    switch (cmd.op) {
      case 'wait': return this.frames(frameCount(a[0]));
      case 'tap':
        await this.press(0, a[0], a[1]);
        await this.frames(1);
        await this.release([0]);
        return this.frames(1);
      case 'press': return this.press(a[0], a[1], a[2]);
      case 'move': return this.moveAll([[a[0], a[1], a[2]]]);
      case 'release': return this.release([a[0]]);
      case 'drag': {
        const n = Math.max(1, frameCount(a[4]));
        await this.press(0, a[0], a[1]);
        for (let i = 1; i <= n; ++i) {
          const t = f32(i / n);
          await this.moveAll([[0, lerp(a[0], a[2], t), lerp(a[1], a[3], t)]]);
          await this.frames(1);
        }
        await this.release([0]);
        return this.frames(1);
      }
      case 'pinch': {
        const [cx, cy, from, to] = a;
        const n = Math.max(1, frameCount(a[4]));
        const first = this.freeId();
        await this.press(first, f32(cx - f32(from / 2)), cy);
        const second = this.freeId();
        await this.press(second, f32(cx + f32(from / 2)), cy);
        for (let i = 1; i <= n; ++i) {
          const d = f32(from + f32(f32(to - from) * f32(i / n)));
          await this.moveAll([[first, f32(cx - f32(d / 2)), cy], [second, f32(cx + f32(d / 2)), cy]]);
          await this.frames(1);
        }
        await this.release([first, second]);
        return this.frames(1);
      }
      case 'back': return this.page.keyboard.press('Escape');
      case 'shot':
        await this.frames(1);
        return this.onShot(a[0]);
      case 'resize':
        // As a turned phone: the window changes between frames; the canvas
        // follows it at the next one.
        this.resized = true;
        this.height = a[1];
        return this.page.setViewport({ width: a[0], height: a[1], deviceScaleFactor: 1, hasTouch: true });
      case 'background':
      case 'foreground':
        if (!this.lifecycle) throw new Error(`line ${cmd.line}: '${cmd.op}' needs the page's lifecycle`);
        return this.lifecycle[cmd.op]();
      default:
        throw new Error(`line ${cmd.line}: '${cmd.op}' is not played in the page`);
    }
  }

  async play(commands) {
    for (const cmd of commands) {
      if (this.ended) return;
      await this.run(cmd);
    }
  }
}
