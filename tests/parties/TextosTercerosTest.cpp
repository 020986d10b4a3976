// The texts of a third party by every road that registers one (credit customer, register,
// accounting register, branch, staff, delivery customer, reservation, voucher third party): a
// control byte, a direction override or a text past its bound is refused naming the box, and
// nothing is stored.
#include "purchases/PruebaDiario.h"

#include "base/DatosTercero.h"
#include "base/ErrorAviso.h"
#include "chart/DAO_Konta.h"
#include "parties/DAO_Clientes.h"
#include "parties/DAO_Terceros.h"
#include "payments/LogicaClienteCredito.h"
#include "reservations/DAO_Reservas.h"
#include "session/Dao_Pw.h"

#include <functional>

namespace {

class TextosTercerosTest : public PruebaDiario {
protected:
    // What every road could have written, as one text to compare before and after.
    QString Foto() {
        QStringList l;
        for (const char* sql : {"SELECT IDTERCERO, IdDocumento, Nombre, Direccion, Telefono1 FROM TERCEROS ORDER BY IDTERCERO",
                                "SELECT ID, IdEmpleado, Nombre, Documento, nick, Direccion, Telefono FROM PW ORDER BY ID",
                                "SELECT IDCODIGO, NOMBRE, TELEFONO, DETALLES FROM RESERVAS ORDER BY IDCODIGO",
                                "SELECT IDTERCERO, DIRECCION, TELEFONO FROM CLIENTES ORDER BY IDTERCERO",
                                "SELECT ID, NOMBRE, Direccion FROM SUCYAGEN ORDER BY ID", "SELECT NIT, Nombre FROM TERCER ORDER BY NIT"})
            l << Filas(QString::fromLatin1(sql)).join(u';');
        return l.join(u'|');
    }
    // The refusal a road gave: the ErrorAviso's text, or what it returned.
    static QString Refusal(const std::function<QString()>& f) {
        try {
            return f();
        } catch (const ErrorAviso& e) {
            return e.texto();
        }
    }
};

// A road registers one third party with `a` in its first box and `b` in its second; it returns
// the refusal it gave without throwing ("" when it stored).
struct Via {
    const char* nombre;
    const char* cajaA;
    const char* cajaB;
    std::function<QString(TextosTercerosTest&, const QString& a, const QString& b)> registrar;
};

TEST_F(TextosTercerosTest, EveryRoadRefusesABadTextNamingTheBoxAndStoresNothing) {
    const int existente = Tercero("CLIENTE VIEJO", "700");
    db().Ejecutar("INSERT INTO PW (idtercero, IdEmpleado, pw, Nombre, acceso, labor) VALUES (?, 150, 'x', 'CLIENTE VIEJO', "
                  "'MESERO', 'MESERO')",
                  existente);
    db().Ejecutar("INSERT INTO PSyAG (CODIGO, NOMBREMUNICIPIO, NombreDpto) VALUES ('05001', 'MEDELLIN', 'ANTIOQUIA')");
    const std::vector<Via> vias = {
        {"credit customer", "Documento", "Nombre",
         [](auto&, const QString& a, const QString& b) {
             LogicaClienteCredito l;
             l.Abrir(Moneda());
             const auto r = l.Aceptar({a, b, "Calle 1", "300", "0"});
             return r ? r->mensaje : QString();
         }},
        {"register, new", "Nombre", "Documento",
         [](auto&, const QString& a, const QString& b) {
             RegTercero t;
             t.Nombre = a;
             t.IdDocumento = b;
             DAO_Terceros().registrar(t);
             return QString();
         }},
        {"register, change", "Nombre", "Teléfono",
         [existente](auto&, const QString& a, const QString& b) {
             RegTercero t = DAO_Terceros().getTercero(existente);
             t.Nombre = a;
             t.Telefono1 = b;
             DAO_Terceros().modificar(t);
             return QString();
         }},
        {"accounting register", "Nombre", "Documento",
         [](auto&, const QString& a, const QString& b) {
             DAO_Terceros::FichaRegistro f;
             f.Nombre = a;
             f.IdDocumento = b;
             QString problema;
             DAO_Terceros().GuardarFicha(f, &problema);
             return problema;
         }},
        {"branch", "Nombre de la sucursal", "Dirección de la sucursal",
         [existente](auto&, const QString& a, const QString& b) {
             RegSucursal s;
             s.Nombre = a;
             s.Direccion = b;
             s.Codigo = "05001";
             DAO_Terceros().registrarSucursal(DAO_Terceros().getTercero(existente), s);
             return QString();
         }},
        {"staff, new", "Nombre", "Documento",
         [](auto&, const QString& a, const QString& b) {
             RegUsuario r;
             r.Nombre = a;
             r.Documento = b;
             r.IdEmpleado = 160;
             Dao_Pw().NuevoUsuario(r, {});
             return QString();
         }},
        {"staff, change", "Nombre", "Teléfono",
         [existente](auto&, const QString& a, const QString& b) {
             RegUsuario r = Dao_Pw().getPw(existente);
             r.Nombre = a;
             r.Telefono = b;
             Dao_Pw().ModificarUsuario(r, {});
             return QString();
         }},
        {"delivery customer", "Dirección", "Teléfono",
         [existente](auto&, const QString& a, const QString& b) {
             RegCliente c;
             c.IdTercero = existente;
             c.Direccion = a;
             c.Telefono = b;
             DAO_Clientes().registrar(c);
             return QString();
         }},
        {"reservation", "Nombre", "Teléfono",
         [](auto&, const QString& a, const QString& b) {
             RegTercero t;
             t.Nombre = a;
             t.Telefono1 = b;
             DAO_Reservas().RegistrarReserva(t, QDate(2024, 3, 15), "19:30", 4, "", "", {}, {}, {});
             return QString();
         }},
        {"voucher third party", "Documento", "Nombre",
         [](auto&, const QString& a, const QString& b) {
             DAO_Konta().RegistrarTerceroComprobante(a, b);
             return QString();
         }},
    };
    struct Malo {
        const char* que;
        QString texto;
        const char* motivo;
    };
    const Malo malos[] = {
        {"NUL", QStringLiteral("8000") + QChar(0) + QStringLiteral("12345"), "tiene caracteres de control"},
        {"ESC", QStringLiteral("ANA") + QChar(0x1B) + QStringLiteral("[2J"), "tiene caracteres de control"},
        {"right-to-left override", QStringLiteral("ANA ") + QChar(0x202E) + QStringLiteral("fdp.exe"), "tiene caracteres de control"},
        {"2,000 characters", QString(2000, u'A'), "pasa de"},
    };
    const QString antes = Foto();
    for (const Via& v : vias) {
        for (const Malo& m : malos) {
            for (const bool enA : {true, false}) {
                SCOPED_TRACE(std::string(v.nombre) + ", " + m.que + (enA ? " in the first box" : " in the second box"));
                const QString bueno = enA ? QStringLiteral("79123") : QStringLiteral("ANA PEÑA");
                const QString a = enA ? m.texto : bueno, b = enA ? bueno : m.texto;
                const QString rechazo = Refusal([&] { return v.registrar(*this, a, b); });
                EXPECT_TRUE(rechazo.startsWith(QString::fromUtf8(enA ? v.cajaA : v.cajaB) + ": ")) << rechazo.toStdString();
                EXPECT_TRUE(rechazo.contains(QString::fromLatin1(m.motivo))) << rechazo.toStdString();
                EXPECT_EQ(Foto(), antes);
            }
        }
    }
    // Good texts still pass by every road, a name with accents and a long one within the bound.
    int n = 0;
    for (const Via& v : vias) {
        SCOPED_TRACE(v.nombre);
        const QString documento = QStringLiteral("900.123.456-%1").arg(++n);
        const QString a = QString::fromUtf8(v.cajaA) == "Documento" ? documento : QStringLiteral("JOSÉ O'NEIL PEÑA");
        const QString b = QString::fromUtf8(v.cajaB) == "Documento" ? documento : QString(30, u'9');
        EXPECT_EQ(Refusal([&] { return v.registrar(*this, a, b); }), "");
    }
    EXPECT_NE(Foto(), antes);
}

// A note keeps its line breaks; a control byte inside it is still refused.
TEST_F(TextosTercerosTest, ANoteKeepsItsLinesButNoOtherControlByte) {
    const int id = Tercero("CLIENTE", "701");
    RegTercero t = DAO_Terceros().getTercero(id);
    t.Comentarios = "Primera línea\r\nSegunda\tcon tabulador";
    EXPECT_TRUE(DAO_Terceros().modificar(t));
    t.Comentarios = QStringLiteral("Nota") + QChar(0x07);
    EXPECT_EQ(Refusal([&] { DAO_Terceros().modificar(t); return QString(); }), "Comentarios: tiene caracteres de control.");
    EXPECT_EQ(DAO_Terceros().getTercero(id).Comentarios, "Primera línea\r\nSegunda\tcon tabulador");
}

} // namespace

namespace {

// Blanks at either end are no content: an address at its bound, stored with the blank the
// register adds, is written again unchanged; a control byte at an end is still refused.
TEST_F(TextosTercerosTest, BlanksAtTheEndsDoNotCountAndAControlByteThereDoes) {
    RegTercero t;
    t.Nombre = "ANA PEÑA";
    t.IdDocumento = "52000";
    t.Direccion = QString(DatosTercero::kLargoDireccion, u'a');
    const int id = DAO_Terceros().registrar(t);
    RegTercero leido = DAO_Terceros().getTercero(id);
    ASSERT_EQ(leido.Direccion.size(), DatosTercero::kLargoDireccion + 1);
    leido.Telefono1 = "300";
    EXPECT_EQ(Refusal([&] { DAO_Terceros().modificar(leido); return QString(); }), "");
    leido.Nombre = "ANA PEÑA\n";
    EXPECT_EQ(Refusal([&] { DAO_Terceros().modificar(leido); return QString(); }), "Nombre: tiene caracteres de control.");
    EXPECT_EQ(DAO_Terceros().getTercero(id).Nombre, "ANA PEÑA");
}

} // namespace
