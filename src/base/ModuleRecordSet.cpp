/*
 * Checks for a missing or closed recordset before reading its position or row count.
 */
#include "ModuleRecordSet.h"

namespace ModuleRecordSet {
bool RecordSetVacio(const plataforma::Recordset* rs) {
    if (!rs || !rs->abierto()) return true;
    return rs->Eof() || rs->Bof() || rs->RecordCount() < 1;
}
void CerrarRecordSet(plataforma::Recordset& rs) { rs.Close(); }
} // namespace ModuleRecordSet
