/*
 * Lays out the result of checking a price workbook: a summary, a table of the refused cells and
 * the two ways out. The revision is read only while the constructor runs, and no reference to it
 * is kept. The dialog writes no prices itself: it just records the answer in grabar_, which the
 * caller reads through GrabarCorrectas().
 */
#include "DialogRevisionLista.h"

#include "controls/BtnGeneral.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

DialogRevisionLista::DialogRevisionLista(const ListaPrecios::Revision& revision, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DialogRevisionLista"));
    setWindowTitle(QStringLiteral("Revisión de la lista de precios"));
    QFont f = font();
    f.setPointSize(11);
    setFont(f);
    resize(900, 560);

    QSet<int> filasMalas;
    // A row can be refused in several cells, so a set counts it once: refusals in rows 5, 5 and 9
    // give three table lines but "2 con errores".
    for (const auto& r : revision.rechazos) filasMalas.insert(r.fila);
    lblResumen = new QLabel(this);
    lblResumen->setObjectName(QStringLiteral("lblResumen"));
    lblResumen->setWordWrap(true);
    QString resumen = QStringLiteral("El libro tiene %1 filas de productos: %2 con errores y %3 correctas. "
                                     "No se ha grabado nada.")
                          .arg(revision.filas)
                          .arg(filasMalas.size())
                          .arg(revision.buenas.size());
    // The offer to write the correct rows appears under the same condition as its button below;
    // with no good rows, neither is shown.
    if (!revision.buenas.empty())
        resumen += QStringLiteral(" Puede corregir el libro e importarlo de nuevo, o grabar ahora solo las filas correctas.");
    if (const QString blancas = ListaPrecios::TextoEnBlanco(revision); !blancas.isEmpty()) resumen += u' ' + blancas;
    lblResumen->setText(resumen);

    // Sized for all refusals up front, since setItem does not add rows to the table.
    tblRechazos = new QTableWidget(static_cast<int>(revision.rechazos.size()), 3, this);
    tblRechazos->setObjectName(QStringLiteral("tblRechazos"));
    tblRechazos->setHorizontalHeaderLabels({QStringLiteral("Fila"), QStringLiteral("Columna"), QStringLiteral("Motivo")});
    tblRechazos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblRechazos->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRechazos->verticalHeader()->hide();
    tblRechazos->verticalHeader()->setDefaultSectionSize(44);
    tblRechazos->horizontalHeader()->setStretchLastSection(true);
    tblRechazos->setColumnWidth(0, 80);
    tblRechazos->setColumnWidth(1, 180);
    for (int i = 0; i < static_cast<int>(revision.rechazos.size()); ++i) {
        const auto& r = revision.rechazos[static_cast<size_t>(i)];
        tblRechazos->setItem(i, 0, new QTableWidgetItem(QString::number(r.fila)));
        tblRechazos->setItem(i, 1, new QTableWidgetItem(r.columna));
        tblRechazos->setItem(i, 2, new QTableWidgetItem(r.motivo));
    }

    BtnGrabarCorrectas = new BtnGeneral(this);
    BtnGrabarCorrectas->setObjectName(QStringLiteral("BtnGrabarCorrectas"));
    BtnGrabarCorrectas->setTipo(1);
    BtnGrabarCorrectas->setCaption(QStringLiteral("Grabar las filas correctas"));
    // With this button hidden, the user is left with ways out that keep grabar_ false.
    BtnGrabarCorrectas->setVisible(!revision.buenas.empty());
    // Its caption is longer than a standard button holds.
    BtnGrabarCorrectas->setFixedWidth(BtnGrabarCorrectas->cmdGeneral->fontMetrics().horizontalAdvance(BtnGrabarCorrectas->cmdGeneral->text()) + 40);
    // Done after the width is fixed, so that width() is already the new one and the inner button
    // fills its wider frame.
    BtnGrabarCorrectas->cmdGeneral->setGeometry(0, 0, BtnGrabarCorrectas->width(), BtnGrabarCorrectas->height());
    BtnCancelar = new BtnGeneral(this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setTipo(3);
    BtnCancelar->setCaption(QStringLiteral("Cancelar"));
    connect(BtnGrabarCorrectas, &BtnGeneral::Click, this, [this] {
        // Set before accept(), so the answer is in place when the dialog finishes. Cancelling or
        // closing leaves it false.
        grabar_ = true;
        accept();
    });
    connect(BtnCancelar, &BtnGeneral::Click, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtnGrabarCorrectas);
    botones->addWidget(BtnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblResumen);
    // The stretch gives the table the spare height; the summary and buttons keep what they need.
    l->addWidget(tblRechazos, 1);
    l->addLayout(botones);
}
