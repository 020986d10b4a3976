# Time limits of the test programs in seconds (TESSMAR_LIMITE_<program>), read by tessmar_test:
# about three times the slower engine's run measured while other builds loaded the machine, and
# never under a minute, so a slow CI start is no failure. Programs not listed keep the default.
set(TESSMAR_LIMITE_platform_tests 60)      # 2 s SQLite, 2 s PostgreSQL
set(TESSMAR_LIMITE_motores_tests 160)      # 3 s SQLite, 52 s PostgreSQL
set(TESSMAR_LIMITE_base_tests 330)         # 15 s SQLite, 108 s PostgreSQL
set(TESSMAR_LIMITE_orders_tests 420)       # 19 s SQLite, 138 s PostgreSQL
