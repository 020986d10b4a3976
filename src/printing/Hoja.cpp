/*
 * Builds a document line by line: Tab and Texto add to the current line, Fin stores it with its
 * style and page flag, and Terminar hands the stored lines over. Both start a line through
 * Empezar, which fixes the style at the first item, so a font change in mid-line shows from the
 * next line on.
 */
#include "Hoja.h"

#include <QStringList>

#include <cmath>

// The number is the word before "CPI"; a name without one counts as 10. "Courier 14 CPI" at 14
// points gives 14 * 10 / 14 = 10.
double CaracteresPorPulgada(const EstiloLinea& e) {
    double cpi = 10;
    const auto partes = e.fuente.split(u' ');
    for (int i = 1; i < partes.size(); ++i)
        if (partes[i].compare(QStringLiteral("CPI"), Qt::CaseInsensitive) == 0) cpi = partes[i - 1].toDouble();
    if (cpi <= 0) cpi = 10;
    return cpi * 10.0 / (e.tamano > 0 ? e.tamano : 10);
}

void Hoja::Empezar() {
    if (!conItems_) {
        conItems_ = true;
        estiloLinea_ = estilo_;
    }
}

Hoja& Hoja::Tab(int n) {
    if (n < 1) n = 1;
    Empezar();
    // Fin clears the item flag, so Empezar runs again to give the new line its own style.
    if (Columna() > n) Fin(), Empezar();
    while (Columna() < n) actual_ += u' ';
    return *this;
}

Hoja& Hoja::Texto(const QString& t) {
    Empezar();
    actual_ += t;
    return *this;
}

QString Hoja::FormaNumero(double v) {
    // Whole amounts, most of what a bill prints, are their digits: the same text as the general
    // form below, without its slow path for doubles.
    const double a = std::fabs(v);
    QString digitos = a < 1e15 && a == std::trunc(a) ? QString::number(static_cast<qlonglong>(a))
                                                     : QString::number(a, 'g', 15).replace(u'.', u',');
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digitos + u' ';
}

Hoja& Hoja::Numero(double v) { return Texto(FormaNumero(v)); }

void Hoja::Fin() {
    LineaImpresa l{actual_, conItems_ ? estiloLinea_ : estilo_, paginaNueva_};
    doc_.lineas.push_back(std::move(l));
    actual_.clear();
    conItems_ = false;
    paginaNueva_ = false;
    ++lineasPagina_;
}

void Hoja::NuevaPagina() {
    if (conItems_) Fin();
    // The break is only noted here; the next line stored carries it.
    paginaNueva_ = true;
    lineasPagina_ = 0;
}

double Hoja::CurrentX() const { return (Columna() - 1) * 1440.0 / CaracteresPorPulgada(estilo_); }

void Hoja::CurrentX(double twips) {
    // At 14 characters per inch, 1440 twips come to column 15.
    Tab(static_cast<int>(std::lround(twips * CaracteresPorPulgada(estilo_) / 1440.0)) + 1);
}

DocumentoImpreso Hoja::Terminar() {
    if (conItems_) Fin();
    DocumentoImpreso d = std::move(doc_);
    doc_ = {};
    lineasPagina_ = 0;
    paginaNueva_ = false;
    return d;
}
