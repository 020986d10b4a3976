/*
 * Shows the session user's account statement in a grid and loads it while the dialog is being
 * built. The constructor prepares the grid and its headings, then runs CargarCuentaPersonal
 * through LimiteErrores::Ejecutar with the user's id. That method fills the grid from
 * CuentasTercero and closes it with a coloured balance row when there is a balance label.
 */
#include "dlgCuentaPersonal.h"

#include "base/FechaDeTrabajo.h"
#include "base/Moneda.h"
#include "base/LimiteErrores.h"
#include "controls/Comun.h"
#include "purchases/CuentasTercero.h"
#include "reportgrid/FlexGridReport.h"
#include "session/clsUsuario.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStringList>

namespace {
const QString kPantallaDlgCuentaPersonal = QStringLiteral("dlgCuentaPersonal");
}

dlgCuentaPersonal::dlgCuentaPersonal(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDlgCuentaPersonal);
    controles::IconoPrincipal(this);
    const clsUsuario& u = UsuarioSesion();
    setWindowTitle(QStringLiteral("Estado de Cuenta - ") + u.Nombre());
    fgrCuentaPersonal = new FlexGridReport(this);
    fgrCuentaPersonal->setObjectName(QStringLiteral("fgrCuentaPersonal"));
    fgrCuentaPersonal->setMinimumSize(700, 380);
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setMinimumSize(160, 48);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fgrCuentaPersonal, 1);
    l->addLayout(botones);
    connect(cmdCerrar, &QPushButton::clicked, this, &QWidget::close);
    // The receiver writes the name through the reference, reading the user when the signal
    // arrives.
    connect(fgrCuentaPersonal, &FlexGridReport::NombrarArchivo, this,
            [](QString& nombre) { nombre = QStringLiteral("Estado de cuenta ") + UsuarioSesion().Nombre(); });
    fgrCuentaPersonal->Cols(3);
    const char* titulos[] = {"Fecha", "Concepto", "Valor"};
    const int anchos[] = {650, 2500, 1000};
    // Headings go to columns 1 to 3; column 0 is left alone.
    for (int c = 0; c < 3; ++c) {
        fgrCuentaPersonal->TextMatrix(0, c + 1, QString::fromLatin1(titulos[c]));
        fgrCuentaPersonal->ColWidth(c + 1, anchos[c]);
    }
    // Must follow the grid's creation, since the load writes into it.
    LimiteErrores::Ejecutar(kPantallaDlgCuentaPersonal, QStringLiteral("Form_Load"), [this, id = u.id] { CargarCuentaPersonal(id); });
    resize(760, 520);
}

void dlgCuentaPersonal::CargarCuentaPersonal(int idtercero) {
    auto* g = fgrCuentaPersonal;
    g->Limpiar();
    CuentasTercero::EstadoCuenta e = CuentasTercero::CuentaPersonal(idtercero, FechaDeTrabajo().FechaSistema);
    g->CargarTabla(e.filas);
    if (g->Cols() < 7) return;  // no entries: the grid keeps its normal look
    // Columns are addressed by name, and the two ids are hidden with zero width.
    g->ColWidth(QStringLiteral("idcomanda"), 0);
    g->ColWidth(QStringLiteral("idempleado"), 0);
    g->ColWidth(QStringLiteral("fecha"), 1000);
    g->ColWidth(QStringLiteral("concepto"), 2700);
    g->ColWidth(QStringLiteral("valor"), 1500);
    // Without a label there is neither colour nor balance row.
    if (e.rotuloSaldo.isEmpty()) return;
    g->BackColor(CuentasTercero::ColorSaldo(e.saldo));
    // Seven fields joined by tabs, where only 3 and 4 hold text: three tabs, the label, a tab, the
    // balance, two tabs.
    QStringList fila(7);
    fila[3] = e.rotuloSaldo;
    fila[4] = FormatoPesos(e.saldo, 2);
    g->AddItem(fila.join(u'\t'));
}
