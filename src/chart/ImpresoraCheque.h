// Where the cheque goes: the lines of a pre-printed cheque form at a font size. The printing
// subsystem installs the station's printer here; until one is installed a cheque cannot be
// printed and the screen says so.
#pragma once
#include <QStringList>
#include <memory>

class ImpresoraCheque {
public:
    virtual ~ImpresoraCheque() = default;
    // Prints the lines as one document; false when the job failed.
    virtual bool Imprimir(const QStringList& lineas, int puntos) = 0;
};

void InstalarImpresoraCheque(std::shared_ptr<ImpresoraCheque> impresora);
ImpresoraCheque* ImpresoraChequeInstalada();
