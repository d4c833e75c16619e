#!/bin/sh
# process_wide_data.sh NM LIST OBJECT...
# Writes the linker's dynamic list for a shared library: the data that must stay one object
# in the whole process however many modules hold a copy (inline variables, static locals of
# inline functions, static members of templates, their guards: weak or unique definitions
# other than vtables and typeinfo). Those stay preemptible; every other reference the
# library makes to its own symbols is bound when it is linked.
set -e
nm=$1
list=$2
shift 2
"$nm" -g --defined-only "$@" >"$list.symbols"
{
    echo '{'
    awk '($2 == "V" || $2 == "u") && $3 !~ /^(_ZT[VIST]|DW\.ref\.)/ { print "  " $3 ";" }' "$list.symbols" |
        LC_ALL=C sort -u
    echo '};'
} >"$list.tmp"
rm -f "$list.symbols"
mv "$list.tmp" "$list"
