#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"

#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"
#include "paymethod/chave_pix.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/grade_campos_boleto.h"
#include "paymethod/leitor_codbar.h"
#include "paymethod/manipuladores_aba.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/paginas_codigo.h"
#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/serial/comport.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"

#include <QFontMetrics>
#include <QGridLayout>

#include <algorithm>

#include "paymethod/u_titulo_pagar_detalhe_modalidade_interno.h"

namespace {
struct TLinhaLista {
    const char *Codigo;
    const char *Descricao;
    const char *Tipo;
};

// The social-security payment codes (GPS) by the document that identifies the payer.
const TLinhaLista kCodigosGps[] = {
    {"1201", "Contribuinte Individual - Recolhimento Mensal - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"3204", "Pagamento de Débito - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"4006", "Pagamento de Parcelamento - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"6440", "Pagamento de Dívida Ativa Parcelamento - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"6009", "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6106", "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6203", "Conversão de Depósito Judicial em Renda - Dívida Ativa - Referência (Preenchimento exclusivo pelo INSS)",
     "2"},
    {"6300", "Pagamento de Dívida Ativa - Acordo Judicial - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8001", "Pagamento de Débito Administrativo - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8109", "Parcelamento de Débito Administrativo - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8133", "Parcelamento de Débito - Órgão do Poder Público - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8141", "Parcelamento de Débito - Lei nº 11.941/2009 - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8150", "Parcelamento de Débito - Estados e Municípios - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8168", "Parcelamento de Débito - REFIS - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8176", "Parcelamento de Débito - Clubes de Futebol - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8206", "Depósito Recursal - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8257", "Depósito Judicial - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"2003", "Empresas Optantes pelo SIMPLES CNPJ", "3"},
    {"2011", "Empresas Optantes pelo SIMPLES - Reclamatória Trabalhista CNPJ", "3"},
    {"2020", "Empresas Optantes pelo SIMPLES - Órgão do Poder Público CNPJ", "3"},
    {"2100", "Empresas em Geral CNPJ", "3"},
    {"2119", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades CNPJ", "3"},
    {"2305", "Entidades Filantrópicas com isenção total ou parcial CNPJ", "3"},
    {"2402", "Órgão do Poder Público CNPJ", "3"},
    {"2437", "Órgão do Poder Público - Aquisição de produção rural do Produtor Rural Pessoa Física CNPJ", "3"},
    {"2445", "Órgão do Poder Público - Contratação de transportador rodoviário autônomo CNPJ", "3"},
    {"2500", "Receita bruta de espetáculos desportivos e contratos de patrocínio CNPJ", "3"},
    {"2607", "Comercialização de produção rural CNPJ", "3"},
    {"2615", "Comercialização de produção rural - Recolhimento exclusivo para o SENAR CNPJ", "3"},
    {"2631", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", "3"},
    {"2640", "Contribuição retida sobre a NF/Fatura da Prestadora de Serviço - Órgão do Poder Público CNPJ", "3"},
    {"2909", "Reclamatória Trabalhista CNPJ", "3"},
    {"2917", "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades CNPJ", "3"},
    {"3000", "Recolhimento de ACAL CNPJ", "3"},
    {"4103", "Parcelamento de Débito - Empresas em Geral CNPJ", "3"},
    {"4316", "Parcelamento de Débito - Órgão do Poder Público CNPJ", "3"},
    {"5037", "Outras Entidades - Salário-Educação CNPJ", "3"},
    {"5045", "Outras Entidades - INCRA CNPJ", "3"},
    {"5053", "Outras Entidades - SENAI CNPJ", "3"},
    {"5061", "Outras Entidades - SESI CNPJ", "3"},
    {"5088", "Outras Entidades - SENAC CNPJ", "3"},
    {"5096", "Outras Entidades - SESC CNPJ", "3"},
    {"5100", "Outras Entidades - SEBRAE CNPJ", "3"},
    {"5118", "Outras Entidades - Fundo Aeroviário CNPJ", "3"},
    {"5126", "Outras Entidades - DPC CNPJ", "3"},
    {"5134", "Outras Entidades - SENAR CNPJ", "3"},
    {"6408", "Pagamento de Dívida Ativa Parcelamento CNPJ", "3"},
    {"2208", "Empresas em Geral CEI", "6"},
    {"2216", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades CEI", "6"},
    {"2321", "Entidades Filantrópicas com isenção total ou parcial CEI", "6"},
    {"2429", "Órgão do Poder Público CEI", "6"},
    {"2658", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CEI", "6"},
    {"2682", "Contribuição retida sobre a NF/Fatura da Prestadora de Serviço - Órgão do Poder Público CEI", "6"},
    {"2704", "Comercialização de produção rural - Produtor Rural Pessoa Física CEI", "6"},
    {"2712", "Comercialização de produção rural - Recolhimento exclusivo para o SENAR CEI", "6"},
    {"2801", "Reclamatória Trabalhista CEI", "6"},
    {"2810", "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades CEI", "6"},
    {"3107", "Recolhimento de ACAL CEI", "6"},
    {"6432", "Pagamento de Dívida Ativa Parcelamento CEI", "6"},
    {"1007", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1104", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1120", "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {"1147", "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {"1406", "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1457", "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1503", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1554", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1600", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1651", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1708", "Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
    {"6467", "Pagamento de Dívida Ativa Parcelamento - NIT/PIS/PASEP", "7"},
    {"6459", "Pagamento de Dívida Ativa Parcelamento NB (Preenchimento exclusivo pelo INSS)", "8"},
    {"9008", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)", "8"},
    {"9016", "Devolução de Benefício - Parcelamento NB (Preenchimento exclusivo pelo INSS)", "8"},
    {"4200", "Pagamento de Título de Cobrança - Nº do Título (Preenchimento exclusivo pelo INSS)", "9"},
    {"4308",
     "Pagamento de Título de Cobrança - Órgão do Poder Público - Nº do Título (Preenchimento exclusivo pelo INSS)",
     "9"},
};

const std::pair<const char *, const char *> kFiliaisCitibank[] = {
    {"001", "SÃO PAULO"},    {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
    {"007", "SALVADOR"},     {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

QString Constante(const QString &Texto)
{
    QString t = Texto;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Columns of the favoured party that a title's own favoured party fixes.
const char *const kColunasFavorecido[] = {
    "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR", "CNPJ_CPF_FAVORECIDO"};

// The favoured-bank look-up buttons they come with.
const char *const kBotoesBancoFavorecido[] = {"SpeedButton29",      "SpeedButton2",    "SpeedButton8", "psqBancoBB1",
                                              "psqBancoReal1",      "psqBancoUnb1",    "psqBancoCtb1", "psqBancoItau1",
                                              "psqBancoSantander1", "psqBancoBradesco"};

} // namespace

namespace modalidade_janela {
bool DaLista(int Banco)
{
    return Banco == 41 || Banco == 422 || Banco == 637 || Banco == 756;
}

// The layout a tab serves as the paying bank states it ("CNAB 240" or another).
QString LeiauteDaAba(const TAbaBanco &Aba)
{
    return Aba.Leiaute == TLeiauteAba::Cnab240 ? QStringLiteral("CNAB 240") : QString();
}

} // namespace modalidade_janela

using namespace modalidade_janela;

// A modality chosen in a list of the window's own entries: its code into the record,
// then the tab follows it.
void TF_Titulo_Pagar_Detalhe_Modalidade::ModalidadeEscolhida(const TAbaMontada &Aba, int Indice)
{
    EscolheModalidade(*this, *Aba.Aba, Indice);
}

TDataSet *TF_Titulo_Pagar_Detalhe_Modalidade::Titulo() const
{
    return FFonteTitulo ? FFonteTitulo->DataSet() : nullptr;
}

TField *TF_Titulo_Pagar_Detalhe_Modalidade::Campo(const char *Coluna) const
{
    return TabelaEmEdicao(MainTable)->FieldByName(QString::fromLatin1(Coluna));
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::EditaOuInsere() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

const TAbaMontada *TF_Titulo_Pagar_Detalhe_Modalidade::AbaDoRegistro() const
{
    if (!MainTable || !MainTable->Active())
        return nullptr;
    const int banco = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger();
    for (const TAbaMontada &a : Abas)
        if (AbaServe(*a.Aba, banco, leiaute_pagfor))
            return &a;
    return nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(TObject *Sender)
{
    TF_DetailGrid2::FormCreate(Sender);
    QStringList gps;
    for (const TLinhaLista &l : kCodigosGps)
        gps << QStringLiteral("SELECT %1%2 \"Código\", %3 \"Descrição\", %4 \"Tipo documento\" FROM DUAL")
                   .arg(gps.isEmpty() ? QStringLiteral("/*PRG #6018 */ ") : QString(),
                        Constante(QString::fromUtf8(l.Codigo)), Constante(QString::fromUtf8(l.Descricao)),
                        Constante(QString::fromUtf8(l.Tipo)));
    SQL_TipoDocUnb = gps.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY \"Tipo documento\"");
    QStringList filiais;
    for (const auto &[codigo, filial] : kFiliaisCitibank)
        filiais << QStringLiteral("SELECT %1%2 \"Código\", %3 \"Filial\" FROM DUAL")
                       .arg(filiais.isEmpty() ? QStringLiteral("/*PRG #6018 */ ") : QString(),
                            Constante(QString::fromUtf8(codigo)), Constante(QString::fromUtf8(filial)));
    SQL_FilialCitiBank = filiais.join(QStringLiteral("\nUNION ALL\n"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco()
{
    const bool aberta = MainTable && MainTable->Active();
    const int banco = aberta ? MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() : 0;
    for (TAbaMontada &a : Abas)
        a.Tab->SetTabVisible(aberta && AbaServe(*a.Aba, banco, leiaute_pagfor));
    if (const TAbaMontada *a = AbaDoRegistro())
        PageControl1->SetActivePage(a->Tab);
    V_ModalidadePagamento.clear();
    FRegrasModalidade->EsqueceModalidade();
    if (DaLista(banco))
        AbreListasBanco();
    AplicaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco()
{
    const double banco = Campo("CODIGO_BANCO_MODALIDADE")->AsFloat();
    for (TQuery *q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetAsFloat(banco);
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaModalidade()
{
    FRegrasModalidade->Aplica();
}

// The favoured party's fields of every tab: fixed while the title names its own favoured
// party, writable again for a title that does not.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaFavorecido(bool Trava)
{
    for (TWinControl *c : FTravados) {
        if (auto *e = dynamic_cast<TDBEdit *>(c)) {
            e->SetReadOnly(false);
            e->SetColor(clWindow);
        } else if (auto *g = dynamic_cast<TDBRadioGroup *>(c)) {
            g->SetReadOnly(false);
        }
    }
    FTravados.clear();
    for (const char *b : kBotoesBancoFavorecido)
        if (TControl *c = FControles.value(QString::fromLatin1(b)))
            c->SetEnabled(!Trava);
    if (!Trava)
        return;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto *e = dynamic_cast<TDBEdit *>(Components(i))) {
            const QString campo = e->DataField();
            if (std::any_of(std::begin(kColunasFavorecido), std::end(kColunasFavorecido),
                            [&campo](const char *c) { return campo == QLatin1String(c); }) &&
                !e->ReadOnly()) {
                e->SetReadOnly(true);
                FTravados.push_back(e);
            }
        } else if (auto *g = dynamic_cast<TDBRadioGroup *>(Components(i))) {
            if (g->DataField() == u"TIPO_PESSOA_FAVORECIDO" && !g->ReadOnly()) {
                g->SetReadOnly(true);
                FTravados.push_back(g);
            }
        }
    }
    // Every read-only data edit takes the button-face colour.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto *e = dynamic_cast<TDBEdit *>(Components(i)); e && e->ReadOnly())
            e->SetColor(clBtnFace);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(TObject *Sender)
{
    FirstTabField = DBEdit2;
    FAtualizacaoFornecedor.reset(); // a supplier update belongs to the record it was confirmed for
    if (FFonte)
        MainTable = qobject_cast<TQuery *>(FFonte->DataSet());
    B_Novo->SetEnabled(true);
    if (MainTable && MainTable->State() == dsEdit)
        leiaute_pagfor = Campo("LEIAUTE_PAGFOR")->AsString();
    if (TControl *pagador = FControles.value(QStringLiteral("pnlPagadorItau")))
        pagador->SetVisible(false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    Q_Grid->Close();
    if (!MainTable)
        return;
    const QString modalidade = Campo("MODALIDADE_PAGAMENTO")->AsString();
    const bool pix = modalidade == u"45" || modalidade == u"47";
    // The Bradesco PAGFOR favoured bank's name.
    if (!pix)
        if (auto *banco = dynamic_cast<TDBEdit *>(FControles.value(QStringLiteral("DBEdit19")));
            banco && !banco->Text().isEmpty() && EditaOuInsere()) {
            try {
                Campo("BANCO_CREDITO")
                    ->SetValue(BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                          QStringLiteral("CODIGO_BANCO"), QString(), banco->Text()));
            } catch (const Exception &) {}
        }
    // Every bar-code string starts empty and on "Código de Barra".
    for (TAbaMontada &a : Abas) {
        if (a.CodigoBarra)
            a.CodigoBarra->SetText(QString());
        if (a.LayoutCodigoBarra && a.Aba->Banco != 41 && a.Aba->Banco != 422 && a.Aba->Banco != 637)
            a.LayoutCodigoBarra->SetItemIndex(0);
    }
    for (const char *g : {"rgTipoLayoutSantanderCtaTriComCodigoBarra", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
                          "RdGTipoLayoutTributosSicoob"})
        if (auto *grupo = dynamic_cast<TRadioGroup *>(FControles.value(QString::fromLatin1(g))))
            grupo->SetItemIndex(0);
    AplicaModalidade();
    // A new record takes the supplier's account where it has none.
    TDataSet *titulo = Titulo();
    if (MainTable->State() == dsInsert && titulo) {
        const QVariant fornecedor = titulo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
        for (const auto &[coluna, doFornecedor] : {std::pair{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
                                                   std::pair{"CONTA_CORRENTE_FORNECEDOR", "conta_corrente"},
                                                   std::pair{"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
                                                   std::pair{"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
                                                   std::pair{"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}}) {
            TField *f = Campo(coluna);
            if (!f->IsNull() && !f->AsString().isEmpty())
                continue;
            try {
                f->SetValue(BuscaValor(QStringLiteral("KORVA_MAT.FORNECEDOR"), QString::fromLatin1(doFornecedor),
                                       QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor));
            } catch (const Exception &) {}
        }
    }
    // A PIX record pays no account.
    if (EditaOuInsere() && (modalidade == u"45" || (modalidade == u"47" && MainTable->State() == dsEdit))) {
        for (const char *c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            Campo(c)->Clear();
        if (modalidade == u"45")
            Campo("PIX_QRCODE")->Clear();
        else {
            Campo("TIPO_CHAVE")->Clear();
            Campo("CHAVE_PIX")->Clear();
        }
    }
    const double favorecido = titulo ? titulo->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() : 0;
    B_AtualizaCadForn->SetEnabled(favorecido == 0);
    ConfiguraLeitorCodBar(ComPortLeitor, ComDataPacketLeitor);
    TravaFavorecido(favorecido > 0);
    NovoCodBanco = Campo("CODIGO_BANCO_FORNECEDOR")->AsFloat();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(TObject *)
{
    if (!MainTable)
        return;
    TField *banco = Campo("CODIGO_BANCO_MODALIDADE");
    if (!banco->IsNull() && banco->AsFloat() != 0) {
        if (EditaOuInsere()) {
            const std::optional<QVariant> padrao = BancoPadraoDoFavorecido(MainTable);
            TField *favorecido = Campo("CODIGO_BANCO_FORNECEDOR");
            const bool travado = std::any_of(FTravados.begin(), FTravados.end(), [](TWinControl *c) {
                auto *e = dynamic_cast<TDBEdit *>(c);
                return e && e->DataField() == u"CODIGO_BANCO_FORNECEDOR";
            });
            if (padrao && !travado &&
                (MainTable->State() == dsEdit || favorecido->IsNull() || favorecido->AsString().isEmpty()))
                favorecido->SetValue(*padrao);
            Campo("BANCO_CREDITO")
                ->SetValue(BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                      QStringLiteral("CODIGO_BANCO"), QString(), favorecido->Value()));
        }
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL->SetText(
            QStringLiteral("SELECT /*PRG #6018 */ NOME, LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO\n"
                           " WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND CODIGO_BANCO = :codigo_banco"));
        q.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(banco->AsFloat());
        q.Open();
        const QString nome = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME"))->AsString();
        leiaute_pagfor = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString();
        if (EditaOuInsere())
            Campo("BANCO_MODALIDADE")->SetAsString(nome);
        if (leiaute_pagfor.trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), mtError, mbOK);
            for (TAbaMontada &a : Abas)
                a.Tab->SetTabVisible(false);
            Abort();
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(TObject *)
{
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT /*PRG #6018 */ Nome \"Nome\", Codigo_Banco \"Código\"\n"
                                   "  FROM Korva_Fin.Banco\n"
                                   " WHERE REMESSA_PAGAMENTO_ELETRONICO is not null and Nome like :wordsearch "));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    if (!EditaOuInsere())
        TabelaEmEdicao(MainTable)->Edit();
    Campo("CODIGO_BANCO_MODALIDADE")->SetValue(codigo);
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    if (MainTable && Campo("CODIGO_BANCO_MODALIDADE")->AsInteger() == 41) {
        const QString modalidade = Campo("MODALIDADE_PAGAMENTO")->AsString();
        const QString titulo = QStringLiteral(".:: Opção Não Disponível ::.");
        const auto recusa = [&titulo](const QString &Texto) {
            MessageBox(Texto, titulo, MB_OK | MB_ICONINFORMATION);
            Abort();
        };
        auto *camara = dynamic_cast<TDBRadioGroup *>(FControles.value(QStringLiteral("rgpBanrisulCamaraCompensacao")));
        if (camara && camara->ItemIndex() >= 0 && camara->Values.value(camara->ItemIndex()) == u"009" &&
            modalidade != u"45")
            recusa(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via "
                                  "PIX\""));
        if (modalidade == u"45") {
            auto *tipo = dynamic_cast<TDBRadioGroup *>(FControles.value(QStringLiteral("ckb_Banrisul_tipo_chave_pix")));
            auto *chave = dynamic_cast<TDBMemo *>(FControles.value(QStringLiteral("edt_Banrisul_chave_pix")));
            const int item = tipo ? tipo->ItemIndex() : -1;
            if (item < 0)
                recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                      "campo \"Tipo PIX\" prenchido! Por favor verifique"));
            if (item < 4 && (!chave || chave->Text().trimmed().isEmpty()))
                recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                      "campo \"CHAVE PIX\" prenchido! Por favor verifique"));
        }
    }
    GravaComFornecedor([this] { TF_DetailGrid2::Grava(); });
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(TObject *Sender)
{
    if (MainTable && Campo("MODALIDADE_PAGAMENTO")->AsString() == u"45")
        DBM_chave_pixExit(Sender);
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit(TObject *)
{
    if (EditaOuInsere())
        SaiChavePix(Controle(QStringLiteral("DBM_chave_pix")), Controle(QStringLiteral("cxDBRG_tipo_chave_pix")));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    ::SetaValorCampoBoleto(Janela(), todosCampos);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    ::SetarCodBarraBoleto(Janela());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto()
{
    ::MontaGridCamposBoleto(Janela());
}

TJanelaModalidade TF_Titulo_Pagar_Detalhe_Modalidade::Janela() const
{
    TJanelaModalidade j;
    j.Janela = const_cast<TF_Titulo_Pagar_Detalhe_Modalidade *>(this);
    j.Registro = MainTable;
    j.Leiaute = leiaute_pagfor;
    j.Grade = Q_Grid;
    if (TDataSet *t = Titulo(); t && t->Active())
        j.DataEmissao = t->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    return j;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(TObject *, const QString &Pacote)
{
    EntregaPacoteLeitor(this, MainTable, leiaute_pagfor, Pacote);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(TObject *)
{
    ConfiguraLeitorPelaTela(ComPortLeitor);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaEntradas()
{
    const auto controle = [this](const QString &Nome) -> TControl * {
        return Nome.isEmpty() ? nullptr : FControles.value(Nome);
    };
    // The boleto pages: the code entered, its form, the clear button and the field grid.
    for (const TAbaMontada &a : Abas) {
        const int banco = a.Aba->Banco;
        if (TEdit *e = a.CodigoBarra) {
            // A typed line at most; what the reader puts in is taken whole and checked.
            e->MaxLength = TamanhoLinhaDigitavelBoleto;
            e->OnKeyPress = [e](TObject *, char16_t &Key) {
                if (Key >= u' ' && e->Text().size() >= e->MaxLength)
                    Key = 0;
            };
            e->OnKeyDown = [this, banco](TObject *, WORD &Key, TShiftState) {
                TeclaCodigoBoleto(Janela(), banco, Key);
            };
            e->OnExit = [this, banco](TObject *) { SaiCodigoBoleto(Janela(), banco); };
        }
        if (TRadioGroup *g = a.LayoutCodigoBarra)
            g->OnClick = [this](TObject *) { MontaGridCamposBoleto(); };
        if (TControl *limpa = controle(PaginaBoletoDoBanco(banco, LeiauteDaAba(*a.Aba)).Limpa))
            limpa->OnClick = [this, banco](TObject *) { LimpaCodigoBoleto(Janela(), banco); };
        if (a.GradeCampos)
            a.GradeCampos->OnExit = [this](TObject *) { SetaValorCampoBoleto(false); };
    }
    Q_Grid->BeforeScroll = [this](TDataSet *) { SetaValorCampoBoleto(false); };
    Q_Grid->AfterScroll = [this](TDataSet *) { SetaValorCampoBoleto(false); };

    // The accounts-and-taxes pages: bar code or the typed line's four blocks.
    for (const TAbaMontada &a : Abas) {
        const int banco = a.Aba->Banco;
        const TPaginaArrecadacao p = PaginaArrecadacaoDoBanco(banco);
        if (!p.Banco || !controle(p.CodBar))
            continue;
        dynamic_cast<TWinControl *>(controle(p.CodBar))->OnExit = [this](TObject *) { SaiCodBarArrecadacao(Janela()); };
        for (const QString &b : p.Blocos) {
            auto *bloco = dynamic_cast<TCustomEdit *>(controle(b));
            bloco->MaxLength = TamanhoBlocoArrecadacao;
            bloco->OnExit = [this, bloco](TObject *) { SaiBlocoArrecadacao(Janela(), bloco); };
        }
        if (auto *g = dynamic_cast<TRadioGroup *>(controle(p.Grupo)))
            g->OnClick = [this, banco, g](TObject *) {
                if (Janela().BancoModalidade() == banco)
                    AplicaLayoutContasTributos(Janela(),
                                               g->ItemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
            };
        if (TControl *limpa = controle(p.LimpaCodBar))
            limpa->OnClick = [this](TObject *) { LimpaCodBarArrecadacao(Janela()); };
        if (TControl *limpa = controle(p.LimpaLinha))
            limpa->OnClick = [this](TObject *) { LimpaLinhaArrecadacao(Janela()); };
    }

    // The PIX key memos with their key-type groups (Itaú's empties the key on a new type).
    const struct {
        const char *memo, *grupo;
        bool esvazia;
    } pix[] = {{"memoChave", "cxTipoChave", true},
               {"DBM_chave_pix", "cxDBRG_tipo_chave_pix", false},
               {"edt_Sofisa_chave_pix", "ckb_Sofisa_tipo_chave_pix", false},
               {"edt_Banrisul_chave_pix", "ckb_Banrisul_tipo_chave_pix", false}};
    for (const auto &c : pix) {
        auto *memo = dynamic_cast<TDBMemo *>(Controle(QLatin1String(c.memo)));
        auto *grupo = dynamic_cast<TDBRadioGroup *>(Controle(QLatin1String(c.grupo)));
        memo->OnExit = [memo, grupo](TObject *) { SaiChavePix(memo, grupo); };
        memo->OnKeyPress = [memo, grupo](TObject *, char16_t &Key) { TeclaChavePix(memo, grupo, Key); };
        grupo->OnChange = [memo, grupo, esvazia = c.esvazia](TObject *) { MudaTipoChavePix(memo, grupo, esvazia); };
    }
    LigaLedsLeitor(this, ComPortLeitor);
}
