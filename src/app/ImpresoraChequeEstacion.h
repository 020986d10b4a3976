// The cheque printer of a station: the cheque's lines as one document on the current printer,
// in a fixed-pitch face so that the fields land on the columns of the pre-printed form.
#pragma once
#include "chart/ImpresoraCheque.h"

class ImpresoraChequeEstacion : public ImpresoraCheque {
public:
    bool Imprimir(const QStringList& lineas, int puntos) override;
};
