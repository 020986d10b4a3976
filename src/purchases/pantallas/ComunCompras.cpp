#include "ComunCompras.h"

#include "base/EstadoCompartido.h"

#include <QDateEdit>
#include <QPushButton>

namespace ComunCompras {

QDateEdit* SelectorFecha(QWidget* padre, const char* nombre) {
    auto* d = new QDateEdit(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumSize(160, 44);
    d->setDate(Estado().FechaSistema);
    return d;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(150, 48);
    return b;
}

} // namespace ComunCompras
