#!/usr/bin/env bash
# Writes the manual page of tavrelo or tavrelo-cli from the program's own help through help2man: the
# --help and --version of the program, for tavrelo-cli every command's --help as well, and the sections on
# files, environment and exit status.
#   packaging/man-page.sh PROGRAM OUTPUT.1
set -euo pipefail
program=$1
out=$2
name=$(basename "$program")
include=$(mktemp)
trap 'rm -f "$include"' EXIT
# The desktop program prints its help without a display.
export QT_QPA_PLATFORM=offscreen

# Each command's help, line by line as printed (help2man's include takes roff).
commands() {
  local command
  for command in $("$program" --help | sed -n '/^Команды:/,/^$/p' | awk 'NR > 1 && NF { print $1 }'); do
    echo ".SS \"$command\""
    echo ".nf"
    # Without the footer on the program folder and the exit status, which have sections of their own.
    "$program" "$command" --help | sed -e '/^Папка программы (/,$d' -e 's/\\/\\e/g' -e 's/^\./\\\&./' \
      -e "s/^'/\\\\\\&'/"
    echo ".fi"
  done
}

{
  echo "[NAME]"
  if [ "$name" = tavrelo-cli ]; then
    echo "tavrelo-cli \\- размножение статей по шаблону из командной строки"
    echo "[COMMANDS]"
    commands
  else
    echo "tavrelo \\- размножение статей по шаблону с макросами и проверкой уникальности"
  fi
  cat <<'ROFF'
[FILES]
.TP
.I ~/.local/share/tavrelo
Папка программы установленной Tavrelo: profile.txt (настройки), base.dic (словарь синонимов),
articles/ (записанные статьи), demo/ (пример, копируется при первом запуске).
.TP
.I /usr/share/tavrelo/demo
Пример проекта: шаблон text.txt, файл макросов tags.tag и файл вариантов teas.txt.
[ENVIRONMENT]
.TP
.B TAVRELO_HOME
Папка программы, если не указан параметр \-\-home.
.TP
.B XDG_DATA_HOME
Если задана, папка программы по умолчанию \- $XDG_DATA_HOME/tavrelo.
[EXIT STATUS]
.TP
.B 0
Успешно.
.TP
.B 1
Ошибка (файл не читается, неверный файл макросов, папку программы не создать, ...).
.TP
.B 2
Неверные параметры командной строки.
ROFF
  echo "[SEE ALSO]"
  if [ "$name" = tavrelo-cli ]; then echo ".BR tavrelo (1)"; else echo ".BR tavrelo-cli (1)"; fi
} > "$include"

# Run by its name, so that the usage line names the program and not the build folder.
PATH="$(dirname "$program"):$PATH" help2man --locale=C.UTF-8 --no-info --section=1 --include="$include" \
  --output="$out" "$name"
