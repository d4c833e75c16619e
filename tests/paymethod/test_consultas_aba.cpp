// The code look-ups of the payment-method window used as its user uses them on the demo
// database: the supplier's bank on the credit and boleto pages (its name, the default
// bar-code type of bank 341 taken once and a type changed by hand kept, refusals with their
// messages and the focus back), the type and payment-code exits, the GPS and Citibank
// lists, F3 with its guards, the look-up window chosen from or closed, the bank window.
#include "regras_fixture.h"

#include "banking/u_banco.h"
#include "core/u_biblioteca.h"
#include "forms/c_pesquisa_global.h"
#include "paymethod/consultas_aba.h"
#include "paymethod/grade_campos_boleto.h"

namespace {

const char *const kAdvertencia = "Informe o banco do fornecedor/pagamento para continuar!";
const char *const kNaoLocalizado = "Banco do Fornecedor não Localizado! Por favor, verifique!";
const char *const kNaoEncontrado = "Banco não encontrado. Verifique!";
const char *const kCodigoPagamento = "Atenção! \rCódigo de Pagamento não localizado!";

class Consultas : public RegrasModalidade {
protected:
    TWinControl *W(const char *Nome) const { return dynamic_cast<TWinControl *>(C(Nome)); }
    QString Rotulo(const char *Nome) const { return dynamic_cast<TLabel *>(C(Nome))->Caption(); }
    // A page of the record's tab shown and made active, as its modality shows it (the
    // paying bank's edit left first).
    void Mostra(const char *Pagina)
    {
        M()->SetActiveControl(Fora());
        auto *p = dynamic_cast<TTabSheet *>(C(Pagina));
        ASSERT_NE(p, nullptr) << Pagina;
        p->SetTabVisible(true);
        p->PageControl()->SetVisible(true);
        p->PageControl()->SetActivePage(p);
    }
    // Somewhere to go that does nothing on leaving: the bank tabs.
    TWinControl *Fora() const { return M()->PageControl1; }
    // A control and the panels that hold it shown.
    void Visivel(const char *Nome)
    {
        for (TControl *c = static_cast<TControl *>(C(Nome)); c && !dynamic_cast<TTabSheet *>(c); c = c->Parent())
            c->SetVisible(true);
    }
    // The user enters the edit and leaves it; true when the exit refused (the silent abort).
    bool Sai(const char *Edit)
    {
        if (M()->ActiveControl() != W(Edit))
            M()->SetActiveControl(W(Edit));
        try {
            M()->SetActiveControl(Fora());
        } catch (const EAbort &) {
            return true;
        }
        return false;
    }
    QStringList Novas(size_t Antes) const
    {
        QStringList l;
        for (size_t i = Antes; i < dialogs.Calls.size(); ++i)
            l << dialogs.Calls[i].Text;
        return l;
    }
    // The look-up window: the row whose column has that value chosen, or closed without one.
    void Escolhe(const char *Coluna, const QVariant &Valor)
    {
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [=](TForm *f) {
            ASSERT_TRUE(F_PesquisaGlobal->Query->Locate(QString::fromUtf8(Coluna), Valor)) << Coluna;
            f->SetModalResult(mrOk);
        });
    }
    void Fecha()
    {
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [](TForm *f) { f->SetModalResult(mrCancel); });
    }
    void Tecla(const char *Edit, WORD Key)
    {
        TShiftState s{};
        if (W(Edit)->OnKeyDown)
            W(Edit)->OnKeyDown(W(Edit), Key, s);
    }
};

// A boleto page: where it is, its edits and labels.
struct Titulo {
    int Banco;
    const char *Leiaute;
    const char *Modalidade;
    const char *Pagina;
    const char *Edit, *Nome, *Tipo, *NomeTipo, *BotaoTipo;
};
const Titulo kTitulos[] = {
    {1, "", "31", "TabDupBancariaBB", "dbtCodBancoFornBB", "lblBancoForn", "dbtTipoCodBarBB", "lblTipoCodBarBB",
     "psqTipoCodBarBB"},
    {356, "", "31", "TabDupBancariaReal", "dbtCodBancoFornReal", "lblBancoFornReal", "dbtTipoCodBarReal",
     "lblTipoCodBarReal", "psqTipoCodBarReal"},
    {409, "", "31", "TabDupBancariaUnb", "dbtCodBancoFornUnb", "lblBancoFornUnb", "dbtTipoCodBarUnb",
     "lblTipoCodBarUnb", "psqTipoCodBarUnb"},
    {745, "", "081", "TabDupBancariaCtb", "dbtCodBancoFornCtb", "lblBancoFornCtb", "dbtTipoCodBarCtb",
     "lblTipoCodBarCtb", "psqTipoCodBarCtb"},
    {341, "", "31", "TabDupBancariaItau", "dbtCodBancoFornItau", "lblBancoFornItau", "dbtTipoCodBarItau",
     "lblTipoCodBarItau", "psqTipoCodBarItau"},
    {33, "", "31", "TabDupBancariaSantander", "dbtCodBancoFornSantander", "lblBancoFornSantander",
     "dbtTipoCodBarSantander", "lblTipoCodBarSantander", "psqTipoCodBarSantander"},
    {237, "CNAB 240", "31", "TabDupBancariaBradesco", "dbtCodBancoFornBradesco", "lblBancoFornBradesco",
     "dbtTipoCodBarBradesco", "lblTipoCodBarBradesco", "psqTipoCodBarbradesco"},
    {399, "", "31", "TabSheet2", "DBEdit13", "Label21", "dbtTipoCodBarHSBC", "lblTipoCodBarHSBC", "psqTipoCodBarHSBC"},
    {237, "", "31", "TabSheet_terceiro", "edBanco", "lbbanco", "dbtTipoCodBar", "lblTipoCodBar", "psqTipoCodBar"},
    {756, "", "31", "TbSDupBancariaSicoob", "DBEdtCodBancoFornSicoob", "LblBancoFornSicoob", "DBEdTipoCodBarSicoob",
     "LblTipoCodigoBarraSicoob", "SpBTipoCodigoBarraSicoob"},
    {422, "", "COB", "tabSafraTitulo", "edtSafraBancoFornecedorTT", "LblBancoFornSafra", "edtSafraTipoCodBarraTT",
     "LblTipoCodigoBarraSafra", "btnSafraTipoCodigoBarra"},
    {637, "", "31", "tabSofisaTT", "edtSofisaBancoFornecedorTT", "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT",
     "LblTipoCodigoBarraSofisa", "btnSofisaTipoCodigoBarra"},
    {41, "", "31", "tabBanrisulTT", "edtBanrisulBancoFornecedorTT", "LblBancoFornBanrisul", "edtBanrisulTipoCodBarraTT",
     "LblTipoCodigoBarraBanrisul", "btnBanrisulTipoCodigoBarra"},
};

class PaginasDeTitulo : public Consultas, public ::testing::WithParamInterface<Titulo> {
protected:
    // The record on the page's bank and modality, the page shown.
    void NaPaginaDoTitulo(const std::function<void(const Titulo &)> &Acao)
    {
        const Titulo &t = GetParam();
        NovoRegistro(t.Banco, QString::fromLatin1(t.Leiaute), [&] {
            Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(t.Modalidade));
            M()->AplicaModalidade();
            Mostra(t.Pagina);
            Acao(t);
        });
    }
};

// Bank 341 on a page without a type takes the bank's default type, shows both names and
// rebuilds the grid; a type changed by hand survives leaving the same bank again; a bank
// without a default type keeps the old type (of no description under that bank).
TEST_P(PaginasDeTitulo, TheBankBringsItsDefaultTypeOnce)
{
    NaPaginaDoTitulo([&](const Titulo &t) {
        Registro("ID_TIPO_CODBAR")->Clear();
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
        const size_t antes = dialogs.Calls.size();
        EXPECT_FALSE(Sai(t.Edit));
        EXPECT_EQ(Novas(antes), QStringList());
        EXPECT_EQ(Registro("ID_TIPO_CODBAR")->AsInteger(), 3);
        EXPECT_EQ(M()->NovoCodBanco, 341);
        EXPECT_EQ(Rotulo(t.Nome), u"Itau Unibanco");
        EXPECT_EQ(Rotulo(t.NomeTipo), u"Boleto FEBRABAN");
        EXPECT_TRUE(M()->Q_Grid->Active());

        Registro("ID_TIPO_CODBAR")->SetAsInteger(4);
        EXPECT_FALSE(Sai(t.Edit));
        EXPECT_EQ(Registro("ID_TIPO_CODBAR")->AsInteger(), 4);
        EXPECT_EQ(Rotulo(t.NomeTipo), u"Boleto Itau carteira e nosso numero");

        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(41);
        EXPECT_FALSE(Sai(t.Edit));
        EXPECT_EQ(Registro("ID_TIPO_CODBAR")->AsInteger(), 4);
        EXPECT_EQ(M()->NovoCodBanco, 41);
        EXPECT_EQ(Rotulo(t.Nome), u"Banrisul");
        EXPECT_EQ(Rotulo(t.NomeTipo), QString());
    });
}

// Without a supplier bank the type cannot be named: the warning, the focus in the bank.
TEST_P(PaginasDeTitulo, AnEmptyBankIsAskedFor)
{
    NaPaginaDoTitulo([&](const Titulo &t) {
        Registro("CODIGO_BANCO_FORNECEDOR")->Clear();
        // Leaving the type edit asks for the bank and puts the focus there.
        size_t antes = dialogs.Calls.size();
        EXPECT_TRUE(Sai(t.Tipo));
        EXPECT_EQ(Novas(antes), QStringList{QString::fromUtf8(kAdvertencia)});
        EXPECT_EQ(M()->ActiveControl(), W(t.Edit));
        antes = dialogs.Calls.size();
        EXPECT_TRUE(Sai(t.Edit));
        ASSERT_EQ(Novas(antes), QStringList{QString::fromUtf8(kAdvertencia)});
        EXPECT_EQ(dialogs.Last()->Caption, u".:: Advertência ::.");
        EXPECT_EQ(dialogs.Last()->Type, mtWarning);
        EXPECT_EQ(M()->ActiveControl(), W(t.Edit));
        EXPECT_TRUE(Sai(t.Edit));
        EXPECT_EQ(M()->ActiveControl(), W(t.Edit));
    });
}

// The type look-up lists the supplier bank's types only; a chosen one is named; closed
// without a choice it changes nothing.
TEST_P(PaginasDeTitulo, TheTypeLookUpOffersTheBanksTypes)
{
    NaPaginaDoTitulo([&](const Titulo &t) {
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
        Registro("ID_TIPO_CODBAR")->SetAsInteger(3);
        QStringList tipos;
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [&](TForm *f) {
            TQuery *q = F_PesquisaGlobal->Query;
            for (q->First(); !q->Eof(); q->Next())
                tipos << q->FieldByName(QStringLiteral("Código"))->AsString();
            ASSERT_TRUE(q->Locate(QStringLiteral("Código"), 4));
            f->SetModalResult(mrOk);
        });
        ClicaConsulta(*M(), QString::fromLatin1(t.BotaoTipo));
        tipos.sort();
        EXPECT_EQ(tipos, (QStringList{"3", "4"}));
        EXPECT_EQ(Registro("ID_TIPO_CODBAR")->AsInteger(), 4);
        EXPECT_EQ(Rotulo(t.NomeTipo), u"Boleto Itau carteira e nosso numero");
        Fecha();
        ClicaConsulta(*M(), QString::fromLatin1(t.BotaoTipo));
        EXPECT_EQ(Registro("ID_TIPO_CODBAR")->AsInteger(), 4);
    });
}

INSTANTIATE_TEST_SUITE_P(Todas, PaginasDeTitulo, ::testing::ValuesIn(kTitulos),
                         [](const ::testing::TestParamInfo<Titulo> &i) { return std::string(i.param.Edit); });

TEST_F(Consultas, BradescoCnab240RefusesAnUnknownBankWithoutAborting)
{
    NovoRegistro(237, QStringLiteral("CNAB 240"), [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("31"));
        M()->AplicaModalidade();
        Mostra("TabDupBancariaBradesco");
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(998);
        Registro("ID_TIPO_CODBAR")->SetAsInteger(2);
        const size_t antes = dialogs.Calls.size();
        EXPECT_FALSE(Sai("dbtCodBancoFornBradesco"));
        EXPECT_EQ(Novas(antes), QStringList{QString::fromUtf8(kNaoEncontrado)});
        EXPECT_EQ(dialogs.Last()->Type, mtError);
        EXPECT_EQ(M()->ActiveControl(), W("dbtCodBancoFornBradesco"));
        EXPECT_EQ(Rotulo("lblBancoFornBradesco"), QString());
    });
}

// The Banco do Brasil type look-up needs the bank first: no window, the focus in the bank.
TEST_F(Consultas, TheBancoDoBrasilTypeLookUpWantsTheBankFirst)
{
    NovoRegistro(1, {}, [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("31"));
        M()->AplicaModalidade();
        Mostra("TabDupBancariaBB");
        Registro("CODIGO_BANCO_FORNECEDOR")->Clear();
        const size_t antes = dialogs.Calls.size();
        try {
            ClicaConsulta(*M(), QStringLiteral("psqTipoCodBarBB"));
        } catch (const EAbort &) {}
        EXPECT_EQ(Novas(antes), QStringList());
        EXPECT_TRUE(dialogs.ModalForms.filter(QStringLiteral("F_PesquisaGlobal")).isEmpty());
        EXPECT_EQ(M()->ActiveControl(), W("dbtCodBancoFornBB"));
    });
}

// A credit page's supplier bank: what each page does with a known, an unknown and an
// empty code.
struct Credito {
    int Banco;
    const char *Leiaute;
    const char *Modalidade;
    const char *Pagina;
    const char *Edit;
    const char *Desconhecido; // the message for an unknown bank (null: none)
    bool Recusa;              // the unknown bank aborts the exit
    const char *Vazio;        // BANCO_CREDITO after an empty code ("=": kept)
};
const Credito kCreditos[] = {
    {1, "", "01", "TabCreditoCCBB", "dbeCodBancoForn", nullptr, false, "="},
    {356, "", "03", "TabCreditoCCReal", "dbeCodBancoFornReal", nullptr, false, nullptr},
    {409, "", "01", "TabCreditoCCUnb", "dbeCodBancoFornUnb", nullptr, false, nullptr},
    {745, "", "071", "TabCreditoCCCtb", "dbeCodBancoFornCtb", nullptr, false, nullptr},
    {341, "", "01", "TabCreditoCCItau", "dbeCodBancoFornItau", nullptr, false, nullptr},
    {33, "", "03", "TabCreditoCCSantander", "dbeCodBancoFornSantander", nullptr, false, nullptr},
    {237, "CNAB 240", "01", "TabCreditoCCBradesco", "dbeCodBancoFornBradesco", kNaoEncontrado, false, nullptr},
    {756, "", "01", "TbSCreditoCCSicoob", "DBEdit156", kNaoLocalizado, true, "="},
    {422, "", "CC", "tabSafraContaCorrente", "edtSafraBancoFornecedor", kNaoLocalizado, true, "="},
    {637, "", "01", "tabSofisaContaCorrente", "edtSofisaBancoFornecedor", kNaoLocalizado, true, "="},
    {41, "", "01", "tabBanrisulContaCorrente", "edtBanrisulBancoFornecedor", kNaoLocalizado, true, "="},
    {399, "", "01", "TabSheet1", "DBEdit6", nullptr, false, "="},
    {237, "", "01", "TabSheet_cc", "DBEdit19", nullptr, false, nullptr},
};

class PaginasDeCredito : public Consultas, public ::testing::WithParamInterface<Credito> {};

TEST_P(PaginasDeCredito, NameTheBankOrSayWhyNot)
{
    const Credito &c = GetParam();
    NovoRegistro(c.Banco, QString::fromLatin1(c.Leiaute), [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(c.Modalidade));
        M()->AplicaModalidade();
        Mostra(c.Pagina);
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
        size_t antes = dialogs.Calls.size();
        EXPECT_FALSE(Sai(c.Edit));
        EXPECT_EQ(Novas(antes), QStringList());
        EXPECT_EQ(Registro("BANCO_CREDITO")->AsString(), u"Itau Unibanco");

        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(998);
        antes = dialogs.Calls.size();
        EXPECT_EQ(Sai(c.Edit), c.Recusa);
        EXPECT_EQ(Novas(antes), c.Desconhecido ? QStringList{QString::fromUtf8(c.Desconhecido)} : QStringList());
        if (c.Desconhecido) {
            EXPECT_EQ(dialogs.Last()->Type, mtError);
            EXPECT_EQ(M()->ActiveControl(), W(c.Edit));
        }
        EXPECT_TRUE(Registro("BANCO_CREDITO")->IsNull()) << Registro("BANCO_CREDITO")->AsString().toStdString();

        Registro("BANCO_CREDITO")->SetAsString(QStringLiteral("Antes"));
        Registro("CODIGO_BANCO_FORNECEDOR")->Clear();
        antes = dialogs.Calls.size();
        Sai(c.Edit);
        if (c.Vazio && QLatin1String(c.Vazio) == u"=") {
            EXPECT_EQ(Registro("BANCO_CREDITO")->AsString(), u"Antes");
        } else {
            EXPECT_TRUE(Registro("BANCO_CREDITO")->IsNull());
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Todas, PaginasDeCredito, ::testing::ValuesIn(kCreditos),
                         [](const ::testing::TestParamInfo<Credito> &i) { return std::string(i.param.Edit); });

TEST_F(Consultas, BancoDoBrasilItselfNeedsNoClearingCode)
{
    NovoRegistro(1, {}, [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("03"));
        M()->AplicaModalidade();
        Mostra("TabCreditoCCBB");
        Registro("CODIGO_COMPENSACAO")->SetAsString(QStringLiteral("018"));
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
        Sai("dbeCodBancoForn");
        EXPECT_EQ(Registro("CODIGO_COMPENSACAO")->AsString(), u"018");
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(1);
        Sai("dbeCodBancoForn");
        EXPECT_EQ(Registro("CODIGO_COMPENSACAO")->AsString(), QString());
        EXPECT_EQ(Registro("BANCO_CREDITO")->AsString(), u"Banco do Brasil");
    });
}

// The DDA page shows the bill's own fields only for a bill of another bank.
TEST_F(Consultas, ThePagForDdaPanelFollowsTheBank)
{
    NovoRegistro(237, {}, [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("30"));
        Mostra("TabDDA");
        for (const auto &[banco, visivel] : {std::pair{341, true}, std::pair{237, false}}) {
            Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(banco);
            Sai("DBEdit115");
            EXPECT_EQ(static_cast<TControl *>(C("Panel14"))->Visible(), visivel) << banco;
        }
        EXPECT_EQ(Registro("BANCO_CREDITO")->AsString(), u"Bradesco");
    });
}

// The bank look-up: a chosen bank goes into the record and is named; closed without a
// choice nothing changes.
TEST_F(Consultas, TheBankLookUpWritesTheChosenBank)
{
    NovoRegistro(756, {}, [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
        M()->AplicaModalidade();
        Mostra("TbSCreditoCCSicoob");
        Escolhe("Código", 341);
        ClicaConsulta(*M(), QStringLiteral("SpeedButton29"));
        EXPECT_EQ(Registro("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 341);
        EXPECT_EQ(Registro("BANCO_CREDITO")->AsString(), u"Itau Unibanco");
        Fecha();
        ClicaConsulta(*M(), QStringLiteral("SpeedButton29"));
        EXPECT_EQ(Registro("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 341);
        EXPECT_EQ(Registro("BANCO_CREDITO")->AsString(), u"Itau Unibanco");
    });
}

// The PAGFOR DOC page shares the credit page's bank edit's name.
TEST_F(Consultas, ThePagForDocLookUpNamesTheBankThroughTheCreditPage)
{
    NovoRegistro(237, {}, [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("03"));
        Mostra("TabSheet_doc");
        Escolhe("Código", 1);
        ClicaConsulta(*M(), QStringLiteral("SpeedButton3"));
        EXPECT_EQ(Registro("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 1);
        EXPECT_EQ(Registro("BANCO_CREDITO")->AsString(), u"Banco do Brasil");
    });
}

// The payment code of a tax page: 0 changes nothing, an unknown code empties its key and
// description after the message, a known one brings them.
struct CodigoPagamento {
    int Banco;
    const char *Leiaute;
    const char *Modalidade;
    const char *Pagina;
    const char *Edit;
    bool Mensagem;
};
const CodigoPagamento kCodigos[] = {
    {341, "", "17", "TabTributoItau", "dbtCodigoPagamentoItau", true},
    {237, "CNAB 240", "17", "TabTributoBradesco", "dbtCodigoPagamentoBradesco", true},
    {756, "", "16", "TbSTributoSicoob", "Edt_CodigoPagamentoSicoob", true},
    {637, "", "16", "tabSofisaTributo", "edtSofisaTributoCodPagamento", true},
    {41, "", "16", "tabBanrisulTributo", "edtBanrisulTributoCodPagamento", true},
    // HSBC's credit page says nothing, and no longer keeps the key of another code.
    {399, "", "34", "TabSheet1", "DBEdit11", false},
};

class CodigosDePagamento : public Consultas, public ::testing::WithParamInterface<CodigoPagamento> {};

TEST_P(CodigosDePagamento, FindTheCodeOrEmptyItsKey)
{
    const CodigoPagamento &c = GetParam();
    NovoRegistro(c.Banco, QString::fromLatin1(c.Leiaute), [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(c.Modalidade));
        M()->AplicaModalidade();
        Mostra(c.Pagina);
        Visivel(c.Edit);
        Registro("CODIGO_PARAMETRO_PAG_INSS")->SetAsInteger(2100);
        size_t antes = dialogs.Calls.size();
        EXPECT_FALSE(Sai(c.Edit));
        EXPECT_EQ(Novas(antes), QStringList());
        EXPECT_EQ(Registro("ID_PARAMETRO_PAGAMENTO_INSS")->AsInteger(), 1);
        EXPECT_EQ(Registro("DESCRICAO_PARAMETRO_PAG_INSS")->AsString(), u"Empresas em Geral CNPJ");

        Registro("CODIGO_PARAMETRO_PAG_INSS")->SetAsInteger(0);
        Sai(c.Edit);
        EXPECT_EQ(Registro("ID_PARAMETRO_PAGAMENTO_INSS")->AsInteger(), 1);

        Registro("CODIGO_PARAMETRO_PAG_INSS")->SetAsInteger(9999);
        antes = dialogs.Calls.size();
        EXPECT_FALSE(Sai(c.Edit));
        EXPECT_EQ(Novas(antes), c.Mensagem ? QStringList{QString::fromUtf8(kCodigoPagamento)} : QStringList());
        if (c.Mensagem) {
            EXPECT_EQ(dialogs.Last()->Type, mtError);
        }
        EXPECT_TRUE(Registro("ID_PARAMETRO_PAGAMENTO_INSS")->IsNull());
        EXPECT_TRUE(Registro("DESCRICAO_PARAMETRO_PAG_INSS")->IsNull());
    });
}

INSTANTIATE_TEST_SUITE_P(Todas, CodigosDePagamento, ::testing::ValuesIn(kCodigos),
                         [](const ::testing::TestParamInfo<CodigoPagamento> &i) { return std::string(i.param.Edit); });

TEST_F(Consultas, ThePaymentCodeLookUpBringsCodeKeyAndDescription)
{
    NovoRegistro(341, {}, [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("17"));
        M()->AplicaModalidade();
        Mostra("TabTributoItau");
        Escolhe("Código", 1007);
        ClicaConsulta(*M(), QStringLiteral("psqCodigoPagamentoItau"));
        EXPECT_EQ(Registro("CODIGO_PARAMETRO_PAG_INSS")->AsInteger(), 1007);
        EXPECT_EQ(Registro("ID_PARAMETRO_PAGAMENTO_INSS")->AsInteger(), 2);
        EXPECT_EQ(Registro("DESCRICAO_PARAMETRO_PAG_INSS")->AsString(),
                  u"Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP");
        Fecha();
        ClicaConsulta(*M(), QStringLiteral("psqCodigoPagamentoItau"));
        EXPECT_EQ(Registro("CODIGO_PARAMETRO_PAG_INSS")->AsInteger(), 1007);
    });
}

// The GPS list gives the chosen row's code or its document type; the branch list its code,
// named on leaving the edit.
TEST_F(Consultas, TheFixedListsGiveTheChosenColumn)
{
    NovoRegistro(409, {}, [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("07"));
        M()->AplicaModalidade();
        Mostra("TabTributoUnb");
        Escolhe("Código", QStringLiteral("1007"));
        ClicaConsulta(*M(), QStringLiteral("psqTipoDocUnb"));
        EXPECT_EQ(Registro("TIPO_DOCUMENTO")->AsString(), u"7");
        Escolhe("Código", QStringLiteral("2631"));
        ClicaConsulta(*M(), QStringLiteral("psqCodPagGPSUnb"));
        EXPECT_EQ(Registro("CODIGO_RECEITA_TRIBUTO")->AsString(), u"2631");
        Fecha();
        ClicaConsulta(*M(), QStringLiteral("psqCodPagGPSUnb"));
        EXPECT_EQ(Registro("CODIGO_RECEITA_TRIBUTO")->AsString(), u"2631");
        EXPECT_EQ(Registro("TIPO_DOCUMENTO")->AsString(), u"7");
    });
    NovoRegistro(745, {}, [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("073"));
        M()->AplicaModalidade();
        Mostra("TabCreditoCCCtb");
        Escolhe("Código", QStringLiteral("016"));
        ClicaConsulta(*M(), QStringLiteral("psqFilialCitiBank"));
        EXPECT_EQ(Registro("CODIGO_FILIAL")->AsString(), u"016");
        EXPECT_FALSE(Sai("dbeFilialCitiBank"));
        EXPECT_EQ(Rotulo("lblFilialCitiBank"), u"RIBEIRÃO PRETO");
        Registro("CODIGO_FILIAL")->SetAsString(QStringLiteral("099"));
        Sai("dbeFilialCitiBank");
        EXPECT_EQ(Rotulo("lblFilialCitiBank"), QString());
    });
}

// The GPS list: the codes of each document type, with the descriptions it carries.
TEST_F(Consultas, TheGpsListHoldsEveryCodeWithItsDocumentType)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(SqlCodigosGps());
    q.Open();
    QMap<QString, QStringList> porTipo;
    for (q.First(); !q.Eof(); q.Next())
        porTipo[q.FieldByName(QStringLiteral("Tipo documento"))->AsString()]
            << q.FieldByName(QStringLiteral("Código"))->AsString();
    EXPECT_EQ(porTipo.value(QStringLiteral("1")), (QStringList{"1201", "3204", "4006", "6440"}));
    EXPECT_EQ(porTipo.value(QStringLiteral("8")), (QStringList{"6459", "9008", "9016"}));
    EXPECT_EQ(porTipo.value(QStringLiteral("9")), (QStringList{"4200", "4308"}));
    EXPECT_TRUE(porTipo.value(QStringLiteral("7")).contains(QStringLiteral("1007")));
    EXPECT_TRUE(porTipo.value(QStringLiteral("6")).contains(QStringLiteral("2208")));
    ASSERT_TRUE(q.Locate(QStringLiteral("Código"), QStringLiteral("4006")));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Descrição"))->AsString(),
              u"Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)");
    ASSERT_TRUE(q.Locate(QStringLiteral("Código"), QStringLiteral("2208")));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Descrição"))->AsString(), u"Empresas em Geral CEI");
}

// F3 clicks the edit's look-up button, but only as far as its guard lets it.
struct Tecla3 {
    int Banco;
    const char *Leiaute;
    const char *Pagina;
    const char *Edit;
    const char *Desliga; // the control made unusable
    bool Esconde;        // hidden rather than disabled
    bool Abre;           // F3 still opens the look-up
};
const Tecla3 kTeclas[] = {
    {1, "", "TabDupBancariaBB", "dbtCodBancoFornBB", "dbtCodBancoFornBB", false, false},
    {1, "", "TabDupBancariaBB", "dbtCodBancoFornBB", "", false, true},
    // a button switched off is not reached through the key, guard or not
    {1, "", "TabDupBancariaBB", "dbtCodBancoFornBB", "psqBancoBB", false, false},
    {237, "", "TabSheet_cc", "DBEdit19", "SpeedButton2", false, false},
    {237, "", "TabSheet_cc", "DBEdit19", "", false, true},
    {356, "", "TabCreditoCCReal", "dbeCodBancoFornReal", "psqBancoReal1", false, false},
    {341, "", "TabDupBancariaItau", "dbtTipoCodBarItau", "psqTipoCodBarItau", false, false},
    {422, "", "tabSafraTitulo", "edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra", true, false},
    {422, "", "tabSafraTitulo", "edtSafraTipoCodBarraTT", "", false, true},
    {341, "", "TabTributoItau", "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", false, false},
    {341, "", "TabTributoItau", "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", true, false},
    {41, "", "tabBanrisulTributo", "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", true, false},
    {399, "", "TabSheet1", "DBEdit11", "", false, true},
    {756, "", "TbSDupBancariaSicoob", "DBEdTipoCodBarSicoob", "", false, false},
    {409, "", "TabTributoUnb", "dbeTipoDocUnb", "psqTipoDocUnb", true, false},
    {237, "", "TabSheet_terceiro", "edBanco", "B_Banco_Pagfor", true, true},
};

class TeclasF3 : public Consultas, public ::testing::WithParamInterface<Tecla3> {};

TEST_P(TeclasF3, OpenTheLookUpAsTheGuardSays)
{
    const Tecla3 &t = GetParam();
    NovoRegistro(t.Banco, QString::fromLatin1(t.Leiaute), [&] {
        Mostra(t.Pagina);
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
        for (const char *n : {"psqTipoDocUnb", "psqCodigoPagamentoItau", "btnBanrisulTributoCodPagamento"})
            static_cast<TControl *>(C(n))->SetVisible(true);
        if (*t.Desliga) {
            auto *c = static_cast<TControl *>(C(t.Desliga));
            if (t.Esconde)
                c->SetVisible(false);
            else
                c->SetEnabled(false);
        }
        if (t.Abre)
            Fecha();
        const qsizetype antes = dialogs.ModalForms.size();
        Tecla(t.Edit, VK_F2);
        EXPECT_EQ(dialogs.ModalForms.size(), antes);
        Tecla(t.Edit, VK_F3);
        EXPECT_EQ(dialogs.ModalForms.size(), antes + (t.Abre ? 1 : 0));
    });
}

INSTANTIATE_TEST_SUITE_P(Todas, TeclasF3, ::testing::ValuesIn(kTeclas));

// Every "Cadastrar Bancos" button shows the bank window modally and frees it.
TEST_F(Consultas, TheBankRegisterButtonsShowTheBankWindow)
{
    const char *const botoes[] = {
        "cadBanco",      "SpeedButton15", "SpeedButton17",        "SpeedButton19", "SpeedButton21",
        "SpeedButton14", "SpeedButton25", "SpeedButton11",        "SpeedButton5",  "SpeedButton31",
        "SpeedButton36", "SpeedButton35", "btnCadastraBancoSafra"};
    NovoRegistro(341, {}, [&] {
        TF_Banco *antes = F_Banco;
        for (const char *b : botoes) {
            bool mostrada = false;
            dialogs.OnModal(QStringLiteral("F_Banco"), [&](TForm *f) {
                mostrada = F_Banco == f && F_Banco->Q_Banco->Active();
                f->Close();
            });
            EXPECT_EQ(static_cast<TControl *>(C(b))->Hint(), u"Cadastrar Bancos") << b;
            ClicaConsulta(*M(), QString::fromLatin1(b));
            EXPECT_TRUE(mostrada) << b;
            EXPECT_EQ(F_Banco, antes) << b;
        }
    });
}

// A favoured party given a name is a person unless its number is typed; HSBC's purpose
// defaults when the number is left.
TEST_F(Consultas, TheFavouredNameAndNumberDefaults)
{
    NovoRegistro(399, {}, [&] {
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
        M()->SetActiveControl(Fora());
        Registro("RAZAO_SOCIAL_FAVORECIDO")->SetAsString(QStringLiteral("Maria da Silva"));
        Registro("CNPJ_CPF_FAVORECIDO")->Clear();
        Registro("TIPO_PESSOA_FAVORECIDO")->SetAsString(QStringLiteral("J"));
        Registro("FINALIDADE_DOC")->Clear();
        Sai("DBEdit4");
        EXPECT_EQ(Registro("TIPO_PESSOA_FAVORECIDO")->AsString(), u"F");
        Sai("DBEdit5");
        EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"20");
        Registro("FINALIDADE_DOC")->SetAsString(QStringLiteral("95"));
        Sai("DBEdit5");
        EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"95");
        Registro("TIPO_PESSOA_FAVORECIDO")->SetAsString(QStringLiteral("J"));
        Registro("CNPJ_CPF_FAVORECIDO")->SetAsString(QStringLiteral("11444777000161"));
        Sai("DBEdit4");
        EXPECT_EQ(Registro("TIPO_PESSOA_FAVORECIDO")->AsString(), u"J");
    });
}

// The page rules of the database-listed banks name the supplier bank of the page they
// show; a new record moved from a bill to a credit blanks the bill page's labels.
TEST_F(Consultas, TheListedBanksRulesNameTheBank)
{
    NovoRegistro(756, {}, [&] {
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("31"));
        M()->AplicaModalidade();
        EXPECT_EQ(Rotulo("LblBancoFornSicoob"), u"Itau Unibanco");
        EXPECT_EQ(Rotulo("LblTipoCodigoBarraSicoob"), u"Boleto FEBRABAN");
        EXPECT_EQ(Registro("ID_TIPO_CODBAR")->AsInteger(), 3);
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
        M()->AplicaModalidade();
        EXPECT_EQ(Rotulo("LblBancoFornSicoob"), QString());
        EXPECT_EQ(Rotulo("LblTipoCodigoBarraSicoob"), QString());
        EXPECT_TRUE(Registro("ID_TIPO_CODBAR")->IsNull());
        EXPECT_EQ(Registro("BANCO_CREDITO")->AsString(), u"Itau Unibanco");
    });
    // An unknown bank on the page a rule shows: the message, and the rules still run.
    NovoRegistro(41, {}, [&] {
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(998);
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("03"));
        const size_t antes = dialogs.Calls.size();
        M()->AplicaModalidade();
        EXPECT_EQ(Novas(antes), QStringList{QString::fromUtf8(kNaoLocalizado)});
        EXPECT_EQ(Registro("CODIGO_COMPENSACAO")->AsString(), u"700");
    });
}

// A record only browsed: leaving the bank names bank and type but writes nothing; a row
// chosen in a look-up puts the record in edit and is written.
TEST_F(Consultas, ABrowsedRecordIsShownNotWrittenUntilALookUpChooses)
{
    InsereModalidade(9201, kTitulo, 100);
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 341, "
                          "MODALIDADE_PAGAMENTO = '31', CODIGO_BANCO_FORNECEDOR = 341, ID_TIPO_CODBAR = NULL "
                          "WHERE ID_TITULO_PAGAR_MODALIDADE = 9201"));
    AbreRegistro(kTitulo, 9201, [&] {
        QM()->Cancel();
        ASSERT_EQ(QM()->State(), dsBrowse);
        Mostra("TabDupBancariaItau");
        Sai("dbtCodBancoFornItau");
        EXPECT_EQ(Rotulo("lblBancoFornItau"), u"Itau Unibanco");
        EXPECT_TRUE(Registro("ID_TIPO_CODBAR")->IsNull());
        EXPECT_EQ(QM()->State(), dsBrowse);
        Escolhe("Código", 4);
        ClicaConsulta(*M(), QStringLiteral("psqTipoCodBarItau"));
        EXPECT_EQ(QM()->State(), dsEdit);
        EXPECT_EQ(Registro("ID_TIPO_CODBAR")->AsInteger(), 4);
        EXPECT_EQ(Rotulo("lblTipoCodBarItau"), u"Boleto Itau carteira e nosso numero");
    });
}

} // namespace
