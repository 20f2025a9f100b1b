// The console programs the page is checked against, run as children that
// are waited for by their own process: culture, culture-check and
// culture-worlds, from the folder of the given culture.
import { spawnSync } from "node:child_process";
import { dirname, join, resolve } from "node:path";

// Room for the output of the largest document and run the checks make.
const maxBuffer = 256 << 20;

export function consolePrograms(cultureBinary, stringFolder) {
  // What the console program prints for these options with these keys on
  // standard input, CR LF read as LF.
  function consoleRun(seed, options, keys, folder = stringFolder) {
    const run = spawnSync(resolve(cultureBinary), options, {
      cwd: folder,
      env: { ...process.env, CULTURE_SEED: String(seed) },
      input: keys,
      encoding: "utf8",
      maxBuffer,
    });
    if (run.error) throw run.error;
    if (run.status !== 0) throw new Error(`culture ${options.join(" ")}: status ${run.status}`);
    return run.stdout.replaceAll("\r\n", "\n");
  }

  function options(profile, count) {
    return [...(profile === null ? [] : [`-u${profile}`]), `-n${count}`];
  }

  // What culture-check writes for the file called name in folder.
  function checkRun(folder, name) {
    const run = spawnSync(join(dirname(resolve(cultureBinary)), "culture-check"), [name],
                          { cwd: folder, encoding: "utf8" });
    if (run.error) throw run.error;
    return run.stdout;
  }

  // What culture-worlds writes for the list called name in folder, with
  // the options given before it.
  function worldsRun(folder, seed, format, name, given = []) {
    const run = spawnSync(join(dirname(resolve(cultureBinary)), "culture-worlds"),
                          [`--seed=${seed}`, `--format=${format}`, ...given, "--", name],
                          { cwd: folder, maxBuffer });
    if (run.error) throw run.error;
    if (run.status !== 0) throw new Error(`culture-worlds ${format} ${name}: status ${run.status}`);
    return run.stdout;
  }


  // What culture-worlds writes to standard error for the list called name
  // in folder.
  function worldsErrors(folder, seed, format, name) {
    const run = spawnSync(join(dirname(resolve(cultureBinary)), "culture-worlds"),
                          [`--seed=${seed}`, `--format=${format}`, "--", name],
                          { cwd: folder, encoding: "utf8" });
    if (run.error) throw run.error;
    return run.stderr;
  }

  return { consoleRun, options, checkRun, worldsRun, worldsErrors };
}
