// What the user's rights forbid, no window that opens a record does, whichever way the
// record is reached: the title list and its detail, and, under the bank list, the bank's
// bar-code types and statement histories and a type's boleto fields. Each row opens the
// window on the demo as shipped without one right, tries the forbidden act and finds the
// database as it was; then the right is given and the same act saves, and the next record
// after it.
#include "banking/bancos_fixture.h"

#include "banking/u_banco_detalhe_extrato_bancario.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/exceptions.h"

namespace {

enum class Janela {
    Titulo,     // the title list and its detail
    TipoCodBar, // the bank's bar-code types
    Extrato,    // the bank's statement histories
    CampoBoleto // a bar-code type's boleto fields
};

enum class Ato {
    Novo,      // without the insert right
    Visualiza, // without the update right: the record shown for reading
    Exclui     // without the delete right
};

struct CasoJanela {
    const char *Nome;
    Janela Onde;
    Ato Tentativa;
};

const QString kSemIncluir = QStringLiteral("Usuário sem permissão para incluir registros.");
const QString kSemExcluir = QStringLiteral("Usuário sem permissão para excluir registros.");
const QString kExcluir = QStringLiteral("Deseja excluir registro?");
const QString kCamposDoTipo =
    QStringLiteral("Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder continuar?");

class DireitosJanelas : public BancosFixture, public ::testing::WithParamInterface<CasoJanela> {
protected:
    void TearDown() override
    {
        if (T)
            T->Free();
        T = nullptr;
        F_Titulo_Pagar = nullptr;
        BancosFixture::TearDown();
    }

    // The rights row of the session user with only the tried act's right missing, read
    // again by the lists as they are shown.
    void SemDireito(Ato A)
    {
        DireitosUsuario(A == Ato::Novo, A == Ato::Visualiza, A == Ato::Exclui);
        Mostra();
    }
    void ComDireitos()
    {
        DireitosUsuario(0, 0, 0);
        Mostra();
        dialogs.Calls.clear();
    }
    void Mostra()
    {
        L->SetVisible(false);
        L->Show();
        if (T) {
            T->SetVisible(false);
            T->Show();
        }
    }
    QString Texto(const QString &Sql) { return DeFora(Sql).toString(); }
    QString Mensagens() const { return dialogs.Messages().join(QLatin1Char('|')); }

    // ---- the bank's detail and its lists

    // The bank's detail opened from the list ("Altera", or "Visualiza" without the update
    // right); Acao runs in it, then it is left by "Sair".
    void NoBanco(int Banco, const std::function<void()> &Acao)
    {
        ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), Banco));
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
            Acao();
            D->B_Sair->Click();
        });
        L->Altera1->Click();
    }
    // A bar-code type of the bank opened by a double click on its row.
    void NoTipo(int Banco, int Tipo, const std::function<void(TF_TipoCodBar *)> &Acao)
    {
        NoBanco(Banco, [&] {
            ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), Tipo));
            dialogs.OnModal(QStringLiteral("F_TipoCodBar"), [&](TForm *) { Acao(D->F_TipoCodBar); });
            D->DBGrid1->DblClick();
        });
    }
    QString DescricaoTipo(int Tipo)
    {
        return Texto(QStringLiteral("SELECT DESCRICAO FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = %1").arg(Tipo));
    }
    qint64 Tipos(int Banco)
    {
        return ContaDeFora(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = %1").arg(Banco));
    }
    QString Historico(int Id)
    {
        return Texto(QStringLiteral("SELECT HISTORICO_CORRESPONDENTE FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                    "WHERE ID_HISTOR_CONCILIACAO_EXTRATO = %1")
                         .arg(Id));
    }
    qint64 Historicos(int Banco)
    {
        return ContaDeFora(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = %1")
                .arg(Banco));
    }
    qint64 Campos(int Tipo)
    {
        return ContaDeFora(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1").arg(Tipo));
    }
    QString PosicaoCampo(qint64 Sequencial)
    {
        return Texto(QStringLiteral("SELECT POSICAO FROM KORVA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = %1")
                         .arg(Sequencial));
    }

    // A shown-for-reading detail: every act but leaving is off.
    static void SoSair(TF_DetailGrid2 *J)
    {
        for (TControl *b : std::initializer_list<TControl *>{J->B_Novo, J->B_Grava})
            EXPECT_FALSE(b->Enabled()) << J->Name().toStdString() << "." << b->Name().toStdString();
        for (TMenuItem *m : {J->Novo1, J->Grava1})
            EXPECT_FALSE(m->Enabled()) << J->Name().toStdString() << "." << m->Name().toStdString();
        EXPECT_TRUE(J->B_Sair->Enabled());
        EXPECT_TRUE(J->SomenteLeitura());
    }
    // Typed into an edit and left, as a user would.
    static void Digita(TForm *J, TDBEdit *E, const QString &Texto, TWinControl *Depois)
    {
        J->SetActiveControl(E);
        E->SetText(Texto);
        J->SetActiveControl(Depois);
    }

    void TipoCodBar(Ato A);
    void Extrato(Ato A);
    void CampoBoleto(Ato A);
    void Titulo(Ato A);

    // ---- the title list
    void AbreTitulos()
    {
        T = new TF_Titulo_Pagar(nullptr);
        F_Titulo_Pagar = T;
        T->AfterConstruction();
        T->Show();
        T->CheckBox2->SetChecked(true);
        T->CheckBox3->SetChecked(true);
        T->B_Pesquisa->Click();
    }
    TF_Titulo_Pagar_Detalhe *DT() const { return T->F_Titulo_Pagar_Detalhe; }
    TField *CampoTitulo(const char *Nome) const { return T->Q_TituloPagar->FieldByName(QString::fromLatin1(Nome)); }
    void PosicionaTitulo(qint64 Chave)
    {
        ASSERT_TRUE(T->Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Chave));
    }
    QString NumeroBanco(qint64 Chave)
    {
        return Texto(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_PAGAR "
                                    "WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                         .arg(Chave));
    }
    qint64 Titulos(const QString &Onde = QStringLiteral("1 = 1"))
    {
        return ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE ") + Onde);
    }
    qint64 CustosDe(qint64 Chave)
    {
        return ContaDeFora(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                .arg(Chave));
    }

    TF_Titulo_Pagar *T = nullptr;
};

void DireitosJanelas::TipoCodBar(Ato A)
{
    switch (A) {
    case Ato::Novo: {
        NoBanco(422, [&] { D->bt_AdicionaTpCodBar->Click(); });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Banco_Detalhe")});
        EXPECT_TRUE(dialogs.Messages().contains(kSemIncluir)) << Mensagens().toStdString();
        EXPECT_EQ(Tipos(422), 1);
        ComDireitos();
        for (const char *nome : {"Concessionárias", "Tributos"}) {
            NoBanco(422, [&] {
                dialogs.OnModal(QStringLiteral("F_TipoCodBar"), [&](TForm *) {
                    TF_TipoCodBar *t = D->F_TipoCodBar;
                    Digita(t, t->E_Descricao, QString::fromUtf8(nome), t->CB_Padrao);
                    t->B_Grava->Click();
                });
                D->bt_AdicionaTpCodBar->Click();
            });
            EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 422 "
                                                 "AND DESCRICAO = '%1'")
                                      .arg(QString::fromUtf8(nome))),
                      1);
        }
        EXPECT_EQ(Tipos(422), 3);
        break;
    }
    case Ato::Visualiza: {
        EXPECT_EQ(L->B_Altera->Caption(), QStringLiteral("&Visualiza"));
        NoTipo(341, 4, [&](TF_TipoCodBar *t) {
            SoSair(t);
            Digita(t, t->E_Descricao, QStringLiteral("Itau carteira 109"), t->CB_Padrao);
            t->PressKey('S', ssCtrl);
            t->PressKey(VK_ESCAPE);
        });
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << Mensagens().toStdString();
        EXPECT_EQ(DescricaoTipo(4), QStringLiteral("Boleto Itau carteira e nosso numero"));
        EXPECT_FALSE(D->Q_TipoCodBar->UpdatesPending());
        ComDireitos();
        for (int tipo : {4, 3}) {
            NoTipo(341, tipo, [&](TF_TipoCodBar *t) {
                EXPECT_TRUE(t->B_Grava->Enabled());
                Digita(t, t->E_Descricao, QStringLiteral("Itau tipo %1").arg(tipo), t->CB_Padrao);
                t->B_Grava->Click();
            });
            EXPECT_EQ(DescricaoTipo(tipo), QStringLiteral("Itau tipo %1").arg(tipo));
        }
        break;
    }
    case Ato::Exclui: {
        const qint64 campos = Campos(4);
        ASSERT_GT(campos, 0);
        NoBanco(341, [&] {
            ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 4));
            dialogs.Expect(kCamposDoTipo, IDYES);
            D->bt_ExcluirTpCodBar->Click();
        });
        EXPECT_TRUE(dialogs.Messages().contains(kSemExcluir)) << Mensagens().toStdString();
        EXPECT_FALSE(dialogs.Messages().contains(kExcluir));
        EXPECT_EQ(Tipos(341), 2);
        EXPECT_EQ(Campos(4), campos);
        ComDireitos();
        for (int tipo : {4, 3}) {
            NoBanco(341, [&] {
                ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), tipo));
                if (Campos(tipo) > 0)
                    dialogs.Expect(kCamposDoTipo, IDYES);
                dialogs.Expect(kExcluir, mrYes);
                D->bt_ExcluirTpCodBar->Click();
            });
            EXPECT_EQ(Campos(tipo), 0);
        }
        EXPECT_EQ(Tipos(341), 0);
        break;
    }
    }
}

void DireitosJanelas::Extrato(Ato A)
{
    switch (A) {
    case Ato::Novo: {
        NoBanco(237, [&] { D->bt_AdicionaExtrato->Click(); });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Banco_Detalhe")});
        EXPECT_TRUE(dialogs.Messages().contains(kSemIncluir)) << Mensagens().toStdString();
        EXPECT_EQ(Historicos(237), 3);
        ComDireitos();
        for (const char *nome : {"TED RECEBIDA", "DOC RECEBIDO"}) {
            NoBanco(237, [&] {
                dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
                    TF_Banco_Detalhe_Extrato_Bancario *h = D->F_Extrato;
                    Digita(h, h->E_Descricao, QString::fromLatin1(nome), h->E_HistoricoCredito);
                    Digita(h, h->E_HistoricoCredito, QStringLiteral("11"), h->E_Descricao);
                    h->B_Grava->Click();
                });
                D->bt_AdicionaExtrato->Click();
            });
            EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                                 "WHERE CODIGO_BANCO = 237 AND HISTORICO_CORRESPONDENTE = '%1'")
                                      .arg(QString::fromLatin1(nome))),
                      1);
        }
        EXPECT_EQ(Historicos(237), 5);
        break;
    }
    case Ato::Visualiza: {
        NoBanco(237, [&] {
            ASSERT_TRUE(D->Q_Extrato->Locate(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), 1));
            dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
                TF_Banco_Detalhe_Extrato_Bancario *h = D->F_Extrato;
                SoSair(h);
                Digita(h, h->E_Descricao, QStringLiteral("DEPOSITO EM DINHEIRO"), h->E_HistoricoCredito);
                h->PressKey('S', ssCtrl);
                h->PressKey(VK_ESCAPE);
            });
            D->DBGridExtrato->DblClick();
        });
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << Mensagens().toStdString();
        EXPECT_EQ(Historico(1), QStringLiteral("DEPOSITO"));
        EXPECT_FALSE(D->Q_Extrato->UpdatesPending());
        ComDireitos();
        for (int id : {1, 2}) {
            NoBanco(237, [&] {
                ASSERT_TRUE(D->Q_Extrato->Locate(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), id));
                dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
                    TF_Banco_Detalhe_Extrato_Bancario *h = D->F_Extrato;
                    Digita(h, h->E_Descricao, QStringLiteral("HISTORICO %1").arg(id), h->E_HistoricoCredito);
                    h->B_Grava->Click();
                });
                D->DBGridExtrato->DblClick();
            });
            EXPECT_EQ(Historico(id), QStringLiteral("HISTORICO %1").arg(id));
        }
        break;
    }
    case Ato::Exclui: {
        NoBanco(237, [&] {
            ASSERT_TRUE(D->Q_Extrato->Locate(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), 3));
            D->bt_ExcluiExtrato->Click();
        });
        EXPECT_EQ(dialogs.Messages(), QStringList{kSemExcluir});
        EXPECT_EQ(Historicos(237), 3);
        ComDireitos();
        for (int id : {3, 2}) {
            NoBanco(237, [&] {
                ASSERT_TRUE(D->Q_Extrato->Locate(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), id));
                dialogs.Expect(kExcluir, mrYes);
                D->bt_ExcluiExtrato->Click();
            });
            EXPECT_TRUE(DeFora(QStringLiteral("SELECT HISTORICO_CORRESPONDENTE FROM "
                                              "KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE "
                                              "ID_HISTOR_CONCILIACAO_EXTRATO = %1")
                                   .arg(id))
                            .isNull());
        }
        EXPECT_EQ(Historicos(237), 1);
        break;
    }
    }
}

void DireitosJanelas::CampoBoleto(Ato A)
{
    const qint64 campos = Campos(4);
    ASSERT_GT(campos, 1);
    switch (A) {
    case Ato::Novo: {
        NoTipo(341, 4, [&](TF_TipoCodBar *t) {
            t->bt_Adiciona->Click();
            t->B_Sair->Click();
        });
        EXPECT_EQ(dialogs.ModalForms, (QStringList{QStringLiteral("F_Banco_Detalhe"), QStringLiteral("F_TipoCodBar")}));
        EXPECT_TRUE(dialogs.Messages().contains(kSemIncluir)) << Mensagens().toStdString();
        EXPECT_EQ(Campos(4), campos);
        ComDireitos();
        for (const char *campo : {"MOEDA", "FATOR_VENCIMENTO"}) {
            const QString igual = QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = "
                                                 "4 AND NOME_CAMPO = '%1' AND POSICAO = 6 AND TAMANHO = 4")
                                      .arg(QString::fromLatin1(campo));
            const qint64 iguais = ContaDeFora(igual);
            NoTipo(341, 4, [&](TF_TipoCodBar *t) {
                dialogs.OnModal(QStringLiteral("F_Config_Boleto"), [&](TForm *) {
                    TF_Config_Boleto *c = t->F_Config_Boleto;
                    Digita(c, c->E_Campo, QString::fromLatin1(campo), c->E_Posicao);
                    Digita(c, c->E_Posicao, QStringLiteral("6"), c->E_Tamanho);
                    Digita(c, c->E_Tamanho, QStringLiteral("4"), c->E_Posicao);
                    c->B_Grava->Click();
                });
                t->bt_Adiciona->Click();
                t->B_Sair->Click();
            });
            EXPECT_EQ(ContaDeFora(igual), iguais + 1);
        }
        EXPECT_EQ(Campos(4), campos + 2);
        break;
    }
    case Ato::Visualiza: {
        qint64 primeiro = 0;
        QString posicao;
        NoTipo(341, 4, [&](TF_TipoCodBar *t) {
            SoSair(t);
            ASSERT_TRUE(t->Q_Config_Boleto->Active());
            t->Q_Config_Boleto->First();
            primeiro = t->Q_Config_Boleto->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->AsInteger();
            posicao = PosicaoCampo(primeiro);
            dialogs.OnModal(QStringLiteral("F_Config_Boleto"), [&](TForm *) {
                TF_Config_Boleto *c = t->F_Config_Boleto;
                SoSair(c);
                Digita(c, c->E_Posicao, QStringLiteral("30"), c->E_Tamanho);
                c->PressKey('S', ssCtrl);
                c->PressKey(VK_ESCAPE);
            });
            t->DBGrid1->DblClick();
            t->PressKey(VK_ESCAPE);
        });
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << Mensagens().toStdString();
        ASSERT_FALSE(posicao.isEmpty());
        EXPECT_EQ(PosicaoCampo(primeiro), posicao);
        ComDireitos();
        for (int linha : {0, 1}) {
            qint64 seq = 0;
            NoTipo(341, 4, [&](TF_TipoCodBar *t) {
                t->Q_Config_Boleto->First();
                t->Q_Config_Boleto->MoveBy(linha);
                seq = t->Q_Config_Boleto->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->AsInteger();
                dialogs.OnModal(QStringLiteral("F_Config_Boleto"), [&](TForm *) {
                    TF_Config_Boleto *c = t->F_Config_Boleto;
                    Digita(c, c->E_Posicao, QString::number(30 + linha), c->E_Tamanho);
                    c->B_Grava->Click();
                });
                t->DBGrid1->DblClick();
                t->B_Sair->Click();
            });
            EXPECT_EQ(PosicaoCampo(seq), QString::number(30 + linha));
        }
        break;
    }
    case Ato::Exclui: {
        NoTipo(341, 4, [&](TF_TipoCodBar *t) {
            t->Q_Config_Boleto->First();
            t->bt_Excluir->Click();
            t->B_Sair->Click();
        });
        EXPECT_EQ(dialogs.Messages(), QStringList{kSemExcluir});
        EXPECT_EQ(Campos(4), campos);
        ComDireitos();
        for (int vez = 0; vez < 2; ++vez) {
            NoTipo(341, 4, [&](TF_TipoCodBar *t) {
                t->Q_Config_Boleto->First();
                dialogs.Expect(kExcluir, mrYes);
                t->bt_Excluir->Click();
                t->B_Sair->Click();
            });
            EXPECT_EQ(Campos(4), campos - vez - 1);
        }
        break;
    }
    }
}

void DireitosJanelas::Titulo(Ato A)
{
    AbreTitulos();
    SemDireito(A);
    switch (A) {
    case Ato::Novo: {
        const qint64 antes = Titulos();
        EXPECT_FALSE(T->B_Novo->Enabled());
        EXPECT_FALSE(T->Novo1->Enabled());
        // The list's own handler reached all the same: refused, nothing shown.
        T->B_NovoClick(T->B_Novo);
        EXPECT_TRUE(dialogs.ModalForms.isEmpty());
        // "Novo" inside the change of a title: offered by no button, refused before it
        // saves the title or generates its costs.
        PosicionaTitulo(7001);
        const qint64 custos = CustosDe(7001);
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
            EXPECT_FALSE(DT()->B_Novo->Enabled());
            EXPECT_FALSE(DT()->Novo1->Enabled());
            CampoTitulo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-7001"));
            EXPECT_THROW(DT()->B_NovoClick(DT()->B_Novo), EAbort);
            EXPECT_NE(T->Q_TituloPagar->State(), dsInsert);
            dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), IDNO);
            DT()->B_Sair->Click();
        });
        T->B_AlteraClick(T->B_Altera);
        EXPECT_EQ(dialogs.Messages().count(kSemIncluir), 2) << Mensagens().toStdString();
        EXPECT_EQ(Titulos(), antes);
        EXPECT_EQ(CustosDe(7001), custos);
        EXPECT_NE(NumeroBanco(7001), QStringLiteral("BB-7001"));
        ComDireitos();
        EXPECT_TRUE(T->B_Novo->Enabled());
        for (const char *numero : {"NF 7101", "NF 7102"}) {
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
                EXPECT_TRUE(DT()->B_Novo->Enabled());
                CampoTitulo("CODIGO_FORNECEDOR")->SetAsInteger(1);
                CampoTitulo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("Papelaria São João Ltda"));
                CampoTitulo("NUMERO_TITULO")->SetAsString(QString::fromLatin1(numero));
                CampoTitulo("VALOR")->SetAsFloat(320.45);
                CampoTitulo("DATA_VENCIMENTO")->SetAsDateTime(CampoTitulo("DATA_EMISSAO")->AsDateTime().addDays(20));
                DT()->B_Grava->Click();
            });
            T->B_Novo->Click();
            EXPECT_EQ(Titulos(QStringLiteral("NUMERO_TITULO = '%1'").arg(QString::fromLatin1(numero))), 1)
                << Mensagens().toStdString();
        }
        EXPECT_EQ(Titulos(), antes + 2);
        break;
    }
    case Ato::Visualiza: {
        EXPECT_EQ(T->B_Altera->Caption(), QStringLiteral("&Visualiza"));
        const QString antes = NumeroBanco(7001);
        PosicionaTitulo(7001);
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
            SoSair(DT());
            CampoTitulo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-7001"));
            DT()->PressKey('S', ssCtrl);
            EXPECT_THROW(DT()->B_GravaClick(DT()->B_Grava), EAbort);
            DT()->PressKey(VK_ESCAPE);
        });
        T->B_AlteraClick(T->B_Altera);
        // The save reached by its handler is refused with its message; closing asks nothing.
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Usuário sem permissão para alterar registros.")});
        EXPECT_EQ(NumeroBanco(7001), antes);
        EXPECT_FALSE(T->Q_TituloPagar->UpdatesPending());
        ComDireitos();
        EXPECT_EQ(T->B_Altera->Caption(), QStringLiteral("&Altera"));
        for (qint64 chave : {7001, 7004}) {
            PosicionaTitulo(chave);
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
                EXPECT_TRUE(DT()->B_Grava->Enabled());
                CampoTitulo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-%1").arg(chave));
                DT()->B_Grava->Click();
            });
            T->B_AlteraClick(T->B_Altera);
            EXPECT_EQ(NumeroBanco(chave), QStringLiteral("BB-%1").arg(chave)) << Mensagens().toStdString();
        }
        break;
    }
    case Ato::Exclui: {
        EXPECT_FALSE(T->B_Exclui->Enabled());
        EXPECT_FALSE(T->Exclui1->Enabled());
        PosicionaTitulo(7001);
        T->B_ExcluiClick(T->B_Exclui);
        EXPECT_EQ(dialogs.Messages(), QStringList{kSemExcluir});
        EXPECT_EQ(Titulos(QStringLiteral("SEQUENCIAL_TITULO_PAGAR = 7001")), 1);
        ComDireitos();
        for (qint64 chave : {7001, 7004}) {
            PosicionaTitulo(chave);
            dialogs.Expect(kExcluir, mrYes);
            T->B_Exclui->Click();
            EXPECT_EQ(Titulos(QStringLiteral("SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)), 0)
                << Mensagens().toStdString();
        }
        break;
    }
    }
}

TEST_P(DireitosJanelas, RefusedWithoutTheRightThenDoneOnceGivenAndTheNextRecordToo)
{
    const CasoJanela c = GetParam();
    if (c.Onde == Janela::Titulo) {
        Titulo(c.Tentativa);
        return;
    }
    SemDireito(c.Tentativa);
    dialogs.Calls.clear();
    switch (c.Onde) {
    case Janela::TipoCodBar: TipoCodBar(c.Tentativa); break;
    case Janela::Extrato: Extrato(c.Tentativa); break;
    case Janela::CampoBoleto: CampoBoleto(c.Tentativa); break;
    case Janela::Titulo: break;
    }
}

INSTANTIATE_TEST_SUITE_P(, DireitosJanelas,
                         ::testing::Values(CasoJanela{"TituloNovo", Janela::Titulo, Ato::Novo},
                                           CasoJanela{"TituloVisualiza", Janela::Titulo, Ato::Visualiza},
                                           CasoJanela{"TituloExclui", Janela::Titulo, Ato::Exclui},
                                           CasoJanela{"TipoCodBarNovo", Janela::TipoCodBar, Ato::Novo},
                                           CasoJanela{"TipoCodBarVisualiza", Janela::TipoCodBar, Ato::Visualiza},
                                           CasoJanela{"TipoCodBarExclui", Janela::TipoCodBar, Ato::Exclui},
                                           CasoJanela{"ExtratoNovo", Janela::Extrato, Ato::Novo},
                                           CasoJanela{"ExtratoVisualiza", Janela::Extrato, Ato::Visualiza},
                                           CasoJanela{"ExtratoExclui", Janela::Extrato, Ato::Exclui},
                                           CasoJanela{"CampoBoletoNovo", Janela::CampoBoleto, Ato::Novo},
                                           CasoJanela{"CampoBoletoVisualiza", Janela::CampoBoleto, Ato::Visualiza},
                                           CasoJanela{"CampoBoletoExclui", Janela::CampoBoleto, Ato::Exclui}),
                         [](const auto &info) { return std::string(info.param.Nome); });

} // namespace

namespace {

// An approved title whose company does not allow changing approved titles is shown for
// reading: whatever is typed into a field still enabled there does not reach the title,
// "Grava" saves nothing and closing asks nothing. Once the company allows it, the same
// typing is saved, and the next title after it.
class TituloAprovado : public DireitosJanelas {};

TEST_F(TituloAprovado, ShownForReadingTakesNoTypingThenSavesOnceTheCompanyAllowsIt)
{
    AbreTitulos();
    // Every field of the title still enabled and writable, on whatever page it is, typed
    // into as a user would.
    const auto digitaEmTudo = [&] {
        int digitados = 0;
        for (int i = 0; i < DT()->ComponentCount(); ++i) {
            auto *e = dynamic_cast<TDBEdit *>(DT()->Components(i));
            if (!e || !e->Enabled() || e->ReadOnly() || !e->Field() || e->Field()->DataSet() != T->Q_TituloPagar)
                continue;
            for (TControl *p = e->Parent(); p; p = p->Parent())
                if (auto *pagina = dynamic_cast<TTabSheet *>(p)) {
                    if (pagina->TabVisible() && pagina->PageControl()) {
                        pagina->PageControl()->SetActivePage(pagina);
                        if (pagina->PageControl() == DT()->PageControl1)
                            DT()->PageControl1Change(DT()->PageControl1);
                    }
                    break;
                }
            if (!e->CanFocus())
                continue;
            DT()->SetActiveControl(e);
            e->SetText(e->Field()->DataType() == ftString ? QStringLiteral("AJUSTE") : QStringLiteral("1"));
            // A field's own check on leaving may refuse what the title holds; it goes on.
            try {
                DT()->SetActiveControl(nullptr);
            } catch (const EAbort &) {}
            ++digitados;
        }
        return digitados;
    };
    const auto armazenado = [&](qint64 Chave) {
        const SqlResult r = Fora->Execute(
            QStringLiteral("SELECT * FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(Chave));
        QStringList l;
        for (const QVariant &v : r.Rows.value(0))
            l << v.toString();
        return l;
    };
    const QStringList antes = armazenado(7006);
    ASSERT_FALSE(antes.isEmpty());
    PosicionaTitulo(7006);
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
        EXPECT_FALSE(DT()->AtivaOuDesativa);
        EXPECT_FALSE(DT()->B_Novo->Enabled());
        EXPECT_GT(digitaEmTudo(), 0);
        EXPECT_EQ(T->Q_TituloPagar->State(), dsBrowse);
        DT()->B_Grava->Click();
    });
    T->B_AlteraClick(T->B_Altera);
    EXPECT_FALSE(dialogs.Messages().contains(QStringLiteral("Dados alterados. Deseja gravar o registro?")));
    EXPECT_EQ(armazenado(7006), antes);
    EXPECT_FALSE(T->Q_TituloPagar->UpdatesPending());
    // The list's own fields take typing again for the titles it opens for change.
    EXPECT_TRUE(DT()->DS_TituloPagar->AutoEdit());

    Exec(QStringLiteral("UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1"));
    Db.Session()->Commit();
    for (qint64 chave : {7006, 7001}) {
        PosicionaTitulo(chave);
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
            EXPECT_TRUE(DT()->AtivaOuDesativa);
            CampoTitulo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-%1").arg(chave));
            DT()->B_Grava->Click();
        });
        T->B_AlteraClick(T->B_Altera);
        EXPECT_EQ(NumeroBanco(chave), QStringLiteral("BB-%1").arg(chave)) << Mensagens().toStdString();
    }
}

} // namespace
