// What the orders data asks of the printing subsystem above it: the order tickets of an account,
// its pre-bill and a courtesy voucher. Printing installs the implementation at start-up; until
// then nothing prints, every call answers "not printed" and no print mark changes.
#pragma once
#include <QString>
#include <memory>
#include <optional>

class ImpresionComandas {
public:
    virtual ~ImpresionComandas() = default;
    // Prints the order tickets of the account (idFactura 0) or of an invoice, one per preparation
    // area, and clears the print marks of the lines it printed. mesero receives the waiter of the
    // last ticket printed. Answers the last ticket number taken (0 when none was numbered), or
    // nothing when no printer was ready.
    virtual std::optional<int> ComandaFactura(const QString& mesa, QString& mesero, long idFactura,
                                              bool remoto) = 0;
    // Prints the pre-bill of the open account; records the print unless it is a courtesy.
    // Answers whether the job succeeded.
    virtual bool PreFactura(const QString& idMesa, double descuento, long idtercero, bool domicilio,
                            bool conPropina, const QString& medioPago, bool esCortesia,
                            int cntGroupones) = 0;
    // Prints the courtesy voucher of the table's open account with signature lines.
    virtual bool ValeCortesia(const QString& idMesa, const QString& titulo) = 0;
    // Why the last pre-bill reached neither a printer nor a file, as the user reads it; "" when
    // it did, or when there was nothing to print.
    virtual QString FalloImpresion() const { return {}; }
    // The printers that failed during the last order tickets and the one that printed them
    // instead, as the till is told; "" when every ticket went where it belonged.
    virtual QString AvisoRespaldo() const { return {}; }
};

void InstalarImpresionComandas(std::shared_ptr<ImpresionComandas> impresion);
// Tells the till which printer failed while its order tickets went to another one.
void AvisarRespaldoImpresion(const ImpresionComandas& impresion);
// The installed printing, or nullptr.
ImpresionComandas* ImpresionDeComandas();
