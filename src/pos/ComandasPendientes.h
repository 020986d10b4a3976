// Order tickets that were due and never printed: a station that stopped between storing an
// order and printing its tickets leaves the lines flagged. They print when their account is
// loaded or paid, and the start-up offers them; each line is claimed when it prints, so its
// ticket comes out once whichever station gets to it first.
#pragma once
#include <QString>
#include <QStringList>

class clsConnAdmin;

class ComandasPendientes {
public:
    ComandasPendientes();
    explicit ComandasPendientes(clsConnAdmin& c);

    // Open lines of the account whose ticket is due in an area that has a printer; 0 when the
    // account's tickets do not print at all (counter or screen mode).
    int Lineas(const QString& mesa);
    // The open accounts with due tickets, in order.
    QStringList Cuentas();
    // Prints the due tickets of the account. True when nothing was due or every area printed;
    // with `avisar` a failure is told (the lines stay due).
    bool Imprimir(const QString& mesa, bool avisar = false);
    // Start-up: names the accounts with due tickets and asks; Sí prints them and says which
    // could not print (they stay due). Answers the accounts it printed.
    QStringList OfrecerAlArrancar();

private:
    clsConnAdmin& c_;
};
