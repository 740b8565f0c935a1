#!/usr/bin/env bash
# A class folder of accented names through every program, on Linux and
# under wine with the ANSI code pages 1250 (a Hungarian Windows) and 1252:
# the tables, names files, CSV and page must be the same bytes under the
# same names, the messages the same text; korido's names line as cmd's dir
# and mind.bat, a console program's pipe, PowerShell's UTF-16 pipe and
# Notepad's files give it; the same heat by other spellings counted once,
# two outputs in other letter case one file; the mender's command run by
# cmd; the console showing the names.
#
#   tests/windows_ekezet.sh LINUX_BUILD WINDOWS_BUILD
#
# The builds hold korido and the companions (WINDOWS_BUILD the .exe files,
# or the unpacked zip). wine runs in the caller's prefix and server (as
# .ci/run's wine_start makes them). Needs localedef and the hu_HU and en_US
# locale sources (Debian: locales), iconv, script and cmake: wine reads the command line in the
# Unix locale's encoding, and glibc knows only a locale that exists.
set -euo pipefail

lin=$(realpath "$1")
win=$(realpath "$2")
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all LOCPATH=$work/locale
mkdir -p "$LOCPATH"
for l in hu_HU en_US; do
  localedef -i "$l" -f UTF-8 "$LOCPATH/$l.UTF-8" >/dev/null 2>&1 || test -f "$LOCPATH/$l.UTF-8/LC_CTYPE" ||
    { echo "localedef could not make $l.UTF-8 (Debian: locales)"; exit 1; }
done
hiba=0
fail() {
  echo "FAIL ($kodlap): $*"
  hiba=1
}

# The example workbook with accented sheets, made once (a zip made again
# differs in its bytes).
mkdir -p "$work/xlsx"
(cd "$work/xlsx" && cmake -E tar xf "$src/examples/futamok.xlsx" &&
  sed -i 's/name="1\. futam"/name="Október 1"/; s/name="2\. futam"/name="Ősz 2"/; s/name="3\. futam"/name="tél"/' \
    xl/workbook.xml &&
  cmake -E tar cf "$work/félév.xlsx" --format=zip -- '[Content_Types].xml' _rels docProps xl)

# The class folder: heats, a teacher's CSV and a workbook with accented
# sheets, under accented names. Only letters every tested ANSI code page has
# go through cmd (which writes its pipes in that page); ő goes as arguments
# and in UTF-16.
osztaly() {
  mkdir -p "$1"
  cp "$src/examples/verseny.txt" "$1/Kovács.txt"
  cp "$src/examples/lassu.txt" "$1/tél.txt"
  cp "$src/examples/hibas.txt" "$1/hibás.txt"
  cp "$src/examples/verseny.txt" "$1/őszi.txt"
  printf '\xEF\xBB\xBFN\xC3\xA9v;1. k\xC3\xB6r;2. k\xC3\xB6r\r\nKov\xC3\xA1cs Anna;85;91\r\nT\xC3\xB3th \xC3\x89va;92;88\r\n' \
    >"$1/félév.csv"
  cp "$work/félév.xlsx" "$1/"
}

# The same steps on each system, in the class folder: $1 runs a program.
lepesek() {
  local run=$1
  $run korido-ellenor Kovács.txt tél.txt hibás.txt őszi.txt >ellenor.out 2>&1 || true
  $run korido-javito félév.csv >javito-csv.out 2>&1 || true
  $run korido-javito félév.xlsx >javito-xlsx.out 2>&1 </dev/null || true
  $run korido-rangsor --osszesen --nevek félév-nevek.lst félév-javitott.txt >rangsor.out 2>&1 || true
  $run korido-rangsor --csv -o rangsor.csv Kovács.txt tél.txt őszi.txt >rangsor-csv.out 2>&1 || true
  $run korido-rangsor --html oldal.html félév-01-Október_1-javitott.txt félév-02-Ősz_2-javitott.txt \
    félév-03-tél-javitott.txt >rangsor-html.out 2>&1 || true
  printf 'Kov\xC3\xA1cs.txt t\xC3\xA9l.txt hib\xC3\xA1s.txt \xC5\x91szi.txt f\xC3\xA9l\xC3\xA9v-javitott.txt\n' |
    $run korido >korido.out 2>&1 || true
  printf 'Kov\xC3\xA1cs.txt \xC5\x91szi.txt\n' | $run korido-rangsor >rangsor-be.out 2>&1 || true
}

mkdir -p "$work/linux"
osztaly "$work/linux/osztaly"
linux_run() {
  local p=$1
  shift
  "$lin/$p" "$@"
}
(cd "$work/linux/osztaly" && lepesek linux_run)

for kodlap in 1250 1252; do
  case $kodlap in
  1250) export LC_ALL=hu_HU.UTF-8 ;;
  1252) export LC_ALL=en_US.UTF-8 ;;
  esac
  d=$work/w$kodlap
  mkdir -p "$d"
  cp "$win"/*.exe "$d/"
  cp "$src/examples/mind.bat" "$d/"
  osztaly "$d/osztaly"
  # The locale took: cmd writes a pipe in the ANSI code page, where only
  # 1250 has an ő (0xF5).
  oo=$(wine cmd /c echo ő 2>/dev/null | od -An -tx1 | tr -d ' \n' || true)
  [[ ($kodlap == 1250 && $oo == f5*) || ($kodlap == 1252 && $oo != f5*) ]] || fail "wine's code page: $oo"
  wine_run() {
    local p=$1
    shift
    wine "$d/$p.exe" "$@"
  }
  (cd "$d/osztaly" && lepesek wine_run)
  # Every output byte the same, under the same names; the text of the
  # messages without CR, and the mender's suggested command in cmd's quotes.
  for f in $(cd "$work/linux/osztaly" && ls); do
    [[ -f $d/osztaly/$f ]] || { fail "no $f under wine"; continue; }
    if [[ $f == *.out ]]; then
      want=$(sed "/rangsor --osszesen/ s/'/\"/g" "$work/linux/osztaly/$f")
      have=$(tr -d '\r' <"$d/osztaly/$f")
      [[ $want == "$have" ]] || fail "$f: $(diff <(echo "$want") <(echo "$have") | head -5)"
    else
      cmp -s "$work/linux/osztaly/$f" "$d/osztaly/$f" || fail "$f differs from Linux's"
    fi
  done
  extra=$(cd "$d/osztaly" && ls | grep -vxFf <(cd "$work/linux/osztaly" && ls) || true)
  [[ -z $extra ]] || fail "files only under wine: $extra"

  # korido's names line as Windows programs give it. The answers are
  # Linux's; korido repeats each name in the bytes it was given.
  ansi() { iconv -f UTF-8 -t "CP$kodlap"; }
  want=$(printf 'Kovács.txt tél.txt hibás.txt\n' | (cd "$work/linux/osztaly" && "$lin/korido") 2>&1)
  names=$'Kov\u00e1cs.txt t\u00e9l.txt hib\u00e1s.txt'
  for how in ansi utf8bom utf16le utf16le-bom utf16be-bom; do
    case $how in
    ansi) printf '%s\r\n' "$names" | ansi ;;
    utf8bom) printf '\xEF\xBB\xBF%s\r\n' "$names" ;;
    utf16le) printf '%s\r\n' "$names" | iconv -t UTF-16LE ;;
    utf16le-bom) printf '\xEF\xBB\xBF%s\r\n' "$names" | iconv -t UTF-16LE ;;
    utf16be-bom) printf '\xEF\xBB\xBF%s\r\n' "$names" | iconv -t UTF-16BE ;;
    esac >"$d/nevek-$how"
    # A file saved by Notepad, and the same bytes through a pipe.
    for from in file pipe; do
      if [[ $from == file ]]; then
        have=$(cd "$d/osztaly" && wine ../korido.exe <"$d/nevek-$how" 2>&1 | tr -d '\r' || true)
      else
        have=$(cd "$d/osztaly" && cat "$d/nevek-$how" | wine ../korido.exe 2>&1 | tr -d '\r' || true)
      fi
      if [[ $how == ansi ]]; then
        have=$(iconv -f "CP$kodlap" -t UTF-8 <<<"$have")
      fi
      [[ $have == "$want" ]] || fail "korido, names line in $how from a $from: $have"
    done
  done
  # cmd's dir /b and the zip's mind.bat: a pipe from cmd, in its code page.
  want=$(printf 'Kovács.txt\n' | (cd "$work/linux/osztaly" && "$lin/korido") 2>&1)
  have=$(cd "$d/osztaly" && wine cmd /c 'dir /b Kov*.txt | ..\korido.exe' 2>&1 | tr -d '\r' |
    iconv -f "CP$kodlap" -t UTF-8 || true)
  [[ $have == "$want" ]] || fail "dir /b | korido: $have"
  mkdir -p "$d/bat"
  cp "$d/osztaly/Kovács.txt" "$d/osztaly/tél.txt" "$d/osztaly/hibás.txt" "$d/bat/"
  cp "$d/mind.bat" "$d/bat/"
  want=$(printf 'Kovács.txt tél.txt hibás.txt\n' | (cd "$work/linux/osztaly" && "$lin/korido") 2>&1 | sort)
  have=$(cd "$d/bat" && wine cmd /c mind.bat 2>&1 | tr -d '\r' | iconv -f "CP$kodlap" -t UTF-8 | sort || true)
  [[ $have == "$want" ]] || fail "mind.bat: $have"

  # The same heat by other spellings counts once.
  have=$(cd "$d/osztaly" && wine ../korido-rangsor.exe --csak-osszesen Kovács.txt '.\Kovács.txt' KOVÁCS.TXT \
    "$(winepath -w "$d/osztaly/Kovács.txt" 2>/dev/null)" 2>&1 | tr -d '\r' || true)
  [[ $(grep -c 'ugyanaz a futam' <<<"$have") == 3 && $have == *"osszesen: 1 futam"* ]] ||
    fail "the same heat by other spellings: $have"

  # Two outputs whose names differ only in letter case are one file here.
  have=$(cd "$d/osztaly" && wine ../korido-rangsor.exe --csv -o Lap.csv --html LAP.CSV Kovács.txt 2>&1 |
    tr -d '\r' || true)
  [[ $have == *"a -o fajlja (Lap.csv) egy bemenet vagy az oldal neve"* && ! -e $d/osztaly/Lap.csv ]] ||
    fail "-o and --html in other letter case: $have"

  # The mender's command for the term, as cmd reads it: from a batch file,
  # in the console's code page (wine would quote a command line given as
  # its argument again). 437 has no Ő: then it is not tried.
  cmd=$(grep -o 'korido-rangsor --osszesen .*' "$d/osztaly/javito-xlsx.out" | tr -d '\r')
  oemlap=$([[ $kodlap == 1250 ]] && echo 852 || echo 437)
  if printf '@..\\%s\r\n' "$cmd" | iconv -t "CP$oemlap" >"$d/osztaly/felev.bat" 2>/dev/null; then
    have=$(cd "$d/osztaly" && wine cmd /c felev.bat 2>&1 | tr -d '\r' || true)
    [[ $have == *"osszesen: 3 futam"* ]] || fail "the mender's command in cmd ($cmd): $have"
  else
    echo "code page $oemlap cannot spell the mender's command: not tried in cmd"
  fi

  # The console: wine's console on a terminal shows what WriteConsoleW gave.
  have=$(cd "$d/osztaly" && script -qec "wine ../korido-ellenor.exe őszi.txt Kovács.txt </dev/null" /dev/null |
    tr -d '\r' | sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' || true)
  [[ $have == *"őszi.txt: jo"*"Kovács.txt: jo"* ]] || fail "the console shows: $have"
  # With a console (a terminal), a pipe brings the console's code page, as
  # cmd's dir and echo write it on a real Windows: 852 with its ő, 437.
  if [[ $kodlap == 1250 ]]; then
    printf 'Kovács.txt őszi.txt\r\n' | iconv -t CP852 >"$d/nevek-oem"
    want='Kovács.txt:Eredmeny:2*őszi.txt:Eredmeny:2'
  else
    printf 'Kovács.txt\r\n' | iconv -t CP437 >"$d/nevek-oem"
    want='Kovács.txt:Eredmeny:2'
  fi
  have=$(cd "$d/osztaly" && script -qec "cat '$d/nevek-oem' | wine ../korido.exe" /dev/null |
    tr -d '\r' | sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' || true)
  # shellcheck disable=SC2053 # want is a pattern
  [[ $have == *$want* ]] || fail "korido, names from a console program: $have"
  # korido shows a name given in the ANSI code page in its letters too.
  have=$(cd "$d/osztaly" && script -qec "cat '$d/nevek-ansi' | wine ../korido.exe" /dev/null |
    tr -d '\r' | sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' || true)
  [[ $have == *"Kovács.txt:Eredmeny:2"*"tél.txt:nem volt"* ]] || fail "korido on the console shows: $have"
  echo "code page $kodlap: done"
done
exit $hiba
