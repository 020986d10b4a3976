#include "ListaPrecios.h"

#include "base/DAO_XX0100.h"
#include "base/ErrorAviso.h"
#include "base/LimitesCaptura.h"
#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/ConfiguracionSegunda.h"
#include "base/Moneda.h"
#include "base/ModuleRecordSet.h"
#include "base/clsConnAdmin.h"
#include "catalog/ComunCatalogo.h"
#include "catalog/DAO_Productos.h"
#include "products/DAO_PUCAB.h"
#include "products/ReglasProducto.h"
#include "reportgrid/ModuleExcel.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cmath>
#include <QStringList>
#include <vector>

using plataforma::Recordset;

namespace {

// What a row of the sheet can change in a stored product.
bool ListaProductoCambiado(const RegProducto& a, const RegProducto& b) {
    return a.NombreProducto != b.NombreProducto || a.PrecioUnidad != b.PrecioUnidad || a.Precios != b.Precios ||
           a.Categoria != b.Categoria || a.Negocio != b.Negocio || a.ImpX != b.ImpX;
}

const char* const kColCodigo = "CodigoAB";
const char* const kColNombre = "Nombre Producto";
const char* const kColPrecio = "Precio";
const char* const kColCategoria = "Categoria";
const char* const kColNegocio = "Negocio";
const char* const kColImpuesto = "Impuesto";
const std::array<const char*, 9> kColDias = {"Domingo", "Lunes",  "Martes",    "Miercoles", "Jueves",
                                             "Viernes", "Sabado", "Especial1", "Especial2"};

bool Simplificado() { return PrimeraConfiguracion().Regimen == QStringLiteral("Simplificado"); }

// The tax names in list order: position k (from 1) is the tax kind a product stores, as the
// product editor lists them.
QStringList Impuestos() {
    QStringList l;
    for (auto rs = DAO_XX0100().lista_Tipos_Impuesto(); !rs.Eof(); rs.MoveNext()) {
        const QString nombre = rs.Texto(QStringLiteral("descripcion"));
        if (nombre != QStringLiteral("Ninguno")) l << nombre;
    }
    return l;
}

// The grid the writer reads: header texts, then one row of values per product.
class RejillaLista : public ModuleExcel::RejillaLibro {
public:
    QStringList titulos;
    std::vector<std::vector<QVariant>> filas;
    int Rows() const override { return static_cast<int>(filas.size()) + 1; }
    int Cols() const override { return static_cast<int>(titulos.size()); }
    QString TextMatrix(int fila, int col) const override {
        if (fila == 0) return titulos.value(col);
        return Valor(fila, col).toString();
    }
    int ColWidth(int) const override { return -1; }
    QVariant Valor(int fila, int col) const override {
        if (fila == 0) return titulos.value(col);
        const auto& f = filas[static_cast<size_t>(fila - 1)];
        return col < static_cast<int>(f.size()) ? f[static_cast<size_t>(col)] : QVariant();
    }
};

// A price cell reads as every amount box does.
using LimitesCaptura::LeerMonto;
using Monto = LimitesCaptura::LecturaMonto;
// A name cell is checked as every name box is.
using LimitesCaptura::ProblemaNombre;
constexpr int kLargoNombreLista = ListaPrecios::kLargoNombre;

} // namespace

const QString ListaPrecios::kTitulo = QStringLiteral("Lista precios productos punto de venta");

QString ListaPrecios::ProblemaNombreProducto(const QString& nombre) {
    const QString problema = ProblemaNombre(nombre, kLargoNombre);
    return problema.isEmpty() ? QString() : QStringLiteral("%1: el nombre %2.").arg(QString::fromLatin1(kColNombre), problema);
}

ListaPrecios::ListaPrecios() = default;
ListaPrecios::ListaPrecios(clsConnAdmin& conexion) : c_(&conexion) {}
clsConnAdmin& ListaPrecios::c() const { return c_ ? *c_ : ConexionBD(); }

QStringList ListaPrecios::Columnas() {
    QStringList l{QString::fromLatin1(kColCodigo), QString::fromLatin1(kColNombre), QString::fromLatin1(kColPrecio),
                  QString::fromLatin1(kColCategoria), QString::fromLatin1(kColNegocio)};
    for (const char* d : kColDias) l << QString::fromLatin1(d);
    l << QString::fromLatin1(kColImpuesto);
    return l;
}

bool ListaPrecios::Exportar(const QString& ruta, QProgressBar* barra) {
    const QStringList impuestos = Impuestos();
    RejillaLista g;
    g.titulos = Columnas();
    Recordset rs = c().Query(QStringLiteral("SELECT CodigoAB, NombreProducto, PrecioUnidad, Categoria, Negocio, Precio1, Precio2, "
                                            "Precio3, Precio4, Precio5, Precio6, Precio7, Precio8, Precio9, ImpX "
                                            "FROM PRODUCTOS ORDER BY CodigoAB"));
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<QVariant> f;
        // The code as a number: the sheet sorts and filters it as one, and reads it back the same.
        f.emplace_back(static_cast<qlonglong>(Catalogo::EnteroDeTexto(rs.Texto(QStringLiteral("CodigoAB")))));
        f.emplace_back(rs.Texto(QStringLiteral("NombreProducto")));
        f.emplace_back(Moneda::DesdeVariant(rs.Campo(QStringLiteral("PrecioUnidad"))).aDouble());
        f.emplace_back(rs.Texto(QStringLiteral("Categoria")));
        f.emplace_back(rs.Texto(QStringLiteral("Negocio")));
        for (int i = 1; i <= 9; ++i) f.emplace_back(Moneda::DesdeVariant(rs.Campo(QStringLiteral("Precio%1").arg(i))).aDouble());
        const int impx = static_cast<int>(rs.Entero(QStringLiteral("ImpX")));
        f.emplace_back(impx >= 1 && impx <= impuestos.size() ? impuestos[impx - 1] : QString());
        g.filas.push_back(std::move(f));
    }
    return ModuleExcel::ExportarTablaExcel(ruta, g, kTitulo, 0, barra);
}

ListaPrecios::Revision ListaPrecios::Revisar(const QString& ruta, const std::function<void(double)>& avance) {
    Revision r;
    // Reading is half the work, checking the rows the other half.
    std::function<void(double)> lectura;
    if (avance) lectura = [&avance](double x) { avance(0.5 * x); };
    Recordset libro = ModuleExcel::LeerLibroExcel(ruta, lectura);
    if (!libro.abierto()) return r;
    r.leido = true;
    if (libro.RecordCount() == 0) return r;

    // Titles are found without regard to letter case; the code column is the key.
    QHash<QString, QString> titulos;
    for (int i = 0; i < libro.FieldCount(); ++i) titulos.insert(libro.FieldName(i).trimmed().toUpper(), libro.FieldName(i));
    const auto columna = [&titulos](const char* t) { return titulos.value(QString::fromLatin1(t).toUpper()); };
    if (columna(kColCodigo).isEmpty()) {
        r.rechazos.push_back({7, QString::fromLatin1(kColCodigo), QStringLiteral("falta la columna del código")});
        return r;
    }
    const bool conImpuesto = !columna(kColImpuesto).isEmpty() && !Simplificado();
    const QStringList impuestos = conImpuesto ? Impuestos() : QStringList();
    const auto celda = [&libro, &columna](const char* t) {
        const QString nombre = columna(t);
        return nombre.isEmpty() ? QString() : libro.Texto(nombre).trimmed();
    };
    const auto hay = [&columna](const char* t) { return !columna(t).isEmpty(); };

    // A blank row is skipped and the rows after it are read; it is no product row.
    const auto enBlanco = [&libro] {
        for (int i = 0; i < libro.FieldCount(); ++i)
            if (!libro.Texto(libro.FieldName(i)).trimmed().isEmpty()) return false;
        return true;
    };

    DAO_Productos productos(c());
    // The categories the products are stored under, then the classification's categories (the
    // nodes as long as the code prefix): a new database or branch has the second only.
    const QStringList categorias = productos.getCategorias({});
    QStringList clasificacion;
    for (const RegClasificacionAB& n : DAO_PUCAB(c()).getListaNivel(Catalogo::DigitosClasificacion()))
        if (!n.Nombre.trimmed().isEmpty()) clasificacion << n.Nombre;
    // The areas of the products and of the order-ticket printers.
    const QStringList areas = productos.lista_negocio();
    QHash<qint64, int> vistos;  // code -> sheet row that has it
    int indice = 0;
    for (libro.MoveFirst(); !libro.Eof(); libro.MoveNext(), ++indice) {
        const int fila = 8 + indice;
        if (enBlanco()) {
            r.enBlanco.push_back(fila);
            continue;
        }
        ++r.filas;
        std::vector<Rechazo> malos;
        const auto rechazar = [&malos, fila](const char* col, const QString& motivo) {
            malos.push_back({fila, QString::fromLatin1(col), motivo});
        };

        const QString textoCodigo = celda(kColCodigo);
        const qint64 codigo = Catalogo::SoloDigitos(textoCodigo) ? Catalogo::EnteroDeTexto(textoCodigo) : 0;
        if (codigo <= 0) {
            rechazar(kColCodigo, textoCodigo.isEmpty() ? QStringLiteral("falta el código")
                                                       : QStringLiteral("el código \"%1\" no es un número").arg(textoCodigo));
        } else if (vistos.contains(codigo)) {
            rechazar(kColCodigo, QStringLiteral("el código %1 ya está en la fila %2").arg(codigo).arg(vistos.value(codigo)));
        } else {
            vistos.insert(codigo, fila);
        }

        FilaLista f;
        f.fila = fila;
        RegProducto& p = f.registro;
        RegProducto original;
        if (codigo > 0) {
            Recordset guardado = c().Query(QStringLiteral("SELECT ImpX, ImpVr FROM PRODUCTOS WHERE CodigoAB = ?"), QString::number(codigo));
            f.nueva = ModuleRecordSet::RecordSetVacio(guardado);
            if (!f.nueva) {
                p = productos.getProducto(codigo);
                // The lookup may give the tax contained in the price as the rate; what is stored
                // is what goes back.
                p.ImpVr = Moneda::DesdeVariant(guardado.Campo(QStringLiteral("ImpVr")));
                p.ImpX = static_cast<int>(guardado.Entero(QStringLiteral("ImpX")));
                original = p;
            }
        }
        p.CodigoAB = codigo;

        const QString nombre = celda(kColNombre);
        if (const QString problema = ProblemaNombre(nombre, kLargoNombreLista); !problema.isEmpty())
            rechazar(kColNombre, QStringLiteral("el nombre ") + problema);
        if (!nombre.isEmpty()) p.NombreProducto = nombre;
        else if (f.nueva) rechazar(kColNombre, QStringLiteral("el nombre está vacío"));
        // An existing product whose name cell is empty keeps its stored name.

        QString motivo;
        Moneda m;
        switch (LeerMonto(celda(kColPrecio), &m, &motivo)) {
        case Monto::Valido:
            // A product sells at a price, as the editor asks of a new or a stored one; a price that
            // the whole-peso rule makes 0 is none either.
            m = LimitesCaptura::PrecioFacturable(m);
            if (m <= Moneda()) rechazar(kColPrecio, QStringLiteral("el precio debe ser mayor que cero"));
            p.PrecioUnidad = m;
            break;
        case Monto::Vacio:
            if (f.nueva) rechazar(kColPrecio, QStringLiteral("falta el precio"));
            break;
        case Monto::Invalido:
            rechazar(kColPrecio, motivo);
            break;
        }
        for (size_t i = 0; i < kColDias.size(); ++i) {
            switch (LeerMonto(celda(kColDias[i]), &m, &motivo)) {
            case Monto::Valido: p.Precios[i] = LimitesCaptura::PrecioFacturable(m); break;
            case Monto::Vacio: break;  // a new product gets 0, a stored one keeps its price
            case Monto::Invalido: rechazar(kColDias[i], motivo); break;
            }
        }
        // A category or preparation area is one the catalogue has (or the product's own), and it
        // is stored under its stored spelling whatever case or blanks the sheet gives it.
        if (hay(kColCategoria)) {
            const QString v = celda(kColCategoria);
            const QStringList guardadas = QStringList{p.Categoria} + categorias;
            if (v.isEmpty()) {
                p.Categoria = v;
            } else if (reglas_producto::Coincidente(v, guardadas).isEmpty() && reglas_producto::Coincidente(v, clasificacion).isEmpty()) {
                rechazar(kColCategoria, QStringLiteral("la categoría \"%1\" no existe").arg(v.left(60)));
            } else {
                p.Categoria = reglas_producto::NombreGuardado(v, guardadas);
            }
        }
        if (hay(kColNegocio)) {
            const QString v = celda(kColNegocio);
            const QStringList guardadas = QStringList{p.Negocio} + areas;
            if (v.isEmpty()) p.Negocio = v;
            else if (reglas_producto::Coincidente(v, guardadas).isEmpty())
                rechazar(kColNegocio, QStringLiteral("el área \"%1\" no existe").arg(v.left(60)));
            else p.Negocio = reglas_producto::NombreGuardado(v, guardadas);
        }

        if (conImpuesto) {
            const QString impuesto = celda(kColImpuesto);
            if (!impuesto.isEmpty()) {
                int k = 0;
                for (int i = 0; i < impuestos.size() && k == 0; ++i)
                    if (impuestos[i].compare(impuesto, Qt::CaseInsensitive) == 0) k = i + 1;
                if (k == 0) rechazar(kColImpuesto, QStringLiteral("el impuesto \"%1\" no existe").arg(impuesto));
                else p.ImpX = k;
            }
        }

        if (f.nueva && codigo > 0) {
            const QString texto = QString::number(codigo);
            if (!Catalogo::CodigoBienFormado(texto))
                rechazar(kColCodigo, QStringLiteral("el código nuevo %1 es más corto que la clasificación (%2 dígitos)")
                                         .arg(texto)
                                         .arg(Catalogo::DigitosClasificacion()));
            p.CodigoClasificacion = Catalogo::EnteroDeTexto(texto.left(Catalogo::DigitosClasificacion()));
            if (Simplificado()) p.ImpX = 0;
        }

        if (!f.nueva) f.cambiada = ListaProductoCambiado(original, p);
        if (malos.empty()) r.buenas.push_back(std::move(f));
        else r.rechazos.insert(r.rechazos.end(), malos.begin(), malos.end());
        if (avance) avance(0.5 + 0.5 * (indice + 1) / static_cast<double>(libro.RecordCount()));
    }
    return r;
}

ListaPrecios::Resultado ListaPrecios::Escribir(const Revision& revision, const std::function<void(double)>& avance) {
    Resultado res;
    if (revision.buenas.empty()) {
        res.hecho = true;
        return res;
    }
    DAO_Productos productos(c());
    auto tx = c().Transaccion();
    int n = 0;
    for (const FilaLista& f : revision.buenas) {
        RegProducto p = f.registro;
        bool escrito = false;
        if (f.nueva) {
            // A group without free codes fails this row; the list reports the row.
            try {
                productos.NuevoProducto(p, {});
                escrito = true;
                ++res.creados;
            } catch (const ErrorAviso&) {
                escrito = false;
            }
        } else if (f.cambiada) {
            escrito = productos.ModificarProducto(p, {});
            if (escrito) ++res.cambiados;
        } else {
            // A row as it is stored changes nothing and is not counted as a change.
            escrito = true;
        }
        if (!escrito) {
            // The transaction is left unconfirmed: nothing of the list is written.
            res.creados = res.cambiados = 0;
            res.filaFallida = f.fila;
            return res;
        }
        if (avance) avance(static_cast<double>(++n) / static_cast<double>(revision.buenas.size()));
    }
    tx.confirmar();
    res.hecho = true;
    return res;
}

QStringList ListaPrecios::TextoRechazos(const Revision& revision) {
    QStringList l;
    for (const Rechazo& r : revision.rechazos)
        l << QStringLiteral("Fila %1, columna %2: %3").arg(r.fila).arg(r.columna, r.motivo);
    return l;
}

QString ListaPrecios::TextoEnBlanco(const Revision& revision) {
    if (revision.enBlanco.empty()) return {};
    QStringList filas;
    for (const int f : revision.enBlanco) filas << QString::number(f);
    return revision.enBlanco.size() == 1
               ? QStringLiteral("Se omitió la fila %1, que está en blanco; las filas siguientes se leyeron.").arg(filas[0])
               : QStringLiteral("Se omitieron %1 filas en blanco (%2); las filas siguientes se leyeron.")
                     .arg(revision.enBlanco.size())
                     .arg(filas.join(QStringLiteral(", ")));
}
