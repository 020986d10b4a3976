/*
 * Escapes typed text first and adds the wildcards after, so only those added act as wildcards.
 */
#include "PatronLike.h"

namespace ModuleUtilidades {

QString EscaparLike(const QString& texto) {
    QString t = texto;
    // The backslash goes first, or the ones added for "%" and "_" would be doubled.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return t;
}

QString PatronContiene(const QString& texto) { return u'%' + EscaparLike(texto) + u'%'; }

QString PatronComienza(const QString& texto) { return EscaparLike(texto) + u'%'; }

} // namespace ModuleUtilidades
