#!/usr/bin/env bash
# tools/lint.sh [--fix] [--all | BASE]
# clang-format and clang-tidy on the C++ files changed since BASE (default: the fork
# point from main), committed or not; --all takes the whole tree. --fix lets
# clang-format rewrite the files instead of only reporting them. Also refuses a file
# under src/ or include/ that includes test support. Needs a configured build
# (compile_commands.json): KORVA_BUILD_DIR, default build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KORVA_BUILD_DIR:-$ROOT/build}"
JOBS="${KORVA_JOBS:-2}"
cd "$ROOT"

fix=0 all=0 base=""
for a in "$@"; do
  case "$a" in
    --fix) fix=1 ;;
    --all) all=1 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) base="$a" ;;
  esac
done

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
((${#files[@]})) || { echo "lint: no C++ files changed"; exit 0; }

status=0

# Formatting.
if ((fix)); then
  clang-format -i "${files[@]}"
else
  for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" 2>/dev/null; then
      echo "lint: $f is not formatted (tools/lint.sh --fix)"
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
