// Puts the style sheet, the engine and the page's script into the page
// template, and a Content-Security-Policy that allows exactly those: the
// two scripts and the style sheet by their hashes, and the compiling of
// the engine's WebAssembly; nothing may be fetched.
//
//     node inline.mjs PAGE.html PAGE.css PAGE.js ENGINE.js OUTPUT.html
import { createHash } from "node:crypto";
import { readFileSync, renameSync, writeFileSync } from "node:fs";

const [template, style, script, engine, output] = process.argv.slice(2).map((file, i) =>
  i < 4 ? readFileSync(file, "utf8") : file);

const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
// A "</script" inside a script would end it early.
for (const [name, text] of [["engine", engine], ["script", script]])
  if (/<\/script/i.test(text)) throw new Error(`${name} holds "</script"`);

const policy = [
  "default-src 'none'",
  `script-src ${hash(engine)} ${hash(script)} 'wasm-unsafe-eval'`,
  `style-src ${hash(style)}`,
  "img-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");

const page = template
  .replace("{{POLICY}}", () => policy)
  .replace("{{STYLE}}", () => style)
  .replace("{{ENGINE}}", () => engine)
  .replace("{{SCRIPT}}", () => script);
writeFileSync(`${output}.new`, page);
renameSync(`${output}.new`, output);
