// The desktop build of the game on a private Xvfb screen of the same size, for the page's
// pixels to be held against: the same pictures and labels must come out of both.
import { execFileSync, spawn } from "node:child_process";
import { once } from "node:events";

import { fromXServer } from "./Picture.mjs";

export class DesktopGame {
  // Resolves once the X server accepts connections and the game has been started on it. The
  // server repeats no key (-r): xdotool holds each key it types down for a few milliseconds, and
  // a busy machine may keep it down past the repeat delay, when a repeated P would pause the game
  // again and a repeated S switch gravity off again.
  static async start(binary, width, height) {
    const server = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp", "-noreset", "-r"], {
      stdio: ["ignore", "pipe", "ignore"],
    });
    let number = "";
    for await (const chunk of server.stdout) {
      number += chunk;
      if (number.includes("\n")) break;
    }
    const display = `:${number.trim()}`;
    const game = spawn(binary, [], { env: { ...process.env, DISPLAY: display }, stdio: "ignore" });
    return new DesktopGame(server, game, display, width, height);
  }

  constructor(server, game, display, width, height) {
    Object.assign(this, { server, game, display, width, height });
    this.exit = once(game, "exit").then(([code]) => code);
  }

  // The screen as it is now; throws if the game has ended, which no waiting mends.
  shot() {
    if (this.game.exitCode !== null || this.game.signalCode !== null) {
      throw new Error(`the desktop game ended (status ${this.game.exitCode}, signal ${this.game.signalCode})`);
    }
    return fromXServer(this.display, this.width, this.height);
  }

  press(key) {
    execFileSync("xdotool", ["key", key], { env: { ...process.env, DISPLAY: this.display } });
  }

  async stop() {
    if (this.game.exitCode === null) this.game.kill();
    await this.exit;
    this.server.kill();
    await once(this.server, "exit");
  }
}
