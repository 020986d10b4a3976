// Number reading and search wildcards of the report grid.
#include "reportgrid/TextoRejilla.h"

#include <gtest/gtest.h>

using namespace TextoRejilla;

// Runs tables of cell texts through the grid's number readers, number writer and search matcher,
// comparing each result with the expected one. The lenient reader takes what a person may type,
// while the exact one also refuses texts whose digits or sign a double would lose. Each failure
// prints its text, so one bad row is found without stopping the others.
TEST(TextoRejilla, LeeNumerosComoLaRegion) {
    struct Caso { const char* texto; bool numero; double valor; };
    // A dot only groups thousands in threes and the comma marks decimals: "1.500" is 1500, but
    // "1.5" and "1.50" are refused, not read as one and a half.
    const Caso casos[] = {
        {"1.500", true, 1500},     {"12,5", true, 12.5},        {"00123", true, 123},
        {"1.234.567,89", true, 1234567.89}, {"-3,25", true, -3.25}, {"$ 1.500,00", true, 1500},
        {",5", true, 0.5},         {"  42 ", true, 42},
        {"1.5", false, 0},         {"1.50", false, 0},          {"12a", false, 0},
        {"", false, 0},            {"29/10/2016", false, 0},    {"1,", false, 0}, {"=A1", false, 0},
    };
    for (const Caso& c : casos) {
        double v = 0;
        EXPECT_EQ(LeerNumeroRegional(QString::fromUtf8(c.texto), &v), c.numero) << c.texto;
        if (c.numero) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
    EXPECT_EQ(NumeroPlano(1500), "1500");
    EXPECT_EQ(NumeroPlano(12.5), "12,5");
    // Never more than the 15 digits a double holds: no binary noise in the last decimals.
    EXPECT_EQ(NumeroPlano(12345678901.2345), "12345678901,2345");
    EXPECT_EQ(NumeroPlano(0.1 + 0.2), "0,3");
    // A tiny negative rounds to zero and must not leave "-0" behind.
    EXPECT_EQ(NumeroPlano(-1e-12), "0");
}

// The number must give back the sign and every digit the text shows.
TEST(TextoRejilla, NumeroExactoSoloSiVuelveIgual) {
    struct Caso { const char* texto; bool numero; double valor; };
    // Fifteen digits pass and sixteen do not, even for 1000000000000001, which a double holds;
    // 9007199254740993 is 2^53 + 1, which it cannot.
    const Caso casos[] = {
        {"123", true, 123},          {"1.500", true, 1500},      {"12,50", true, 12.5},
        {"$ 1.500,00", true, 1500},  {"0", true, 0},             {"0,001", true, 0.001},
        {"-7", true, -7},            {" 42", true, 42},          {"999999999999999", true, 999999999999999.0},
        {"00123", false, 0},         {"-0", false, 0},           {",5", false, 0},
        {"9007199254740993", false, 0},  {"1000000000000001", false, 0},
        {"12345678901234567890", false, 0}, {"0,1234567890123456", false, 0},
        {"abc", false, 0},           {"", false, 0},             {"1.5", false, 0},
    };
    for (const Caso& c : casos) {
        // Starts at -1 so the "0" row fails if the reader returns true without writing the value.
        double v = -1;
        EXPECT_EQ(LeerNumeroExacto(QString::fromUtf8(c.texto), &v), c.numero) << c.texto;
        if (c.numero) {
            EXPECT_EQ(v, c.valor) << c.texto;
        }
    }
}

TEST(TextoRejilla, BusquedaConComodines) {
    struct Caso { const char* celda; const char* clave; bool coincide; };
    // The key matches anywhere in the cell, ignoring case; an unclosed "[" is an ordinary
    // character, so "[y" finds "x[y".
    const Caso casos[] = {
        {"mañana", "ana", true},   {"ANA", "ana", true},       {"Juan", "ana", false},
        {"MAÑANA", "ñan", true},   {"cañón", "ÑÓ", true},      {"xabcx", "a?c", true},
        {"A12", "1#", true},       {"A1x", "1#", false},       {"gato", "[gp]at", true},
        {"rato", "[gp]at", false}, {"rato", "[!gp]at", true},  {"b7", "[a-c]7", true},
        {"x[y", "[y", true},       {"abc", "[", false},        {"anything", "", true},
        {"a*b", "a*b", true},      {"cero", "c*o", true},      {"", "x", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CoincideBusqueda(QString::fromUtf8(c.celda), QString::fromUtf8(c.clave)), c.coincide)
            << c.celda << " / " << c.clave;
}
