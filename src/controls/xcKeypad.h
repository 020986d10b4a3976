// The on-screen numeric keypad: thirteen keys that raise `KeyClick` with a digit (as a
// number) or one of the texts ".", "Clear" and "Sign". The host edits its own entry.
#pragma once
#include <QVariant>
#include <QWidget>
#include <QFont>
#include <QRect>
#include <array>
#include <vector>

class PlintorButton;
namespace controles { class BotonTactil; }

class xcKeypad : public QWidget {
    Q_OBJECT
public:
    explicit xcKeypad(QWidget* parent = nullptr);

    std::array<controles::BotonTactil*, 10> cmdNum{};
    controles::BotonTactil* cmdDot = nullptr;
    controles::BotonTactil* cmdSign = nullptr;  // caption "Enter"
    controles::BotonTactil* cmdBack = nullptr;  // caption "C"
    // The second, flat key set lies right of the keypad's own width; of it only the clear
    // and enter keys raise values.
    std::array<PlintorButton*, 10> cmdNum2{};
    PlintorButton* cmdDot2 = nullptr;
    PlintorButton* cmdEnter = nullptr;
    PlintorButton* cmdClear = nullptr;

    // Keys keep the focus on the host's entry box (touch hosts that select their text).
    void TeclasSinFoco();

signals:
    // A digit arrives as an int 0..9; the other keys as the texts ".", "Clear", "Sign".
    void KeyClick(const QVariant& Key);

protected:
    // A pad made larger than its design size grows its keys with it, for a finger; a pad at
    // its design size or smaller keeps the design's keys.
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Lugar {
        QWidget* tecla;
        QRect twips;  // the key's place at the design size
    };
    std::vector<Lugar> lugares_;
    QFont fuente_;
};
