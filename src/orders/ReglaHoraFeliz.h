// The happy hour and the agreement windows, decided once: every screen, the stored lines and the
// printed documents ask these values instead of comparing hours themselves.
#pragma once
#include "base/Moneda.h"
#include "base/MonedaPorcentaje.h"

#include <QStringList>
#include <QTime>

class clsConnAdmin;
struct ConfiguracionSegunda;


// A window of the day: from the start, up to but not including the end. An end before the start
// runs past midnight (22 to 2 covers 23:00 and 01:59); equal ends cover nothing, which is also
// what a mistyped row loads as.
class VentanaHoras {
public:
    VentanaHoras() = default;
    VentanaHoras(QTime inicio, QTime fin) : inicio_(inicio), fin_(fin) {}
    // "HH:MM:SS" texts, or whole hours as the agreements store them ("17"); an unreadable end
    // gives a window that covers nothing.
    static VentanaHoras DeTextos(const QString& inicio, const QString& fin);
    bool Contiene(const QTime& hora) const;
    QTime Inicio() const { return inicio_; }
    QTime Fin() const { return fin_; }

private:
    QTime inicio_, fin_;
};

// Today's happy hour: the window and percent of the working date (its weekday's own row when it
// has one, as the configuration block loads it), the percent kept exact as money, and the
// categories it discounts.
class ReglaHoraFeliz {
public:
    ReglaHoraFeliz() = default;
    ReglaHoraFeliz(VentanaHoras ventana, Moneda porcentaje, QStringList categorias, bool habilitada = true);
    // From the loaded configuration and the "HFC " categories.
    static ReglaHoraFeliz Del(const ConfiguracionSegunda& e, QStringList categorias);

    bool Habilitada() const { return habilitada_; }
    // Happy hour switched off covers no hour: no screen, stored account or document discounts then.
    bool Contiene(const QTime& hora) const { return habilitada_ && ventana_.Contiene(hora); }
    bool Cubre(const QString& categoria) const;
    // A line ordered at `hora` of `categoria` gets the discount.
    bool Aplica(const QTime& hora, const QString& categoria) const { return Contiene(hora) && Cubre(categoria); }
    // The exact percentage of an amount, before any rounding of the document that shows it.
    Moneda Descuento(Moneda valor) const { return PorcentajeExacto(valor, porcentaje_); }
    Moneda Porcentaje() const { return porcentaje_; }
    const VentanaHoras& Ventana() const { return ventana_; }
    const QStringList& Categorias() const { return categorias_; }

private:
    VentanaHoras ventana_;
    Moneda porcentaje_;
    QStringList categorias_;
    bool habilitada_ = false;
};

// The happy-hour discount of an account's open lines ordered within the window, down to a
// multiple of 50: what a stored account gets on every screen.
Moneda DescuentoHoraFelizGuardado(clsConnAdmin& c, const QString& idMesa, const ReglaHoraFeliz& regla);
