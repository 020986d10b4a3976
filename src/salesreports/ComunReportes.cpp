/*
 * Builds the parts the report screens put on their forms, sets where a grid's export goes, and
 * works out month limits.
 */
#include "ComunReportes.h"

#include "controls/DialogArchivoTactil.h"
#include "controls/SelectorFecha.h"
#include "base/FechaDeTrabajo.h"
#include "reportgrid/FlexGridReport.h"
#include "reportgrid/ModuleExcel.h"

#include <QDateEdit>
#include <QPushButton>

namespace ComunReportes {

QDateEdit* SelectorFecha(QWidget* padre, const char* nombre) {
    return controles::SelectorFecha(padre, QString::fromLatin1(nombre), controles::kFechaConsulta, FechaDeTrabajo().FechaSistema);
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(150, 48);
    return b;
}

// The pointer is kept and read at each export, so `eleccion` may be set after this call but must
// live as long as the grid can export.
void ExportarACarpetaElegida(FlexGridReport* grilla, QWidget* padre, const std::function<QString()>* eleccion) {
    grilla->CarpetaExportacion = [padre, eleccion] {
        if (eleccion && *eleccion) return (*eleccion)();
        return DialogArchivoTactil::Carpeta(padre, QStringLiteral("Carpeta del libro"), ModuleExcel::CarpetaDocumentos());
    };
}

QDate PrimerDiaMes(const QDate& d) { return QDate(d.year(), d.month(), 1); }
// 15 February 2024 goes to 1 February, 1 March, then 29 February.
QDate UltimoDiaMes(const QDate& d) { return PrimerDiaMes(d).addMonths(1).addDays(-1); }

} // namespace ComunReportes
