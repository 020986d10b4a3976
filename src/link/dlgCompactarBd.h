// The maintenance dialog the start-up shows before the start screen: compaction of an
// oversized database file (with a verified dated backup first) or repair of a file that cannot
// be opened (recovered into a new file from a copy; the damaged file is kept).
#pragma once
#include "MantenimientoBD.h"

#include <QDialog>

class QLabel;
class QPushButton;

class dlgCompactarBd : public QDialog {
    Q_OBJECT
public:
    // The station's database (RutaBaseDatos) unless a path is given.
    explicit dlgCompactarBd(QWidget* parent = nullptr, const QString& ruta = {}, OpcionesMantenimiento opciones = {});

    // Set by the caller before the dialog is shown: true compacts, false repairs.
    bool Compactar = false;
    // Compacts the database; true when every step passed (each failure is shown).
    bool CompactarBase();
    // Repairs the database; true when the file is sound or was replaced by a verified recovery.
    bool RepararBd();
    // True when the run passed every step.
    bool Exito() const { return exito_; }

    void showEvent(QShowEvent* e) override;
    // The click of "Aceptar".
    void cmdAceptar_Click();

    // The start-up's use: shows the dialog modally for one run; true when it passed every step
    // (the station then closes, as the completion messages say).
    static bool Ejecutar(bool compactar, const QString& ruta);
    // True for a file that exists and is damaged: only then is a repair offered.
    static bool ArchivoDanado(const QString& ruta);

private:
    // Asks the user to close the synchroniser while it runs on this computer; nothing here
    // stops another program. True when it is not running (any more).
    bool TerminarProceso(const QString& ejecutable);

    QString ruta_;
    OpcionesMantenimiento opciones_;
    bool exito_ = false;
    QLabel* imgBd;
    QLabel* lblText;
    QPushButton* cmdAceptar;
};
