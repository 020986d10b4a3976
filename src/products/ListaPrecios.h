// The price list as a workbook: every product with its unit price, category, area, nine
// prices of the week and events and its tax, written under the business heading; and the
// same sheet read back, edited by hand, checked row by row before anything is written.
#pragma once
#include "catalog/RegistrosCatalogo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class clsConnAdmin;
class QProgressBar;

class ListaPrecios {
public:
    // The station's connection unless another is given.
    ListaPrecios();
    explicit ListaPrecios(clsConnAdmin& conexion);

    static const QString kTitulo;  // the title written over the list
    // The column titles, in the order the export writes them; the import finds them by title.
    static QStringList Columnas();

    // The longest name a product keeps.
    static constexpr int kLargoNombre = 50;
    // A product's name as every road stores it (the editors, the bar-code quick entry and the
    // import): no control characters and no longer than its column. The reason naming the box
    // "Nombre Producto", or "".
    static QString ProblemaNombreProducto(const QString& nombre);

    // Writes every product to the workbook; false after the writer told the user why.
    bool Exportar(const QString& ruta, QProgressBar* barra = nullptr);

    // Why a row of the sheet cannot be written. `fila` is the sheet's row number.
    struct Rechazo {
        int fila = 0;
        QString columna;
        QString motivo;
    };
    // A row ready to be written: the product as it will be stored.
    struct FilaLista {
        int fila = 0;
        bool nueva = false;
        bool cambiada = false;  // a stored product the row changes; an unchanged one is not written
        RegProducto registro;
    };
    struct Revision {
        bool leido = false;                // false when the workbook could not be read (the user was told)
        std::vector<FilaLista> buenas;
        std::vector<Rechazo> rechazos;
        int filas = 0;                     // data rows read, blank ones left out
        std::vector<int> enBlanco;         // sheet rows skipped for being blank; the rows after them are read
        bool Vacia() const { return leido && filas == 0; }
    };
    // Reads the workbook and checks each row against the database; writes nothing.
    // `avance` hears the share done (0 to 1).
    Revision Revisar(const QString& ruta, const std::function<void(double)>& avance = {});

    struct Resultado {
        bool hecho = false;
        int creados = 0;
        int cambiados = 0;
        int filaFallida = 0;  // the sheet row the database refused, when not done
    };
    // Writes the good rows of a review in one transaction: all of them or none.
    Resultado Escribir(const Revision& revision, const std::function<void(double)>& avance = {});

    // One line per refused row, for the report shown to the user.
    static QStringList TextoRechazos(const Revision& revision);
    // The blank rows skipped, in a sentence for the user ("" when none).
    static QString TextoEnBlanco(const Revision& revision);

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
