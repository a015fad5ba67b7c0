# Sourced by the scripts that say how long a step took.
#   duration SECONDS   prints "42 s" or "3 min 05 s"
duration() {
    if (($1 < 60)); then
        echo "$1 s"
    else
        printf '%d min %02d s\n' $(($1 / 60)) $(($1 % 60))
    fi
}
