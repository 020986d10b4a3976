// Records the configuration families are read into: a payment means, the printers of a
// preparation area, and three texts (a blocked category with its hours, among others).
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

struct RegMedioPago {
    QString Nombre;       // the row's NOMBRE
    QString Descripcion;  // name of the means, caption of its button
    bool Visible = false;
    QString Vr;           // number of the means, its code on the order screens
    double Vr2 = 0;       // discount percent
    QString Usuario;      // access profiles of the third parties charged
    QImage Imagen;        // picture of the button
    QString Acceso;       // cashier-access text
};

struct RegImpresoraArea {
    QString Impresora;
    QString Respaldo;
    QString Negocio;
    int IndiceImpresora = 0;
    int IndiceRespaldo = 0;
};

struct RegTresTextos {
    QString Texto1, Texto2, Texto3;
};

// The settings an invoice prints: the names of the header and resolution lines that show, and
// the credit lines.
struct AjustesImpresos {
    QStringList visibles, creditos;
};
