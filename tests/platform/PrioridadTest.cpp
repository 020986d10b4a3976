// Work nobody waits for yet yields the processor from its own thread only: the program's other
// threads, the screen's among them, keep their share.
#include "platform/Procesos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

TEST(Prioridad, AThreadThatYieldsLowersOnlyItself) {
    const std::optional<int> leido = plataforma::NiceHiloActual();
    ASSERT_TRUE(leido.has_value());
    const int programa = *leido;
    bool cedio = false, otraVez = false;
    std::optional<int> enElHilo, trasOtraVez;
    std::thread t([&] {
        cedio = plataforma::CederProcesadorHiloActual();
        enElHilo = plataforma::NiceHiloActual();
        // Asked again it stays as it is, never lower nor back up.
        otraVez = plataforma::CederProcesadorHiloActual();
        trasOtraVez = plataforma::NiceHiloActual();
    });
    t.join();
    EXPECT_TRUE(cedio);
    EXPECT_TRUE(otraVez);
    ASSERT_TRUE(enElHilo.has_value());
    EXPECT_GE(*enElHilo, std::max(programa, 10));
    EXPECT_EQ(trasOtraVez, enElHilo);
    EXPECT_EQ(plataforma::NiceHiloActual(), programa);
    // A thread started afterwards by the program starts with the program's share.
    std::optional<int> nuevo;
    std::thread u([&] { nuevo = plataforma::NiceHiloActual(); });
    u.join();
    EXPECT_EQ(nuevo, programa);
}
