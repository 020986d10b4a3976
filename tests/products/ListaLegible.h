#pragma once
// Readable lists in failure messages; one definition for the test files of a program.
#include <QStringList>

#include <ostream>

inline void PrintTo(const QStringList& s, std::ostream* os) { *os << '"' << s.join(QStringLiteral(" | ")).toStdString() << '"'; }
