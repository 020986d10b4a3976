// Lets GoogleTest print Qt byte arrays readably in failure messages (texts: fixtures/Fixtures.h).
#pragma once
#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
