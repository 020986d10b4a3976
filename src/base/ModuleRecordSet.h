// The two recordset routines every data class calls after a query.
#pragma once
#include "platform/Recordset.h"

namespace ModuleRecordSet {
// True at EOF or BOF or with no rows; also for a closed or missing recordset.
bool RecordSetVacio(const plataforma::Recordset* rs);
inline bool RecordSetVacio(const plataforma::Recordset& rs) { return RecordSetVacio(&rs); }
// Closes it; never fails.
void CerrarRecordSet(plataforma::Recordset& rs);
} // namespace ModuleRecordSet
