/*
 * Lists the closed accounts of one third party between two dates. Picking a row in the search box
 * stores its id in idTercero_, and the query button sends that id with both dates to
 * CuentasTercero and loads the result into the grid. PuedeAbrir is meant to be asked before the
 * dialog is shown, because the constructor does not check the right itself; the query asks for it
 * again.
 */
#include "dlgHistoricoCxPg.h"

#include "ComunCompras.h"

#include "base/LimiteErrores.h"
#include "controls/Comun.h"
#include "controls/TextSearch.h"
#include "parties/DAO_Terceros.h"
#include "purchases/CuentasTercero.h"
#include "reportgrid/FlexGridReport.h"
#include "session/DerechosPantalla.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStringList>
#include <QString>

using namespace ComunCompras;

namespace {
const QString kPantallaDlgHistoricoCxPg = QStringLiteral("dlgHistoricoCxPg");
// One constant serves both checks, so opening and querying cannot come to demand different rights.
const char* const kDerecho = "Consultar Cuentas por Pagar";

} // namespace

bool dlgHistoricoCxPg::PuedeAbrir() { return DerechosPantalla::Exigir({kDerecho}); }

dlgHistoricoCxPg::dlgHistoricoCxPg(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDlgHistoricoCxPg);
    setWindowTitle(QStringLiteral("Historico cuentas cerradas"));
    controles::IconoPrincipal(this);
    txtNombreTercero = new TextSearch(this);
    txtNombreTercero->setObjectName(QStringLiteral("txtNombreTercero"));
    txtNombreTercero->setCaption(QStringLiteral("Nombre Tercero"));
    ComunCompras::Tactil(txtNombreTercero, 420);
    txtNombreTercero->CargarConsulta(DAO_Terceros::ListaNombreSql(true, 10));
    txtNombreTercero->setColumnaFiltro(2);
    txtNombreTercero->setColumnaFiltro(1);
    txtNombreTercero->setNumeroResultados(8);
    // Only columns 1 and 2 are visible, at 1500 and 3000; the other five get zero width but still
    // hold data.
    for (int c = 0; c < 7; ++c) txtNombreTercero->setColWidth(c, c == 1 ? 1500 : (c == 2 ? 3000 : 0));
    // The three colour rules test the hidden columns 3 and 4, and compare them as text, hence "1"
    // in quotes.
    txtNombreTercero->setResaltarIgualQue(3, QStringLiteral("INTERNO"), Rgb(255, 128, 128));
    txtNombreTercero->setResaltarIgualQue(3, QStringLiteral("EXTERNO"), Rgb(255, 255, 255));
    txtNombreTercero->setResaltarIgualQue(4, QStringLiteral("1"), Rgb(192, 192, 255));
    dtpFechaInicial = SelectorFecha(this, "dtpFechaInicial");
    dtpFechaFinal = SelectorFecha(this, "dtpFechaFinal");
    cmdConsultar = new QPushButton(QStringLiteral("Buscar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    for (auto* b : {cmdConsultar, cmdCerrar}) b->setMinimumSize(150, 48);
    fgrHistorico = new FlexGridReport(this);
    fgrHistorico->setObjectName(QStringLiteral("fgrHistorico"));
    fgrHistorico->setMinimumSize(800, 380);

    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Nombre Tercero"), this), 0, 0);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), this), 0, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Final"), this), 0, 2);
    filtro->addWidget(txtNombreTercero, 1, 0);
    filtro->addWidget(dtpFechaInicial, 1, 1);
    filtro->addWidget(dtpFechaFinal, 1, 2);
    filtro->addWidget(cmdConsultar, 1, 3);
    // The search box's column takes the spare width when the dialog grows.
    filtro->setColumnStretch(0, 1);
    auto* pie = new QHBoxLayout;
    // The stretch placed before the button pushes it to the right edge.
    pie->addStretch(1);
    pie->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filtro);
    l->addWidget(fgrHistorico, 1);
    l->addLayout(pie);

    connect(txtNombreTercero, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaDlgHistoricoCxPg, QStringLiteral("txtNombreTercero_SelectOption"), this,
                                  &dlgHistoricoCxPg::txtNombreTercero_SelectOption));
    connect(cmdConsultar, &QPushButton::clicked, this,
            LimiteErrores::Accion(kPantallaDlgHistoricoCxPg, QStringLiteral("cmdConsultar_Click"), [this] { cmdConsultar_Click(); }));
    connect(cmdCerrar, &QPushButton::clicked, this, &QWidget::close);
    // The box's text is read when the signal arrives, so the name follows what the box shows then,
    // not what it held at construction.
    connect(fgrHistorico, &FlexGridReport::NombrarArchivo, this,
            [this](QString& nombre) { nombre = QStringLiteral("Historico de cuentas ") + txtNombreTercero->Text(); });
    resize(980, 600);
}

// The id in column 0 is what the query uses; the name in column 2 only goes back into the box. A
// missing or non-numeric id becomes 0, as toInt does on failure.
void dlgHistoricoCxPg::txtNombreTercero_SelectOption(const QStringList& valores) {
    idTercero_ = valores.value(0).toInt();
    PonerTexto(txtNombreTercero, valores.value(2));
}

void dlgHistoricoCxPg::cmdConsultar_Click() {
    // The right is the session user's at the moment of the query.
    if (!DerechosPantalla::Exigir({kDerecho})) return;
    // The dates are read at the press, so changing them has no effect on the grid until the next
    // query.
    auto rs = CuentasTercero::HistoricoCerradas(idTercero_, dtpFechaInicial->date(), dtpFechaFinal->date());
    fgrHistorico->CargarTabla(rs);
}
