// tests/ui/screenshot_lotes.sh runs this on a virtual X server with KORVA_SCREENSHOT_DIR
// set; offscreen it still checks that the window paints its texts.
#include "caminho_fixture.h"

#include "fixture/captura_tela.h"

namespace {

TEST_F(Caminho, LotesScreenshotOfTheBatchWindowWithATickedTitle)
{
    const qint64 titulo = CreditoBradesco(QStringLiteral("4471"), QStringLiteral("1850,00"));
    CreditoBradesco(QStringLiteral("4472"), QStringLiteral("310,00"), QStringLiteral("73912"), QStringLiteral("P"));
    TF_Lote_Pagamento janela(nullptr, Db.Host());
    Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
    Marca(janela, titulo);
    janela.show();
    SalvaTela(&janela, Db.TempDir(), QStringLiteral("lotes_janela.png"), 300);
}

} // namespace
