// Waiting in the page's tests: for something to come about, never for a time to pass. Generous,
// since the machine running the tests may be slow and busy.
import assert from "node:assert/strict";

export const Patience = 120_000;

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls until what() gives something other than false or nothing, and gives that; fails with why
// once the patience has run out.
export async function eventually(what, why, patience = Patience) {
  const giveUp = Date.now() + patience;
  for (;;) {
    const got = await what();
    if (got !== false && got !== null && got !== undefined) return got;
    if (Date.now() > giveUp) assert.fail(why);
    await sleep(20);
  }
}
