// The station's working date: the business day every record is written under.
#pragma once
#include <QDate>
#include <QString>

struct DatosFechaTrabajo {
    QString FechaSistemaTexto;  // always "dd/mm/yyyy", made from FechaSistema
    QDate FechaSistema;
};

// The station's working date (part of Estado()).
DatosFechaTrabajo& FechaDeTrabajo();
