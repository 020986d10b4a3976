// Tables the ledger owns: the chart of accounts, the ledger lines, the accounting third
// parties and the bank movements the bank list reads.
#pragma once
#include "base/Esquema.h"

ModuloEsquema EsquemaChart();
