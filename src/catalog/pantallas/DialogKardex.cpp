/*
 * Shows the kardex of one stock item from a chosen date in a report grid. The item arrives either
 * from the search box, through Elegir, or from a caller that knows its code, through
 * MostrarInsumo. Both store the full record in insumo_ and then call MostrarKardex, which works
 * from that record and the date picker. The button calls MostrarKardex directly, so the same item
 * can be shown again for another date without searching for it once more.
 */
#include "DialogKardex.h"
#include "KardexRejilla.h"

#include "catalog/DAO_Inventar.h"

#include "base/ConfiguracionPrimera.h"
#include "base/FechaDeTrabajo.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/EncuadreVentana.h"
#include "controls/SelectorFecha.h"
#include "controls/TextSearch.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QStringList>

namespace {
using controles::Px;
const QString kPantallaDialogKardex = QStringLiteral("DialogKardex");

// One entry of the colour legend: a small square and its text. The colour goes into the style
// sheet as a hex name, so QColor(192, 255, 192) becomes #c0ffc0. The parent widgets own everything
// created here.
QWidget* Muestra(QWidget* padre, const QColor& color, const QString& texto) {
    auto* w = new QWidget(padre);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* cuadro = new QLabel(w);
    cuadro->setFixedSize(18, 18);
    cuadro->setStyleSheet(QStringLiteral("background:%1; border:1px solid gray;").arg(color.name()));
    l->addWidget(cuadro);
    l->addWidget(new QLabel(texto, w));
    return w;
}
} // namespace

// Asks for the same right as MostrarKardex, but can be called before a window exists.
bool DialogKardex::PuedeAbrir() { return DerechosPantalla::Exigir({"Consultar Kardex"}); }

DialogKardex::DialogKardex(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogKardex);
    setWindowTitle(QStringLiteral("Kardek de Inventario"));
    controles::IconoPrincipal(this);
    LabelNombre = new QLabel(QStringLiteral("Nombre del Insumo"), this);
    txtNombreInsumo = new TextSearch(this);
    txtNombreInsumo->setObjectName(QStringLiteral("txtNombreInsumo"));
    txtNombreInsumo->setMinimumSize(Px(4500), 40);
    auto* lblFecha = new QLabel(QStringLiteral("Fecha Inicial"), this);
    DTPickerFechaInicial = controles::SelectorFecha(this, QStringLiteral("DTPickerFechaInicial"));
    ButtonKardex = new BtnGeneral(this);
    ButtonKardex->setObjectName(QStringLiteral("ButtonKardex"));
    ButtonKardex->setTipo(4);
    ButtonKardex->setCaption(QStringLiteral("Mostrar Kardex"));
    ButtonKardex->setFixedSize(Px(2000), 56);
    btnCerrar = new BtnGeneral(this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setTipo(3);
    btnCerrar->setFixedSize(Px(1600), 56);
    FlexGridKardex = new FlexGridReport(this);
    FlexGridKardex->setObjectName(QStringLiteral("FlexGridKardex"));
    Frame5 = new QGroupBox(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* leyenda = new QHBoxLayout(Frame5);
    // These colours only draw the legend. Changing one here does not recolour any row of the grid.
    leyenda->addWidget(Muestra(Frame5, Qt::white, QStringLiteral("Registro Manual")));
    leyenda->addWidget(Muestra(Frame5, QColor(192, 255, 192), QStringLiteral("Registro Automatico")));
    leyenda->addWidget(Muestra(Frame5, QColor(255, 0, 0), QStringLiteral("Diferencia Calculada")));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(LabelNombre);
    arriba->addWidget(txtNombreInsumo, 1);
    arriba->addWidget(lblFecha);
    arriba->addWidget(DTPickerFechaInicial);
    arriba->addWidget(ButtonKardex);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(Frame5);
    abajo->addWidget(btnCerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba);
    principal->addWidget(FlexGridKardex, 1);
    principal->addLayout(abajo);

    connect(txtNombreInsumo, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaDialogKardex, QStringLiteral("txtNombreInsumo_SelectOption"), this, &DialogKardex::Elegir));
    connect(ButtonKardex, &BtnGeneral::Click, this,
            LimiteErrores::Accion(kPantallaDialogKardex, QStringLiteral("ButtonKardex_Click"), this, &DialogKardex::MostrarKardex));
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);
    // The name is taken from the search box when the grid asks for it, so it follows the text
    // shown at that moment.
    connect(FlexGridKardex, &FlexGridReport::NombrarArchivo, this,
            [this](QString& nombre) { nombre = QStringLiteral("Kardex ") + txtNombreInsumo->Text(); });

    // Only the date and the list of names are loaded here. No item is chosen yet, so the grid
    // stays empty until Elegir or MostrarInsumo runs.
    LimiteErrores::Ejecutar(kPantallaDialogKardex, QStringLiteral("Form_Load"), [this] {
        FlexGridKardex->Limpiar();
        DTPickerFechaInicial->setDate(FechaDeTrabajo().FechaSistema);
        plataforma::Recordset rs = DAO_Inventar().listaNombres(false, true);
        txtNombreInsumo->CargarRecordSet(rs);
        txtNombreInsumo->setColumnaFiltro(1);
        txtNombreInsumo->setColumnaFiltro(0);
    });
    controles::EncuadrarEnPantalla(this, QSize(Px(15000), Px(10000)));
}

void DialogKardex::Elegir(const QStringList& valores) {
    // The chosen row must bring the code in position 0 and the name in position 1; a shorter one
    // is ignored and the current item stays.
    if (valores.size() < 2) return;
    txtNombreInsumo->setText(valores[1]);
    // The record has to be replaced before MostrarKardex, which would otherwise show the previous
    // item under the new name.
    insumo_ = DAO_Inventar().getInsumo(valores[0], false);
    MostrarKardex();
}

// It sets up its own error boundary because it is called directly and not through a connection
// wrapped by LimiteErrores::Accion. The code is looked up first, since the text for the search box
// comes from the record.
void DialogKardex::MostrarInsumo(const QString& codigo) {
    LimiteErrores::Ejecutar(kPantallaDialogKardex, QStringLiteral("MostrarInsumo"), [&] {
        insumo_ = DAO_Inventar().getInsumo(codigo, false);
        txtNombreInsumo->setText(insumo_.Nombre);
        MostrarKardex();
    });
}

void DialogKardex::MostrarKardex() {
    // All three paths, the search, the button and MostrarInsumo, end here, so this one check
    // covers them.
    if (!DerechosPantalla::Exigir({"Consultar Kardex"})) return;
    // An empty name stands for no item: that is the state before the first choice, and also after
    // a lookup that brings back a record without a name. The user is told and sent to the search
    // box, and the grid is not touched.
    if (insumo_.Nombre.isEmpty()) {
        ModuleMsg::MsgCaja(QStringLiteral("Debe seleccionar un producto"), IconoMensaje::Advertencia, BotonesMensaje::Aceptar,
                           PrimeraConfiguracion().NombreEstablecimiento);
        txtNombreInsumo->setFocus();
        return;
    }
    // Cleared only after both checks have passed. The leading :: in the call below is needed to
    // reach the free function, because inside the class the method of the same name hides it and
    // the call would not compile with these arguments.
    FlexGridKardex->Limpiar();
    ::MostrarKardex(*FlexGridKardex, DAO_Inventar().Kardex(insumo_, DTPickerFechaInicial->date(), false));
    // The dates shown whole at the font this screen uses.
    FlexGridKardex->ColWidth(1, 1400);
}
