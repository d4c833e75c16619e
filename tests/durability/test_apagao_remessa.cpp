// A send cut by a power failure at each of its syncs, then sent again: a file under the
// bank's name is always whole and its batch recorded, a commit the send went on from is on
// disk, and the next run leaves the batch sent once with its file in the folder; a bank's
// return lying in the folder is never touched.
#include "apagao.h"

#include "fixture/korva_test_db.h"
#include "fixture/scripted_dialogs.h"
#include "host_database.h"
#include "host_remessa_comando.h"
#include "payfiles/remessa_execucao.h"
#include "platform/files/etapas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kRetorno = QStringLiteral("CB161200.RET");
const QByteArray kRetornoBytes = "retorno do banco\r\n";

class ApagaoRemessa : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineRelogioEstacao([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)); });
        modelo.Session()->Commit();
    }
    void TearDown() override
    {
        DefineEtapas(nullptr);
        DefineRelogioEstacao(nullptr);
    }

    // A database as the demo ships it, in a folder of its own with an empty remittance folder
    // but for a bank's return.
    struct Caso {
        QTemporaryDir dir;
        QString base, pasta;
    };
    std::unique_ptr<Caso> NovoCaso()
    {
        auto c = std::make_unique<Caso>();
        c->base = c->dir.filePath(QStringLiteral("korva.db"));
        c->pasta = c->dir.filePath(QStringLiteral("remessas"));
        QDir().mkpath(c->pasta);
        for (const char *sufixo : {"", "-wal"}) {
            if (QFile::exists(modelo.Path() + QLatin1String(sufixo))) {
                EXPECT_TRUE(QFile::copy(modelo.Path() + QLatin1String(sufixo), c->base + QLatin1String(sufixo)));
            }
        }
        QFile r(c->pasta + u'/' + kRetorno);
        EXPECT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(kRetornoBytes);
        return c;
    }

    // Batch 1010 sent from korva-host's command, as the terminal sends it: its exit code.
    static int Envia(const Caso &c, QString *saida = nullptr)
    {
        auto host = HostDatabase::OpenExisting(c.base);
        OpcoesRemessa opcoes;
        opcoes.Diretorio = c.pasta;
        ScriptedDialogs dialogs;
        const int codigo = ProcessaRemessaHost(*host, QStringLiteral("bradescocnab240"), 1010, opcoes);
        if (saida)
            *saida = dialogs.Messages().join(u'|');
        return codigo;
    }
    // SITUACAO/NOME_ARQUIVO of batch 1010 and the account's counter, as the disk holds them.
    static QString Lote(const Caso &c)
    {
        auto host = HostDatabase::OpenExisting(c.base);
        const SqlResult r = host->Session()->Execute(QStringLiteral(
            "SELECT P.SITUACAO || '/' || NVL(P.NOME_ARQUIVO, '-') || '/' || NVL(PR.SEQUENCIAL_PAGA_ELETRONICO, 0)"
            "  FROM KORVA_FIN.PAGAMENTO_ELETRONICO P, KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO PR"
            " WHERE P.SEQUENCIAL_PAGAMENTO = 1010 AND PR.SEQUENCIAL_CONTA_CORRENTE = 10"));
        return r.Rows.isEmpty() ? QString() : r.Rows[0][0].toString();
    }

    KorvaTestDb modelo;
};

TEST_F(ApagaoRemessa, ACutAtAnySyncOfASendLeavesAFileUnderItsNameOnlyForABatchRecordedOnDisk)
{
    // The send uncut: its file, its recording and how many syncs it makes.
    QMap<QString, QByteArray> enviado;
    QString registrado;
    int sincronizacoes = 0;
    {
        auto c = NovoCaso();
        Apagao apagao(c->pasta);
        const QString antes = Lote(*c);
        ASSERT_TRUE(antes.startsWith(QStringLiteral("A/-/"))) << antes.toStdString();
        apagao.Arma(0);
        ASSERT_EQ(Envia(*c), 0);
        sincronizacoes = apagao.Sincronizacoes();
        registrado = Lote(*c);
        enviado = ConteudoDaPasta(c->pasta);
        ASSERT_EQ(enviado.size(), 2) << QStringList(enviado.keys()).join(u',').toStdString();
        ASSERT_EQ(enviado.value(kRetorno), kRetornoBytes);
        ASSERT_EQ(registrado, QStringLiteral("E/PG171200/%1").arg(antes.section(u'/', 2).toLongLong() + 1));
    }
    ASSERT_GT(sincronizacoes, 0);
    const QString arquivo = QStringLiteral("PG171200.REM");
    ASSERT_TRUE(enviado.contains(arquivo));
    const QByteArray bytes = enviado.value(arquivo);

    const struct Modelo {
        const char *nome;
        Apagao::Pasta pasta;
    } modelos[] = {{"the folder as last synced", Apagao::Pasta::ComoSincronizada},
                   {"the folder as it stood at the cut", Apagao::Pasta::ComoNoCorte}};
    for (int corte = 1; corte <= sincronizacoes; ++corte) {
        for (const Modelo &m : modelos) {
            SCOPED_TRACE(QStringLiteral("power cut at sync %1 of %2, %3")
                             .arg(corte)
                             .arg(sincronizacoes)
                             .arg(QLatin1String(m.nome))
                             .toStdString());
            auto c = NovoCaso();
            const QString antes = Lote(*c);
            bool comitado = false; // the send went on from its commit before the power went
            {
                Apagao apagao(c->pasta);
                DefineEtapas([&](const QString &etapa) {
                    if (etapa == u"remessa.registrada" && !apagao.Cortou())
                        comitado = true;
                });
                apagao.Arma(corte);
                Envia(*c);
                DefineEtapas(nullptr);
                ASSERT_TRUE(apagao.Cortou());
                ASSERT_EQ(apagao.Abertos(), 0);
                apagao.Restaura(m.pasta);
            }
            ASSERT_FALSE(HasFatalFailure());
            const QString depoisDoCorte = Lote(*c);
            const QMap<QString, QByteArray> pasta = ConteudoDaPasta(c->pasta);
            EXPECT_EQ(pasta.value(kRetorno), kRetornoBytes);
            // Under the bank's name: the batch is recorded with it, and the file is whole.
            if (pasta.contains(arquivo)) {
                EXPECT_EQ(depoisDoCorte, registrado);
                EXPECT_EQ(pasta.value(arquivo), bytes);
            }
            // What the send went on from is on disk.
            if (comitado) {
                EXPECT_EQ(depoisDoCorte, registrado);
            }
            // Only before its commit or after it.
            EXPECT_TRUE(depoisDoCorte == antes || depoisDoCorte == registrado) << depoisDoCorte.toStdString();

            // The next run: sent once, its file under its name, nothing hidden left behind.
            QString mensagens;
            const int codigo = Envia(*c, &mensagens);
            EXPECT_EQ(codigo, depoisDoCorte == registrado ? 1 : 0) << mensagens.toStdString();
            EXPECT_EQ(Lote(*c), registrado);
            const QMap<QString, QByteArray> depois = ConteudoDaPasta(c->pasta);
            EXPECT_EQ(QStringList(depois.keys()), (QStringList{kRetorno, arquivo}));
            EXPECT_EQ(depois.value(arquivo), bytes);
            EXPECT_EQ(depois.value(kRetorno), kRetornoBytes);
        }
    }
}

} // namespace
