// The JSON script evaluator.
#include "cJSONScript.h"
#include "ErrorEjecucion.h"
#include "JSON.h"
#include "cStringBuilder.h"

#include "base/ModuleMsg.h"

namespace {

// Evaluates a script held as a JSON array. Eval parses the text and walks the steps in order,
// appending what each one yields. ExecCommand turns a value into text; for an object it hands each
// member to Comando, which reads arguments through Evaluar and so comes back to ExecCommand. This
// recursion lets a command stand where an argument is evaluated, and NestingDepth_ bounds it. The
// set and get commands share Variables_, which outlives a single Eval.
QString TextoFecha(const QDateTime& f) {
    // A time of exactly midnight counts as no time: the text then ends after the year, while
    // 00:00:01 is written out.
    return f.time() == QTime(0, 0) ? f.toString(QStringLiteral("dd/MM/yyyy")) : f.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The member of a command's argument object. A command given a text where it needs an object
// has nothing to look in; an array has no named members.
ValorJSON Miembro(const ValorJSON& argumentos, const QString& clave) {
    if (auto d = argumentos.diccionario()) return d->Valor(clave);
    if (argumentos.coleccion()) throw ErrorEjecucion(ErrorEjecucion::ArgumentoNoValido);
    throw ErrorEjecucion(ErrorEjecucion::ObjetoRequerido);
}

// Restores the depth however the call ends, so a failed script does not leave the
// evaluator closer to its nesting limit for the next one.
struct Profundidad {
    int& n;
    explicit Profundidad(int& v) : n(v) { ++n; }
    ~Profundidad() { --n; }
};

} // namespace

QString cJSONScript::Eval(const QString& sJSON) {
    const ValorJSON arbol = JSON::ParseText(sJSON);
    const QString errores = JSON::LastParseErrors();
    cStringBuilder salida;
    // Either sign is enough: reported errors discard the tree, and an empty tree has no steps to
    // run even when no error was reported.
    if (!errores.isEmpty() || arbol.EsVacio()) {
        ModuleMsg::MsgCaja(errores, IconoMensaje::Advertencia, BotonesMensaje::Aceptar, QStringLiteral("Parser Error"));
        return {};
    }
    if (auto d = arbol.diccionario()) {
        // Steps are asked for by number, which an object does not hold.
        if (d->Count() > 0) throw ErrorEjecucion(ErrorEjecucion::ObjetoRequerido);
        return {};
    }
    const auto pasos = arbol.coleccion();
    const int cuenta = pasos->Count();
    // Items are numbered from 1 to Count(), unlike the members of an object, which ExecCommand
    // indexes from 0.
    for (int i = 1; i <= cuenta; ++i) {
        ValorJSON paso = pasos->Item(i);
        switch (paso.tipo()) {
        case ValorJSON::Tipo::Nulo: salida.Append(QStringLiteral("null")); break;
        case ValorJSON::Tipo::Texto: salida.Append(paso.texto()); break;
        case ValorJSON::Tipo::Fecha: salida.Append(TextoFecha(paso.fecha())); break;
        case ValorJSON::Tipo::Diccionario:
        case ValorJSON::Tipo::Coleccion: salida.Append(ExecCommand(paso)); break;
        // Booleans and numbers are refused as top-level steps, though ExecCommand writes them as
        // text when they sit deeper. The output gathered so far is lost with the exception, but
        // variables already set remain.
        default: throw ErrorEjecucion(ErrorEjecucion::ObjetoRequerido);
        }
    }
    return salida.toString();
}

QString cJSONScript::ExecCommand(ValorJSON& valor) {
    // The test comes before the increment: the outermost call sees 0, the 41st sees 40 and still
    // runs, the 42nd sees 41 and is refused. The message is an ordinary result, so it is joined
    // into the output and the script goes on.
    if (NestingDepth_ > kProfundidadMaxima) return QStringLiteral("ERROR: Nesting level exceeded.");
    Profundidad nivel(NestingDepth_);
    switch (valor.tipo()) {
    case ValorJSON::Tipo::Nulo: return QStringLiteral("null");
    case ValorJSON::Tipo::Fecha: return TextoFecha(valor.fecha());
    case ValorJSON::Tipo::Texto: return valor.texto();
    case ValorJSON::Tipo::Booleano: return valor.booleano() ? QStringLiteral("true") : QStringLiteral("false");
    case ValorJSON::Tipo::Coleccion: {
        cStringBuilder sb;
        const auto c = valor.coleccion();
        for (int i = 1; i <= c->Count(); ++i) {
            ValorJSON item = c->Item(i);
            sb.Append(ExecCommand(item));
        }
        return sb.toString();
    }
    case ValorJSON::Tipo::Diccionario: {
        cStringBuilder sb;
        const auto d = valor.diccionario();
        const int cuenta = d->Count();
        for (int i = 0; i < cuenta; ++i) {
            // The member is copied, which gives Comando a modifiable value of its own. An object
            // with two commands runs both in member order and joins their texts.
            auto [nombre, argumento] = d->Miembros()[size_t(i)];
            sb.Append(Comando(nombre, argumento));
        }
        return sb.toString();
    }
    case ValorJSON::Tipo::Vacio:
    case ValorJSON::Tipo::Numero:
        // Numbers always carry a point as decimal mark.
        return valor.ComoTexto().replace(u',', u'.');
    }
    return {};
}

// Looks up one argument and runs it as a script value, so the argument may itself be a command,
// one nesting level deeper. The local copy is there because ExecCommand takes a non-const
// reference.
QString cJSONScript::Evaluar(const ValorJSON& argumentos, const QString& clave) {
    ValorJSON v = Miembro(argumentos, clave);
    return ExecCommand(v);
}

// Creates the dictionary on first use; until a set or get has run, Variables() returns a null
// pointer.
Diccionario& cJSONScript::VariablesCreadas() {
    if (!Variables_) Variables_ = std::make_shared<Diccionario>();
    return *Variables_;
}

// One member of a command object: its name says the command, its value holds the arguments
// (an object) or is the argument itself (a text).
QString cJSONScript::Comando(const QString& nombre, ValorJSON& valor) {
    if (valor.tipo() != ValorJSON::Tipo::Texto && !valor.EsObjeto()) throw ErrorEjecucion(ErrorEjecucion::ObjetoRequerido);
    const QString comando = nombre.toLower();
    if (comando == u"alert") {
        // Both texts are evaluated before the box opens, so commands nested in them run first,
        // message before title.
        const QString mensaje = Evaluar(valor, QStringLiteral("message"));
        const QString titulo = Evaluar(valor, QStringLiteral("title"));
        ModuleMsg::MsgCaja(mensaje, IconoMensaje::Informacion, BotonesMensaje::Aceptar, titulo);
        return {};
    }
    if (comando == u"input") {
        const QString rotulo = Evaluar(valor, QStringLiteral("prompt"));
        const QString titulo = Evaluar(valor, QStringLiteral("title"));
        const QString inicial = Evaluar(valor, QStringLiteral("default"));
        // When the box returns no value the command yields an empty text, which a script cannot
        // tell from an empty answer.
        return ModuleMsg::MsgEntrada(rotulo, titulo, inicial).value_or(QString());
    }
    if (comando == u"set") {
        // The value is evaluated now and stored as text, so a later get does not run its commands
        // again. The name is read with ComoTexto, so a command placed there is not run.
        const QString contenido = Evaluar(valor, QStringLiteral("value"));
        VariablesCreadas().Item(Miembro(valor, QStringLiteral("name")).ComoTexto()) = ValorJSON(contenido);
        return {};
    }
    if (comando == u"get") {
        // A name never set is then held with the empty value.
        ValorJSON guardado = VariablesCreadas().Item(Miembro(valor, QStringLiteral("name")).ComoTexto());
        QString resultado = ExecCommand(guardado);
        // A stored empty text and a name never set look alike here, and both give the default. The
        // default is evaluated only in that case.
        if (resultado.isEmpty()) resultado = Evaluar(valor, QStringLiteral("default"));
        return resultado;
    }
    if (comando == u"if") {
        const QString a = Evaluar(valor, QStringLiteral("value1"));
        const QString b = Evaluar(valor, QStringLiteral("value2"));
        const QString tipo = Miembro(valor, QStringLiteral("type")).ComoTexto().toLower();
        // Texts compare by character code, so "10" is less than "9".
        const int orden = a.compare(b, Qt::CaseSensitive);
        bool cumple = false;
        // Equality ignores case while the order tests respect it: "a" and "A" are "eq", yet "a" is
        // also "gt" because 97 is above 65.
        if (tipo == u"eq") cumple = a.toLower() == b.toLower();
        else if (tipo == u"gt") cumple = orden > 0;
        else if (tipo == u"lt") cumple = orden < 0;
        else if (tipo == u"gte") cumple = orden >= 0;
        else if (tipo == u"lte") cumple = orden <= 0;
        // Only the chosen branch is evaluated, so commands in the other one have no effect. An
        // unknown type leaves cumple false and takes the "false" branch.
        return Evaluar(valor, cumple ? QStringLiteral("true") : QStringLiteral("false"));
    }
    if (comando == u"switch") {
        // Evaluated before the items are searched, so commands inside the default take effect even
        // when an item matches.
        QString resultado = Evaluar(valor, QStringLiteral("default"));
        const QString caso = Evaluar(valor, QStringLiteral("case")).toLower();
        const ValorJSON items = Miembro(valor, QStringLiteral("items"));
        if (items.EsVacio()) return resultado;
        const auto lista = items.coleccion();
        if (!lista) throw ErrorEjecucion(ErrorEjecucion::ObjetoRequerido);
        for (const ValorJSON& item : lista->Items()) {
            if (!item.diccionario()) throw ErrorEjecucion(ErrorEjecucion::ObjetoRequerido);
            // An item's case is plain text, not evaluated, and is compared without regard to case.
            // The first match wins, and later items are not looked at.
            if (Miembro(item, QStringLiteral("case")).ComoTexto().toLower() == caso) {
                resultado = Evaluar(item, QStringLiteral("return"));
                break;
            }
        }
        return resultado;
    }
    // The value is handed back without being evaluated, and the script does not stop here: the
    // next member or step still runs.
    if (comando == u"return") return valor.ComoTexto();

    QString argumentos;
    if (valor.tipo() == ValorJSON::Tipo::Texto) {
        argumentos = valor.texto();
    } else if (const auto d = valor.diccionario()) {
        QStringList partes;
        for (const auto& [clave, v] : d->Miembros()) partes << v.ComoTexto();
        argumentos = partes.join(u',');
    }
    // A command "greet" with members a = "x" and b = "y" gives "<%GREET(x,y)%>": member names are
    // dropped and values keep their order. An array is neither text nor object, so its parentheses
    // stay empty.
    return QStringLiteral("<%") + nombre.toUpper() + u'(' + argumentos + QStringLiteral(")%>");
}
