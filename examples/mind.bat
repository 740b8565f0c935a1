@echo off
rem A mappa minden .txt fajljat egy sorban adja korido-nak.
rem Figyelem: a szokozt tartalmazo fajlnevet (my race.txt) korido ket
rem nevnek olvassa: az ilyen fajlt elobb nevezze at (my_race.txt).
rem Ha korido.exe nem a szulo mappaban van, irja at a ..\korido.exe-t.
setlocal enabledelayedexpansion
set nevek=
for %%f in (*.txt) do set nevek=!nevek! %%f
echo !nevek!| ..\korido.exe
