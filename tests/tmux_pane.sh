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
