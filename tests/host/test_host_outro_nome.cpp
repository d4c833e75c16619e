// korva-host remessa at a terminal, its file's name taken: the user types another. A name
// typed is the user's, never the run's to remove; one that exists is refused and asked again;
// the file is written under the name in capitals and the message names it so.
#include "comandos_host.h"

#include <QDate>

namespace {

class OutroNome : public HostComandos {
protected:
    // The command as typed at a terminal: without --yes, its questions read what is typed.
    QStringList SemYes(int lote) const
    {
        QStringList a = Remessa("bradesco", lote);
        a.removeAll(QStringLiteral("--yes"));
        return a;
    }
};

TEST_F(OutroNome, ANameTypedIsTheUsersAndTheFileIsWrittenAndNamedAsItStands)
{
    // The name the run builds today, and the user's own files beside it.
    const QString construido =
        QStringLiteral("PG%1%2.REM").arg(QDate::currentDate().toString(QStringLiteral("ddMM")), QStringLiteral("00"));
    const QMap<QString, QByteArray> doUsuario{{construido, QByteArray("remessa antiga\r\n")},
                                              {QStringLiteral("RELATORIO.REM"), QByteArray("do usuario\r\n")},
                                              {QStringLiteral("remessa.rem"), QByteArray("a de ontem\r\n")}};
    const struct Caso {
        const char *nome;
        QByteArray digitado;
        int codigo;
        const char *gravado;  // the file written, as it stands in the folder (none: null)
        const char *nomeLote; // NOME_ARQUIVO as recorded
        int perguntas;        // how many times another name was asked for
    } casos[] = {
        {"an existing name typed is refused, then an empty answer cancels", "RELATORIO.REM\n\n", 1, nullptr, nullptr,
         2},
        {"a name typed in small letters is written in capitals", "remessa.rem\n", 0, "REMESSA.REM", "remessa", 1},
        {"an existing name typed, then a new one without extension", "RELATORIO.REM\nlote1001\n", 0, "LOTE1001.REM",
         "lote1001", 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        KorvaTestDb base;
        base.Session()->Commit();
        const QString pasta = base.TempDir() + QStringLiteral("/remessas");
        QDir().mkpath(pasta);
        for (auto it = doUsuario.begin(); it != doUsuario.end(); ++it)
            Grava(pasta + u'/' + it.key(), it.value());
        QStringList args = SemYes(1001);
        args[args.indexOf(QStringLiteral("--dir")) + 1] = pasta;
        args[args.indexOf(QStringLiteral("--db")) + 1] = base.Path();
        const Execucao e = Executa(args, Ambiente{{}, c.digitado, {}});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, c.codigo) << e;
        EXPECT_EQ(e.Saida.count(QStringLiteral("Outro nome de arquivo (vazio cancela)")), c.perguntas) << e;
        if (c.perguntas == 2) {
            EXPECT_TRUE(e.Saida.contains(QStringLiteral("O arquivo %1/RELATORIO.REM já existe no diretório! Por "
                                                        "favor, digite outro nome!")
                                             .arg(pasta)))
                << e;
        }
        QMap<QString, QByteArray> esperado = doUsuario;
        QMap<QString, QByteArray> agora;
        for (const QString &f : QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System))
            agora.insert(f, LeArquivo(pasta + u'/' + f));
        const SqlResult lote = base.OpenSecond()->Execute(
            QStringLiteral("SELECT SITUACAO || '/' || NVL(NOME_ARQUIVO, '-') FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE "
                           "SEQUENCIAL_PAGAMENTO = 1001"));
        if (c.gravado) {
            const QString f = QLatin1String(c.gravado);
            ASSERT_TRUE(agora.contains(f)) << e;
            EXPECT_TRUE(agora.value(f).endsWith("\r\n"));
            esperado.insert(f, agora.value(f));
            EXPECT_TRUE(e.Saida.contains(QStringLiteral("Arquivo %1/%2 gerado !").arg(pasta, f))) << e;
            EXPECT_EQ(lote.Rows[0][0].toString(), QStringLiteral("E/") + QLatin1String(c.nomeLote));
        } else {
            EXPECT_TRUE(e.Erros.contains(QStringLiteral("lote 1001: nada foi registrado"))) << e;
            EXPECT_EQ(lote.Rows[0][0].toString(), QStringLiteral("A/-"));
        }
        // The user's files stay as they were, whatever was typed.
        EXPECT_EQ(agora, esperado);
    }
}

} // namespace
