// The ledger's screens ask "Registrar Contabilidad" or "Modificar Contabilidad" at each action
// that records or prints, not only when the window opened: with the right taken away after the
// window opened, every road to such an action is refused and stores nothing.
#include "PruebaChart.h"
#include "../session/SesionPrueba.h"

#include "base/FechaDeTrabajo.h"
#include "chart/FrmArbol.h"
#include "chart/FrmComprobante.h"
#include "chart/FrmTesoreria.h"
#include "chart/ImpresoraCheque.h"
#include "controls/BtnGeneral.h"
#include "session/DerechosPantalla.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs ten roads to storing or printing actions on three ledger screens, first with the right
// taken away while the window is open, then with it given back. Each case holds three functions:
// one opens the window, one fills it until it is ready to store, and one fires the action. The
// loop changes the session's rights between those steps and compares Huella before and after. The
// counting printer is shared between the fixture and the installed printer, so a printed cheque
// shows up in the same number as stored rows.
class ImpresoraContada : public ImpresoraCheque {
public:
    // Reports success without printing, so the action carries on as if the cheque had come out and
    // the job counts as done.
    bool Imprimir(const QStringList&, int) override {
        ++trabajos;
        return true;
    }
    int trabajos = 0;
};

class DerechosContabilidad : public PruebaConBase {
protected:
    // The base class goes first because PlanBasico writes its accounts through db(). The fixture
    // keeps its own pointer to the printer it installs, since Huella reads the job count from it.
    void SetUp() override {
        PruebaConBase::SetUp();
        PlanBasico(db());
        FechaDeTrabajo().FechaSistema = QDate(2024, 3, 5);
        impresora = std::make_shared<ImpresoraContada>();
        InstalarImpresoraCheque(impresora);
    }
    // The printer and the user session are global to the program, so both are undone here, before
    // the base class ends, and the next test starts without them.
    void TearDown() override {
        InstalarImpresoraCheque(nullptr);
        CerrarUsuarioSesion();
        PruebaConBase::TearDown();
    }
    // What an action may leave behind: ledger lines, accounts, third parties, printed cheques.
    long long Huella() {
        // Packs the counts into one number so that one comparison covers them all. With 2 ledger
        // lines, 17 accounts, 1 third party and 1 print it gives 2000000 + 17000 + 10 + 1 =
        // 2017011. An action that only adds rows or prints must raise it.
        return Contar(db(), QStringLiteral("Konta")) * 1000000 + Contar(db(), QStringLiteral("Puc")) * 1000 +
               (Contar(db(), QStringLiteral("Terceros")) + Contar(db(), QStringLiteral("TERCER"))) * 10 + impresora->trabajos;
    }
    std::shared_ptr<ImpresoraContada> impresora;
};

// A voucher of two lines that balances: its save buttons show.
void Balancear(FrmComprobante& f) {
    auto& l = f.Logica();
    l.tipo = 0;
    l.dia = 1;
    const auto fila = [&](int n, const char* codigo, const char* debito, const char* credito) {
        l.PonerCelda(n, LogicaComprobante::Codigo, codigo);
        l.PonerCelda(n, LogicaComprobante::Descripcion, "CUENTA");
        l.PonerCelda(n, LogicaComprobante::Detalle, "PAGO");
        l.PonerCelda(n, LogicaComprobante::Debito, debito);
        l.PonerCelda(n, LogicaComprobante::Credito, credito);
    };
    // Both accounts exist in PlanBasico, and the 700 debited in row 1 equals the 700 credited in
    // row 2. The empty text leaves the other side of each row without an amount.
    fila(1, "510595001", "700", "");
    fila(2, "110505001", "", "700");
}

TEST_F(DerechosContabilidad, EveryActionOfTheLedgersScreensAsksItsRightWhenItRuns) {
    // One row of the table. The name goes into the trace, so a failure tells which road it was.
    struct Caso {
        const char* nombre;
        std::function<QWidget*()> abrir;
        std::function<void(QWidget*)> preparar;  // reaches the state where the action stores
        std::function<void(QWidget*)> accion;    // one road to the action
    };
    // Emits the button's signal instead of clicking with the mouse, which would not reach a hidden
    // button. The assertion only leaves this lambda; the case itself goes on.
    const auto boton = [](QWidget* w, const char* nombre) {
        auto* b = w->findChild<BtnGeneral*>(QString::fromLatin1(nombre));
        ASSERT_TRUE(b) << nombre;
        emit b->Click();
    };
    // The cast is unchecked, so only cases whose first function makes a FrmComprobante may use
    // this helper.
    const auto comprobante = [](QWidget* w) { return static_cast<FrmComprobante*>(w); };
    const auto cheque = [](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("TxtValor"))->setText(QStringLiteral("5000"));
        w->findChild<QLineEdit*>(QStringLiteral("TxtTercero"))->setText(QStringLiteral("JUAN"));
    };
    const auto cuenta = [](QWidget* w) {
        auto* f = static_cast<FrmArbol*>(w);
        auto* raiz = f->findChild<QTreeWidget*>(QStringLiteral("TreeView"))->topLevelItem(0);
        // The root, and then class 1, are expanded before their children are read.
        raiz->setExpanded(true);
        QTreeWidgetItem* clase1 = nullptr;
        // The space in the prefix keeps a code such as 11 from passing for class 1.
        for (int i = 0; i < raiz->childCount(); ++i)
            if (raiz->child(i)->text(0).startsWith(QStringLiteral("1 "))) clase1 = raiz->child(i);
        ASSERT_TRUE(clase1);
        clase1->setExpanded(true);
        // The option is chosen before the node is clicked, and the code and name are typed last,
        // over whatever the click left in the fields.
        f->findChild<QRadioButton*>(QStringLiteral("Opt1_1"))->click();
        f->ClicNodo(clase1->child(0));
        f->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("13"));
        f->findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QStringLiteral("DEUDORES"));
    };
    // The lambdas hold the helpers above by reference, so the table must not outlive this
    // function.
    const std::vector<Caso> casos = {
        {"Comprobante Diario: Grabar y Seguir", [] { return new FrmComprobante; }, [&](QWidget* w) { Balancear(*comprobante(w)); },
         [&](QWidget* w) { comprobante(w)->Grabar(1); }},
        {"Comprobante Diario: Grabar y Salir", [] { return new FrmComprobante; }, [&](QWidget* w) { Balancear(*comprobante(w)); },
         [&](QWidget* w) { comprobante(w)->Grabar(2); }},
        // The buttons stay hidden until the voucher balances; pressed anyway, they ask too.
        {"Comprobante Diario: boton oculto", [] { return new FrmComprobante; }, [&](QWidget* w) { Balancear(*comprobante(w)); },
         [&](QWidget* w) { boton(w, "Cmd1"); }},
        {"Comprobante Diario: tercero nuevo", [] { return new FrmComprobante; },
         [](QWidget* w) {
             w->findChild<QLineEdit*>(QStringLiteral("TxtDoc"))->setText(QStringLiteral("900123456"));
             w->findChild<QLineEdit*>(QStringLiteral("TxtNombre"))->setText(QStringLiteral("PROVEEDOR"));
         },
         [&](QWidget* w) { comprobante(w)->RegistrarTercero(); }},
        {"Giro de cheques: Girar", [] { return new FrmTesoreria; }, cheque, [](QWidget* w) { static_cast<FrmTesoreria*>(w)->Girar(); }},
        {"Giro de cheques: boton", [] { return new FrmTesoreria; }, cheque, [&](QWidget* w) { boton(w, "Command1"); }},
        {"Crear una Cuenta: Grabar", [] { return new FrmArbol; }, cuenta, [](QWidget* w) { static_cast<FrmArbol*>(w)->GrabarCuenta(); }},
        {"Crear una Cuenta: tercero nuevo", [] { return new FrmArbol; },
         [](QWidget* w) {
             w->findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(QStringLiteral("900123456"));
             w->findChild<QLineEdit*>(QStringLiteral("Text10"))->setText(QStringLiteral("PROVEEDOR"));
         },
         [](QWidget* w) { static_cast<FrmArbol*>(w)->CrearTercero(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SesionConDerechos({"Registrar Contabilidad"});
        // Each case gets a new window, destroyed at the end of its turn. The database is shared by
        // all the cases, so rows from earlier ones remain and only differences in Huella mean
        // something.
        std::unique_ptr<QWidget> w(c.abrir());
        w->show();
        c.preparar(w.get());
        // Taken after the preparation, so that nothing stored while filling the window is blamed
        // on the action.
        const long long antes = Huella();
        // The window is already open and filled when the right goes; a check made only on opening
        // would miss this.
        SesionConDerechos({});
        // Clears earlier messages, so the refusal found below must come from this action.
        respondedor().registros.clear();
        c.accion(w.get());
        EXPECT_EQ(Huella(), antes) << "stored without the right";
        EXPECT_TRUE(respondedor().Textos().contains(DerechosPantalla::TextoSinDerecho())) << respondedor().Textos().join(u'|').toStdString();
        // With the right given back the same road stores: the refusal was the right's.
        SesionConDerechos({"Registrar Contabilidad"});
        // The second run needs the window still open; when the refusal has closed it, the case
        // ends with the refusal checks.
        if (w->isVisible()) {
            c.accion(w.get());
            EXPECT_NE(Huella(), antes) << "stores nothing even with the right";
        }
    }
}

} // namespace
