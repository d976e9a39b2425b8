# What ./play and ./check share: the Debian packages that Quorvallen needs, and how to come by them.

packages_to_play="g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev librsvg2-dev libpango1.0-dev libpugixml-dev liblz4-dev
    fonts-vollkorn fonts-quicksand xdg-utils"
packages_to_check="$packages_to_play clang-format libgtest-dev libgmock-dev libx11-dev xvfb xauth xdotool"

# Installs those of the named packages that are missing.
install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian. Going on in the hope that the like of these is installed: $*" >&2
        return
    fi
    missing=
    for package; do
        dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q ' ok installed$' ||
            missing="$missing $package"
    done
    [ -n "$missing" ] || return 0

    echo "Installing missing packages:$missing"
    as_root=
    [ "$(id -u)" = 0 ] || as_root=sudo
    $as_root apt-get update -qq
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# configure FOLDER [OPTION...]: a folder that was configured by hand keeps its generator.
configure() {
    CMAKE_GENERATOR=Ninja cmake --log-level=WARNING -S . -B "$@"
}
