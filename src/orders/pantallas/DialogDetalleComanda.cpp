/*
 * Lets the user build the note of an order line: exec() loads the ready-made notes as buttons,
 * each tap appends one to TextDetalle, and typed text can be added through PedirTexto. TextDetalle
 * is the working copy while the dialog is open. The caller sets NombreProducto and NombreCategoria
 * before exec() and reads Detalle afterwards, which stays empty unless cmdCargar closed the
 * dialog.
 */
#include "DialogDetalleComanda.h"
#include "controls/Comun.h"

#include "ComunPantallas.h"

#include "base/LimiteErrores.h"
#include "base/ModuleComponentes.h"
#include "controls/DialogTeclado.h"
#include "orders/DAO_PreferenciasX.h"

#include <QApplication>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString kPantallaDialogDetalleComanda = QStringLiteral("DialogDetalleComanda");
const QString kSalto = QStringLiteral("\r\n");
} // namespace

// "Sin sal" and then "Sin hielo" give two lines, while an empty text and "Sin sal" give just "Sin
// sal", so the first note gets no blank line above it.
QString DialogDetalleComanda::Agregar(const QString& texto, const QString& preferencia) {
    return texto.isEmpty() ? preferencia : texto + kSalto + preferencia;
}

DialogDetalleComanda::DialogDetalleComanda(QWidget* parent) : QDialog(parent) {
    setObjectName(kPantallaDialogDetalleComanda);
    setWindowTitle(QStringLiteral("Detalles Pedido"));
    controles::IconoPrincipal(this);
    const QFont negrita(QStringLiteral("Sans Serif"), 12, QFont::Bold);
    frmOpciones = new QWidget(this);
    frmOpciones->setObjectName(QStringLiteral("frmOpciones"));
    TextDetalle = new QPlainTextEdit(this);
    TextDetalle->setObjectName(QStringLiteral("TextDetalle"));
    TextDetalle->setFont(negrita);
    TextDetalle->setFixedWidth(PantallasOrders::Pixeles(2655) + 40);
    // The details grow from the option buttons and "Mas Detalles"; a tap must not replace them.
    TextDetalle->setProperty("tactil", QStringLiteral("no"));
    cmdDetalles = new QPushButton(QStringLiteral("Mas Detalles"), this);
    cmdDetalles->setObjectName(QStringLiteral("cmdDetalles"));
    cmdCargar = new QPushButton(QStringLiteral("Cargar"), this);
    cmdCargar->setObjectName(QStringLiteral("cmdCargar"));
    for (QPushButton* b : {cmdDetalles, cmdCargar}) b->setMinimumSize(130, 48);
    auto* l = new QGridLayout(this);
    l->addWidget(frmOpciones, 0, 0, 1, 2);
    l->addWidget(TextDetalle, 0, 2);
    l->setColumnStretch(0, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdDetalles);
    botones->addWidget(cmdCargar);
    l->addLayout(botones, 1, 0, 1, 3);
    PedirTexto = [] {
        DialogTeclado& t = DialogTeclado::Instancia();
        t.exec();
        return t.TxtTeclado->text();
    };
    connect(cmdDetalles, &QPushButton::clicked, this, LimiteErrores::Accion(kPantallaDialogDetalleComanda, QStringLiteral("cmdDetalles_Click"), [this] { MasDetalles(); }));
    connect(cmdCargar, &QPushButton::clicked, this, [this] {
        // toPlainText() separates lines with a bare \n, even where Agregar() put kSalto in, so the
        // breaks are turned back into \r\n here: "a\nb" leaves as "a\r\nb".
        Detalle = TextDetalle->toPlainText().replace(u'\n', kSalto);
        accept();
    });
}

int DialogDetalleComanda::exec() {
    // Cleared before anything can fail, so a rejected or failed showing hands back an empty
    // Detalle and not the previous one.
    Detalle.clear();
    PantallasOrders::TamanoDialogoTactil(this);
    if (!LimiteErrores::Ejecutar(kPantallaDialogDetalleComanda, QStringLiteral("Form_Load"), [this] { Cargar(); })) return QDialog::Rejected;
    return QDialog::exec();
}

void DialogDetalleComanda::Cargar() {
    // The dialog can be shown again for another product, so the old buttons go first; deleting a
    // button also ends its connection and takes it out of frmOpciones.
    for (QPushButton* b : CommandDetalle) delete b;
    CommandDetalle.clear();
    const QFont negrita(QStringLiteral("Sans Serif"), 12, QFont::Bold);
    for (auto rs = DAO_PreferenciasX().PreferenciasProducto(NombreProducto, NombreCategoria); !rs.Eof(); rs.MoveNext()) {
        auto* b = new QPushButton(rs.Texto(QStringLiteral("Preferencia")), frmOpciones);
        b->setObjectName(QStringLiteral("CommandDetalle_%1").arg(CommandDetalle.size()));
        b->setFont(negrita);
        connect(b, &QPushButton::clicked, this, [this, b] {
            TextDetalle->setPlainText(Agregar(TextDetalle->toPlainText(), b->text()));
        });
        CommandDetalle.push_back(b);
    }
    TextDetalle->clear();
    Distribuir();
}

// The buttons have no layout of their own, so their places are worked out from the current size of
// frmOpciones, at loading and at each resize. An empty result leaves them where they are.
void DialogDetalleComanda::Distribuir() {
    int filas = 0;
    const auto d = ModuleComponentes::Distribuir(static_cast<int>(CommandDetalle.size()), frmOpciones->width(), frmOpciones->height(),
                                                 PantallasOrders::Pixeles(20), filas);
    if (!d) return;
    for (size_t i = 0; i < CommandDetalle.size(); ++i) {
        const auto& r = d->elementos[i];
        CommandDetalle[i]->setGeometry(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Width), static_cast<int>(r.Height));
        CommandDetalle[i]->show();
    }
}

void DialogDetalleComanda::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Distribuir();
}

void DialogDetalleComanda::MasDetalles() {
    // Typed text follows what is there without a separator.
    const QString t = PedirTexto();
    TextDetalle->setPlainText(TextDetalle->toPlainText() + t);
    TextDetalle->setFocus();
    // setPlainText() puts the cursor back at the start; moved to the end, further typing continues
    // the note.
    TextDetalle->moveCursor(QTextCursor::End);
}
