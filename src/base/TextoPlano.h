// What the program shows is plain text. A name, a note, a setting or a message is shown as it
// was typed, never read as markup: Qt's automatic format would take a stored "<img src=...>" as
// a picture and open the file it names as soon as the label is laid out, and a pipe there stops
// the station while a device like /dev/zero fills its memory. Every label (those of message
// boxes among them) is made plain before it is first laid out, and every tooltip is shown
// escaped, by one filter on the application: a window added later is covered without being
// named. Rich text is shown only where the program writes the markup itself, and such a label
// says so with MarcarPropio.
#pragma once
#include <QString>

class QLabel;
class QWidget;

namespace TextoPlano {

// Installs the filter on the application; call once after the application object exists.
void Instalar();

// A label whose markup the program writes itself (never a stored or typed text within it
// unless escaped with Escapar): it keeps its rich format.
void MarcarPropio(QLabel* etiqueta);
bool EsPropio(const QWidget* w);

// A text made safe to put inside the program's own markup: shown as typed.
QString Escapar(const QString& texto);

// Whether the label, as it stands, would render its text as markup.
bool MuestraMarcado(const QLabel* etiqueta);

} // namespace TextoPlano
