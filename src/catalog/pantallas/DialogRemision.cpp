// The remission screen: kind, number of the sender's remission, third party, lines grid with
// its two editors, and the buttons; every action goes through the error boundary.
#include "DialogRemision.h"

#include "catalog/DAO_Inventar.h"

#include "base/EstadoCompartido.h"
#include "base/LimiteErrores.h"
#include "base/ModuleUtilidades.h"
#include "base/CodigosTecla.h"
#include "controls/CajaNumero.h"
#include "controls/BtnGeneral.h"
#include "controls/Comun.h"
#include "controls/ControlPanelXP.h"
#include "controls/EncuadreVentana.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "parties/pantallas/DialogClienteFactura.h"
#include "session/DerechosPantalla.h"

#include <QComboBox>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
using controles::Px;
// Name of this screen, passed to the error boundary together with an action name, and used as the
// object name of the window.
const QString kPantallaDialogRemision = QStringLiteral("DialogRemision");
// Grid columns in drawing order. They are named for the creation grid; in the confirmation grid
// index 4, ColEliminar, holds the line's Estado instead.
enum ColCreacion { ColCodigo, ColNombre, ColCantidad, ColMedida, ColEliminar };
} // namespace

bool DialogRemision::PuedeAbrir() { return DerechosPantalla::Exigir({"Registrar Remisiones"}); }

DialogRemision::DialogRemision(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kPantallaDialogRemision);
    setWindowTitle(QStringLiteral("Remision o Recibo de Insumos y/o Productos"));
    controles::IconoPrincipal(this);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont f = Label2->font();
    f.setBold(true);
    Label2->setFont(f);

    auto* tipos = new QGroupBox(this);
    auto* lTipos = new QHBoxLayout(tipos);
    const char* nombres[2] = {"Remision", "Recibo"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(nombres[i]), tipos);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setMinimumHeight(44);
        lTipos->addWidget(Option1[i]);
        // The index is captured by value because the loop variable is gone when the click comes.
        // Only clicked is connected, which setChecked does not emit, so ReiniciarFormulario can
        // uncheck the options without running ElegirTipo.
        connect(Option1[i], &QRadioButton::clicked, this,
                LimiteErrores::Accion(kPantallaDialogRemision, QStringLiteral("Option1_Click"), [this, i] { ElegirTipo(i); }));
    }
    TextNRemision = new TextValidador(tipos);
    TextNRemision->setObjectName(QStringLiteral("TextNRemision"));
    TextNRemision->setCaption(QStringLiteral("Numero de Remision"));
    TextNRemision->setTipo(0);
    TextNRemision->setMinimumSize(Px(2400), 44);
    CajaNumero::Marcar(TextNRemision, LimitesCaptura::ClaseNumero::Conteo, LogicaRemision::kCampoNumeroRemision, true,
                       LimitesCaptura::kNumeroDocumentoMaximo);
    lTipos->addWidget(TextNRemision);
    // Other keys pass through untouched; Enter alone starts the search, since looking up after
    // each digit would search for half-typed numbers.
    connect(TextNRemision, &TextValidador::KeyPress, this, [this](int& tecla) {
        if (tecla == teclas::Enter) LimiteErrores::Ejecutar(kPantallaDialogRemision, QStringLiteral("TextNRemision_KeyPress"), [this] { BuscarPendientes(); });
    });

    FrameTerceros = new QGroupBox(QStringLiteral("Informacion Destino"), this);
    FrameTerceros->setObjectName(QStringLiteral("FrameTerceros"));
    auto* lTer = new QHBoxLayout(FrameTerceros);
    BtnCliente = new BtnGeneral(FrameTerceros);
    BtnCliente->setObjectName(QStringLiteral("BtnCliente"));
    BtnCliente->setTipo(4);
    BtnCliente->setCaption(QStringLiteral("Tercero"));
    BtnCliente->setFixedSize(Px(2400), 64);
    LabelCliente = new QLabel(FrameTerceros);
    LabelCliente->setObjectName(QStringLiteral("LabelCliente"));
    LblAgencia = new QLabel(FrameTerceros);
    LblAgencia->setObjectName(QStringLiteral("LblAgencia"));
    lTer->addWidget(BtnCliente);
    lTer->addWidget(LabelCliente, 1);
    lTer->addWidget(LblAgencia, 1);
    connect(BtnCliente, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaDialogRemision, QStringLiteral("BtnCliente_Click"), this, &DialogRemision::ElegirCliente));

    TablaRemisiones = new QTableWidget(this);
    TablaRemisiones->setObjectName(QStringLiteral("TablaRemisiones"));
    TablaRemisiones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablaRemisiones->setSelectionMode(QAbstractItemView::SingleSelection);
    TablaRemisiones->verticalHeader()->hide();
    connect(TablaRemisiones, &QTableWidget::cellClicked, this,
            LimiteErrores::Accion(kPantallaDialogRemision, QStringLiteral("TablaRemisiones_Click"), this, &DialogRemision::ClickTabla));

    // Both editors are children of the viewport because visualItemRect answers in viewport
    // coordinates: UbicarNombre and UbicarCantidad can then use the cell's rectangle as the
    // editor's geometry without converting it.
    TextNombre = new TextSearch(TablaRemisiones->viewport());
    TextNombre->setObjectName(QStringLiteral("TextNombre"));
    TextNombre->hide();
    connect(TextNombre, &TextSearch::SelectOption, this,
            LimiteErrores::Accion(kPantallaDialogRemision, QStringLiteral("TextNombre_SelectOption"), this, &DialogRemision::ElegirInsumo));
    TextCantidad = new QLineEdit(TablaRemisiones->viewport());
    TextCantidad->setObjectName(QStringLiteral("TextCantidad"));
    // A quantity: a tap opens the number pad, never the letter keyboard.
    CajaNumero::Marcar(TextCantidad, LimitesCaptura::ClaseNumero::Cantidad, QStringLiteral("Cantidad"), true);
    TextCantidad->hide();
    // Digits and one decimal comma; a typed "." becomes ",".
    connect(TextCantidad, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Rebuilds the text character by character, keeping digits and the first comma only. For
        // example "1.5.2" becomes "1,52": the first point turns into the comma, the second is
        // dropped because coma is already set.
        QString limpio;
        bool coma = false;
        for (QChar ch : t) {
            if (ch == u'.') ch = u',';
            if (ch.isDigit() || (ch == u',' && !coma)) limpio += ch;
            if (ch == u',') coma = true;
        }
        // setText emits textChanged but not textEdited, so this correction does not enter the
        // handler again. It is skipped when nothing changed, because setText would move the cursor
        // to the end.
        if (limpio != t) TextCantidad->setText(limpio);
        // The cell is only a preview while typing: logica_.Lineas is not touched until
        // TerminarCantidad or Registrar passes the text to PonerCantidad. A text that LeerCantidad
        // refuses shows as "0" in the cell, while the editor keeps what was typed.
        const int fila = TablaRemisiones->currentRow();
        if (fila >= 1 && TablaRemisiones->currentColumn() == ColCantidad && fila - 1 < static_cast<int>(logica_.Lineas.size()))
            if (auto* it = TablaRemisiones->item(fila, ColCantidad))
                it->setText(LogicaRemision::LeerCantidad(limpio) ? limpio : QStringLiteral("0"));
    });
    connect(TextCantidad, &QLineEdit::returnPressed, this,
            LimiteErrores::Accion(kPantallaDialogRemision, QStringLiteral("TextCantidad_KeyPress"), this, &DialogRemision::TerminarCantidad));

    FrameEnviaTerceros = new ControlPanelXP(this);
    FrameEnviaTerceros->setObjectName(QStringLiteral("FrameEnviaTerceros"));
    FrameEnviaTerceros->setCaption(QStringLiteral("Remitentes"));
    auto* lEnv = new QHBoxLayout(FrameEnviaTerceros);
    lEnv->setContentsMargins(8, 28, 8, 8);
    ComboRecibos = new QComboBox(FrameEnviaTerceros);
    ComboRecibos->setObjectName(QStringLiteral("ComboRecibos"));
    ComboRecibos->setMinimumHeight(40);
    BtnAceptar = new BtnGeneral(FrameEnviaTerceros);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setTipo(4);
    BtnAceptar->setCaption(QStringLiteral("Aceptar"));
    BtnAceptar->setFixedSize(Px(1500), 56);
    lEnv->addWidget(ComboRecibos, 1);
    lEnv->addWidget(BtnAceptar);
    FrameEnviaTerceros->hide();
    connect(BtnAceptar, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaDialogRemision, QStringLiteral("BtnAceptar_Click"), this, &DialogRemision::AceptarRemitente));

    // Creates a button and stores it in the member received by reference, so the pointer is set by
    // the call itself. An empty caption is not passed on to setCaption.
    auto boton = [this](BtnGeneral*& b, const char* nombre, int tipo, const QString& caption) {
        b = new BtnGeneral(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setTipo(tipo);
        if (!caption.isEmpty()) b->setCaption(caption);
        b->setFixedSize(Px(1800), 60);
    };
    boton(BtnRegistrar, "BtnRegistrar", 1, {});
    boton(BtnImprimir, "BtnImprimir", 5, {});
    boton(BtnNuevaRemision, "BtnNuevaRemision", 6, QStringLiteral("Nueva remision"));
    boton(ButtonSalir, "ButtonSalir", 3, {});
    // Connected without the error boundary's wrapper because Registrar calls the boundary itself
    // around the write, and must go on afterwards to enable the controls and act on the result.
    connect(BtnRegistrar, &BtnGeneral::Click, this, &DialogRemision::Registrar);
    connect(BtnImprimir, &BtnGeneral::Click, this, LimiteErrores::Accion(kPantallaDialogRemision, QStringLiteral("BtnImprimir_Click"), this, &DialogRemision::Imprimir));
    connect(BtnNuevaRemision, &BtnGeneral::Click, this,
            LimiteErrores::Accion(kPantallaDialogRemision, QStringLiteral("BtnNuevaRemision_Click"), this, &DialogRemision::NuevaRemision));
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);

    auto* botones = new QHBoxLayout;
    botones->addWidget(BtnNuevaRemision);
    botones->addStretch(1);
    botones->addWidget(BtnRegistrar);
    botones->addWidget(BtnImprimir);
    botones->addWidget(ButtonSalir);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(Label2);
    principal->addWidget(tipos);
    principal->addWidget(FrameTerceros);
    principal->addWidget(FrameEnviaTerceros);
    principal->addWidget(TablaRemisiones, 1);
    principal->addLayout(botones);

    // Runs last, once all widgets exist, because the reset touches the editors, labels, options,
    // grid and heading.
    LimiteErrores::Ejecutar(kPantallaDialogRemision, QStringLiteral("Form_Load"), [this] { ReiniciarFormulario(); });
    controles::EncuadrarEnPantalla(this, QSize(Px(11000), Px(9000)));
}

void DialogRemision::showEvent(QShowEvent* e) {
    // The heading is built again at each showing, since the establishment's name and number come
    // from the shared state and may have changed while the window was hidden.
    MostrarEncabezado();
    QWidget::showEvent(e);
}

// Name and identification number on two lines, plus a third with the kind of document when an
// option is checked. After a reset neither is, so only two lines remain.
void DialogRemision::MostrarEncabezado() {
    const auto& e = Estado();
    QString t = e.NombreEstablecimiento + u'\n' + e.NumeroIdentificacion;
    if (Option1[0]->isChecked()) t += QStringLiteral("\nRemision de Insumos y/o Productos ");
    else if (Option1[1]->isChecked()) t += QStringLiteral("\nRecibo de Insumos y/o Productos ");
    Label2->setText(t);
}

// Resets the logic first and then copies its state to the widgets; the labels, the table and its
// visibility are read from logica_, so the reverse order would show the old document.
void DialogRemision::ReiniciarFormulario() {
    logica_.ReiniciarFormulario();
    TextNombre->hide();
    // Every presentation of an item, not only the root ones: the typed text is a bound value.
    TextNombre->CargarConsulta(DAO_Inventar().getNombresInsumosSql(0, false));
    TextNombre->setColumnaFiltro(0);
    TextNombre->setColumnaFiltro(1);
    TextNombre->setColWidth(0, 1000);
    TextNombre->setColWidth(1, 4500);
    for (int c = 2; c <= 5; ++c) TextNombre->setColWidth(c, 0);
    TextNombre->setNumeroResultados(8);
    TextCantidad->hide();
    BtnRegistrar->setEnabledBoton(true);
    LabelCliente->setText(logica_.TextoCliente());
    LblAgencia->setText(logica_.TextoAgencia());
    for (QRadioButton* o : Option1) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for a moment. Without this the last kind chosen would stay marked while the logic
        // has none.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // Hidden but not cleared: the typed number stays in the box, and Imprimir still reads it from
    // there.
    TextNRemision->hide();
    FrameEnviaTerceros->hide();
    MostrarTabla();
    MostrarEncabezado();
}

void DialogRemision::CargarTablaCreacion() {
    logica_.CargarTablaCreacion();
    MostrarTabla();
}

void DialogRemision::CargarTablaModificacion() {
    logica_.CargarTablaModificacion();
    MostrarTabla();
}

// Redraws the whole grid from logica_.Lineas, which is the one source of the data. The handlers
// change the logic first and then call this; anything written only in a cell is lost here.
void DialogRemision::MostrarTabla() {
    const bool modificacion = logica_.ModoTabla == QLatin1String("Modificacion");
    // clear() deletes the items and also drops the current cell. Handlers that need the row must
    // read it before a redraw, and item pointers must not be kept across one.
    TablaRemisiones->clear();
    if (modificacion) {
        TablaRemisiones->setColumnCount(6);
        TablaRemisiones->setHorizontalHeaderLabels({"Codigo", "Nombre", "Cantidad", "Medida", "Confirmado", ""});
    } else {
        TablaRemisiones->setColumnCount(5);
        TablaRemisiones->setHorizontalHeaderLabels({"Codigo", "Nombre", "Cantidad", "Medida", "Eliminar"});
    }
    const int anchos[6] = {2000, 3500, 1500, 1500, modificacion ? 1300 : 1000, 0};
    // The loop stops at the real column count, so the sixth width is used only by the confirmation
    // grid.
    for (int c = 0; c < TablaRemisiones->columnCount(); ++c) TablaRemisiones->setColumnWidth(c, Px(anchos[c]));
    if (modificacion) TablaRemisiones->setColumnHidden(5, true);
    else TablaRemisiones->setColumnHidden(5, false);
    // Row 0 of the grid is its header: the data rows are the logic's lines.
    const auto& l = logica_.Lineas;
    // One row more than there are lines: with three lines the grid has rows 0 to 3, and line i is
    // at row i + 1. Row 0 receives no items, so item(0, c) is null.
    TablaRemisiones->setRowCount(static_cast<int>(l.size()) + 1);
    TablaRemisiones->setRowHidden(0, true);
    for (int i = 0; i < static_cast<int>(l.size()); ++i) {
        // Cells in column order for both grids. The creation grid has five columns and so never
        // reaches the Id; in the confirmation grid an Id of 0 gives an empty cell.
        const QStringList celdas = {l[i].Codigo, l[i].Nombre, l[i].Cantidad, l[i].Medida, l[i].Estado,
                                    l[i].Id ? QString::number(l[i].Id) : QString()};
        for (int c = 0; c < TablaRemisiones->columnCount(); ++c) {
            auto* it = new QTableWidgetItem(celdas[c]);
            if (c == ColEliminar) it->setTextAlignment(Qt::AlignCenter);
            // Accepted lines take the palette's button colour, which is how a click in the
            // confirmation grid becomes visible besides the text.
            if (modificacion && l[i].Estado == QLatin1String("Confirmado")) it->setBackground(palette().button());
            TablaRemisiones->setItem(i + 1, c, it);
        }
        TablaRemisiones->setRowHeight(i + 1, modificacion ? 44 : Px(345) + 14);
    }
    TablaRemisiones->setVisible(logica_.TablaVisible);
}

// Index 0 is a remission, any other a receipt. The side chosen gets its number in the caption and
// the other returns to its plain name, so a number never stays on the option that was left.
void DialogRemision::ElegirTipo(int indice) {
    if (indice == 0) {
        const qint64 n = logica_.ElegirRemision();
        // The two zeros are a fixed prefix, not padding: 7 reads "007" and 123 reads "00123".
        Option1[0]->setText(QStringLiteral("Remision Nº 00%1").arg(n));
        Option1[1]->setText(QStringLiteral("Recibo"));
        TextNRemision->hide();
        FrameTerceros->setTitle(QStringLiteral("Informacion Destino"));
        MostrarTabla();
    } else {
        const qint64 n = logica_.ElegirRecibo();
        TextNRemision->setEnabledTexto(true);
        Option1[1]->setText(QStringLiteral("Recibo Nº 00%1").arg(n));
        Option1[0]->setText(QStringLiteral("Remision"));
        FrameTerceros->setTitle(QStringLiteral("Informacion Origen"));
        // A receipt needs the sender's number, so the box is shown before it takes the focus; a
        // hidden widget would not receive it at once.
        TextNRemision->show();
        TextNRemision->setFocus();
    }
    MostrarEncabezado();
}

// Also called by Registrar when the third party is missing. The dialog is modal, and unless it
// reports Cerrado as 1 the third party held before stays as it was.
void DialogRemision::ElegirCliente() {
    DialogClienteFactura d(this);
    d.exec();
    if (d.Resultado().Cerrado != 1) return;
    logica_.ElegirTercero(d.Resultado().idtercero, d.Resultado().CodSucursal);
    LabelCliente->setText(logica_.TextoCliente());
    const QString agencia = logica_.TextoAgencia();
    if (!agencia.isEmpty()) LblAgencia->setText(agencia);
}

// The logic reports how many senders match. Only several need the user's choice, so the panel
// opens just for n > 1; the labels and the grid are refreshed in every case, because a single
// match has already been loaded by then.
void DialogRemision::BuscarPendientes() {
    if (TextNRemision->Text().isEmpty()) return;
    const int n = logica_.BuscarPendientes(TextNRemision->Text());
    if (n > 1) {
        FrameEnviaTerceros->show();
        ComboRecibos->clear();
        ComboRecibos->addItems(logica_.NombresRemitentes());
        // Filling an empty combo selects its first entry, so the selection is removed after
        // addItems. This makes the user choose a sender, and the placeholder text shows only while
        // the index is -1.
        ComboRecibos->setCurrentIndex(-1);
        ComboRecibos->setPlaceholderText(QStringLiteral("Seleccione un remitente"));
        ComboRecibos->setFocus();
    }
    LabelCliente->setText(logica_.TextoCliente());
    LblAgencia->setText(logica_.TextoAgencia());
    MostrarTabla();
}

// Without a choice the index is -1 and nothing happens. The combo's index goes to the logic as it
// is, so the entries must keep the order in which NombresRemitentes gave them.
void DialogRemision::AceptarRemitente() {
    if (ComboRecibos->currentIndex() < 0) return;
    logica_.CargarDocumentoPendiente(ComboRecibos->currentIndex());
    FrameEnviaTerceros->hide();
    LabelCliente->setText(logica_.TextoCliente());
    LblAgencia->setText(logica_.TextoAgencia());
    MostrarTabla();
}

// Opens the search box over the name cell of a grid row. The row must be a data row with its items
// already drawn, since the item is used without a null check. Setting the current cell matters:
// ElegirInsumo learns from it which line is being edited.
void DialogRemision::UbicarNombre(int fila) {
    TextCantidad->hide();
    TablaRemisiones->setCurrentCell(fila, ColNombre);
    const QRect r = TablaRemisiones->visualItemRect(TablaRemisiones->item(fila, ColNombre));
    // The box may be larger than its cell, at least Px(4000) wide and 40 high, to leave room for
    // typing and for touch.
    TextNombre->setGeometry(r.x(), r.y(), std::max(r.width(), Px(4000)), std::max(r.height(), 40));
    TextNombre->setText({});
    TextNombre->show();
    TextNombre->raise();
    TextNombre->setFocus();
}

// Opens the quantity editor over its cell, with the same need for a drawn data row. The typing
// handler, TerminarCantidad and Registrar all take the line from the current cell set here.
void DialogRemision::UbicarCantidad(int fila) {
    TextNombre->hide();
    TablaRemisiones->setCurrentCell(fila, ColCantidad);
    const QRect r = TablaRemisiones->visualItemRect(TablaRemisiones->item(fila, ColCantidad));
    TextCantidad->setGeometry(r);
    TextCantidad->setText(TablaRemisiones->item(fila, ColCantidad)->text());
    TextCantidad->show();
    TextCantidad->raise();
    // With everything selected, the first digit typed replaces the old quantity instead of being
    // added to it.
    TextCantidad->selectAll();
    TextCantidad->setFocus();
}

// Grid rows start at 1 for data, so the line index is the row minus one; row 0 and negative rows
// are ignored before indexing Lineas.
void DialogRemision::ClickTabla(int fila, int col) {
    if (fila < 1) return;
    const int i = fila - 1;
    // In the confirmation grid a click on any column switches the line between accepted and not,
    // and no editor opens.
    if (logica_.ModoTabla == QLatin1String("Modificacion")) {
        logica_.AlternarConfirmado(i);
        MostrarTabla();
        return;
    }
    // A quantity can be edited only when the line already has one. On a line without it, such as
    // the empty last row, the click falls to the last branch and opens the name box, so the item
    // is chosen first.
    if (col == ColCantidad && !logica_.Lineas[i].Cantidad.isEmpty()) {
        UbicarCantidad(fila);
    } else if (col == ColEliminar) {
        // Both editors are closed before the line is removed, because the rows below move up and
        // an open editor would lie over another line.
        TextNombre->hide();
        TextCantidad->hide();
        logica_.EliminarFila(i);
        MostrarTabla();
    } else {
        UbicarNombre(fila);
    }
}

// Takes code, name and measure from positions 0, 1 and 3 of the chosen row; position 2 is not
// used, but fewer than four values are refused. The row is read first because MostrarTabla drops
// the current cell.
void DialogRemision::ElegirInsumo(const QStringList& valores) {
    const int fila = TablaRemisiones->currentRow();
    if (fila < 1 || valores.size() < 4) return;
    logica_.PonerInsumo(fila - 1, valores[0], valores[1], valores[3]);
    MostrarTabla();
    TextNombre->hide();
    // Must follow the redraw: the editor is placed by the new item's rectangle and filled with its
    // text.
    UbicarCantidad(fila);
}

// Enter in the quantity box: stores the text in the line, redraws, and opens the name box on the
// last row, so lines can be entered one after another from the keyboard.
void DialogRemision::TerminarCantidad() {
    const int fila = TablaRemisiones->currentRow();
    if (fila < 1) return;
    logica_.PonerCantidad(fila - 1, TextCantidad->text());
    TextCantidad->hide();
    MostrarTabla();
    TablaRemisiones->setFocus();
    // The last grid row is the last line, which the creation grid keeps empty. With three lines
    // rowCount() is 4, so the name box opens at row 3, line index 2.
    UbicarNombre(TablaRemisiones->rowCount() - 1);
}

// Disabling the table also disables its two editors, which are children of its viewport. The
// earlier state is not remembered: passing false enables every control listed here.
void DialogRemision::Ocupado(bool ocupado) {
    // While a document is written nothing on the screen takes input.
    for (BtnGeneral* b : {BtnRegistrar, BtnImprimir, BtnNuevaRemision, ButtonSalir, BtnCliente, BtnAceptar})
        b->setEnabledBoton(!ocupado);
    for (QWidget* w : std::initializer_list<QWidget*>{TablaRemisiones, TextNRemision, Option1[0], Option1[1], ComboRecibos})
        w->setEnabled(!ocupado);
}

void DialogRemision::Registrar() {
    // A quantity typed and left open without Enter is its line's: the document takes it.
    if (TextCantidad->isVisible() && TablaRemisiones->currentRow() >= 1)
        logica_.PonerCantidad(TablaRemisiones->currentRow() - 1, TextCantidad->text());
    // Closed only after the open quantity has been handed to its line, since the check above
    // depends on the editor still being visible.
    TextNombre->hide();
    TextCantidad->hide();
    logica_.NumeroRemisionTexto = TextNRemision->Text();
    Ocupado(true);
    // Starts as Rechazado so that, if the boundary stops an error before the result is assigned,
    // the switch takes the default branch and the lines on the screen are kept.
    LogicaRemision::Resultado r = LogicaRemision::Resultado::Rechazado;
    LimiteErrores::Ejecutar(kPantallaDialogRemision, QStringLiteral("BtnRegistrar_Click"), [&] { r = logica_.Registrar(); });
    // Has to come before the switch, because a disabled number box could not take the focus there.
    Ocupado(false);
    switch (r) {
    case LogicaRemision::Resultado::FaltaNumero:
        TextNRemision->setFocus();
        break;
    case LogicaRemision::Resultado::FaltaTercero:
        // Opens the third party dialog directly, under its own action name. Nothing is registered
        // again on return: the user has to press the button once more.
        LimiteErrores::Ejecutar(kPantallaDialogRemision, QStringLiteral("BtnCliente_Click"), [this] { ElegirCliente(); });
        break;
    case LogicaRemision::Resultado::Registrado:
    // Cancelling clears the form just as a written document does, while a refusal by a check
    // leaves it as typed.
    case LogicaRemision::Resultado::Cancelado:
        ReiniciarFormulario();
        break;
    default:
        break;
    }
}

void DialogRemision::Imprimir() {
    // The number is copied just before printing, because the logic works from its own
    // NumeroRemisionTexto and does not see the box.
    logica_.NumeroRemisionTexto = TextNRemision->Text();
    logica_.Imprimir();
}

void DialogRemision::NuevaRemision() { ReiniciarFormulario(); }
