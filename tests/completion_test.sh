#!/usr/bin/env bash
# The bash completions `make install` ships, against this build's programs:
# the options each --help lists, a file after --config, a directory after --html,
# the countries' codes after --write-calendar, the board packages after --for,
# the boards' colour codes after --codes.
#   completion_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1") build=$(realpath "$2")
completion="$source_dir/packaging/bash-completion/daygem"

work=$(mktemp -d "${TMPDIR:-/tmp}/daygem-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/board/HOLIDAY" "$work/board/page"
ln -s "$build/daygem" "$work/bin/daygem"
ln -s "$build/daygem-check" "$work/bin/daygem-check"
touch "$work/board/DAYGEM.CFG" "$work/board/GOODBYE.CFG"

# What bash offers for a command line whose last word is being typed.
complete_line() { # words...
  PATH="$work/bin:$PATH" bash -c '
    source "$0"
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    registered=$(complete -p "$1") && [[ $registered == "complete -F _daygem $1" ]] || { echo "no completion for $1"; exit 1; }
    _daygem "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " " | sed "s/ \$//"' "$completion" "$@"
}

fail=0
expect() { # expected, words...
  local expected=$1 got
  shift
  got=$(complete_line "$@") || { echo "FAIL: $*: $got"; fail=1; return; }
  [ "$got" = "$expected" ] || { echo "FAIL: '$*' completes to '$got', not '$expected'"; fail=1; }
}

# The long options are exactly those of --help, which names at least these.
for program in daygem daygem-check; do
  listed=$("$build/$program" --help | tr -d '\r' | grep -oE -- '--[a-z][a-z-]*' | sort -u | tr '\n' ' ' | sed 's/ $//')
  expect "$listed" "$program" --
done
expect "--config" daygem --c
expect "--also --config --help --version --wait -h" daygem --config X.CFG -
# Every country --help lists, and an option after --write-calendar too.
# The codes may wrap onto several lines, up to the next option.
codes=$("$build/daygem-check" --help | tr -d '\r' | sed -n '/XX is one of/,/^  -/{//!p}' | xargs)
[ "$(wc -w <<<"$codes")" -ge 20 ] || { echo "FAIL: --help lists the codes '$codes'"; fail=1; }
expect "$codes" daygem-check --write-calendar ""
[[ " $(complete_line daygem-check --write-calendar --) " == *" --help "* ]] ||
  { echo "FAIL: no option after --write-calendar"; fail=1; }
# What is here today; an option added to --help joins by itself.
for option in --config --date --help --html --plan --show --version; do
  [[ " $(complete_line daygem-check --) " == *" $option "* ]] || { echo "FAIL: daygem-check -- lacks $option"; fail=1; }
done

cases=(
  "$work/board/DAYGEM.CFG $work/board/GOODBYE.CFG $work/board/HOLIDAY $work/board/page|daygem --config $work/board/"
  "$work/board/GOODBYE.CFG|daygem-check --config $work/board/G"
  "$work/board/HOLIDAY $work/board/page|daygem-check --plan 1993 --html $work/board/"
  "|daygem --wait "
  "|daygem --also "
  "today tomorrow|daygem-check --date "
  "tomorrow|daygem-check --show TOM"
  "|daygem-check --date 12-"
  "|daygem-check --plan 19"
  "NG NL NO NZ|daygem-check --write-calendar n"
  "SE|daygem-check --write-calendar SE"
  "CA CH CL CO CZ|daygem-check --write-calendar c"
  "enigma mystic pcboard synchronet wildcat wwiv|daygem-check --init --for "
  "wildcat wwiv|daygem-check --init --for W"
  "ansi mystic pcboard pipe synchronet wildcat wwiv|daygem-check --codes "
  "pcboard pipe|daygem-check --show 12-25 --codes P"
)
for case in "${cases[@]}"; do
  read -ra words <<<"${case#*|}"
  [[ $case == *" " ]] && words+=("")
  expect "${case%%|*}" "${words[@]}"
done

[ "$fail" -eq 0 ] && echo "the completions offer each program's options, files after --config, directories after --html"
exit "$fail"
