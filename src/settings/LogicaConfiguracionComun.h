// What the two halves of LogicaConfiguracion share: the stored words of the switches and lists,
// and how a number, a percentage and an image are read and kept.
#pragma once
#include "base/NumerosTexto.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

namespace LogicaConfiguracionComun {

inline const QString kUno = QStringLiteral("1");
inline const QString kCero = QStringLiteral("0");
inline const QString kAplica = QStringLiteral("Aplica");
inline const QString kNoAplica = QStringLiteral("No Aplica");
inline const QString kNinguno = QStringLiteral("Ninguno");
inline const QString kNinguna = QStringLiteral("Ninguna");

inline bool Numero(const QString& texto, double* valor = nullptr) {
    double d = 0;
    const bool ok = NumerosTexto::LeerNumero(texto, &d);
    if (valor) *valor = ok ? d : 0;
    return ok;
}

// A number as the regional settings show it: decimal comma, no grouping.
inline QString TextoRegional(double d) { return QString::number(d, 'g', 15).replace(u'.', u','); }

// A stored percentage as its box shows it: "00" (a fresh happy hour) is 0, and a text that is
// no number stays as it was, for the save to name.
inline QString PorcentajeMostrado(const QString& guardado) {
    double d = 0;
    return NumerosTexto::LeerNumero(guardado, &d) ? TextoRegional(d) : guardado;
}

inline QByteArray BytesImagen(const QImage& imagen) {
    if (imagen.isNull()) return {};
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return b;
}

} // namespace LogicaConfiguracionComun
