# Sourced by the scripts: quiet Wine without Mono or Gecko install prompts.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# Debian's Wine 8 looks for its own fonts in /usr/share/fonts (beside its data folder) while
# fonts-wine installs them in /usr/share/wine/fonts, so dialogs fall back to wider fonts and the
# caption buttons lose their Marlett glyphs. The folder is added for our processes only, through
# fontconfig: no prefix file is changed. A FONTCONFIG_FILE of the user's own is kept.
if [ -z "${FONTCONFIG_FILE:-}" ] && [ -d /usr/share/wine/fonts ]; then
  export FONTCONFIG_FILE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-fonts.conf"
fi
