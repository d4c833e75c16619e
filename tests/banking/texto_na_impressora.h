#pragma once
// A text file as the printer gets it: the job's start written by hand from the ESC/P codes,
// and the letters of the demo's names carried from the Windows-1252 chart to code page 850's.
#include <QByteArray>
#include <gtest/gtest.h>

#include <utility>

// Reset, code page 850 assigned to table 1 (ESC ( t 3 0 1 3 0) and selected (ESC t 1),
// codes 128-159 printed as characters (ESC 6), international set USA (ESC R 0).
inline const QByteArray kInicioTextoBruto("\x1b@"
                                          "\x1b(t\x03\x00\x01\x03\x00"
                                          "\x1bt\x01"
                                          "\x1b"
                                          "6"
                                          "\x1bR\x00",
                                          18);

// Bytes of Windows-1252 as code page 850 holds the same letters, by hand from both charts;
// a byte above 127 that is not listed fails the test.
inline QByteArray NaTabela850(const QByteArray &Win1252)
{
    static const std::pair<unsigned char, unsigned char> letras[] = {
        {0xE1, 0xA0}, // á
        {0xE9, 0x82}, // é
        {0xED, 0xA1}, // í
        {0xF3, 0xA2}, // ó
        {0xFA, 0xA3}, // ú
        {0xE2, 0x83}, // â
        {0xEA, 0x88}, // ê
        {0xF4, 0x93}, // ô
        {0xE3, 0xC6}, // ã
        {0xF5, 0xE4}, // õ
        {0xE7, 0x87}, // ç
        {0xC7, 0x80}, // Ç
        {0xC3, 0xC7}, // Ã
        {0xC1, 0xB5}, // Á
        {0xC9, 0x90}, // É
        {0xD3, 0xE0}, // Ó
        {0xD4, 0xE2}, // Ô
        {0xFC, 0x81}, // ü
    };
    QByteArray out = Win1252;
    for (char &c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            continue;
        bool achou = false;
        for (const auto &[de, para] : letras)
            if (de == b) {
                c = static_cast<char>(para);
                achou = true;
                break;
            }
        EXPECT_TRUE(achou) << "no code page 850 letter listed for byte " << int(b);
    }
    return out;
}
