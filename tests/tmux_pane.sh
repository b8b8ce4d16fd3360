# Sourced by the terminal tests: a tmux server of their own, in a scratch
# directory that goes when the test ends, and the pane read back.
#   . tmux_pane.sh NAME    sets work and socket; gives tmux_ and screen
if ! command -v tmux >/dev/null; then
  echo "skipped: tmux is not installed"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/daygem-$1.XXXXXX")
socket="$work/tmux.sock"
tmux_() { tmux -S "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
# The pane "main" with its colours as escape sequences.
screen() { tmux_ capture-pane -p -e -t main; }
# Whether `pattern` shows on the pane within ten seconds; with `history`,
# in what scrolled off it as well.
#   seen PATTERN [history]
seen() {
  local from=()
  [ "${2:-}" = history ] && from=(-S -)
  for _ in $(seq 1 100); do
    if tmux_ capture-pane -p "${from[@]}" -t main | grep -q -- "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}
