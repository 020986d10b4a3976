/*
 * Runs one maintenance job on the database, chosen by the Compactar flag, from a dialog with a
 * single button. Ejecutar builds the dialog, sets the flag and blocks in exec(); the click first
 * makes sure the synchroniser is not running, then goes to CompactarBase or RepararBd, and exito_
 * carries the result back. Both jobs treat a PostgreSQL address apart from a SQLite file, whose
 * work is left to MantenimientoSqlite. Outcomes are told to the user in message boxes before the
 * dialog closes, so the caller gets only a bool.
 */
#include "dlgCompactarBd.h"

#include "base/ConexionEstacion.h"
#include "base/ConfiguracionPrimera.h"
#include "base/EstadoArranque.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "base/clsConnAdmin.h"
#include "platform/ErrorBD.h"
#include "platform/MotorPostgres.h"
#include "platform/Procesos.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTituloCompactacion = QStringLiteral("Compactación de la Base de Datos");

// Draws a cylinder from one rectangle and four filled ellipses. The ellipses go from the bottom (y
// = 52) to the top (y = 14), so each one covers the upper part of the one below; the last,
// spanning 7 to 21, hides the rectangle's top edge at 14 and reads as the lid.
QPixmap DibujoBaseDatos() {
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(30, 70, 120), 2));
    g.setBrush(QColor(70, 130, 200));
    g.drawRect(QRectF(10, 14, 44, 38));
    for (double y : {52.0, 39.0, 26.0, 14.0}) g.drawEllipse(QRectF(10, y - 7, 44, 14));
    return p;
}

void Mensaje(const QString& texto, IconoMensaje icono, const QString& titulo = ModuleMsg::TituloAplicacion()) {
    ModuleMsg::MsgCaja(texto, icono, BotonesMensaje::Aceptar, titulo);
}

} // namespace

// An empty path falls back to the start-up's RutaBaseDatos, read once here. The text label stays
// blank, because Compactar is still at its default while the constructor runs.
dlgCompactarBd::dlgCompactarBd(QWidget* parent, const QString& ruta, OpcionesMantenimiento opciones)
    : QDialog(parent), ruta_(ruta.isEmpty() ? Arranque().RutaBaseDatos : ruta), opciones_(std::move(opciones)) {
    setObjectName(QStringLiteral("dlgCompactarBd"));
    setWindowTitle(QStringLiteral("Compactar Base de Datos"));
    setWindowIcon(QApplication::windowIcon());
    imgBd = new QLabel(this);
    imgBd->setObjectName(QStringLiteral("imgBd"));
    imgBd->setPixmap(DibujoBaseDatos());
    imgBd->setFixedSize(64, 64);
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(12);
    lblText->setFont(arial);
    lblText->setMinimumWidth(420);
    // Room for the longer of the two texts, which are set only when the dialog shows.
    lblText->setMinimumHeight(QFontMetrics(arial).lineSpacing() * 6);
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setMinimumSize(160, 52);
    cmdAceptar->setFont(arial);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(18);
    fila->addWidget(imgBd, 0, Qt::AlignTop);
    fila->addWidget(lblText, 1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 20, 20, 20);
    v->setSpacing(16);
    v->addLayout(fila);
    v->addWidget(cmdAceptar, 0, Qt::AlignRight);
    connect(cmdAceptar, &QPushButton::clicked, this,
            LimiteErrores::Accion(QStringLiteral("dlgCompactarBd"), QStringLiteral("cmdAceptar_Click"), this,
                                  &dlgCompactarBd::cmdAceptar_Click));
}

// The text is chosen here and not in the constructor because the caller sets Compactar in between.
// Changing the flag once the dialog is visible would alter what the click does but not what the
// user has read.
void dlgCompactarBd::showEvent(QShowEvent* e) {
    lblText->setText(Compactar ? QStringLiteral("El tamaño de la base de datos a excedido el limite, por favor, cierre todas las "
                                                "instancias de Tessmar en computadores terminales y haga clic en 'Aceptar' para "
                                                "reparar la base de datos")
                               : QStringLiteral("La base de datos no esta consistente, haga clic en 'Aceptar' para reparar la base de datos"));
    QDialog::showEvent(e);
}

void dlgCompactarBd::cmdAceptar_Click() {
    // The button is disabled before processEvents, so a second tap waiting in the queue cannot
    // start a nested run. processEvents then paints "Procesando...", which would otherwise not
    // appear while the work below blocks the event loop. The button is not restored, since done()
    // ends the dialog after one run.
    cmdAceptar->setText(QStringLiteral("Procesando..."));
    cmdAceptar->setEnabled(false);
    QApplication::processEvents();
    const QString nombre = PrimeraConfiguracion().NombreSincronizador.isEmpty() ? QStringLiteral("SincronizadorTessmar") : PrimeraConfiguracion().NombreSincronizador;
    exito_ = false;
    // Nothing touches the database until the synchroniser is closed; an answer of No leaves exito_
    // false and ends the dialog as rejected.
    if (!TerminarProceso(nombre + QStringLiteral(".exe"))) {
        Mensaje(QStringLiteral("El mantenimiento de la base de datos fue cancelado; la base de datos no fue modificada"),
                IconoMensaje::Advertencia);
    } else if (Compactar) {
        exito_ = CompactarBase();
    } else {
        // The repair may replace the file, so the station's own connection lets go of it first.
        // HayConexionBD is asked before ConexionBD() is used.
        if (HayConexionBD() && ConexionBD().conectado()) ConexionBD().desconectar();
        exito_ = RepararBd();
    }
    // A run that passed has said so in its own words (and that the station closes): one message.
    done(exito_ ? QDialog::Accepted : QDialog::Rejected);
}

// Looks for the program both with and without ".exe": "SincronizadorTessmar.exe" is also sought as
// "SincronizadorTessmar". A configured name that already ends in ".exe" arrives here with the
// extension doubled, and the shortened form then matches it.
bool dlgCompactarBd::TerminarProceso(const QString& ejecutable) {
    const QString sinExtension = ejecutable.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ? ejecutable.chopped(4) : ejecutable;
    const auto enEjecucion = [&] { return plataforma::ProcesoEnEjecucion(ejecutable) || plataforma::ProcesoEnEjecucion(sinExtension); };
    // Answering Sí only repeats the check, so the run cannot go on while the program is still
    // open; No is the one way out before that.
    while (enEjecucion()) {
        // The program may be writing: it is closed by its user, never stopped from here.
        if (ModuleMsg::MsgCaja(QStringLiteral("El programa %1 está abierto en este computador. Ciérrelo y haga clic en 'Sí' "
                                              "para continuar, o en 'No' para cancelar.")
                                   .arg(sinExtension),
                               IconoMensaje::Pregunta, BotonesMensaje::SiNo, ModuleMsg::TituloAplicacion()) != RespuestaMensaje::Si)
            return false;
    }
    return true;
}

bool dlgCompactarBd::CompactarBase() {
    if (plataforma::EsUriPostgres(ruta_)) {
        // The server keeps its own backups; VACUUM reclaims space without rewriting tables.
        try {
            // This engine is opened for the one statement and lives only inside the try.
            // PostgreSQL refuses VACUUM within a transaction block, so it must be sent by itself
            // and not wrapped in a unit of work.
            auto motor = AbrirMotor(ruta_, false, Arranque().NombreEstacion);
            motor->ejecutar(QStringLiteral("VACUUM (ANALYZE)"), {});
        } catch (const plataforma::ErrorBD& e) {
            Mensaje(QStringLiteral("No se pudo compactar la base de datos del servidor. ") +
                        LimiteErrores::TextoFalloBD(e, QStringLiteral("dlgCompactarBd"), QStringLiteral("CompactarBase")),
                    IconoMensaje::Error);
            return false;
        }
        Mensaje(QStringLiteral("La compactación de la Base de Datos ha finalizado con exito, el sistema se cerrara"),
                IconoMensaje::Informacion, kTituloCompactacion);
        return true;
    }
    const ResultadoMantenimiento r = MantenimientoSqlite(ruta_, opciones_).Compactar();
    if (!r.exito) {
        // The whole report is shown, one line per entry, and the backup's path is added only when
        // the run got far enough to have one.
        QString texto = QStringLiteral("No se pudo compactar la base de datos.\n") + r.Informe().join(u'\n');
        if (!r.copiaSeguridad.isEmpty()) texto += QStringLiteral("\nLa copia de seguridad quedó en ") + r.copiaSeguridad;
        Mensaje(texto, IconoMensaje::Error, kTituloCompactacion);
        return false;
    }
    Mensaje(QStringLiteral("La compactación de la Base de Datos ha finalizado con exito, el sistema se cerrara"),
            IconoMensaje::Informacion, kTituloCompactacion);
    return true;
}

// Works in stages, and the damaged file is exchanged only in the last one: diagnosis, recovery
// into a separate file, the user's consent, replacement. A failed recovery or an answer of No ends
// the run with false before Reemplazar is reached.
bool dlgCompactarBd::RepararBd() {
    if (plataforma::EsUriPostgres(ruta_)) {
        Mensaje(QStringLiteral("La base de datos está en un servidor: revise la red y la clave de acceso. En esta estación no hay "
                               "un archivo que reparar."),
                IconoMensaje::Advertencia);
        return false;
    }
    MantenimientoSqlite m(ruta_, opciones_);
    QString detalle;
    switch (m.Diagnosticar(&detalle)) {
    case MantenimientoSqlite::EstadoArchivo::Sana:
        Mensaje(QStringLiteral("La base de datos no presenta daños; no fue necesario repararla."), IconoMensaje::Informacion);
        return false;
    // A file that is missing or cannot be read is not taken for a damaged one: no recovery is
    // tried, and the detail filled in by Diagnosticar tells the user why.
    case MantenimientoSqlite::EstadoArchivo::NoExiste:
    case MantenimientoSqlite::EstadoArchivo::Inaccesible:
        Mensaje(QStringLiteral("No se pudo revisar la base de datos: %1").arg(detalle), IconoMensaje::Error);
        return false;
    case MantenimientoSqlite::EstadoArchivo::Danada: break;
    }
    const ResultadoMantenimiento r = m.Recuperar();
    if (!r.exito) {
        Mensaje(QStringLiteral("No se pudo reparar la base de datos: %1\nLa base de datos dañada no fue modificada.").arg(r.PrimerFallo()),
                IconoMensaje::Error);
        return false;
    }
    // The row counts per table let the user judge the recovery before accepting it. The three
    // values go in one arg() call, which replaces all markers in a single pass; chained calls
    // would also replace a "%2" that happened to be part of a path.
    const QString pregunta = QStringLiteral("Se recuperó la información en %1:\n%2\n\n¿Desea reemplazar la base de datos dañada por la "
                                            "recuperada? Una copia de la base dañada queda en %3.")
                                 .arg(r.recuperada, r.filasPorTabla.join(u'\n'), r.copiaSeguridad);
    if (ModuleMsg::MsgCaja(pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo, kTituloCompactacion) != RespuestaMensaje::Si) {
        Mensaje(QStringLiteral("La base de datos dañada no fue modificada; la información recuperada quedó en ") + r.recuperada,
                IconoMensaje::Informacion, kTituloCompactacion);
        return false;
    }
    QString error;
    if (!m.Reemplazar(r.recuperada, &error)) {
        Mensaje(QStringLiteral("No se pudo reemplazar la base de datos dañada: %1").arg(error), IconoMensaje::Error);
        return false;
    }
    Mensaje(QStringLiteral("La reparación de la Base de Datos ha finalizado con exito, el sistema se cerrara"), IconoMensaje::Informacion,
            kTituloCompactacion);
    return true;
}

// Compactar has to be set before exec(), since showEvent and the click both read it. Closing the
// dialog without pressing the button leaves exito_ at false, so the caller sees the same result as
// for a failed run.
bool dlgCompactarBd::Ejecutar(bool compactar, const QString& ruta) {
    dlgCompactarBd d(nullptr, ruta);
    d.Compactar = compactar;
    d.exec();
    return d.Exito();
}

bool dlgCompactarBd::ArchivoDanado(const QString& ruta) {
    // A server address names no local file that could be checked or repaired, so it is answered
    // before MantenimientoSqlite sees it.
    if (plataforma::EsUriPostgres(ruta)) return false;
    return MantenimientoSqlite::Danada(ruta);
}
