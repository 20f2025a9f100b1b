# shellcheck shell=bash
# Sourced by the CI scripts: what they all need, written once.

# install_packages PACKAGE...: installs those of the named Debian packages
# that are not installed yet, with one package-list update for all of them.
install_packages() {
  local package status missing=()
  for package in "$@"; do
    status=$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  fi
}

# quietly COMMAND...: runs a command whose output is only worth reading when
# it fails, such as a configure; then that output is printed whole, and the
# command's status is returned.
quietly() {
  local log status=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "failed with status $status: $*" >&2
  fi
  rm -f "$log"
  return "$status"
}
