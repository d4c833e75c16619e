// The header check every reader runs before its first row: another bank's header, or another
// layout's, is refused naming both; what is no header the check knows goes to the reader.
#include "retornomemoria.h"
#include "platform/exceptions.h"
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Joins the lines with CRLF, closes the last one too, and gives Latin-1 bytes, so each character
// is one byte and a 240-position line takes 242. ContadoComoOBanco first fills the counts the test
// left blank, going by the first line's width and start. An empty list would still give a bare
// CRLF, one blank line, so the empty-file case passes an empty QByteArray instead.
QByteArray Arquivo(const QStringList &linhas)
{
    return (ContadoComoOBanco(linhas).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The banks' own header: "0", the file's kind, and the bank where its layout puts it.
QString HeaderProprio(int tamanho, const char *tipo, int posicao, const char *banco)
{
    // The kind goes in at position 2, right after the "0", so "2RETORNO" makes the line start with
    // "02RETORNO". The bank stands at 77 in the 400-position headers and at 67 in Unibanco's.
    // Three blanks as the bank give a header that names none.
    return LinhaDe(tamanho, {{1, "0"}, {2, tipo}, {posicao, banco}});
}

// Runs the check alone, on bytes in memory, once for each pairing of a reader with a file. Layout
// and bank must both fit: a CNAB 240 file of bank 409 is refused by the Unibanco 500 reader
// although the bank is the same.
TEST(CabecalhoRetorno, AnotherBanksOrLayoutsHeaderIsRefusedNamingBoth)
{
    // What each reader expects: a layout and a bank number.
    const TCabecalhoBanco bradesco240{TLeiauteArquivo::CNAB240, 237};
    // Bank 0 takes a CNAB 240 header of any bank, and the warning then says "qualquer banco". The
    // layout still has to match.
    const TCabecalhoBanco generico{TLeiauteArquivo::CNAB240, 0};
    const TCabecalhoBanco safra{TLeiauteArquivo::Cnab400, 422};
    const TCabecalhoBanco unibanco{TLeiauteArquivo::Unibanco500, 409};
    const TCabecalhoBanco pagfor{TLeiauteArquivo::Pagfor500, 237};
    // Left at its defaults, it names neither layout nor bank, and the check lets even bank 001's
    // CNAB 240 header through to the reader.
    const TCabecalhoBanco semBanco{};
    struct Caso {
        const char *nome;
        // A reference, so the readers above must outlive the table.
        const TCabecalhoBanco &leitor;
        QByteArray arquivo;
        const char *aviso; // null: the reader goes on
    };
    // The detail carries 237 even under bank 001's header. That case is still refused as a file of
    // bank 001, so the bank is taken from the header line and not from the records after it.
    const QString detalhe = Linha240({{1, "237"}, {4, "0001"}, {8, "3"}, {14, "A"}});
    // This header has no bank number in it, yet the warnings name bank 237, which comes from the
    // layout being recognised. The "1" at position 106 marks a return; the remittance case further
    // down has "0" there.
    const QString pagforRetorno = LinhaDe(500, {{1, "0"}, {2, "00123456"}, {66, "20"}, {68, "0"}, {106, "1"}});
    QString sem143 = HeaderArquivo("237");
    // Index 142 is position 143, where HeaderArquivo puts "2" for a return and the remittance
    // cases put "1". A "0" is neither, so the file is refused even by its own bank's reader, with
    // the value and its position quoted in the warning.
    sem143[142] = u'0';
    // The warnings are compared in full, so rewording one in the check means changing it here as
    // well. A remittance gets the short remittance warning when it is the reader's own, and is
    // named by bank and layout when it belongs to another. Citibank's file carries "076" but is
    // named as bank 745: that number goes with the layout and is not read from those digits.
    const Caso casos[] = {
        {"its own bank", bradesco240, Arquivo({HeaderArquivo("237"), detalhe}), nullptr},
        {"another bank", bradesco240, Arquivo({HeaderArquivo("001"), detalhe}),
         "Atenção! Este arquivo é do banco 001 (CNAB 240), e o leitor escolhido lê o banco 237 (CNAB 240). "
         "Nada foi lido."},
        {"another layout", bradesco240, Arquivo({HeaderProprio(400, "2RETORNO", 77, "422")}),
         "Atenção! Este arquivo é do banco 422 (Safra 400), e o leitor escolhido lê o banco 237 (CNAB 240). "
         "Nada foi lido."},
        {"the generic reader, any bank", generico, Arquivo({HeaderArquivo("104"), detalhe}), nullptr},
        {"the generic reader, another layout", generico, Arquivo({HeaderProprio(500, "2RETORNO", 67, "409")}),
         "Atenção! Este arquivo é do banco 409 (Unibanco 500), e o leitor escolhido lê qualquer banco (CNAB 240). "
         "Nada foi lido."},
        {"Safra's own", safra, Arquivo({HeaderProprio(400, "2RETORNO", 77, "422")}), nullptr},
        // The reader's own remittance is refused as the remittance guard refuses it.
        {"Safra's remittance", safra, Arquivo({HeaderProprio(400, "1REMESSA", 77, "422")}),
         "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"},
        {"Unibanco's file to Safra's reader", safra, Arquivo({HeaderProprio(500, "2RETORNO", 67, "409")}),
         "Atenção! Este arquivo é do banco 409 (Unibanco 500), e o leitor escolhido lê o banco 422 (Safra 400). "
         "Nada foi lido."},
        {"Unibanco's own", unibanco, Arquivo({HeaderProprio(500, "2RETORNO", 67, "409")}), nullptr},
        {"a CNAB 240 file to Unibanco's reader", unibanco, Arquivo({HeaderArquivo("409")}),
         "Atenção! Este arquivo é do banco 409 (CNAB 240), e o leitor escolhido lê o banco 409 (Unibanco 500). "
         "Nada foi lido."},
        // The remittance is named by its layout, not by its width.
        {"Unibanco's remittance", bradesco240, Arquivo({HeaderProprio(320, "1REMESSA", 67, "409")}),
         "Atenção! Este arquivo é uma remessa do banco 409 (Unibanco 320), e o leitor escolhido lê o banco 237 "
         "(CNAB 240). Nada foi lido."},
        {"Citibank's remittance", unibanco, Arquivo({LinhaDe(600, {{1, "PAY"}, {4, "076"}})}),
         "Atenção! Este arquivo é uma remessa do banco 745 (Citibank PAY 600), e o leitor escolhido lê o banco 409 "
         "(Unibanco 500). Nada foi lido."},
        {"another bank's CNAB 400", safra, Arquivo({HeaderProprio(400, "2RETORNO", 77, "104")}),
         "Atenção! Este arquivo é do banco 104 (CNAB 400), e o leitor escolhido lê o banco 422 (Safra 400). "
         "Nada foi lido."},
        // A header that names no bank is taken by the layout's reader, and named by its layout.
        {"Safra's header without its bank", safra, Arquivo({HeaderProprio(400, "2RETORNO", 77, "   ")}), nullptr},
        {"a CNAB 400 header without its bank", bradesco240, Arquivo({HeaderProprio(400, "2RETORNO", 77, "   ")}),
         "Atenção! Este arquivo é do leiaute CNAB 400, e o leitor escolhido lê o banco 237 (CNAB 240). "
         "Nada foi lido."},
        {"Unibanco's return by its service, of 400 positions", unibanco,
         Arquivo({LinhaDe(400, {{1, "02RETORNO08CONTAS A PAGAR"}})}), nullptr},
        {"PAGFOR's own", pagfor, Arquivo({pagforRetorno}), nullptr},
        {"a CNAB 240 file to PAGFOR's reader", pagfor, Arquivo({HeaderArquivo("237"), detalhe}),
         "Atenção! Este arquivo é do banco 237 (CNAB 240), e o leitor escolhido lê o banco 237 (Bradesco PAGFOR 500). "
         "Nada foi lido."},
        {"PAGFOR's file to the CNAB 240 reader", bradesco240, Arquivo({pagforRetorno}),
         "Atenção! Este arquivo é do banco 237 (Bradesco PAGFOR 500), e o leitor escolhido lê o banco 237 (CNAB 240). "
         "Nada foi lido."},
        {"PAGFOR's remittance", pagfor, Arquivo({LinhaDe(500, {{1, "0"}, {2, "00123456"}, {66, "20"}, {106, "0"}})}),
         "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"},
        {"a CNAB 240 remittance of another bank", bradesco240, Arquivo({HeaderArquivo("001", "1"), detalhe}),
         "Atenção! Este arquivo é uma remessa do banco 001 (CNAB 240), e o leitor escolhido lê o banco 237 "
         "(CNAB 240). Nada foi lido."},
        {"a CNAB 240 header saying neither", bradesco240, Arquivo({sem143, detalhe}),
         "Atenção! Este arquivo é do banco 237 (CNAB 240) sem dizer no header se é retorno ou remessa (\"0\" na "
         "posição 143), e o leitor escolhido lê o banco 237 (CNAB 240). Nada foi lido."},
        // No header: nothing is left to the reader to guess.
        {"an empty file", bradesco240, QByteArray(),
         "Atenção! Este arquivo está vazio, e o leitor escolhido lê o banco 237 (CNAB 240). Nada foi lido."},
        {"details only", bradesco240, Arquivo({Linha240({{1, "001"}, {4, "0001"}, {8, "3"}}), detalhe}),
         "Atenção! Este arquivo não começa pelo header de um arquivo de banco, e o leitor escolhido lê o banco 237 "
         "(CNAB 240). Nada foi lido."},
        {"a blank first line", bradesco240, Arquivo({QString(), HeaderArquivo("001")}),
         "Atenção! Este arquivo não começa pelo header de um arquivo de banco, e o leitor escolhido lê o banco 237 "
         "(CNAB 240). Nada foi lido."},
        // A header that lost its last blanks is still the reader's: its width is refused as such
        // when the file's wholeness is checked.
        {"a header one position short", bradesco240, Arquivo({HeaderArquivo("237").left(239), detalhe}), nullptr},
        {"a layout whose header names no bank", semBanco, Arquivo({HeaderArquivo("001")}), nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TArquivoRetorno arquivo = TArquivoRetorno::DeBytes(c.arquivo);
        // A new window for each case, so Avisos holds just what this file caused.
        TJanelaMemoria j;
        if (c.aviso) {
            // A refusal is two things together: exactly one warning shown in the window, then
            // EAbort to stop the run.
            EXPECT_THROW(ConfereCabecalhoRetorno(c.leitor, arquivo, j), EAbort);
            EXPECT_EQ(j.Avisos, QStringList{QString::fromUtf8(c.aviso)});
        } else {
            EXPECT_NO_THROW(ConfereCabecalhoRetorno(c.leitor, arquivo, j));
            EXPECT_TRUE(j.Avisos.isEmpty()) << j.Avisos.join(u'\n').toStdString();
        }
        // The check adds no row whether it refuses the file or lets it through; rows are left to
        // the reader that runs after it.
        EXPECT_TRUE(j.Linhas.isEmpty());
    }
}

// Bytes that are no text of one byte a character: UTF-16 either way round, with its mark
// or without, and NUL bytes anywhere in the file.
TEST(CabecalhoRetorno, WhatIsNoTextIsRefusedAsSuch)
{
    // A whole, well-formed return of bank 001 in five lines. The cases below are made from it, so
    // its content gives no other reason to refuse them.
    const QByteArray bb = Arquivo({HeaderArquivo("001"), HeaderLote("001", "01"), SegmentoA("001", "000123", "00"),
                                   TrailerLote("001"), TrailerArquivo("001")});
    const QString texto = QString::fromLatin1(bb);
    // Encodes the same text in either byte order, with a byte-order mark just when marca is set.
    // The explicit QByteArray matters: encode() returns a proxy that refers to enc and converts
    // later, and returning that would outlive the encoder.
    auto utf16 = [&texto](QStringConverter::Encoding e, bool marca) {
        QStringEncoder enc(e, marca ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(enc.encode(texto));
    };
    QByteArray nulo = bb;
    // Two lines of 242 bytes fill offsets 0 to 483, so offset 534 is position 51 of the third
    // line, the segment A. The header stays intact, which shows that the check looks past the
    // first line and names the line where it found the NUL.
    nulo[242 * 2 + 50] = '\0'; // in the third line
    // One text for all four encodings: the check must recognise UTF-16 without its mark too.
    const char *const emUtf16 =
        "Atenção! Este arquivo é texto UTF-16, e o leitor escolhido lê o banco 001 (CNAB 240) em "
        "texto de um byte por caractere. Nada foi lido.";
    const struct {
        const char *nome;
        QByteArray bytes;
        const char *aviso;
    } casos[] = {
        {"UTF-16 LE with its mark", utf16(QStringConverter::Utf16LE, true), emUtf16},
        {"UTF-16 LE", utf16(QStringConverter::Utf16LE, false), emUtf16},
        {"UTF-16 BE with its mark", utf16(QStringConverter::Utf16BE, true), emUtf16},
        {"UTF-16 BE", utf16(QStringConverter::Utf16BE, false), emUtf16},
        {"a NUL byte", nulo,
         "Atenção! Este arquivo não é texto (a linha 3 tem bytes nulos), e o leitor escolhido lê o banco 001 "
         "(CNAB 240). Nada foi lido."},
    };
    // Bank 1 is written as "001" in the warnings.
    const TCabecalhoBanco brasil{TLeiauteArquivo::CNAB240, 1};
    {
        // The unaltered file passes first, so the refusals below come from the encoding or the NUL
        // byte alone.
        TJanelaMemoria j;
        EXPECT_NO_THROW(ConfereCabecalhoRetorno(brasil, TArquivoRetorno::DeBytes(bb), j));
    }
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TJanelaMemoria j;
        EXPECT_THROW(ConfereCabecalhoRetorno(brasil, TArquivoRetorno::DeBytes(c.bytes), j), EAbort);
        EXPECT_EQ(j.Avisos, QStringList{QString::fromUtf8(c.aviso)});
    }
}

// The whole run: a refused file leaves the window empty, with no look-up made.
TEST(CabecalhoRetorno, ARefusedFileIsNotRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TJanelaMemoria j;
    // Item 123 is the one the file's segment A carries, so the empty window below is not owed to
    // an item that could not be found.
    j.Itens = {{123, {5001, 7001}}};
    j.Caminho = dir.filePath(QStringLiteral("outro.ret"));
    QFile f(j.Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opened without the Text flag, so the CRLFs reach the disk just as Arquivo built them.
    f.write(Arquivo({HeaderArquivo("001"), HeaderLote("001", "01"), SegmentoA("001", "000123", "00"),
                     TrailerLote("001"), TrailerArquivo("001")}));
    // Closed before the run, which opens the file again by its path and needs the buffered bytes
    // on disk.
    f.close();
    EXPECT_THROW(ProcessarRetornoCNAB240Descrito(DescricaoRetornoItau(), j), EAbort);
    EXPECT_EQ(j.Avisos.size(), 1);
    EXPECT_TRUE(j.Linhas.isEmpty());
    // No key was looked up, so the refusal came before any record was matched against the items.
    EXPECT_TRUE(j.Consultas.isEmpty());
    EXPECT_FALSE(j.Processa);
    // The bank's own reader reads the same file.
    TJanelaMemoria bb;
    // Same items and same path in a new window: the one thing that differs from the refused run is
    // the description passed.
    bb.Itens = j.Itens;
    bb.Caminho = j.Caminho;
    ProcessarRetornoCNAB240Descrito(DescricaoRetornoBrasil(), bb);
    EXPECT_TRUE(bb.Avisos.isEmpty());
    // One row, from the file's single segment A; the header and trailer records give none.
    EXPECT_EQ(bb.Linhas.size(), 1);
}

} // namespace
