#include "utilidades.h"
#include "ModuleUtilidades.h"
#include "modTabla.h"

#include <QHeaderView>
#include <QTableWidget>

void utilidades::CargarListaProductoprecioII(const QString&, QTableWidget* grilla) {
    modTabla::LimpiarTabla(grilla);
    // The price list holds every product whatever the name.
    ListasCatalogo* catalogo = ListasDelCatalogo();
    plataforma::Recordset rs = catalogo ? catalogo->listaProductoPrecioII() : plataforma::Recordset();
    if (!rs.abierto()) return;
    modTabla::CargarTablaRecordset(rs, grilla);
}

void utilidades::CargarListaTotales(const QString& nombre, QTableWidget* grilla) {
    modTabla::LimpiarTabla(grilla);
    if (grilla->columnCount() < 1) grilla->setColumnCount(1);
    const QStringList lista = totales_ ? totales_(nombre) : QStringList();
    const auto agregar = [grilla](const QString& texto) {
        const int fila = grilla->rowCount();
        grilla->insertRow(fila);
        modTabla::PonerTexto(grilla, fila, 0, texto);
    };
    if (lista.size() < 2) {
        agregar(QStringLiteral("No hay elementos coincidentes"));
        return;
    }
    for (int i = 1; i < lista.size(); ++i) agregar(lista[i]);
    grilla->verticalHeader()->hide();
    grilla->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(190, 190, 190); }"));
    grilla->horizontalHeader()->hide();
    grilla->setColumnWidth(0, grilla->width());
    grilla->viewport()->update();
}
