// The growing text buffer of the JSON reader and the script evaluator.
#include "cStringBuilder.h"
#include "ErrorEjecucion.h"

namespace {
// Storage is counted in bytes, two per character, in a signed 32-bit number.
constexpr qint64 kMaximoCaracteres = 1073741823;
} // namespace

void cStringBuilder::setChunkSize(qint64 iChunkSize) {
    if (iChunkSize > kMaximoCaracteres) throw ErrorEjecucion(ErrorEjecucion::Desbordamiento);
    // The step divides in Asegurar and HeapMinimize, which is why it must be at least 1.
    paso_ = int(iChunkSize);
}

// Raises the capacity in whole steps until `necesarios` characters fit.
void cStringBuilder::Asegurar(qint64 necesarios) {
    if (necesarios <= capacidad_) return;
    // Rounds up to whole steps: from capacity 0 with a step of 8192, 8193 characters need (8193 +
    // 8191) / 8192 = 2 steps, giving 16384.
    const qint64 pasos = (necesarios - capacidad_ + paso_ - 1) / paso_;
    const qint64 nueva = capacidad_ + pasos * paso_;
    // Thrown before a field changes, so text and capacity stay as they were.
    if (nueva > kMaximoCaracteres) throw ErrorEjecucion(ErrorEjecucion::Desbordamiento);
    capacidad_ = int(nueva);
    texto_.reserve(capacidad_);
}

void cStringBuilder::TheString(const QString& sThis) {
    if (sThis.isEmpty()) {
        Clear();
        return;
    }
    Asegurar(sThis.size());
    texto_ = sThis;
    // The assignment replaced the storage that Asegurar had reserved, so the room is reserved
    // again.
    texto_.reserve(capacidad_);
    largo_ = int(sThis.size());
}

void cStringBuilder::Clear() {
    texto_ = QString();
    largo_ = 0;
    capacidad_ = 0;
}

void cStringBuilder::Append(const QString& sThis) {
    if (sThis.isEmpty()) return;
    // Widened to 64 bits first, so a sum beyond the int range reaches the limit check instead of
    // overflowing.
    Asegurar(qint64(largo_) + sThis.size());
    texto_.append(sThis);
    largo_ = int(texto_.size());
}

void cStringBuilder::AppendNL(const QString& sThis) {
    Append(sThis);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Insert(int iIndex, const QString& sThis) {
    if (iIndex < 0 || iIndex > largo_) throw ErrorEjecucion(ErrorEjecucion::SubindiceFueraDeIntervalo);
    Asegurar(qint64(largo_) + sThis.size());
    texto_.insert(iIndex, sThis);
    largo_ = int(texto_.size());
}

void cStringBuilder::Remove(int iIndex, int lLen) {
    if (iIndex < 0 || lLen < 0 || iIndex > largo_ || qint64(iIndex) + lLen > largo_)
        throw ErrorEjecucion(ErrorEjecucion::SubindiceFueraDeIntervalo);
    texto_.remove(iIndex, lLen);
    largo_ = int(texto_.size());
}

int cStringBuilder::Find(const QString& sToFind, int lStartIndex, Qt::CaseSensitivity compare) const {
    // Turns the 1-based start into an index: start 3 searches from index 2. A hit at index 2
    // returns 3, and the -1 of indexOf becomes 0.
    const int desde = lStartIndex < 1 ? 0 : lStartIndex - 1;
    if (desde > largo_) return 0;
    return int(texto_.indexOf(sToFind, desde, compare)) + 1;
}

void cStringBuilder::HeapMinimize() {
    const qint64 sobrante = qint64(capacidad_) - largo_ - paso_;
    // With capacity 40960, length 10000 and step 8192 the excess is 22768, rounded up to 3 steps;
    // capacity falls to 16384, leaving 6384 spare.
    if (sobrante > 0) capacidad_ -= int((sobrante + paso_ - 1) / paso_ * paso_);
    texto_.squeeze();
    texto_.reserve(capacidad_);
}
