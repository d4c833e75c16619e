// Every reader against every kind of file an accountant may pick by mistake: the demo
// returns, an empty file, garbage, UTF-16, NUL bytes, and the demo batches' own remittances
// as their exports write them. A reader reads its own layout's and bank's return and
// refuses the rest before anything is read, saying what the file is and what it reads;
// the database stays as it was.
#include "fixture/scripted_dialogs.h"
#include "fixture/sessao_remessa.h"
#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "library_loader.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"
#include "u_enviar_pagamento_banco.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringEncoder>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
using ExportRemessa = void (*)(TF_Enviar_Pagamento_Banco **, TF_Enviar_Pagamento_Banco_Senha *);
using ExportRetorno = void (*)(TF_Processar_Retorno **);

// Every reader of the registry, and what its refusals say it reads.
struct Leitor {
    const char *chave, *exportacao;
};
const Leitor leitores[] = {
#define KORVA_RETORNO(key, exportacao, ...) {key, #exportacao},
#include "korvafin/bancos.inc"
};
const struct {
    const char *chave, *le;
} oQueLe[] = {
    {"brasil", "o banco 001 (CNAB 240)"},
    {"cnab240", "qualquer banco (CNAB 240)"},
    {"bradescocnab240", "o banco 237 (CNAB 240)"},
    {"real", "o banco 356 (CNAB 240)"},
    {"itau", "o banco 341 (CNAB 240)"},
    {"santander", "o banco 033 (CNAB 240)"},
    {"hsbc", "o banco 399 (CNAB 240)"},
    {"unibanco", "o banco 409 (Unibanco 500)"},
    {"bradesco", "o banco 237 (Bradesco PAGFOR 500)"},
    {"safra", "o banco 422 (Safra 400)"},
};

const char *const avisoRemessa = "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!";

// A file, what the refusal says it is, the readers that read it, and those whose own
// remittance it is.
struct Arquivo {
    QString nome;
    QByteArray bytes;
    QString eh;            // "é do banco 001 (CNAB 240)", "está vazio", ...
    QString depois;        // after what the reader reads
    QStringList leem;      // readers that read it
    QStringList remessaDe; // readers that refuse it as their own remittance
    // Readers that read it and stop at a field their layout places elsewhere: the error.
    QMap<QString, QString> falha = {};
};

QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

class RetornoRecusado : public ::testing::Test {
protected:
    void SetUp() override { biblioteca.Load(); }

    // A demo batch's remittance as its export writes it: the file the run left in the
    // remittance folder, the batch recorded as sent.
    QByteArray Remessa(int lote, const char *exportacao)
    {
        const QDir pasta(sessao.Dir);
        const QStringList antes = pasta.entryList(QDir::Files);
        ScriptedDialogs dialogos;
        EnvioPagamento envio(sessao.Session.get(), lote);
        biblioteca.Export<ExportRemessa>(exportacao)(&envio.F_Enviar_Pagamento_Banco,
                                                     envio.F_Enviar_Pagamento_Banco_Senha);
        EXPECT_TRUE(sessao.Situacao(lote).startsWith(QLatin1String("E/")))
            << lote << ": " << dialogos.Messages().join(u'\n').toStdString();
        QStringList novos = pasta.entryList(QDir::Files);
        for (const QString &a : antes)
            novos.removeAll(a);
        EXPECT_EQ(novos.size(), 1) << lote;
        return novos.isEmpty() ? QByteArray() : LeArquivo(pasta.filePath(novos.first()));
    }

    SessaoRemessa sessao{QDateTime(QDate(2026, 12, 15), QTime(17, 40, 0))};
    KorvaFinLibrary biblioteca;
};
} // namespace

TEST_F(RetornoRecusado, EveryReaderReadsItsOwnReturnsAndRefusesEveryOtherFileSayingWhatItIs)
{
    // The demo batches' remittances, one of every family.
    QList<Arquivo> arquivos = {
        {"remessa CNAB 240 do lote 1003",
         Remessa(1003, "ex_gera_pagamento_eletronico_brasil"),
         "é uma remessa do banco 001 (CNAB 240)",
         {},
         {},
         {"brasil", "cnab240"}},
        {"remessa CNAB 240 do lote 1025",
         Remessa(1025, "ex_gera_pagamento_eletronico_santander"),
         "é uma remessa do banco 033 (CNAB 240)",
         {},
         {},
         {"santander", "cnab240"}},
        {"remessa Bradesco PAGFOR 500 do lote 1001",
         Remessa(1001, "ex_gera_pagamento_eletronico_bradesco"),
         "é uma remessa do banco 237 (Bradesco PAGFOR 500)",
         {},
         {},
         {"bradesco"}},
        {"remessa Safra 400 do lote 1002",
         Remessa(1002, "ex_gera_pagamento_eletronico_safra"),
         "é uma remessa do banco 422 (Safra 400)",
         {},
         {},
         {"safra"}},
        {"remessa Citibank PAY 600 do lote 1007",
         Remessa(1007, "ex_gera_pagamento_eletronico_citibank"),
         "é uma remessa do banco 745 (Citibank PAY 600)",
         {},
         {},
         {}},
        // Unibanco's remittance is no layout its reader reads: the return is of 500 positions.
        {"remessa Unibanco 320 do lote 1008",
         Remessa(1008, "ex_gera_pagamento_eletronico_unibanco"),
         "é uma remessa do banco 409 (Unibanco 320)",
         {},
         {},
         {}},
    };
    // The demo returns, every one of them.
    const QMap<QString, std::pair<const char *, QStringList>> demo = {
        {"retorno_bb_1003.ret", {"é do banco 001 (CNAB 240)", {"brasil", "cnab240"}}},
        {"retorno_hsbc_1004.ret", {"é do banco 399 (CNAB 240)", {"hsbc", "cnab240"}}},
        {"retorno_bradesco_1001.ret", {"é do banco 237 (Bradesco PAGFOR 500)", {"bradesco"}}},
        {"retorno_safra_1002.ret", {"é do banco 422 (Safra 400)", {"safra"}}},
        {"retorno_unibanco_1008.ret", {"é do banco 409 (Unibanco 500)", {"unibanco"}}},
    };
    const QDir pasta(QStringLiteral(KORVA_HOST_DB_DIR "/../demo"));
    const QStringList retornos = pasta.entryList({QStringLiteral("*.ret")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(retornos.isEmpty());
    for (const QString &r : retornos) {
        ASSERT_TRUE(demo.contains(r)) << "a demo return the table does not know: " << r.toStdString();
        arquivos << Arquivo{r, LeArquivo(pasta.filePath(r)), QString::fromUtf8(demo[r].first), {}, demo[r].second, {}};
    }
    // The generic reader reads HSBC's file as the FEBRABAN layout, whose amount of a segment A
    // is where HSBC's is blank: the error names the field and where the layout puts it.
    for (Arquivo &a : arquivos)
        if (a.nome == u"retorno_hsbc_1004.ret")
            a.falha.insert(QStringLiteral("cnab240"),
                           QStringLiteral("'' não é um número válido: o segmento A não tem nas posições 163-177 o "
                                          "valor do documento que o leiaute CNAB 240 põe ali (linha 3 do arquivo de "
                                          "retorno)"));
    const QByteArray bb = LeArquivo(pasta.filePath(QStringLiteral("retorno_bb_1003.ret")));
    // A Banco do Brasil return whose segment A carries, at 120-135, where the PAGFOR detail
    // has its item, the kind and number of an open item of the PAGFOR batch 1001.
    QList<QByteArray> linhasBB = bb.split('\n');
    ASSERT_EQ(linhasBB[2].mid(13, 1), "A");
    linhasBB[2].replace(119, 16, "D000000000000101");
    arquivos << Arquivo{"retorno do Banco do Brasil com um item PAGFOR em 120-135",
                        linhasBB.join('\n'),
                        "é do banco 001 (CNAB 240)",
                        {},
                        {"brasil", "cnab240"},
                        {}};
    QByteArray nulo = bb;
    nulo[bb.indexOf('\n', bb.indexOf('\n') + 1) + 30] = '\0';
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder utf16be(QStringConverter::Utf16BE);
    const QString bbTexto = QString::fromLatin1(bb);
    const QString semHeader = QStringLiteral("não começa pelo header de um arquivo de banco");
    const QString utf16Depois = QStringLiteral(" em texto de um byte por caractere");
    arquivos << Arquivo{"vazio", QByteArray(), "está vazio", {}, {}, {}}
             << Arquivo{"lixo", "isto nao e um arquivo de banco\r\n", semHeader, {}, {}, {}}
             << Arquivo{"PNG", QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000001"), semHeader, {}, {}, {}}
             << Arquivo{"UTF-16 do retorno do Banco do Brasil",
                        QByteArray(utf16.encode(bbTexto)),
                        "é texto UTF-16",
                        utf16Depois,
                        {},
                        {}}
             << Arquivo{"UTF-16 BE do retorno do Banco do Brasil",
                        QByteArray(utf16be.encode(bbTexto)),
                        "é texto UTF-16",
                        utf16Depois,
                        {},
                        {}}
             << Arquivo{"retorno do Banco do Brasil com um byte nulo",
                        nulo,
                        "não é texto (a linha 3 tem bytes nulos)",
                        {},
                        {},
                        {}};

    // What the remittances' runs recorded stays; from here on nothing may change.
    const QStringList antes = EstadoDasTabelas(*sessao.Session);
    for (const Leitor &leitor : leitores) {
        const auto le = std::find_if(std::begin(oQueLe), std::end(oQueLe),
                                     [&](const auto &o) { return qstrcmp(o.chave, leitor.chave) == 0; });
        ASSERT_NE(le, std::end(oQueLe)) << "a reader the table does not know: " << leitor.chave;
        for (const Arquivo &a : arquivos) {
            SCOPED_TRACE(std::string(leitor.chave) + " given " + a.nome.toStdString());
            TF_Processar_Retorno janela(nullptr);
            TF_Processar_Retorno *F = &janela;
            F->Edit2->SetText(sessao.Grava(QStringLiteral("escolhido.ret"), a.bytes));
            ScriptedDialogs dialogos;
            const QString chave = QString::fromLatin1(leitor.chave);
            if (a.falha.contains(chave)) {
                try {
                    biblioteca.Export<ExportRetorno>(leitor.exportacao)(&F);
                    ADD_FAILURE() << "read whole";
                } catch (const EConvertError &e) {
                    EXPECT_EQ(e.Message, a.falha.value(chave));
                }
                EXPECT_TRUE(dialogos.Calls.empty()) << dialogos.Messages().join(u'\n').toStdString();
                continue;
            }
            if (a.leem.contains(chave)) {
                EXPECT_NO_THROW(biblioteca.Export<ExportRetorno>(leitor.exportacao)(&F));
                EXPECT_TRUE(dialogos.Calls.empty()) << dialogos.Messages().join(u'\n').toStdString();
                EXPECT_FALSE(F->Q_Retorno->IsEmpty());
                continue;
            }
            EXPECT_THROW(biblioteca.Export<ExportRetorno>(leitor.exportacao)(&F), EAbort);
            const QString aviso = a.remessaDe.contains(chave)
                ? QString::fromUtf8(avisoRemessa)
                : QStringLiteral("Atenção! Este arquivo %1, e o leitor escolhido lê %2%3. Nada foi lido.")
                      .arg(a.eh, QString::fromUtf8(le->le), a.depois);
            ASSERT_EQ(dialogos.Calls.size(), 1u);
            EXPECT_EQ(dialogos.Calls[0].Text, aviso);
            EXPECT_EQ(dialogos.Calls[0].Type, mtWarning);
            EXPECT_TRUE(F->Q_Retorno->IsEmpty());
            EXPECT_FALSE(F->b_processa->Enabled());
        }
        EXPECT_EQ(EstadoDasTabelas(*sessao.Session), antes);
    }
}
