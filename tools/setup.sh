# Set-up shared by tools/run, tools/test and .ci/run; source it, then call
#   kiv_setup [BUILD_DIR [CMAKE_ARGS...]]
# It installs the Debian packages the build needs that are missing (when run
# as root), finds a Python 3.12 with its headers (KIV_PYTHON), and configures
# and builds the project in BUILD_DIR (default: build/, or $KIV_BUILD_DIR).

KIV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KIV_PACKAGES=(cmake g++ make pybind11-dev libgtest-dev)

kiv_say() { printf '%s\n' "$*" >&2; }

kiv_packages() {
    if ! command -v dpkg >/dev/null 2>&1; then
        kiv_say "setup: no dpkg here; assuming ${KIV_PACKAGES[*]} (or their equivalents) are installed"
        return 0
    fi
    local missing=() p
    for p in "${KIV_PACKAGES[@]}"; do
        dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        kiv_say "setup: missing Debian packages: ${missing[*]}"
        kiv_say "setup: run this command as root, or install them: sudo apt-get install ${missing[*]}"
        return 1
    fi
    kiv_say "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# A Python 3.12 that has its headers (Python.h), or the empty text.
kiv_python_candidates() {
    local pyenv
    pyenv=$(command -v pyenv 2>/dev/null || true)
    [ -z "$pyenv" ] && [ -x "${PYENV_ROOT:-$HOME/.pyenv}/bin/pyenv" ] && pyenv="${PYENV_ROOT:-$HOME/.pyenv}/bin/pyenv"
    if [ -n "$pyenv" ] && [ -f "$KIV_ROOT/.python-version" ]; then
        (cd "$KIV_ROOT" && "$pyenv" which python3.12 2>/dev/null) || true
    fi
    command -v python3.12 2>/dev/null || true
    [ -x /usr/bin/python3.12 ] && echo /usr/bin/python3.12
    return 0
}

kiv_python_usable() {
    "$1" -c 'import os, sys, sysconfig
sys.exit(0 if sys.version_info[:2] == (3, 12) and os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h")) else 1)' 2>/dev/null
}

kiv_python() {
    local py
    if [ -n "${KIV_PYTHON:-}" ]; then
        kiv_python_usable "$KIV_PYTHON" && return 0
        kiv_say "setup: KIV_PYTHON=$KIV_PYTHON is not a Python 3.12 with its headers"
        return 1
    fi
    while read -r py; do
        [ -n "$py" ] || continue
        if kiv_python_usable "$py"; then
            KIV_PYTHON=$py
            export KIV_PYTHON
            return 0
        fi
    done < <(kiv_python_candidates)
    kiv_say "setup: no Python 3.12 with its headers found."
    kiv_say "setup: the guide runs inside the host's Python 3.12 interpreter and is built against it."
    kiv_say "setup: install one (pyenv install 3.12, with .python-version at the project root selecting it,"
    kiv_say "setup: or a python3.12 with python3.12-dev on PATH), or name it with KIV_PYTHON=/path/to/python3.12."
    return 1
}

kiv_build() {
    local dir=${1:-${KIV_BUILD_DIR:-build}}
    shift || true
    case "$dir" in /*) ;; *) dir="$KIV_ROOT/$dir" ;; esac
    KIV_BUILD=$dir
    mkdir -p "$dir"
    kiv_say "setup: building in $dir"
    cmake -S "$KIV_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython_EXECUTABLE="$KIV_PYTHON" "$@" \
        >"$dir/configure.log" 2>&1 \
        || { cat "$dir/configure.log" >&2; kiv_say "setup: configuring failed"; return 1; }
    cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" >"$dir/build.log" 2>&1 \
        || { tail -n 60 "$dir/build.log" >&2; kiv_say "setup: building failed (whole log: $dir/build.log)"; return 1; }
}

kiv_setup() {
    kiv_packages && kiv_python && kiv_build "$@"
}
