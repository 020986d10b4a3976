// Reading the first sheet of an .xlsx workbook with minizip's unzip API and
// QXmlStreamReader. The file is opened read-only and never written.
#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

namespace plataforma {

struct CeldaLibro {
    enum class Tipo { Vacia, Texto, Numero, Logico, Fecha, Error };
    Tipo tipo = Tipo::Vacia;
    QString texto;       // Texto and Error
    double numero = 0;   // Numero, Logico (0/1) and the serial of Fecha
    QDateTime fecha;     // Fecha

    // The cell as text the way the program shows values: "12,5", "05/03/2024", "VERDADERO".
    QString aTexto() const;
};

// The reader refuses a sheet whose XML passes this many bytes uncompressed.
constexpr qint64 kMaximoBytesHoja = 64ll * 1024 * 1024;

class HojaLibro {
public:
    CeldaLibro celda(int fila, int col) const;   // 1-based, as the spreadsheet counts
    QString texto(int fila, int col) const { return celda(fila, col).aTexto(); }
    int ultimaFila() const { return ultimaFila_; }
    int ultimaColumna() const { return ultimaColumna_; }
    void poner(int fila, int col, CeldaLibro c);
    // Calls f(fila, col, celda) once for each cell that holds something, in no order.
    template <class F> void recorrer(F&& f) const {
        for (auto i = celdas_.cbegin(); i != celdas_.cend(); ++i)
            f(static_cast<int>(i.key() >> 20), static_cast<int>(i.key() & 0xFFFFF), i.value());
    }

private:
    QHash<quint64, CeldaLibro> celdas_;
    int ultimaFila_ = 0;
    int ultimaColumna_ = 0;
};

// Reads the first sheet; false with a reason the user can read when the file is missing,
// is not an .xlsx workbook (an old binary .xls included), is damaged, too large, or has cells
// past the sheet's limits. `progreso` hears the share done, growing, about a hundred times
// and 1 at the end; a screen may move a bar and process its events there.
bool LeerPrimeraHoja(const QString& ruta, HojaLibro* hoja, QString* error,
                     std::function<void(double)> progreso = {});

} // namespace plataforma
