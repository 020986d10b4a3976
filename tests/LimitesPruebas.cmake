# Time limits of the test programs in seconds (TESSMAR_LIMITE_<test>), read by tessmar_limite:
# about three times the slower engine's run, and never under a minute, so a slow CI start is no
# failure. Measured in a fresh clone's scripts/test on two cores (taskset -c 0,1, ctest -j2 on
# each engine) while other builds loaded the machine (load 8 to 18 on 8 cores). The sanitizers'
# build gives each three times its limit. Where a later run of the whole suite on eight busy cores
# took longer (programs that grew since), the limit is four times that run instead; the figures
# beside each are the two-core run's. A program not listed yet gets the default.
set(TESSMAR_LIMITE_accounting_tests 60)                    # 4 s SQLite, 7 s PostgreSQL
set(TESSMAR_LIMITE_accountingpanels_tests 60)              # 3 s SQLite, 11 s PostgreSQL
set(TESSMAR_LIMITE_app_tests 180)                          # 31 s SQLite, 44 s PostgreSQL (whole suite, two cores)
set(TESSMAR_LIMITE_autoaccounting_tests 210)               # 7 s SQLite, 45 s PostgreSQL
set(TESSMAR_LIMITE_barcodepos_tests 110)                    # 8 s SQLite, 24 s PostgreSQL
set(TESSMAR_LIMITE_base_tests 300)                         # 9 s SQLite, 57 s PostgreSQL
set(TESSMAR_LIMITE_bloqueo_productos_tests 60)             # 3 s SQLite, 8 s PostgreSQL
set(TESSMAR_LIMITE_cashoffice_apertura_tests 60)           # 1 s SQLite, 3 s PostgreSQL
set(TESSMAR_LIMITE_cashoffice_entrega_tests 60)            # 1 s SQLite, 6 s PostgreSQL
set(TESSMAR_LIMITE_cashoffice_pantallas_tests 200)          # the sum of the programs it joined
set(TESSMAR_LIMITE_cashoffice_tests 400)                   # 16 s SQLite, 44 s PostgreSQL
set(TESSMAR_LIMITE_catalog_tests 260)                      # 11 s SQLite, 42 s PostgreSQL
set(TESSMAR_LIMITE_chart_tests 80)                         # 4 s SQLite, 10 s PostgreSQL
set(TESSMAR_LIMITE_cierre_temporizadores_tests 60)         # 4 s SQLite, 4 s PostgreSQL
set(TESSMAR_LIMITE_controls_tests 60)                      # 7 s SQLite, 14 s PostgreSQL
set(TESSMAR_LIMITE_dialogcyg_tests 60)                     # 4 s SQLite, 8 s PostgreSQL
set(TESSMAR_LIMITE_escrituras_dia_tests 220)                # 3 s SQLite, 19 s PostgreSQL
set(TESSMAR_LIMITE_history_pantallas_tests 60)             # 2 s SQLite, 10 s PostgreSQL
set(TESSMAR_LIMITE_history_tests 250)                       # the sum of the programs it joined
set(TESSMAR_LIMITE_invoices_tests 130)                     # the sum of the programs it joined
set(TESSMAR_LIMITE_libro_lector_tests 60)                  # 5 s SQLite, 5 s PostgreSQL
set(TESSMAR_LIMITE_libro_lector_tests.Bogota 60)           # 3 s SQLite, 6 s PostgreSQL
set(TESSMAR_LIMITE_link_tests 140)                         # the sum of the programs it joined
set(TESSMAR_LIMITE_motores_tests 100)                       # 3 s SQLite, 25 s PostgreSQL
set(TESSMAR_LIMITE_orders_mapa_tests 150)                   # the sum of the programs it joined
set(TESSMAR_LIMITE_orders_periferia_tests 80)              # 3 s SQLite, 21 s PostgreSQL
set(TESSMAR_LIMITE_orders_tests 510)                       # the sum of the programs it joined
set(TESSMAR_LIMITE_parties_pantallas_tests 140)             # the sum of the programs it joined
set(TESSMAR_LIMITE_parties_tests 240)                       # the sum of the programs it joined
set(TESSMAR_LIMITE_payments_tests 180)                     # the sum of the programs it joined
set(TESSMAR_LIMITE_platform_tests 60)                      # 1 s SQLite, 1 s PostgreSQL
set(TESSMAR_LIMITE_pos_pantalla_libre_1024x768 60)         # 1 s SQLite, 2 s PostgreSQL
set(TESSMAR_LIMITE_pos_pantalla_libre_1366x768 60)         # 1 s SQLite, 2 s PostgreSQL
set(TESSMAR_LIMITE_pos_pantallas_tests 200)                 # 18 s SQLite, 21 s PostgreSQL
set(TESSMAR_LIMITE_pos_tests 320)                          # the sum of the programs it joined
set(TESSMAR_LIMITE_printing_cups_tests 90)                 # 10 s SQLite, 15 s PostgreSQL
set(TESSMAR_LIMITE_printing_tests 150)                     # 9 s SQLite, 32 s PostgreSQL
set(TESSMAR_LIMITE_products_tests 190)                     # the sum of the programs it joined
set(TESSMAR_LIMITE_purchases_consultas_tests 60)           # 2 s SQLite, 8 s PostgreSQL
set(TESSMAR_LIMITE_purchases_pantallas_consultas_tests 60) # 2 s SQLite, 8 s PostgreSQL
set(TESSMAR_LIMITE_purchases_pantallas_tests 60)           # 2 s SQLite, 6 s PostgreSQL
set(TESSMAR_LIMITE_purchases_tests 180)                     # the sum of the programs it joined
set(TESSMAR_LIMITE_reportgrid_tests 100)                    # 9 s SQLite, 19 s PostgreSQL
set(TESSMAR_LIMITE_reportgrid_tests.Bogota 60)             # 7 s SQLite, 12 s PostgreSQL
set(TESSMAR_LIMITE_reservations_pantallas_tests 120)        # the sum of the programs it joined
set(TESSMAR_LIMITE_reservations_tests 60)                  # 2 s SQLite, 6 s PostgreSQL
set(TESSMAR_LIMITE_salesreports_tests 120)                 # the sum of the programs it joined
set(TESSMAR_LIMITE_session_tests 330)                      # 36 s SQLite, 45 s PostgreSQL
set(TESSMAR_LIMITE_settings_tests 150)                      # 9 s SQLite, 29 s PostgreSQL
set(TESSMAR_LIMITE_staff_tests 180)                        # the sum of the programs it joined
set(TESSMAR_LIMITE_statistics_tests 60)                    # 3 s SQLite, 10 s PostgreSQL
set(TESSMAR_LIMITE_stock_pantallas_tests 210)               # the sum of the programs it joined
