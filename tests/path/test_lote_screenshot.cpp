// tests/ui/screenshot_lotes.sh runs this on a virtual X server with KORVA_SCREENSHOT_DIR
// set; offscreen it still checks that the window paints its texts.
#include "caminho_fixture.h"

#include "fixture/captura_tela.h"

namespace {

TEST_F(Caminho, LotesScreenshotOfTheBatchWindowWithATickedTitle)
{
    InsereModalidade(7191, kTitulo, 400);
    InsereModalidade(7192, kTitulo, 600);
    TF_Lote_Pagamento janela(nullptr, Db.Host());
    Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
    Marca(janela, kTitulo);
    janela.show();
    SalvaTela(&janela, Db.TempDir(), QStringLiteral("lotes_janela.png"), 300);
}

} // namespace
