/*
 * Runs the third-party register: thirteen text boxes addressed by index, role and tax marks,
 * option pairs, four command buttons and a side list of suggestions. Events from the boxes and
 * buttons pass through one event filter, which records the current field in IndiceCampo; that
 * index decides what a search looks for and what a click on the list does. Choosing a name loads
 * the record and switches the form to editing through EstadoTercero and IdTerceroCargado. Grabar
 * reads those two to tell a new row from a changed one, and LimpiarTercero resets them.
 */
#include "FrmTercero.h"

#include "EntradaTercero.h"

#include "base/ConfiguracionPrimera.h"
#include "base/LimiteErrores.h"
#include "base/ModuleMsg.h"
#include "session/DerechosPantalla.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QDate>

using namespace entradatercero;

namespace {
const QString kPantallaFrmTercero = QStringLiteral("FrmTercero");
const QColor kVerdeFoco(192, 255, 192);
constexpr int kLimiteLista = 25;

// Boxes 9, 10 and 11 hold the dates of birth, entry and leaving; Grabar relies on this same order.
bool EsFecha(int i) { return i >= 9 && i <= 11; }

// Selects index 0, index 1, or neither button of a pair.
void Elegir(const std::array<QRadioButton*, 2>& par, int indice) {
    auto* grupo = par[0]->group();
    // An exclusive group refuses to uncheck its checked button, so index -1 could not clear the
    // pair. Exclusivity is lifted for the change and then restored.
    grupo->setExclusive(false);
    par[0]->setChecked(indice == 0);
    par[1]->setChecked(indice == 1);
    grupo->setExclusive(true);
}

// The pair's button for a stored text; a text the pair does not know leaves it as it was.
void ElegirPorTexto(const std::array<QRadioButton*, 2>& par, const QString& texto, const QString& t0, const QString& t1) {
    if (texto == QLatin1String(kNoDefinido)) Elegir(par, -1);
    else if (texto == t0) Elegir(par, 0);
    else if (texto == t1) Elegir(par, 1);
}

void Fondo(QWidget* w, const QColor& c) {
    // Base colours the text boxes and Button the command buttons, so one call serves both kinds of
    // widget.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
} // namespace

FrmTercero::FrmTercero(QWidget* parent) : QFrame(parent) {
    setObjectName(kPantallaFrmTercero);
    setFrameShape(QFrame::Box);
    auto* h = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("Registro Unico de Tercero"), this);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSizeF(13);
    titulo->setFont(ft);
    izquierda->addWidget(titulo);

    static const char* rotulos[13] = {"Nombre Completo", "Documento Numero", "Representante Legal", "Dirección", "Ciudad",
                                      "Telefono", "Telefono", "Mail", "Tipo de Sangre", "Fecha de Nacimiento",
                                      "Fecha de Ingreso", "Fecha de Retiro", "Comentarios"};
    for (int i = 0; i < 13; ++i) {
        Txt1[i] = new QLineEdit(this);
        Txt1[i]->setObjectName(QStringLiteral("Txt1_%1").arg(i));
        Txt1[i]->setMinimumHeight(40);
        Txt1[i]->installEventFilter(this);
        // The empty date is written before the signal is connected. Txt1_Change uses FlexTercero,
        // which is created only near the end of this constructor, so an earlier change signal
        // would reach a list that does not exist yet.
        if (EsFecha(i)) Txt1[i]->setText(QString::fromLatin1(kFechaVacia));
        connect(Txt1[i], &QLineEdit::textChanged, this,
                LimiteErrores::Accion(kPantallaFrmTercero, "Txt1_Change", [this, i](const QString&) { Txt1_Change(i); }));
    }
    auto rotulo = [this](int i) {
        auto* l = new QLabel(QString::fromUtf8(rotulos[i]), this);
        l->setObjectName(QStringLiteral("Label_%1").arg(i));
        return l;
    };
    auto* g = new QGridLayout;
    // A field with its label at its left, the field `ancho` columns wide.
    const auto campo = [&](int i, int fila, int columna, int ancho) {
        // The label takes the given column and the box starts in the next one: campo(0, 0, 0, 5)
        // puts the label in column 0 and the box over columns 1 to 5.
        g->addWidget(rotulo(i), fila, columna);
        g->addWidget(Txt1[i], fila, columna + 1, 1, ancho);
    };
    // Name and document, then the roles.
    campo(0, 0, 0, 5);
    campo(1, 1, 0, 1);
    auto* roles = new QGroupBox(this);
    auto* hr = new QHBoxLayout(roles);
    hr->setContentsMargins(4, 0, 4, 0);
    auto caja = [this](const char* nombre, const char* caption) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setMinimumHeight(40);
        return c;
    };
    Chk1 = caja("Chk1", "Proveedor");
    Chk2 = caja("Chk2", "Cliente");
    Chk3 = caja("Chk3", "Empleado");
    Chk4 = caja("Chk4", "Socio");
    Chk5 = caja("Chk5", "Otro");
    for (auto* c : {Chk1, Chk2, Chk3, Chk4, Chk5}) hr->addWidget(c);
    g->addWidget(roles, 1, 2, 1, 4);
    // The option pairs, the tax flags and the branches.
    auto par = [this](const char* nombre, const char* a, const char* b, std::array<QRadioButton*, 2>& destino) {
        auto* marco = new QGroupBox(this);
        auto* v = new QVBoxLayout(marco);
        v->setContentsMargins(4, 0, 4, 0);
        // Each pair has its own group, so choosing in one does not affect the others. Elegir
        // reaches the group through the first button and needs it to exist.
        auto* grupo = new QButtonGroup(marco);
        for (int k = 0; k < 2; ++k) {
            destino[k] = new QRadioButton(QString::fromUtf8(k == 0 ? a : b), marco);
            destino[k]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(nombre)).arg(k));
            destino[k]->setMinimumHeight(40);
            grupo->addButton(destino[k], k);
            v->addWidget(destino[k]);
        }
        return marco;
    };
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(par("Option1", "Cedula", "Nit", Option1));
    opciones->addWidget(par("Option2", "Persona Natural", "Persona Juridica", Option2));
    auto* impuestos = new QGroupBox(this);
    auto* vi = new QVBoxLayout(impuestos);
    vi->setContentsMargins(4, 0, 4, 0);
    Check4 = caja("Check4", "Gran Contribuyente");
    Check5 = caja("Check5", "Autorretenedor");
    vi->addWidget(Check4);
    vi->addWidget(Check5);
    opciones->addWidget(impuestos);
    opciones->addWidget(par("Option3", "Regimen Común", "Regimen Simplificado", Option3));
    auto* sucursales = new QGroupBox(QStringLiteral("Sucursales y Agencias"), this);
    auto* vs = new QVBoxLayout(sucursales);
    Check6 = caja("Check6", "Si");
    vs->addWidget(Check6);
    opciones->addWidget(sucursales);
    g->addLayout(opciones, 2, 0, 1, 6);
    // Contact data, dates and remarks: field, row, column and width.
    static constexpr int kContacto[][4] = {{2, 3, 0, 5}, {3, 4, 0, 3}, {4, 4, 4, 1},  {5, 5, 0, 1},  {6, 5, 2, 1}, {7, 5, 4, 1},
                                           {8, 6, 0, 1}, {9, 6, 2, 1}, {10, 6, 4, 1}, {12, 7, 0, 3}, {11, 7, 4, 1}};
    for (const auto& c : kContacto) campo(c[0], c[1], c[2], c[3]);
    // Columns 1, 3 and 5 hold the boxes and share the spare width; the label columns between them
    // keep to their content.
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
    izquierda->addLayout(g);
    auto* botones = new QHBoxLayout;
    static const char* captions[4] = {"Grabar y Seguir", "Grabar y Salir", "Borrar y Salir", "Borrar y Seguir"};
    for (int i = 0; i < 4; ++i) {
        Cmd[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Cmd[i]->setObjectName(QStringLiteral("Cmd_%1").arg(i));
        Cmd[i]->setMinimumHeight(44);
        QFont fb = Cmd[i]->font();
        fb.setBold(true);
        Cmd[i]->setFont(fb);
        Cmd[i]->installEventFilter(this);
        // Connected without an error wrapper because Cmd_Click sets up its own.
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
        botones->addWidget(Cmd[i]);
    }
    izquierda->addLayout(botones);
    izquierda->addStretch(1);
    h->addLayout(izquierda, 3);
    FlexTercero = new QTableWidget(0, 2, this);
    FlexTercero->setObjectName("FlexTercero");
    FlexTercero->horizontalHeader()->hide();
    FlexTercero->verticalHeader()->hide();
    FlexTercero->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexTercero->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on the list must not take the focus from the text box. Losing it would run the
    // leaving step, whose rewrite of the text can empty the list before the click is handled.
    FlexTercero->setFocusPolicy(Qt::NoFocus);
    FlexTercero->verticalHeader()->setDefaultSectionSize(40);
    connect(FlexTercero, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantallaFrmTercero, "FlexTercero_Click", [this](int fila, int) { FlexTercero_Click(fila); }));
    h->addWidget(FlexTercero, 1);
    // Tab goes through the boxes in the register's own order.
    const int orden[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 12, 11};
    for (int k = 0; k + 1 < 13; ++k) setTabOrder(Txt1[orden[k]], Txt1[orden[k + 1]]);
}

void FrmTercero::MostrarRegistroTercero() {
    emit DeshabilitarSecciones();
    show();
    raise();
    Txt1[0]->setFocus();
}

void FrmTercero::OcultarLista() { FlexTercero->hide(); }

// Boxes and buttons both count from 0, so Txt1[0] and Cmd[0] return the same index and esCaja
// tells them apart. It is not written when the result is -1.
int FrmTercero::IndiceDe(QObject* o, bool* esCaja) const {
    for (int i = 0; i < 13; ++i)
        if (o == Txt1[i]) {
            *esCaja = true;
            return i;
        }
    for (int i = 0; i < 4; ++i)
        if (o == Cmd[i]) {
            *esCaja = false;
            return i;
        }
    return -1;
}

// The program's own writes go through the same change behaviour as typing.
void FrmTercero::Escribir(int i, const QString& t) {
    // Writing an equal text would raise no change signal but would still move the cursor and drop
    // the selection and undo history, so it is skipped.
    if (Txt1[i]->text() != t) Txt1[i]->setText(t);
}

// Handles focus and keys for the boxes and command buttons; events of other objects go to the base
// class. Returning true consumes the event, and the cases that end in break let the widget process
// it as usual.
bool FrmTercero::eventFilter(QObject* o, QEvent* e) {
    bool esCaja = false;
    const int i = IndiceDe(o, &esCaja);
    if (i < 0) return QFrame::eventFilter(o, e);
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
    case QEvent::FocusIn:
        // When focus moves between two watched widgets, the one left reports first and the one
        // entered second, so the index ends on the new one. If focus goes to a check box or option
        // button, the index stays on the last box or button left.
        IndiceCampo = i;
        if (esCaja) {
            LimiteErrores::Ejecutar(kPantallaFrmTercero, "Txt1_GotFocus", [&] {
                Escribir(i, AlEntrar(Txt1[i]->text()));
                // The column count prepares the list for the box entered: name and document for
                // box 0, a single municipality column for box 4. FlexTercero_Click later uses it
                // to recognise a list of third parties.
                if (i == 0) FlexTercero->setColumnCount(2);
                if (i == 4) FlexTercero->setColumnCount(1);
                if (EsFecha(i)) Txt1[i]->setCursorPosition(0);
            });
        }
        Fondo(w, kVerdeFoco);
        break;
    case QEvent::FocusOut:
        IndiceCampo = i;
        Fondo(w, QApplication::palette().color(QPalette::Base));
        if (esCaja) LimiteErrores::Ejecutar(kPantallaFrmTercero, "Txt1_LostFocus", [&] { Escribir(i, AlSalir(Txt1[i]->text())); });
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        IndiceCampo = i;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!esCaja) {
            // A key on a button shows its code (13 for Enter).
            const int codigo = enter ? 13 : (k->key() < 128 ? k->key() : k->nativeVirtualKey());
            ModuleMsg::MsgCaja(QString::number(codigo));
            // The key is consumed, so neither Enter nor Space presses a command button; they work
            // by click.
            return true;
        }
        if (enter) {
            // Enter goes to the next index, so box 8 leads to 9, and the last box, 12, leads to
            // the first save button.
            if (i == 12) Cmd[0]->setFocus();
            else Txt1[i + 1]->setFocus();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (esCaja)
            LimiteErrores::Ejecutar(kPantallaFrmTercero, "Txt1_KeyUp", [&] {
                // Both slash keys give the same Qt key, and only the modifier separates them. The
                // keypad one is passed on as 111, the value Txt1_KeyUp tests; the main one stays
                // 47.
                const bool barraTeclado = k->key() == Qt::Key_Slash && (k->modifiers() & Qt::KeypadModifier);
                Txt1_KeyUp(i, barraTeclado ? 111 : k->key());
            });
        break;
    }
    default: break;
    }
    return QFrame::eventFilter(o, e);
}

void FrmTercero::Txt1_Change(int i) {
    // The corrections below call setText, which raises this signal again. The flag makes those
    // nested calls return at once, so each change is processed a single time.
    if (cambiando_) return;
    cambiando_ = true;
    // Old suggestions no longer match the new text. The column count is kept because it belongs to
    // the box in use.
    VaciarLista(FlexTercero->columnCount());
    IndiceCampo = i;
    QLineEdit* t = Txt1[i];
    if (i == 0 || i == 1) {
        const QString mayus = t->text().toUpper();
        if (mayus != t->text()) t->setText(mayus);
        // The cursor goes to the end after each change, even when the edit was made in the middle
        // of the text.
        t->setCursorPosition(static_cast<int>(t->text().size()));
    }
    if (EsFecha(i)) {
        const QString f = CambioFecha(t->text());
        if (f != t->text()) {
            t->setText(f);
            t->setCursorPosition(f.size() == 1 ? 1 : static_cast<int>(f.size()));
        }
    }
    cambiando_ = false;
    // The search runs once the flag is down and the text is final. Grabar fills an empty city with
    // the undefined mark, and this test keeps that from opening a list of municipalities.
    if (i == 4 && t->text() != QLatin1String(kNoDefinido)) BuscarMunicipio();
}

// Names and documents are searched here, on key release, and not in Txt1_Change, so texts written
// by code do not start a search. The change handler has already emptied the list by the time the
// key is released.
void FrmTercero::Txt1_KeyUp(int i, int tecla) {
    if (EsFecha(IndiceCampo) && tecla == 111) {
        const QString f = BarraTeclado(Txt1[i]->text());
        if (f != Txt1[i]->text()) {
            Txt1[i]->setText(f);
            Txt1[i]->setCursorPosition(static_cast<int>(Txt1[i]->text().size()));
        }
    }
    // Enter in the name box moves the focus on the key press, so its release arrives with index 1
    // and searches by document.
    if (IndiceCampo == 0) BuscarTerceros(true);
    if (IndiceCampo == 1) BuscarTerceros(false);
    if (FlexTercero->rowCount() > 0) FlexTercero->show();
}

void FrmTercero::VaciarLista(int columnas) {
    FlexTercero->setRowCount(0);
    FlexTercero->setColumnCount(columnas);
}

// Fills the list with up to kLimiteLista matches. The id travels hidden in the name cell, where
// FlexTercero_Click picks it up; an empty text leaves the list empty.
void FrmTercero::BuscarTerceros(bool porNombre) {
    VaciarLista(2);
    const QString texto = Txt1[porNombre ? 0 : 1]->text();
    if (texto.isEmpty()) return;
    const auto filas = porNombre ? dao_.BuscarPorNombre(texto, kLimiteLista) : dao_.BuscarPorDocumento(texto, kLimiteLista);
    for (const auto& f : filas) {
        const int r = FlexTercero->rowCount();
        FlexTercero->insertRow(r);
        auto* nombre = new QTableWidgetItem(f.Nombre);
        nombre->setData(Qt::UserRole, f.IdTercero);
        FlexTercero->setItem(r, 0, nombre);
        FlexTercero->setItem(r, 1, new QTableWidgetItem(f.IdDocumento));
    }
    if (!filas.empty()) FlexTercero->show();
    FlexTercero->setColumnWidth(0, 180);
}

void FrmTercero::BuscarMunicipio() {
    LimiteErrores::Ejecutar(kPantallaFrmTercero, "BuscarMunicipio", [this] {
        VaciarLista(1);
        const QString ciudad = Txt1[4]->text();
        if (ciudad.isEmpty()) return;
        // A lone lower-case x skips the query and shows an empty list. Unlike the search for third
        // parties, this one shows the list even without rows.
        if (ciudad != QLatin1String("x"))
            for (const QString& m : dao_.BuscarMunicipios(ciudad, kLimiteLista)) {
                const int r = FlexTercero->rowCount();
                FlexTercero->insertRow(r);
                FlexTercero->setItem(r, 0, new QTableWidgetItem(m));
            }
        FlexTercero->show();
    });
}

void FrmTercero::FlexTercero_Click(int fila) {
    auto* celda = FlexTercero->item(fila, 0);
    if (!celda) return;
    // The column test keeps municipality rows, whose cells carry no id, from being loaded as third
    // parties: a missing id would read as 0.
    if (IndiceCampo == 0 && FlexTercero->columnCount() == 2) CargarTercero(celda->data(Qt::UserRole).toInt());
    else if (IndiceCampo == 4) Txt1[4]->setText(celda->text());
}

// Copies a stored record into the form and switches it to editing. The record is read afresh by
// id, since the list may be older than the data; an id of 0 in the answer means the row is gone,
// and the form is left untouched.
void FrmTercero::CargarTercero(int id) {
    const auto f = dao_.getFicha(id);
    if (f.IdTercero == 0) {
        ModuleMsg::MsgCaja(QStringLiteral("El tercero ya no existe: otra estacion lo borro"), IconoMensaje::Ninguno,
                           BotonesMensaje::Aceptar, PrimeraConfiguracion().NombreEstablecimiento);
        return;
    }
    Escribir(0, f.Nombre);
    Escribir(1, f.IdDocumento);
    const std::pair<QCheckBox*, bool> marcas[] = {{Chk1, f.Proveedor}, {Chk2, f.Cliente}, {Chk3, f.Empleado},
                                                  {Chk4, f.Socio},     {Chk5, f.Otro},    {Check4, f.GranContribuyente},
                                                  {Check5, f.Autorretenedor}, {Check6, f.SyA}};
    for (const auto& [c, v] : marcas) c->setChecked(v);
    ElegirPorTexto(Option2, f.Persona, QStringLiteral("Natural"), QStringLiteral("Juridica"));
    ElegirPorTexto(Option1, f.TipoDocumento, QStringLiteral("Cedula"), QStringLiteral("Nit"));
    ElegirPorTexto(Option3, f.Regimen, QStringLiteral("Comun"), QStringLiteral("Simplificado"));
    const QString textos[] = {f.Representante, f.Direccion, f.Ciudad, f.Telefono1, f.Telefono2, f.Mail, f.TipoSangre};
    // Box i takes entry i - 2, so the representative goes to box 2 and the blood type to box 8.
    // Reordering the array would move data to the wrong boxes.
    for (int i = 2; i <= 8; ++i) Escribir(i, textos[i - 2]);
    Escribir(12, f.Comentarios);
    Escribir(9, TextoFecha(f.Fnacimiento));
    Escribir(10, TextoFecha(f.FIngreso));
    Escribir(11, TextoFecha(f.FRetiro));
    // While a record is being edited its name and document stay locked; LimpiarTercero unlocks
    // them.
    Txt1[0]->setEnabled(false);
    Txt1[1]->setEnabled(false);
    // These two values make the next Grabar update this row instead of adding one, so they are set
    // together.
    EstadoTercero = QStringLiteral("Edicion");
    IdTerceroCargado = f.IdTercero;
    // Writing the city above can start a municipality search, so the list is emptied again at the
    // end.
    VaciarLista(2);
}

void FrmTercero::GrabarTercero() { LimiteErrores::Ejecutar(kPantallaFrmTercero, "GrabarTercero", [this] { Grabar(); }); }

// Checks the form, then the user's right, then writes. True means the record was stored and the
// form cleared; each refusal returns false and leaves the form open, which Cmd_Click uses to
// decide whether to close.
bool FrmTercero::Grabar() {
    const QString titulo = PrimeraConfiguracion().NombreEstablecimiento;
    // Returns false so that a check can show its message and leave in a single statement.
    auto avisar = [&](const QString& m) {
        ModuleMsg::MsgCaja(m, IconoMensaje::Ninguno, BotonesMensaje::Aceptar, titulo);
        return false;
    };
    const QString ciudad = Txt1[4]->text();
    // What was typed stays in the boxes after a refusal, so the user can complete it.
    if (Check6->isChecked() && (ciudad.isEmpty() || ciudad == QLatin1String(kNoDefinido)))
        return avisar(QStringLiteral("Si el tercero Tiene Sucursales y Agencias se requiere la Ciudad "));
    if (Txt1[0]->text().isEmpty() || Txt1[1]->text().isEmpty())
        return avisar(QStringLiteral("Los Campos de Nombre y Documento son indispensables "));
    static const char* fechas[3] = {"Fecha de Nacimiento", "Fecha de Ingreso", "Fecha de Retiro"};
    QDate fecha[3];
    for (int k = 0; k < 3; ++k) {
        bool valida = false;
        // Dates and their names run in step: k = 1 reads box 10 and reports it as Fecha de
        // Ingreso. The first invalid date stops the save.
        fecha[k] = LeerFecha(Txt1[9 + k]->text(), &valida);
        if (!valida) return avisar(QStringLiteral("La %1 no es una fecha dd/mm/aa").arg(QString::fromLatin1(fechas[k])));
    }
    // LimpiarTercero leaves the state empty and CargarTercero sets it, so an empty state means a
    // new record. It also selects which rights are demanded.
    const bool nuevo = EstadoTercero.isEmpty();
    // The right is checked when the row is written, whatever road led here.
    if (nuevo ? !DerechosPantalla::Exigir({"Registrar Terceros", "Registrar Contabilidad"})
              : !DerechosPantalla::Exigir({"Modificar Terceros", "Modificar Contabilidad"}))
        return false;
    if (Txt1[8]->text() == QLatin1String(kNoDefinido)) Escribir(8, QStringLiteral("Nd"));
    for (int i : {2, 3, 4, 5, 6, 7, 12})
        if (Txt1[i]->text().isEmpty()) Escribir(i, QString::fromLatin1(kNoDefinido));
    if (Txt1[8]->text().isEmpty()) Escribir(8, QStringLiteral("??"));
    DAO_Terceros::FichaRegistro f;
    // Id 0 marks a new row; otherwise the id kept by CargarTercero names the row to change.
    f.IdTercero = nuevo ? 0 : IdTerceroCargado;
    f.Nombre = Txt1[0]->text();
    f.IdDocumento = Txt1[1]->text();
    f.Representante = Txt1[2]->text();
    f.Direccion = Txt1[3]->text();
    f.Ciudad = Txt1[4]->text();
    f.Telefono1 = Txt1[5]->text();
    f.Telefono2 = Txt1[6]->text();
    f.Mail = Txt1[7]->text();
    f.TipoSangre = Txt1[8]->text();
    f.Comentarios = Txt1[12]->text();
    // Only the first button of each pair is asked, so a pair with neither checked is stored with
    // its second text: Nit, Juridica or Simplificado.
    f.TipoDocumento = Option1[0]->isChecked() ? QStringLiteral("Cedula") : QStringLiteral("Nit");
    f.Persona = Option2[0]->isChecked() ? QStringLiteral("Natural") : QStringLiteral("Juridica");
    f.Regimen = Option3[0]->isChecked() ? QStringLiteral("Comun") : QStringLiteral("Simplificado");
    f.Proveedor = Chk1->isChecked();
    f.Cliente = Chk2->isChecked();
    f.Empleado = Chk3->isChecked();
    f.Socio = Chk4->isChecked();
    f.Otro = Chk5->isChecked();
    f.GranContribuyente = Check4->isChecked();
    f.Autorretenedor = Check5->isChecked();
    f.SyA = Check6->isChecked();
    f.Fnacimiento = fecha[0];
    f.FIngreso = fecha[1];
    f.FRetiro = fecha[2];
    QString problema;
    // A result of 0 means nothing was accepted, and problema carries the reason. The form is
    // cleared only after a successful write, so the user can correct and try again.
    if (dao_.GuardarFicha(f, &problema) == 0) return avisar(problema);
    LimpiarTercero();
    return true;
}

// Returns the form to a blank new record without touching the database. The second button of each
// pair is the default, and the dates get their empty text, not a blank, as at construction.
void FrmTercero::LimpiarTercero() {
    for (int i : {1, 0, 2}) Escribir(i, {});
    Elegir(Option1, 1);
    Elegir(Option2, 1);
    Elegir(Option3, 1);
    for (auto* c : {Chk1, Chk2, Chk3, Chk4, Chk5, Check4, Check5, Check6}) c->setChecked(false);
    for (int i = 3; i <= 8; ++i) Escribir(i, {});
    for (int i = 9; i <= 11; ++i) Escribir(i, QString::fromLatin1(kFechaVacia));
    Escribir(12, {});
    Txt1[0]->setEnabled(true);
    Txt1[1]->setEnabled(true);
    // Without this reset the next save would go to the record edited before.
    EstadoTercero.clear();
    IdTerceroCargado = 0;
}

// Buttons 0 and 1 save, 2 and 3 discard what is on the form, and 1 and 2 also close it. Borrar
// refers to the form: no stored row is deleted.
void FrmTercero::Cmd_Click(int index) {
    IndiceCampo = index;
    LimiteErrores::Ejecutar(kPantallaFrmTercero, "Cmd_Click", [&] {
        bool salir = false;
        switch (index) {
        case 0: Grabar(); break;
        // A refused save keeps the register in view with what was typed.
        case 1: salir = Grabar(); break;
        case 2:
            LimpiarTercero();
            salir = true;
            break;
        case 3: LimpiarTercero(); break;
        default: break;
        }
        // Closing stays inside the guarded block, so an error thrown while saving skips it and the
        // register remains open.
        if (salir) {
            hide();
            emit HabilitarSecciones();
        }
    });
}
