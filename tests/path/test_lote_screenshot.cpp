// tests/ui/screenshot_lotes.sh runs this on a virtual X server with KORVA_SCREENSHOT_DIR
// set; offscreen it still checks that the window paints its texts.
#include "caminho_fixture.h"

#include <QImage>

namespace {

TEST_F(Caminho, LotesScreenshotOfTheBatchWindowWithATickedTitle)
{
    InsereModalidade(7191, kTitulo, 400);
    InsereModalidade(7192, kTitulo, 600);
    TF_Lote_Pagamento janela(nullptr, Db.Host());
    janela.CB_Conta->SetItemIndex(Contas(janela).indexOf(1));
    janela.DE_Pagamento->SetText(QStringLiteral("28/12/2026"));
    janela.B_Pesquisa->Click();
    Marca(janela, kTitulo);
    janela.show();
    const QImage shot = janela.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    int escuros = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            escuros += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(escuros, 300) << "captions, the list's texts and the buttons";
    QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = Db.TempDir();
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("lotes_janela.png"))));
}

} // namespace
