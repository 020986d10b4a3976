// Each part is deflated here and stored raw, so the zip's declared size and CRC are
// whatever the test says, as in a file crafted to mislead its reader.
#include "LibroArmado.h"

#include <QFile>

#include <minizip/zip.h>
#include <zlib.h>

namespace prueba {

namespace {

// Serves both as the size of the output buffer and as the avail_out of each deflate call, so the
// two cannot disagree.
constexpr int kBloque = 1 << 16;

// Deflates `entrada` (raw, no zlib header) and hands every output block to the zip.
bool Desinflar(z_stream& z, zipFile zip, const QByteArray& entrada, int modo) {
    QByteArray salida(kBloque, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entrada.constData()));
    z.avail_in = static_cast<uInt>(entrada.size());
    // A completely filled buffer may mean deflate still holds output, so the loop goes on until a
    // call leaves room. With empty input and Z_FINISH the same loop drains the end of the stream.
    do {
        z.next_out = reinterpret_cast<Bytef*>(salida.data());
        z.avail_out = kBloque;
        const int r = deflate(&z, modo);
        // Z_BUF_ERROR is let through: it comes when the previous call filled the buffer exactly
        // and nothing is left, so n is 0 and the loop ends.
        if (r == Z_STREAM_ERROR) return false;
        const unsigned n = kBloque - z.avail_out;
        if (n > 0 && zipWriteInFileInZip(zip, salida.constData(), n) != ZIP_OK) return false;
    } while (z.avail_out == 0);
    return true;
}

bool EscribirParte(zipFile zip, const ParteArmada& p) {
    const QByteArray nombre = p.nombre.toUtf8();
    zip_fileinfo info{};
    // The 1 after the level asks for raw mode: minizip stores the bytes as given and takes size
    // and CRC from the caller at closing.
    if (zipOpenNewFileInZip2_64(zip, nombre.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_BEST_COMPRESSION, 1, 0) != ZIP_OK)
        return false;
    z_stream z{};
    // Negative window bits drop the zlib header and trailer, which a zip entry must not have.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    uLong crc = crc32(0, nullptr, 0);
    quint64 tamano = 0;
    bool bien = true;
    // One stream spans all runs, while CRC and size count the bytes before compression: a 1 MB
    // text with veces 250 adds 262144000 to tamano.
    for (const Trozo& t : p.trozos) {
        for (qint64 i = 0; bien && i < t.veces; ++i) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(t.texto.constData()), static_cast<uInt>(t.texto.size()));
            tamano += static_cast<quint64>(t.texto.size());
            bien = Desinflar(z, zip, t.texto, Z_NO_FLUSH);
        }
    }
    bien = bien && Desinflar(z, zip, {}, Z_FINISH);
    deflateEnd(&z);
    // The close call comes before `bien`, so the entry is closed even after a failure. A declared
    // size replaces only the size; the CRC stays that of the real bytes.
    return zipCloseFileInZipRaw64(zip, p.tamanoDeclarado.value_or(tamano), crc) == ZIP_OK && bien;
}

} // namespace

bool EscribirZip(const QString& ruta, const std::vector<ParteArmada>& partes) {
    QFile::remove(ruta);
    const QByteArray nombre = QFile::encodeName(ruta);
    zipFile zip = zipOpen64(nombre.constData(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool bien = true;
    // After the first failure no further part is written, yet zipClose below still runs and
    // releases the handle.
    for (const ParteArmada& p : partes) bien = bien && EscribirParte(zip, p);
    return zipClose(zip, nullptr) == ZIP_OK && bien;
}

std::vector<ParteArmada> LibroMinimo::partes() const {
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray nsr = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    std::vector<ParteArmada> p;
    p.push_back({QStringLiteral("[Content_Types].xml"),
                 {{"<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"}}, {}});
    p.push_back({QStringLiteral("xl/workbook.xml"),
                 {{"<workbook " + ns + " " + nsr + ">" +
                   (base1904 ? QByteArray("<workbookPr date1904=\"1\"/>") : QByteArray()) +
                   "<sheets><sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"}},
                 {}});
    // Id rId1 must match the sheet's r:id in the workbook part, and Target is relative to xl/.
    p.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"),
                 {{"<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"}}, {}});
    ParteArmada hoja{QStringLiteral("xl/worksheets/sheet1.xml"), {{"<worksheet " + ns + "><sheetData>"}}, {}};
    // Runs are copied with their veces, not expanded, so a million repeated rows stay one small
    // entry.
    hoja.trozos.insert(hoja.trozos.end(), filas.begin(), filas.end());
    hoja.trozos.push_back({"</sheetData></worksheet>"});
    p.push_back(std::move(hoja));
    if (!estilos.isEmpty())
        p.push_back({QStringLiteral("xl/styles.xml"), {{"<styleSheet " + ns + ">"}, {estilos}, {"</styleSheet>"}}, {}});
    if (!compartidas.isEmpty())
        p.push_back({QStringLiteral("xl/sharedStrings.xml"), {{"<sst " + ns + ">"}, {compartidas}, {"</sst>"}}, {}});
    return p;
}

} // namespace prueba
