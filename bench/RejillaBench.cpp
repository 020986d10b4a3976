// The report grid against a plain Qt table over the same rows: a QAbstractTableModel over a
// vector, a QSortFilterProxyModel with the Spanish collator and a QTableView, and a direct
// libxlsxwriter loop for the export, the two sides' runs taken in turn. Prints each operation's
// times and ratio, how each side grows from the first size to the last, and on its last line
// the largest ratio.
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>

#include <malloc.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

// ---- the rows: a sales history of 12 columns ----

const QStringList kColumnas{"IdFactura", "Fecha",    "Hora",     "Mesa",    "Mesero",  "Producto",
                            "Cantidad",  "Valor",    "Impuesto", "Total",   "Cliente", "Estado"};
// Positions in kColumnas and, at the same time, in the rows Datos builds: a column moved in one
// must move in the other and here.
constexpr int kColumnaProducto = 5;
constexpr int kColumnaTotal = 9;
constexpr int kColumnaCliente = 10;

// About one row in a hundred holds this surname.
QString Apellido(int k) {
    // k must lie in 0..99: the tens pick the beginning and the units the ending, so each k gives a
    // different surname.
    static const char* const silabas[] = {"Bar", "Cas", "Dá", "Fer", "Gal", "Her", "Lóp", "Mar", "Ñu", "Ro"};
    static const char* const finales[] = {"ona", "illo", "vila", "rández", "vis", "rera", "ez", "tínez", "ñez", "jas"};
    return QString::fromUtf8(silabas[k / 10]) + QString::fromUtf8(finales[k % 10]);
}
const QString kClaveFiltro = Apellido(37);  // "Fertínez"

// Builds `filas` rows whose values follow the order of kColumnas. Integers go in as qlonglong and
// amounts as double, the two types the baseline's sort and export take for numbers; dates and
// hours go in as text.
plataforma::ResultadoConsulta Datos(int filas) {
    static const char* const nombres[] = {"Ana", "Beto", "Camila", "Diego", "Élmer", "Fabiola", "Gustavo"};
    static const char* const productos[] = {"café con leche", "Ajiaco santafereño", "bandeja paisa", "Cerveza",
                                            "jugo de mora", "Ñame frito", "agua", "Arepa de huevo", "té",
                                            "Empanada", "limonada de coco", "Sancocho"};
    static const char* const estados[] = {"Pagada", "Anulada", "Pendiente"};
    // A fixed seed gives the same rows in every run, so times can be compared between runs. The
    // rows of a smaller size are also the first rows of a larger one.
    QRandomGenerator azar(20240305);
    plataforma::ResultadoConsulta d;
    d.columnas = kColumnas;
    d.filas.reserve(static_cast<size_t>(filas));
    const QDate inicio(2023, 1, 1);
    for (int i = 0; i < filas; ++i) {
        // Quantities go from 1 to 4.5 in halves and prices from 1,000 to 150,000. For example, 1.5
        // units at 10,000 make 15,000, the tax is 1,200 and the total 16,200.
        const double cantidad = 1 + azar.bounded(8) * 0.5;
        const double valor = 1000.0 * (1 + azar.bounded(150));
        const double impuesto = std::round(valor * cantidad * 0.08);
        plataforma::Fila f;
        f.reserve(12);
        // The number rises with each row, so sorting by column 0 brings back the load order; the
        // grid's sort and export preparations count on it.
        f.emplace_back(static_cast<qlonglong>(100000 + i));
        f.emplace_back(inicio.addDays(azar.bounded(700)).toString(Qt::ISODate));
        f.emplace_back(QTime(8 + azar.bounded(14), azar.bounded(60), azar.bounded(60)).toString(QStringLiteral("HH:mm:ss")));
        f.emplace_back(static_cast<qlonglong>(1 + azar.bounded(40)));
        f.emplace_back(QString::fromUtf8(nombres[azar.bounded(7)]));
        f.emplace_back(QString::fromUtf8(productos[azar.bounded(12)]) + QStringLiteral(" ") + QString::number(azar.bounded(50)));
        f.emplace_back(cantidad);
        f.emplace_back(valor);
        f.emplace_back(impuesto);
        f.emplace_back(valor * cantidad + impuesto);
        f.emplace_back(QString::fromUtf8(nombres[azar.bounded(7)]) + QStringLiteral(" ") + Apellido(azar.bounded(100)));
        f.emplace_back(QString::fromUtf8(estados[azar.bounded(3)]));
        d.filas.push_back(std::move(f));
    }
    return d;
}

// The rows as a host adding them one by one writes them: the texts joined by tabs.
std::vector<QString> TextosDeFilas(const plataforma::ResultadoConsulta& d) {
    std::vector<QString> textos;
    textos.reserve(d.filas.size());
    for (const plataforma::Fila& f : d.filas) {
        // Doubles are written with a decimal comma, 1.5 as "1,5". QString::number keeps six
        // significant digits, enough here because the largest total is 729,000; amounts of a
        // million or more would lose digits.
        QStringList celdas;
        for (const QVariant& v : f)
            celdas << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()).replace(u'.', u',') : v.toString());
        textos.push_back(celdas.join(u'\t'));
    }
    return textos;
}

// ---- the baseline ----

class ModeloBase : public QAbstractTableModel {
public:
    // A valid parent has no rows or columns: Qt asks this of a flat table, or views would take its
    // cells for branches of a tree.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(encabezados_.size()); }
    QVariant data(const QModelIndex& i, int rol) const override {
        // The value goes out with its own type, not as text, so that ProxyBase::lessThan can tell
        // numbers from texts. Other roles get nothing, which leaves the view its default look.
        if (rol != Qt::DisplayRole && rol != Qt::EditRole) return {};
        return filas_[static_cast<size_t>(i.row())][static_cast<size_t>(i.column())];
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o == Qt::Horizontal && rol == Qt::DisplayRole) return encabezados_.value(s);
        return QAbstractTableModel::headerData(s, o, rol);
    }
    // Copies every field of the recordset between one reset's begin and end, so the proxy and the
    // view are told once and not per row. It leaves the cursor at the end and the recordset open;
    // closing it is up to the caller.
    void cargar(plataforma::Recordset& rs) {
        beginResetModel();
        encabezados_.clear();
        for (int i = 0; i < rs.FieldCount(); ++i) encabezados_ << rs.FieldName(i);
        filas_.clear();
        filas_.reserve(static_cast<size_t>(rs.RecordCount()));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            std::vector<QVariant> f(static_cast<size_t>(rs.FieldCount()));
            for (int k = 0; k < rs.FieldCount(); ++k) f[static_cast<size_t>(k)] = rs.Campo(k);
            filas_.push_back(std::move(f));
        }
        endResetModel();
    }
    // Sets the headings and drops the rows; it goes before a series of agregar calls, which add no
    // headings of their own.
    void columnas(const QStringList& encabezados) {
        beginResetModel();
        encabezados_ = encabezados;
        filas_.clear();
        endResetModel();
    }
    // Each row announces its own insertion, so the proxy and the view react once per row: that is
    // the cost the row by row load measures. The position is taken before the push, as
    // beginInsertRows needs the index the new row will have.
    void agregar(std::vector<QVariant> fila) {
        const int n = rowCount();
        beginInsertRows({}, n, n);
        filas_.push_back(std::move(fila));
        endInsertRows();
    }
    const std::vector<std::vector<QVariant>>& filas() const { return filas_; }
    const QStringList& encabezados() const { return encabezados_; }

private:
    QStringList encabezados_;
    std::vector<std::vector<QVariant>> filas_;
};

// Orders numbers by value and everything else by the Spanish collator without regard to case. The
// collator serves the sort alone: the filter ignores case too, but an accent still has to match.
class ProxyBase : public QSortFilterProxyModel {
public:
    ProxyBase() : colacion_(QLocale(QLocale::Spanish, QLocale::Colombia)) {
        colacion_.setCaseSensitivity(Qt::CaseInsensitive);
        setFilterCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
        const QVariant x = a.data(), y = b.data();
        const bool nx = x.typeId() == QMetaType::Double || x.typeId() == QMetaType::LongLong;
        const bool ny = y.typeId() == QMetaType::Double || y.typeId() == QMetaType::LongLong;
        if (nx && ny) return x.toDouble() < y.toDouble();
        // In a mixed pair the number goes first, whichever side it is on, which keeps the order
        // consistent for the sort.
        if (nx != ny) return nx;
        return colacion_.compare(x.toString(), y.toString()) < 0;
    }

private:
    QCollator colacion_;
};

// The members' order matters: they are destroyed from last to first, so the view goes before the
// proxy it shows, and the proxy before its model.
struct Base {
    ModeloBase modelo;
    ProxyBase proxy;
    QTableView vista;
    Base() {
        proxy.setSourceModel(&modelo);
        vista.setModel(&proxy);
        vista.resize(800, 600);
        vista.show();
    }
};

// Writes the model's rows and not the proxy's, so the file keeps the load order whatever sort or
// filter is on. Headings take row 0 and data starts at row 1.
bool ExportarBase(const QString& ruta, const ModeloBase& m) {
    lxw_workbook* libro = workbook_new(QFile::encodeName(ruta).constData());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    for (int c = 0; c < m.encabezados().size(); ++c)
        worksheet_write_string(hoja, 0, static_cast<lxw_col_t>(c), m.encabezados()[c].toUtf8().constData(), nullptr);
    lxw_row_t r = 1;
    for (const auto& fila : m.filas()) {
        lxw_col_t c = 0;
        for (const QVariant& v : fila) {
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
                worksheet_write_number(hoja, r, c, v.toDouble(), nullptr);
            else
                worksheet_write_string(hoja, r, c, v.toString().toUtf8().constData(), nullptr);
            ++c;
        }
        ++r;
    }
    // The close is what writes the file and it also frees the workbook and its sheet, so neither
    // pointer may be used after it. A failed write shows up here.
    return workbook_close(libro) == LXW_NO_ERROR;
}

// ---- the grid ----

std::unique_ptr<FlexGridReport> NuevaRejilla() {
    // Same size as the baseline's view, and shown like it, so both sides paint a like area.
    auto g = std::make_unique<FlexGridReport>();
    g->resize(800, 600);
    g->show();
    return g;
}

// ---- timing ----

void Pintar() { QApplication::processEvents(); }

// The best of `veces` runs, in milliseconds; `preparar` runs before each, untimed.
double Medir(int veces, const std::function<void()>& preparar, const std::function<void()>& medir) {
    double mejor = 1e300;
    for (int i = 0; i < veces; ++i) {
        preparar();
        // Events left by the preparation run before the clock starts, so its painting is not
        // charged to the operation.
        Pintar();
        QElapsedTimer t;
        t.start();
        medir();
        // The repaint the operation asks for counts as part of its time.
        Pintar();
        mejor = std::min(mejor, static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return mejor;
}

// Heap in use, large blocks (which malloc maps on their own) included.
size_t MemoriaEnUso() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Best times in milliseconds. A ratio above 1 means the grid takes longer than the baseline; with
// no baseline time it is 0.
struct Resultado {
    double rejilla = 0, base = 0;
    double razon() const { return base > 0 ? rejilla / base : 0; }
};

// One operation measured on both sides: what runs untimed before each run, and what is timed.
struct Lado {
    std::function<void()> preparar, medir;
};
// The name is also the key in the results table, so two operations must not share one.
struct Operacion {
    const char* nombre;
    Lado rejilla, base;
};

} // namespace

int main(int argc, char** argv) {
    // Freed memory stays in the process, so the best of several runs measures the work and not
    // the system handing out fresh pages, which some virtual machines make cost more than it.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // Set before QApplication is built, which is when Qt picks its platform; a value already in
    // the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> tamanos;
    int veces = 3;
    int solo = 0;  // one operation alone (1..6), for a profiler
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // At least one run, even for a text that is not a number: with none, the best time would
        // stay at its starting 1e300.
        if (a.startsWith(QStringLiteral("--veces="))) veces = std::max(1, a.mid(8).toInt());
        else if (a.startsWith(QStringLiteral("--solo="))) solo = a.mid(7).toInt();
        else if (a.toInt() > 0) tamanos.push_back(a.toInt());
    }
    if (tamanos.empty()) tamanos = {100000, 300000};
    QTemporaryDir carpeta;
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("rejilla.xlsx"));

    // Keeps the operations in the order they run, since the map below sorts them by name.
    std::vector<std::string> nombres;
    std::map<int, std::map<std::string, Resultado>> tabla;
    std::printf("%-24s %8s %12s %12s %7s\n", "operación", "filas", "rejilla ms", "base ms", "razón");
    for (const int n : tamanos) {
        const plataforma::ResultadoConsulta datos = Datos(n);
        const std::vector<QString> textos = TextosDeFilas(datos);
        std::unique_ptr<plataforma::Recordset> rs;
        // Each run gets a recordset of its own, because the loads being timed leave it closed.
        const auto nuevoRecordset = [&] { rs = std::make_unique<plataforma::Recordset>(nullptr, datos, QString(), QString()); };

        // Fills start from a new grid each time, as a screen opening its list.
        std::unique_ptr<FlexGridReport> g;
        std::unique_ptr<Base> b;
        // The old grid is destroyed before the new one is built; a plain assignment would keep
        // both alive for a while.
        const auto nuevaRejilla = [&] { g.reset(); g = NuevaRejilla(); };
        const auto nuevaBase = [&] { b.reset(); b = std::make_unique<Base>(); };
        // Search, sorts and export work on a loaded grid and a loaded baseline.
        std::unique_ptr<FlexGridReport> cargada;
        std::unique_ptr<Base> cargadaBase;
        size_t memoriaRejilla = 0, memoriaBase = 0;
        int encontradas = -1, encontradasBase = -1;
        const auto cargar = [&] {
            // Loads once per size. Each preparation that needs the data calls it, so any operation
            // can run alone with --solo.
            if (cargada) return;
            // A recordset left from an earlier fill goes before the count starts; freed later, it
            // would be subtracted from the grid's memory.
            rs.reset();
            size_t antes = MemoriaEnUso();
            cargada = NuevaRejilla();
            nuevoRecordset();
            cargada->CargarTabla(*rs);
            // Released before the second reading, so the difference holds what the grid keeps and
            // not the source rows.
            rs.reset();
            memoriaRejilla = MemoriaEnUso() - antes;
            antes = MemoriaEnUso();
            cargadaBase = std::make_unique<Base>();
            nuevoRecordset();
            cargadaBase->modelo.cargar(*rs);
            rs.reset();
            memoriaBase = MemoriaEnUso() - antes;
            cargadaBase->proxy.setFilterKeyColumn(kColumnaCliente);
        };
        // Each sort starts from the load order.
        const auto ordenarRejilla = [&](int col) {
            // The column is chosen first because Sort takes no column of its own.
            cargada->Col(QString::number(col));
            cargada->Sort(1);
        };

        // Position here is the number --solo takes: 3 is the filter, 6 the export. The order
        // matters too: the filter leaves its text on, and only the numeric sort's preparation
        // clears it, so the text sort and the export must come after that one. In the proxy,
        // sort(-1) restores the source order.
        const std::vector<Operacion> operaciones{
            {"carga desde recordset",
             {[&] { nuevaRejilla(); nuevoRecordset(); }, [&] { g->CargarTabla(*rs); }},
             // A screen lets the query's rows go once they are shown, as CargarTabla closes them.
             {[&] { nuevaBase(); nuevoRecordset(); }, [&] { b->modelo.cargar(*rs); rs->Close(); }}},
            {"carga fila por fila",
             {[&] {
                  nuevaRejilla();
                  // The columns must exist before their headings are written into row 0.
                  g->Cols(12);
                  for (int c = 0; c < 12; ++c) g->TextMatrix(0, c, kColumnas[c]);
              },
              [&] {
                  // The grid receives joined text, while the baseline receives the values already
                  // apart and typed.
                  for (const QString& t : textos) g->AddItem(t);
              }},
             {[&] { nuevaBase(); b->modelo.columnas(kColumnas); },
              [&] {
                  for (const plataforma::Fila& f : datos.filas) b->modelo.agregar(f);
              }}},
            {"filtro ~1%",
             {[&] { cargar(); cargada->Filtrar(QString(), kColumnas[kColumnaCliente]); },
              [&] {
                  cargada->Filtrar(kClaveFiltro, kColumnas[kColumnaCliente]);
                  // Row 0 holds the headings, so it is taken off the count.
                  encontradas = cargada->rows() - 1;
              }},
             {[&] { cargar(); cargadaBase->proxy.setFilterFixedString(QString()); },
              [&] {
                  cargadaBase->proxy.setFilterFixedString(kClaveFiltro);
                  encontradasBase = cargadaBase->proxy.rowCount();
              }}},
            {"orden numérico",
             {[&] { cargar(); cargada->Filtrar(QString(), kColumnas[kColumnaCliente]); ordenarRejilla(0); },
              [&] { ordenarRejilla(kColumnaTotal); }},
             {[&] { cargar(); cargadaBase->proxy.setFilterFixedString(QString()); cargadaBase->proxy.sort(-1); },
              [&] { cargadaBase->proxy.sort(kColumnaTotal); }}},
            {"orden de texto",
             {[&] { cargar(); ordenarRejilla(0); }, [&] { ordenarRejilla(kColumnaProducto); }},
             {[&] { cargar(); cargadaBase->proxy.sort(-1); }, [&] { cargadaBase->proxy.sort(kColumnaProducto); }}},
            {"exportar .xlsx",
             {[&] { cargar(); ordenarRejilla(0); },
              [&] { ModuleExcel::ExportarTablaExcel(ruta, cargada->Rejilla(), QStringLiteral("Ventas"), 0, nullptr); }},
             {[&] { cargar(); cargadaBase->proxy.sort(-1); }, [&] { ExportarBase(ruta, cargadaBase->modelo); }}},
        };
        for (size_t i = 0; i < operaciones.size(); ++i) {
            const Operacion& op = operaciones[i];
            // Filled during the first size only, and before the --solo test, so the list is
            // complete even when one operation runs.
            if (nombres.size() < operaciones.size()) nombres.push_back(op.nombre);
            if (solo > 0 && static_cast<int>(i) + 1 != solo) continue;
            Resultado& r = tabla[n][op.nombre];
            // The two sides take their runs in turn, the order swapped each time, so a change of
            // the machine's load between them weighs on both alike.
            r.rejilla = r.base = 1e300;
            for (int vez = 0; vez < veces; ++vez)
                for (int lado = 0; lado < 2; ++lado) {
                    // With two runs the order is grid, baseline, then baseline, grid.
                    if ((lado + vez) % 2 == 0) {
                        r.rejilla = std::min(r.rejilla, Medir(1, op.rejilla.preparar, op.rejilla.medir));
                        // Freed at once so that the other side's run does not share the event loop
                        // with this window.
                        g.reset();
                    } else {
                        r.base = std::min(r.base, Medir(1, op.base.preparar, op.base.medir));
                        b.reset();
                    }
                }
            std::printf("%-24s %8d %12.1f %12.1f %7.2f\n", op.nombre, n, r.rejilla, r.base, r.razon());
            std::fflush(stdout);
        }
        // Nothing was loaded if --solo chose one of the two fills, and then there is no memory to
        // report.
        if (cargada)
            std::printf("%-24s %8d %9.1f MB %9.1f MB %7.2f   (informativo)\n", "memoria tras la carga", n,
                        static_cast<double>(memoriaRejilla) / 1048576.0, static_cast<double>(memoriaBase) / 1048576.0,
                        static_cast<double>(memoriaRejilla) / static_cast<double>(std::max<size_t>(memoriaBase, 1)));
        // Both counts stay at -1 when the filter did not run. Different counts mean the two sides
        // did not do the same work, so their times cannot be compared.
        if (encontradas >= 0 && encontradas != encontradasBase)
            std::printf("¡el filtro halló %d filas en la rejilla y %d en la base!\n", encontradas, encontradasBase);
        else if (encontradas >= 0)
            std::printf("%-24s %8d %12d %12d\n", "filas halladas", n, encontradas, encontradasBase);
    }
    if (tamanos.size() > 1) {
        // First and last as given on the command line, not smallest and largest. With the default
        // sizes, linear growth is 300,000 / 100,000 = 3.0.
        const int a = tamanos.front(), z = tamanos.back();
        std::printf("\ncrecimiento de %d a %d filas (lineal = %.1f)\n", a, z, static_cast<double>(z) / a);
        for (const std::string& op : nombres)
            if (tabla[a].count(op))
                std::printf("%-24s rejilla x%.2f   base x%.2f\n", op.c_str(), tabla[z][op].rejilla / tabla[a][op].rejilla,
                            tabla[z][op].base / tabla[a][op].base);
    }
    // Looks through every size and operation measured; if --solo matched none, the ratio stays at
    // 0 and the name empty.
    double mayor = 0;
    std::string cual;
    for (auto& [n, ops] : tabla)
        for (auto& [op, res] : ops)
            if (res.razon() > mayor) {
                mayor = res.razon();
                cual = op + " a " + std::to_string(n) + " filas";
            }
    std::printf("razón mayor: %.2f (%s)\n", mayor, cual.c_str());
    return 0;
}
