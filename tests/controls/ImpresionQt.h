// Lets GoogleTest print Qt values in failure messages.
#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

// Text forms of Qt values for failed expectations. The overloads sit in the global namespace, as
// the Qt types do, so argument-dependent lookup finds them from inside GoogleTest.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline std::ostream& operator<<(std::ostream& os, const QStringList& l) {
    return os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
// Prints position, then size, not the bottom-right corner.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << '(' << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
