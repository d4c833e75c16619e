// The detail window's header: company, species, number, supplier, site, contract or
// enrolment and the origin; their look-ups and F3, their checks and descriptions. A title
// only shown is never written here: the handlers read and refuse, but write only while it
// is edited or inserted.
#include "payables/u_titulo_pagar_detalhe.h"

#include "core/u_biblioteca.h"
#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar_detalhe_pesquisa.h"
#include "platform/data/dbtables.h"
#include "platform/data/tdatabase.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"

#include <QFont>
#include <QGridLayout>

namespace {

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

} // namespace

namespace {
// A name the schema allows up to 60 characters (40 for a kind's description) shows whole
// on two lines where one does not hold it, in the height of its row: centred on the
// row's captions, a short name reads as a one-line text.
TDBText *EmDuasLinhas(TDBText *Texto)
{
    Texto->setWordWrap(true);
    Texto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect r = Texto->geometry();
    Texto->SetBounds(r.x(), r.y() - 2, r.width(), 26);
    return Texto;
}
} // namespace

void TCabecalhoDetalhe::Monta()
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TDataSource *ds = j->DS_TituloPagar;
    Panel1 = CriaControle<TPanel>(j, j, "Panel1");
    Panel1->SetBounds(0, 40, 1008, 124);
    TFileira h{j, Panel1};
    h.Rotulo(QStringLiteral("Chave"), 40);
    DBText1 = Liga(h.Poe<TDBText>("DBText1", 68), ds, "SEQUENCIAL_TITULO_PAGAR");
    h.Rotulo(QStringLiteral("Empresa"), 50);
    DBEdit20 = Liga(h.Poe<TDBEdit>("DBEdit20", 40), ds, "CODIGO_EMPRESA");
    b_Empresa = h.Botao("b_Empresa");
    // The names have room for a company's whole name ("... Ltda" included) on two lines
    // and stand apart from the next caption.
    DBText2 = EmDuasLinhas(Liga(h.Poe<TDBText>("DBText2", 225), ds, "RAZAO_SOCIAL_EMPRESA"));
    h.x += 4;
    h.Rotulo(QStringLiteral("Espécie"), 45);
    DBEdit15 = Liga(h.Poe<TDBEdit>("DBEdit15", 47), ds, "CODIGO_ESPECIE");
    B_Especie = h.Botao("B_Especie");
    DBText3 = EmDuasLinhas(Liga(h.Poe<TDBText>("DBText3", 185), ds, "DESCRICAO_ESPECIE_TITULO"));
    h.Rotulo(QStringLiteral("Número"), 45);
    // Room for the twenty characters a title's number may have.
    DBEdit1 = Liga(h.Poe<TDBEdit>("DBEdit1", 146), ds, "NUMERO_TITULO");
    h.Quebra();
    h.Rotulo(QStringLiteral("Fornecedor"), 60);
    DBEdit2 = Liga(h.Poe<TDBEdit>("DBEdit2", 70), ds, "CODIGO_FORNECEDOR");
    b_Fornecedor = h.Botao("b_Fornecedor");
    DBText4 = EmDuasLinhas(Liga(h.Poe<TDBText>("DBText4", 240), ds, "RAZAO_SOCIAL_FORNECEDOR"));
    h.Rotulo(QStringLiteral("CNPJ"), 35);
    DBText25 = Liga(h.Poe<TDBText>("DBText25", 120), ds, "CGC_FORNECEDOR");
    h.Rotulo(QStringLiteral("Local"), 35);
    DBEdit13 = Liga(h.Poe<TDBEdit>("DBEdit13", 40), ds, "CODIGO_EMPRESA_LOCAL");
    B_Local = h.Botao("B_Local");
    DBText16 = EmDuasLinhas(Liga(h.Poe<TDBText>("DBText16", 300), ds, "RAZAO_SOCIAL_LOCAL"));
    h.Quebra();
    Label40 = h.Rotulo(QStringLiteral("Contrato"), 50, "Label40");
    DBEdit18 = Liga(h.Poe<TDBEdit>("DBEdit18", 70), ds, "ID_CONTRATO");
    B_Contrato = h.Botao("B_Contrato");
    for (TControl *c :
         {static_cast<TControl *>(Label40), static_cast<TControl *>(DBEdit18), static_cast<TControl *>(B_Contrato)})
        c->SetVisible(false);
    lblDocumento = h.Rotulo(QStringLiteral("Documento"), 60, "lblDocumento");
    // A registration number of thirty characters.
    dbdtDocumento = Liga(h.Poe<TDBEdit>("dbdtDocumento", 212), ds, "DOCUMENTO");
    b_Matricula = h.Botao("b_Matricula");
    for (TControl *c : {static_cast<TControl *>(lblDocumento), static_cast<TControl *>(dbdtDocumento),
                        static_cast<TControl *>(b_Matricula)})
        c->SetVisible(false);
    Label32 = h.Rotulo(QStringLiteral("Emissão"), 50, "Label32");
    // The day's rate on a row of its own, left of the origin group: the registration
    // number takes the row above.
    h.Quebra();
    Label46 = h.Rotulo(QStringLiteral("Cotação Dia"), 70, "Label46");
    DBText32 = Liga(h.Poe<TDBText>("DBText32", 140), ds, "COTACAO_DIA");
    RG_Origem = CriaControle<TDBRadioGroup>(j, Panel1, "RG_Origem");
    RG_Origem->SetCaption(QStringLiteral("Origem"));
    // Under the site's name, which may take two lines, right of the contract's, the
    // registration's and the emission's row, and inside the panel's border: two rows of
    // four items, each caption whole in the window's own font.
    RG_Origem->SetBounds(524, 60, 476, 60);
    RG_Origem->Columns = 4;
    if (auto *grade = qobject_cast<QGridLayout *>(RG_Origem->layout())) {
        grade->setContentsMargins(4, 0, 2, 0);
        grade->setVerticalSpacing(0);
        grade->setHorizontalSpacing(2);
    }
    Liga(RG_Origem, ds, "ORIGEM");
    DBEdit20->OnExit = [this](TObject *s) { DBEdit20Exit(s); };
    DBEdit13->OnExit = [this](TObject *s) { DBEdit13Exit(s); };
    DBEdit15->OnExit = [this](TObject *s) { DBEdit15Exit(s); };
    DBEdit1->OnExit = [this](TObject *s) { DBEdit1Exit(s); };
    DBEdit2->OnExit = [this](TObject *s) { DBEdit2Exit(s); };
    DBEdit18->OnExit = [this](TObject *s) { DBEdit18Exit(s); };
    RG_Origem->OnExit = [this](TObject *s) { RG_OrigemExit(s); };
    RG_Origem->OnEnter = [this](TObject *s) { RG_OrigemEnter(s); };
    // The group fires its click also when it shows another record's value: that is a change
    // of the value; the click's own work is for a choice made in the shown window.
    RG_Origem->OnClick = [this](TObject *s) {
        RG_OrigemChange(s);
        if (Janela().Visible())
            RG_OrigemClick(s);
    };
    b_Empresa->OnClick = [this](TObject *s) { b_EmpresaClick(s); };
    B_Local->OnClick = [this](TObject *s) { B_LocalClick(s); };
    B_Especie->OnClick = [this](TObject *s) { B_EspecieClick(s); };
    b_Fornecedor->OnClick = [this](TObject *s) { b_FornecedorClick(s); };
    B_Contrato->OnClick = [this](TObject *s) { B_ContratoClick(s); };
    b_Matricula->OnClick = [this](TObject *s) { b_MatriculaClick(s); };
    // F3 in an edit clicks its button (the enrolment's only while the button is enabled).
    F3Pesquisa(DBEdit20, b_Empresa);
    F3Pesquisa(DBEdit13, B_Local);
    F3Pesquisa(DBEdit15, B_Especie);
    F3Pesquisa(DBEdit2, b_Fornecedor);
    F3Pesquisa(DBEdit18, B_Contrato);
    F3Pesquisa(dbdtDocumento, b_Matricula, true);
}

void TCabecalhoDetalhe::MontaOrigens()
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

int TCabecalhoDetalhe::IndiceOrigem(const QString &Caption) const
{
    return int(RG_Origem->Items().indexOf(Caption));
}

int TCabecalhoDetalhe::IndiceValorOrigem(const QString &Valor) const
{
    return int(RG_Origem->Values.indexOf(Valor));
}

void TCabecalhoDetalhe::b_EmpresaClick(TObject *)
{
    Foca(DBEdit20);
    if (Janela().EscreveEscolha(DBEdit20, "CODIGO_EMPRESA", Pesquisa5(kEmpresas, 1, 2, 1)))
        DBEdit20Exit(DBEdit20);
}

void TCabecalhoDetalhe::B_LocalClick(TObject *)
{
    Foca(DBEdit13);
    if (Janela().EscreveEscolha(DBEdit13, "CODIGO_EMPRESA_LOCAL", Pesquisa5(kEmpresas, 1, 2, 1)))
        DBEdit13Exit(DBEdit13);
}

void TCabecalhoDetalhe::B_EspecieClick(TObject *)
{
    Foca(DBEdit15);
    if (Janela().EscreveEscolha(DBEdit15, "CODIGO_ESPECIE",
                                Pesquisa1(kEspecies, 2, false, {{QStringLiteral("USUARIO"), UsuarioEspecie()}})))
        DBEdit15Exit(DBEdit15);
}

void TCabecalhoDetalhe::b_FornecedorClick(TObject *)
{
    Foca(DBEdit2);
    if (Janela().EscreveEscolha(DBEdit2, "CODIGO_FORNECEDOR", Pesquisa5(kFornecedores, 2, 1, 1)))
        DBEdit2Exit(DBEdit2);
}

void TCabecalhoDetalhe::B_ContratoClick(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    Foca(DBEdit18);
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("p_fornecedor"))->SetValue(j->CampoTitulo("CODIGO_FORNECEDOR")->Value());
    j->EscreveEscolha(DBEdit18, "ID_CONTRATO", Pesquisa5(kContratos, 2, 1, 1, &p));
}

void TCabecalhoDetalhe::b_MatriculaClick(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    Foca(dbdtDocumento);
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("CODIGO_EMPRESA"))->SetValue(j->CampoTitulo("CODIGO_EMPRESA")->Value());
    const QVariant m = Pesquisa5(kMatriculas, 1, 1, 1, &p);
    j->EscreveEscolha(dbdtDocumento, "DOCUMENTO", m.isNull() ? m : QVariant(m.toString()));
}

int TCabecalhoDetalhe::CodigoEmpresaDigitado(TDBEdit *Edit)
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

void TCabecalhoDetalhe::DBEdit20Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (DBEdit20->Text().trimmed().isEmpty() || !j->TituloEmEdicao())
        return;
    const int codigo = CodigoEmpresaDigitado(DBEdit20);
    j->ValidaEmpresaPermitida(codigo, DBEdit20);
    j->LocalCobrancaUsuario();
    j->CampoTitulo("RAZAO_SOCIAL_EMPRESA")
        ->SetAsString(VarToStr(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                          QStringLiteral("CODIGO_EMPRESA"), QString(), codigo)));
}

void TCabecalhoDetalhe::DBEdit13Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (DBEdit13->Text().trimmed().isEmpty() || !j->TituloEmEdicao())
        return;
    const int codigo = CodigoEmpresaDigitado(DBEdit13);
    j->ValidaEmpresaPermitida(codigo, DBEdit13);
    j->CampoTitulo("RAZAO_SOCIAL_LOCAL")
        ->SetAsString(VarToStr(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                          QStringLiteral("CODIGO_EMPRESA"), QString(), codigo)));
}

void TCabecalhoDetalhe::DBEdit15Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    // A title only shown keeps its stored species; nothing is checked or cleared.
    if (!j->TituloEmEdicao())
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
        j->CampoTitulo("CODIGO_ESPECIE")->Clear();
        j->CampoTitulo("DESCRICAO_ESPECIE_TITULO")->Clear();
        DBEdit15->SetText(QString());
        Abort();
    }
    j->CampoTitulo("DESCRICAO_ESPECIE_TITULO")->SetAsString(descricao);
}

void TCabecalhoDetalhe::DBEdit2Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (DBEdit2->Text().trimmed().isEmpty() || !j->TituloEmEdicao())
        return;
    const QVector<QVariant> f =
        PrimeiraLinha(QString::fromUtf8(kFornecedor),
                      {{QStringLiteral("CODIGO_FORNECEDOR"), j->CampoTitulo("CODIGO_FORNECEDOR")->AsFloat()}});
    if (f.isEmpty()) {
        j->CampoTitulo("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    j->CampoTitulo("RAZAO_SOCIAL_FORNECEDOR")->SetValue(f[1]);
    j->CampoTitulo("CGC_FORNECEDOR")->SetValue(f[2]);
    j->CampoTitulo("TIPO_PESSOA_FORNECEDOR")->SetValue(f[4]);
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

void TCabecalhoDetalhe::DBEdit18Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (j->CampoTitulo("ORIGEM")->AsString() != u"T" || DBEdit18->Text().trimmed().isEmpty())
        return;
    const QVector<QVariant> c =
        PrimeiraLinha(QString::fromUtf8(kContrato),
                      {{QStringLiteral("p_id_contrato"), j->CampoTitulo("ID_CONTRATO")->Value()},
                       {QStringLiteral("p_fornecedor"), j->CampoTitulo("CODIGO_FORNECEDOR")->Value()}});
    if (c.isEmpty()) {
        MessageDlg(QStringLiteral("Este contrato não pertence a este fornecedor !"), mtWarning, mbOK);
        Foca(DBEdit18);
        Abort();
    }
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

void TCabecalhoDetalhe::DBEdit1Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    // A title only shown is never written.
    if (!j->TituloEmEdicao())
        return;
    TField *numero = j->CampoTitulo("NUMERO_TITULO");
    const QString limpo = NumeroTituloSemAcentos(DBEdit1->Text());
    if (limpo != numero->AsString())
        numero->SetAsString(limpo);
}

void TCabecalhoDetalhe::RG_OrigemEnter(TObject *)
{
    oldOrigem = RG_Origem->ItemIndex();
}

void TCabecalhoDetalhe::RG_OrigemChange(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (!j->MainTable || !j->MainTable->Active())
        return;
    const QString v = j->CampoTitulo("ORIGEM")->AsString();
    const bool nota = v == u"M" || v == u"T" || v == u"A";
    Label32->SetVisible(nota);
    j->TabSheet6->SetTabVisible(nota);
    const bool contrato = v == u"T" && j->CampoTitulo("CONTRATO_CAMBIO")->AsFloat() == 0;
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

void TCabecalhoDetalhe::RG_OrigemClick(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (FRestaurandoOrigem || !j->MainTable)
        return;
    const int i = RG_Origem->ItemIndex();
    const bool edita = j->TituloEmEdicao();
    switch (i) {
    case 0:
        j->TabSheet6->SetTabVisible(true);
        DBEdit20->SetEnabled(false);
        if (edita && j->CampoTitulo("ORIGEM")->AsString() != u"M")
            j->CampoTitulo("ORIGEM")->SetAsString(QStringLiteral("M"));
        break;
    case 1:
    case 2:
        j->TabSheet6->SetTabVisible(true);
        DBEdit20->SetEnabled(false);
        break;
    default:
        j->TabSheet6->SetTabVisible(false);
        DBEdit20->SetEnabled(true);
        break;
    }
    if (j->MainTable->State() == dsEdit) {
        const bool replicacao = ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
        DBEdit20->SetEnabled(!replicacao);
        b_Empresa->SetEnabled(!replicacao);
        DBEdit20->SetReadOnly(replicacao);
    }
    DBEdit2->SetColor(DBEdit2->Enabled() ? clWindow : clBtnFace);
    DBEdit20->SetColor(DBEdit20->Enabled() ? clWindow : clBtnFace);
    j->LocalCobrancaUsuario();
    if (i <= 2 || !edita || !j->Q_NotaEntrada->Active() || j->Q_NotaEntrada->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?"), mtWarning,
                   mbYesNo) == mrYes) {
        // The link goes with the title's save: the row writes no note, the save deletes the
        // note's due dates; cancelling the title leaves both as stored.
        j->CampoTitulo("SEQUENCIAL_NOTA_ENTRADA")->Clear();
        FNotasADesvincular = true;
        j->Q_NotaEntrada->Close();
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

void TCabecalhoDetalhe::RG_OrigemExit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (j->CampoTitulo("ORIGEM")->AsString() == u"T" && j->CampoTitulo("CONTRATO_CAMBIO")->AsFloat() == 0)
        Foca(DBEdit18);
}

void TCabecalhoDetalhe::DesvinculaNotasPendentes()
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (!FNotasADesvincular || !j->MainTable)
        return;
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(j->CampoTitulo("SEQUENCIAL_TITULO_PAGAR")->Value());
    TDatabase *db = j->MainTable->Database();
    db->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE "
                               "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
                &p);
    db->Execute(QStringLiteral("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = "
                               ":SEQUENCIAL_TITULO_PAGAR"),
                &p);
}
