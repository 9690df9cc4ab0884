# Sourced by the tools: installs the Debian packages the build needs (or the ones named) when they
# are missing (as root), or says which ones to install.
garage_need_packages() {
    local need=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
                openjdk-17-jdk-headless) missing=() p
    (($#)) && need=("$@")
    for p in "${need[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]} == 0)) && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "missing Debian packages: ${missing[*]} (install them, or run this as root)" >&2
        return 1
    fi
    echo "installing ${missing[*]}" >&2
    apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}
