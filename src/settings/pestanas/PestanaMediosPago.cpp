/*
 * Shows the payment means in a grid and turns each tap into an edit of logica_.mediosPago.
 * ClickCelda records the tapped row and column in filaMedio_ and columnaMedio_, then either
 * changes the value at once or opens an editor over the cell. The editors' accept handlers run
 * later and use those two fields to know what to write. Row f of the grid is mediosPago[f], so
 * every change ends in Mostrar to keep both in step.
 */
#include "PestanaMediosPago.h"
#include "base/modTabla.h"
#include "controls/DialogArchivoTactil.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pestanas {

PestanaMediosPago::PestanaMediosPago(MarcoPestanas& marco) : PestanaConfiguracion(marco) {
    auto* v = new QVBoxLayout(this);
    FlexMediosDP = marco_.Grilla(QStringLiteral("FlexMediosDP"),
                                 {QString(), QStringLiteral("Nombre"), QStringLiteral("Usuarios"), QStringLiteral("% Descuento"),
                                  QStringLiteral("Imagen"), QStringLiteral("Acceso Cajero"), QStringLiteral("Estado")},
                                 this);
    // Column 0 carries Vr out of sight. The visible columns are therefore 1 to 6, the numbers
    // ClickCelda switches on.
    FlexMediosDP->setColumnHidden(0, true);
    // A row of 54 pixels leaves 8 to spare around an image of up to 46.
    FlexMediosDP->verticalHeader()->setDefaultSectionSize(54);
    FlexMediosDP->setIconSize(QSize(70, 46));
    v->addWidget(FlexMediosDP);
    ConstruirBotones();
    ConstruirEditores();
    // The row and column are captured by reference, so Accion has to run the body before it
    // returns.
    connect(FlexMediosDP, &QTableWidget::cellClicked, this, [this](int f, int c) {
        marco_.Accion(QStringLiteral("FlexMediosDP_Click"), [&] { ClickCelda(f, c); });
    });
}

void PestanaMediosPago::ConstruirBotones() {
    auto* filaBotones = new QHBoxLayout;
    QPushButton* agregar = marco_.Boton(QStringLiteral("cmdAgregarMedio"), QStringLiteral("Agregar Medio de Pago"), this);
    QPushButton* eliminar = marco_.Boton(QStringLiteral("cmdEliminarMedio"), QStringLiteral("Eliminar Medio de Pago"), this);
    for (QPushButton* b : {agregar, eliminar}) {
        b->setMinimumWidth(220);  // a finger-wide target, the caption with room to spare
        filaBotones->addWidget(b);
    }
    filaBotones->addStretch(1);
    // The cast relies on the constructor having already set a QVBoxLayout as the page's layout.
    static_cast<QVBoxLayout*>(layout())->addLayout(filaBotones);
    connect(agregar, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("cmdAgregarMedio_Click"), [this] {
            TxtMp->hide();
            panelAccesos_->hide();
            // If the logic refuses, the grid and the remembered row stay as they were. Otherwise
            // the last row is taken as the new one and made current: with 5 rows after the
            // addition, filaMedio_ becomes 4, and the delete button would act on that row.
            if (!logica_.AgregarMedio()) return;
            Mostrar();
            filaMedio_ = FlexMediosDP->rowCount() - 1;
            FlexMediosDP->setCurrentCell(filaMedio_, 1);
        });
    });
    connect(eliminar, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("cmdEliminarMedio_Click"), [this] {
            TxtMp->hide();
            panelAccesos_->hide();
            // The grid's current row wins, and the last row tapped or added serves when there is
            // none. Both may be -1, and QuitarMedio then receives -1.
            const int fila = FlexMediosDP->currentRow() >= 0 ? FlexMediosDP->currentRow() : filaMedio_;
            if (!logica_.QuitarMedio(fila)) return;
            // After a removal the following rows move up, so the old index would point at a
            // different payment means. Forgetting it and clearing the current cell keeps a second
            // press from removing that neighbour.
            filaMedio_ = -1;
            FlexMediosDP->clearSelection();
            FlexMediosDP->setCurrentCell(-1, -1);
            Mostrar();
        });
    });
}

void PestanaMediosPago::ConstruirEditores() {
    auto* editor = NuevoEditor(FlexMediosDP, QStringLiteral("TxtMp"));
    TxtMp = editor;
    // Writes the text to the cell remembered by ClickCelda. A discount the logic rejects returns
    // early, leaving the editor open with its text for correction. Any column other than 3 is
    // treated as the name, which holds because ClickCelda opens this editor only on columns 1 and
    // 3.
    editor->alEnter = [this] {
        marco_.Accion(QStringLiteral("TxtMp_KeyPress"), [this] {
            if (filaMedio_ < 0) return;
            if (columnaMedio_ == 3) {
                if (!logica_.PonerDescuentoMedio(filaMedio_, TxtMp->text())) return;
            } else {
                logica_.PonerNombreMedio(filaMedio_, TxtMp->text());
            }
            TxtMp->hide();
            Mostrar();
        });
    };
    // As a child of the viewport, the panel lies over the cells and shares their coordinates.
    panelAccesos_ = new QWidget(FlexMediosDP->viewport());
    panelAccesos_->setObjectName(QStringLiteral("panelAccesos"));
    auto* va = new QVBoxLayout(panelAccesos_);
    va->setContentsMargins(0, 0, 0, 0);
    ListAccesos = new QListWidget(panelAccesos_);
    ListAccesos->setObjectName(QStringLiteral("ListAccesos"));
    // In this mode each tap switches one user on or off without a modifier key, as a touch screen
    // needs.
    ListAccesos->setSelectionMode(QAbstractItemView::MultiSelection);
    va->addWidget(ListAccesos);
    QPushButton* aceptar = marco_.Boton(QStringLiteral("cmdAccesos"), QStringLiteral("Aceptar"), panelAccesos_);
    va->addWidget(aceptar);
    panelAccesos_->resize(260, 220);
    panelAccesos_->hide();
    connect(aceptar, &QPushButton::clicked, this, [this] {
        marco_.Accion(QStringLiteral("cmdAccesos_Click"), [this] {
            if (filaMedio_ < 0) return;
            QStringList seleccion;
            for (int i = 0; i < ListAccesos->count(); ++i)
                if (ListAccesos->item(i)->isSelected()) seleccion << ListAccesos->item(i)->text();
            // The selection replaces the whole text of users rather than adding to it. at() throws
            // if the remembered row no longer exists.
            logica_.mediosPago.at(static_cast<std::size_t>(filaMedio_)).Usuarios = LogicaConfiguracion::TextoUsuarios(seleccion);
            panelAccesos_->hide();
            Mostrar();
        });
    });
}

// The cases that change a value at once break out to the final Mostrar. Those that open an editor
// return, because the redraw belongs to the handler that accepts the edit.
void PestanaMediosPago::ClickCelda(int f, int c) {
    ListAccesos->clearSelection();
    TxtMp->hide();
    filaMedio_ = f;
    columnaMedio_ = c;
    if (f < 0 || f >= static_cast<int>(logica_.mediosPago.size())) return;
    switch (c) {
    case 6: logica_.ClickEstadoMedio(f); break;
    case 5: logica_.ClickAccesoMedio(f); break;
    case 1:
        if (logica_.NombreMedioEditable(f)) modTabla::EditarCeldaTexto(FlexMediosDP, TxtMp, f, c);
        return;
    case 3: modTabla::EditarCeldaTexto(FlexMediosDP, TxtMp, f, c); return;
    case 4: {
        const QString archivo = DialogArchivoTactil::AbrirImagen(marco_.dialogo, QStringLiteral("Imagen del medio de pago"));
        if (archivo.isEmpty()) return;
        // The file is loaded into a local image first, so one that cannot be read leaves the
        // current picture in place. A cancelled dialog has already returned above.
        QImage imagen;
        if (imagen.load(archivo)) logica_.mediosPago.at(static_cast<std::size_t>(f)).Imagen = imagen;
        break;
    }
    case 2: {
        const QStringList partes = LogicaConfiguracion::PartesUsuarios(logica_.mediosPago.at(static_cast<std::size_t>(f)).Usuarios);
        // Every item is set, selected or not, so nothing remains from the row edited before. Users
        // are matched by their exact text.
        for (int i = 0; i < ListAccesos->count(); ++i) ListAccesos->item(i)->setSelected(partes.contains(ListAccesos->item(i)->text()));
        modTabla::UbicarControlCelda(FlexMediosDP, panelAccesos_, f, c);
        return;
    }
    default: return;
    }
    Mostrar();
}

// Fills the list that the users' panel selects from, so it has to run before a tap on column 2 can
// show anyone. Clearing first avoids duplicates when it is called again.
void PestanaMediosPago::Cargar() {
    ListAccesos->clear();
    ListAccesos->addItems(logica_.accesos);
}

// Closes both editors without saving: their contents reach logica_ only through Enter or
// "Aceptar".
void PestanaMediosPago::OcultarEditores() {
    TxtMp->hide();
    panelAccesos_->hide();
}

void PestanaMediosPago::Mostrar() {
    auto* g = FlexMediosDP;
    g->setRowCount(static_cast<int>(logica_.mediosPago.size()));
    for (int f = 0; f < g->rowCount(); ++f) {
        const auto& m = logica_.mediosPago[static_cast<std::size_t>(f)];
        Celda(g, f, 0, m.Vr);
        Celda(g, f, 1, m.Nombre);
        Celda(g, f, 2, m.Usuarios);
        Celda(g, f, 3, m.Descuento);
        Celda(g, f, 4, QString());
        // The empty text written just before ensures the cell has an item to carry the icon. A
        // null image sets an empty icon, which removes the picture of whatever row stood here
        // earlier.
        g->item(f, 4)->setIcon(m.Imagen.isNull() ? QIcon() : QIcon(QPixmap::fromImage(m.Imagen)));
        Celda(g, f, 5, m.Acceso);
        g->item(f, 5)->setTextAlignment(Qt::AlignCenter);
        Celda(g, f, 6, m.Estado);
    }
    g->setColumnWidth(1, 150);
    g->setColumnWidth(2, 220);
    g->setColumnWidth(3, 110);
    g->setColumnWidth(4, 110);
    g->setColumnWidth(5, 130);
}

} // namespace pestanas
