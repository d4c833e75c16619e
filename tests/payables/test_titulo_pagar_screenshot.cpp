// tests/ui/screenshot_titulos.sh runs these on a virtual X server with KORVA_SCREENSHOT_DIR
// set; offscreen they still check that the windows paint their texts.
#include "titulo_pagar_fixture.h"

#include "fixture/captura_tela.h"

namespace {

class TelaTitulos : public TituloPagarFixture {
protected:
    // Saves the window's picture and checks that it is more than an empty frame.
    void Salva(QWidget *W, const QString &Nome) { SalvaTela(W, Db.TempDir(), Nome); }
};

TEST_F(TelaTitulos, TitulosScreenshotOfTheListWithDemoTitles)
{
    Abre();
    L->CheckBox2->SetChecked(true);
    L->CheckBox3->SetChecked(true);
    L->B_Pesquisa->Click();
    L->resize(1100, 560);
    ASSERT_GE(Q()->RecordCount(), 5);
    QStringList numeros;
    for (int r = 0; r < Q()->RecordCount(); ++r)
        numeros << L->DBGrid1->CellText(r, 3);
    EXPECT_TRUE(numeros.contains(QStringLiteral("NF 20931/1"))) << numeros.join(QLatin1Char(',')).toStdString();
    Salva(L, QStringLiteral("titulos_lista.png"));
}

} // namespace
