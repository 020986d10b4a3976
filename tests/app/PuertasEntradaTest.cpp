// Every door of the station is fed every kind of the hostile corpus, each case on a fresh day.
#include "PuertasEntrada.h"

#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

// Holds the list that the doors' files fill during static initialisation and turns it into tests.
// CasosPuertas pairs each registered door with each kind, gtest makes one test of each pair, and
// the test finds the door again by name and runs its probar on the fixture, which serves as the
// bench. A separate test compares the registered names with the expected ones, because a door that
// never registered would otherwise produce no cases and go unnoticed.
const char* NombreHostil(EntradaHostil h) {
    switch (h) {
    case EntradaHostil::FueraDeRango: return "fuera de rango";
    case EntradaHostil::NoEsNumero: return "no es un número";
    case EntradaHostil::TextoEnNumero: return "texto en un número";
    case EntradaHostil::Negativo: return "negativo";
    case EntradaHostil::Diminuto: return "diminuto";
    case EntradaHostil::ClaveDesconocida: return "clave desconocida";
    case EntradaHostil::MarcaEnPagada: return "marca en una fila pagada";
    case EntradaHostil::TramaCortada: return "trama cortada";
    case EntradaHostil::TramaPartida: return "trama partida";
    case EntradaHostil::TramaVieja: return "trama vieja";
    case EntradaHostil::FilaEnBlanco: return "fila en blanco";
    case EntradaHostil::Fraccion: return "fracción de peso";
    case EntradaHostil::VarianteMayusculas: return "variante de mayúsculas";
    case EntradaHostil::RespuestaLenta: return "respuesta lenta";
    }
    return "?";
}

// The list is a local static, built on the first call. The registering statics of several files
// run in no fixed order, and this way whichever comes first finds it ready.
std::vector<PuertaEntrada>& PuertasEntrada() {
    static std::vector<PuertaEntrada> p;
    return p;
}

namespace {

struct CasoPuerta {
    QString puerta;
    EntradaHostil tipo;
};

// Read once the doors' files registered themselves (gtest asks for the cases after static
// initialisation, when it starts the run).
std::vector<CasoPuerta> CasosPuertas() {
    // Doors times kinds: four doors and the fourteen kinds give 56 cases.
    std::vector<CasoPuerta> casos;
    for (const auto& p : PuertasEntrada())
        for (const EntradaHostil h : kCorpusHostil) casos.push_back({p.nombre, h});
    return casos;
}

// Forwards the bench's calls to the day fixture, so a test can pass itself to probar. gtest builds
// a new object for each test, which gives each case its own folder.
class PuertasEntradaTest : public PruebaDiaNegocio, public BancoPuerta {
public:
    clsConnAdmin& Base() override { return db(); }
    DiaNegocio& Dia() override { return dia(); }
    RespondedorGuion& Respuestas() override { return respondedor(); }
    QString Carpeta() override { return carpeta_.path(); }

protected:
    QTemporaryDir carpeta_;
};

TEST_F(PuertasEntradaTest, EveryDoorOfTheStationIsRegistered) {
    QStringList registradas;
    for (const auto& p : PuertasEntrada()) registradas << p.nombre;
    // Both lists are sorted because registration order is not fixed. Comparing the joined names
    // also catches a door registered twice.
    registradas.sort();
    QStringList esperadas = NombresPuertasEntrada();
    esperadas.sort();
    EXPECT_EQ(registradas.join(u',').toStdString(), esperadas.join(u',').toStdString());
}

class CorpusHostil : public PuertasEntradaTest, public ::testing::WithParamInterface<CasoPuerta> {};

TEST_P(CorpusHostil, TheDoorRefusesOrReadsRightEachKind) {
    const CasoPuerta& k = GetParam();
    const auto puerta = std::find_if(PuertasEntrada().begin(), PuertasEntrada().end(),
                                     [&](const PuertaEntrada& p) { return p.nombre == k.puerta; });
    ASSERT_NE(puerta, PuertasEntrada().end());
    // A kind the door declares out of reach passes without running probar, provided its reason is
    // not blank.
    if (const auto ajena = puerta->ajenas.find(k.tipo); ajena != puerta->ajenas.end()) {
        EXPECT_FALSE(ajena->second.trimmed().isEmpty()) << "a kind left out of a door says why";
        return;
    }
    // Stops here because calling an empty std::function would throw.
    ASSERT_TRUE(puerta->probar) << "a door without its case";
    const QString fallo = puerta->probar(k.tipo, *this);
    EXPECT_TRUE(fallo.isEmpty()) << k.puerta.toStdString() << ", " << NombreHostil(k.tipo) << ": " << fallo.toStdString();
}

// gtest wants test names of ASCII letters, digits and underscores. Decomposing splits "ó" into "o"
// and an accent, and the accent is then dropped: "Libro de precios" with "fracción de peso" gives
// Libro_de_precios_fraccion_de_peso.
std::string NombreCaso(const ::testing::TestParamInfo<CasoPuerta>& i) {
    QString n = i.param.puerta + u'_' + QString::fromUtf8(NombreHostil(i.param.tipo));
    n = n.normalized(QString::NormalizationForm_D);
    QString limpio;
    for (const QChar c : n)
        if (c.isLetterOrNumber() && c.unicode() < 128) limpio += c;
        else if (c == u' ' || c == u'_') limpio += u'_';
    return limpio.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Puertas, CorpusHostil, ::testing::ValuesIn(CasosPuertas()), NombreCaso);
// With no door registered the suite has no cases, and gtest would report that as a failure of its
// own; the registration test already covers it.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusHostil);

} // namespace
