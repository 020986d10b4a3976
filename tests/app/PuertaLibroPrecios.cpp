// The price list's workbook as a door: each hostile kind is written into a sheet laid out as the
// export lays it out, read by the import's review and, when the review takes the row, written;
// the door is sound when the row is refused naming why, or stored as the editor would store it.
#include "PuertasEntrada.h"

#include "base/ConfiguracionSegunda.h"
#include "base/LimitesCaptura.h"
#include "catalog/DAO_Productos.h"
#include "platform/LibroEscritor.h"
#include "products/ListaPrecios.h"

#include <QFile>

#include <functional>
#include <optional>

// A namespace of its own: the unity build compiles the doors' files together.
namespace puerta_libro_precios {

// Each case writes a small workbook, has ListaPrecios::Revisar read it back, and compares the
// review with what the product table holds afterwards. Probar is the entry: it seeds two products,
// then picks the rows for the kind it was given and returns an empty string when the outcome is
// sound, or a sentence for the failure. The refusal cases share one lambda, which also runs the
// write step so that a leak past the review shows in the stored price. The static at the end hands
// Probar to the shared list of doors before any test runs.
constexpr qint64 kCodigo = 10110001, kOtro = 10110002;
const char* const kTitulos[] = {"CodigoAB", "Nombre Producto", "Precio", "Categoria", "Negocio"};

// One row of the sheet: a cell is a text, a number or nothing.
using Celda = std::optional<QVariant>;
using FilaLibro = std::vector<Celda>;

bool Escribir(const QString& ruta, const std::vector<FilaLibro>& filas) {
    plataforma::LibroEscritor w;
    if (!w.abrir(ruta)) return false;
    // Rows and columns are zero-based here, while the review's fila counts from 1. The headings at
    // index 6 are sheet row 7, and the first data row at index 7 is the fila 8 that the cases look
    // for.
    w.texto(0, 0, ListaPrecios::kTitulo);
    for (int c = 0; c < static_cast<int>(std::size(kTitulos)); ++c) w.texto(6, c, QString::fromLatin1(kTitulos[c]));
    for (size_t f = 0; f < filas.size(); ++f)
        for (size_t c = 0; c < filas[f].size(); ++c) {
            const Celda& v = filas[f][c];
            // An absent cell is left unwritten instead of being written as empty text. An empty
            // FilaLibro thus leaves its whole sheet row blank, yet f still advances, so the rows
            // after it keep their positions.
            if (!v) continue;
            const int fila = 7 + static_cast<int>(f), col = static_cast<int>(c);
            if (v->typeId() == QMetaType::QString) w.texto(fila, col, v->toString());
            else w.numero(fila, col, v->toDouble());
        }
    return w.cerrar();
}

// The stored product the sheet's rows change, under the spellings the editor stores.
FilaLibro Guardado(QVariant precio, QVariant categoria = QStringLiteral("LACTEOS"), QVariant area = QStringLiteral("COCINA"),
                   qint64 codigo = kCodigo) {
    // The values follow the order of kTitulos, with the product name left empty. The code travels
    // as a number, and eight digits fit a double exactly.
    return {QVariant(static_cast<double>(codigo)), QVariant(), precio, categoria, area};
}

// "" when the review refused sheet row `fila` naming `columna`, took no row of it and wrote nothing.
QString RechazadaCon(const ListaPrecios::Revision& r, int fila, const char* columna) {
    // The accepted rows are searched first, so a row listed both as good and as refused still
    // fails.
    for (const auto& b : r.buenas)
        if (b.fila == fila) return QStringLiteral("la fila %1 se tomó como buena").arg(fila);
    // Row, column and a non-blank reason must all match; a refusal filed under another column does
    // not count.
    for (const auto& m : r.rechazos)
        if (m.fila == fila && m.columna == QString::fromLatin1(columna) && !m.motivo.trimmed().isEmpty()) return {};
    return QStringLiteral("la fila %1 no se rechazó con su motivo en la columna %2: %3")
        .arg(fila)
        .arg(QString::fromLatin1(columna), ListaPrecios::TextoRechazos(r).join(QStringLiteral("; ")));
}

// The default prices matter to the checks below: kCodigo starts at 12000 and kOtro at 11000, so a
// changed or unchanged price can be told by comparing with those figures.
QString Probar(EntradaHostil tipo, BancoPuerta& b) {
    b.Dia().Producto(QString::number(kCodigo), QStringLiteral("QUESO CAMPESINO"), Moneda(12000), QStringLiteral("LACTEOS"),
                     QStringLiteral("COCINA"));
    b.Dia().Producto(QString::number(kOtro), QStringLiteral("QUESO COSTENO"), Moneda(11000), QStringLiteral("LACTEOS"),
                     QStringLiteral("COCINA"));
    // Must agree with the false passed to PrecioFacturable in the Fraccion case, where the
    // expected price is worked out without decimals.
    SegundaConfiguracion().FacturacionDecimales = false;
    const QString ruta = b.Carpeta() + QStringLiteral("/lista.xlsx");
    ListaPrecios lista(b.Base());
    // No value means the workbook could not be written, which is a failure of the test and not of
    // the door. Each call writes to the same path.
    const auto revisar = [&](const std::vector<FilaLibro>& filas) -> std::optional<ListaPrecios::Revision> {
        if (!Escribir(ruta, filas)) return std::nullopt;
        return lista.Revisar(ruta);
    };
    const auto precioGuardado = [&] { return DAO_Productos(b.Base()).getProducto(kCodigo).PrecioUnidad; };
    // A refused row of the stored product: named in its column, and the stored price untouched.
    const auto refusa = [&](QVariant precio, const char* columna, FilaLibro fila = {}) -> QString {
        // When a whole row is given it replaces the default one, and precio is then ignored. The
        // single row is always sheet row 8.
        const auto r = revisar({fila.empty() ? Guardado(precio) : fila});
        if (!r || !r->leido) return QStringLiteral("el libro de la prueba no se pudo escribir o leer");
        if (QString f = RechazadaCon(*r, 8, columna); !f.isEmpty()) return f;
        // The write runs on the refused review on purpose: a writer that took the row anyway would
        // move the price away from 12000.
        lista.Escribir(*r);
        return precioGuardado() == Moneda(12000) ? QString() : QStringLiteral("el precio guardado cambió");
    };

    switch (tipo) {
    case EntradaHostil::FueraDeRango: return refusa(1e300, "Precio");
    // Both calls return an empty string when sound, so the joined text is empty only if both
    // spellings were refused.
    case EntradaHostil::NoEsNumero: return refusa(QStringLiteral("NaN"), "Precio") + refusa(QStringLiteral("inf"), "Precio");
    case EntradaHostil::TextoEnNumero: return refusa(QStringLiteral("abc"), "Precio");
    case EntradaHostil::Negativo: return refusa(-5.0, "Precio");
    // A price rounding to nothing would leave the product selling for 0, which the editor never stores.
    case EntradaHostil::Diminuto: return refusa(1e-9, "Precio");
    // The price 13000 is a plausible one, so the refusal has to come from the category in the
    // first row and from the area in the second.
    case EntradaHostil::ClaveDesconocida:
        return refusa(13000.0, "Categoria", Guardado(13000.0, QStringLiteral("NO EXISTE"))) +
               refusa(13000.0, "Negocio", Guardado(13000.0, QStringLiteral("LACTEOS"), QStringLiteral("LUNA")));
    case EntradaHostil::TramaCortada: {
        if (!Escribir(ruta, {Guardado(13000.0)})) return QStringLiteral("el libro de la prueba no se pudo escribir");
        // An .xlsx is a zip archive with its directory at the end, so halving the file removes the
        // part that a reader needs to find the sheets.
        QFile f(ruta);
        if (!f.open(QIODevice::ReadWrite) || !f.resize(f.size() / 2)) return QStringLiteral("el libro no se pudo cortar");
        f.close();
        // Counted before the review so that the check below can tell a message raised by this
        // review from earlier ones.
        const size_t avisos = b.Respuestas().registros.size();
        const ListaPrecios::Revision r = lista.Revisar(ruta);
        if (r.leido) return QStringLiteral("un libro cortado se leyó como entero");
        if (b.Respuestas().registros.size() == avisos) return QStringLiteral("un libro cortado se rechazó sin decir por qué");
        return precioGuardado() == Moneda(12000) ? QString() : QStringLiteral("el precio guardado cambió");
    }
    case EntradaHostil::FilaEnBlanco: {
        // These land on sheet rows 8, 9 and 10. The last one changes the other product, so its new
        // price can come only from the row after the gap.
        const auto r = revisar({Guardado(12000.0), {}, Guardado(14000.0, QStringLiteral("LACTEOS"), QStringLiteral("COCINA"), kOtro)});
        if (!r || !r->leido) return QStringLiteral("el libro de la prueba no se pudo escribir o leer");
        if (r->enBlanco != std::vector<int>{9}) return QStringLiteral("la fila en blanco no se contó como omitida");
        // The size is tested before buenas[1] is read. Its fila must be 10, not 9: skipping the
        // blank row must not shift the numbers shown to the user.
        if (r->buenas.size() != 2 || r->buenas[1].fila != 10)
            return QStringLiteral("la fila después de la fila en blanco no se leyó: %1").arg(ListaPrecios::TextoRechazos(*r).join(u';'));
        if (!lista.Escribir(*r).hecho) return QStringLiteral("la lista no se grabó");
        return DAO_Productos(b.Base()).getProducto(kOtro).PrecioUnidad == Moneda(14000)
                   ? QString()
                   : QStringLiteral("el precio de la fila después de la fila en blanco no se guardó");
    }
    case EntradaHostil::Fraccion: {
        const auto r = revisar({Guardado(1234.567)});
        if (!r || !r->leido || r->buenas.size() != 1) return QStringLiteral("la fila con fracción no se leyó");
        if (!lista.Escribir(*r).hecho) return QStringLiteral("la lista no se grabó");
        // The expected figure comes from the same rule the capture limits define, so this case
        // checks that the import applies it, not how it rounds.
        const Moneda esperado = LimitesCaptura::PrecioFacturable(Moneda::DesdeDouble(1234.567), false);
        return precioGuardado() == esperado
                   ? QString()
                   : QStringLiteral("sin decimales en la facturación se guardó %1 en vez de %2")
                         .arg(FormatoMoneda(precioGuardado(), 4), FormatoMoneda(esperado, 4));
    }
    case EntradaHostil::VarianteMayusculas: {
        // The price changes as well, from 12000 to 13000, and the two names differ from the stored
        // ones only in case and outer blanks.
        const auto r = revisar({Guardado(13000.0, QStringLiteral("lacteos"), QStringLiteral(" Cocina "))});
        if (!r || !r->leido || r->buenas.size() != 1) return QStringLiteral("la fila con otra grafía no se leyó");
        if (!lista.Escribir(*r).hecho) return QStringLiteral("la lista no se grabó");
        const RegProducto p = DAO_Productos(b.Base()).getProducto(kCodigo);
        if (p.Categoria != QStringLiteral("LACTEOS") || p.Negocio != QStringLiteral("COCINA"))
            return QStringLiteral("se guardó la categoría \"%1\" y el área \"%2\" en vez de la grafía guardada").arg(p.Categoria, p.Negocio);
        return {};
    }
    // The kinds listed as not reaching this door would end here, but the table test returns before
    // calling Probar for them. A kind newly added to the corpus fails here until it gets a case or
    // a reason.
    default: return QStringLiteral("un tipo sin caso");
    }
}

// Building this object adds the door to PuertasEntrada() during static initialisation. Nothing
// else refers to it by name.
const RegistroPuerta registro(PuertaEntrada{
    QStringLiteral("Libro de precios"),
    Probar,
    {
        {EntradaHostil::MarcaEnPagada, QStringLiteral("una fila de la lista es un producto, nunca una venta: no hay filas pagadas que marcar")},
        {EntradaHostil::TramaPartida, QStringLiteral("el libro se lee entero del disco cuando el usuario lo elige; no llega en partes")},
        {EntradaHostil::TramaVieja, QStringLiteral("el libro se lee una vez, cuando el usuario lo elige, y se revisa contra la base de ese momento; no hay valores que el silencio deje viejos")},
        {EntradaHostil::RespuestaLenta, QStringLiteral("un archivo local no es un par que responde: no hay respuesta que esperar")},
    },
});

} // namespace
