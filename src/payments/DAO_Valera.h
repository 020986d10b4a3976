// The voucher book: which numbered vouchers of a pre-printed book were used on the working
// day, and when, so that a range of numbers can be checked for gaps. No state of its own.
#pragma once
#include <QString>
#include <array>
#include <vector>

class clsConnAdmin;

class DAO_Valera {
public:
    DAO_Valera() = default;
    explicit DAO_Valera(clsConnAdmin& conexion) : c_(&conexion) {}

    // One entry per number from `inicial` to `final` (not less than `inicial`): the number as
    // text, "1" when it was registered on the working day else "0", and the time of its first
    // registration that day or "". Database errors reach the caller.
    std::vector<std::array<QString, 3>> ListaValeras(long long inicial, long long final);

private:
    clsConnAdmin& c() const;
    clsConnAdmin* c_ = nullptr;
};
