// Items looked up in groups through one statement give the same rows as one look-up per
// record: repeated numbers, numbers not in the batch, settled items, records without a
// number and groups that end in the middle of a lote.
#include "core/u_datamodule_library.h"
#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "lote_retorno.h"
#include "retornomemoria.h"
#include "returns/u_processarretorno.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// Items 10001 to 11200, clear of the demo batches; every tenth is settled.
constexpr int Base = 10000;
constexpr int ItensNoLote = 1200;
bool Liquidado(int item)
{
    return item % 10 == 0;
}

class RetornoEmGrupos : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx = std::make_unique<KorvaTestDb>();
        conn = fx->Session();
        for (int i = 1; i <= ItensNoLote; ++i)
            InsereItem(*conn, Base + i, 50000 + i, 70000 + i, Liquidado(i) ? "O" : (i % 3 ? nullptr : "P"));
        conn->Commit();
        fx->Host().WriteHandOver();
        DBSync(0, conn.get(), 0);
        conn->OnTrace = [this](const SqlTraceEntry &t) {
            if (t.Sql.contains(QLatin1String("sequencial_item_pagamento in (")))
                ++consultasEmGrupo;
            else if (t.Sql.contains(QLatin1String("sequencial_item_pagamento = :sequencial")))
                ++consultasUmaAUma;
        };
    }
    void TearDown() override
    {
        conn->OnTrace = nullptr;
        DataModule_Library->Database1->SetHandle(nullptr);
    }

    // Every column of every row, as the window shows them, and the window's flags.
    QStringList Executa(const TDescricaoRetorno &d, const QString &caminho)
    {
        TF_Processar_Retorno F(nullptr);
        F.Edit2->SetText(caminho);
        TJanelaProcessarRetorno janela(&F);
        ProcessarRetornoCNAB240Descrito(d, janela);
        QStringList r;
        TQuery *q = F.Q_Retorno;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList c;
            for (const TDefColunaRetorno &col : ColunasRetorno())
                c << q->FieldByName(QString::fromLatin1(col.Nome))->AsString();
            r << c.join(u'|');
        }
        r << QStringLiteral("Label8=%1 Agendamento=%2 b_processa=%3")
                 .arg(F.Label8->Caption())
                 .arg(F.Agendamento)
                 .arg(F.b_processa->Enabled());
        return r;
    }

    QString Grava(const QStringList &linhas)
    {
        QString caminho = dir.filePath(QStringLiteral("grupos.ret"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((ContadoComoOBanco(linhas).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return caminho;
    }

    QTemporaryDir dir;
    std::unique_ptr<KorvaTestDb> fx;
    std::shared_ptr<OracleSqliteConnection> conn;
    int consultasEmGrupo = 0, consultasUmaAUma = 0;
};

// The item number of detail k: mostly k, now and then one seen before, some beyond the
// batch, some without a digit.
QByteArray NumeroDoDetalhe(int k)
{
    if (k % 131 == 0)
        return "SEM NUMERO";
    if (k % 97 == 0)
        return QByteArray::number(Base + k / 97); // already in an earlier group
    return QByteArray::number(Base + k);
}

} // namespace

TEST_F(RetornoEmGrupos, SameRowsAsOneLookUpPerRecord)
{
    const int detalhes = 1300; // more than two groups; the last items are not in the batch
    QStringList linhas = {HeaderArquivo("001"), HeaderLote("001", "01")};
    std::vector<QByteArray> numeros;
    for (int k = 1; k <= detalhes; ++k) {
        numeros.push_back(NumeroDoDetalhe(k));
        const char *codigos = k % 7 == 0 ? "HA" : k % 5 == 0 ? "BD" : "00";
        linhas << (k % 2 ? SegmentoA("001", numeros.back().constData(), codigos)
                         : SegmentoJ("001", numeros.back().constData(), codigos));
        if (k % 250 == 0) { // the same number twice in a row, across a group's end at 500
            numeros.push_back(NumeroDoDetalhe(k));
            linhas << SegmentoA("001", numeros.back().constData(), codigos);
        }
        if (k == 600)
            linhas << TrailerLote("001") << HeaderLote("001", "30");
    }
    linhas << TrailerLote("001") << TrailerArquivo("001");
    const QString caminho = Grava(linhas);

    // The rows the one-by-one rule gives, counted here: a record matches when its number
    // is an item of the batch not yet settled; every record uses up its ID.
    QStringList esperados;
    for (size_t r = 0; r < numeros.size(); ++r) {
        bool ok = false;
        const int item = numeros[r].toInt(&ok) - Base;
        if (ok && item >= 1 && item <= ItensNoLote && !Liquidado(item))
            esperados << QStringLiteral("%1:%2").arg(r + 1).arg(50000 + item);
    }

    struct Caso {
        const char *leitor;
        const TDescricaoRetorno &d;
        const char *banco; // of the file's header: each reader reads its own bank's files
    };
    const Caso casos[] = {
        {"bb", DescricaoRetornoBrasil(), "001"},           {"bradesco", DescricaoRetornoBradescoCNAB240(), "237"},
        {"real", DescricaoRetornoREAL(), "356"},           {"itau", DescricaoRetornoItau(), "341"},
        {"santander", DescricaoRetornoSantander(), "033"},
    };
    for (const Caso &c : casos) {
        QStringList doBanco = linhas;
        doBanco[0].replace(0, 3, QLatin1String(c.banco));
        Grava(doBanco);
        consultasEmGrupo = consultasUmaAUma = 0;
        const QStringList emGrupo = Executa(c.d, caminho);
        EXPECT_GT(consultasEmGrupo, 2) << c.leitor;
        EXPECT_EQ(consultasUmaAUma, 0) << c.leitor;

        TDescricaoRetorno umaAUma = c.d;
        umaAUma.SqlLocalizaLote.clear();
        consultasEmGrupo = consultasUmaAUma = 0;
        const QStringList porRegistro = Executa(umaAUma, caminho);
        EXPECT_EQ(consultasEmGrupo, 0) << c.leitor;
        EXPECT_GT(consultasUmaAUma, detalhes / 2) << c.leitor;

        ASSERT_EQ(emGrupo.size(), porRegistro.size()) << c.leitor;
        for (qsizetype i = 0; i < emGrupo.size(); ++i)
            EXPECT_EQ(emGrupo[i].toStdString(), porRegistro[i].toStdString()) << c.leitor << " row " << i + 1;
    }

    // The Banco do Brasil reader's rows, by ID and title, are the ones counted above.
    Grava(linhas);
    const QStringList bb = Executa(DescricaoRetornoBrasil(), caminho);
    QStringList obtidos;
    for (qsizetype i = 0; i + 1 < bb.size(); ++i) {
        const QStringList c = bb[i].split(u'|');
        obtidos << c[crID] + u':' + c[crNUMERO_TITULO];
    }
    EXPECT_EQ(obtidos, esperados);
}

TEST_F(RetornoEmGrupos, AGroupStatementThatFailsFallsBackToOneByOne)
{
    const QString caminho = Grava({HeaderArquivo("001"), HeaderLote("001", "01"), SegmentoA("001", "010011", "00"),
                                   SegmentoA("001", "010010", "00"), SegmentoA("001", "010011", "BD"),
                                   SegmentoA("001", "019999", "00"), TrailerLote("001"), TrailerArquivo("001")});
    TDescricaoRetorno d = DescricaoRetornoBrasil();
    const QStringList certo = Executa(d, caminho);
    d.SqlLocalizaLote = QStringLiteral(
        "Select sequencial_item_pagamento, coluna_que_nao_existe from korva_fin.item_pagamento_eletronico "
        "where sequencial_item_pagamento in (:sequencial1, :sequencial2, :sequencial3, :sequencial4)");
    consultasUmaAUma = 0;
    EXPECT_EQ(Executa(d, caminho), certo);
    EXPECT_EQ(consultasUmaAUma, 4);
    ASSERT_EQ(certo.size(), 3); // two rows for item 10011, none for the settled and the unknown one
    EXPECT_TRUE(certo[0].startsWith(QLatin1String("1|OK|")));
    EXPECT_TRUE(certo[1].startsWith(QLatin1String("3|OK|")));
}
