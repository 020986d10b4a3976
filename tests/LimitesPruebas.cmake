# Time limits of the test programs in seconds (TESSMAR_LIMITE_<program>), read by tessmar_test.
