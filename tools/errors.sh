# Sourced by the project's scripts: one that runs under set -e and stops on a
# command's unexpected status says, on standard error, which file, line and
# command it was and the status, so that a test runner's log explains the
# failure. Functions, subshells and command substitutions carry the trap too
# (set -E); where errexit is off (a check's own commands, a command
# substitution) a status is no stop, and nothing is said.
set -E
stopped_at() { # STATUS FILE LINE COMMAND
    [[ $- == *e* ]] || return 0
    echo "$2:$3: $4 exited $1" >&2
}
trap 'stopped_at "$?" "${BASH_SOURCE[0]}" "$LINENO" "$BASH_COMMAND"' ERR
