// A business day with the printers of a station replaced by text captures: the directory
// lists "Caja" (the default), "Cocina", "Bar" and "Respaldo", and every job lands in a
// registry that tests compare with golden files.
#pragma once
#include "fixtures/DiaNegocio.h"
#include "printing/Dispositivos.h"
#include "printing/imprimir.h"

#include <QStringList>
#include <memory>

class PruebaImpresion : public PruebaDiaNegocio {
protected:
    void SetUp() override;
    void TearDown() override;

    // The installed printers; an empty list is a station without printers.
    void Impresoras(const QStringList& nombres, const QString& predeterminada = {});
    // A configuration row with its visible flag, as the header and resolution blocks read it.
    void Visible(const QString& clave, bool visible = true);
    // Compares with tests/printing/golden/<nombre>.txt; TESSMAR_REGENERAR_GOLDEN=1 writes it instead.
    void Golden(const QString& nombre, const QString& texto);
    QString Impreso() const { return captura->Texto(); }
    // Where documents go as PDF on a station without printers, and the files there by name.
    QString CarpetaDocumentos() const;
    QStringList DocumentosGuardados() const;

    std::shared_ptr<RegistroCaptura> captura;
    // The cash drawer never reaches a real queue: each pulse is kept (queue, bytes) and answered
    // with `cajonAcepta`.
    std::vector<std::pair<QString, QByteArray>> pulsosCajon;
    bool cajonAcepta = true;
};

