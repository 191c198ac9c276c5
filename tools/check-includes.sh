#!/usr/bin/env bash
# Fails when a source file compiles only beside the others of its unity batch: one that uses what
# an earlier file of the batch included, or a name another file of the batch declared. Each .cpp
# of the project is compiled on its own with -fsyntax-only, with the flags the build gives it
# (include folders, definitions, standard, warnings), one compiler a core.
#   tools/check-includes.sh             every source
#   tools/check-includes.sh FILE...     only these sources
# The flags come from a tree configured without unity batches, build-includes/ (configured only,
# never built: a few seconds), whose compile_commands.json names every source itself. The fuzz
# targets are built only in the sanitizer tree (clang); each is checked here with the flags of the
# game program, which links the same layers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tree=build-includes

log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$log" 2>&1 || { cat "$log"; exit 1; }

python3 - "$tree/compile_commands.json" "$root" "$(nproc)" "$@" <<'EOF'
import concurrent.futures, json, os, shlex, subprocess, sys

entries = json.load(open(sys.argv[1]))
root = sys.argv[2]
jobs = int(sys.argv[3])
only = [os.path.realpath(name) for name in sys.argv[4:]]


def syntax_only(command, source):
    """The build's command for the source, checking its syntax instead of writing an object."""
    out = []
    args = iter(shlex.split(command))
    for arg in args:
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            next(args)
        elif arg not in ("-c", "-MD", "-MMD", source):
            out.append(arg)
    return out + ["-fsyntax-only", source]


checks = {}  # source -> (folder, command)
app = None
for entry in entries:
    source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if not source.startswith(root + os.sep) or source in checks:
        continue
    command = syntax_only(entry["command"], entry["file"])
    checks[source] = (entry["directory"], command)
    if os.path.relpath(source, root) == os.path.join("app", "main.cpp"):
        app = (entry["directory"], command[:-1])
if app is None:
    sys.exit("check-includes: app/main.cpp is missing from the compile commands")
fuzz = os.path.join(root, "fuzz")
for name in sorted(os.listdir(fuzz)):
    source = os.path.join(fuzz, name)
    if name.endswith(".cpp") and source not in checks:
        checks[source] = (app[0], app[1] + [source])
if only:
    unknown = [name for name in only if name not in checks]
    if unknown:
        sys.exit("check-includes: not a source of the build: " + " ".join(unknown))
    checks = {source: checks[source] for source in only}


def check(source):
    folder, command = checks[source]
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    return source, result.returncode, result.stdout + result.stderr


failed = []
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for source, code, output in pool.map(check, sorted(checks)):
        if code != 0:
            failed.append(os.path.relpath(source, root))
            # The start of the compiler's output, and the first few error lines after it.
            lines = output.splitlines()
            shown = lines[:20] + [line for line in lines[20:] if "error:" in line][:10]
            print("\n".join(shown) + "\n", flush=True)
if failed:
    print("check-includes: these sources do not compile on their own (each must include what it uses):")
    for name in failed:
        print("  " + name)
    sys.exit(1)
print(f"check-includes: all {len(checks)} sources compile on their own")
EOF
