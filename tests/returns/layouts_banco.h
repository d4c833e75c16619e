/*
 * Each function returns one record as a fixed-width line: 500 characters for Unibanco and
 * Bradesco, 400 for Safra, 240 for HSBC. Fields are given as a starting column, counted from 1,
 * and a text; the parameters are what a test varies and the rest is constant. A test lists the
 * records in file order, and the line ends are added when the file is written. An argument has to
 * fit the columns before the next field, since neighbouring fields often touch.
 */
#pragma once
// Records of the Unibanco, Bradesco PAGFOR 500, Safra 400 and HSBC return files, written by
// their positions with the values that the tests vary.
#include "retornomemoria.h"

// Unibanco's return header: "0", "2RETORNO", the service and the bank at 67-69.
inline QString HeaderUnibanco()
{
    return LinhaDe(500, {{1, "0"}, {2, "2RETORNO"}, {10, "08"}, {12, "CONTAS A PAGAR"}, {67, "409UNIBANCO"}});
}

// situacao has only columns 376-377, because data starts at 378; data is six digits, day first.
inline QString Unibanco1(const char *item, const char *situacao, const char *data = "160127")
{
    return LinhaDe(500,
                   {{1, "1"},
                    {165, "JOSE DA SILVA"},
                    {195, "0456"},
                    {199, "078901"},
                    {205, "3"},
                    {215, "409"},
                    {273, item},
                    {376, situacao},
                    {378, data},
                    {399, "100127"},
                    {405, "0000000025000"},
                    {488, "0000000024990"}});
}

// tipo is a single character at 65: the digits after it fill 66-78, right up to item at 79.
inline QString Unibanco2(const char *tipo, const char *item, const char *situacao, const char *codigos = "")
{
    return LinhaDe(500,
                   {{1, "2"},
                    {44, "0237"},
                    {48, "1234"},
                    {52, "0000123456"},
                    {65, tipo},
                    {66, "0000000012345"},
                    {79, item},
                    {106, "PAPELARIA SAO JOAO LTDA"},
                    {253, "150127"},
                    {324, "5"},
                    {325, "7"},
                    {351, "160127"},
                    {376, situacao},
                    {384, codigos}});
}

inline QString TrailerUnibanco()
{
    return LinhaDe(500, {{1, "9"}});
}

inline QString HeaderBradesco(const char *agendamento, const char *remessa = "1")
{
    return LinhaDe(500, {{1, "0"}, {2, "00123456"}, {68, agendamento}, {106, remessa}});
}

// Both amounts are written in two pieces that touch: "00001500" at 195-202 and "05" at 203 read as
// 0000150005, and the 13 digits at 205 run on into "90" at 218. modalidade has two columns,
// 264-265, before pagamento, which is eight digits with the year first, unlike the day-first dates
// of the other banks here.
inline QString DetalheBradesco(const char *numero, const char *codigos, const char *modalidade = "01",
                               const char *pagamento = "20261216")
{
    return LinhaDe(500,
                   {{1, "1"},
                    {2, "2"},
                    {3, "011222333000181"},
                    {18, "PAPELARIA SAO JOAO LTDA"},
                    {96, "237"},
                    {99, "01234"},
                    {104, "5"},
                    {105, "0000000123456"},
                    {118, "7 "},
                    {120, numero},
                    {166, "20261220"},
                    {195, "00001500"},
                    {203, "05"},
                    {205, "0000000001499"},
                    {218, "90"},
                    {250, "03"},
                    {264, modalidade},
                    {266, pagamento},
                    {279, codigos},
                    {416, "12-34/5"}});
}

inline QString TrailerBradesco()
{
    return LinhaDe(500, {{1, "9"}});
}
inline QString HeaderSafra(const char *remessa = "2")
{
    // The word at column 3 follows the flag at column 2, so the two agree: "1" gives REMESSA and
    // any other value RETORNO.
    return LinhaDe(400, {{1, "0"}, {2, remessa}, {3, qstrcmp(remessa, "1") == 0 ? "REMESSA" : "RETORNO"}});
}

// The common fields are laid down first, then the first letter of operacao picks the extra ones; a
// letter other than C, L or K leaves the common record as it is. operacao is one character, since
// codigo starts right after it at 109. For L, outros must end before column 218, or the amount
// written there replaces part of it.
inline QString DetalheSafra(const char *operacao, const char *numero, const char *codigo, const char *outros = "")
{
    QString l = LinhaDe(400,
                        {{1, "1"},
                         {38, numero},
                         {63, "11222333000181"},
                         {80, "NF-2026001"},
                         {108, operacao},
                         {109, codigo},
                         {147, "201226"},
                         {153, "0000000150000"},
                         {166, outros},
                         {296, "PAPELARIA SAO JOAO LTDA"}});
    // Overwrites as many characters as the text has, so the line stays 400 long and later columns
    // do not move. pos counts from 1 and QString from 0: put(127, "341") replaces indexes 126 to
    // 128.
    auto put = [&](int pos, const char *texto) { l.replace(pos - 1, qstrlen(texto), QString::fromLatin1(texto)); };
    // What each operation kind holds at its own places.
    if (operacao[0] == 'C') {
        put(127, "341");
        put(346, "00012340000123456");
    } else if (operacao[0] == 'L') {
        // This amount and the date at 385 differ from the common ones at 153 and 147, so a test
        // can tell which field a reader took.
        put(218, "0000000149900");
        put(247, "3410001234000000123456");
        put(385, "161226");
    } else if (operacao[0] == 'K') {
        put(358, "0000000040290");
        put(371, "161226");
    }
    return l;
}
inline QString TrailerSafra()
{
    return LinhaDe(400, {{1, "9"}});
}
inline QString HeaderHSBC(const char *tipo)
{
    QString h = HeaderArquivo("399");
    // The index counts from 0, so this is column 181 in the numbering of the other records. tipo
    // must be exactly one character, or everything after it shifts.
    h.replace(180, 1, QString::fromLatin1(tipo));
    return h;
}
inline QString LoteHSBC(const char *servico, const char *forma)
{
    return Linha240({{1, "399"}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, servico}, {12, forma}, {14, "020"}});
}
// The item has columns 74-89; the digits at 90 show up in the result if a reader takes more than
// that. The amount is split as 11 digits at 122 and two at 133, together 0000000150005. codigo
// starts at 231, which leaves it ten columns to the end of the line.
inline QString SegmentoAHSBC(const char *item, const char *codigo, const char *data = "16122026")
{
    return Linha240({{1, "399"},
                     {4, "0001"},
                     {8, "3"},
                     {14, "A"},
                     {15, "0"},
                     {18, "000"},
                     {21, "237"},
                     {24, "01234"},
                     {29, "5"},
                     {30, "000000123456"},
                     {42, "7"},
                     {44, "PAPELARIA SAO JOAO LTDA"},
                     {74, item},
                     {90, "9999"}, // past the item number
                     {94, data},
                     {122, "00000001500"},
                     {133, "05"},
                     {231, codigo}});
}
// The item sits at 183 here, not at 74 as in segment A, while codigo keeps column 231. The bar
// code fills 18-61, and its digits 10 to 19, 0000025000, carry the same amount as the pieces at
// 155 and 166, so a change to one needs the other changed too.
inline QString SegmentoJHSBC(const char *item, const char *codigo)
{
    return Linha240({{1, "399"},
                     {4, "0001"},
                     {8, "3"},
                     {14, "J"},
                     {15, "0"},
                     {18, "34191165600000250001234567890123456789012345"},
                     {62, "CEDENTE BOLETO INDUSTRIA SA"},
                     {92, "10032024"},
                     {145, "15032024"},
                     {155, "00000000250"},
                     {166, "00"},
                     {183, item},
                     {231, codigo}});
}
