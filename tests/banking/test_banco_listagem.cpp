// The bank list's "Imprime": the grid printed as the base's listing, read from its page
// model. tests/ui/screenshot_bancos.sh keeps the page as a picture.
#include "bancos_fixture.h"

#include "platform/reports/quickrep.h"
#include "platform/reports/reportrender.h"
#include "platform/ui/menus.h"

#include <QDir>
#include <QScopeGuard>

namespace {

class ListagemBancos : public BancosFixture {};

// "Imprime" (the button and Ctrl+P's menu item) prints the grid as a listing titled
// with the caption: the grid's three titles and one line per bank, as the table holds them.
TEST_F(ListagemBancos, ImprimePrintsTheGridAsAListingOfEveryBank)
{
    ASSERT_TRUE(L->B_Print->Enabled());
    ASSERT_TRUE(L->Imprime1->Enabled());
    QStringList esperado;
    for (const auto &r : Fora->Execute(QStringLiteral("SELECT CODIGO_BANCO, NOME, NVL(HOME_PAGE, ' ') "
                                                      "FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO"))
                             .Rows)
        esperado << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString() + QLatin1Char('|') +
                r.value(2).toString().trimmed();
    ASSERT_GE(esperado.size(), 4);
    const auto antes = TQuickRep::PreviewHandler;
    const auto volta = qScopeGuard([&] { TQuickRep::PreviewHandler = antes; });
    for (TComponent *origem : std::initializer_list<TComponent *>{L->B_Print, L->Imprime1}) {
        SCOPED_TRACE(origem->Name().toStdString());
        int vistos = 0;
        TQuickRep::PreviewHandler = [&](TQuickRep &r) {
            ++vistos;
            const TReportDocument &doc = r.Document();
            ASSERT_EQ(doc.PageCount(), 1);
            const TReportPage &p = doc.Pages[0];
            ASSERT_NE(p.FindText(QStringLiteral("Listagem Banco")), nullptr) << p.Texts().join(u'|').toStdString();
            QStringList titulos;
            for (const char *c : {"CODIGO_BANCO", "NOME", "HOME_PAGE"}) {
                const TReportItem *t = p.Item(QStringLiteral("QRLabel_") + QLatin1String(c));
                ASSERT_NE(t, nullptr) << c;
                titulos << t->Text();
            }
            EXPECT_EQ(titulos,
                      (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Home Page")}));
            const auto codigos = p.ItemsNamed(QStringLiteral("QRDBText_CODIGO_BANCO"));
            const auto nomes = p.ItemsNamed(QStringLiteral("QRDBText_NOME"));
            const auto paginas = p.ItemsNamed(QStringLiteral("QRDBText_HOME_PAGE"));
            ASSERT_EQ(codigos.size(), esperado.size());
            ASSERT_EQ(nomes.size(), esperado.size());
            QStringList linhas;
            for (int i = 0; i < codigos.size(); ++i) {
                const QString pagina = i < paginas.size() ? paginas[i]->Text().trimmed() : QString();
                linhas << codigos[i]->Text() + QLatin1Char('|') + nomes[i]->Text() + QLatin1Char('|') + pagina;
                // Each line's texts side by side, on one line of the page, none over the next.
                EXPECT_EQ(codigos[i]->Rect.top(), nomes[i]->Rect.top());
                EXPECT_LE(codigos[i]->Rect.right(), nomes[i]->Rect.left());
                if (i < paginas.size()) {
                    EXPECT_LE(nomes[i]->Rect.right(), paginas[i]->Rect.left());
                }
            }
            EXPECT_EQ(linhas, esperado);
            const QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
            if (!dir.isEmpty()) {
                EXPECT_TRUE(RenderReportPage(p, 1.0).save(QDir(dir).filePath(QStringLiteral("bancos_listagem.png"))));
            }
        };
        if (origem == L->B_Print)
            L->B_Print->Click();
        else
            L->Imprime1->Click();
        EXPECT_EQ(vistos, 1);
    }
}

} // namespace
