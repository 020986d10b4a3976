// Runs a small script written as JSON: a list of steps, each a text or an object naming a
// command (alert, input, set, get, if, switch, return), and yields the concatenation of what
// the steps yield. Unknown commands become "<%NAME(arguments)%>" placeholders.
#pragma once
#include "ValorJSON.h"

#include <QString>
#include <memory>

class cJSONScript {
public:
    static constexpr int kProfundidadMaxima = 40;

    // The text the script yields; empty when it cannot be read (the reader's errors are then
    // shown in a "Parser Error" box). A step of the wrong type raises ErrorEjecucion.
    QString Eval(const QString& sJSON);
    // The text a value yields; deeper than 41 calls yields "ERROR: Nesting level exceeded.".
    QString ExecCommand(ValorJSON& valor);

    int NestingDepth() const { return NestingDepth_; }
    // The script variables, name to text; kept from one Eval to the next.
    std::shared_ptr<const Diccionario> Variables() const { return Variables_; }

private:
    QString Comando(const QString& nombre, ValorJSON& valor);
    QString Evaluar(const ValorJSON& argumentos, const QString& clave);
    Diccionario& VariablesCreadas();

    int NestingDepth_ = 0;
    std::shared_ptr<Diccionario> Variables_;
};
