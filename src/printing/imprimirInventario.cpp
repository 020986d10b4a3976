// Stock documents on the invoice printer: the remission or receipt of goods between branches,
// the stock balance list, the count sheet of an inventory, the shortages and surpluses found
// by the counts, and the corrections of the day.
#include "FormasImpresas.h"
#include "imprimir.h"

#include "base/EstadoCompartido.h"
#include "base/Reloj.h"
#include "base/clsConnAdmin.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"
#include "orders/DAO_Correcciones.h"

#include <cmath>

using formas::HojaLimpia;

namespace {
int RedondeoPar(double v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even

QString FechaCorta(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

// Heading shared by the count sheet and the two lists of differences. It only writes into hoja_:
// the caller adds its rows afterwards and ends the job. It leaves size 10 with bold off, the state
// in which the rows are expected to start.
void imprimir::EncabezadoInventario(const QStringList& titulos) {
    const QString nombre = Estado().NombreEstablecimiento;
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    hoja_.Tamano(10);
    Regla();
    hoja_.Negrita(true);
    // Dividing by 2.0 keeps the half for RedondeoPar to settle: a name of 15 characters gives 12.5
    // and starts at 12, one of 13 gives 13.5 and starts at 14. The length is taken without outer
    // blanks, though the name is printed with them.
    hoja_.Tab(RedondeoPar((40 - nombre.trimmed().size()) / 2.0)).Texto(nombre);
    hoja_.Fin();
    for (const QString& t : titulos) hoja_.Linea(t);
    const QDateTime ahora = Reloj::Ahora();
    // The sheet belongs to the working day, as the counts and differences it lists do; the
    // computer's date differs from it past midnight or after a closing moved the day on.
    const QDate dia = Estado().FechaSistema.isValid() ? Estado().FechaSistema : ahora.date();
    hoja_.Texto(ahora.toString(QStringLiteral("HH:mm:ss"))).Tab(22).Texto(QStringLiteral("Fecha ") + FechaCorta(dia));
    hoja_.Fin();
    hoja_.Negrita(false);
    Regla();
}

// Prints the paper that goes with goods moved between branches. One layout serves both directions:
// recepcion picks the rows to read, the title and the name of the job. The rows are read before
// the heading is written.
bool imprimir::Remision(long long numero, const RegTercero& tercero, bool recepcion, bool carta) {
    const auto& e = Estado();
    HojaLimpia limpia(hoja_);
    const auto lineas = DAO_MovInv(c_).LineasDocumento(numero, recepcion, tercero.IdDocumento, tercero.SucursalElegida, true);
    HojaFactura();
    if (carta) hoja_.Papel(PapelDocumento::Carta);
    EncabezadoNegocio(true);
    imprimeLineas(e.Direccion, 40, 2, 0);
    hoja_.Fin();
    imprimeLineas(recepcion ? QStringLiteral("RECEPCION DE INSUMOS Y/O PRODUCTOS") : QStringLiteral("REMISION DE INSUMOS Y/O PRODUCTOS"),
                  40, 2, 0);
    hoja_.Fin();
    hoja_.Texto(QStringLiteral("Documento #: ")).Numero(static_cast<double>(numero));
    hoja_.Fin();
    hoja_.Linea(QStringLiteral("Fecha ") + FechaCorta(e.FechaSistema) + QStringLiteral(" Hora ") +
                Reloj::Ahora().toString(QStringLiteral("HH:mm:ss")));
    hoja_.Fin();
    hoja_.Negrita(true);
    hoja_.Linea(QStringLiteral("Datos Destino:"));
    hoja_.Negrita(false);
    Regla();
    // Without a third party the block keeps its title and rule and has no lines under them.
    if (tercero.IdTercero != 0) {
        QStringList destino;
        // With a branch chosen, the name and the document number are still those of the third
        // party, but address and phone are the branch's. If no branch carries the chosen id,
        // destino stays empty and nothing is printed here.
        if (!tercero.SucursalElegida.isEmpty()) {
            for (const auto& s : tercero.Sucursales) {
                if (s.IdSyA != tercero.SucursalElegida) continue;
                destino << tercero.Nombre << QStringLiteral("Sucursal: ") + s.Nombre
                        << QStringLiteral("Nit/Cedula: ") + tercero.IdDocumento << QStringLiteral("Dirección: ") + s.Direccion
                        << QStringLiteral("Telefono: ") + s.Telefono;
                // The first match is enough; a repeated id would otherwise print the destination
                // twice.
                break;
            }
        } else {
            destino << tercero.Nombre << QStringLiteral("Nit/Cedula: ") + tercero.IdDocumento
                    << QStringLiteral("Dirección: ") + tercero.Direccion
                    << QStringLiteral("Cliente: ") + QString::number(tercero.IdTercero)
                    << QStringLiteral("Telefono: ") + tercero.Telefono1;
        }
        // Upper case is applied here, in one place, and reaches the labels too: "Nit/Cedula: "
        // comes out as "NIT/CEDULA: ".
        for (const QString& l : destino) hoja_.Linea(l.toUpper());
    }
    hoja_.Fin();
    // The headings use the same right edges as the rows below, 30 for the quantity and 40 for the
    // unit. Move one and the other has to follow.
    hoja_.Texto(QStringLiteral("NOMBRE")).Tab(ColumnaDerecha(QStringLiteral("CNT"), 30)).Texto(QStringLiteral("CNT"));
    hoja_.Tab(ColumnaDerecha(QStringLiteral("MEDIDA"), 40)).Texto(QStringLiteral("MEDIDA"));
    hoja_.Fin();
    Regla();
    for (const auto& l : lineas) {
        // The code has a line to itself, so an item takes two lines: the code, then name, quantity
        // and unit.
        hoja_.Numero(static_cast<double>(l.Codigo));
        hoja_.Fin();
        // The sign is dropped, so a movement of -12 reads as 12. The title already says whether
        // the goods went out or came in.
        const QString cantidad = formas::ND(std::fabs(l.Cantidad));
        hoja_.Texto(l.Nombre).Tab(ColumnaDerecha(cantidad, 30)).Texto(cantidad);
        hoja_.Tab(ColumnaDerecha(l.Unidad, 40)).Texto(l.Unidad);
        hoja_.Fin();
    }
    Regla();
    // Room for a signature above the line.
    for (int i = 0; i < 5; ++i) hoja_.Fin();
    hoja_.Linea(QString(36, u'_'));
    hoja_.Linea(QStringLiteral("ACEPTADA POR"));
    hoja_.Fin();
    InfoTessmar();
    return TerminarDocumento(recepcion ? QStringLiteral("recepcion") : QStringLiteral("remision"));
}

// Prints balances the caller has already gathered; nothing is read from the database. Without a
// printer available it returns before the sheet is touched. An empty list still prints its heading
// and foot.
bool imprimir::SaldoInventario(const std::vector<clsInsumos>& listaSaldos) {
    if (!ImpresoraDisponible()) return false;
    HojaLimpia limpia(hoja_);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    hoja_.Tamano(10);
    EncabezadoNegocio(true);
    hoja_.Fin();
    hoja_.Texto(QStringLiteral("CANT")).Tab(17).Texto(QStringLiteral("NOMBRE"));
    hoja_.Fin();
    Regla();
    for (const auto& s : listaSaldos) {
        const double q = s.cantidad;
        // A balance with a fraction shows its decimals whatever its sign.
        const double a = std::fabs(q);
        // For -2.5 the size is 2.5 and the part left after trunc is 0.5, so two decimals are
        // shown; for -3 nothing is left and it prints whole. Tested on the signed value, the
        // remainder of -2.5 would be -0.5 and fail the comparison.
        const QString cantidad = a - std::trunc(a) > 0 ? formas::Numero(q, 2) : formas::N0(q);
        hoja_.Texto(cantidad).Tab(10).Texto(s.Nombre);
        hoja_.Fin();
        // A long name goes on from its 25th character, to its end.
        if (s.Nombre.size() > 25) {
            hoja_.Tab(10).Texto(s.Nombre.mid(24));
            hoja_.Fin();
        }
    }
    hoja_.Fin();
    return PieYFin();
}

// Prints the registered count. With no rows the heading is skipped but the job is still ended,
// unlike the lists of differences, which return false.
bool imprimir::RegistroInventario(int Filtro, const QString& tipoInventario) {
    HojaLimpia limpia(hoja_);
    auto rs = DAO_Inventar(c_).InventarioRegistrado(Filtro);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    if (!rs.Eof()) {
        EncabezadoInventario({QStringLiteral("Registro de Inventario de "), tipoInventario});
        hoja_.Tamano(10);
        for (; !rs.Eof(); rs.MoveNext()) {
            // What was found on the shelf, whatever opening the count is filed as.
            const double cnt = DAO_MovInv::CantidadContada(rs.Real(QStringLiteral("CNT")), rs.Texto(QStringLiteral("DETALLE")));
            // An amount below one, such as 0.125, gets four decimals, because a whole number could
            // not show it. Zero is kept out of that case and prints through N0, as do counts of
            // one or more.
            const QString cantidad = std::fabs(cnt) > 0 && std::fabs(cnt) < 1 ? formas::Numero(cnt, 4) : formas::N0(cnt);
            // A null portion means that the item is counted in units.
            QString unidad = rs.EsNulo(QStringLiteral("PORCION")) ? QStringLiteral("Unidad") : rs.Texto(QStringLiteral("PORCION"));
            // The comparison is exact, spelling included. The full text has 18 characters and only
            // ten columns lie between the edge of the quantity at 30 and that of the unit at 40,
            // hence the short form.
            if (unidad == QStringLiteral("Centimetos Cubicos")) unidad = QStringLiteral("cc");
            const QString nombre = rs.Texto(QStringLiteral("NOMBRE"));
            // The same cut serves for left() here and mid() below, so no character of the name is
            // lost or repeated between its two lines.
            const int corte = CortePalabras(nombre, 20);
            hoja_.Texto(nombre.left(corte)).Tab(ColumnaDerecha(cantidad, 30)).Texto(cantidad);
            hoja_.Tab(ColumnaDerecha(unidad, 40)).Texto(unidad);
            hoja_.Fin();
            // Measured without outer blanks, so trailing spaces alone do not cause an extra empty
            // line.
            if (nombre.trimmed().size() > corte) hoja_.Linea(nombre.mid(corte));
        }
    }
    hoja_.Tamano(10);
    return PieYFin();
}

// Prints the differences found by the counts, in groups under each concept. With no rows it
// returns false and sends nothing.
bool imprimir::InconsistenciasInventario(int Filtro, const QString& tipoInventario) {
    HojaLimpia limpia(hoja_);
    auto rs = DAO_MovInv(c_).InconsistenciasHoy(Filtro);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    // This check has to stay ahead of the heading, which reads FECHA from the first row.
    if (rs.Eof()) return false;
    // The sheet is dated with the count its rows belong to.
    EncabezadoInventario({QStringLiteral("Inconsistencias de Inventario "), tipoInventario,
                          QStringLiteral("Dia ") + FechaCorta(DAO_MovInv::DiaTomado(rs.Fecha(QStringLiteral("FECHA"))))});
    // A heading is printed whenever the concept differs from that of the row before, so the rows
    // must come sorted by concept; one that came back later would get a second heading. As this
    // starts empty, rows that open the list with a blank concept print without any heading.
    QString anterior;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        if (concepto != anterior) {
            // Rules are drawn at size 10, the size of the rows, and only the concept itself at 14.
            // The size is therefore set back before each rule.
            hoja_.Tamano(10);
            Regla();
            hoja_.Tamano(14);
            hoja_.Negrita(true);
            hoja_.Linea(concepto.toUpper());
            hoja_.Tamano(10);
            hoja_.Negrita(false);
            Regla();
            anterior = concepto;
        }
        const QString cantidad = formas::Cantidad(rs.Real(QStringLiteral("CANTIDAD")), 0);
        QString unidad = rs.Texto(QStringLiteral("MEDIDA"));
        if (unidad == QStringLiteral("Centimetos Cubicos")) unidad = QStringLiteral("CC");
        const QString nombre = rs.Texto(QStringLiteral("NOMBRE"));
        const int corte = CortePalabras(nombre, 20);
        hoja_.Tamano(10);
        hoja_.Texto(nombre.left(corte)).Tab(ColumnaDerecha(cantidad, 30)).Texto(cantidad);
        hoja_.Tab(ColumnaDerecha(unidad, 40)).Texto(unidad);
        hoja_.Fin();
        if (nombre.size() > corte) hoja_.Linea(nombre.mid(corte));
    }
    hoja_.Tamano(10);
    return PieYFin();
}

// The differences of a month, on two levels: a heading for the day and, under it, one for the
// concept. As in the daily list, an empty result returns false before anything is written.
bool imprimir::InconsistenciasInventarioMes(int Filtro, const QString& tipoInventario, int Mes) {
    HojaLimpia limpia(hoja_);
    auto rs = DAO_MovInv(c_).InconsistenciasMes(Filtro, Mes);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    hoja_.Fuente(QStringLiteral("Courier 14 CPI"));
    if (rs.Eof()) return false;
    EncabezadoInventario({QStringLiteral("Inconsistencias de Inventario ") + tipoInventario});
    QDate diaAnterior;
    QString conceptoAnterior;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QDate dia = DAO_MovInv::DiaTomado(rs.Fecha(QStringLiteral("FECHA")));
        // The day compared is the one DiaTomado gives for FECHA, the same that is printed. Each
        // change opens a new heading, so the rows have to arrive in order of day.
        if (dia != diaAnterior) {
            Regla();
            hoja_.Tamano(16);
            hoja_.Negrita(true);
            hoja_.Linea(QStringLiteral("Dia ") + FechaCorta(dia));
            hoja_.Tamano(10);
            hoja_.Negrita(false);
            diaAnterior = dia;
        }
        const QString concepto = rs.Texto(QStringLiteral("CONCEPTO"));
        if (concepto != conceptoAnterior) {
            Regla();
            hoja_.Tamano(12);
            hoja_.Negrita(true);
            hoja_.Linea(concepto.toUpper());
            hoja_.Tamano(10);
            hoja_.Negrita(false);
            Regla();
            conceptoAnterior = concepto;
        }
        // A difference is recorded in the item's own unit.
        const double q = rs.Real(QStringLiteral("CANTIDAD"));
        const QString cantidad = formas::Cantidad(q, formas::kDecimalesRegionales);
        const QString nombre = rs.Texto(QStringLiteral("NOMBRE"));
        // There is no unit column in this list, so the quantity goes out to column 40 instead of
        // 30. Names are cut flat at 20 characters and not between words: one of 26 prints 20 and
        // then 6 on the next line.
        hoja_.Texto(nombre.left(20)).Tab(ColumnaDerecha(cantidad, 40)).Texto(cantidad);
        hoja_.Fin();
        if (nombre.size() > 20) hoja_.Linea(nombre.mid(20));
    }
    return PieYFin();
}

void imprimir::InconsistenciasInventarioArray(const QVariant&) {}

bool imprimir::Correciones(const QDate&) {
    HojaLimpia limpia(hoja_);
    SeleccionarImpresora(BuscarImpresora(QStringLiteral("Factura")));
    const QDate hoy = Estado().FechaSistema;
    // The working day is given as both ends of the range.
    auto rs = DAO_Correcciones(c_).ListaCorrecionesDia(hoy, hoy);
    if (rs.Eof()) return false;
    for (; !rs.Eof(); rs.MoveNext()) hoja_.Fin();
    // The job is ended, so these lines never run into the next document.
    return TerminarDocumento();
}
