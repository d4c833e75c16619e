// The payable title's record rules: defaults of a new title, every check before saving
// with its message and in its order, the completions a save makes, the columns the
// update statements write, the refresh when editing starts and the delete refusals.
#include "titulo_pagar_fixture.h"

#include "core/u_biblioteca.h"
#include "platform/exceptions.h"

namespace {

class Regras : public TituloPagarFixture {
public:
    // What the table of refusals prepares the row with.
    using TituloPagarFixture::Commit;
    using TituloPagarFixture::L;
    using TituloPagarFixture::Q;

protected:
    void SetUp() override
    {
        TituloPagarFixture::SetUp();
        Abre();
    }
    // A new title that passes every check.
    void NovoValido()
    {
        Q()->Insert();
        Campo("CODIGO_FORNECEDOR")->SetAsInteger(1);
        Campo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("Papelaria São João Ltda"));
        Campo("NUMERO_TITULO")->SetAsString(QStringLiteral("NF 5501"));
        Campo("VALOR")->SetAsFloat(320.45);
        Campo("DATA_VENCIMENTO")->SetAsDateTime(Campo("DATA_EMISSAO")->AsDateTime().addDays(20));
    }
    // Post refused: the message shown last.
    QString Recusado()
    {
        const qsizetype antes = dialogs.Calls.size();
        EXPECT_THROW(Q()->Post(), EAbort);
        EXPECT_EQ(dialogs.Calls.size(), size_t(antes + 1)) << "one message per refusal";
        return dialogs.Calls.empty() ? QString() : dialogs.Calls.back().Text;
    }
    QDateTime Hoje() const { return QDateTime(RelogioLocal()().date(), QTime(0, 0), Qt::UTC); }
};

TEST_F(Regras, ANewTitleTakesItsDefaults)
{
    Q()->Insert();
    const qint64 chave = Campo("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    EXPECT_GT(chave, 0);
    EXPECT_TRUE(Trace.join('\n').contains(QLatin1String("/*PRG #4043*/ KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL")));
    EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 1) << "<Todas> gives the session's company";
    EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA")->AsString(),
              QStringLiteral("Cooperativa Agroindustrial Vale do Korva Ltda"));
    EXPECT_EQ(Campo("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    EXPECT_EQ(Campo("ORIGEM")->AsString(), QStringLiteral("D"));
    EXPECT_EQ(Campo("USUARIO_CRIACAO")->AsString(), QStringLiteral("KORVA"));
    EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO")->AsString(), QStringLiteral("00"));
    EXPECT_EQ(Campo("TIPO_DESCONTO")->AsString(), QStringLiteral("P"));
    EXPECT_EQ(Campo("DESC_TIPO_DESCONTO")->AsString(), QStringLiteral("%"));
    for (const char *c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"}) {
        EXPECT_FALSE(Campo(c)->IsNull()) << c;
        EXPECT_EQ(Campo(c)->AsFloat(), 0.0) << c;
    }
    EXPECT_EQ(Campo("CODIGO_ESPECIE")->AsString(), QStringLiteral("DUP"));
    EXPECT_EQ(Campo("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), 1);
    EXPECT_EQ(Campo("DESCRICAO_ESPECIE_TITULO")->AsString(), QStringLiteral("Duplicata"));
    EXPECT_EQ(Campo("CODIGO_INDICE")->AsInteger(), 1);
    EXPECT_EQ(Campo("DESCRICAO_INDICE")->AsString(), QStringLiteral("Real"));
    EXPECT_EQ(Campo("DATA_EMISSAO")->AsDateTime(), Hoje());
    Q()->Cancel();
}

TEST_F(Regras, TheCollectingCompanyFollowsTheSessionsCompanyNotTheFilter)
{
    Commit(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (2, 'Filial "
                          "Toledo', '11444777000242')"));
    Commit(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 2)"));
    Commit(
        QStringLiteral("UPDATE KORVA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 2 WHERE CODIGO_EMPRESA = 1"));
    L->Combo_Empresa->SetKeyValue(2);
    Q()->Insert();
    EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA")->AsString(), QStringLiteral("Filial Toledo"));
    EXPECT_EQ(Campo("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2) << "from the parameters of company 1, the session's";
    Q()->Cancel();
}

TEST_F(Regras, TheDefaultSpeciesIsDupThenTitThenAnyOtherTheUserMayUse)
{
    Commit(QStringLiteral("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 1"));
    Q()->Insert();
    EXPECT_EQ(Campo("CODIGO_ESPECIE")->AsString(), QStringLiteral("TIT"));
    Q()->Cancel();
    Commit(QStringLiteral("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 3"));
    Q()->Insert();
    EXPECT_EQ(Campo("CODIGO_ESPECIE")->AsString(), QStringLiteral("BOL"));
    Q()->Cancel();
    Commit(QStringLiteral("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO"));
    NovoValido();
    EXPECT_EQ(Campo("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), 0);
    EXPECT_EQ(Campo("CODIGO_ESPECIE")->AsString(), QString());
    Campo("CODIGO_ESPECIE")->SetAsString(QStringLiteral("DUP"));
    EXPECT_EQ(Recusado(), QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"));
    Q()->Cancel();
}

// One refusal of the checks before saving: what makes the row fail and its message.
struct Recusa {
    const char *Nome;
    std::function<void(Regras &)> Prepara;
    const char *Mensagem;
    TMsgDlgType Tipo;
};

class ChecagensAntesDeGravar : public Regras, public ::testing::WithParamInterface<Recusa> {};

TEST_P(ChecagensAntesDeGravar, RefuseWithTheirMessageAndKeepTheRowAsTyped)
{
    NovoValido();
    GetParam().Prepara(*this);
    const QString numero = Campo("NUMERO_TITULO")->AsString();
    EXPECT_EQ(Recusado(), QString::fromUtf8(GetParam().Mensagem));
    EXPECT_EQ(dialogs.Calls.back().Type, GetParam().Tipo);
    EXPECT_EQ(Q()->State(), dsInsert);
    EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), numero);
    Q()->Cancel();
}


INSTANTIATE_TEST_SUITE_P(
    , ChecagensAntesDeGravar,
    ::testing::Values(
        Recusa{"SemFornecedor", [](Regras &r) { r.Q()->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear(); },
               "Fornecedor inexistente ou inativo!", mtError},
        Recusa{"EspecieInexistente",
               [](Regras &r) { r.Q()->FieldByName("CODIGO_ESPECIE")->SetAsString(QStringLiteral("XYZ")); },
               "Espécie de título inexistente! Por favor, verifique!", mtError},
        Recusa{"DocumentoQueNaoEMatricula",
               [](Regras &r) {
                   r.Q()->FieldByName("ORIGEM")->SetAsString(QStringLiteral("C"));
                   r.Q()->FieldByName("DOCUMENTO")->SetAsString(QStringLiteral("12a"));
               },
               "O documento do título deve ser o número da matrícula!", mtError},
        Recusa{"MatriculaDeOutraEmpresa",
               [](Regras &r) {
                   r.Commit(QStringLiteral("INSERT INTO korva_acad.curso (id_curso, descricao, codigo_empresa) VALUES "
                                           "(1, 'Agronomia', 3)"));
                   r.Commit(QStringLiteral("INSERT INTO korva_acad.serie (id_serie, id_curso) VALUES (1, 1)"));
                   r.Commit(QStringLiteral("INSERT INTO korva_acad.matricula (id_matricula, id_serie, "
                                           "id_pessoa_contratante) VALUES (4471, 1, 9)"));
                   r.Q()->FieldByName("ORIGEM")->SetAsString(QStringLiteral("C"));
                   r.Q()->FieldByName("DOCUMENTO")->SetAsString(QStringLiteral("4471"));
               },
               "A matrícula informada não pertence a mesma empresa do título!", mtError},
        Recusa{"VencimentoAlemDoPrazoComCustos",
               [](Regras &r) {
                   TQuery *c = r.L->F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar;
                   c->SQL->SetText(QStringLiteral("SELECT 1 LINHA FROM DUAL"));
                   c->Open();
                   r.Q()
                       ->FieldByName("DATA_VENCIMENTO")
                       ->SetAsDateTime(r.Q()->FieldByName("DATA_EMISSAO")->AsDateTime().addDays(366));
               },
               "Data vencimento maior que 365 dias!", mtInformation},
        Recusa{"FornecedorInativo",
               [](Regras &r) {
                   r.Commit(
                       QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 1"));
               },
               "ATENÇÃO: Este fornecedor está inativo !", mtError},
        Recusa{"EntidadeInativa",
               [](Regras &r) {
                   r.Commit(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome, ativa) VALUES (22, "
                                           "'Mariana Rocha Lima', 0)"));
                   r.Commit(
                       QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET ID_ENTIDADE = 22 WHERE CODIGO_FORNECEDOR = 10"));
                   r.Q()->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
               },
               "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               mtError},
        Recusa{"ContratoSemNumero", [](Regras &r) { r.Q()->FieldByName("ORIGEM")->SetAsString(QStringLiteral("T")); },
               "É necessário informar o contrato !", mtWarning},
        Recusa{"ContratoDeOutroFornecedor",
               [](Regras &r) {
                   r.Q()->FieldByName("ORIGEM")->SetAsString(QStringLiteral("T"));
                   r.Q()->FieldByName("ID_CONTRATO")->SetAsInteger(1);
               },
               "Este contrato não pertence a este fornecedor !", mtWarning},
        Recusa{"EmpresaNaoPermitida", [](Regras &r) { r.Q()->FieldByName("CODIGO_EMPRESA")->SetAsInteger(3); },
               "Empresa não permitida para este usuário! ", mtError},
        Recusa{"LocalNaoPermitido", [](Regras &r) { r.Q()->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsInteger(3); },
               "Local de Cobrança não permitido para este usuário! ", mtError},
        Recusa{"DescontoSemData", [](Regras &r) { r.Q()->FieldByName("DESCONTO")->SetAsFloat(5); },
               "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, "
               "verifique!",
               mtError},
        Recusa{"EspecieNaoPermitida",
               [](Regras &r) {
                   r.Commit(QStringLiteral("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 5"));
                   r.Q()->FieldByName("CODIGO_ESPECIE")->SetAsString(QStringLiteral("GUIA"));
               },
               "Espécie de título não permitida para o usuário! Por favor, verifique!", mtError}),
    [](const ::testing::TestParamInfo<Recusa> &i) { return std::string(i.param.Nome); });

TEST_F(Regras, ChecksRunInTheirOrderAndStopAtTheFirstRefusal)
{
    NovoValido();
    Campo("CODIGO_EMPRESA")->SetAsInteger(3);          // step 10
    Campo("DESCONTO")->SetAsFloat(5);                  // step 11
    Campo("ORIGEM")->SetAsString(QStringLiteral("T")); // step 8
    EXPECT_EQ(Recusado(), QStringLiteral("É necessário informar o contrato !"));
    Campo("ORIGEM")->SetAsString(QStringLiteral("D"));
    EXPECT_EQ(Recusado(), QStringLiteral("Empresa não permitida para este usuário! "));
    Campo("CODIGO_EMPRESA")->SetAsInteger(1);
    EXPECT_EQ(Recusado(),
              QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. "
                             "Por favor, verifique!"));
    Campo("DATA_DESCONTO")->SetAsDateTime(Hoje());
    Q()->Post();
    EXPECT_EQ(Q()->State(), dsBrowse);
}

TEST_F(Regras, AContractTitleWithAnExchangeContractNeedsNoContract)
{
    NovoValido();
    Campo("ORIGEM")->SetAsString(QStringLiteral("T"));
    Campo("ID_CONTRATO_CAMBIO")->SetAsInteger(1);
    Q()->Post();
    EXPECT_EQ(Q()->State(), dsBrowse);
}

TEST_F(Regras, TheEmissionDateOfAnOtherExpensesTitleMustLieInTheAllowedWindow)
{
    Commit(QStringLiteral("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES "
                          "('p$dias_emissao_titulo_avulso', 5)"));
    for (int dias : {-6, 1}) {
        NovoValido();
        Campo("DATA_EMISSAO")->SetAsDateTime(Hoje().addDays(dias));
        EXPECT_EQ(Recusado(),
                  QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") +
                      DateToStr(Hoje().addDays(-5)) + QStringLiteral(" e ") + DateToStr(Hoje()));
        EXPECT_EQ(dialogs.Calls.back().Caption, QStringLiteral("Atenção"));
        EXPECT_EQ(dialogs.Calls.back().Type, mtWarning);
        Q()->Cancel();
    }
    NovoValido();
    Campo("DATA_EMISSAO")->SetAsDateTime(Hoje().addDays(-5));
    Q()->Post();
    EXPECT_FALSE(L->F_Titulo_Pagar_Detalhe->DBDateEdit1->Enabled());
    // A change of a stored title is not subject to the window.
    Q()->ApplyUpdates();
    Q()->CommitUpdates();
    Q()->Edit();
    Campo("DATA_EMISSAO")->SetAsDateTime(Hoje().addDays(-30));
    Q()->Post();
    EXPECT_EQ(Q()->State(), dsBrowse);
}

TEST_F(Regras, SavingCompletesTheRebateTheDiscountKindAndTheFavouredName)
{
    Commit(
        QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
                       "ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (1, 7001, 1, '100')"));
    Commit(
        QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
                       "ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (2, 7001, 1, '50')"));
    // An occurrence that does not change the title counts for nothing.
    Commit(
        QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
                       "ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (3, 7001, 2, '7')"));
    Posiciona(7001);
    Q()->Edit();
    Campo("ABATIMENTO")->SetAsFloat(999);
    Campo("DESC_TIPO_DESCONTO")->SetAsString(QStringLiteral("$"));
    Q()->Post();
    EXPECT_EQ(Campo("ABATIMENTO")->AsFloat(), 150.0);
    EXPECT_EQ(Campo("TIPO_DESCONTO")->AsString(), QStringLiteral("V"));
    EXPECT_EQ(Campo("FAVORECIDO")->AsString(), QStringLiteral("Papelaria São João Ltda"));

    Posiciona(7004);
    Q()->Edit();
    Campo("ABATIMENTO")->SetAsFloat(10);
    Campo("DESC_TIPO_DESCONTO")->Clear();
    Q()->Post();
    EXPECT_EQ(Campo("ABATIMENTO")->AsFloat(), 0.0) << "no qualifying occurrence";
    EXPECT_EQ(Campo("TIPO_DESCONTO")->AsString(), QStringLiteral("V"));
}

TEST_F(Regras, TheFavouredPartyOfAnApprovedTitleCannotChangeWhileApprovalIsOn)
{
    Commit(
        QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome, ativa) VALUES (21, 'Agro Machinery', 1)"));
    Commit(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome, ativa) VALUES (22, 'Mariana', 1)"));
    Commit(
        QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET ID_ENTIDADE = CODIGO_FORNECEDOR + 12 WHERE CODIGO_FORNECEDOR "
                       "IN (9, 10)"));
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                          "ID_ENTIDADE_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF, CODIGO_BANCO, AGENCIA, CONTA) "
                          "VALUES (1, 21, 22, 'F', '39182746591', 1, '4321', '88231')"));
    Posiciona(7006);
    Q()->Edit();
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(2);
    EXPECT_EQ(Recusado(),
              QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                             "necessário desfaça o processo de aprovação!"));
    Campo("CODIGO_FAVORECIDO")->Clear();
    Q()->Post();
    EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull()) << "clearing is never refused";
    Q()->CancelUpdates();

    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 0"));
    Posiciona(7006);
    Q()->Edit();
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(2);
    Q()->Post();
    EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull()) << "supplier 9 keeps no account for supplier 2";
    Q()->CancelUpdates();
    Posiciona(7006);
    Q()->Edit();
    Q()->Post();
    EXPECT_EQ(Campo("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), 1) << "the entity account of supplier 9 for 10";
}

TEST_F(Regras, ANewTitleSavedThroughTheDetailIsWrittenWithTheColumnsCoercions)
{
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
        Campo("CODIGO_FORNECEDOR")->SetAsInteger(1);
        Campo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("Papelaria São João Ltda"));
        Campo("NUMERO_TITULO")->SetAsString(QStringLiteral("NF 5502"));
        Campo("VALOR")->SetAsFloat(1234.56);
        Campo("MULTA")->Clear();
        Campo("DATA_VENCIMENTO")->SetAsDateTime(Hoje().addDays(10).addSecs(qint64(15) * 3600));
        L->F_Titulo_Pagar_Detalhe->B_Grava->Click();
    });
    L->B_Novo->Click();
    const QString onde = QStringLiteral(" FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 5502'");
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT COUNT(*)") + onde).toInt(), 1);
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT NUMERO_TITULO_BANCO") + onde).toString(), QStringLiteral("."));
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT MULTA") + onde).toDouble(), 0.0);
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT VALOR_DOCUMENTO") + onde).toDouble(), 0.0);
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT DATA_VENCIMENTO") + onde).toDateTime(), Hoje().addDays(10))
        << "truncated to the day";
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT CODIGO_USUARIO") + onde).toInt(), CodigoUsuarioAtual());
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT ORIGEM") + onde).toString(), QStringLiteral("D"));
}

TEST_F(Regras, AnObservationLongerThanTheListShowsIsNotLostOnSave)
{
    const QString longa = QString(300, QLatin1Char('x')) + QStringLiteral("FIM");
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET OBSERVACAO = '%1' WHERE SEQUENCIAL_TITULO_PAGAR = 7001")
               .arg(longa));
    L->B_Pesquisa->Click();
    Posiciona(7001);
    EXPECT_EQ(Campo("OBSERVACAO")->AsString().size(), 255);
    const auto grava = [&](const std::function<void()> &Muda) {
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
            Muda();
            L->F_Titulo_Pagar_Detalhe->B_Grava->Click();
        });
        L->B_Altera->Click();
    };
    const QString sql =
        QStringLiteral("SELECT OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 7001");
    grava([&] { Campo("VALOR")->SetAsFloat(2600); });
    EXPECT_EQ(VistoDeFora(sql).toString(), longa);
    Posiciona(7001);
    grava([&] { Campo("OBSERVACAO")->SetAsString(QStringLiteral("Revisada")); });
    EXPECT_EQ(VistoDeFora(sql).toString(), QStringLiteral("Revisada"));
}

TEST_F(Regras, EditingStartsFromTheStoredApprovalStateAndDueDate)
{
    Posiciona(7001);
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'V', DATA_VENCIMENTO = "
                          "DATA_VENCIMENTO + 3 WHERE SEQUENCIAL_TITULO_PAGAR = 7001"));
    const QDateTime antes = Campo("DATA_VENCIMENTO")->AsDateTime();
    Q()->Edit();
    EXPECT_EQ(Campo("SITUACAO_APROVACAO")->AsString(), QStringLiteral("V"));
    EXPECT_EQ(Campo("SITUACAO")->AsString(), QStringLiteral("Vistado"));
    EXPECT_EQ(Campo("DATA_VENCIMENTO")->AsDateTime(), antes.addDays(3));
    EXPECT_EQ(Campo("VALOR_LIQUIDO")->DisplayFormat(), QStringLiteral("##,###,##0.00"));
    Q()->Cancel();
}

TEST_F(Regras, AfterSavingTheOriginChoiceOffersOnlyWhatATitleOfItsOriginMayBecome)
{
    TF_Titulo_Pagar_Detalhe *d = L->F_Titulo_Pagar_Detalhe;
    NovoValido();
    Q()->Post();
    EXPECT_TRUE(d->RG_Origem->Enabled());
    EXPECT_FALSE(d->RG_Origem->ItemEnabled(d->IndiceOrigem(QStringLiteral("Conversão"))));
    EXPECT_FALSE(d->RG_Origem->ItemEnabled(d->IndiceOrigem(QStringLiteral("Folha Pagamento"))));
    EXPECT_FALSE(d->RG_Origem->ItemEnabled(d->IndiceOrigem(QStringLiteral("Adiantamento"))));
    EXPECT_TRUE(d->RG_Origem->ItemEnabled(d->IndiceOrigem(QStringLiteral("Outras Despesas"))));
    EXPECT_EQ(d->IndiceOrigem(QStringLiteral("Conversão")), 5) << "no academic item without the academic area";
    Q()->Edit();
    Campo("ORIGEM")->SetAsString(QStringLiteral("O"));
    Q()->Post();
    EXPECT_FALSE(d->RG_Origem->Enabled());
}

struct Exclusao {
    const char *Nome;
    qint64 Chave;
    int Aprovacao;
    const char *Mensagem; // empty: deleted
};
class Exclusoes : public Regras, public ::testing::WithParamInterface<Exclusao> {};

TEST_P(Exclusoes, AreRefusedByOriginAndApprovalState)
{
    const Exclusao e = GetParam();
    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = %1").arg(e.Aprovacao));
    L->CheckBox2->SetChecked(true);
    L->CheckBox3->SetChecked(true); // every state
    L->B_Pesquisa->Click();
    Posiciona(e.Chave);
    dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(e.Chave);
    if (*e.Mensagem) {
        EXPECT_THROW(L->B_Exclui->Click(), EAbort);
        EXPECT_EQ(dialogs.Messages().last(), QString::fromUtf8(e.Mensagem));
        EXPECT_EQ(dialogs.Calls.back().Type, mtInformation);
        EXPECT_EQ(VistoDeFora(sql).toInt(), 1);
    } else {
        L->B_Exclui->Click();
        EXPECT_EQ(VistoDeFora(sql).toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , Exclusoes,
    ::testing::Values(
        Exclusao{"NotaDeEntrada", 7002, 1,
                 "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
                 "Conversão por suas respectivas Telas!"},
        Exclusao{"Contrato", 7005, 0,
                 "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
                 "Conversão por suas respectivas Telas!"},
        Exclusao{"Adiantamento", 7010, 0,
                 "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
                 "Conversão por suas respectivas Telas!"},
        Exclusao{"Aprovado", 7006, 1, "Atenção! Não é permitido excluir um título já aprovado!"},
        Exclusao{"Reprovado", 7007, 1, "Atenção! Não é permitido excluir um título reprovado!"},
        Exclusao{"AprovadoSemAprovacaoLigada", 7006, 0, ""}, Exclusao{"OutrasDespesasSemAprovacao", 7001, 1, ""}),
    [](const ::testing::TestParamInfo<Exclusao> &i) { return std::string(i.param.Nome); });

TEST_F(Regras, AVisaAloneRefusesTheDeleteAsVisaed)
{
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
                          "VALUES (7001, 'V', 'KORVA', SYSDATE)"));
    Posiciona(7001);
    dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
    EXPECT_THROW(L->B_Exclui->Click(), EAbort);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"));
}

} // namespace
