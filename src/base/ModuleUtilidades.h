// Small shared routines: dates for SQL, key filters of amount and id boxes, the program
// folder, rounding of amounts, spreadsheet column letters, text files, pictures kept in
// database columns, opening and printing files, and the fillers of common combo boxes.
#pragma once
#include "Moneda.h"

#include "platform/Recordset.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLabel;
class QWidget;
class QChart;

namespace ModuleUtilidades {

// "yyyy/mm/dd" of a date, or of a text that reads as one ("dd/mm/yyyy" or ISO); "" otherwise.
QString FechaSQL(const QVariant& valor);
// Reads "dd/mm/yyyy", "d/m/yyyy" or ISO "yyyy-mm-dd" text as a date; invalid otherwise.
QDate LeerFecha(const QString& texto);
// "dd/mm/yyyy", the form dates are shown in.
QString FechaTexto(const QDate& fecha);

// Key filter of amount boxes (identidad false: digits, backspace, "," with "." turned into ",")
// and of identity-number boxes (identidad true: digits, backspace, "-"). A refused key becomes 0.
bool ValidarTeclaNumerica(int& tecla, bool identidad);

// The program folder without a final "/" (TESSMAR_HOME, else the executable's folder);
// it also becomes the current directory.
QString RutaAplicacion();

// Amounts worked out by percentage or division: down to a multiple of 50 with
// "Redondear Valores" on, else the fraction dropped.
Moneda RedondearValor(Moneda valor);

// Spreadsheet column letters for 0..103 ("A".."CZ"); "" beyond.
QString LetraColumna(int indice);

// True when a file or folder of that path exists (a final "/" is ignored).
bool ExisteArchivo(const QString& ruta);
// The lines of a text file plus one empty entry; three empty entries when it cannot be read.
QStringList LeerArchivoTexto(const QString& ruta);

// Pictures in binary columns: the field's bytes to a picture, a picture (or a picture file's
// exact bytes) into the field of a record open for AddNew or Edit.
bool LeerImagenCampo(const QVariant& campo, QImage& imagen);
void GuardarImagenCampo(plataforma::Recordset& rs, const QString& campo, const QImage& imagen);
void GuardarBytesImagenCampo(plataforma::Recordset& rs, const QString& campo, const QByteArray& bytes);

// Opens a file with its associated program; prints a file on the default printer. Print
// failures are reported to the user.
bool AbrirArchivo(const QString& ruta);
bool ImprimirArchivo(const QString& ruta);

// The regional values the program relies on: it formats its own times, so "sTimeFormat" is
// always "HH:mm:ss" and "sShortDate" "dd/MM/yyyy".
QString LeerConfiguracionRegional(const QString& raiz, const QString& valor);

// Twelve month names and one empty entry.
QStringList NombresMeses();
void CargarComboMeses(QComboBox* combo);
void CargarComboImpresoras(QComboBox* combo);
// Adds the units of CONVERSION that convert to the measure (all when it is empty) and shows
// the measure, or the first unit when the measure is empty.
void CargarComboMedidas(QComboBox* combo, const QString& medida);
void CargarComboNegocios(QComboBox* combo);
void CargarComboCategorias(QComboBox* combo);

// A number, or a number, "-" and a check digit.
bool EsNumeroIdentificacion(const QString& texto);

// House look of the sales statistics chart.
void FormatearGrafico(QChart* grafico);
// Stretches the label's picture over the whole label.
void AjustarImagen(QLabel* imagen);
// True when a top-level window of that object name is open.
bool FormularioCargado(const QString& nombre);
// Empties every plain line edit of the form.
void LimpiarTextos(QWidget* formulario);

} // namespace ModuleUtilidades

// Lists the catalogue keeps, asked for by the combo fillers above; the catalogue registers
// its implementation at start-up, and until then the lists are empty.
class ListasCatalogo {
public:
    virtual ~ListasCatalogo() = default;
    virtual QStringList lista_negocio() = 0;                        // the areas, no blank entry
    virtual QStringList getCategorias(const QString& grupo) = 0;
    // Products with unit price, category and tax columns, for the price list.
    virtual plataforma::Recordset listaProductoPrecioII() { return {}; }
    // Adds a row to the unit conversions (one `unidad` holds `cantidad` of `medida`); false
    // when nothing was added.
    virtual bool registrar_conversion(const QString& unidad, double cantidad, const QString& medida) { return false; }
};
void InstalarListasCatalogo(std::shared_ptr<ListasCatalogo> listas);
// The installed catalogue lists, or nullptr before the catalogue registers them.
ListasCatalogo* ListasDelCatalogo();
