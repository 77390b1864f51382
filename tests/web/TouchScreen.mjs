// The page on a touch screen of any pixel ratio, as the touch tests see it: a finger through the
// browser's own touch input (CDP Input.dispatchTouchEvent), and the screen read back in the
// game's logical pixels, so that Layout finds the paddle and the labels as at one pixel.
import { eventually } from "./Eventually.mjs";
import { Layout } from "./Layout.mjs";
import { Picture, fromPng } from "./Picture.mjs";

// A phone held upright, as the browsers' own device lists give one.
export const Phone = { width: 412, height: 915, screen: { deviceScaleFactor: 2.625, isMobile: true, hasTouch: true } };

// Window pixels to one of the game's logical pixels at a pixel ratio: the ratio rounded to a whole
// number, 1 below 1.5, as the desktops' scales are.
export const wholeScale = (ratio) => (ratio < 1.5 ? 1 : Math.round(ratio));

export class TouchScreen {
  // The screen once the game shows its field on it. A screen whose viewport has changed is read
  // again with again(): the fingers stay the same fingers.
  static async of(page) {
    return new TouchScreen(page, await page.createCDPSession()).settled();
  }
  again() {
    return new TouchScreen(this.page, this.client).settled();
  }

  constructor(page, client) {
    this.page = page;
    this.client = client;
  }

  async settled() {
    await eventually(async () => {
      this.read(await this.page.evaluate(() => {
        const c = document.getElementById("canvas");
        return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight, ratio: devicePixelRatio };
      }));
      // The game has followed the viewport once the canvas's own pixels are its CSS size times the
      // pixel ratio; until then it may still show a picture laid out for the canvas it began with.
      const c = this.canvas;
      const followed =
        c.cssWidth === this.page.viewport().width &&
        c.width === Math.floor(c.cssWidth * c.ratio) &&
        c.height === Math.floor(c.cssHeight * c.ratio);
      return followed && this.layout.borderShows(await this.shot());
    }, `the game did not show its field at ${JSON.stringify(this.page.viewport())}`);
    return this;
  }

  read(canvas) {
    this.canvas = canvas;
    this.times = wholeScale(canvas.ratio);
    this.layout = new Layout(Math.floor(canvas.width / this.times), Math.floor(canvas.height / this.times));
  }

  // CSS pixels of the page from logical pixels of the game, each way.
  cssX(logical) {
    return (logical * this.times * this.canvas.cssWidth) / this.canvas.width;
  }
  cssY(logical) {
    return (logical * this.times * this.canvas.cssHeight) / this.canvas.height;
  }
  // Where a finger goes to point at the middle of canvas column px, at the height of canvas row py:
  // on a whole CSS pixel, since the game hears of a finger only to the CSS pixel.
  fingerAt(px, py = 50) {
    return {
      x: Math.round(this.cssX(this.layout.screenX(px) + 0.5)),
      y: Math.round(this.cssY(this.layout.screenY(py) + 0.5)),
    };
  }
  // The middle of the label strip's free part, between the key help and the score.
  get stripMiddle() {
    return { x: this.cssX(this.layout.labelLeft + 70), y: this.cssY(this.layout.height / 2) };
  }

  // The screen in logical pixels: each one the window pixel in the middle of its block.
  async shot() {
    const full = fromPng(Buffer.from(await this.page.screenshot({ type: "png", captureBeyondViewport: false })));
    const { width, height } = this.layout;
    const pixels = new Uint32Array(width * height);
    const across = full.width / this.canvas.width;
    const down = full.height / this.canvas.height;
    for (let y = 0; y < height; ++y) {
      const sy = Math.min(full.height - 1, Math.floor((y * this.times + this.times / 2) * down));
      for (let x = 0; x < width; ++x) {
        pixels[y * width + x] = full.at(Math.min(full.width - 1, Math.floor((x * this.times + this.times / 2) * across)), sy);
      }
    }
    return new Picture(width, height, pixels);
  }

  // The centre column of the player's paddle (its fourth pixel of six), or null when unsure.
  async paddleColumn() {
    const left = this.layout.playerPaddleLeft(await this.shot());
    return left === null ? null : left + 3;
  }

  // Fingers down, moved or lifted: points are the fingers touching after the change, each
  // {x, y, id} in CSS pixels.
  touch(type, points) {
    return this.client.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  }
  async tap(at) {
    await this.touch("touchStart", [{ ...at, id: 1 }]);
    await this.touch("touchEnd", []);
  }
}
