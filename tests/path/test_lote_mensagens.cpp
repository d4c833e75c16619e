// The batch window's own words: an open batch listed with its whole total (its account
// transfers included, and said), and a send's messages on the error output under the
// window's command, lotes.
#include "caminho_fixture.h"

#include "fixture/korva_test_db.h"
#include "host_database.h"
#include "platform/reports/qrpreview.h"
#include "platform/reports/quickrep.h"

#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace {

class MensagensLote : public Caminho {};

// The error output of what runs in it, read back.
QString ErrosDe(const std::function<void()> &faz)
{
    QTemporaryFile arquivo;
    EXPECT_TRUE(arquivo.open());
    std::fflush(stderr);
    const int antes = ::dup(2);
    ::dup2(arquivo.handle(), 2);
    faz();
    std::fflush(stderr);
    ::dup2(antes, 2);
    ::close(antes);
    arquivo.seek(0);
    return QString::fromLocal8Bit(arquivo.readAll());
}

TEST_F(MensagensLote, AnOpenBatchShowsItsWholeTotalAndASendSpeaksAsLotes)
{
    OpcoesRemessa opcoes;
    opcoes.Diretorio = Dir;
    TF_Lote_Pagamento janela(nullptr, Db.Host(), opcoes);
    Pesquisa(janela, 10, QStringLiteral("16/12/2026"));
    const QStringList lotes = janela.CB_Lote->Items();
    // 1010: three titles (R$ 10.650,90) and a transfer of R$ 8.000,00 between the company's accounts.
    EXPECT_TRUE(lotes.contains(QStringLiteral("Lote 1010 de 16/12/2026 - 3 título(s) e 1 transferência(s), R$ "
                                              "18.650,90")))
        << lotes.join(u'|').toStdString();
    // A batch without transfers reads as before.
    for (const QString &l : lotes) {
        if (!l.startsWith(QStringLiteral("Lote 1010 "))) {
            EXPECT_FALSE(l.contains(QStringLiteral("transferência"))) << l.toStdString();
        }
    }

    // A send refused: its lines on the error output are the window's command's.
    Fora->Execute(QStringLiteral("UPDATE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO SET VALOR_PAGAMENTO = 1e17 WHERE "
                                 "SEQUENCIAL_ITEM_PAGAMENTO = 1600"));
    Fora->Commit();
    janela.CB_Lote->SetItemIndex(int(lotes.indexOf(QStringLiteral("Lote 1010 de 16/12/2026 - 3 título(s) e 1 "
                                                                  "transferência(s), R$ 18.650,90"))));
    janela.CB_LoteChange(janela.CB_Lote);
    ASSERT_EQ(janela.Lote(), 1010);
    // The problem report comes first: its rows as the report holds them.
    QStringList linhas;
    dialogs.OnModal(QStringLiteral("QRPreview"), [&linhas](TForm *form) {
        auto *preview = dynamic_cast<TQRPreview *>(form);
        TQuery *q = preview
            ? qobject_cast<TQuery *>(preview->Report()->findChild<QObject *>(QStringLiteral("Q_Relatorio")))
            : nullptr;
        ASSERT_NE(q, nullptr);
        for (q->First(); !q->Eof(); q->Next())
            linhas << q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString() + u' ' +
                    q->FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
        form->SetModalResult(mrOk);
    });
    const QString erros = ErrosDe([&] { janela.B_Envia->Click(); });
    EXPECT_FALSE(janela.Enviado());
    EXPECT_TRUE(erros.contains(QStringLiteral("korva-host lotes: lote 1010: nada foi registrado\n")))
        << erros.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("korva-host remessa"))) << erros.toStdString();
    EXPECT_EQ(linhas, QStringList{QStringLiteral("5100 O campo \"Valor Pagamento\" passa do maior valor aceito!")});
}

} // namespace
