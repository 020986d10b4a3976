#include "PruebaPeriferia.h"
