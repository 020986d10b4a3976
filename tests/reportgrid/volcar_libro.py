#!/usr/bin/python3
"""Dumps what an independent reader (openpyxl) sees in a workbook, as JSON."""
import datetime
import json
import sys

import openpyxl

libro = openpyxl.load_workbook(sys.argv[1])
hoja = libro.worksheets[0]
celdas = {}
for fila in hoja.iter_rows():
    for c in fila:
        if c.value is None:
            continue
        v = c.value
        if isinstance(v, datetime.datetime):
            tipo, v = "fecha", v.date().isoformat()
        elif isinstance(v, bool):
            tipo = "logico"
        elif isinstance(v, (int, float)):
            tipo = "numero"
        else:
            tipo = "texto"
        celdas[c.coordinate] = {"tipo": tipo, "valor": v, "negrita": bool(c.font.b)}
ocultas = [k for k, d in hoja.column_dimensions.items() if d.hidden]
anchos = {k: d.width for k, d in hoja.column_dimensions.items() if d.width}
print(json.dumps({
    "celdas": celdas,
    "combinadas": sorted(str(r) for r in hoja.merged_cells.ranges),
    "congelado": hoja.freeze_panes,
    "titulosFilas": hoja.print_title_rows,
    "titulosColumnas": hoja.print_title_cols,
    "tablas": {n: (t if isinstance(t, str) else t.ref) for n, t in hoja.tables.items()},
    "ocultas": ocultas,
    "anchos": anchos,
    "horizontal": hoja.page_setup.orientation == "landscape",
    "encabezado": hoja.oddHeader.left.text or "",
    "columnas": hoja.max_column,
}))
