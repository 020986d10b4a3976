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
// folder that exists is left as it is. False when it cannot be made.
bool CrearCarpetaPrivada(const QString& ruta);
// Makes a new empty file for this account only (0600), to be filled afterwards: copies of the
// database hold keys, customers and sales. False when the name is taken (a file, a folder or
// a link, which is never followed) or the file cannot be made.
bool CrearArchivoPrivado(const QString& ruta);

// The one desktop of the process; defaults to the real one.
Escritorio& EscritorioActual();
// Replaces it (tests); nullptr brings back the real one.
void InstalarEscritorio(std::shared_ptr<Escritorio> e);

} // namespace plataforma
