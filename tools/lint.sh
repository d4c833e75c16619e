#!/usr/bin/env bash
# tools/lint.sh [--fix] [--all | --ci | --includes | BASE]
# clang-format and clang-tidy on the C++ files changed since BASE (default: the fork
# point from main), committed or not; --all takes the whole tree. --fix lets
# clang-format rewrite the files instead of only reporting them. Always: every include
# of src/, include/ and host/ against the folders' map (docs/architecture.md; exceptions with
# their reasons in tools/include_exceptions.txt), and no test support included there.
# --ci: the map and the formatting of the whole tree, no clang-tidy (no build needed);
# --includes: the map alone. clang-tidy needs a configured build (compile_commands.json):
# KORVA_BUILD_DIR, default build/. The formatter is pinned (tools/clang_format.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KORVA_BUILD_DIR:-$ROOT/build}"
JOBS="${KORVA_JOBS:-2}"
cd "$ROOT"

fix=0 all=0 ci=0 includes=0 base=""
for a in "$@"; do
  case "$a" in
    --fix) fix=1 ;;
    --all) all=1 ;;
    --ci) ci=1 all=1 ;;
    --includes) includes=1 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) base="$a" ;;
  esac
done

status=0

# The include check and the compile database's reading are python3's.
if ! command -v python3 >/dev/null 2>&1; then
  # shellcheck source=tools/install_missing.sh
  . "$ROOT/tools/install_missing.sh"
  korva_install_missing python3
fi

# The folders' include directions.
python3 - "$ROOT" <<'EOF2' || status=1
import os, re, sys
root = sys.argv[1]
doc = open(os.path.join(root, "docs/architecture.md"), encoding="utf-8").read()
section = doc.split("## Folders and their include directions", 1)[1].split("\n## ", 1)[0]
allowed = {}
for line in section.splitlines():
    m = re.match(r"\|\s*`(\w+)`\s*\|(.*)\|\s*$", line)
    if m:
        # A folder, or one header of a folder (`core/centavos.h`: that header alone).
        allowed[m.group(1)] = set(re.findall(r"`([\w/.]+)`", m.group(2)))
if not allowed:
    sys.exit("lint: no folders' map in docs/architecture.md")
exceptions = {}
for line in open(os.path.join(root, "tools/include_exceptions.txt"), encoding="utf-8"):
    line = line.strip()
    if line and not line.startswith("#"):
        parts = line.split(None, 2)
        if len(parts) < 3:
            sys.exit(f"lint: tools/include_exceptions.txt: no reason given for: {line}")
        exceptions[(parts[0], parts[1])] = False
def header(path):
    parts = path.split("/")
    return "/".join(parts[1:]) if parts[0] in ("src", "include") else path
def folder(path):
    parts = path.split("/")
    if parts[0] in ("src", "include") and len(parts) > 2:
        return parts[1]
    if parts[0] == "host" and len(parts) > 1:
        return "host"
    return None
# Where the compiler looks for a project header: every target sees src/ and include/ (the
# platform's and the library's public folders), the host its own src/ too. An include is
# judged by the file it reaches, so core/../paymethod/x.h is paymethod's.
roots = {"host": ["host/src", "src", "include"]}
def resolve(d, inc, quoted, own):
    tries = ([d] if quoted else []) + [os.path.join(root, r) for r in roots.get(own, ["src", "include"])]
    for base in tries:
        p = os.path.join(base, inc)
        if os.path.isfile(p):
            rel = os.path.relpath(os.path.realpath(p), os.path.realpath(root))
            if rel.startswith(".."):
                return None, None, "leaves the project's include folders"
            return folder(rel), header(rel), None
    norm = os.path.normpath(inc)
    if norm.startswith("..") or os.path.isabs(norm):
        return None, None, "leaves the project's include folders"
    return (norm.split("/")[0] if "/" in norm else None), norm, None
bad = 0
for top in ("src", "include", "host"):
    for d, _, names in os.walk(os.path.join(root, top)):
        for n in sorted(names):
            if not n.endswith((".cpp", ".h", ".inc")):
                continue
            path = os.path.relpath(os.path.join(d, n), root)
            own = folder(path)
            if own is None:
                continue
            if own not in allowed:
                print(f"lint: {path}: folder {own} is not in the map of docs/architecture.md")
                bad += 1
                continue
            text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
            # Quoted and angle-bracket includes alike: <core/x.h> names the project's folder too.
            for m in re.finditer(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"]+)"|<([^>]+)>)', text, re.M):
                inc = m.group(1) or m.group(2)
                line = text.count("\n", 0, m.start()) + 1
                target, reached, fault = resolve(d, inc, m.group(1) is not None, own)
                if fault:
                    print(f"lint: {path}:{line}: {inc} {fault}")
                    bad += 1
                    continue
                if target is None or target == own or target not in allowed:
                    continue
                if target in allowed[own] or reached in allowed[own]:
                    continue
                if (path, inc) in exceptions:
                    exceptions[(path, inc)] = True
                    continue
                print(f"lint: {path}:{line}: {own} includes {inc} ({target} is not among its folders in docs/architecture.md)")
                bad += 1
for (path, inc), used in exceptions.items():
    if not used:
        print(f"lint: tools/include_exceptions.txt lists {path} -> {inc}, which no longer stands: remove it")
        bad += 1
sys.exit(1 if bad else 0)
EOF2
((includes)) && { ((status == 0)) && echo "lint: includes follow the map"; exit $status; }

CLANG_FORMAT="$("$ROOT/tools/clang_format.sh")"

# Directories of the project's own code (build/ and generated code are not linted).
DIRS=(src include host tests tools bench fuzz)
if ((all)); then
  mapfile -t files < <(git ls-files -- "${DIRS[@]}" | grep -E '\.(cpp|h)$' || true)
else
  base="${base:-$(git merge-base HEAD main)}"
  mapfile -t files < <({ git diff --name-only --diff-filter=ACMR "$base" -- "${DIRS[@]}";
                         git ls-files --others --exclude-standard -- "${DIRS[@]}"; } |
                       grep -E '\.(cpp|h)$' | sort -u || true)
fi
((${#files[@]})) || { echo "lint: no C++ files changed"; exit $status; }

# Formatting.
if ((fix)); then
  "$CLANG_FORMAT" -i "${files[@]}"
else
  for f in "${files[@]}"; do
    if ! "$CLANG_FORMAT" --dry-run --Werror "$f" 2>/dev/null; then
      echo "lint: $f is not formatted ($CLANG_FORMAT; tools/lint.sh --fix, or tools/format.sh for the tree)"
      status=1
    fi
  done
fi

# Test support stays in tests/.
for f in "${files[@]}"; do
  case "$f" in
    src/*|include/*)
      if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](gtest/|gmock/|fixture/|tests/)' "$f"; then
        echo "lint: $f includes test support"
        status=1
      fi ;;
  esac
done

if ((ci)); then
  ((status == 0)) && echo "lint: ${#files[@]} files clean"
  exit $status
fi

# Static analysis: the translation units in the build's compile database. A changed
# header is checked through the sources beside it and those that name it.
[ -f "$BUILD/compile_commands.json" ] || { echo "lint: no $BUILD/compile_commands.json (./korva build first)"; exit 1; }
mapfile -t units < <(python3 - "$BUILD/compile_commands.json" "$ROOT" "${files[@]}" <<'EOF'
import json, os, sys
db, root, changed = sys.argv[1], sys.argv[2], sys.argv[3:]
known = {os.path.relpath(e["file"], root) for e in json.load(open(db))}
out = set()
for f in changed:
    if f.endswith(".cpp"):
        if f in known:
            out.add(f)
        continue
    stem, name = f[:-2], os.path.basename(f)
    if stem + ".cpp" in known:
        out.add(stem + ".cpp")
    for k in known:
        if k.startswith("build/") or not os.path.exists(k):
            continue
        with open(k, encoding="utf-8", errors="replace") as src:
            text = src.read()
        if '/' + name + '"' in text or '"' + name + '"' in text:
            out.add(k)
for u in sorted(out):
    print(u)
EOF
)
if ((${#units[@]})); then
  # The build's -Werror is the compiler's business; here only the checks in .clang-tidy count.
  if ! printf '%s\n' "${units[@]}" |
      xargs -P "$JOBS" -n 4 clang-tidy -p "$BUILD" --quiet --extra-arg=-Wno-error 2> >(grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' >&2); then
    echo "lint: clang-tidy findings"
    status=1
  fi
fi

((status == 0)) && echo "lint: ${#files[@]} files clean"
exit $status
