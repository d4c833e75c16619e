// The header check every reader runs before its first row: another bank's header, or another
// layout's, is refused naming both; what is no header the check knows goes to the reader.
#include "retornomemoria.h"
#include "platform/exceptions.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Arquivo(const QStringList &linhas)
{
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The banks' own header: "0", the file's kind, and the bank where its layout puts it.
QString HeaderProprio(int tamanho, const char *tipo, int posicao, const char *banco)
{
    return LinhaDe(tamanho, {{1, "0"}, {2, tipo}, {posicao, banco}});
}

TEST(CabecalhoRetorno, AnotherBanksOrLayoutsHeaderIsRefusedNamingBoth)
{
    const TCabecalhoBanco bradesco240{TFormaCabecalho::CNAB240, 237, "CNAB 240"};
    const TCabecalhoBanco generico{TFormaCabecalho::CNAB240, 0, "CNAB 240"};
    const TCabecalhoBanco safra{TFormaCabecalho::Proprio, 422, "CNAB 400", 77};
    const TCabecalhoBanco unibanco{TFormaCabecalho::Proprio, 409, "CNAB 500", 67};
    const TCabecalhoBanco semBanco{};
    struct Caso {
        const char *nome;
        const TCabecalhoBanco &leitor;
        QByteArray arquivo;
        const char *aviso; // null: the reader goes on
    };
    const QString detalhe = Linha240({{1, "237"}, {4, "0001"}, {8, "3"}, {14, "A"}});
    const Caso casos[] = {
        {"its own bank", bradesco240, Arquivo({HeaderArquivo("237"), detalhe}), nullptr},
        {"another bank", bradesco240, Arquivo({HeaderArquivo("001"), detalhe}),
         "Atenção! Este arquivo é do banco 001 (CNAB 240), e o leitor escolhido lê o banco 237 (CNAB 240). "
         "Nada foi lido."},
        {"another layout", bradesco240, Arquivo({HeaderProprio(400, "2RETORNO", 77, "422")}),
         "Atenção! Este arquivo é do banco 422 (CNAB 400), e o leitor escolhido lê o banco 237 (CNAB 240). "
         "Nada foi lido."},
        {"the generic reader, any bank", generico, Arquivo({HeaderArquivo("104"), detalhe}), nullptr},
        {"the generic reader, another layout", generico, Arquivo({HeaderProprio(500, "2RETORNO", 67, "409")}),
         "Atenção! Este arquivo é do banco 409 (CNAB 500), e o leitor escolhido lê qualquer banco (CNAB 240). "
         "Nada foi lido."},
        {"Safra's own", safra, Arquivo({HeaderProprio(400, "2RETORNO", 77, "422")}), nullptr},
        // A remittance of its own bank is the reader's guard to refuse.
        {"Safra's remittance", safra, Arquivo({HeaderProprio(400, "1REMESSA", 77, "422")}), nullptr},
        {"Unibanco's file to Safra's reader", safra, Arquivo({HeaderProprio(500, "2RETORNO", 67, "409")}),
         "Atenção! Este arquivo é do banco 409 (CNAB 500), e o leitor escolhido lê o banco 422 (CNAB 400). "
         "Nada foi lido."},
        {"Unibanco's own", unibanco, Arquivo({HeaderProprio(500, "2RETORNO", 67, "409")}), nullptr},
        {"a CNAB 240 file to Unibanco's reader", unibanco, Arquivo({HeaderArquivo("409")}),
         "Atenção! Este arquivo é do banco 409 (CNAB 240), e o leitor escolhido lê o banco 409 (CNAB 500). "
         "Nada foi lido."},
        // What the check does not know is the reader's.
        {"an empty file", bradesco240, QByteArray(), nullptr},
        {"details only", bradesco240, Arquivo({Linha240({{1, "001"}, {4, "0001"}, {8, "3"}}), detalhe}), nullptr},
        {"a blank first line", bradesco240, Arquivo({QString(), HeaderArquivo("001")}), nullptr},
        {"a layout whose header names no bank", semBanco, Arquivo({HeaderArquivo("001")}), nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TArquivoRetorno arquivo = TArquivoRetorno::DeBytes(c.arquivo);
        TJanelaMemoria j;
        if (c.aviso) {
            EXPECT_THROW(ConfereCabecalhoRetorno(c.leitor, arquivo, j), EAbort);
            EXPECT_EQ(j.Avisos, QStringList{QString::fromUtf8(c.aviso)});
        } else {
            EXPECT_NO_THROW(ConfereCabecalhoRetorno(c.leitor, arquivo, j));
            EXPECT_TRUE(j.Avisos.isEmpty()) << j.Avisos.join(u'\n').toStdString();
        }
        EXPECT_TRUE(j.Linhas.isEmpty());
    }
}

// The whole run: a refused file leaves the window empty, with no look-up made.
TEST(CabecalhoRetorno, ARefusedFileIsNotRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TJanelaMemoria j;
    j.Itens = {{123, {5001, 7001}}};
    j.Caminho = dir.filePath(QStringLiteral("outro.ret"));
    QFile f(j.Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Arquivo({HeaderArquivo("001"), HeaderLote("001", "01"), SegmentoA("001", "000123", "00"),
                     TrailerLote("001"), TrailerArquivo("001")}));
    f.close();
    EXPECT_THROW(ProcessarRetornoCNAB240Descrito(DescricaoRetornoItau(), j), EAbort);
    EXPECT_EQ(j.Avisos.size(), 1);
    EXPECT_TRUE(j.Linhas.isEmpty());
    EXPECT_TRUE(j.Consultas.isEmpty());
    EXPECT_FALSE(j.Processa);
    // The bank's own reader reads the same file.
    TJanelaMemoria bb;
    bb.Itens = j.Itens;
    bb.Caminho = j.Caminho;
    ProcessarRetornoCNAB240Descrito(DescricaoRetornoBrasil(), bb);
    EXPECT_TRUE(bb.Avisos.isEmpty());
    EXPECT_EQ(bb.Linhas.size(), 1);
}

} // namespace
