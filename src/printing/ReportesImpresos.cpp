/*
 * Lays out the parts that reports share on the sheet of an imprimir. AbrirReporte makes the
 * invoice printer current and sets the base font, EncabezadoReporte calls it before printing the
 * head, and PieReporte adds the foot; none of them ends the document. For fixed positions, IrATop
 * comes first because it may end the line, then texts go from left to right, since Tab answers an
 * earlier column by starting a new line.
 */
#include "ReportesImpresos.h"
#include "imprimir.h"

#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/Reloj.h"
#include "session/clsUsuario.h"

#include <cmath>

namespace reportes {

QString Patron(Moneda m) { return m.EsCero() ? QString() : FormatoMoneda(m, 0); }
QString Pesos(Moneda m) { return FormatoPesos(m, 2); }
QString Monto(Moneda m) { return FormatoMoneda(m, SegundaConfiguracion().FacturacionDecimales ? 2 : 0); }
QString Entero(Moneda m) { return FormatoMoneda(m, 0); }
QString Hora() { return Reloj::Ahora().toString(QStringLiteral("HH:mm:ss")); }
QString FechaHoy() { return Reloj::Ahora().date().toString(QStringLiteral("dd/MM/yyyy")); }

void LineaHoraFecha(Hoja& h, const QString& fecha) {
    h.Texto(Hora()).Tab(22).Texto(QStringLiteral("Fecha ") + fecha);
    h.Fin();
}

void LineaDerecha(Hoja& h, const QString& rotulo, const QString& texto, int ancho) {
    // A text of 10 characters with width 40 starts at column 30 and ends at 39. A label that
    // already passes that column pushes the text to the next line.
    h.Texto(rotulo).Tab(imprimir::ColumnaDerecha(texto, ancho)).Texto(texto);
    h.Fin();
}

void CantidadHasta(Hoja& h, double cantidad, int fin) {
    const QString n = Hoja::FormaNumero(cantidad);
    // FormaNumero puts a blank before the digits that ColumnaDerecha does not count: 12 with `fin`
    // 20 starts at column 18, and its digits take 19 and 20.
    h.Tab(imprimir::ColumnaDerecha(n, fin)).Texto(n);
}

void AbrirReporte(imprimir& imp) {
    imprimir::SeleccionarImpresora(imp.BuscarImpresora(QStringLiteral("Factura")));
    imp.hoja().Tamano(10);
    imp.hoja().Fuente(QStringLiteral("Courier 14 CPI"));
}

void EncabezadoReporte(imprimir& imp, const QString& titulo, std::initializer_list<ColumnaReporte> columnas) {
    Hoja& h = imp.hoja();
    AbrirReporte(imp);
    imp.EncabezadoEstablecimiento(true);
    h.Linea(UsuarioSesion().nick);
    h.Linea(QStringLiteral(" "));
    imp.imprimeLineas(titulo, 40, 2, 0);
    h.Linea(QStringLiteral(" "));
    for (const auto& c : columnas) h.Tab(c.columna).Texto(c.titulo);
    h.Fin();
}

void TituloEstablecimiento(imprimir& imp, const QString& titulo) {
    const auto& e = PrimeraConfiguracion();
    imp.imprimeLineas(e.NombreEstablecimiento, 40, 2, 0);
    imp.imprimeLineas(e.NumeroIdentificacion, 40, 2, 0);
    imp.hoja().Linea(QStringLiteral(" "));
    imp.imprimeLineas(titulo, 40, 2, 0);
    imp.hoja().Linea(QStringLiteral(" "));
}

void NombreGrande(Hoja& h, const QString& nombre) {
    h.Tamano(14);
    h.Negrita(true);
    // The line must be ended before the style goes back to the 10 points of the report body.
    h.Linea(nombre);
    h.Negrita(false);
    h.Tamano(10);
}

void TituloGrupo(Hoja& h, const QString& nombre) {
    const QString regla(35, u'=');
    h.Linea(regla);
    NombreGrande(h, nombre);
    h.Linea(regla);
}

void PieReporte(imprimir& imp) {
    imp.InfoTessmar();
    for (int i = 0; i < 8; ++i) imp.hoja().Linea(QStringLiteral(" "));
}

QString Celda(const std::vector<QStringList>& lista, size_t fila, int columna) {
    // The row is tested first, so a missing row is never indexed.
    if (fila >= lista.size() || columna < 0 || columna >= lista[fila].size()) return {};
    return lista[fila][columna];
}

double AnchoTexto(const Hoja& h, const QString& texto) { return texto.size() * 1440.0 / CaracteresPorPulgada(h.Estilo()); }

void IrATop(Hoja& h, double twips) {
    // A line already begun is closed first, so the count of lines includes it.
    if (h.Columna() > 1) h.Fin();
    // A top of 1100 twips is 4.4 lines and rounds to 4.
    const int linea = static_cast<int>(std::lround(twips / kAltoLineaTwips));
    while (h.CurrentY() < linea) h.Fin();
}

void TextoEn(Hoja& h, double izquierda, const QString& texto) {
    // A text wider than the room to its right edge gives a negative left, which is held at column
    // 1.
    h.CurrentX(std::max(0.0, izquierda));
    h.Texto(texto);
}

// At 14 characters per inch, 7 characters take 720 twips; with the right edge at 2880 they start
// at 2160, column 22, and end in column 28. The font must be set before the call, as the width
// comes from it.
void TextoHasta(Hoja& h, double derecha, const QString& texto) { TextoEn(h, derecha - AnchoTexto(h, texto), texto); }

} // namespace reportes
