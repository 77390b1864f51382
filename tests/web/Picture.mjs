// Screen pixels as the tests compare them: W x H, one 0xRRGGBB number a pixel. From the browser's
// screenshots (PNG) and from an X server's screen (xwd, through ImageMagick's convert).
import { execFileSync } from "node:child_process";
import { inflateSync } from "node:zlib";

export class Picture {
  constructor(width, height, pixels) {
    this.width = width;
    this.height = height;
    this.pixels = pixels;
  }

  at(x, y) {
    return this.pixels[y * this.width + x];
  }

  // The rectangle's pixels, row by row, as one string: two pictures' rectangles compare with ===.
  region(left, top, width, height, skipRows = () => false) {
    const rows = [];
    for (let y = top; y < top + height; ++y) {
      if (skipRows(y)) continue;
      rows.push(Array.from(this.pixels.subarray(y * this.width + left, y * this.width + left + width)).join(","));
    }
    return rows.join(";");
  }

  // Every pixel as a square of times x times pixels: what a screen of that many pixels to one
  // of the page's shows when the picture is crisp.
  enlarged(times) {
    const width = this.width * times;
    const pixels = new Uint32Array(width * this.height * times);
    for (let y = 0; y < this.height * times; ++y) {
      for (let x = 0; x < width; ++x) pixels[y * width + x] = this.at(Math.floor(x / times), Math.floor(y / times));
    }
    return new Picture(width, this.height * times, pixels);
  }

  // Where the rectangle holds the colour, as "x,y" strings.
  where(colour, left, top, width, height) {
    const found = [];
    for (let y = top; y < top + height; ++y) {
      for (let x = left; x < left + width; ++x) if (this.at(x, y) === colour) found.push(`${x},${y}`);
    }
    return found;
  }
}

export const rgb = (r, g, b) => (r << 16) | (g << 8) | b;

// A PNG of 8-bit RGB or RGBA, not interlaced, as Chromium's screenshots are.
export function fromPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG");
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("latin1", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) throw new Error("unexpected PNG format");
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = new Uint32Array(width * height);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) pixels[y * width + x] = rgb(line[x * channels], line[x * channels + 1], line[x * channels + 2]);
    previous = line;
  }
  return new Picture(width, height, pixels);
}

// The whole screen of the X server on display.
export function fromXServer(display, width, height) {
  const xwd = execFileSync("xwd", ["-root", "-silent", "-display", display], { maxBuffer: 64 << 20 });
  const raw = execFileSync("convert", ["xwd:-", "-depth", "8", "rgb:-"], { input: xwd, maxBuffer: 64 << 20 });
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < width * height; ++i) pixels[i] = rgb(raw[3 * i], raw[3 * i + 1], raw[3 * i + 2]);
  return new Picture(width, height, pixels);
}
