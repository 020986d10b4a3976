/*
 * Works out the ingredient balances of an inventory list and shows them in a grid that can be
 * sorted, printed or converted to another unit. LogicaSaldos reads the items and the day's lists,
 * adds them up and turns a balance into cell texts without touching a widget. FrmVerInvt asks for
 * the list, sets a limit or the shopping mode and fills the grid through CargarSaldos. Printing,
 * conversion and the kardex then read the grid back by heading, so headings and cell order must
 * change together. ModoLista decides whether legalisation and the printed name list may run.
 */
#include "FrmVerInvt.h"

#include "catalog/DAO_Conversion.h"
#include "catalog/DAO_Inventar.h"
#include "catalog/DAO_MovInv.h"

#include "base/DAO_XX0100.h"
#include "base/ConfiguracionSegunda.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/ModuleUtilidades.h"
#include "base/Moneda.h"
#include "base/NumerosTexto.h"
#include "base/CodigosTecla.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/DialogArchivoTactil.h"
#include "controls/EncuadreVentana.h"
#include "printing/imprimir.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/RejillaFilas.h"
#include "reportgrid/ModuleExcel.h"
#include "session/DerechosPantalla.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
using controles::Px;
const QString kPantallaFrmVerInvt = QStringLiteral("FrmVerInvt");
const QString kSeleccione = QStringLiteral("Seleccione Uno");
const QString kSinLista = QStringLiteral("Seleccione un Tipo de Inventario");

// Writes the number in Colombian Spanish, with a decimal comma. With 2 decimals the zero threshold
// is 0.005, so -0.004 gives 0,00 while -0.006 gives -0,01.
QString Numero(double x, int decimales) {
    static const QLocale co(QLocale::Spanish, QLocale::Colombia);
    // "-0,00" reads as a loss that is not there.
    const double limpio = std::abs(x) < 0.5 * std::pow(10.0, -decimales) ? 0.0 : x;
    return co.toString(limpio, 'f', decimales);
}

// Rows that repeat a code are added together, and a code with no row gives 0.
double Suma(const std::vector<RegInsumo>& l, const QString& codigo) {
    double s = 0;
    for (const RegInsumo& e : l)
        if (e.Codigo == codigo) s += e.Cantidad;
    return s;
}

using RejillaTextos = ModuleExcel::RejillaFilas;

// Callers read a negative result as a list without that heading, which is how Imprimir and
// ConvertirUnidad leave the shortages list alone.
int Columna(const FlexGridReport* g, QString encabezado) { return g->IndiceColumna(encabezado); }

} // namespace

// ---- Logic ----

QStringList LogicaSaldos::ListasInventario() {
    // Every configured list is offered, a single one too.
    return DAO_XX0100().lista_categoria_inv();
}

// The braces fill ListasDia by position, so the order here must follow its fields. All four have
// the same type, and a swap would still compile.
ListasDia LogicaSaldos::LeerListas() {
    DAO_Inventar inv = conexion_ ? DAO_Inventar(*conexion_) : DAO_Inventar();
    DAO_MovInv mov = conexion_ ? DAO_MovInv(*conexion_) : DAO_MovInv();
    return {inv.getConsumoHoy(), inv.getComprasHoy(), mov.MovimientoHoyPorInsumo(), inv.getInsumosEnProduccion()};
}

// An empty result makes CargarSaldos leave the grid blank. A first item without a name counts as
// an empty list too, and in both cases the day's lists are not read.
std::vector<SaldoInsumo> LogicaSaldos::Saldos(int inventario) {
    DAO_Inventar inv = conexion_ ? DAO_Inventar(*conexion_) : DAO_Inventar();
    const std::vector<RegInsumo> items = inv.getInsumosInventario(inventario);
    std::vector<SaldoInsumo> l;
    if (items.empty() || items.front().Nombre.isEmpty()) return l;
    // Read once outside the loop, so the items are all set against the same day's lists and the
    // reads are not repeated per item.
    const ListasDia listas = LeerListas();
    for (const RegInsumo& i : items)
        if (!i.Nombre.isEmpty()) l.push_back(Calcular(i, listas, FechaDeTrabajo().FechaSistema));
    return l;
}

// The parts keep their signs so that saldo() can simply add them: base 10, stored consumptions of
// 3 and -2 and a purchase of 4 give venta -5 and a balance of 9. For the base, with a working date
// of the 15th a count dated the 14th is used, and one dated the 13th or the 15th is not.
SaldoInsumo LogicaSaldos::Calcular(const RegInsumo& item, const ListasDia& l, const QDate& fechaTrabajo) {
    SaldoInsumo s;
    s.item = item;
    // A count of the day before is the freshest base; otherwise the balance the last close left.
    s.base = item.UInvF == fechaTrabajo.addDays(-1) ? item.UInvC : item.CantKal;
    // A consumption always lowers the balance, whatever sign it was stored with.
    for (const RegInsumo& e : l.consumo)
        if (e.Codigo == item.Codigo) s.venta -= std::abs(e.Cantidad);
    s.compra = Suma(l.compras, item.Codigo);
    s.traslados = Suma(l.movimientos, item.Codigo);
    s.produccion = Suma(l.produccion, item.Codigo);
    return s;
}

bool LogicaSaldos::Listado(const SaldoInsumo& s, int limite, bool mercado) {
    // The shopping list compares with the item's own minimum and ignores limite: a balance of 5
    // with a minimum of 5 is listed.
    if (mercado) return s.saldo() <= s.item.Stock;
    return limite == -1 || s.saldo() <= limite;
}

QString LogicaSaldos::ReglaA(double x) { return Numero(x, std::abs(x) > 0 && std::abs(x) < 1 ? 4 : 2); }
QString LogicaSaldos::ReglaB(double x) { return Numero(x, std::abs(x) < 1 ? 4 : 2); }
QString LogicaSaldos::ReglaC(double x) { return Numero(x, std::abs(x) < 1 ? 4 : 2); }

// These texts are also lookup keys for the methods that read the grid. Celdas must give its texts
// in the same order, and the code must stay last because CargarSaldos hides the last column.
QStringList LogicaSaldos::Encabezados(bool mercado) {
    if (mercado)
        return {QStringLiteral("Nombre"), QStringLiteral("Saldo Actual"), QStringLiteral("Stock Minimo"), QStringLiteral("Stock Maximo"),
                QStringLiteral("Compra sugerida"), QStringLiteral("Valor Compra"), QStringLiteral("Codigo")};
    return {QStringLiteral("Fecha Ultimo\r\nRegistro Saldo"), QStringLiteral("Nombre"), QStringLiteral("Saldo\r\nUltimo cierre"),
            QStringLiteral("Traslados\r\nHoy"), QStringLiteral("Compra\r\nHoy"), QStringLiteral("Venta\r\nHoy"), QStringLiteral("Saldo"),
            QStringLiteral("Unidad"), QStringLiteral("Medida"), QStringLiteral("CantidadMedida"), QStringLiteral("Costo"),
            QStringLiteral("Codigo")};
}

// The decimales flag touches only the value in the shopping list; the cost in the balance lists
// has 2 decimals either way.
QStringList LogicaSaldos::Celdas(const SaldoInsumo& s, int limite, bool mercado, bool decimales) {
    const double saldo = s.saldo();
    if (mercado) {
        // Tops the item up to its maximum: a maximum of 20 with a balance of 3 suggests 17, and
        // with a balance of -2 it suggests 22.
        const double sugerida = s.item.StockMx - saldo;
        const Moneda valor = s.item.Costo.Por(sugerida);
        return {s.item.Nombre, ReglaA(saldo), ReglaB(s.item.Stock), ReglaB(s.item.StockMx), ReglaC(sugerida),
                FormatoPesos(valor, decimales ? 2 : 0), s.item.Codigo};
    }
    // Only the full list adds production to the transfers column: transfers of 5 and production of
    // -2 show 3,00 there and 5,00 in a limited list. The balance itself counts both in either
    // case.
    const bool completa = limite == -1;
    return {DAO_MovInv::DiaTomado(s.item.UInvF).toString(QStringLiteral("dd/MM/yyyy")),
            s.item.Nombre,
            completa ? ReglaA(s.base) : ReglaB(s.base),
            ReglaB(completa ? s.traslados + s.produccion : s.traslados),
            ReglaB(s.compra),
            ReglaC(s.venta),
            ReglaB(saldo),
            s.item.Medida,
            s.item.Medida,
            QStringLiteral("1"),
            FormatoPesos(s.item.Costo.Por(saldo), 2),
            s.item.Codigo};
}

// ---- The screen ----

std::function<void(QWidget*, const QString&)>& FrmVerInvt::AbrirKardex() {
    // One holder for the whole program, created on first use and handed out by reference, so the
    // code that registers the screens can assign to it directly.
    static std::function<void(QWidget*, const QString&)> f;
    return f;
}

// The list methods ask for the same right again when they run, so it is checked both on opening
// and on use.
bool FrmVerInvt::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Saldo Insumos"}); }

// Qt::Window makes this a window of its own even when a parent is given.
FrmVerInvt::FrmVerInvt(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaFrmVerInvt);
    setWindowTitle(QStringLiteral("Consulta de Inventario"));
    controles::IconoPrincipal(this);
    LabelCTipo = new QLabel(QStringLiteral("Tipo Inventario"), this);
    ComboTipo = new QComboBox(this);
    ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
    ComboTipo->setEditable(true);
    ComboTipo->setMinimumSize(Px(3500), 44);
    cboMes_ = new QComboBox(this);
    cboMes_->setObjectName(QStringLiteral("cboMes"));
    cboMes_->setMinimumHeight(44);
    ModuleUtilidades::CargarComboMeses(cboMes_);
    cboUnidad_ = new QComboBox(this);
    cboUnidad_->setObjectName(QStringLiteral("cboUnidad"));
    cboUnidad_->setMinimumHeight(44);
    cboUnidad_->setToolTip(QStringLiteral("Unidad a la que se convierte la fila elegida"));

    // An empty caption is not set, so btnCerrar keeps whatever BtnGeneral starts with.
    auto boton = [this](const char* nombre, const QString& caption, int tipo) {
        auto* b = new BtnGeneral(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setTipo(tipo);
        if (!caption.isEmpty()) b->setCaption(caption);
        return b;
    };
    ButtonFiltro = boton("ButtonFiltro", QStringLiteral("Ver saldos"), 4);
    ButtonAgotados = boton("ButtonAgotados", QStringLiteral("Agotados"), 4);
    ButtonMercado = boton("ButtonMercado", QStringLiteral("Lista mercado"), 4);
    btnStock_ = boton("btnStock", QStringLiteral("Ver stock"), 4);
    btnFaltantes_ = boton("btnFaltantes", QStringLiteral("Faltantes"), 4);
    btnExportar_ = boton("btnExportar", QStringLiteral("Exportar saldos"), 7);
    btnKardex_ = boton("btnKardex", QStringLiteral("Kardex"), 4);
    btnImprimirLista_ = boton("btnImprimirLista", QStringLiteral("Imprimir lista"), 5);
    btnCerrar = boton("btnCerrar", {}, 3);

    Grilla = new FlexGridReport(this);
    Grilla->setObjectName(QStringLiteral("FlexGridReport"));
    Grilla->Filtro(true);
    Grilla->setMinimumWidth(Px(6000));
    pgrCarga = new QProgressBar(this);
    pgrCarga->setObjectName(QStringLiteral("pgrCarga"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(LabelCTipo);
    arriba->addWidget(ComboTipo);
    arriba->addWidget(new QLabel(QStringLiteral("Mes"), this));
    arriba->addWidget(cboMes_);
    arriba->addWidget(new QLabel(QStringLiteral("Convertir a"), this));
    arriba->addWidget(cboUnidad_);
    arriba->addStretch(1);
    auto* botones1 = new QHBoxLayout;
    for (BtnGeneral* b : {btnStock_, btnFaltantes_, btnKardex_, btnExportar_, btnImprimirLista_}) botones1->addWidget(b);
    botones1->addStretch(1);
    auto* botones2 = new QHBoxLayout;
    botones2->addStretch(1);
    for (BtnGeneral* b : {ButtonFiltro, ButtonAgotados, ButtonMercado, btnCerrar}) botones2->addWidget(b);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba);
    principal->addWidget(Grilla, 1);
    principal->addWidget(pgrCarga);
    principal->addLayout(botones1);
    principal->addLayout(botones2);

    // Handlers go through LimiteErrores under their own action name; only closing and naming the
    // file are connected directly.
    auto accion = [](const char* nombre, auto f) { return LimiteErrores::Accion(kPantallaFrmVerInvt, QString::fromLatin1(nombre), f); };
    connect(ButtonFiltro, &BtnGeneral::Click, this, accion("ButtonFiltro_Click", [this] { VerSaldos(); }));
    connect(ButtonAgotados, &BtnGeneral::Click, this, accion("ButtonAgotados_Click", [this] { VerAgotados(); }));
    connect(ButtonMercado, &BtnGeneral::Click, this, accion("ButtonMercado_Click", [this] { VerMercado(); }));
    connect(btnStock_, &BtnGeneral::Click, this, accion("VerStock", [this] { VerStock(); }));
    connect(btnFaltantes_, &BtnGeneral::Click, this, accion("VerFaltantes", [this] { VerFaltantes(); }));
    connect(btnExportar_, &BtnGeneral::Click, this, accion("ExportarSaldos", [this] { ExportarSaldos(); }));
    connect(btnKardex_, &BtnGeneral::Click, this, accion("VerKardex", [this] { VerKardex(); }));
    connect(btnImprimirLista_, &BtnGeneral::Click, this, accion("ImprimirListaSaldos", [this] { ImprimirListaSaldos(); }));
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(Grilla, &FlexGridReport::ImprimirTabla, this, accion("FlexGridReport_Imprimir", [this] { Imprimir(); }));
    connect(Grilla, &FlexGridReport::DblClickFila, this, accion("FlexGridReport_DblClick", [this] { Legalizar(); }));
    // Clicks on data rows arrive here too; OrdenarColumna drops those that are not on the heading.
    connect(Grilla, &FlexGridReport::ClickFila, this, accion("OrdenarColumna", [this] { OrdenarColumna(); }));
    // The activated signal comes from a user's choice and not from setCurrentIndex, so the reset
    // at the end of ConvertirUnidad does not start another conversion.
    connect(cboUnidad_, &QComboBox::activated, this, accion("ConvertirUnidad", [this] { ConvertirUnidad(13); }));
    // The name goes back through the reference argument, so this must remain a direct call within
    // one thread.
    connect(Grilla, &FlexGridReport::NombrarArchivo, this, [this](QString& nombre) {
        nombre = (ModoLista == QLatin1String("mercado") ? QStringLiteral("Lista de mercado ") : QStringLiteral("Saldos de ")) +
                 ComboTipo->currentText();
    });
    // Kept as a replaceable function, so the path can come from somewhere other than the dialog.
    // An empty path cancels the export.
    ElegirArchivo = [this] {
        return ModuleExcel::RutaLibroAGuardar(
            DialogArchivoTactil::Guardar(this, QStringLiteral("Exportar saldos"), ModuleExcel::CarpetaDocumentos(), {QStringLiteral("*.xlsx")}));
    };
    // Must come after the widgets are built, since it uses the combos, the grid and the bar.
    LimiteErrores::Ejecutar(kPantallaFrmVerInvt, QStringLiteral("Form_Load"), [this] { InicializarPantalla(); });
    controles::EncuadrarEnPantalla(this, QSize(Px(15000), Px(10500)));
}

// The list and unit combos are emptied before they are filled, so a second call does not double
// their entries.
void FrmVerInvt::InicializarPantalla() {
    CargarTiposInventario();
    Grilla->Limpiar();
    Grilla->RowHeightMin(600);
    pgrCarga->setVisible(true);
    cboUnidad_->clear();
    for (const QString& u : {QStringLiteral("Unidad"), QStringLiteral("Gramos"), QStringLiteral("Centimetos Cubicos"),
                             QStringLiteral("Kilos"), QStringLiteral("Libra"), QStringLiteral("Litro")})
        cboUnidad_->addItem(u);
    // With no unit selected the combo's text is empty, which ConvertirUnidad takes as nothing to
    // do.
    cboUnidad_->setCurrentIndex(-1);
    // The month of the working date, the day counts are taken on.
    const QDate conteo = FechaDeTrabajo().FechaSistema;
    // The index counts from 0, so a working date in March selects 2, and an invalid date falls
    // back to the first entry. CargarInconsistencias adds the 1 back.
    cboMes_->setCurrentIndex(conteo.isValid() ? conteo.month() - 1 : 0);
}

void FrmVerInvt::CargarTiposInventario() {
    ComboTipo->clear();
    const QStringList l = logica_.ListasInventario();
    for (const QString& n : l) ComboTipo->addItem(n);
    ComboTipo->setCurrentIndex(-1);
    // The prompt is edit text and not an entry, so it does not shift the index that Inventario
    // turns into a list number. ListaElegida compares with this exact text.
    ComboTipo->setEditText(l.isEmpty() ? QStringLiteral("no hay tipo") : kSeleccione);
}

// An editable combo can keep its index while other text is typed, hence the comparison with the
// entry's own text. The third entry, index 2, gives list 3.
int FrmVerInvt::Inventario() const {
    // A typed text chooses no list: inventory 0.
    const int p = ComboTipo->currentIndex();
    return p >= 0 && ComboTipo->currentText() == ComboTipo->itemText(p) ? p + 1 : 0;
}

// Only the untouched prompt is refused. Other text passes, and Inventario then decides whether it
// stands for a list.
bool FrmVerInvt::ListaElegida(const QString& titulo, bool foco) {
    if (ComboTipo->currentText() != kSeleccione) return true;
    ModuleMsg::MsgCaja(kSinLista, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, titulo);
    if (foco) ComboTipo->setFocus();
    return false;
}

// The right is checked first, so a user without it does not get the message about the list.
void FrmVerInvt::VerSaldos() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Insumos"}) || !ListaElegida(QStringLiteral("Error en los datos"), false)) return;
    ModoLista = QStringLiteral("saldo");
    int limite = -1;
    bool mercado = false;
    CargarSaldos(limite, mercado);
}

void FrmVerInvt::VerAgotados() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Insumos"}) || !ListaElegida(QStringLiteral("Error en Datos"), true)) return;
    ModoLista = QStringLiteral("agotado");
    // Lists the items whose balance is zero or below.
    int limite = 0;
    bool mercado = false;
    CargarSaldos(limite, mercado);
    pgrCarga->setVisible(false);
}

void FrmVerInvt::VerMercado() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Insumos"})) return;
    int limite = 0;
    bool mercado = true;
    CargarSaldos(limite, mercado);
}

// Cancelling, typing something that is not a number or having no list chosen ends the method
// before ModoLista changes, so the grid and the mode stay as they were.
void FrmVerInvt::VerStock() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Insumos"})) return;
    const auto r = ModuleMsg::MsgEntrada(QStringLiteral("Valor del Sock para la consulta"), QStringLiteral("Valor del stock de inventario"),
                                         QStringLiteral("0"));
    double v = 0;
    if (!r || !NumerosTexto::LeerNumero(*r, NumerosTexto::FormaNumero::MilesLibres, &v)) return;
    if (!ListaElegida(QStringLiteral("Error en Datos"), true)) return;
    ModoLista = QStringLiteral("stock");
    // The limit is a whole number: 2.5 is rounded to 3, and items with a balance of 3 or less are
    // then listed.
    int limite = static_cast<int>(std::lround(v));
    bool mercado = false;
    CargarSaldos(limite, mercado);
    pgrCarga->setVisible(false);
}

// btnCerrar is left out, so it stays enabled while the grid fills.
void FrmVerInvt::ModoBotones(bool activos) {
    for (BtnGeneral* b : {ButtonFiltro, ButtonAgotados, ButtonMercado, btnStock_, btnFaltantes_, btnExportar_, btnKardex_,
                          btnImprimirLista_})
        b->setEnabled(activos);
}

// Clears before reading, so rows of an earlier list do not remain when the new one is empty. Both
// reference arguments are only read.
void FrmVerInvt::CargarSaldos(int& limite, bool& mercado) {
    Grilla->Limpiar();
    const int n = Inventario();
    const std::vector<SaldoInsumo> saldos = logica_.Saldos(n);
    if (saldos.empty()) return;
    // The grid is hidden while it fills; nothing else of the screen answers until it ends.
    ModoBotones(false);
    // The destructor turns the buttons back on however the method is left, by an exception too.
    // The return for an empty list comes before they are switched off.
    struct Fin {
        FrmVerInvt* f;
        ~Fin() { f->ModoBotones(true); }
    } fin{this};
    Grilla->setVisible(false);
    pgrCarga->setVisible(true);
    pgrCarga->setRange(0, static_cast<int>(saldos.size()));
    // With the rows at 0, the heading added next becomes row 0 and the data starts at row 1, as
    // the methods that read the grid expect.
    Grilla->rows(0);
    const QStringList enc = LogicaSaldos::Encabezados(mercado);
    Grilla->Cols(static_cast<int>(enc.size()));
    Grilla->AddItem(enc.join(u'\t'));
    const int W = Grilla->Width();
    if (mercado) {
        // The name column takes what the others leave, with a floor of 2500: a grid width of 10000
        // gives 3500, and 8000 gives 2500 instead of 1500.
        Grilla->ColWidth(0, std::max(2500, W - 6500));
        for (int c = 1; c <= 5; ++c) Grilla->ColWidth(c, 1200);
    } else {
        // The fixed columns add up to 10102, so taking off 10600 leaves a small margin. Medida and
        // CantidadMedida get a width of 1: practically out of sight, yet still readable by
        // heading, as ImprimirListaSaldos does with Medida.
        const int anchos[] = {1200, std::max(2500, W - 10600), 1200, 1200, 1200, 1200, 1200, 1200, 1, 1, 1700};
        for (int c = 0; c < 11; ++c) Grilla->ColWidth(c, anchos[c]);
    }
    // The item's code rides hidden at the end: the kardex opens on the row chosen.
    Grilla->ColWidth(static_cast<int>(enc.size()) - 1, 0);
    Grilla->RowHeightMin(400);
    const bool decimales = SegundaConfiguracion().FacturacionDecimales;
    for (size_t j = 0; j < saldos.size(); ++j) {
        // Counts the items examined and not the rows added, so the bar also advances over items
        // the filter drops.
        pgrCarga->setValue(static_cast<int>(j));
        if (LogicaSaldos::Listado(saldos[j], limite, mercado))
            Grilla->AddItem(LogicaSaldos::Celdas(saldos[j], limite, mercado, decimales).join(u'\t'));
    }
    pgrCarga->setVisible(false);
    Grilla->setVisible(true);
    Grilla->FormatoTabla();
}

void FrmVerInvt::Imprimir() {
    // Only the balance lists carry a balance and a unit to print; an empty list prints nothing.
    if (Columna(Grilla, QStringLiteral("Saldo")) < 0 || Grilla->rows() < 2) return;
    std::vector<clsInsumos> l;
    for (int i = 1; i < Grilla->rows(); ++i) {
        clsInsumos e;
        e.Nombre = Grilla->TextMatrix(i, QStringLiteral("Nombre"));
        // The cell's text is parsed back, so the printout carries the rounding seen on screen and,
        // after a conversion, the converted figure.
        NumerosTexto::LeerNumero(Grilla->TextMatrix(i, QStringLiteral("Saldo")), NumerosTexto::FormaNumero::MilesLibres, &e.cantidad);
        e.medida = Grilla->TextMatrix(i, QStringLiteral("Unidad"));
        l.push_back(e);
    }
    imprimir().SaldoInventario(l);
}

void FrmVerInvt::VerFaltantes() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Insumos"}) || !ListaElegida(QStringLiteral("Error en Datos"), false)) return;
    ModoLista = QStringLiteral("faltantes");
    CargarInconsistencias();
    pgrCarga->setVisible(false);
}

// Gives the grid columns of its own. None is headed Saldo, Unidad or Codigo, so printing and unit
// conversion do nothing on this list and the kardex opens without an item.
void FrmVerInvt::CargarInconsistencias() {
    const int filtro = Inventario();
    const int mes = cboMes_->currentIndex() + 1;
    const std::vector<RegMovimientoInventario> l = DAO_MovInv().ListaInconsistenciasMes(filtro, mes);
    Grilla->Limpiar();
    if (l.empty()) return;
    Grilla->rows(0);
    Grilla->Cols(6);
    Grilla->AddItem(QStringList{QStringLiteral("Id"), QStringLiteral("Fecha"), QStringLiteral("Nombre"), QStringLiteral("Concepto"),
                                QStringLiteral("Cantidad"), QStringLiteral("Antecedente")}
                        .join(u'\t'));
    // The other columns take 8400 and the margin 500, so a grid width of 12000 leaves 3100 for the
    // name.
    const int anchos[] = {1000, 1000, std::max(2500, Grilla->Width() - 1000 - 1000 - 1700 - 1700 - 3000 - 500), 1700, 1700, 3000};
    for (int c = 0; c < 6; ++c) Grilla->ColWidth(c, anchos[c]);
    for (const RegMovimientoInventario& m : l) {
        Grilla->AddItem(QStringList{QString::number(m.Id), m.Fecha, m.Nombre, m.Concepto, QString::number(m.Cantidad), m.Antecedente}
                            .join(u'\t'));
        // The row just added is the last one, so it is painted before the next is added. Shortages
        // turn light blue, other concepts light green.
        Grilla->PintarFila(Grilla->rows() - 1,
                           m.Concepto == QLatin1String("Faltante") ? QColor(204, 204, 255) : QColor(204, 255, 204));
    }
    Grilla->FormatoTabla();
}

void FrmVerInvt::Legalizar() {
    if (ModoLista != QLatin1String("faltantes")) return;
    // Row 0 is the heading, so a valid choice lies between 1 and rows() - 1.
    const int r = Grilla->row();
    if (r < 1 || r >= Grilla->rows()) return;
    if (!DerechosPantalla::Exigir({"Consultar Saldo Insumos"})) return;
    const auto texto = ModuleMsg::MsgEntrada(QStringLiteral("Legalizacion de ") + Grilla->TextMatrix(r, QStringLiteral("Concepto")) +
                                                 QStringLiteral(" del Insumo ") + Grilla->TextMatrix(r, QStringLiteral("Nombre")),
                                             QStringLiteral("Legalizacion de Insumo"));
    const qint64 id = Grilla->TextMatrix(r, QStringLiteral("Id")).toLongLong();
    DAO_MovInv().LegalizarFaltante(texto.value_or(QString()), id);
    // The month is read again once the record has changed, so row numbers taken before this call
    // no longer hold.
    CargarInconsistencias();
}

// Reads the balances from the DAO and not from the grid, so neither the list chosen nor the rows
// on screen affect the workbook.
void FrmVerInvt::ExportarSaldos() {
    if (!DerechosPantalla::Exigir({"Consultar Saldo Insumos"})) return;
    const QString ruta = ElegirArchivo ? ElegirArchivo() : QString();
    if (ruta.isEmpty()) return;
    pgrCarga->setVisible(true);
    pgrCarga->setValue(0);
    plataforma::Recordset rs = DAO_Inventar().getSaldosInsumosRs(0);
    RejillaTextos g;
    // The field names serve both as titles and as the keys the values are fetched by, which keeps
    // the cells in the order of the titles.
    for (int i = 0; i < rs.FieldCount(); ++i) g.titulos << rs.FieldName(i);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<QVariant> f;
        for (int i = 0; i < g.titulos.size(); ++i) f.push_back(rs.Campo(g.titulos[i]));
        g.filas.push_back(std::move(f));
    }
    const bool ok = ModuleExcel::ExportarTablaExcel(ruta, g, QStringLiteral("Saldos Insumos"), 0, pgrCarga);
    pgrCarga->setVisible(false);
    // Only a finished workbook is announced and opened.
    if (!ok) return;
    ModuleMsg::MsgCaja(QStringLiteral("Datos totalmente exportados"), IconoMensaje::Informacion, BotonesMensaje::Aceptar,
                       QStringLiteral("Proceso completo"));
    ModuleUtilidades::AbrirArchivo(ruta);
}

void FrmVerInvt::VerKardex() {
    // A balance row chosen opens the kardex on its item; otherwise the kardex asks for one.
    const int r = Grilla->row();
    // The balance and shopping lists have the code column. Its width is 0, but its text can still
    // be read.
    const bool conItem = Columna(Grilla, QStringLiteral("Codigo")) >= 0 && r >= 1 && r < Grilla->rows();
    // Calling an empty std::function would throw, so nothing happens until an opener has been set.
    // An empty code stands for no item chosen.
    if (AbrirKardex()) AbrirKardex()(this, conItem ? Grilla->TextMatrix(r, QStringLiteral("Codigo")) : QString());
}

// The accepted modes are those set by VerAgotados, VerSaldos and VerStock. Names and units are
// sent, without quantities.
void FrmVerInvt::ImprimirListaSaldos() {
    if (ModoLista != QLatin1String("agotado") && ModoLista != QLatin1String("saldo") && ModoLista != QLatin1String("stock")) return;
    if (Grilla->rows() < 2) return;
    imprimir::ListaTextos l(1);
    for (int i = 1; i < Grilla->rows(); ++i)
        l.push_back({Grilla->TextMatrix(i, QStringLiteral("Nombre")), Grilla->TextMatrix(i, QStringLiteral("Medida"))});
    imprimir().ListaCantidadNombre(l, QStringLiteral("Lista de Saldos"));
}

// Changes only the chosen row on screen; nothing is stored, and filling the list again brings back
// the item's own unit.
void FrmVerInvt::ConvertirUnidad(int tecla) {
    if (tecla != teclas::Enter) return;
    const int r = Grilla->row();
    const QString destino = cboUnidad_->currentText();
    if (r < 1 || r >= Grilla->rows() || destino.isEmpty() || Columna(Grilla, QStringLiteral("Unidad")) < 0) return;
    // The factor for one unit is asked once and applied across the row. With a factor of 0.25, a
    // cell of 8,00 becomes 2,00 and one of 3,00 becomes 0,7500.
    const double factor = DAO_Conversion().conversion(Grilla->TextMatrix(r, QStringLiteral("Unidad")), destino, 1);
    for (int c = 0; c < Grilla->Cols(); ++c) {
        double v = 0;
        const QString celda = Grilla->TextMatrix(r, c);
        // NombreColumna is given a position counted from 1, while TextMatrix counts from 0. Dates
        // are skipped by their heading, and texts because they do not parse as numbers.
        if (Grilla->NombreColumna(c + 1).contains(QStringLiteral("Fecha")) ||
            !NumerosTexto::LeerNumero(celda, NumerosTexto::FormaNumero::MilesExactos, &v))
            continue;
        v *= factor;
        Grilla->ValorSConsulta(r, c, std::abs(v) < 1 ? Numero(v, 4) : Numero(v, 2));
    }
    // Written after the factor was read from the old unit, so a second conversion of the row
    // starts from the new one.
    Grilla->ValorSConsulta(r, QStringLiteral("Unidad"), destino);
    cboUnidad_->setCurrentIndex(-1);
}

// One flag serves all the columns: the first heading click calls Sort(2) and the next Sort(1),
// even when it falls on another column.
void FrmVerInvt::OrdenarColumna() {
    if (Grilla->MouseRow() != 0) return;
    Grilla->Col(Grilla->MouseCol() - 1);
    Grilla->Sort(orden_ == 1 ? 2 : 1);
    orden_ = orden_ == 1 ? 2 : 1;
}

// A null grid is accepted and nothing is done.
void FrmVerInvt::FormatoLista(FlexGridReport* grilla) {
    if (!grilla) return;
    grilla->RowHeight(0, 800);
    grilla->FormatoTabla();
}
