#!/usr/bin/python3
# Writes the workbooks the mender's tests read, and the CSV exports of
# their sheets that the same tables come from:
#   futamok.fods, hibak.fods: by hand (below), the sources;
#   futamok.xlsx, futamok.ods, hibak.xlsx, hibak.ods and futamok-N.csv:
#     LibreOffice Calc from those, headless;
#   futamok-xlsxwriter.xlsx: Debian's python3-xlsxwriter, another writer;
#   rejtett-lo.xlsx, rejtett-lo.ods, rejtett-openpyxl.xlsx,
#     rejtett-xlsxwriter.xlsx: a hidden column, row and sheet, by
#     LibreOffice Calc, python3-openpyxl and python3-xlsxwriter;
#   reszidok.xlsx, reszidok.ods: split times typed in, laps computed from
#     them, by LibreOffice Calc;
#   kozott-lo.xlsx, kozott-lo.ods, kozott-N.csv, kozott-N-vesszo.csv,
#     kozott-xlsxwriter.xlsx, kozott-openpyxl.xlsx: columns between the
#     names and the laps, split times, a header word beside a number, by
#     LibreOffice Calc (with each sheet's export by ';' and by ','),
#     python3-xlsxwriter and python3-openpyxl;
#   kezi.xlsx: by hand, through zipfile: the forms the other writers do not
#     use (inline strings, rich and phonetic runs, rows and cells without
#     their address, character references, a used range beyond the table).
# Run from this folder: /usr/bin/python3 keszit.py (needs soffice and
# python3-xlsxwriter and python3-openpyxl).
import glob
import os
import shutil
import subprocess
import tempfile
import zipfile

FEJ = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
 <number:date-style style:name="N1"><number:year number:style="long"/><number:text>.</number:text><number:month number:style="long"/><number:text>.</number:text><number:day number:style="long"/><number:text>.</number:text></number:date-style>
 <number:time-style style:name="N2"><number:minutes/><number:text>:</number:text><number:seconds number:style="long"/></number:time-style>
 <number:boolean-style style:name="N3"><number:boolean/></number:boolean-style>
 <style:style style:name="ce3" style:family="table-cell" style:data-style-name="N3"/>
 <style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
 <style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>
</office:automatic-styles>
<office:body><office:spreadsheet>
"""
LAB = "</office:spreadsheet></office:body></office:document>\n"


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def cella(x):
    """A cell from a Python value: str text, int a number, ('=', formula,
    value) a formula, ('date', iso, shown), ('time', PT, shown), ('bool',
    v), ('merge', text, n) a header over n columns."""
    if x is None:
        return "<table:table-cell/>"
    if isinstance(x, str):
        return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % esc(x)
    if isinstance(x, (int, float)):
        return ('<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p>'
                "</table:table-cell>" % (x, x))
    if x[0] == "=":
        return ('<table:table-cell table:formula="of:%s" office:value-type="float" office:value="%s">'
                "<text:p>%s</text:p></table:table-cell>" % (esc(x[1]), x[2], x[2]))
    if x[0] == "date":
        return ('<table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="%s">'
                "<text:p>%s</text:p></table:table-cell>" % (x[1], x[2]))
    if x[0] == "time":
        return ('<table:table-cell table:style-name="ce2" office:value-type="time" office:time-value="%s">'
                "<text:p>%s</text:p></table:table-cell>" % (x[1], x[2]))
    if x[0] == "bool":
        return ('<table:table-cell table:style-name="ce3" office:value-type="boolean" office:boolean-value="%s"><text:p>%s</text:p>'
                "</table:table-cell>" % (x[1], "IGAZ" if x[1] == "true" else "HAMIS"))
    if x[0] == "merge":
        return ('<table:table-cell table:number-columns-spanned="%d" office:value-type="string">'
                "<text:p>%s</text:p></table:table-cell>" % (x[2], esc(x[1])) +
                '<table:covered-table-cell table:number-columns-repeated="%d"/>' % (x[2] - 1))
    raise ValueError(x)


def fods(nev, lapok):
    with open(nev, "w", encoding="utf-8") as f:
        f.write(FEJ)
        for lapnev, sorok in lapok:
            f.write('<table:table table:name="%s">\n' % esc(lapnev))
            for s in sorok:
                f.write("<table:table-row>" + "".join(cella(x) for x in s) + "</table:table-row>\n")
            f.write("</table:table>\n")
        f.write(LAB)


def sum_sor(i, nev, korok):
    return [nev] + korok + [("=", "SUM([.B%d:.D%d])" % (i, i), sum(korok))]


# Three heats of one class, each sorted its own way, with a merged header,
# a formula column, in the second a student absent, under the third a row
# of sums.
FEJLEC = ["Név", ("merge", "Köridők", 3), "Összesen"]
FUTAMOK = [
    ("1. futam", [("Kovács Anna", [85, 92, 88]), ("Szabó Ödön", [91, 89, 95]), ("Nagy Péter", [78, 84, 90]),
                  ("Tóth Éva", [88, 87, 86]), ("Kiss Ábel", [95, 93, 99])]),
    ("2. futam", [("Kiss Ábel", [89, 91, 87]), ("Kovács Anna", [84, 86, 83]), ("Nagy Péter", [90, 92, 91]),
                  ("Szabó Ödön", [86, 85, 89]), ("Tóth Éva", None)]),
    ("3. futam", [("Tóth Éva", [82, 84, 85]), ("Nagy Péter", [88, 89, 87]), ("Kovács Anna", [90, 91, 92]),
                  ("Kiss Ábel", [86, 84, 89]), ("Szabó Ödön", [93, 92, 90])]),
]


def futam_sorok(tanulok, osszesito=False):
    sorok = [FEJLEC]
    for i, (nev, korok) in enumerate(tanulok, start=2):
        sorok.append(sum_sor(i, nev, korok) if korok else [nev, None, None, None, ("=", "SUM([.B%d:.D%d])" % (i, i), 0)])
    if osszesito:
        # The sums under the table, a formula each.
        n = len(tanulok) + 1
        sorok.append(["Összesen"] + [("=", "SUM([.%s2:.%s%d])" % (c, c, n),
                                      sum((k or [0, 0, 0, 0])[j] if j < 3 else sum(k or []) for _, k in tanulok))
                                     for j, c in enumerate("BCDE")])
    return sorok


# One fault a sheet, each where a teacher would make it.
HIBAK = [
    ("tizedes", [["Név", "1. kör", "2. kör"], ["Anna", 85, 88], ["Béla", 90, 85.5]]),
    ("datum", [["Név", "1. kör", "2. kör"], ["Anna", 85, ("date", "2026-12-17", "2026.12.17.")], ["Béla", 90, 87]]),
    ("ido", [["Név", "1. kör", "2. kör"], ["Anna", 85, 88], ["Béla", ("time", "PT00H01M25S", "01:25"), 87]]),
    ("hibaertek", [["Név", "1. kör", "2. kör"], ["Anna", 85, 88], ["Béla", 90, ("=", "1/0", 0)], ["Cili", 80, 81]]),
    ("logikai", [["Név", "1. kör", "2. kör"], ["Anna", ("bool", "true"), 88], ["Béla", 90, 87]]),
    ("keplet", [["Név", "1. kör", "2. kör"], ["Anna", 85, 88], ["Béla", 90, 87], ["Cili", ("=", "80+5", 85), 86]]),
    ("kepletsor", [["Név", "1. kör", "2. kör"], ["Anna", 85, 88], ["Béla", ("=", "80+5", 85), ("=", "80+8", 88)],
                   ["Cili", 90, 87]]),
    ("hossz", [["Név", "1. kör", "2. kör"], ["Anna", 85, 88], ["Béla", 90]]),
]


def soffice(cel, forras, ki):
    subprocess.run(["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + ki + "/profil",
                    "--convert-to", cel, "--outdir", ki, forras], check=True, capture_output=True)


def main():
    ki = tempfile.mkdtemp()
    fods("futamok.fods", [(n, futam_sorok(t, i == 2)) for i, (n, t) in enumerate(FUTAMOK)])
    fods("hibak.fods", HIBAK)
    for forras in ("futamok.fods", "hibak.fods"):
        for cel in ("xlsx", "ods"):
            soffice(cel, forras, ki)
            alap = forras[:-5]
            shutil.copy(os.path.join(ki, alap + "." + cel), alap + "." + cel)
    # Every sheet to its own CSV, as a Hungarian Calc saves it: ';', '"',
    # UTF-8, the text as shown.
    soffice('csv:Text - txt - csv (StarCalc):59,34,76,1,,1038,false,true,false,false,false,-1', "futamok.ods", ki)
    for i, (n, _) in enumerate(FUTAMOK, start=1):
        shutil.copy(os.path.join(ki, "futamok-%s.csv" % n), "futamok-%d.csv" % i)

    import xlsxwriter
    w = xlsxwriter.Workbook("futamok-xlsxwriter.xlsx")
    felkover = w.add_format({"bold": True})
    for n, tanulok in FUTAMOK:
        lap = w.add_worksheet(n)
        lap.write_string(0, 0, "Név")
        lap.merge_range(0, 1, 0, 3, "Köridők")
        lap.write_string(0, 4, "Összesen")
        for i, (nev, korok) in enumerate(tanulok, start=1):
            vez, ker = nev.split(" ")
            lap.write_rich_string(i, 0, felkover, vez, " " + ker)
            for j, k in enumerate(korok or []):
                lap.write_number(i, j + 1, k)
            lap.write_formula(i, 4, "=SUM(B%d:D%d)" % (i + 1, i + 1), None, sum(korok or []))
        if n == "3. futam":
            # With the values a spreadsheet saves beside its formulas.
            lap.write_string(len(tanulok) + 1, 0, "Összesen")
            for j, c in enumerate("BCDE"):
                ertek = sum(k[j] if j < 3 else sum(k) for _, k in tanulok if k)
                lap.write_formula(len(tanulok) + 1, j + 1, "=SUM(%s2:%s%d)" % (c, c, len(tanulok) + 1), None, ertek)
    w.close()

    kezi()
    rejtettek(ki)
    reszidok(ki)
    kozott(ki)
    shutil.rmtree(ki)


# Split times typed in as the stopwatch shows them, each lap computed from
# them by a formula: the laps are the formulas' values.
RESZIDOK = [("Anna", [85, 173, 264]), ("Béla", [92, 185, 275])]


def reszidok(ki):
    sorok = [["Név", "Rész 1", "Rész 2", "Rész 3", "1. kör", "2. kör", "3. kör"]]
    for i, (nev, r) in enumerate(RESZIDOK, start=2):
        sorok.append([nev] + r + [("=", "[.B%d]" % i, r[0]), ("=", "[.C%d]-[.B%d]" % (i, i), r[1] - r[0]),
                                  ("=", "[.D%d]-[.C%d]" % (i, i), r[2] - r[1])])
    fods(os.path.join(ki, "reszidok.fods"), [("Futam", sorok)])
    for cel in ("xlsx", "ods"):
        soffice(cel, os.path.join(ki, "reszidok.fods"), ki)
        shutil.copy(os.path.join(ki, "reszidok." + cel), "reszidok." + cel)


# Columns between the names and the laps that hold none, split times
# beside their laps, a header word beside a number, a row of sums without
# a name: each sheet one, the same by every writer and in both CSV
# dialects.
def kozott_sorok():
    anna, bela = "Kovács Anna", "Nagy Béla"
    reszido = [["Név", "Rész 1", "Rész 2", "Rész 3", "1. kör", "2. kör", "3. kör"]]
    for i, (nev, r) in enumerate([(anna, [85, 173, 264]), (bela, [92, 185, 275])], start=2):
        reszido.append([nev] + r + [("=", "[.B%d]" % i, r[0]), ("=", "[.C%d]-[.B%d]" % (i, i), r[1] - r[0]),
                                    ("=", "[.D%d]-[.C%d]" % (i, i), r[2] - r[1])])
    return [
        ("ures fejlec", [["Név", None, "1. kör", "2. kör", "3. kör"], [anna, 1, 85, 88, 91],
                         ["Tóth Éva", 2, None, None, None], [bela, 3, 92, 93, 90]]),
        ("osztaly", [["Név", "Osztály", None, "1. kör", "2. kör", "3. kör"], [anna, "9.A", 1, 85, 88, 91],
                     [bela, "9.B", 2, 92, 93, 90]]),
        ("sorszam", [["Név", "Sorszám", "1", "2", "3"], [anna, 12, 85, 88, 91], [bela, 3, 92, 93, 90]]),
        ("fejlec nelkul", [[anna, 1, 85, 88, 91], [bela, 2, 92, 93, 90]]),
        ("reszidok", reszido),
        ("alatt", [["Név", "Kör 1", "Kör 2", "Kör 3", "90 alatt"],
                   [anna, 85, 88, 91, ("=", 'COUNTIF([.B2:.D2];"<90")', 2)],
                   [bela, 92, 93, 90, ("=", 'COUNTIF([.B3:.D3];"<90")', 0)]]),
        ("nev nelkul", [["Név", "1. kör", "2. kör", "3. kör"], [anna, 85, 88, 91], [bela, 92, 93, 90],
                        [None] + [("=", "SUM([.%s2:.%s3])" % (c, c), v) for c, v in zip("BCD", (177, 181, 181))]]),
    ]


def kozott(ki):
    lapok = kozott_sorok()
    forras = os.path.join(ki, "kozott.fods")
    fods(forras, lapok)
    for cel in ("xlsx", "ods"):
        soffice(cel, forras, ki)
        shutil.copy(os.path.join(ki, "kozott." + cel), "kozott-lo." + cel)
    # Each sheet's export in both dialects: ';' as a Hungarian Calc saves
    # it, ',' as an English one.
    for jel, vege in ((59, ""), (44, "-vesszo")):
        soffice("csv:Text - txt - csv (StarCalc):%d,34,76,1,,1038,false,true,false,false,false,-1" % jel,
                forras, ki)
        for i, (n, _) in enumerate(lapok, start=1):
            shutil.move(os.path.join(ki, "kozott-%s.csv" % n), "kozott-%d%s.csv" % (i, vege))

    def keplet(f):
        # LibreOffice's [.B2] and ';' as Excel writes them.
        return "=" + f.replace("[.", "").replace("]", "").replace(";", ",")

    import xlsxwriter
    w = xlsxwriter.Workbook("kozott-xlsxwriter.xlsx")
    for n, sorok in lapok:
        lap = w.add_worksheet(n)
        for i, s in enumerate(sorok):
            for j, x in enumerate(s):
                if isinstance(x, tuple):
                    lap.write_formula(i, j, keplet(x[1]), None, x[2])
                elif isinstance(x, str):
                    lap.write_string(i, j, x)
                elif x is not None:
                    lap.write_number(i, j, x)
    w.close()

    # openpyxl saves no formula's value: the values typed in instead.
    import openpyxl
    w = openpyxl.Workbook()
    w.remove(w.active)
    for n, sorok in lapok:
        lap = w.create_sheet(n)
        for i, s in enumerate(sorok, start=1):
            for j, x in enumerate(s, start=1):
                if x is not None:
                    lap.cell(i, j, x[2] if isinstance(x, tuple) else x)
    w.save("kozott-openpyxl.xlsx")


# A heat whose sheet hides what the teacher does not see: a column of
# notes (C), a student filtered out (row 3), and a sheet of last year's
# heat; the mender's table is the visible laps only.
REJTETT = [["Név", "1. kör", "Jegyzet", "2. kör", "3. kör"], ["Anna", 85, 5, 92, 88], ["Béla", 91, 3, 89, 95],
           ["Cili", 78, 7, 84, 90]]
REGI = [["Név", "1. kör"], ["Régi", 50]]


def rejtettek(ki):
    fej = FEJ.replace("</office:automatic-styles>",
                      ' <style:style style:name="ta2" style:family="table">'
                      '<style:table-properties table:display="false"/></style:style>\n'
                      "</office:automatic-styles>")
    with open(os.path.join(ki, "rejtett.fods"), "w", encoding="utf-8") as f:
        f.write(fej)
        f.write('<table:table table:name="Futam"><table:table-column table:number-columns-repeated="2"/>'
                '<table:table-column table:visibility="collapse"/>'
                '<table:table-column table:number-columns-repeated="2"/>\n')
        for i, s in enumerate(REJTETT):
            f.write("<table:table-row%s>" % (' table:visibility="filter"' if i == 2 else "") +
                    "".join(cella(x) for x in s) + "</table:table-row>\n")
        f.write('</table:table><table:table table:name="Regi" table:style-name="ta2">\n')
        for s in REGI:
            f.write("<table:table-row>" + "".join(cella(x) for x in s) + "</table:table-row>\n")
        f.write("</table:table>\n" + LAB)
    for cel in ("xlsx", "ods"):
        soffice(cel, os.path.join(ki, "rejtett.fods"), ki)
        shutil.copy(os.path.join(ki, "rejtett." + cel), "rejtett-lo." + cel)

    import openpyxl
    w = openpyxl.Workbook()
    lap = w.active
    lap.title = "Futam"
    for s in REJTETT:
        lap.append(s)
    lap.column_dimensions["C"].hidden = True
    lap.row_dimensions[3].hidden = True
    regi = w.create_sheet("Regi")
    for s in REGI:
        regi.append(s)
    regi.sheet_state = "hidden"
    w.save("rejtett-openpyxl.xlsx")

    import xlsxwriter
    w = xlsxwriter.Workbook("rejtett-xlsxwriter.xlsx")
    lap = w.add_worksheet("Futam")
    for i, s in enumerate(REJTETT):
        lap.write_row(i, 0, s)
    lap.set_column(2, 2, None, None, {"hidden": True})
    lap.set_row(2, None, None, {"hidden": True})
    regi = w.add_worksheet("Regi")
    for i, s in enumerate(REGI):
        regi.write_row(i, 0, s)
    regi.hide()
    w.close()


def kezi():
    tipusok = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
               'content-types"/>')
    munkafuzet = ('<?xml version="1.0"?><x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/'
                  'main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><x:sheets>'
                  '<x:sheet name="K&#xE9;zi &amp; &lt;lap&gt;" sheetId="1" r:id="rId7"/></x:sheets></x:workbook>')
    kapcsolat = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
                 'relationships"><Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/'
                 '2006/relationships/worksheet" Target="/xl/lap.xml"/></Relationships>')
    szovegek = ('<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                '<si><t>N&#233;v</t></si>'
                '<si><r><rPr><b/></rPr><t>Kov&#x00E1;cs</t></r><r><t xml:space="preserve"> Anna</t></r>'
                '<rPh sb="0" eb="1"><t>KOBATI</t></rPh></si>'
                '<si><t><![CDATA[Szab&oacute;]]></t></si></sst>')
    # Rows and cells partly without their address; a used range and empty
    # styled cells beyond the table; a row of the text formula's result.
    lap = ('<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
           '<dimension ref="A1:Z100"/><sheetData>'
           '<row r="2"><c r="B2" t="s"><v>0</v></c><c t="inlineStr"><is><t>1</t></is></c>'
           '<c><v>2</v></c><c r="F2" s="0"/></row>'
           '<row><c r="B3" t="s"><v>1</v></c><c><v>85</v></c><c><v>9.1E1</v></c></row>'
           '<row r="5"><c r="B5" t="str"><f>"N"&amp;"agy"</f><v>Nagy</v></c><c r="C5"><v>78</v></c>'
           '<c r="D5"><v>8.4e+1</v></c></row>'
           '<row r="6"><c r="B6" t="inlineStr"><is><r><t>T</t></r><r><t>&#xF3;th</t></r></is></c>'
           '<c r="C6"><v>-3</v></c><c r="D6"><v>0</v></c></row>'
           '<row r="7" spans="1:26"><c r="Z7" s="0"/></row>'
           '</sheetData><mergeCells count="1"><mergeCell ref="C1:D1"/></mergeCells></worksheet>')
    with zipfile.ZipFile("kezi.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", tipusok)
        z.writestr("xl/workbook.xml", munkafuzet)
        z.writestr("xl/_rels/workbook.xml.rels", kapcsolat)
        z.writestr("xl/sharedStrings.xml", szovegek)
        z.writestr(zipfile.ZipInfo("xl/lap.xml"), lap)  # stored, not deflated


if __name__ == "__main__":
    main()
