/*
 * Builds the three discount tabs: a permanent discount, a happy hour and the agreements. The logic
 * object holds the values, and the widgets are redrawn from it after a change. Plain boxes are
 * copied to the logic by Leer, while grid cells are written to it as they are edited. A happy hour
 * change therefore reads the boxes before it redraws, or the redraw would wipe what was just
 * typed. Each grid shares its floating editors among its cells, so the grid's current row and
 * column tell where a value belongs.
 */
#include "PestanaDescuentos.h"
#include "base/ErrorAviso.h"
#include "base/modTabla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pestanas {

PestanaDescuentos::PestanaDescuentos(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* v = new QVBoxLayout(this);
    sstabDescuentos = new QTabWidget(this);
    sstabDescuentos->setObjectName(QStringLiteral("sstabDescuentos"));
    v->addWidget(sstabDescuentos);
    // The tabs are built here in full, since Mostrar, Leer and OcultarEditores use their widgets
    // without a null check.
    sstabDescuentos->addTab(Permanente(), QStringLiteral("Descuento Permanente"));
    sstabDescuentos->addTab(HoraFeliz(), QStringLiteral("Hora Fefiz"));
    sstabDescuentos->addTab(Convenios(), QStringLiteral("Convenios"));
}

QWidget* PestanaDescuentos::Permanente() {
    auto* perm = new QWidget(sstabDescuentos);
    auto* rp = new QGridLayout(perm);
    static const Configuracion::Interruptor descuento{"Descuento", "chkDescuento", "Activar Descuento Permanentemente",
                                                      Configuracion::Forma::Aplica};
    rp->addWidget(marco_.Casilla(descuento, perm), 0, 0, 1, 3);
    rp->addWidget(Rotulo(QStringLiteral("Porcentaje tope de Descuentos"), perm), 1, 0);
    TextValorDescuento = marco_.Caja(QStringLiteral("TextValorDescuento"), perm, true);
    rp->addWidget(TextValorDescuento, 1, 1);
    rp->addWidget(Rotulo(QStringLiteral("%"), perm), 1, 2);
    // The empty row 2 and column 3 take the spare space, which keeps the fields together in the
    // top left corner.
    rp->setRowStretch(2, 1);
    rp->setColumnStretch(3, 1);
    return perm;
}

QWidget* PestanaDescuentos::HoraFeliz() {
    auto* hf = new QWidget(sstabDescuentos);
    auto* rh = new QGridLayout(hf);
    // The order matters: the connections made last need the boxes and grids that the two calls
    // before them create.
    CajasHoraFeliz(hf, rh);
    GrillasHoraFeliz(hf, rh);
    ConectarHoraFeliz();
    return hf;
}

void PestanaDescuentos::CajasHoraFeliz(QWidget* hf, QGridLayout* rh) {
    const QString ayuda = QStringLiteral("Hora de 24 donde Las 00 son las 12 de la noche");
    TxtDesde = marco_.Caja(QStringLiteral("TxtDesde"), hf);
    TxtHasta = marco_.Caja(QStringLiteral("TxtHasta"), hf);
    TxtHFDcto = marco_.Caja(QStringLiteral("TxtHFDcto"), hf);
    for (QLineEdit* e : {TxtDesde, TxtHasta, TxtHFDcto}) {
        // Whole hours and a percentage: a tap opens the number pad.
        e->setProperty("tactil", QStringLiteral("pad"));
        // textEdited comes only from the user's typing, so neither the clear below nor a value set
        // by the program runs this check again. An empty answer from the check means the text is
        // accepted.
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
            const QString problema = LogicaConfiguracion::ProblemaHoraFeliz(t);
            if (problema.isEmpty()) return;
            // Refused, the box is emptied and the refusal shown by the dialog's boundary.
            marco_.Accion(e->objectName() + QStringLiteral("_Change"), [&] {
                // The box must be emptied before the throw, because nothing after the throw runs.
                e->clear();
                throw ErrorAviso(problema, IconoMensaje::Ninguno);
            });
        });
    }
    TxtDesde->setToolTip(ayuda);
    TxtHasta->setToolTip(ayuda);
    for (QLineEdit* e : {TxtDesde, TxtHasta, TxtHFDcto}) e->setMaximumWidth(80);
    rh->addWidget(Rotulo(QStringLiteral("Desde las"), hf), 0, 0);
    rh->addWidget(TxtDesde, 0, 1);
    rh->addWidget(Rotulo(QStringLiteral("Horas"), hf), 0, 2);
    rh->addWidget(Rotulo(QStringLiteral("Hasta las"), hf), 1, 0);
    rh->addWidget(TxtHasta, 1, 1);
    rh->addWidget(Rotulo(QStringLiteral("Horas"), hf), 1, 2);
    rh->addWidget(Rotulo(QStringLiteral("Descuento a Aplicar"), hf), 2, 0);
    rh->addWidget(TxtHFDcto, 2, 1);
    rh->addWidget(Rotulo(QStringLiteral("%"), hf), 2, 2);
    TxtDetalleHoraFeliz = new QPlainTextEdit(hf);
    TxtDetalleHoraFeliz->setObjectName(QStringLiteral("TxtDetalleHoraFeliz"));
    TxtDetalleHoraFeliz->setMaximumHeight(90);
    rh->addWidget(TxtDetalleHoraFeliz, 3, 0, 1, 3);
    LblCon = Rotulo(QStringLiteral("Caracteres 0"), hf);
    LblCon->setObjectName(QStringLiteral("LblCon"));
    rh->addWidget(LblCon, 4, 0, 1, 3);
    chkHoraFeliz = marco_.Boton(QStringLiteral("chkHoraFeliz"), QStringLiteral("Habilitar Hora Feliz"), hf);
    rh->addWidget(chkHoraFeliz, 5, 0, 1, 3);
    LblAy = new QLabel(QStringLiteral("Escriba la Hora en formato de 24 teniendo en cuenta que las 24 son las 12 de la noche.  "
                                      "La 01 la 1 de la mañana y las 13 la 1 de la tarde."),
                       hf);
    LblAy->setObjectName(QStringLiteral("LblAy"));
    LblAy->setWordWrap(true);
    LblAy->setStyleSheet(QStringLiteral("background: #ffffc0;"));
    LblAy->setMinimumHeight(80);
    // The help text stays hidden until one of the two hour boxes is edited; ConectarHoraFeliz
    // shows and hides it.
    LblAy->hide();
    rh->addWidget(LblAy, 6, 0, 1, 3);
    rh->setRowStretch(7, 1);
}

void PestanaDescuentos::GrillasHoraFeliz(QWidget* hf, QGridLayout* rh) {
    auto* stb = new QTabWidget(hf);
    stb->setObjectName(QStringLiteral("stbDescuentos"));
    msgHoraFelizDiaSemana = marco_.Grilla(QStringLiteral("msgHoraFelizDiaSemana"), EncabezadosHorario(), stb);
    msgHoraFelizCategorias =
        marco_.Grilla(QStringLiteral("msgHoraFelizCategorias"), {QStringLiteral("Categoria"), QStringLiteral("Aplica")}, stb);
    stb->addTab(msgHoraFelizDiaSemana, QStringLiteral("Día de la semana"));
    stb->addTab(msgHoraFelizCategorias, QStringLiteral("Categoria Productos"));
    // The tabs take column 3 across rows 0 to 7, beside the form in columns 0 to 2. Row 7 is the
    // stretch row set in CajasHoraFeliz, so adding a form row means moving both the stretch and
    // this span.
    rh->addWidget(stb, 0, 3, 8, 1);
    rh->setColumnStretch(3, 1);
    // One list serves both hour columns; the handler of its activated signal tells them apart by
    // the current column.
    cboHoraFeliz = NuevoComboCelda(msgHoraFelizDiaSemana, QStringLiteral("cboHoraFeliz"), Configuracion::Horas());
    auto* editorHf = NuevoEditor(msgHoraFelizDiaSemana, QStringLiteral("txtHoraFelizTabla"));
    txtHoraFelizTabla = editorHf;
    // The percent reaches the logic only here, on Enter, unlike the agreement editor, which stores
    // at each keystroke. The redraw then shows what the logic kept, which need not be what was
    // typed.
    editorHf->alEnter = [this] {
        marco_.Accion(QStringLiteral("txtHoraFelizTabla_KeyPress"), [this] {
            marco_.LeerValores();
            logica_.PonerDescuentoHoraFeliz(msgHoraFelizDiaSemana->currentRow(), txtHoraFelizTabla->text());
            txtHoraFelizTabla->hide();
            MostrarHoraFeliz();
        });
    };
}

void PestanaDescuentos::ConectarHoraFeliz() {
    connect(msgHoraFelizDiaSemana, &QTableWidget::cellClicked, this, [this](int f, int c) {
        marco_.Accion(QStringLiteral("msgHoraFelizDiaSemana_Click"), [this, f, c] {
            // Both editors are hidden first, so one left open on another cell does not stay beside
            // the new one.
            cboHoraFeliz->hide();
            txtHoraFelizTabla->hide();
            // Column 3 is the percent and takes free text, columns 1 and 2 are hours and take the
            // list, and column 0 is the day name and opens nothing.
            if (c == 3) modTabla::EditarCeldaTexto(msgHoraFelizDiaSemana, txtHoraFelizTabla, f, c);
            else if (c > 0) modTabla::EditarCeldaCombo(msgHoraFelizDiaSemana, cboHoraFeliz, f, c);
        });
    });
    // activated is sent for a choice made by the user, even when the same hour is picked again,
    // and not when the program sets the list.
    connect(cboHoraFeliz, &QComboBox::activated, this, [this](int) {
        // The cell is read before the list hides, which hands the focus on to the next column.
        // Refused, the list goes away and the grid keeps the hour the settings hold.
        const int f = msgHoraFelizDiaSemana->currentRow(), c = msgHoraFelizDiaSemana->currentColumn();
        cboHoraFeliz->hide();
        marco_.Accion(QStringLiteral("cboHoraFeliz_Click"), [this, f, c] {
            // The panel is shown again from the settings: what the boxes hold is read first.
            marco_.LeerValores();
            if (f >= 0 && f < 7)
                (c == 1 ? logica_.horarioHoraFeliz[f].Desde : logica_.horarioHoraFeliz[f].Hasta) = cboHoraFeliz->currentText();
            MostrarHoraFeliz();
        });
    });
    connect(msgHoraFelizCategorias, &QTableWidget::cellClicked, this, [this](int f, int) {
        marco_.Accion(QStringLiteral("msgHoraFelizCategorias_Click"), [this, f] {
            // The row is used as an index into the categories, so it is checked against their
            // present count before the flag is flipped.
            if (f < 0 || f >= static_cast<int>(logica_.categoriasHoraFeliz.size())) return;
            marco_.LeerValores();
            logica_.categoriasHoraFeliz[f].Aplica = !logica_.categoriasHoraFeliz[f].Aplica;
            MostrarHoraFeliz();
        });
    });
    connect(chkHoraFeliz, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("chkHoraFeliz_Click"), [this] {
            // The typed hours, percent and detail text must be in the logic before the switch is
            // handled, as the redraw below fills the boxes from it.
            marco_.LeerValores();
            logica_.ClickHoraFeliz();
            MostrarHoraFeliz();
        });
    });
    // The switch stays in reach whatever is typed: hours and percent come first, then the switch.
    connect(TxtDetalleHoraFeliz, &QPlainTextEdit::textChanged, this, [this] {
        // Blanks at both ends are not counted: two spaces, "hola" and one more space give 4.
        // MostrarHoraFeliz trims in the same way, so the two counts agree.
        LblCon->setText(QStringLiteral("Caracteres %1").arg(TxtDetalleHoraFeliz->toPlainText().trimmed().size()));
    });
    // The two hours may be typed in either order: a window may also run past midnight, so no
    // error covers the pad while typing.
    for (QLineEdit* e : {TxtDesde, TxtHasta}) {
        // editingFinished comes on Enter or when the box loses focus, so the help goes away once
        // the user leaves the hour.
        connect(e, &QLineEdit::editingFinished, this, [this] { LblAy->hide(); });
        connect(e, &QLineEdit::textEdited, this, [this] { LblAy->show(); });
    }
}

QWidget* PestanaDescuentos::Convenios() {
    auto* conv = new QWidget(sstabDescuentos);
    auto* rc = new QGridLayout(conv);
    msgDtoConvenioNombres = new QListWidget(conv);
    msgDtoConvenioNombres->setObjectName(QStringLiteral("msgDtoConvenioNombres"));
    msgDtoConvenioNombres->setMaximumWidth(260);
    rc->addWidget(msgDtoConvenioNombres, 0, 0);
    auto* bc = new QVBoxLayout;
    QPushButton* modificar = marco_.Boton(QStringLiteral("cmdDtoConvenioModificar"), QStringLiteral("Modificar"), conv);
    QPushButton* eliminar = marco_.Boton(QStringLiteral("cmdDtoConvenioEliminar"), QStringLiteral("Eliminar"), conv);
    QPushButton* sumar = marco_.Boton(QStringLiteral("cmdDtoConvenioSumar"), QStringLiteral("Agregar Nuevo"), conv);
    for (QPushButton* b : {modificar, eliminar, sumar}) bc->addWidget(b);
    bc->addStretch();
    rc->addLayout(bc, 0, 1);
    auto* sst = new QTabWidget(conv);
    sst->setObjectName(QStringLiteral("sstDescuentoConvenio"));
    msgDtoConvenioDia = marco_.Grilla(QStringLiteral("msgDtoConvenioDia"), EncabezadosHorario(), sst);
    msgDtoConvenioCategorias =
        marco_.Grilla(QStringLiteral("msgDtoConvenioCategorias"), {QStringLiteral("Categoria"), QStringLiteral("Aplica")}, sst);
    sst->addTab(msgDtoConvenioDia, QStringLiteral("Día de la Semana"));
    sst->addTab(msgDtoConvenioCategorias, QStringLiteral("Categorias de Productos"));
    rc->addWidget(sst, 0, 2);
    rc->setColumnStretch(2, 1);
    cboDtoConvenio = NuevoComboCelda(msgDtoConvenioDia, QStringLiteral("cboDtoConvenio"), Configuracion::Horas());
    auto* editorConv = NuevoEditor(msgDtoConvenioDia, QStringLiteral("txtDtoConvenio"));
    editorConv->setPlaceholderText(QStringLiteral("Dto %"));
    txtDtoConvenio = editorConv;
    // Enter only closes the editor, since ConectarConvenios has already stored the percent while
    // it was typed.
    editorConv->alEnter = [this] { txtDtoConvenio->hide(); };
    // The three buttons are not kept as members, so they are handed over for their clicks to be
    // connected.
    ConectarConvenios(modificar, eliminar, sumar);
    return conv;
}

void PestanaDescuentos::ConectarConvenios(QPushButton* modificar, QPushButton* eliminar, QPushButton* sumar) {
    connect(txtDtoConvenio, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The row is taken once, before the action, so that the store and the correction after it
        // speak of the same day.
        const int f = msgDtoConvenioDia->currentRow();
        marco_.Accion(QStringLiteral("txtDtoConvenio_Change"), [&] {
            QString digitos;
            for (QChar ch : t)
                if (ch.isDigit()) digitos += ch;
            // Only digits are kept: "1a5" becomes "15". setText does not send textEdited, so the
            // correction does not call this handler again. It is skipped when nothing was dropped,
            // which leaves the cursor where the user has it.
            if (digitos != t) txtDtoConvenio->setText(digitos);
            if (f >= 0 && f < 7) logica_.horarioConvenio[f].Descuento = digitos;
            // Just this cell is refreshed, because a full redraw is not needed while the editor is
            // still open.
            Celda(msgDtoConvenioDia, f, 3, digitos);
        });
        // Refused, the box shows the day's percent as the settings hold it.
        if (f >= 0 && f < 7) FijarTexto(txtDtoConvenio, logica_.horarioConvenio[f].Descuento);
    });
    connect(msgDtoConvenioDia, &QTableWidget::cellClicked, this, [this](int f, int c) {
        marco_.Accion(QStringLiteral("msgDtoConvenioDia_Click"), [this, f, c] {
            cboDtoConvenio->hide();
            txtDtoConvenio->hide();
            // The columns mean the same as in the happy hour grid: 3 is the percent, 1 and 2 are
            // the hours, and 0 is not editable.
            if (c == 3) modTabla::EditarCeldaTexto(msgDtoConvenioDia, txtDtoConvenio, f, c);
            else if (c > 0) modTabla::EditarCeldaCombo(msgDtoConvenioDia, cboDtoConvenio, f, c);
        });
    });
    connect(cboDtoConvenio, &QComboBox::activated, this, [this](int) {
        // The cell is read before the list hides, which hands the focus on to the next column.
        // Refused, the list goes away and the grid keeps the hour the settings hold.
        const int f = msgDtoConvenioDia->currentRow(), c = msgDtoConvenioDia->currentColumn();
        cboDtoConvenio->hide();
        marco_.Accion(QStringLiteral("cboDtoConvenio_Click"), [this, f, c] {
            if (f >= 0 && f < 7)
                (c == 1 ? logica_.horarioConvenio[f].Desde : logica_.horarioConvenio[f].Hasta) = cboDtoConvenio->currentText();
            // No boxes need reading first here, because MostrarConvenio touches only the agreement
            // list and its two grids, not the fields that Leer collects.
            MostrarConvenio();
        });
    });
    connect(msgDtoConvenioCategorias, &QTableWidget::cellClicked, this, [this](int f, int) {
        marco_.Accion(QStringLiteral("msgDtoConvenioCategorias_Click"), [this, f] {
            if (f < 0 || f >= static_cast<int>(logica_.categoriasConvenio.size())) return;
            // The click changes the flag in the logic, and the mark in the grid follows from the
            // redraw. A click on either column of the row does the same.
            logica_.categoriasConvenio[f].Aplica = !logica_.categoriasConvenio[f].Aplica;
            MostrarConvenio();
        });
    });
    connect(msgDtoConvenioNombres, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        marco_.Accion(QStringLiteral("msgDtoConvenioNombres_Click"), [&] {
            // The name is read from the item before the redraw, which may clear the list and
            // delete the item. It must not be used after MostrarConvenio.
            logica_.CargarDtoConvenio(it->text());
            MostrarConvenio();
        });
    });
    const auto seleccionado = [this] {
        QListWidgetItem* it = msgDtoConvenioNombres->currentItem();
        // A list can have a current item that is not selected, so both are tested. With nothing
        // selected the result is an empty name, and the logic is still called with it.
        return it && it->isSelected() ? it->text() : QString();
    };
    connect(sumar, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("cmdDtoConvenioSumar_Click"), [this] {
            logica_.AgregarConvenio();
            MostrarConvenio();
        });
    });
    // The helper is copied into the handler because it is a local that ends with this method; it
    // holds just the page pointer. It is called at the click, so it gives the selection of that
    // moment.
    connect(modificar, &QPushButton::clicked, this, [this, seleccionado] {
        marco_.Accion(QStringLiteral("cmdDtoConvenioModificar_Click"), [&] {
            logica_.ModificarConvenio(seleccionado());
            MostrarConvenio();
        });
    });
    connect(eliminar, &QPushButton::clicked, this, [this, seleccionado] {
        marco_.Accion(QStringLiteral("cmdDtoConvenioEliminar_Click"), [&] {
            logica_.EliminarDtoConvenio(seleccionado());
            // The redraw rebuilds the list if the logic's names have changed, and refreshes both
            // grids from whatever schedule and categories the logic holds now.
            MostrarConvenio();
        });
    });
}

void PestanaDescuentos::Mostrar() {
    FijarTexto(TextValorDescuento, logica_.ValorDescuento);
    MostrarHoraFeliz();
    MostrarConvenio();
}

// Only the free boxes are collected. The grids are absent because their handlers have already
// written each accepted edit to the logic.
void PestanaDescuentos::Leer() {
    logica_.ValorDescuento = TextValorDescuento->text();
    logica_.HoraDesde = TxtDesde->text();
    logica_.HoraHasta = TxtHasta->text();
    logica_.HoraFelizDescuento = TxtHFDcto->text();
    logica_.DetalleHoraFeliz = TxtDetalleHoraFeliz->toPlainText();
}

void PestanaDescuentos::OcultarEditores() {
    // The list type is spelled out because the editors are of different widget classes, and a
    // plain brace list of them would not compile in this loop.
    for (QWidget* w : std::initializer_list<QWidget*>{cboHoraFeliz, txtHoraFelizTabla, cboDtoConvenio, txtDtoConvenio}) w->hide();
}

void PestanaDescuentos::MostrarHoraFeliz() {
    // The caption names what the next click will do, not the present state: while the happy hour
    // is on, the button offers to turn it off.
    chkHoraFeliz->setText(logica_.HoraFeliz ? QStringLiteral("Deshabilitar Hora Feliz") : QStringLiteral("Habilitar Hora Feliz"));
    FijarTexto(TxtDesde, logica_.HoraDesde);
    FijarTexto(TxtHasta, logica_.HoraHasta);
    FijarTexto(TxtHFDcto, logica_.HoraFelizDescuento);
    // The text is set only when it differs, since setPlainText moves the cursor to the start and
    // drops the undo history.
    if (TxtDetalleHoraFeliz->toPlainText() != logica_.DetalleHoraFeliz) TxtDetalleHoraFeliz->setPlainText(logica_.DetalleHoraFeliz);
    // The count is set here as well, because an unchanged text sends no textChanged signal to
    // refresh it.
    LblCon->setText(QStringLiteral("Caracteres %1").arg(logica_.DetalleHoraFeliz.trimmed().size()));
    auto* g = msgHoraFelizDiaSemana;
    // There is one row per weekday, and the row number is also the index into the schedule. The
    // column order here is the one the click handlers rely on: day, start, end, percent.
    g->setRowCount(7);
    for (int f = 0; f < 7; ++f) {
        Celda(g, f, 0, Configuracion::DiasSemana()[f]);
        Celda(g, f, 1, logica_.horarioHoraFeliz[f].Desde);
        Celda(g, f, 2, logica_.horarioHoraFeliz[f].Hasta);
        Celda(g, f, 3, logica_.horarioHoraFeliz[f].Descuento);
    }
    auto* c = msgHoraFelizCategorias;
    // Rows follow the categories in order, so the row of a click can be used directly as the index
    // into them.
    c->setRowCount(static_cast<int>(logica_.categoriasHoraFeliz.size()));
    for (int f = 0; f < c->rowCount(); ++f) {
        Celda(c, f, 0, logica_.categoriasHoraFeliz[static_cast<std::size_t>(f)].Categoria);
        Celda(c, f, 1, logica_.categoriasHoraFeliz[static_cast<std::size_t>(f)].Aplica ? QStringLiteral("X") : QString());
    }
    c->setColumnWidth(0, 220);
}

void PestanaDescuentos::MostrarConvenio() {
    QStringList mostrados;
    for (int i = 0; i < msgDtoConvenioNombres->count(); ++i) mostrados << msgDtoConvenioNombres->item(i)->text();
    // The list is rebuilt only when the names differ, because clearing it loses the selection that
    // Modificar and Eliminar depend on. Clicking a name leaves the names alone, so the choice
    // survives; adding one changes them, and the list starts again with nothing selected.
    if (QStringList(logica_.convenios) != mostrados) {
        msgDtoConvenioNombres->clear();
        msgDtoConvenioNombres->addItems(logica_.convenios);
    }
    auto* g = msgDtoConvenioDia;
    g->setRowCount(7);
    // The seven rows show the agreement schedule now held by the logic, so loading another
    // agreement replaces them all.
    for (int f = 0; f < 7; ++f) {
        Celda(g, f, 0, Configuracion::DiasSemana()[f]);
        Celda(g, f, 1, logica_.horarioConvenio[f].Desde);
        Celda(g, f, 2, logica_.horarioConvenio[f].Hasta);
        Celda(g, f, 3, logica_.horarioConvenio[f].Descuento);
    }
    auto* c = msgDtoConvenioCategorias;
    c->setRowCount(static_cast<int>(logica_.categoriasConvenio.size()));
    for (int f = 0; f < c->rowCount(); ++f) {
        Celda(c, f, 0, logica_.categoriasConvenio[static_cast<std::size_t>(f)].Categoria);
        // The mark is just a drawing of the flag: "X" when the category applies, an empty cell
        // when not. Nothing reads it back from the grid.
        Celda(c, f, 1, logica_.categoriasConvenio[static_cast<std::size_t>(f)].Aplica ? QStringLiteral("X") : QString());
    }
    c->setColumnWidth(0, 220);
}

} // namespace pestanas
