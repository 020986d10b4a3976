// Keeps the screen alive while the grid works through many rows: past half a second it shows
// the progress bar and, every twentieth of a second, moves it and lets pending events (timers,
// painting) run. User input waits until the work is done, so nothing re-enters the grid.
#pragma once
#include <QtGlobal>
#include <functional>

class QProgressBar;

class AvanceRejilla {
public:
    static constexpr qint64 kUmbralMs = 500;
    static constexpr qint64 kIntervaloMs = 50;

    // `total` rows of work; 0 when unknown (the bar then only shows that work goes on). A bar
    // the host already shows stays the host's: only events are processed.
    // `antesDeAtender` runs before each time events are processed (to show what is done so far).
    AvanceRejilla(QProgressBar* barra, qint64 total, std::function<void()> antesDeAtender = {});
    ~AvanceRejilla();  // puts the bar back as it was
    AvanceRejilla(const AvanceRejilla&) = delete;
    AvanceRejilla& operator=(const AvanceRejilla&) = delete;

    // `hechas` rows done; cheap enough to call for every row.
    void paso(qint64 hechas);
    bool mostrando() const { return mostrando_; }

    // The stopwatch, in milliseconds; tests give one that runs as they say. Empty: the real one.
    static void FijarReloj(std::function<qint64()> reloj);

private:
    QProgressBar* barra_;
    qint64 total_;
    std::function<void()> antesDeAtender_;
    qint64 inicio_;
    qint64 ultimo_;
    bool mostrando_ = false;
    bool propia_ = false;  // the bar was hidden and is shown by this work
    int minimo_ = 0, maximo_ = 0, valor_ = 0;
};
