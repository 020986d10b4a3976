/*
 * Gathers mostly independent helpers for dates, keys, amounts, files, pictures, printing and
 * widgets. The state kept here is the catalogue pointer, set through InstalarListasCatalogo and
 * read by the business and category fillers, which cope with its absence. Rounding and invoice
 * printing follow the second configuration, and the month filler follows the working date.
 * FechaSQL reads text through LeerFecha, and GuardarImagenCampo ends in GuardarBytesImagenCampo.
 */
#include "ModuleUtilidades.h"
#include "DAO_XX0100.h"
#include "ConfiguracionSegunda.h"
#include "FechaDeTrabajo.h"
#include "ModuleMsg.h"

#include "platform/Escritorio.h"
#include "platform/Impresoras.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QAbstractAxis>
#include <QAbstractSpinBox>
#include <QRegularExpression>
#include <QTextStream>
#include <memory>

namespace {
std::shared_ptr<ListasCatalogo>& Listas() {
    static std::shared_ptr<ListasCatalogo> l;
    return l;
}
} // namespace

void InstalarListasCatalogo(std::shared_ptr<ListasCatalogo> listas) { Listas() = std::move(listas); }
// The pointer is borrowed: the shared pointer above keeps ownership, so installing another
// catalogue can leave an older result dangling.
ListasCatalogo* ListasDelCatalogo() { return Listas().get(); }

namespace ModuleUtilidades {

QDate LeerFecha(const QString& texto) {
    const QString t = texto.trimmed();
    static const QRegularExpression dmy(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    // Accepts "/" as well as "-" and ignores a time after a space or "T": "2024-3-5 10:30" reads
    // as 5 March 2024. A matching text with an impossible day, such as "31/02/2024", gives an
    // invalid QDate.
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:[ T].*)?$)"));
    if (auto m = dmy.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

QString FechaTexto(const QDate& fecha) { return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString FechaSQL(const QVariant& valor) {
    QDate d;
    // Other variant types, numbers among them, leave d invalid and end as an empty string.
    if (valor.typeId() == QMetaType::QDate) d = valor.toDate();
    else if (valor.typeId() == QMetaType::QDateTime) d = valor.toDateTime().date();
    else if (valor.typeId() == QMetaType::QString) d = LeerFecha(valor.toString());
    if (!d.isValid()) return {};
    return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0'));
}

bool ValidarTeclaNumerica(int& tecla, bool identidad) {
    constexpr int kRetroceso = 8;
    const bool digito = tecla >= '0' && tecla <= '9';
    bool aceptada;
    if (identidad) {
        aceptada = tecla == kRetroceso || digito || tecla == '-';
    } else {
        // The key is rewritten in place, so the caller must go on with tecla as it stands after
        // the call.
        if (tecla == '.') tecla = ',';
        aceptada = tecla == kRetroceso || digito || tecla == ',';
    }
    if (!aceptada) tecla = 0;
    return aceptada;
}

QString RutaAplicacion() {
    QString ruta = qEnvironmentVariable("TESSMAR_HOME");
    if (ruta.isEmpty()) ruta = QCoreApplication::applicationDirPath();
    ruta = QDir(ruta).absolutePath();
    QDir::setCurrent(ruta);
    while (ruta.size() > 1 && ruta.endsWith(u'/')) ruta.chop(1);
    return ruta;
}

Moneda RedondearValor(Moneda valor) {
    const int64_t pesos = valor.Entero();  // fraction dropped toward zero
    if (!SegundaConfiguracion().RedondearValores) return Moneda(static_cast<long long>(pesos));
    // With rounding on, 1270 splits into 1200 and 70 and gives 1250, while 1249 leaves 49 and
    // gives 1200.
    const int64_t h = pesos / 100 * 100;
    const Moneda resto = valor - Moneda(static_cast<long long>(h));
    return Moneda(static_cast<long long>(resto >= Moneda(50) ? h + 50 : h));
}

QString LetraColumna(int indice) {
    if (indice < 0 || indice >= 104) return {};
    const QChar ultima(u'A' + indice % 26);
    if (indice < 26) return QString(ultima);
    // The first 26 columns have a single letter, hence the - 1: 27 gives "A" from 27 / 26 - 1 = 0
    // and "B" from 27 % 26 = 1, so "AB".
    return QString(QChar(u'A' + indice / 26 - 1)) + ultima;
}

bool ExisteArchivo(const QString& ruta) {
    QString r = ruta;
    // The length test keeps the root folder "/" from becoming an empty path.
    if (r.size() > 1 && r.endsWith(u'/')) r.chop(1);
    return !r.isEmpty() && QFileInfo::exists(r);
}

QStringList LeerArchivoTexto(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {QString(), QString(), QString()};
    QStringList lineas;
    QTextStream in(&f);
    while (!in.atEnd()) lineas << in.readLine();
    // A read error partway discards the lines already gathered. An empty file is no failure and
    // returns just the one closing entry.
    if (in.status() != QTextStream::Ok) return {QString(), QString(), QString()};
    lineas << QString();
    return lineas;
}

bool LeerImagenCampo(const QVariant& campo, QImage& imagen) {
    const QByteArray bytes = campo.toByteArray();
    if (bytes.isEmpty()) return false;
    // Decoding into a local picture leaves the caller's imagen unchanged when the bytes are
    // missing or unreadable.
    QImage leida;
    if (!leida.loadFromData(bytes)) return false;
    imagen = leida;
    return true;
}

void GuardarImagenCampo(plataforma::Recordset& rs, const QString& campo, const QImage& imagen) {
    if (imagen.isNull()) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded as PNG in memory; if that fails, the field is not touched.
    if (!imagen.save(&buffer, "PNG")) return;
    GuardarBytesImagenCampo(rs, campo, bytes);
}

void GuardarBytesImagenCampo(plataforma::Recordset& rs, const QString& campo, const QByteArray& bytes) {
    if (bytes.isEmpty()) return;  // an empty picture leaves the field as it was
    rs.Asignar(campo, bytes);
}

bool AbrirArchivo(const QString& ruta) { return plataforma::EscritorioActual().abrirArchivo(ruta); }

bool ImprimirArchivo(const QString& ruta) {
    QString error;
    // The invoice printer the settings name, when it is installed; else the system's default.
    const QString cola = SegundaConfiguracion().ImprimirFacturaEn;
    const bool instalada = !cola.isEmpty() && plataforma::ImpresorasInstaladas().contains(cola);
    // An empty queue name asks for the default printer, so a configured printer that is not
    // installed does not stop the job.
    if (plataforma::EscritorioActual().imprimirArchivoEn(ruta, instalada ? cola : QString(), &error)) return true;
    ModuleMsg::MsgCaja(QStringLiteral("No se pudo imprimir el archivo %1: %2").arg(QFileInfo(ruta).fileName(), error),
                       IconoMensaje::Advertencia);
    return false;
}

// The first argument plays no part, names match in any case, and an unknown name gives an empty
// string. The decimal comma agrees with what ValidarTeclaNumerica produces.
QString LeerConfiguracionRegional(const QString&, const QString& valor) {
    if (valor.compare(QStringLiteral("sTimeFormat"), Qt::CaseInsensitive) == 0) return QStringLiteral("HH:mm:ss");
    if (valor.compare(QStringLiteral("sShortDate"), Qt::CaseInsensitive) == 0) return QStringLiteral("dd/MM/yyyy");
    if (valor.compare(QStringLiteral("sDecimal"), Qt::CaseInsensitive) == 0) return QStringLiteral(",");
    if (valor.compare(QStringLiteral("sThousand"), Qt::CaseInsensitive) == 0) return QStringLiteral(".");
    return {};
}

QStringList NombresMeses() {
    return {QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"), QStringLiteral("Abril"),
            QStringLiteral("Mayo"), QStringLiteral("Junio"), QStringLiteral("Julio"), QStringLiteral("Agosto"),
            QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"),
            QStringLiteral("Diciembre"), QString()};
}

void CargarComboMeses(QComboBox* combo) {
    const QStringList meses = NombresMeses();
    for (int i = 0; i < 12; ++i) combo->addItem(meses[i]);
    const QDate trabajo = FechaDeTrabajo().FechaSistema;
    // Counting back from the end allows for entries the combo already had: with 2 before the
    // months, March is 14 - 12 + 2 = 4. An invalid working date selects January.
    combo->setCurrentIndex(combo->count() - 12 + (trabajo.isValid() ? trabajo.month() - 1 : 0));
}

void CargarComboImpresoras(QComboBox* combo) {
    combo->addItem(QStringLiteral("Ninguna"));
    for (const QString& p : plataforma::ImpresorasInstaladas()) combo->addItem(p);
    // An editable combo shows the prompt as its text. Otherwise the selection is removed, because
    // the placeholder appears only while no entry is current.
    if (combo->isEditable()) combo->setEditText(QStringLiteral("Seleccione Una Impresora"));
    else combo->setPlaceholderText(QStringLiteral("Seleccione Una Impresora")), combo->setCurrentIndex(-1);
}

void CargarComboMedidas(QComboBox* combo, const QString& medida) {
    const QStringList unidades = DAO_XX0100().ListaMedidaInsumosReceta(medida);
    // With no units the combo is left exactly as it was.
    if (unidades.isEmpty()) return;
    combo->addItems(unidades);
    const QString texto = medida.isEmpty() ? unidades.first() : medida;
    // In a fixed list, a measure that is not among the entries gives -1 and clears the selection.
    if (combo->isEditable()) combo->setEditText(texto);
    else combo->setCurrentIndex(combo->findText(texto));
}

void CargarComboNegocios(QComboBox* combo) {
    combo->clear();
    // The combo has already been emptied, so without a catalogue it stays blank.
    if (Listas()) combo->addItems(Listas()->lista_negocio());
}

void CargarComboCategorias(QComboBox* combo) {
    combo->clear();
    const QStringList lista = Listas() ? Listas()->getCategorias(QString()) : QStringList{};
    // A list that starts with a blank entry counts as having no categories.
    if (lista.isEmpty() || lista.first().isEmpty()) return;
    combo->addItems(lista);
}

bool EsNumeroIdentificacion(const QString& texto) {
    auto esNumero = [](const QString& s) {
        static const QRegularExpression re(QStringLiteral(R"(^\s*\d+\s*$)"));
        return re.match(s).hasMatch();
    };
    if (esNumero(texto)) return true;
    const QStringList partes = texto.split(u'-');
    // Both halves need digits: "900123-7" passes, while "-7" and "1-2-3" fail. Spaces around
    // either half are accepted, and the part after the hyphen may have several digits.
    return partes.size() == 2 && esNumero(partes[0]) && esNumero(partes[1]);
}

void FormatearGrafico(QChart* grafico) {
    if (!grafico) return;
    grafico->legend()->hide();
    const QColor gris(192, 192, 192);
    for (QAbstractAxis* eje : grafico->axes()) {
        eje->setLinePenColor(gris);
        eje->setGridLineColor(gris);
    }
    for (QAbstractSeries* s : grafico->series()) {
        // Series of other kinds keep their own look; "@value" is the Qt Charts placeholder for the
        // bar's number.
        if (auto* barras = qobject_cast<QBarSeries*>(s)) {
            barras->setLabelsVisible(true);
            barras->setLabelsFormat(QStringLiteral("@value"));
            for (QBarSet* set : barras->barSets()) set->setLabelFont(QFont(QStringLiteral("Sans Serif"), 8));
        }
    }
}

void AjustarImagen(QLabel* imagen) {
    if (!imagen) return;
    const QPixmap p = imagen->pixmap();
    if (p.isNull()) return;
    // The target leaves out the label's frame and margins, and the picture's proportions are not
    // kept.
    imagen->setPixmap(p.scaled(imagen->contentsRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool FormularioCargado(const QString& nombre) {
    // Hidden windows count too, as long as the widget still exists.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre) return true;
    return false;
}

void LimpiarTextos(QWidget* formulario) {
    if (!formulario) return;
    // Only the form's own text boxes: the editors inside combos and spin boxes belong to those.
    for (QLineEdit* e : formulario->findChildren<QLineEdit*>()) {
        // Comparing the exact class name spares subclasses that declare their own meta-object,
        // which a qobject_cast would let through.
        const bool propio = qstrcmp(e->metaObject()->className(), "QLineEdit") == 0;
        const bool interno = qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget());
        if (propio && !interno) e->clear();
    }
}

} // namespace ModuleUtilidades
