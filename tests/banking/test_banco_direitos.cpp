// What the user's rights forbid, the bank list and its detail window do not do, whichever
// way the record is reached: the list's buttons, their menu items and short cuts, the
// detail's own "Novo" and "Grava", a consultation. Each case is refused first, then the
// right is given, the same record saved, and the next one after it.
#include "bancos_fixture.h"

#include "platform/exceptions.h"

namespace {

enum class Operacao {
    Visualiza, // "Altera" without the update right
    Consulta,  // the detail's consultation, asked for directly
    Novo,
    NovoDoDetalhe, // "Novo" inside a change: saves and inserts
    Exclui
};

struct CasoDireito {
    const char *Nome;
    int NoInsert, NoUpdate, NoDelete;
    Operacao Op;
    const char *Recusa; // the message of the refusal, or none where the window shows none
};

class DireitosBanco : public BancosFixture, public ::testing::WithParamInterface<CasoDireito> {
protected:
    // The session user's rights row (committed, as the host's administration would), read
    // again by the list as it is shown.
    void Direitos(int NoInsert, int NoUpdate, int NoDelete)
    {
        DireitosUsuario(NoInsert, NoUpdate, NoDelete);
        L->SetVisible(false);
        L->Show();
    }
    QString HomePage(int Banco)
    {
        return DeFora(QStringLiteral("SELECT HOME_PAGE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = %1").arg(Banco))
            .toString();
    }
    qint64 Bancos(int Banco)
    {
        return ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = %1").arg(Banco));
    }
    // A new home page typed in the detail of Banco and saved by "Grava".
    void MudaHomePage(int Banco, const QString &Pagina)
    {
        ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), Banco));
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
            D->SetActiveControl(D->E_HomePage);
            D->E_HomePage->SetText(Pagina);
            D->SetActiveControl(D->E_Nome);
            D->B_Grava->Click();
        });
        L->Altera1->Click();
    }
    // The code, left (its look-up runs), then the name, as typed.
    void Digita(int Banco, const QString &Nome)
    {
        D->SetActiveControl(D->E_Codigo);
        D->E_Codigo->SetText(QString::number(Banco));
        D->SetActiveControl(D->E_Nome);
        D->E_Nome->SetText(Nome);
    }
    void NovoBanco(int Banco, const QString &Nome, bool PeloDetalhe)
    {
        if (PeloDetalhe) {
            // "Novo" in the change of another bank: that bank is saved, the new one inserted.
            ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 1));
            dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
                D->Novo1->Click();
                if (L->Q_Banco->State() == dsInsert) {
                    Digita(Banco, Nome);
                    D->B_Grava->Click();
                } else {
                    D->B_Sair->Click();
                }
            });
            L->Altera1->Click();
            return;
        }
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
            Digita(Banco, Nome);
            D->B_Grava->Click();
        });
        L->Novo1Click(L->Novo1);
    }
};

TEST_P(DireitosBanco, RefusedWithoutTheRightThenSavedOnceGivenAndTheNextRecordToo)
{
    const CasoDireito c = GetParam();
    // Two banks the user typed earlier, with every right, for the deletions.
    for (int b : {655, 748})
        NovoBanco(b, QStringLiteral("Banco %1").arg(b), false);
    ASSERT_EQ(Bancos(655) + Bancos(748), 2);
    Direitos(c.NoInsert, c.NoUpdate, c.NoDelete);
    L->Q_Banco->Close();
    L->Q_Banco->Open();
    dialogs.Calls.clear();
    dialogs.ModalForms.clear();

    switch (c.Op) {
    case Operacao::Visualiza:
    case Operacao::Consulta: {
        const bool consulta = c.Op == Operacao::Consulta;
        if (!consulta) {
            EXPECT_EQ(L->B_Altera->Caption(), QStringLiteral("&Visualiza"));
        }
        ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 33));
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
            for (TSpeedButton *b : {D->B_Novo, D->B_Grava})
                EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
            for (TMenuItem *m : {D->Novo1, D->Grava1})
                EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
            EXPECT_TRUE(D->B_Sair->Enabled());
            D->SetActiveControl(D->E_HomePage);
            D->E_HomePage->SetText(QStringLiteral("www.santander.com.br/empresas"));
            D->SetActiveControl(D->E_Nome);
            // Ctrl+S is the disabled item's: nothing is saved; Esc asks nothing.
            D->PressKey('S', ssCtrl);
            D->PressKey(VK_ESCAPE);
        });
        if (consulta)
            D->ConsultaRegistro(L->Q_Banco);
        else
            L->Altera1->Click();
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(HomePage(33), QStringLiteral("www.santander.com.br"));
        EXPECT_FALSE(L->Q_Banco->UpdatesPending());
        EXPECT_EQ(CampoBanco("HOME_PAGE")->AsString(), QStringLiteral("www.santander.com.br"));
        // The consultation's controls come back as they were.
        EXPECT_TRUE(D->B_Grava->Enabled() || !consulta);

        Direitos(0, 0, 0);
        EXPECT_EQ(L->B_Altera->Caption(), QStringLiteral("&Altera"));
        MudaHomePage(33, QStringLiteral("www.santander.com.br/empresas"));
        EXPECT_EQ(HomePage(33), QStringLiteral("www.santander.com.br/empresas"));
        MudaHomePage(41, QStringLiteral("www.banrisul.com.br/empresas"));
        EXPECT_EQ(HomePage(41), QStringLiteral("www.banrisul.com.br/empresas"));
        break;
    }
    case Operacao::Novo:
    case Operacao::NovoDoDetalhe: {
        const bool doDetalhe = c.Op == Operacao::NovoDoDetalhe;
        if (!doDetalhe) {
            EXPECT_FALSE(L->B_Novo->Enabled());
            EXPECT_FALSE(L->Novo1->Enabled());
            // The short cut of the disabled item does nothing.
            L->PressKey(VK_INSERT);
            // Reached by the list's own handler all the same: refused, nothing shown.
            L->Novo1Click(L->Novo1);
            EXPECT_TRUE(dialogs.ModalForms.isEmpty());
        } else {
            ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 1));
            dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
                EXPECT_FALSE(D->B_Novo->Enabled());
                EXPECT_FALSE(D->Novo1->Enabled());
                EXPECT_TRUE(D->B_Grava->Enabled());
                // Its handler reached all the same refuses before it saves anything.
                EXPECT_THROW(D->B_NovoClick(D->B_Novo), EAbort);
                EXPECT_NE(L->Q_Banco->State(), dsInsert);
                D->B_Sair->Click();
            });
            L->Altera1->Click();
        }
        EXPECT_EQ(Bancos(744), 0);
        EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE NOME = 'Banco Novo'")), 0);
        EXPECT_TRUE(dialogs.Messages().contains(QString::fromUtf8(c.Recusa)))
            << dialogs.Messages().join(QLatin1Char('|')).toStdString();
        // After the refusal the detail still shows and saves when the right is there.
        Direitos(0, 0, 0);
        NovoBanco(744, QStringLiteral("Banco Novo"), doDetalhe);
        EXPECT_EQ(Bancos(744), 1);
        NovoBanco(746, QStringLiteral("Banco Seguinte"), doDetalhe);
        EXPECT_EQ(Bancos(746), 1);
        break;
    }
    case Operacao::Exclui: {
        EXPECT_FALSE(L->B_Exclui->Enabled());
        EXPECT_FALSE(L->Exclui1->Enabled());
        ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 655));
        L->PressKey(VK_DELETE, ssCtrl);
        // Reached by the list's own handler all the same: refused, nothing asked.
        L->B_ExcluiClick(L->B_Exclui);
        EXPECT_EQ(dialogs.Messages(), QStringList{QString::fromUtf8(c.Recusa)});
        EXPECT_EQ(Bancos(655), 1);
        EXPECT_EQ(L->Q_Banco->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO")));

        Direitos(0, 0, 0);
        for (int b : {655, 748}) {
            ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), b));
            dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
            L->Exclui1->Click();
            EXPECT_EQ(Bancos(b), 0);
        }
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(, DireitosBanco,
                         ::testing::Values(CasoDireito{"SemAlterarVisualiza", 0, 1, 0, Operacao::Visualiza, ""},
                                           CasoDireito{"ConsultaMesmoComDireitos", 0, 0, 0, Operacao::Consulta, ""},
                                           CasoDireito{"ConsultaSemAlterar", 1, 1, 1, Operacao::Consulta, ""},
                                           CasoDireito{"SemIncluirNovo", 1, 0, 0, Operacao::Novo,
                                                       "Usuário sem permissão para incluir registros."},
                                           CasoDireito{"SemIncluirNovoNoDetalhe", 1, 0, 0, Operacao::NovoDoDetalhe,
                                                       "Usuário sem permissão para incluir registros."},
                                           CasoDireito{"SemExcluir", 0, 0, 1, Operacao::Exclui,
                                                       "Usuário sem permissão para excluir registros."}),
                         [](const auto &info) { return std::string(info.param.Nome); });

} // namespace
