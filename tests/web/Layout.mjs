// Where the game's things are on a W x H screen, as the desktop's own screen tests work it out:
// the canvas's left 103 x 103 pixels stretched over all but the 160 rightmost pixels, and the
// labels' column 150 pixels from the right edge, in 16-pixel lines.
import { rgb } from "./Picture.mjs";

export const Black = 0;
export const BorderGreen = rgb(0, 170, 0);
export const BallGreen = rgb(0, 145, 0); // balls, paddles and the labels' text

const Shown = 103;
const Strip = 160;
export const Border = { left: 5, right: 98, top: 5, bottom: 93 };
const PlayerPaddleRow = 91;
const PaddlePixels = 6;

export class Layout {
  constructor(width, height) {
    this.width = width;
    this.height = height;
  }

  get fieldWidth() {
    return this.width - Strip;
  }
  screenX(px) {
    return Math.floor(((px + 0.5) * this.fieldWidth) / Shown);
  }
  screenY(py) {
    return Math.floor(((py + 0.5) * this.height) / Shown);
  }
  canvasPixel(picture, px, py) {
    return picture.at(this.screenX(px), this.screenY(py));
  }

  get labelLeft() {
    return this.width - 150;
  }
  static titleTop = 16;
  static pauseTop = 64;
  // The free band's first line, under the key help's box; at the ending it says how to go on.
  static bandTop = 145;
  get scoreTop() {
    return this.height - 80;
  }
  get downTop() {
    return this.height - 48;
  }

  field(picture) {
    return picture.region(0, 0, this.fieldWidth, this.height);
  }
  strip(picture, skipRows) {
    return picture.region(this.fieldWidth, 0, this.width - this.fieldWidth, this.height, skipRows);
  }
  // The line's pixels in the labels' column hold some of the text's colour.
  textIn(picture, top) {
    return picture.where(BallGreen, this.labelLeft, top, 140, 16).length > 0;
  }
  borderShows(picture) {
    return (
      this.canvasPixel(picture, Border.left, Border.top) === BorderGreen &&
      this.canvasPixel(picture, Border.right, Border.bottom) === BorderGreen
    );
  }
  // The strip at the ending: every label gone, and the free band's three lines: the best score
  // and the game's length, and two on playing again.
  endingStrip(picture) {
    const band = 3 * 16;
    const strip = this.width - this.fieldWidth;
    const black = picture.where(Black, this.fieldWidth, 0, strip, Layout.bandTop).length +
      picture.where(Black, this.fieldWidth, Layout.bandTop + band, strip, this.height - Layout.bandTop - band).length;
    return black === strip * (this.height - band) && this.textIn(picture, Layout.bandTop) &&
      this.textIn(picture, Layout.bandTop + 16) && this.textIn(picture, Layout.bandTop + 32);
  }

  // The left end of the player's paddle in canvas pixels: the one run of exactly six green pixels
  // in its row, or null when a ball touching it, or anything else, makes the reading unsure.
  playerPaddleLeft(picture) {
    const runs = [];
    let start = null;
    for (let px = 0; px <= Shown; ++px) {
      const green = px < Shown && this.canvasPixel(picture, px, PlayerPaddleRow) === BallGreen;
      if (green && start === null) start = px;
      if (!green && start !== null) {
        runs.push([start, px - start]);
        start = null;
      }
    }
    return runs.length === 1 && runs[0][1] === PaddlePixels ? runs[0][0] : null;
  }
}
