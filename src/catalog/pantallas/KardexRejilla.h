// Shows a kardex in the report grid: rows, header height, widths and colours.
#pragma once
#include "catalog/Kardex.h"

class FlexGridReport;

void MostrarKardex(FlexGridReport& grilla, const TablaKardex& kardex);
