// Desktop services the program asks of the operating system: open a file with its
// associated program, print a file, and the clipboard. Tests install their own.
#pragma once
#include <QString>
#include <memory>

namespace plataforma {

class Escritorio {
public:
    virtual ~Escritorio() = default;
    virtual bool abrirArchivo(const QString& ruta) = 0;
    // Sends the file to the default printer; false with the reason in `error` when it cannot.
    virtual bool imprimirArchivo(const QString& ruta, QString* error) = 0;
    // Sends the file to that queue (the default printer when `cola` is empty). Desktops that
    // print nothing for real take every queue as the default one.
    virtual bool imprimirArchivoEn(const QString& ruta, const QString&, QString* error) { return imprimirArchivo(ruta, error); }
    virtual void copiarAlPortapapeles(const QString& texto) = 0;
    virtual QString textoPortapapeles() = 0;
};

// Makes the folder (and its parents) when it is missing; the folder made here is for this
// account only (0700): what goes into it (invoices, customers) is nobody else's to read. A
// folder made by an older version is tightened to 0700, and so are its files to 0600. A link
// at that name is never followed: false, as when the folder cannot be made.
bool CrearCarpetaPrivada(const QString& ruta);
// Makes a new empty file for this account only (0600), to be filled afterwards: copies of the
// database hold keys, customers and sales. False when the name is taken (a file, a folder or
// a link, which is never followed) or the file cannot be made.
bool CrearArchivoPrivado(const QString& ruta);
// A file about to be written whole (a document): made 0600 when missing, tightened to 0600 when
// it is there. False for a link (never followed) or anything but a plain file.
bool PrepararArchivoPrivado(const QString& ruta);
// Tightens a file this account owns to 0600; true when it is missing too. False for a link or
// anything but a plain file, which are left alone.
bool EstrecharArchivo(const QString& ruta);

// The one desktop of the process; defaults to the real one.
Escritorio& EscritorioActual();
// Replaces it (tests); nullptr brings back the real one.
void InstalarEscritorio(std::shared_ptr<Escritorio> e);

} // namespace plataforma
