// The detail window's header field handlers: look-ups and F3, the code fields' checks and
// descriptions, the money fields that exclude each other, the due dates, the origin group,
// the favoured party and the cost-distribution table. A title only shown is never
// written by them: they read and refuse, but write only while it is edited or inserted.
#include "payables/u_titulo_pagar_detalhe.h"

#include "core/u_biblioteca.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global5.h"
#include "payables/consulta_linha.h"
#include "platform/data/dbtables.h"
#include "platform/data/tdatabase.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"

namespace {

bool EmEdicao(TDataSet *T)
{
    return T->State() == dsEdit || T->State() == dsInsert;
}

void Foca(TWinControl *C)
{
    if (C && C->CanFocus())
        C->SetFocus();
}

// The session user as the species rights store it.
QString UsuarioEspecie()
{
    return UsuarioAtual().toUpper().trimmed();
}

const char *const kEmpresas =
    "SELECT /*PRG #4044*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\n"
    "  FROM KORVA_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS P)";

const char *const kEspecies =
    "SELECT /*PRG #4044*/ E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\"\n"
    "  FROM KORVA_FIN.ESPECIE_TITULO E\n"
    " WHERE EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO U\n"
    "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\n"
    " ORDER BY E.DESCRICAO";

const char *const kDescricaoEspecie =
    "SELECT /*PRG #4044*/ E.DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO E\n"
    " WHERE E.CODIGO_ESPECIE = :CODIGO_ESPECIE\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO U\n"
    "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)";

const char *const kFornecedores =
    "SELECT /*PRG #4044*/ F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\",\n"
    "       F.NOME_FANTASIA \"Nome Fantasia\"\n"
    "  FROM KORVA_MAT.FORNECEDOR F\n"
    "  JOIN korva_ven.v_entidade V ON V.ID_ENTIDADE = F.ID_ENTIDADE\n"
    " WHERE F.SITUACAO = 'A'";

const char *const kFornecedor =
    "SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.CGC,\n"
    "       KORVA_MAT.SITUACAO_FORNECEDOR(F.CODIGO_FORNECEDOR) SITUACAO, F.TIPO_PESSOA, F.ID_ENTIDADE\n"
    "  FROM KORVA_MAT.FORNECEDOR F\n"
    " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND F.SITUACAO = 'A'";

const char *const kBancos = "SELECT /*PRG #4044*/ NOME \"Banco\", CODIGO_BANCO \"Código\"\n"
                            "  FROM KORVA_FIN.BANCO WHERE NOME LIKE :WordSearch";

const char *const kIndices =
    "SELECT /*PRG #4044*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM KORVA_FIN.INDICE";

const char *const kContratos =
    "SELECT /*PRG #4044*/ C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", F.RAZAO_SOCIAL \"Fornecedor\",\n"
    "       C.DATA_EMISSAO \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\"\n"
    "  FROM KORVA_FIN.CONTRATO C\n"
    "  JOIN KORVA_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
    "  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, T.CODIGO_FORNECEDOR_TIT)\n"
    " WHERE T.TIPO IN ('FO', 'DP', 'CG') AND NVL(C.CODIGO_FORNECEDOR, :p_fornecedor) = :p_fornecedor\n"
    " ORDER BY C.ID_CONTRATO";

const char *const kContrato = "SELECT /*PRG #4044*/ C.ID_CONTRATO FROM KORVA_FIN.CONTRATO C\n"
                              "  JOIN KORVA_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                              " WHERE T.TIPO IN ('FO', 'DP', 'CG') AND C.ID_CONTRATO = :p_id_contrato\n"
                              "   AND NVL(C.CODIGO_FORNECEDOR, :p_fornecedor) = :p_fornecedor";

const char *const kMatriculas =
    "SELECT /*PRG #4044*/ M.NUMERO_MATRICULA \"Matricula\", M.ANO \"Ano\", M.ID_MATRICULA \"Código\",\n"
    "       P.NOME \"Aluno\", M.SITUACAO \"Situação\"\n"
    "  FROM korva_acad.matricula M\n"
    "  JOIN korva_acad.pessoa P ON P.ID_PESSOA = M.ID_PESSOA_ALUNO\n"
    "  JOIN korva_acad.serie S ON S.ID_SERIE = M.ID_SERIE\n"
    "  JOIN korva_acad.curso C ON C.ID_CURSO = S.ID_CURSO\n"
    " WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    " ORDER BY P.NOME, M.ANO";

// The suppliers registered as favoured in an account of the title's supplier's entity.
const char *const kFavorecidos = "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\n"
                                 "       CCE.CONTA_CORRENTE || '-' || CCE.DIGITO_CONTA \"Conta\",\n"
                                 "       CCE.CODIGO_AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", F.CGC \"CNPJ\"\n"
                                 "  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
                                 "  JOIN KORVA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
                                 "  JOIN KORVA_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
                                 " WHERE F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";

const char *const kFavorecido =
    "SELECT F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.CODIGO_AGENCIA AGENCIA,\n"
    "       CCE.DIGITO_AGENCIA, CCE.CONTA_CORRENTE CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO,\n"
    "       CCE.TIPO_PESSOA TIPO_PESSOA_FAVORECIDO\n"
    "  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
    "  JOIN KORVA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
    "  JOIN KORVA_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
    "  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
    " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";

const char *const kOrdensVenda =
    "SELECT /*PRG #7801*/ DESCRICAO \"Descrição\", ID_ORDEM_VENDA \"Nº Orden de Venda\",\n"
    "       NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\", NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\"\n"
    "  FROM KORVA_VEN.ORDEM_VENDA";

const char *const kTabelasRateio = "SELECT /*PRG #4044*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\"\n"
                                   "  FROM korva_ger.tabela_rateio";

// Without its own COMMIT: the window commits the step (see SpeedButton5Click).
const char *const kIncluiCustoTabela =
    "BEGIN korva_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:p_id_tabela_rateio, "
    ":p_sequencial_titulo_pagar); END;";

// The fifth-generation look-up with the word-search style and no order field; null when
// the user cancels.
QVariant Pesquisa5(const char *Sql, int Resultado, int CampoPadrao, int Operador, const TParams *Parametros = nullptr)
{
    return F_PesquisaGlobal5->Open(QString::fromUtf8(Sql), Resultado, CampoPadrao, Operador, pgWordSearch, QString(),
                                   Parametros);
}

// The first-generation look-up over the statement with its parameters bound as text.
QVariant Pesquisa1(const char *Sql, int Resultado, bool WordSearch,
                   const QVector<std::pair<QString, QString>> &Parametros = {})
{
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL->SetText(QString::fromUtf8(Sql));
    for (const auto &[nome, valor] : Parametros)
        q->ParamByName(nome)->SetAsString(valor);
    F_PesquisaGlobal->ResultField = Resultado;
    F_PesquisaGlobal->WordSearch = WordSearch;
    return F_PesquisaGlobal->Open();
}

} // namespace

TField *TF_Titulo_Pagar_Detalhe::CampoTitulo(const char *Nome) const
{
    return MainTable->FieldByName(QString::fromLatin1(Nome));
}

bool TF_Titulo_Pagar_Detalhe::TituloEmEdicao() const
{
    return MainTable && EmEdicao(MainTable);
}

void TF_Titulo_Pagar_Detalhe::LigaEventosCabecalho()
{
    const auto sai = [](TWinControl *C, void (TF_Titulo_Pagar_Detalhe::*H)(TObject *), TF_Titulo_Pagar_Detalhe *D) {
        C->OnExit = [D, H](TObject *s) { (D->*H)(s); };
    };
    const auto clica = [](TControl *C, void (TF_Titulo_Pagar_Detalhe::*H)(TObject *), TF_Titulo_Pagar_Detalhe *D) {
        C->OnClick = [D, H](TObject *s) { (D->*H)(s); };
    };
    // F3 in the edit clicks its button (some only while the button is enabled).
    const auto f3 = [](TWinControl *C, TSpeedButton *B, bool SoHabilitado) {
        C->OnKeyDown = [B, SoHabilitado](TObject *, WORD &Key, TShiftState) {
            if (Key == VK_F3 && (!SoHabilitado || B->Enabled()))
                B->Click();
        };
    };
    using D = TF_Titulo_Pagar_Detalhe;
    sai(DBEdit20, &D::DBEdit20Exit, this);
    sai(DBEdit13, &D::DBEdit13Exit, this);
    sai(DBEdit15, &D::DBEdit15Exit, this);
    sai(DBEdit1, &D::DBEdit1Exit, this);
    sai(DBEdit2, &D::DBEdit2Exit, this);
    sai(DBEdit18, &D::DBEdit18Exit, this);
    sai(DBEdit10, &D::DBEdit10Exit, this);
    sai(DBEdit4, &D::DBEdit4Exit, this);
    sai(edtOrdemExp, &D::edtOrdemExpExit, this);
    sai(edtFavorecido, &D::edtFavorecidoExit, this);
    sai(DBEdit7, &D::DBEdit7Exit, this);
    sai(DBEdit3, &D::DBEdit7Exit, this);
    sai(dbMultaPerc, &D::dbMultaPercExit, this);
    sai(dbMoraPerc, &D::dbMoraPercExit, this);
    sai(DBEdit12, &D::DBEdit12Exit, this);
    sai(DBEdit9, &D::DBEdit9Exit, this);
    sai(DBEdit16, &D::DBEdit16Exit, this);
    sai(AdrockDBCalcEdit4, &D::AdrockDBCalcEdit4Exit, this);
    sai(DBComboBox1, &D::DBComboBox1Exit, this);
    sai(DBEdit8, &D::DBEdit8Exit, this);
    sai(DBDateEdit4, &D::DBEdit8Exit, this);
    sai(dbEdtTaxaBoleto, &D::dbEdtTaxaBoletoExit, this);
    sai(DBDateEdit2, &D::DBDateEdit2Exit, this);
    sai(DBDateEdit3, &D::DBDateEdit3Exit, this);
    sai(RG_Origem, &D::RG_OrigemExit, this);
    RG_Origem->OnEnter = [this](TObject *s) { RG_OrigemEnter(s); };
    // The group fires its click also when it shows another record's value: that is a change
    // of the value; the click's own work is for a choice made in the shown window.
    RG_Origem->OnClick = [this](TObject *s) {
        RG_OrigemChange(s);
        if (Visible())
            RG_OrigemClick(s);
    };
    clica(b_Empresa, &D::b_EmpresaClick, this);
    clica(B_Local, &D::B_LocalClick, this);
    clica(B_Especie, &D::B_EspecieClick, this);
    clica(b_Fornecedor, &D::b_FornecedorClick, this);
    clica(b_Banco, &D::b_BancoClick, this);
    clica(b_indice, &D::b_indiceClick, this);
    clica(B_Contrato, &D::B_ContratoClick, this);
    clica(b_Matricula, &D::b_MatriculaClick, this);
    clica(btnFavorecido, &D::btnFavorecidoClick, this);
    clica(btnOrdemVenda, &D::btnOrdemVendaClick, this);
    clica(SpeedButton4, &D::SpeedButton4Click, this);
    clica(SpeedButton5, &D::SpeedButton5Click, this);
    f3(DBEdit20, b_Empresa, false);
    f3(DBEdit13, B_Local, false);
    f3(DBEdit15, B_Especie, false);
    f3(DBEdit2, b_Fornecedor, false);
    f3(DBEdit10, b_Banco, false);
    f3(DBEdit4, b_indice, false);
    f3(DBEdit18, B_Contrato, false);
    f3(dbdtDocumento, b_Matricula, true);
    f3(edtFavorecido, btnFavorecido, true);
    f3(edtOrdemExp, btnOrdemVenda, true);
    f3(Edit2, SpeedButton4, false);
}

void TF_Titulo_Pagar_Detalhe::Q_CotacaoBeforeOpen(TDataSet *)
{
    const int i = RG_Origem->ItemIndex();
    Q_Cotacao->ParamByName(QStringLiteral("ORIGEM"))->SetAsString(i >= 0 ? RG_Origem->Values.value(i) : QString());
    TParam *valor = Q_Cotacao->ParamByName(QStringLiteral("VALOR"));
    valor->SetDataType(ftFloat);
    valor->SetValue(CampoTitulo("VALOR_CAMBIO")->Value());
    TParam *hoje = Q_Cotacao->ParamByName(QStringLiteral("HOJE"));
    hoje->SetDataType(ftDateTime);
    if (CampoTitulo("DATA_EMISSAO")->IsNull())
        hoje->Clear();
    else
        hoje->SetAsDateTime(QDateTime(CampoTitulo("DATA_EMISSAO")->AsDateTime().date(), QTime(0, 0), Qt::UTC));
    TParam *indice = Q_Cotacao->ParamByName(QStringLiteral("CODIGO_INDICE"));
    indice->SetDataType(ftFloat);
    indice->SetValue(CampoTitulo("CODIGO_INDICE")->Value());
}

// ---------------------------------------------------------------- look-up buttons

bool TF_Titulo_Pagar_Detalhe::EscreveEscolha(TWinControl *Edit, const char *Coluna, const QVariant &Valor)
{
    if (Valor.isNull() || !TituloEmEdicao())
        return false;
    CampoTitulo(Coluna)->SetValue(Valor);
    Foca(Edit);
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(TObject *)
{
    Foca(DBEdit20);
    if (EscreveEscolha(DBEdit20, "CODIGO_EMPRESA", Pesquisa5(kEmpresas, 1, 2, 1)))
        DBEdit20Exit(DBEdit20);
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick(TObject *)
{
    Foca(DBEdit13);
    if (EscreveEscolha(DBEdit13, "CODIGO_EMPRESA_LOCAL", Pesquisa5(kEmpresas, 1, 2, 1)))
        DBEdit13Exit(DBEdit13);
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(TObject *)
{
    Foca(DBEdit15);
    if (EscreveEscolha(DBEdit15, "CODIGO_ESPECIE",
                       Pesquisa1(kEspecies, 2, false, {{QStringLiteral("USUARIO"), UsuarioEspecie()}})))
        DBEdit15Exit(DBEdit15);
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(TObject *)
{
    Foca(DBEdit2);
    if (EscreveEscolha(DBEdit2, "CODIGO_FORNECEDOR", Pesquisa5(kFornecedores, 2, 1, 1)))
        DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick(TObject *)
{
    Foca(DBEdit10);
    if (EscreveEscolha(DBEdit10, "CODIGO_BANCO", Pesquisa1(kBancos, 2, true)))
        DBEdit10Exit(DBEdit10);
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(TObject *)
{
    Foca(DBEdit4);
    if (EscreveEscolha(DBEdit4, "CODIGO_INDICE", Pesquisa1(kIndices, 2, false)))
        DBEdit4Exit(DBEdit4);
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick(TObject *)
{
    Foca(DBEdit18);
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("p_fornecedor"))->SetValue(CampoTitulo("CODIGO_FORNECEDOR")->Value());
    EscreveEscolha(DBEdit18, "ID_CONTRATO", Pesquisa5(kContratos, 2, 1, 1, &p));
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(TObject *)
{
    Foca(dbdtDocumento);
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("CODIGO_EMPRESA"))->SetValue(CampoTitulo("CODIGO_EMPRESA")->Value());
    const QVariant m = Pesquisa5(kMatriculas, 1, 1, 1, &p);
    EscreveEscolha(dbdtDocumento, "DOCUMENTO", m.isNull() ? m : QVariant(m.toString()));
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(TObject *)
{
    const QVariant fornecedor = CampoTitulo("CODIGO_FORNECEDOR")->Value();
    if (fornecedor.isNull() || fornecedor.toString().trimmed().isEmpty())
        Recusa(QStringLiteral("Informe o Fornecedor!"), mtError);
    Foca(edtFavorecido);
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(fornecedor);
    if (EscreveEscolha(edtFavorecido, "CODIGO_FAVORECIDO", Pesquisa5(kFavorecidos, 1, 2, 3, &p)))
        edtFavorecidoExit(edtFavorecido);
}

void TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick(TObject *)
{
    Foca(edtOrdemExp);
    const QVariant ordem = Pesquisa5(kOrdensVenda, 2, 1, 1);
    if (ordem.isNull())
        return;
    if (TituloEmEdicao())
        edtOrdemExp->SetText(ordem.toString());
    edtOrdemExpExit(edtOrdemExp);
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(TObject *)
{
    Foca(Edit2);
    const QVariant tabela = Pesquisa5(kTabelasRateio, 1, 2, 1);
    if (tabela.isNull())
        return;
    Edit2->SetText(tabela.toString());
    // The question of the OK button names the chosen table.
    Label44->SetCaption(DescricaoTabelaRateio(tabela.toString()));
}

// ---------------------------------------------------------------- code fields

int TF_Titulo_Pagar_Detalhe::CodigoEmpresaDigitado(TDBEdit *Edit)
{
    bool ok = false;
    const QString texto = Edit->Text().trimmed();
    const int codigo = texto.toInt(&ok);
    if (!ok) {
        Foca(Edit);
        throw Exception(QStringLiteral("'%1' não é um código de empresa válido!").arg(texto));
    }
    return codigo;
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(TObject *)
{
    if (DBEdit20->Text().trimmed().isEmpty() || !TituloEmEdicao())
        return;
    const int codigo = CodigoEmpresaDigitado(DBEdit20);
    ValidaEmpresaPermitida(codigo, DBEdit20);
    LocalCobrancaUsuario();
    CampoTitulo("RAZAO_SOCIAL_EMPRESA")
        ->SetAsString(VarToStr(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                          QStringLiteral("CODIGO_EMPRESA"), QString(), codigo)));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(TObject *)
{
    if (DBEdit13->Text().trimmed().isEmpty() || !TituloEmEdicao())
        return;
    const int codigo = CodigoEmpresaDigitado(DBEdit13);
    ValidaEmpresaPermitida(codigo, DBEdit13);
    CampoTitulo("RAZAO_SOCIAL_LOCAL")
        ->SetAsString(VarToStr(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                          QStringLiteral("CODIGO_EMPRESA"), QString(), codigo)));
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(TObject *)
{
    // A title only shown keeps its stored species; nothing is checked or cleared.
    if (!TituloEmEdicao())
        return;
    const QString codigo = DBEdit15->Text().trimmed();
    QString descricao;
    if (!codigo.isEmpty())
        descricao = VarToStr(
            PrimeiraLinha(QString::fromUtf8(kDescricaoEspecie),
                          {{QStringLiteral("CODIGO_ESPECIE"), codigo}, {QStringLiteral("USUARIO"), UsuarioEspecie()}})
                .value(0));
    if (descricao.isEmpty()) {
        MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                   mtInformation, mbOK);
        CampoTitulo("CODIGO_ESPECIE")->Clear();
        CampoTitulo("DESCRICAO_ESPECIE_TITULO")->Clear();
        DBEdit15->SetText(QString());
        Abort();
    }
    CampoTitulo("DESCRICAO_ESPECIE_TITULO")->SetAsString(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(TObject *)
{
    if (DBEdit2->Text().trimmed().isEmpty() || !TituloEmEdicao())
        return;
    const QVector<QVariant> f =
        PrimeiraLinha(QString::fromUtf8(kFornecedor),
                      {{QStringLiteral("CODIGO_FORNECEDOR"), CampoTitulo("CODIGO_FORNECEDOR")->AsFloat()}});
    if (f.isEmpty()) {
        CampoTitulo("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    CampoTitulo("RAZAO_SOCIAL_FORNECEDOR")->SetValue(f[1]);
    CampoTitulo("CGC_FORNECEDOR")->SetValue(f[2]);
    CampoTitulo("TIPO_PESSOA_FORNECEDOR")->SetValue(f[4]);
    if (!f[5].isNull() && EntidadeAtiva(f[5].toDouble()) == 0)
        Recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
               mtError);
    if (f[3].toString() == u"B") {
        MessageBox(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
                   QStringLiteral("Fornecedor bloqueado"), MB_OK | MB_ICONWARNING);
        Foca(DBEdit2);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(TObject *)
{
    if (DBEdit10->Text().trimmed().isEmpty() || !TituloEmEdicao())
        return;
    CampoTitulo("NOME_BANCO")
        ->SetAsString(
            VarToStr(BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                QStringLiteral("CODIGO_BANCO"), QString(), CampoTitulo("CODIGO_BANCO")->Value())));
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(TObject *)
{
    TField *indice = CampoTitulo("CODIGO_INDICE");
    const bool edita = TituloEmEdicao();
    if (edita) {
        if (!DBEdit4->Text().trimmed().isEmpty()) {
            CampoTitulo("DESCRICAO_INDICE")
                ->SetAsString(VarToStr(BuscaValor(QStringLiteral("KORVA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                                  QStringLiteral("CODIGO_INDICE"), QString(), indice->Value())));
        } else {
            MessageDlg(QStringLiteral("Moeda Inválida"), mtWarning, mbOK);
            Foca(DBEdit4);
        }
        const QString formato = CampoTitulo("VALOR")->DisplayFormat();
        for (const char *c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            CampoTitulo(c)->SetDisplayFormat(formato);
    }
    const QString nacional = VarToStr(ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
    const QString estrangeira1 = VarToStr(ValorConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")));
    const QString codigo = indice->IsNull() ? QString() : QString::number(indice->AsFloat());
    const bool cotacao = !indice->IsNull() && codigo != nacional && codigo != estrangeira1;
    if (cotacao && edita) {
        const QDate hoje = DataHoraServidor().date();
        const QVector<QVariant> v = PrimeiraLinha(
            QStringLiteral(
                "SELECT /*PRG #4044*/ TO_CHAR(KORVA_FIN.VALOR_INDICE(:INDICE, :DATA), 'FM9990D000') FROM DUAL"),
            {{QStringLiteral("INDICE"), indice->AsFloat()},
             {QStringLiteral("DATA"), QDateTime(hoje, QTime(0, 0), Qt::UTC)}});
        CampoTitulo("COTACAO_DIA")
            ->SetAsString(hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + VarToStr(v.value(0)));
    }
    Label45->SetVisible(cotacao);
    DBText28->SetVisible(cotacao);
    AjustaCambio();
    const bool estrangeira = codigo != nacional;
    MostraPaineisMoeda(estrangeira);
    if (estrangeira)
        lbMoedaEstrangeira->SetCaption(CifraMoeda(indice->AsFloat()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(TObject *)
{
    if (CampoTitulo("ORIGEM")->AsString() != u"T" || DBEdit18->Text().trimmed().isEmpty())
        return;
    const QVector<QVariant> c =
        PrimeiraLinha(QString::fromUtf8(kContrato),
                      {{QStringLiteral("p_id_contrato"), CampoTitulo("ID_CONTRATO")->Value()},
                       {QStringLiteral("p_fornecedor"), CampoTitulo("CODIGO_FORNECEDOR")->Value()}});
    if (c.isEmpty()) {
        MessageDlg(QStringLiteral("Este contrato não pertence a este fornecedor !"), mtWarning, mbOK);
        Foca(DBEdit18);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit(TObject *)
{
    const QVector<QVariant> o =
        PrimeiraLinha(QStringLiteral("SELECT /*PRG #7801*/ DESCRICAO FROM KORVA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = "
                                     ":ID_ORDEM_VENDA"),
                      {{QStringLiteral("ID_ORDEM_VENDA"), edtOrdemExp->Text().trimmed()}});
    lblOrdemVenda->SetCaption(VarToStr(o.value(0)));
}

QString NumeroTituloSemAcentos(const QString &Numero)
{
    static const QString pontos = QStringLiteral("$^`~ª´º@");
    static const std::pair<QString, QChar> letras[] = {
        {QStringLiteral("ÀÁÂÃÄ"), QLatin1Char('A')}, {QStringLiteral("àáâãä"), QLatin1Char('a')},
        {QStringLiteral("ÈÉÊË"), QLatin1Char('E')},  {QStringLiteral("èéêë"), QLatin1Char('e')},
        {QStringLiteral("ÌÍÎÏ"), QLatin1Char('I')},  {QStringLiteral("ìíîï"), QLatin1Char('i')},
        {QStringLiteral("ÒÓÔÕÖ"), QLatin1Char('O')}, {QStringLiteral("òóôõö"), QLatin1Char('o')},
        {QStringLiteral("ÙÚÛÜ"), QLatin1Char('U')},  {QStringLiteral("ùúûü"), QLatin1Char('u')},
    };
    QString r = Numero;
    for (QChar &c : r) {
        if (pontos.contains(c)) {
            c = QLatin1Char('.');
            continue;
        }
        for (const auto &[de, para] : letras)
            if (de.contains(c))
                c = para;
    }
    return r;
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(TObject *)
{
    // A title only shown is never written.
    if (!TituloEmEdicao())
        return;
    TField *numero = CampoTitulo("NUMERO_TITULO");
    const QString limpo = NumeroTituloSemAcentos(DBEdit1->Text());
    if (limpo != numero->AsString())
        numero->SetAsString(limpo);
}

// ---------------------------------------------------------------- money fields

double TF_Titulo_Pagar_Detalhe::ValorCampo(const char *Coluna) const
{
    return CampoTitulo(Coluna)->AsFloat();
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(TObject *)
{
    if (TituloEmEdicao() && ValorCampo("JUROS_MULTA") > 0)
        CampoTitulo("MULTA")->SetAsFloat(ValorCampo("JUROS_MULTA") * ValorCampo("VALOR") / 100);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(TObject *)
{
    if (!TituloEmEdicao())
        return;
    if (ValorCampo("JUROS_MORA") > 0)
        CampoTitulo("MORA_DIARIA")->SetAsFloat(ValorCampo("JUROS_MORA") * ValorCampo("VALOR") / 100);
    if (ValorCampo("MORA_DIARIA") != 0 && ValorCampo("VALOR_JUROS") != 0)
        CampoTitulo("VALOR_JUROS")->SetAsFloat(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(TObject *)
{
    if (!TituloEmEdicao())
        return;
    if (ValorCampo("VALOR_JUROS") != 0 && ValorCampo("MORA_DIARIA") != 0) {
        CampoTitulo("MORA_DIARIA")->SetAsFloat(0);
        CampoTitulo("JUROS_MORA")->SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(TObject *)
{
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(TObject *)
{
    if (!TituloEmEdicao())
        return;
    if (ValorCampo("DESCONTO_DIARIO") > 0 && ValorCampo("DESCONTO") > 0) {
        CampoTitulo("DESCONTO")->SetAsFloat(0);
        CampoTitulo("DATA_DESCONTO")->Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DescontoSaiu(bool MexeNoTipo)
{
    if (ValorCampo("DESCONTO") != 0) {
        DBDateEdit4->SetEnabled(true);
        if (MexeNoTipo) {
            DBComboBox1->SetEnabled(true);
            DBComboBox1->SetColor(clWindow);
            Foca(DBComboBox1);
        } else {
            Foca(DBDateEdit4);
        }
        if (ValorCampo("DESCONTO_DIARIO") != 0)
            CampoTitulo("DESCONTO_DIARIO")->SetAsFloat(0);
    } else {
        CampoTitulo("DATA_DESCONTO")->Clear();
        DBDateEdit4->SetEnabled(false);
        if (MexeNoTipo) {
            DBComboBox1->SetEnabled(false);
            DBComboBox1->SetColor(clMenu);
        }
        Foca(DBEdit16);
    }
}

void TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit(TObject *)
{
    if (!TituloEmEdicao())
        return;
    DescontoSaiu(true);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(TObject *)
{
    if (!TituloEmEdicao())
        return;
    DescontoSaiu(false);
    Calcula_Valor_Liquido();
}

// The discount limit date may not fall after the due date; an empty one passes.
void TF_Titulo_Pagar_Detalhe::ConfereDataDesconto()
{
    TField *limite = CampoTitulo("DATA_DESCONTO");
    TField *vencimento = CampoTitulo("DATA_VENCIMENTO");
    if (limite->IsNull() || vencimento->IsNull() || vencimento->AsDateTime().date() >= limite->AsDateTime().date())
        return;
    MessageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do "
                              "Título!"),
               mtInformation, mbOK);
    if (TituloEmEdicao())
        limite->Clear();
    Foca(DBDateEdit4);
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(TObject *)
{
    ConfereDataDesconto();
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(TObject *)
{
    if (TituloEmEdicao() && ValorCampo("TAXA_BOLETO") != 0)
        Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(TObject *)
{
    GeraCustoTituloPagar();
    dbMultaPercExit(dbMultaPerc);
    dbMoraPercExit(dbMoraPerc);
    if (MainTable->State() != dsInsert)
        return;
    Q_Cotacao->Close();
    Q_Cotacao->Open();
    const double valor = ValorCampo("VALOR");
    const double q = ValorIndice(ValorCampo("CODIGO_INDICE"));
    if (ValorCampo("CODIGO_INDICE") != 1) {
        CampoTitulo("VALOR_TOTAL")->SetAsFloat(valor);
        CampoTitulo("VALOR_TITULO")->SetAsFloat(valor * q);
    } else {
        CampoTitulo("VALOR_TOTAL")->SetAsFloat(valor * q);
        CampoTitulo("VALOR_TITULO")->SetAsFloat(valor);
    }
    CampoTitulo("VALOR_ATUALIZADO")->SetAsFloat(valor * q);
    CampoTitulo("VALOR_ABERTO")->SetAsFloat(valor);
    CampoTitulo("VALOR_CAMBIO")->SetValue(Q_Cotacao->FieldByName(QStringLiteral("VALOR_CAMBIO"))->Value());
    CampoTitulo("COTACAO_HOJE")->SetValue(Q_Cotacao->FieldByName(QStringLiteral("COTACAO_HOJE"))->Value());
}

// ---------------------------------------------------------------- due dates

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(TObject *)
{
    TField *original = CampoTitulo("DATA_VENCIMENTO_ORIGINAL");
    TField *vencimento = CampoTitulo("DATA_VENCIMENTO");
    if (TituloEmEdicao() && DBDateEdit3->CanFocus() && vencimento->IsNull() && !original->IsNull())
        vencimento->SetValue(original->Value());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(TObject *)
{
    if (CampoTitulo("DATA_VENCIMENTO")->IsNull()) {
        MessageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "), mtInformation, mbOK);
        Foca(DBDateEdit3);
        Abort();
    }
    ConfereDataDesconto();
}

// ---------------------------------------------------------------- origin

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(TObject *)
{
    oldOrigem = RG_Origem->ItemIndex();
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(TObject *)
{
    if (!MainTable || !MainTable->Active())
        return;
    const QString v = CampoTitulo("ORIGEM")->AsString();
    const bool nota = v == u"M" || v == u"T" || v == u"A";
    Label32->SetVisible(nota);
    TabSheet6->SetTabVisible(nota);
    const bool contrato = v == u"T" && CampoTitulo("CONTRATO_CAMBIO")->AsFloat() == 0;
    for (TControl *c :
         {static_cast<TControl *>(Label40), static_cast<TControl *>(DBEdit18), static_cast<TControl *>(B_Contrato)})
        c->SetVisible(contrato);
    const bool documento = v == u"C";
    if (documento) {
        lblDocumento->SetBounds(B_Contrato->Left() + B_Contrato->Width() + 8, lblDocumento->Top(),
                                lblDocumento->Width(), lblDocumento->Height());
        dbdtDocumento->SetBounds(lblDocumento->Left() + lblDocumento->Width() + 4, dbdtDocumento->Top(),
                                 dbdtDocumento->Width(), dbdtDocumento->Height());
        b_Matricula->SetBounds(dbdtDocumento->Left() + dbdtDocumento->Width() + 4, b_Matricula->Top(),
                               b_Matricula->Width(), b_Matricula->Height());
    }
    for (TControl *c : {static_cast<TControl *>(lblDocumento), static_cast<TControl *>(dbdtDocumento),
                        static_cast<TControl *>(b_Matricula)})
        c->SetVisible(documento);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(TObject *)
{
    if (FRestaurandoOrigem || !MainTable)
        return;
    const int i = RG_Origem->ItemIndex();
    const bool edita = TituloEmEdicao();
    switch (i) {
    case 0:
        TabSheet6->SetTabVisible(true);
        DBEdit20->SetEnabled(false);
        if (edita && CampoTitulo("ORIGEM")->AsString() != u"M")
            CampoTitulo("ORIGEM")->SetAsString(QStringLiteral("M"));
        break;
    case 1:
    case 2:
        TabSheet6->SetTabVisible(true);
        DBEdit20->SetEnabled(false);
        break;
    default:
        TabSheet6->SetTabVisible(false);
        DBEdit20->SetEnabled(true);
        break;
    }
    if (MainTable->State() == dsEdit) {
        const bool replicacao = ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
        DBEdit20->SetEnabled(!replicacao);
        b_Empresa->SetEnabled(!replicacao);
        DBEdit20->SetReadOnly(replicacao);
    }
    DBEdit2->SetColor(DBEdit2->Enabled() ? clWindow : clBtnFace);
    DBEdit20->SetColor(DBEdit20->Enabled() ? clWindow : clBtnFace);
    LocalCobrancaUsuario();
    if (i <= 2 || !edita || !Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?"), mtWarning,
                   mbYesNo) == mrYes) {
        // The link goes with the title's save: the row writes no note, the save deletes the
        // note's due dates; cancelling the title leaves both as stored.
        CampoTitulo("SEQUENCIAL_NOTA_ENTRADA")->Clear();
        FNotasADesvincular = true;
        Q_NotaEntrada->Close();
        return;
    }
    FRestaurandoOrigem = true;
    try {
        RG_Origem->SetItemIndex(oldOrigem);
    } catch (...) {
        FRestaurandoOrigem = false;
        throw;
    }
    FRestaurandoOrigem = false;
    RG_Origem->update();
    Foca(RG_Origem);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(TObject *)
{
    if (CampoTitulo("ORIGEM")->AsString() == u"T" && CampoTitulo("CONTRATO_CAMBIO")->AsFloat() == 0)
        Foca(DBEdit18);
}

void TF_Titulo_Pagar_Detalhe::DesvinculaNotasPendentes()
{
    if (!FNotasADesvincular || !MainTable)
        return;
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(CampoTitulo("SEQUENCIAL_TITULO_PAGAR")->Value());
    TDatabase *db = MainTable->Database();
    db->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE "
                               "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
                &p);
    db->Execute(QStringLiteral("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = "
                               ":SEQUENCIAL_TITULO_PAGAR"),
                &p);
}

// ---------------------------------------------------------------- favoured party

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(TObject *)
{
    if (CampoTitulo("CODIGO_FAVORECIDO")->AsFloat() == 0)
        return;
    const bool edita = TituloEmEdicao();
    const QVector<QVariant> f =
        PrimeiraLinha(QString::fromUtf8(kFavorecido),
                      {{QStringLiteral("CODIGO_FAVORECIDO"), CampoTitulo("CODIGO_FAVORECIDO")->AsFloat()},
                       {QStringLiteral("CODIGO_FORNECEDOR"), CampoTitulo("CODIGO_FORNECEDOR")->Value()}});
    if (f.isEmpty()) {
        if (edita)
            for (const char *c :
                 {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "CODIGO_BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
                CampoTitulo(c)->Clear();
        Recusa(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), mtWarning);
    }
    const QString tipo = VarToStr(f[10]);
    // A title only shown keeps its stored favoured party.
    if (edita) {
        const auto par = [](const QVariant &a, const QVariant &b) {
            return VarToStr(a) + QLatin1Char('-') + VarToStr(b);
        };
        CampoTitulo("RAZAO_FAVORECIDO")->SetValue(f[1]);
        CampoTitulo("CGC_FAVORECIDO")->SetValue(f[2]);
        // The list names the bank and its name CODIGO_BANCO_FAV.
        CampoTitulo("CODIGO_BANCO_FAV")->SetAsString(par(f[4], f[9]));
        CampoTitulo("CODIGO_AGENCIA_FAV")->SetAsString(par(f[5], f[6]));
        CampoTitulo("CONTA_CORRENTE_FAV")->SetAsString(par(f[7], f[8]));
        CampoTitulo("CODIGO_BANCO_FAVORECIDO_CCE")->SetValue(f[4]);
        CampoTitulo("TIPO_PESSOA_FAVORECIDO_CCE")->SetAsString(tipo);
        CampoTitulo("AGENCIA_FAVORECIDO_CCE")->SetValue(f[5]);
        CampoTitulo("DIGITO_AGENCIA_CCE")->SetValue(f[6]);
        CampoTitulo("CONTA_FAVORECIDO_CCE")->SetValue(f[7]);
        CampoTitulo("DIGITO_CONTA_FAVORECIDO_CCE")->SetValue(f[8]);
    }
    MostraDocumentoFavorecido(tipo);
}

void TF_Titulo_Pagar_Detalhe::MostraDocumentoFavorecido(const QString &TipoPessoa)
{
    lblCNPJ->SetCaption(TipoPessoa == u"J" ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    Q_Aux->Close();
    Q_Aux->ParamByName(QStringLiteral("TIPO_ENTIDADE"))->SetAsString(TipoPessoa);
    Q_Aux->Open();
    // The mask only shows the stored document: the field keeps its digits.
    txtCNPJ->SetEditMask(Q_Aux->FieldByName(QStringLiteral("MASCARA"))->AsString());
}

// ---------------------------------------------------------------- cost-distribution table

QString TF_Titulo_Pagar_Detalhe::DescricaoTabelaRateio(const QString &Tabela) const
{
    bool ok = false;
    const qlonglong numero = Tabela.trimmed().toLongLong(&ok);
    if (!ok)
        return QString();
    return VarToStr(PrimeiraLinha(QStringLiteral("SELECT /*PRG #4044*/ DESCRICAO FROM korva_ger.tabela_rateio WHERE "
                                                 "ID_TABELA_RATEIO = :ID_TABELA_RATEIO"),
                                  {{QStringLiteral("ID_TABELA_RATEIO"), double(numero)}})
                        .value(0));
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(TObject *)
{
    TField *valor = CampoTitulo("VALOR");
    const bool salva = MainTable->State() == dsInsert || valor->Value() != valor->OldValue() ||
        (MainTable->State() == dsEdit && CampoTitulo("DATA_BAIXA")->IsNull());
    if (salva) {
        Grava();
        MainTable->Edit();
    }
    const QString texto = Edit2->Text().trimmed();
    if (texto.isEmpty())
        return;
    bool ok = false;
    const qlonglong tabela = texto.toLongLong(&ok);
    const QString nome = ok ? DescricaoTabelaRateio(texto) : QString();
    if (nome.isEmpty())
        Recusa(QStringLiteral("Tabela de rateio %1 não encontrada!").arg(texto), mtWarning);
    Label44->SetCaption(nome);
    if (MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + nome +
                       QStringLiteral("?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // The title was stored just before: what this commit ends is the step's own cost lines.
    TDatabase *db = MainTable->Database();
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("p_id_tabela_rateio"))->SetValue(double(tabela));
    p.CreateParam(ftFloat, QStringLiteral("p_sequencial_titulo_pagar"))
        ->SetValue(CampoTitulo("SEQUENCIAL_TITULO_PAGAR")->Value());
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        db->Execute(QString::fromUtf8(kIncluiCustoTabela), &p);
        db->Commit();
    } catch (...) {
        try {
            db->Rollback();
        } catch (...) {}
        throw;
    }
    AbreComChave(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
}
