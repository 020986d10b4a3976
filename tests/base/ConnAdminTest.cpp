#include "fixtures/Fixtures.h"
TEST_F(PruebaConBase, Arranca) { EXPECT_TRUE(db().TableExists("XX0100")); }
