/*
 * Measures how long a piece of work has run and, past a threshold, shows progress and lets events
 * through at intervals. The constructor notes the start time, paso compares the clock with it on
 * each call, and the destructor restores a bar that paso itself made visible.
 */
#include "AvanceRejilla.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>

namespace {

std::function<qint64()>& RelojFijado() {
    static std::function<qint64()> reloj;
    return reloj;
}

qint64 Ahora() {
    // A clock set through FijarReloj replaces the stopwatch, which otherwise starts at its first
    // use and is shared by all instances.
    if (RelojFijado()) return RelojFijado()();
    static QElapsedTimer cronometro = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return cronometro.elapsed();
}

} // namespace

void AvanceRejilla::FijarReloj(std::function<qint64()> reloj) { RelojFijado() = std::move(reloj); }

AvanceRejilla::AvanceRejilla(QProgressBar* barra, qint64 total, std::function<void()> antesDeAtender)
    : barra_(barra), total_(total), antesDeAtender_(std::move(antesDeAtender)), inicio_(Ahora()) {
    ultimo_ = inicio_;
}

AvanceRejilla::~AvanceRejilla() {
    if (!propia_) return;
    barra_->hide();
    barra_->setRange(minimo_, maximo_);
    // QProgressBar holds a value below its minimum after a reset, and setValue would ignore such a
    // value, so that state is restored with reset.
    if (valor_ < minimo_) barra_->reset();
    else barra_->setValue(valor_);
}

void AvanceRejilla::paso(qint64 hechas) {
    const qint64 ahora = Ahora();
    // Both limits must have passed. With calls at 480, 510 and 540 ms, only the one at 510 acts:
    // 480 is under 500, and 540 is just 30 ms after the last.
    if (ahora - inicio_ < kUmbralMs || ahora - ultimo_ < kIntervaloMs) return;
    ultimo_ = ahora;
    if (!mostrando_) {
        mostrando_ = true;
        if (barra_ && barra_->isHidden()) {
            propia_ = true;
            minimo_ = barra_->minimum();
            maximo_ = barra_->maximum();
            valor_ = barra_->value();
            // Unknown work: a bar with no range only shows that something goes on.
            barra_->setRange(0, total_ > 0 ? static_cast<int>(std::min<qint64>(total_, INT_MAX)) : 0);
            barra_->show();
        }
    }
    if (propia_ && total_ > 0) barra_->setValue(static_cast<int>(std::min(hechas, total_)));
    if (antesDeAtender_) antesDeAtender_();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
