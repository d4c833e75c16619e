#include "payables/u_titulo_pagar_detalhe.h"

#include "core/u_biblioteca.h"
#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "platform/ui/componentes.h"
#include "payables/u_gerarparcelascontaspagar.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe_anexos.h"
#include "payables/u_titulo_pagar_detalhe_custo.h"
#include "payables/u_titulo_pagar_detalhe_modalidade.h"
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"
#include "platform/data/dbtables.h"
#include "platform/data/tupdatesql.h"
#include "platform/exceptions.h"
#include "platform/ui/application.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>

TF_Titulo_Pagar_Detalhe_Custo *F_Titulo_Pagar_Detalhe_Custo = nullptr;
TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
TF_GerarParcelasContasPagar *F_GerarParcelasContasPagar = nullptr;
TF_Titulo_Pagar_Detalhe_Ocorrencia *F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos = nullptr;


TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TComponent *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    SetCaption(QStringLiteral("Título Pagar Detalhe"));
    resize(1008, 574);
    DS_TituloPagar = Fonte(this, "DS_TituloPagar", nullptr);
    TDataSource *ds = DS_TituloPagar;

    ToolButton1 = CriaControle<TToolButton>(this, ToolBar1, "ToolButton1");
    ToolButton1->SetStyle(tbsDivider);
    b_parcela = CriaControle<TSpeedButton>(this, ToolBar1, "b_parcela");
    b_parcela->SetCaption(QStringLiteral("G&erar Parcelas"));
    b_parcela->SetHint(QStringLiteral("Gera as parcelas do Título"));

    Panel1 = CriaControle<TPanel>(this, this, "Panel1");
    Panel1->SetBounds(0, 40, 1008, 124);
    TFileira h{this, Panel1};
    h.Rotulo(QStringLiteral("Chave"), 40);
    DBText1 = Liga(h.Poe<TDBText>("DBText1", 70), ds, "SEQUENCIAL_TITULO_PAGAR");
    h.Rotulo(QStringLiteral("Empresa"), 50);
    DBEdit20 = Liga(h.Poe<TDBEdit>("DBEdit20", 40), ds, "CODIGO_EMPRESA");
    b_Empresa = h.Botao("b_Empresa");
    DBText2 = Liga(h.Poe<TDBText>("DBText2", 200), ds, "RAZAO_SOCIAL_EMPRESA");
    h.Rotulo(QStringLiteral("Espécie"), 45);
    DBEdit15 = Liga(h.Poe<TDBEdit>("DBEdit15", 45), ds, "CODIGO_ESPECIE");
    B_Especie = h.Botao("B_Especie");
    DBText3 = Liga(h.Poe<TDBText>("DBText3", 150), ds, "DESCRICAO_ESPECIE_TITULO");
    h.Rotulo(QStringLiteral("Número"), 45);
    DBEdit1 = Liga(h.Poe<TDBEdit>("DBEdit1", 110), ds, "NUMERO_TITULO");
    h.Quebra();
    h.Rotulo(QStringLiteral("Fornecedor"), 60);
    DBEdit2 = Liga(h.Poe<TDBEdit>("DBEdit2", 60), ds, "CODIGO_FORNECEDOR");
    b_Fornecedor = h.Botao("b_Fornecedor");
    DBText4 = Liga(h.Poe<TDBText>("DBText4", 240), ds, "RAZAO_SOCIAL_FORNECEDOR");
    h.Rotulo(QStringLiteral("CNPJ"), 35);
    DBText25 = Liga(h.Poe<TDBText>("DBText25", 120), ds, "CGC_FORNECEDOR");
    h.Rotulo(QStringLiteral("Local"), 35);
    DBEdit13 = Liga(h.Poe<TDBEdit>("DBEdit13", 40), ds, "CODIGO_EMPRESA_LOCAL");
    B_Local = h.Botao("B_Local");
    DBText16 = Liga(h.Poe<TDBText>("DBText16", 200), ds, "RAZAO_SOCIAL_LOCAL");
    h.Quebra();
    Label40 = h.Rotulo(QStringLiteral("Contrato"), 50, "Label40");
    DBEdit18 = Liga(h.Poe<TDBEdit>("DBEdit18", 60), ds, "ID_CONTRATO");
    B_Contrato = h.Botao("B_Contrato");
    for (TControl *c :
         {static_cast<TControl *>(Label40), static_cast<TControl *>(DBEdit18), static_cast<TControl *>(B_Contrato)})
        c->SetVisible(false);
    lblDocumento = h.Rotulo(QStringLiteral("Documento"), 60, "lblDocumento");
    dbdtDocumento = Liga(h.Poe<TDBEdit>("dbdtDocumento", 80), ds, "DOCUMENTO");
    b_Matricula = h.Botao("b_Matricula");
    for (TControl *c : {static_cast<TControl *>(lblDocumento), static_cast<TControl *>(dbdtDocumento),
                        static_cast<TControl *>(b_Matricula)})
        c->SetVisible(false);
    Label32 = h.Rotulo(QStringLiteral("Emissão"), 50, "Label32");
    Label46 = h.Rotulo(QStringLiteral("Cotação Dia"), 70, "Label46");
    DBText32 = Liga(h.Poe<TDBText>("DBText32", 140), ds, "COTACAO_DIA");
    RG_Origem = CriaControle<TDBRadioGroup>(this, Panel1, "RG_Origem");
    RG_Origem->SetCaption(QStringLiteral("Origem"));
    RG_Origem->SetBounds(598, 56, 408, 66);
    RG_Origem->Columns = 3;
    // Three rows of three items beside the day's rate, under the site: four columns cut the
    // longer captions in this width.
    if (auto *grade = qobject_cast<QGridLayout *>(RG_Origem->layout())) {
        grade->setContentsMargins(4, 0, 2, 0);
        grade->setVerticalSpacing(0);
        grade->setHorizontalSpacing(2);
    }
    QFont fonte = RG_Origem->font();
    fonte.setPointSizeF(fonte.pointSizeF() - 1);
    RG_Origem->setFont(fonte);
    Liga(RG_Origem, ds, "ORIGEM");

    PageControl1 = CriaControle<TPageControl>(this, this, "PageControl1");
    PageControl1->SetBounds(0, 166, 1008, 408);
    PageControl1->OnChange = [this](TObject *s) { PageControl1Change(s); };

    TabSheet1 = Pagina(this, PageControl1, "TabSheet1", QStringLiteral("Documento"));
    TFileira d{this, TabSheet1};
    Label6 = d.Rotulo(QStringLiteral("Emissão"), 80, "Label6");
    DBDateEdit1 = Liga(d.Poe<TDBDateEdit>("DBDateEdit1", 90), ds, "DATA_EMISSAO");
    DBDateEdit1->SetEnabled(false);
    d.Rotulo(QStringLiteral("Vencimento Original"), 110);
    DBDateEdit2 = Liga(d.Poe<TDBDateEdit>("DBDateEdit2", 90), ds, "DATA_VENCIMENTO_ORIGINAL");
    d.Rotulo(QStringLiteral("Vencimento"), 70);
    DBDateEdit3 = Liga(d.Poe<TDBDateEdit>("DBDateEdit3", 90), ds, "DATA_VENCIMENTO");
    d.Rotulo(QStringLiteral("Valor"), 40);
    DBEdit7 = Liga(d.Poe<TDBEdit>("DBEdit7", 110), ds, "VALOR");
    d.Quebra();
    d.Rotulo(QStringLiteral("Desconto"), 80);
    AdrockDBCalcEdit4 = Liga(d.Poe<TDBEdit>("AdrockDBCalcEdit4", 90), ds, "DESCONTO");
    DBComboBox1 = Liga(d.Poe<TDBComboBox>("DBComboBox1", 40), ds, "DESC_TIPO_DESCONTO");
    DBComboBox1->SetItems({QStringLiteral("%"), QStringLiteral("$")});
    d.Rotulo(QStringLiteral("Até"), 25);
    DBDateEdit4 = Liga(d.Poe<TDBDateEdit>("DBDateEdit4", 90), ds, "DATA_DESCONTO");
    d.Rotulo(QStringLiteral("Desconto Diário"), 90);
    DBEdit16 = Liga(d.Poe<TDBEdit>("DBEdit16", 80), ds, "DESCONTO_DIARIO");
    d.Rotulo(QStringLiteral("Até Vencimento"), 90);
    d.Quebra();
    d.Rotulo(QStringLiteral("Multa"), 80);
    DBEdit8 = Liga(d.Poe<TDBEdit>("DBEdit8", 90), ds, "MULTA");
    d.Rotulo(QStringLiteral("%"), 12);
    dbMultaPerc = Liga(d.Poe<TDBEdit>("dbMultaPerc", 50), ds, "JUROS_MULTA");
    d.Rotulo(QStringLiteral("Mora Diária"), 70);
    DBEdit9 = Liga(d.Poe<TDBEdit>("DBEdit9", 80), ds, "MORA_DIARIA");
    d.Rotulo(QStringLiteral("%"), 12);
    dbMoraPerc = Liga(d.Poe<TDBEdit>("dbMoraPerc", 50), ds, "JUROS_MORA");
    d.Rotulo(QStringLiteral("Valor Juros"), 70);
    DBEdit12 = Liga(d.Poe<TDBEdit>("DBEdit12", 80), ds, "VALOR_JUROS");
    d.Quebra();
    d.Rotulo(QStringLiteral("Despesas"), 80);
    DBEdit14 = Liga(d.Poe<TDBEdit>("DBEdit14", 90), ds, "DESPESAS");
    d.Rotulo(QStringLiteral("Abatimento"), 65);
    DBText26 = Liga(d.Poe<TDBText>("DBText26", 80), ds, "ABATIMENTO");
    d.Rotulo(QStringLiteral("Taxa de Boleto"), 85);
    dbEdtTaxaBoleto = Liga(d.Poe<TDBEdit>("dbEdtTaxaBoleto", 70), ds, "TAXA_BOLETO");
    d.Rotulo(QStringLiteral("Valor Atualizado"), 95);
    DBText7 = Liga(d.Poe<TDBText>("DBText7", 100), ds, "VALOR_ATUALIZADO");
    d.Quebra();
    d.Rotulo(QStringLiteral("Moeda"), 80);
    DBEdit4 = Liga(d.Poe<TDBEdit>("DBEdit4", 40), ds, "CODIGO_INDICE");
    b_indice = d.Botao("b_indice");
    DBText5 = Liga(d.Poe<TDBText>("DBText5", 140), ds, "DESCRICAO_INDICE");
    Label45 = d.Rotulo(QStringLiteral("Cotação Dia"), 70, "Label45");
    DBText28 = Liga(d.Poe<TDBText>("DBText28", 140), ds, "COTACAO_DIA");
    d.Quebra();
    d.Rotulo(QStringLiteral("Nº Título Banco"), 80);
    DBEdit11 = Liga(d.Poe<TDBEdit>("DBEdit11", 140), ds, "NUMERO_TITULO_BANCO");
    d.Rotulo(QStringLiteral("Banco Portador"), 85);
    DBEdit10 = Liga(d.Poe<TDBEdit>("DBEdit10", 40), ds, "CODIGO_BANCO");
    b_Banco = d.Botao("b_Banco");
    DBText6 = Liga(d.Poe<TDBText>("DBText6", 180), ds, "NOME_BANCO");
    d.Quebra();
    pnlFechamentoCambio = d.Poe<TPanel>("pnlFechamentoCambio", 420, 28);
    TFileira fc{this, pnlFechamentoCambio, 4, 4};
    fc.Rotulo(QStringLiteral("Fechamento Câmbio"), 110);
    cxDBDateEdit1 = Liga(fc.Poe<TDBDateEdit>("cxDBDateEdit1", 90), ds, "DATA_FECHAMENTO_CAMBIO");
    DBEdit3 = Liga(fc.Poe<TDBEdit>("DBEdit3", 100), ds, "VALOR_FECHAMENTO_CAMBIO");
    pnlOrdemVenda = d.Poe<TPanel>("pnlOrdemVenda", 420, 28);
    TFileira ov{this, pnlOrdemVenda, 4, 4};
    ov.Rotulo(QStringLiteral("Ordem de Venda"), 90);
    edtOrdemExp = Liga(ov.Poe<TDBEdit>("edtOrdemExp", 70), ds, "ID_ORDEM_VENDA");
    btnOrdemVenda = ov.Botao("btnOrdemVenda");
    lblOrdemVenda = ov.Rotulo(QString(), 200, "lblOrdemVenda");
    pnlOrdemVenda->SetVisible(false);
    d.Quebra(32);
    pgcObservacao = d.Poe<TPageControl>("pgcObservacao", 980, 120);
    tsObservacao = Pagina(this, pgcObservacao, "tsObservacao", QStringLiteral("Observação"));
    tsObservacaoPagEletronico =
        Pagina(this, pgcObservacao, "tsObservacaoPagEletronico", QStringLiteral("Observação Pagamento Eletrônico"));
    edmObservacao = Liga(CriaControle<TDBMemo>(this, tsObservacao, "edmObservacao"), ds, "OBSERVACAO");
    edmObservacao->SetAlign(alClient);
    edmObservacao->MaxLength = 1024;
    edmObservacaoPagEletronico = Liga(
        CriaControle<TDBMemo>(this, tsObservacaoPagEletronico, "edmObservacaoPagEletronico"), ds, "OBSERVACAO_PAGFOR");
    edmObservacaoPagEletronico->SetAlign(alClient);
    edmObservacaoPagEletronico->MaxLength = 40;

    // Queries first: the pages' grids and texts show them.
    const auto consulta = [this](const char *nome) {
        return Consulta(this, nome, SqlDetalhe(QString::fromLatin1(nome)));
    };
    Q_Baixa = consulta("Q_Baixa");
    Q_Custo_Titulo_Pagar = consulta("Q_Custo_Titulo_Pagar");
    Upd_Custo_Titulo_Pagar =
        AtualizacaoTabela(this, "Upd_Custo_Titulo_Pagar", Q_Custo_Titulo_Pagar,
                          QStringLiteral("KORVA_FIN.CUSTO_TITULO_PAGAR"), QStringLiteral("ID_CUSTO_TITULO_PAGAR"),
                          {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("CODIGO_OBJETO_CUSTO"),
                           QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("VALOR"), QStringLiteral("OBSERVACAO"),
                           QStringLiteral("ID_HISTORICO")});
    // A line without a value is written as 0.
    Upd_Custo_Titulo_Pagar->InsertSQL->SetText(Upd_Custo_Titulo_Pagar->InsertSQL->Text().replace(
        QStringLiteral(":VALOR,"), QStringLiteral("NVL(:VALOR, 0),")));
    Q_Total_Custo = consulta("Q_Total_Custo");
    Q_Conversao = consulta("Q_Conversao");
    Q_ConversaoOrigem = consulta("Q_ConversaoOrigem");
    Q_ConversaoDestino = consulta("Q_ConversaoDestino");
    Q_Titulo_Modalidade = consulta("Q_Titulo_Modalidade");
    Upd_Titulo_Modalidade = AtualizacaoTabela(
        this, "Upd_Titulo_Modalidade", Q_Titulo_Modalidade, QStringLiteral("KORVA_FIN.TITULO_PAGAR_MODALIDADE"),
        QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"),
        {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("MODALIDADE_PAGAMENTO"),
         QStringLiteral("CODIGO_BANCO_MODALIDADE"), QStringLiteral("VALOR")});
    Q_Total_Modalidade = consulta("Q_Total_Modalidade");
    Q_HistoricoOcorrencia = consulta("Q_HistoricoOcorrencia");
    Upd_HistoricoOcorrencia =
        AtualizacaoTabela(this, "Upd_HistoricoOcorrencia", Q_HistoricoOcorrencia,
                          QStringLiteral("KORVA_FIN.HISTORICO_OCORRENCIA"), QStringLiteral("SEQUENCIAL_HISTORICO"),
                          {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("DATA"), QStringLiteral("USUARIO"),
                           QStringLiteral("COMPLEMENTO"), QStringLiteral("OBSERVACAO")});
    Q_Resumo = consulta("Q_Resumo");
    Q_ConfigKorva = consulta("Q_ConfigKorva");
    Q_ValorAtualizado = consulta("Q_ValorAtualizado");
    Q_NotaEntrada = consulta("Q_NotaEntrada");
    Q_HistoricoCancelamentoPagFor = consulta("Q_HistoricoCancelamentoPagFor");
    Q_TitulosAdiantamento = consulta("Q_TitulosAdiantamento");
    Q_TituloPagarAnexos = consulta("Q_TituloPagarAnexos");
    UPD_TituloPagarAnexos = AtualizacaoTabela(
        this, "UPD_TituloPagarAnexos", Q_TituloPagarAnexos, QStringLiteral("KORVA_FIN.TITULO_PAGAR_ANEXOS"),
        QStringLiteral("ID_TITULO_PAGAR_ANEXOS"),
        {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("DESCRICAO"), QStringLiteral("NOME_ARQUIVO")});
    Q_TipoBaixa = consulta("Q_TipoBaixa");
    Q_Total = consulta("Q_Total");
    Q_HistoricoCancelamento = consulta("Q_HistoricoCancelamento");
    Q_Aux = consulta("Q_Aux");
    Q_HistoricoAprovacao = consulta("Q_HistoricoAprovacao");
    Q_Parametros = consulta("Q_Parametros");
    Q_Cotacao = consulta("Q_Cotacao");
    Q_Cotacao->BeforeOpen = [this](TDataSet *d) { Q_CotacaoBeforeOpen(d); };
    Q_Cotacao->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
            Q_Cotacao->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    DSQ_Baixa = Fonte(this, "DSQ_Baixa", Q_Baixa);
    DS_Resumo = Fonte(this, "DS_Resumo", Q_Resumo);
    Ds_Total = Fonte(this, "Ds_Total", Q_Total);
    Q_Baixa->AfterOpen = [this](TDataSet *) { Q_BaixaAfterOpen(nullptr); };
    Q_Resumo->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
            Q_Resumo->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    const auto formatoTotal = [this](TDataSet *) {
        if (Q_Total->Active())
            for (const char *c : {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"})
                Q_Total->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    Q_Total->AfterOpen = formatoTotal;
    Q_HistoricoAprovacao->AfterOpen = formatoTotal;
    Q_TitulosAdiantamento->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
            Q_TitulosAdiantamento->FieldByName(QString::fromLatin1(c))
                ->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    };
    Q_TipoBaixa->AfterOpen = [this](TDataSet *) {
        Q_TipoBaixa->FieldByName(QStringLiteral("VALOR_PAGO"))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    Q_HistoricoCancelamento->AfterOpen = [this](TDataSet *) {
        Q_HistoricoCancelamento->FieldByName(QStringLiteral("VALOR"))
            ->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };

    TabSheet2 = Pagina(this, PageControl1, "TabSheet2", QStringLiteral("Distribuição Financeira"));
    TabSheet2->SetPopupMenu(PopupMenu2);
    DBGrid2 = Grade(this, TabSheet2, "DBGrid2", Fonte(this, "DS_Custo_Titulo_Pagar", Q_Custo_Titulo_Pagar),
                    {{"VALOR", "Valor"}, {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo"}, {"DESCRICAO_EMPENHO", "Empenho"}});
    DBGrid2->SetBounds(8, 8, 800, 300);
    TFileira c{this, TabSheet2, 820, 8};
    b_adiciona = c.Botao("b_adiciona", QStringLiteral("A&diciona"), 80);
    c.Quebra();
    c.x = 820;
    b_modifica = c.Botao("b_modifica", QStringLiteral("M&odifica"), 80);
    c.Quebra();
    c.x = 820;
    b_exclui = c.Botao("b_exclui", QStringLiteral("E&xclui"), 80);
    Panel12 = CriaControle<TPanel>(this, TabSheet2, "Panel12");
    Panel12->SetBounds(8, 320, 500, 30);
    TFileira t{this, Panel12, 4, 4};
    t.Rotulo(QStringLiteral("Tabela"), 40);
    Edit2 = t.Poe<TEdit>("Edit2", 60);
    SpeedButton4 = t.Botao("SpeedButton4");
    SpeedButton5 = t.Botao("SpeedButton5", QStringLiteral("OK"), 30);
    Label44 = t.Rotulo(QString(), 200, "Label44");

    tbFavorecido = Pagina(this, PageControl1, "tbFavorecido", QStringLiteral("Favorecido"));
    TFileira f{this, tbFavorecido};
    f.Rotulo(QStringLiteral("Favorecido"), 70);
    edtFavorecido = Liga(f.Poe<TDBEdit>("edtFavorecido", 60), ds, "CODIGO_FAVORECIDO");
    btnFavorecido = f.Botao("btnFavorecido");
    f.Quebra();
    f.Rotulo(QStringLiteral("Razão Social"), 70);
    txtFavorecido = Liga(f.Poe<TDBText>("txtFavorecido", 300), ds, "RAZAO_FAVORECIDO");
    lblCNPJ = f.Rotulo(QStringLiteral("CNPJ"), 40, "lblCNPJ");
    txtCNPJ = Liga(f.Poe<TDBText>("txtCNPJ", 140), ds, "CGC_FAVORECIDO");
    f.Quebra();
    f.Rotulo(QStringLiteral("Banco"), 70);
    txtBanco = Liga(f.Poe<TDBText>("txtBanco", 200), ds, "CODIGO_BANCO_FAV");
    f.Rotulo(QStringLiteral("Agência"), 50);
    txtAgencia = Liga(f.Poe<TDBText>("txtAgencia", 80), ds, "CODIGO_AGENCIA_FAV");
    f.Rotulo(QStringLiteral("Conta"), 40);
    txtConta = Liga(f.Poe<TDBText>("txtConta", 100), ds, "CONTA_CORRENTE_FAV");

    TabSheet4 = Pagina(this, PageControl1, "TabSheet4", QStringLiteral("Modalidade Pagamento"));
    TFileira m{this, TabSheet4};
    m.Rotulo(QStringLiteral("Valor Carteira"), 80);
    DBText17 = Liga(m.Poe<TDBText>("DBText17", 100), ds, "VALOR_CARTEIRA");
    m.Quebra();
    DBGrid3 = Grade(this, TabSheet4, "DBGrid3", Fonte(this, "DS_Titulo_Modalidade", Q_Titulo_Modalidade),
                    {{"CODIGO_BANCO_MODALIDADE", "Banco"},
                     {"MODALIDADE_PAGAMENTO", "Modalidade"},
                     {"DESCRICAO_MODALIDADE", "Descrição"},
                     {"VALOR", "Valor"},
                     {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
                     {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
                     {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
                     {"CONTA_CORRENTE", "CC Fornecedor"},
                     {"DIGITO_CONTA_CORRENTE", "Dígito"}});
    DBGrid3->SetBounds(8, 34, 800, 280);
    TFileira mb{this, TabSheet4, 820, 34};
    SpeedButton1 = mb.Botao("SpeedButton1", QStringLiteral("Ad&iciona"), 80);
    SpeedButton2 = mb.Botao("SpeedButton2", QStringLiteral("&Modifica"), 80);
    SpeedButton3 = mb.Botao("SpeedButton3", QStringLiteral("Excl&ui"), 80);

    TabSheet3 = Pagina(this, PageControl1, "TabSheet3", QStringLiteral("Histórico Pagamento"));
    DBGrid1 = Grade(this, TabSheet3, "DBGrid1", DSQ_Baixa,
                    {{"CONCILIADO", "Conc."},
                     {"DATA", "Data"},
                     {"CODIGO_TIPO_BAIXA", "Tipo"},
                     {"CIFRA", "Moeda"},
                     {"VALOR_BRUTO", "Bruto"},
                     {"ACRESCIMOS", "Acréscimos"},
                     {"DESCONTOS", "Descontos"},
                     {"VALOR_LIQUIDO", "Líquido"},
                     {"VALOR_COTACAO", "Cotação"},
                     {"CODIGO_BANCO", "Banco"},
                     {"CODIGO_AGENCIA", "Agência"},
                     {"NUMERO_CONTA", "Conta"},
                     {"SITUACAO", "Situação"},
                     {"DOCUMENTO", "Documento"},
                     {"OBSERVACAO", "Observações"},
                     {"USUARIO", "Usuário"},
                     {"DATA_CRIACAO", "Data Criação"},
                     {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem"}});
    DBGrid1->SetBounds(8, 8, 990, 250);
    Panel3 = CriaControle<TPanel>(this, TabSheet3, "Panel3");
    Panel3->SetBounds(8, 262, 990, 130);
    pLegenda = CriaControle<TPanel>(this, Panel3, "pLegenda");
    pLegenda->SetBounds(0, 0, 100, 130);
    TFileira lg{this, pLegenda, 4, 4};
    lg.Rotulo(QStringLiteral("Legenda"), 80);
    lg.Quebra(20);
    lg.Rotulo(QStringLiteral("Liquidação"), 80);
    lg.Quebra(20);
    lg.Rotulo(QStringLiteral("Estorno"), 80);
    pMoedaNacional = CriaControle<TPanel>(this, Panel3, "pMoedaNacional");
    pMoedaNacional->SetBounds(100, 0, 608, 130);
    TFileira mn{this, pMoedaNacional, 4, 4};
    lbMoedaNacional = mn.Rotulo(QStringLiteral("Moeda Nacional"), 200, "lbMoedaNacional");
    mn.Quebra(18);
    mn.Rotulo(QStringLiteral("Original"), 70);
    DBText8 = Liga(mn.Poe<TDBText>("DBText8", 100, 17), ds, "VALOR_TITULO");
    mn.Rotulo(QStringLiteral("Atualizado"), 70);
    DBText9 = Liga(mn.Poe<TDBText>("DBText9", 100, 17), ds, "VALOR_ATUALIZADO");
    mn.Quebra(18);
    LbNacional = mn.Rotulo(QStringLiteral("Liquidado"), 140, "LbNacional");
    DBText10 = Liga(mn.Poe<TDBText>("DBText10", 100, 17), DS_Resumo, "VALOR_LIQUIDADO_N");
    mn.Quebra(18);
    LbEstrangeira1 = mn.Rotulo(QStringLiteral("Liquidado"), 140, "LbEstrangeira1");
    DBText27 = Liga(mn.Poe<TDBText>("DBText27", 100, 17), DS_Resumo, "VALOR_LIQUIDADO1_E");
    mn.Quebra(18);
    LbEstrangeira2 = mn.Rotulo(QStringLiteral("Liquidado"), 140, "LbEstrangeira2");
    DBText15 = Liga(mn.Poe<TDBText>("DBText15", 100, 17), DS_Resumo, "VALOR_LIQUIDADO2_E");
    mn.Quebra(18);
    Label42 = mn.Rotulo(QStringLiteral("Em Aberto"), 140, "Label42");
    DBText11 = Liga(mn.Poe<TDBText>("DBText11", 100, 17), DSQ_Baixa, "VALOR_ABERTO");
    pCotacao = CriaControle<TPanel>(this, Panel3, "pCotacao");
    pCotacao->SetBounds(510, 0, 200, 130);
    TFileira ct{this, pCotacao, 4, 4};
    ct.Rotulo(QStringLiteral("Cotação"), 80);
    ct.Quebra(18);
    DBText30 = Liga(ct.Poe<TDBText>("DBText30", 100, 17), ds, "VALOR_CAMBIO");
    ct.Quebra(18);
    DBText31 = Liga(ct.Poe<TDBText>("DBText31", 100, 17), ds, "COTACAO_HOJE");
    ct.Quebra(18);
    DBText35 = Liga(ct.Poe<TDBText>("DBText35", 100, 17), ds, "COTACAO_HOJE");
    pMoedaEstrangeira = CriaControle<TPanel>(this, Panel3, "pMoedaEstrangeira");
    pMoedaEstrangeira->SetBounds(710, 0, 200, 130);
    TFileira me{this, pMoedaEstrangeira, 4, 4};
    lbMoedaEstrangeira = me.Rotulo(QStringLiteral("U$"), 80, "lbMoedaEstrangeira");
    me.Quebra(18);
    DBText36 = Liga(me.Poe<TDBText>("DBText36", 100, 17), ds, "VALOR_TOTAL");
    me.Quebra(18);
    DBText37 = Liga(me.Poe<TDBText>("DBText37", 100, 17), ds, "VALOR_ATUALIZADO_DOLAR");
    DBText42 = Liga(me.Poe<TDBText>("DBText42", 80, 17), ds, "VALOR_ATUALIZADO_DOLAR");
    me.Quebra(18);
    DBText38 = Liga(me.Poe<TDBText>("DBText38", 100, 17), ds, "VALOR_LIQUIDO_DOLAR");
    me.Quebra(18);
    DBText41 = Liga(me.Poe<TDBText>("DBText41", 100, 17), ds, "VALOR_LIQUIDO_DOLAR");
    me.Quebra(18);
    DBText43 = Liga(me.Poe<TDBText>("DBText43", 100, 17), ds, "VALOR_LIQUIDO_DOLAR");
    Panel11 = CriaControle<TPanel>(this, Panel3, "Panel11");
    Panel11->SetBounds(910, 0, 80, 130);
    TFileira pi{this, Panel11, 4, 4};
    b_imprimir = pi.Botao("b_imprimir", QStringLiteral("Im&prime"), 70);
    b_imprimir->SetHint(QStringLiteral("Imprime Histórico Pagamento"));

    TabSheet5 = Pagina(this, PageControl1, "TabSheet5", QStringLiteral("Ocorrências"));
    DBGrid4 = Grade(this, TabSheet5, "DBGrid4", Fonte(this, "DS_HistoricoOcorrencia", Q_HistoricoOcorrencia),
                    {{"ID_HISTORICO_OCORRENCIA", "Id"},
                     {"DATA", "Data"},
                     {"USUARIO", "Usuário"},
                     {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
                     {"DESCRICAO_OCORRENCIA", "Descrição"},
                     {"COMPLEMENTO", "Complemento"},
                     {"OBSERVACAO_MOSTRAR", "Observação"}});
    DBGrid4->SetBounds(8, 8, 800, 300);
    TFileira oc{this, TabSheet5, 820, 8};
    b_add_ocorrencia = oc.Botao("b_add_ocorrencia", QStringLiteral("Adiciona"), 80);
    b_del_ocorrencia = oc.Botao("b_del_ocorrencia", QStringLiteral("Exclui"), 80);

    tabAnexos = Pagina(this, PageControl1, "tabAnexos", QStringLiteral("Anexos"));
    cxGridAnexos = Grade(this, tabAnexos, "cxGridAnexos", Fonte(this, "DS_TituloPagarAnexos", Q_TituloPagarAnexos),
                         {{"DESCRICAO", "Descrição"}, {"NOME_ARQUIVO", "Arquivo"}});
    cxGridAnexos->SetBounds(8, 8, 800, 300);
    TFileira an{this, tabAnexos, 820, 8};
    B_AdicionaAnexos = an.Botao("B_AdicionaAnexos", QStringLiteral("&Adiciona"), 80);
    B_ExcluiAnexos = an.Botao("B_ExcluiAnexos", QStringLiteral("E&xclui"), 80);
    B_ModificaAnexos = an.Botao("B_ModificaAnexos", QStringLiteral("&Modifica"), 80);

    TabSheet6 = Pagina(this, PageControl1, "TabSheet6", QStringLiteral("Nota Entrada"));
    gbNotaEntrada = CriaControle<TGroupBox>(this, TabSheet6, "gbNotaEntrada");
    gbNotaEntrada->SetCaption(QStringLiteral("Nota Entrada"));
    gbNotaEntrada->SetBounds(8, 8, 990, 132);
    cxGrid2 = Grade(this, gbNotaEntrada, "cxGrid2", Fonte(this, "DS_NotaEntrada", Q_NotaEntrada),
                    {{"NOTA_ENTRADA", "Nota Entrada"},
                     {"ESPECIE", "Espécie"},
                     {"SERIE", "Série"},
                     {"DATA_ENTRADA", "Data Entrada"},
                     {"DATA_EMISSAO", "Data Emissão"},
                     {"DESC_CATEGORIA", "Categoria"},
                     {"VALOR_TOTAL", "Valor Total"},
                     {"VALOR_PAGO", "Valor Pago"},
                     {"ADIANTAMENTO", "Valor Adiantamento"},
                     {"ORDEM_COMPRA", "Ordem Compra"}});
    cxGrid2->SetBounds(4, 18, 880, 108);
    TFileira ne{this, gbNotaEntrada, 890, 18};
    SpeedButton6 = ne.Botao("SpeedButton6", QStringLiteral("&Vencimentos"), 90);
    B_AnexosNotaEntrada = ne.Botao("B_AnexosNotaEntrada", QStringLiteral(" &Anexos"), 90);
    gbTipoBaixa = CriaControle<TGroupBox>(this, TabSheet6, "gbTipoBaixa");
    gbTipoBaixa->SetCaption(QStringLiteral("Tipo Baixa"));
    gbTipoBaixa->SetBounds(8, 144, 990, 200);
    cxGrid1 = Grade(this, gbTipoBaixa, "cxGrid1", Fonte(this, "DS_TipoBaixa", Q_TipoBaixa),
                    {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                     {"NUMERO_TITULO", "Número"},
                     {"RAZAO_SOCIAL", "Fornecedor"},
                     {"DATA_BAIXA", "Data Baixa"},
                     {"VALOR_PAGO", "Valor Pago"}});
    cxGrid1->SetBounds(4, 18, 980, 176);
    p_Total = CriaControle<TPanel>(this, TabSheet6, "p_Total");
    p_Total->SetBounds(8, 348, 990, 40);
    TFileira pt{this, p_Total, 4, 8};
    pt.Rotulo(QStringLiteral("Valor Título"), 70);
    Liga(pt.Poe<TDBText>("DBText_VALOR_ADIANTAMENTO", 90), Ds_Total, "VALOR_ADIANTAMENTO");
    pt.Rotulo(QStringLiteral("Compensado"), 70);
    Liga(pt.Poe<TDBText>("DBText_T_COMPENSADO", 90), Ds_Total, "T_COMPENSADO");
    pt.Rotulo(QStringLiteral("Ressarcido"), 70);
    Liga(pt.Poe<TDBText>("DBText_T_RESARCIDO", 90), Ds_Total, "T_RESARCIDO");
    pt.Rotulo(QStringLiteral("Saldo"), 40);
    Liga(pt.Poe<TDBText>("DBText_SALDO", 90), Ds_Total, "SALDO");

    TabSheet7 = Pagina(this, PageControl1, "TabSheet7", QStringLiteral("Histórico Cancelamento PagFor"));
    DBGrid6 =
        Grade(this, TabSheet7, "DBGrid6", Fonte(this, "DTS_HistoricoCancelamentoPagFor", Q_HistoricoCancelamentoPagFor),
              {{"SEQUENCIAL_PAGAMENTO", "Chave"},
               {"NUMERO_PAGAMENTO", "Número Pagamento"},
               {"DATA_PAGAMENTO", "Data Pagamento"},
               {"MODALIDADE_PAGAMENTO", "Modalidade"},
               {"RETORNO", "Retorno"},
               {"DATA_BAIXA", "Data Baixa"},
               {"USUARIO_CANCELAMENTO", "Usuário"},
               {"DATA_CANCELAMENTO", "Data"}});
    DBGrid6->SetBounds(8, 8, 990, 380);

    tbs_Conversao = Pagina(this, PageControl1, "tbs_Conversao", QStringLiteral("Conversão"));
    const std::initializer_list<std::pair<const char *, const char *>> lado = {{"Local", "Local"},
                                                                               {"Empresa", "Empresa"},
                                                                               {"Chave", "Chave"},
                                                                               {"Esp", "Esp"},
                                                                               {"Número Título", "Número Título"},
                                                                               {"Emissão", "Emissão"},
                                                                               {"Vencimento", "Vencimento"},
                                                                               {"Valor", "Valor"}};
    dbg_Origem = Grade(this, tbs_Conversao, "dbg_Origem", Fonte(this, "ds_ConversaoOrigem", Q_ConversaoOrigem), lado);
    dbg_Origem->SetBounds(8, 30, 990, 170);
    dbg_Destino =
        Grade(this, tbs_Conversao, "dbg_Destino", Fonte(this, "ds_ConversaoDestino", Q_ConversaoDestino), lado);
    dbg_Destino->SetBounds(8, 210, 990, 170);

    tabTitulosAdiantamento =
        Pagina(this, PageControl1, "tabTitulosAdiantamento", QStringLiteral("Títulos de Adiantamento"));
    DBGrid7 =
        Grade(this, tabTitulosAdiantamento, "DBGrid7", Fonte(this, "DS_TitulosAdiantamento", Q_TitulosAdiantamento),
              {{"Chave", "Chave"},
               {"Número Título", "Número Título"},
               {"VALOR", "Valor Título"},
               {"Data Baixa", "Data Baixa"},
               {"Fornecedor", "Fornecedor"},
               {"VALOR_PAGO", "Valor Pago"}});
    DBGrid7->SetBounds(8, 8, 990, 350);

    tbHistoricoCancelamentoBaixa =
        Pagina(this, PageControl1, "tbHistoricoCancelamentoBaixa", QStringLiteral("Hist. Cancelamento Baixa"));
    grdHistorico =
        Grade(this, tbHistoricoCancelamentoBaixa, "grdHistorico",
              Fonte(this, "dsHistoricoCancelamento", Q_HistoricoCancelamento),
              {{"DATA_CRIACAO", "Cancelamento"}, {"USUARIO", "Usuário"}, {"DATA", "Baixa"}, {"VALOR", "Valor"}});
    grdHistorico->SetBounds(8, 8, 990, 380);

    tbsHistoricoAprovacao = Pagina(this, PageControl1, "tbsHistoricoAprovacao", QStringLiteral("Histórico Aprovação"));
    grdHistoricoAprovacao = Grade(this, tbsHistoricoAprovacao, "grdHistoricoAprovacao",
                                  Fonte(this, "DS_HistoricoAprovacao", Q_HistoricoAprovacao),
                                  {{"TIPO_DESCRICAO", "Tipo"}, {"Usuário", "Usuário"}, {"Data", "Data"}});
    grdHistoricoAprovacao->SetBounds(8, 8, 990, 380);

    Hoje = [] { return RelogioLocal()().date(); };
    LigaEventosDetalhe(this);
    LigaEventosCabecalho();
    OnDestroy = [this](TObject *s) { FormDestroy(s); };
    FirstTabField = DBEdit1;
    LigaRegras();
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(TDataSet *)
{
    if (Q_Baixa->Active()) {
        for (const char *c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO",
                              "VALOR_ABERTO", "VALOR_COTACAO", "VALOR_LIQUIDADO"})
            Q_Baixa->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    }
    // "Em Aberto": the history's open value, or the list's updated value without history.
    if (Q_Baixa->Active() && !Q_Baixa->IsEmpty())
        Liga(DBText11, DSQ_Baixa, "VALOR_ABERTO");
    else
        Liga(DBText11, DS_TituloPagar, "VALOR_ATUALIZADO");
}

void TF_Titulo_Pagar_Detalhe::FormCreate(TObject *Sender)
{
    TF_DetailGrid2::FormCreate(Sender);
    OnCommit = [this](quint8 Operacao) {
        if (Operacao == 0)
            DesvinculaNotasPendentes();
    };
    F_Titulo_Pagar_Detalhe_Custo = CreateForm<TF_Titulo_Pagar_Detalhe_Custo>(Application);
    F_Titulo_Pagar_Detalhe_Modalidade = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(this);
    F_GerarParcelasContasPagar = CreateForm<TF_GerarParcelasContasPagar>(Application);
    F_Titulo_Pagar_Detalhe_Ocorrencia = CreateForm<TF_Titulo_Pagar_Detalhe_Ocorrencia>(Application);
    F_Titulo_Pagar_Detalhe_Anexos = CreateForm<TF_Titulo_Pagar_Detalhe_Anexos>(Application);
    MontaOrigens();
    RG_Origem->SetItemEnabled(IndiceValorOrigem(QStringLiteral("A")), false);
}

void TF_Titulo_Pagar_Detalhe::FormDestroy(TObject *)
{
    const auto libera = [](auto *&F) {
        if (F) {
            F->Free();
            F = nullptr;
        }
    };
    libera(F_Titulo_Pagar_Detalhe_Custo);
    libera(F_Titulo_Pagar_Detalhe_Modalidade);
    libera(F_GerarParcelasContasPagar);
    libera(F_Titulo_Pagar_Detalhe_Ocorrencia);
    libera(F_Titulo_Pagar_Detalhe_Anexos);
}

void TF_Titulo_Pagar_Detalhe::MontaOrigens()
{
    const bool academico = ValorConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    QStringList itens{QStringLiteral("Notas de Entradas"), QStringLiteral("Contratos"), QStringLiteral("Adiantamento"),
                      QStringLiteral("Outras Despesas"), QStringLiteral("Previsões")};
    QStringList valores{QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"),
                        QStringLiteral("P")};
    if (academico) {
        itens << QStringLiteral("Acadêmico");
        valores << QStringLiteral("C");
    }
    itens << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    valores << QStringLiteral("O") << QStringLiteral("L");
    RG_Origem->Values = valores;
    RG_Origem->SetItems(itens);
}

int TF_Titulo_Pagar_Detalhe::IndiceOrigem(const QString &Caption) const
{
    return int(RG_Origem->Items().indexOf(Caption));
}

int TF_Titulo_Pagar_Detalhe::IndiceValorOrigem(const QString &Valor) const
{
    return int(RG_Origem->Values.indexOf(Valor));
}

QVariant TF_Titulo_Pagar_Detalhe::Chave() const
{
    return MainTable ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value() : QVariant();
}

void TF_Titulo_Pagar_Detalhe::AbreComChave(TQuery *Q, const char *Parametro)
{
    Q->Close();
    TParam *p = Q->ParamByName(QString::fromLatin1(Parametro));
    const QVariant chave = Chave();
    if (chave.isNull()) {
        p->SetDataType(ftFloat);
        p->Clear();
    } else {
        p->SetAsFloat(chave.toDouble());
    }
    Q->Open();
}

void TF_Titulo_Pagar_Detalhe::LocalCobrancaUsuario()
{
    if (MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("M"))
        return;
    const QVector<QVariant> local = PrimeiraLinha(
        QStringLiteral("SELECT /*PRG #4044*/ p.codigo_empresa_local, e.razao_social\n"
                       "  FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA p, KORVA_FIS.EMPRESA e\n"
                       " WHERE e.codigo_empresa = p.codigo_empresa_local AND p.codigo_empresa = :codigo_empresa\n"
                       "   AND upper(p.usuario) = upper(USER)"),
        {{QStringLiteral("codigo_empresa"), MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    if (local.isEmpty()) {
        DBEdit13->SetEnabled(true);
        DBEdit13->SetColor(clWindow);
        B_Local->SetEnabled(true);
        return;
    }
    const bool editavel = MainTable->State() == dsInsert || MainTable->State() == dsEdit;
    if (editavel &&
        (MainTable->State() == dsInsert ||
         MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsFloat() == 0)) {
        MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->SetValue(local[0]);
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))->SetValue(local[1]);
    }
    DBEdit13->SetEnabled(false);
    DBEdit13->SetColor(clMenu);
    B_Local->SetEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::ValidaEmpresaPermitida(int Codigo_Empresa, TWinControl *Controle)
{
    const QVector<QVariant> r = PrimeiraLinha(
        QStringLiteral("SELECT /*PRG #4044*/ codigo_empresa FROM KORVA.EMPRESAS_PERMITIDAS WHERE codigo_empresa = "
                       ":codigo_empresa"),
        {{QStringLiteral("codigo_empresa"), Codigo_Empresa}});
    if (r.isEmpty()) {
        if (Controle && Controle->CanFocus())
            Controle->SetFocus();
        throw Exception(QStringLiteral("Empresa não permitida!"));
    }
}

void TF_Titulo_Pagar_Detalhe::AjustaCambio()
{
    bool visivel = false;
    try {
        const QVector<QVariant> r =
            PrimeiraLinha(QStringLiteral("SELECT /*PRG #4044*/ moeda_nacional FROM KORVA.CONFIG_KORVA"));
        if (!r.isEmpty())
            visivel = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value().toDouble() != r[0].toDouble();
    } catch (const Exception &) {
        visivel = false;
    }
    pnlFechamentoCambio->SetVisible(visivel);
    if (visivel)
        return;
    // A title only shown is never written: its closing fields are left as stored.
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        return;
    TField *data = MainTable->FieldByName(QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    TField *valor = MainTable->FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    if (!data->IsNull())
        data->Clear();
    if (valor->IsNull() || valor->AsFloat() != 0)
        valor->SetAsFloat(0);
}

QString TF_Titulo_Pagar_Detalhe::CifraMoeda(double Codigo_Indice)
{
    const QVector<QVariant> r =
        PrimeiraLinha(QStringLiteral("SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"),
                      {{QStringLiteral("CODIGO_MOEDA"), Codigo_Indice}});
    return r.isEmpty() ? QString() : r[0].toString();
}

void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool Estrangeira)
{
    pLegenda->SetVisible(true);
    pMoedaNacional->SetVisible(true);
    pCotacao->SetVisible(Estrangeira);
    pMoedaEstrangeira->SetVisible(Estrangeira);
    pLegenda->SetBounds(0, 0, 100, pLegenda->Height());
    pMoedaNacional->SetBounds(100, 0, Estrangeira ? 409 : 608, pMoedaNacional->Height());
    if (Estrangeira) {
        pCotacao->SetBounds(509, 0, 200, pCotacao->Height());
        pMoedaEstrangeira->SetBounds(709, 0, 200, pMoedaEstrangeira->Height());
    }
}
