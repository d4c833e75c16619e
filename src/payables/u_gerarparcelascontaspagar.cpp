// The instalment generator of the payable title's detail, and the detail's button that opens it
// and then shows the last instalment created.
#include "payables/u_gerarparcelascontaspagar.h"

#include "core/centavos.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global2.h"
#include "payables/consulta_linha.h"
#include "payables/custos_titulo.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_pesquisa.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tdatabase.h"
#include "platform/ui/componentes.h"

namespace {

// Feeds the look-up of B_LocalClick and offers only companies listed in korva.empresas_permitidas.
// A code typed by hand does not pass through this query, so B_OKClick checks the company again
// with ValidaEmpresaPermitida.
const char *const kEmpresas =
    "select /*PRG#6123*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" "
    "from korva_fis.empresa where codigo_empresa in (select * from korva.empresas_permitidas)";

// The columns an instalment takes from its source as they are.
const char *const kCopiados[] = {"CODIGO_EMPENHO",
                                 "CODIGO_FORNECEDOR",
                                 "MULTA",
                                 "MORA_DIARIA",
                                 "DESCONTO",
                                 "TIPO_DESCONTO",
                                 "DATA_DESCONTO",
                                 "SEQUENCIAL_ESPECIE_TITULO",
                                 "ABATIMENTO",
                                 "DESPESAS",
                                 "CODIGO_EMPRESA",
                                 "CODIGO_INDICE",
                                 "NUMERO_TITULO_BANCO",
                                 "CODIGO_OBJETO_CUSTO",
                                 "CODIGO_BANCO",
                                 "DESCONTO_DIARIO",
                                 "SEQUENCIAL_NOTA_ENTRADA",
                                 "JUROS_MULTA",
                                 "JUROS_MORA",
                                 "ID_CONTRATO",
                                 "VALOR_JUROS",
                                 "OBSERVACAO",
                                 "MODALIDADE_PAGAMENTO",
                                 "CAMPO_LIVRE",
                                 "CODIGO_AGENCIA_FORNECEDOR",
                                 "DIGITO_AGENCIA_FORNECEDOR",
                                 "CODIGO_BANCO_FORNECEDOR",
                                 "CONTA_CORRENTE_FORNECEDOR",
                                 "DIGITO_CONTA_FORNECEDOR",
                                 "TIPO_DOCUMENTO",
                                 "FINALIDADE_DOC",
                                 "TIPO_CONTA",
                                 "INSTRUCAO",
                                 "CARTEIRA",
                                 "FATOR_VENCIMENTO",
                                 "DIGITO_CODIGO_BARRA",
                                 "NOSSO_NUMERO"};

// Builds one INSERT ... SELECT that copies the source's stored row, with bind names ending in n so
// that several instalments fit in one block: n = "_2" gives :VALOR_2 and :PARCELA_2. Only
// :SEQUENCIAL has no suffix, as every instalment reads the same source row. The text carries no
// closing semicolon; B_OKClick adds the separators when it joins the statements.
QString InsereParcela(const QString &n)
{
    // This list and valores pair up by position, so a column added to one needs its value at the
    // same place in the other.
    QStringList colunas{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                        QStringLiteral("DATA_EMISSAO"),
                        QStringLiteral("DATA_VENCIMENTO_ORIGINAL"),
                        QStringLiteral("DATA_VENCIMENTO"),
                        QStringLiteral("VALOR"),
                        QStringLiteral("NUMERO_TITULO"),
                        QStringLiteral("ORIGEM"),
                        QStringLiteral("CODIGO_USUARIO"),
                        QStringLiteral("USUARIO_CRIACAO"),
                        QStringLiteral("CODIGO_EMPRESA_LOCAL")};
    // Both due date columns take the same bind. The emission date and the local company go through
    // NVL, so a null bind keeps the source's own value, which is how B_OKClick leaves them
    // unchanged.
    QStringList valores{QStringLiteral(":SEQUENCIAL_TITULO_PAGAR") + n,
                        QStringLiteral("NVL(:DATA_EMISSAO%1, DATA_EMISSAO)").arg(n),
                        QStringLiteral(":DATA_VENCIMENTO") + n,
                        QStringLiteral(":DATA_VENCIMENTO") + n,
                        QStringLiteral(":VALOR") + n,
                        QStringLiteral(":PARCELA") + n,
                        QStringLiteral(":ORIGEM") + n,
                        QStringLiteral("UID"),
                        QStringLiteral("USER"),
                        QStringLiteral("NVL(:CODIGO_EMPRESA_LOCAL%1, CODIGO_EMPRESA_LOCAL)").arg(n)};
    // The same name goes into both lists, so the column is read from the source row and written to
    // the new one with no bind.
    for (const char *c : kCopiados) {
        colunas << QString::fromLatin1(c);
        valores << QString::fromLatin1(c);
    }
    return QStringLiteral("INSERT /*PRG#6123*/ INTO KORVA_FIN.TITULO_PAGAR (") + colunas.join(QStringLiteral(", ")) +
        QStringLiteral(")\n SELECT ") + valores.join(QStringLiteral(", ")) +
        QStringLiteral("\n   FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL");
}

// Copies one cost line by its id, giving it a new id from the sequence, the new title's key and
// the adjusted value. Here n names both the instalment and the line, as in "_2_1", and arg() puts
// it in at every %1.
QString InsereCusto(const QString &n)
{
    return QStringLiteral("INSERT /*PRG#6123*/ INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
                          "SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ORIGEM, ID_HISTORICO)\n"
                          " SELECT KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :SEQUENCIAL_TITULO_PAGAR%1, "
                          "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, :VALOR_CUSTO%1, ORIGEM, ID_HISTORICO\n"
                          "   FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :ID_CUSTO%1")
        .arg(n);
}

// One instalment of the run, held in memory until the whole run is known to be possible. Chave
// stays 0 until the write loop draws it from the sequence; the other fields are filled before
// that.
struct TParcela {
    double Chave = 0;
    QString Numero;
    QDate Vencimento;
    qint64 Valor = 0; // cents
};

} // namespace

// ---------------------------------------------------------------- instalment numbers and dates

TNumeroTitulo DecompoeNumeroTitulo(const QString &Numero)
{
    // The copy serves for finding separators. Swapping one character for another keeps the length,
    // so positions found in f also hold in Numero, and a suffix cut from Numero keeps its own
    // slashes.
    QString f = Numero;
    f.replace(QLatin1Char('/'), QLatin1Char('-'));
    // Without a separator the whole number is the instalment and the prefix is empty: "500"
    // gives "-501".
    const qsizetype p1 = f.indexOf(QLatin1Char('-')) + 1;
    // Positions count from 1 and 0 means not found. For "123-4/5", p1 is 4 and p2 is 6, so inicio
    // and fim are both 5: prefix "123", instalment "4", suffix "5".
    const qsizetype p2 = p1 > 0 ? f.indexOf(QLatin1Char('-'), p1) + 1 : 0;
    const qsizetype inicio = p1 + 1;
    const qsizetype fim = p2 - 1;
    TNumeroTitulo n;
    // A number that begins with a separator has p1 = 1 and keeps an empty prefix.
    if (p1 > 1)
        n.Prefixo = Numero.left(p1 - 1);
    // Without a second separator p2 is 0 and fim is -1, so there is no suffix.
    if (fim > 0)
        n.Sufixo = Numero.mid(fim + 1, 100);
    // With fim at -1 the instalment runs to the end of the number: "123-4" gives "4", and a number
    // with no separator is taken whole from its first character.
    n.Parcela = fim < inicio ? f.mid(inicio - 1, 100).trimmed() : f.mid(inicio - 1, fim - inicio + 1).trimmed();
    // "123-" has nothing after its separator and counts as instalment 1, so the first one created
    // from it is 123-2.
    if (n.Parcela.isEmpty())
        n.Parcela = QStringLiteral("1");
    return n;
}

// Reads the instalment as a plain number and adds one: "4" gives 5, "003" gives 4, "A" gives 1.
int PrimeiraParcelaCriada(const TNumeroTitulo &Numero)
{
    bool ok = false;
    const uint p = Numero.Parcela.toUInt(&ok);
    // ok must be tested first: an empty text fails the conversion, so front() is not reached on
    // it. The digit test turns away a leading plus sign, which toUInt accepts. The limit keeps the
    // sum well within int; from 1000000 on, the numbering starts again at 1.
    return ok && Numero.Parcela.front().isDigit() && p < 1000000 ? int(p) + 1 : 1;
}

QString NumeroParcela(const TNumeroTitulo &Numero, int Parcela)
{
    // The separators are written in one fixed form whatever the source used: "123/4" leads to
    // "123-5", and "123-4-9" to "123-5/9".
    QString s = Numero.Prefixo + QLatin1Char('-') + QString::number(Parcela);
    if (!Numero.Sufixo.isEmpty())
        s += QLatin1Char('/') + Numero.Sufixo;
    return s;
}

QDate VencimentoParcela(TModoVencimento Modo, const QDate &Inicio, int I, int Dias, int DiaFixo)
{
    switch (Modo) {
    case TModoVencimento::DataFixa: return Inicio;
    // The product is taken in 64 bits so that a large count of long intervals does not overflow
    // int. From 10 January with 30 days, the first instalment falls on 9 February.
    case TModoVencimento::ProjecaoDias: return Inicio.addDays(qint64(Dias) * I);
    case TModoVencimento::DiaFixo: break;
    }
    // Months are added to the first day of the month, which exists in every month; the day is
    // chosen afterwards for the month reached.
    const QDate mes = QDate(Inicio.year(), Inicio.month(), 1).addMonths(I);
    int dia = DiaFixo;
    // With no fixed day, a start on 30 April counts as month end and gives 31 May, while a start
    // on 30 March keeps day 30 and gives 30 April.
    if (dia <= 0)
        dia = Inicio.day() == Inicio.daysInMonth() ? mes.daysInMonth() : Inicio.day();
    // Day 31 becomes 28 or 29 in February and is 31 again in March, because dia itself is not
    // changed by the limit.
    return QDate(mes.year(), mes.month(), std::min(dia, mes.daysInMonth()));
}

// ---------------------------------------------------------------- the window

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TComponent *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_GerarParcelasContasPagar"));
    SetCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    resize(440, 330);
    B_OK = AddToolButton(this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"),
                         QStringLiteral("Grava e fecha a tela"));
    TFileira f{this, this, 8, 44};
    Label1 = f.Rotulo(QStringLiteral("Parcelas"), 60, "Label1");
    Edit1 = f.Poe<TEdit>("Edit1", 50);
    f.x += 20;
    Label4 = f.Rotulo(QStringLiteral("Valor Parcela"), 80, "Label4");
    Label7 = f.Rotulo(QString(), 110, "Label7");
    f.Quebra(32);
    AdrockRadioGroup1 = f.Poe<TRadioGroup>("AdrockRadioGroup1", 130, 84);
    AdrockRadioGroup1->SetCaption(QString());
    // Modo() reads these items by index, so their order must match its cases.
    AdrockRadioGroup1->SetItems(
        {QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), QStringLiteral("Projeção Dias")});
    f.x += 8;
    const int topo = f.y;
    Label2 = f.Rotulo(QStringLiteral("Prazo"), 50, "Label2");
    f.y = topo + 20;
    f.x = 150;
    cxDateEdit1 = f.Poe<TcxDateEdit>("cxDateEdit1", 90);
    // edtDiaFixo and Edit2 sit on the same spot as cxDateEdit1. AdrockRadioGroup1Click shows the
    // one that belongs to the chosen mode and hides the other two.
    edtDiaFixo = CriaControle<TNumEdit>(this, this, "edtDiaFixo", 150, topo + 20, 40, 21);
    edtDiaFixo->SetDecimals(0);
    Edit2 = CriaControle<TEdit>(this, this, "Edit2", 150, topo + 20, 40, 21);
    Edit2->SetText(QStringLiteral("30"));
    f.y = topo + 92;
    f.x = 8;
    cxRadioGroup1 = f.Poe<TRadioGroup>("cxRadioGroup1", 420, 44);
    cxRadioGroup1->SetCaption(QStringLiteral("Origem"));
    cxRadioGroup1->Columns = 2;
    // Index 1, the forecast, is what cxRadioGroup1Click and B_OKClick test for.
    cxRadioGroup1->SetItems({QStringLiteral("Manter  Origem"), QStringLiteral("Previsão")});
    Panel2 = CriaControle<TPanel>(this, this, "Panel2", 8, f.y + 50, 420, 60);
    Panel2->SetBevelOuter(bvNone);
    TFileira p{this, Panel2, 4, 4};
    p.Rotulo(QStringLiteral("Local"), 50);
    EditEmpresaLocal = p.Poe<TEdit>("EditEmpresaLocal", 50);
    B_Local = p.Botao("B_Local");
    Label10 = p.Rotulo(QStringLiteral("-"), 260, "Label10");
    // A company's name of sixty characters on two lines, to the panel's edge, above the
    // emission's row.
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label10->SetBounds(Label10->Left(), 2, Panel2->Width() - Label10->Left() - 4, 28);
    p.Quebra();
    p.x = 4;
    p.Rotulo(QStringLiteral("Emissão"), 50);
    cxDateEdit2 = p.Poe<TcxDateEdit>("cxDateEdit2", 90);

    B_OK->OnClick = [this](TObject *s) { B_OKClick(s); };
    Edit1->OnExit = [this](TObject *s) { Edit1Exit(s); };
    AdrockRadioGroup1->OnClick = [this](TObject *s) { AdrockRadioGroup1Click(s); };
    cxRadioGroup1->OnClick = [this](TObject *s) { cxRadioGroup1Click(s); };
    B_Local->OnClick = [this](TObject *s) { B_LocalClick(s); };
    EditEmpresaLocal->OnExit = [this](TObject *s) { EditEmpresaLocalExit(s); };
    F3Pesquisa(EditEmpresaLocal, B_Local);
    // One of the three start fields at a time, by the mode.
    AdrockRadioGroup1->SetItemIndex(2);
    cxRadioGroup1->SetItemIndex(0);
    Panel2->SetVisible(false);
}

TModoVencimento TF_GerarParcelasContasPagar::Modo() const
{
    switch (AdrockRadioGroup1->ItemIndex()) {
    case 0: return TModoVencimento::DataFixa;
    case 1: return TModoVencimento::DiaFixo;
    // Any other index, including no choice at all, counts as the projection in days, which is also
    // the mode the window starts with.
    default: return TModoVencimento::ProjecaoDias;
    }
}

// The same window object is shown again for other titles, so what the last run left is cleared
// here. v_new_sequencial must start at 0, because b_parcelaClick takes any other value as the key
// of a title just created.
void TF_GerarParcelasContasPagar::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    bool ok = false;
    const qlonglong n = Edit1->Text().trimmed().toLongLong(&ok);
    if (ok)
        Edit1->SetText(FormatFloat(QStringLiteral("####"), double(n)));
    v_new_sequencial = 0;
    cxRadioGroup1->SetItemIndex(0);
    Panel2->SetVisible(false);
}

void TF_GerarParcelasContasPagar::Edit1Exit(TObject *)
{
    if (Edit1->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), mtError, mbOK);
        Foca(Edit1);
        Abort();
    }
    // The result is dropped: the call is made for the error it raises when the text is not a whole
    // number. Zero and negative counts pass here and are turned away in B_OKClick.
    StrToInt64(Edit1->Text().trimmed());
    Label4->SetVisible(true);
}

// Shows the field of the chosen mode. cxDateEdit1 keeps its date while hidden and is still the
// start date for the other two modes.
void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click(TObject *)
{
    const TModoVencimento m = Modo();
    cxDateEdit1->SetVisible(m == TModoVencimento::DataFixa);
    // Choosing the fixed date again brings back the title's date over whatever was typed. Detalhe
    // can still be null here, as it is not passed to the constructor.
    if (m == TModoVencimento::DataFixa && Detalhe)
        cxDateEdit1->SetDate(Detalhe->DBDateEdit2->Date());
    edtDiaFixo->SetVisible(m == TModoVencimento::DiaFixo);
    Edit2->SetVisible(m == TModoVencimento::ProjecaoDias);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(TObject *)
{
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    Panel2->SetVisible(previsao);
    // Each choice of the forecast refills the panel from the detail, replacing earlier typing.
    // Without a detail the panel is shown with its fields as they were.
    if (!previsao || !Detalhe)
        return;
    EditEmpresaLocal->SetText(Detalhe->DBEdit13->Text());
    Label10->SetCaption(Detalhe->DBText16->text());
    cxDateEdit2->SetDate(Detalhe->DBDateEdit1->Date());
}

void TF_GerarParcelasContasPagar::B_LocalClick(TObject *)
{
    Foca(EditEmpresaLocal);
    const QVariant r = F_PesquisaGlobal2->Open(QString::fromUtf8(kEmpresas), 1, 2, 1, pgWordSearch);
    // A null result means nothing was picked, so the code already in the field stays.
    if (r.isNull())
        return;
    EditEmpresaLocal->SetText(r.toString());
    // The exit handler is called directly so that the company's name follows the new code at once.
    EditEmpresaLocalExit(EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(TObject *)
{
    const QString texto = EditEmpresaLocal->Text().trimmed();
    // An empty code leaves the last name on the label; B_OKClick refuses the empty code when a
    // forecast is generated.
    if (texto.isEmpty())
        return;
    Label10->SetCaption(VarToStr(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                                            QStringLiteral("Codigo_Empresa"), QString(), texto)));
}

// The order matters. The fields are checked and pending edits stored, then the instalments are
// worked out in memory and their numbers looked up, and only then are keys drawn and the block
// run. A refusal before the block therefore leaves no instalment behind, though the title itself
// may already have been stored.
void TF_GerarParcelasContasPagar::B_OKClick(TObject *)
{
    // Detalhe must be set before this runs: unlike the radio group handlers, this one uses it
    // without a test.
    TF_Titulo_Pagar_Detalhe *d = Detalhe;
    const qint64 quantidade = StrToInt64(Edit1->Text().trimmed());
    // Nothing to create is not a success to report.
    if (quantidade < 1) {
        MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), mtError, mbOK);
        Foca(Edit1);
        Abort();
    }
    if (MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), mtInformation, mbYesNo) != mrYes) {
        Foca(Edit1);
        return;
    }
    TQuery *t = TabelaEmEdicao(d->MainTable);
    const bool editando = EmEdicao(t);
    // The instalments are copied from the stored rows, so edits still pending on an unsettled
    // title have to be stored first or the copies would miss them.
    if (d->AtivaOuDesativa && d->CampoTitulo("DATA_BAIXA")->IsNull() && editando)
        d->Grava();
    const TModoVencimento modo = Modo();
    // Edit2 is read only in its own mode, so text left in the hidden field cannot stop a run in
    // another mode.
    const int dias = modo == TModoVencimento::ProjecaoDias ? int(StrToInt64(Edit2->Text().trimmed())) : 0;
    int diaFixo = 0;
    if (modo == TModoVencimento::DiaFixo) {
        diaFixo = int(edtDiaFixo->Value());
        // Zero is let through and means no fixed day: VencimentoParcela then goes by the start
        // date's day.
        if (diaFixo < 0 || diaFixo > 31) {
            MessageDlg(QStringLiteral("Informe um dia fixo entre 1 e 31!"), mtError, mbOK);
            Foca(edtDiaFixo);
            Abort();
        }
    }
    // Needed in all three modes, even though the field is visible only for the fixed date.
    const QDate inicio = cxDateEdit1->Date();
    if (!inicio.isValid()) {
        MessageDlg(QStringLiteral("Informe a data de início das parcelas!"), mtError, mbOK);
        Abort();
    }
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    // Keeping the origin can also give "P", when the source is itself a forecast; comDadosPrevisao
    // below tells the two cases apart.
    const QString origem = previsao ? QStringLiteral("P") : d->CampoTitulo("ORIGEM")->AsString();
    d->Verifica_Rateio();
    if (previsao) {
        if (EditEmpresaLocal->Text().trimmed().isEmpty())
            Recusa(QStringLiteral("É necessário informar a Empresa Local!  "), mtError);
        if (!cxDateEdit2->Date().isValid())
            Recusa(QStringLiteral("É necessário informar data de Emissão!  "), mtError);
        // The forecasts go to a company the session may use, as the look-up offers them.
        bool numero = false;
        const int empresa = EditEmpresaLocal->Text().trimmed().toInt(&numero);
        // Text that is not a number is sent on as company 0.
        d->ValidaEmpresaPermitida(numero ? empresa : 0, EditEmpresaLocal);
    }

    const double fonte = d->Chave().toDouble();
    // The code below uses this row by position: 0 is the number, 2 the company, 3 the title kind,
    // 4 the supplier and 5 the entry note. No row means the title is not stored yet, so there
    // would be nothing to copy.
    const QVector<QVariant> origemArmazenada = PrimeiraLinha(
        QStringLiteral("SELECT /*PRG #6123*/ NUMERO_TITULO, VALOR, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, "
                       "CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE "
                       "SEQUENCIAL_TITULO_PAGAR = :sequencial"),
        {{QStringLiteral("sequencial"), fonte}});
    if (origemArmazenada.isEmpty())
        Recusa(QStringLiteral("Grave o título antes de gerar as parcelas!"), mtError);
    // Amounts are kept as whole cents in integers from here on, so the remainder below is exact;
    // they are divided by 100 only when bound or shown.
    const qint64 valor = TCentavos::MascaraMetadeAfastada(d->CampoTitulo("VALOR")->AsFloat()).Valor();
    const TNumeroTitulo numero = DecompoeNumeroTitulo(origemArmazenada[0].toString());

    // Every instalment worked out before anything is written.
    QVector<TParcela> parcelas;
    // Each instalment carries the source's full value, not a share of it: three instalments of a
    // 100.00 title are three titles of 100.00. From "123-4" they are numbered 123-5, 123-6 and
    // 123-7. Counting from 1 puts the first due date one interval after the start, except in the
    // fixed date mode, where all share the date.
    for (qint64 i = 1; i <= quantidade; ++i) {
        TParcela p;
        p.Vencimento = VencimentoParcela(modo, inicio, int(i), dias, diaFixo);
        p.Numero = NumeroParcela(numero, PrimeiraParcelaCriada(numero) + int(i) - 1);
        p.Valor = valor;
        parcelas << p;
    }
    // Applies only to titles tied to an entry note that are not forecasts. The sum covers the
    // titles already stored for the note, the source among them.
    if (origem != QLatin1String("P") && !origemArmazenada[5].isNull()) {
        // The last one takes what the note still lacks once the others are counted.
        const QVector<QVariant> resto = PrimeiraLinha(
            QStringLiteral("SELECT /*PRG#6123*/ NVL(N.VALOR_TOTAL - SUM(NVL(T.VALOR, 0)), 0) VALOR_UTILMAPARCELA\n"
                           "  FROM KORVA_MAT.NOTA_ENTRADA N\n"
                           "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
                           " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                           " GROUP BY N.VALOR_TOTAL"),
            {{QStringLiteral("nota"), origemArmazenada[5]}});
        if (!resto.isEmpty()) {
            // With a note of 1000.00, one stored title of 300.00 and two instalments, the note
            // lacks 700.00; the first takes 300.00 and the last gets 400.00.
            const qint64 falta =
                TCentavos::MascaraMetadeAfastada(resto[0].toDouble()).Valor() - valor * (quantidade - 1);
            // When the other instalments already cover the note, nothing is left over and the last
            // one keeps the source's value.
            if (falta > 0) {
                parcelas.last().Valor = falta;
                Label7->SetCaption(FormatFloat(QStringLiteral(",0.00"), double(falta) / 100.0));
            }
        }
    }
    // All the numbers are looked up before the first key is drawn, and one that is already taken
    // for the same company, kind and supplier stops the whole run.
    for (const TParcela &p : parcelas) {
        const QVector<QVariant> existe = PrimeiraLinha(
            QStringLiteral("SELECT /*PRG#6123*/ 1 FROM KORVA_FIN.TITULO_PAGAR WHERE numero_titulo = :numero_titulo "
                           "AND codigo_empresa = :codigo_empresa AND sequencial_especie_titulo = :especie AND "
                           "codigo_fornecedor = :fornecedor"),
            {{QStringLiteral("numero_titulo"), p.Numero},
             {QStringLiteral("codigo_empresa"), origemArmazenada[2]},
             {QStringLiteral("especie"), origemArmazenada[3]},
             {QStringLiteral("fornecedor"), origemArmazenada[4]}});
        if (!existe.isEmpty()) {
            // Zero makes the detail reopen the source title when the window closes.
            v_new_sequencial = 0;
            MessageDlg(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, "
                                      "fornecedor, espécie e empresa!"),
                       mtWarning, mbOK);
            return;
        }
    }

    QStringList bloco;
    TParams params;
    // The one parameter shared by all the instalments' statements; the others carry a suffix.
    params.CreateParam(ftFloat, QStringLiteral("SEQUENCIAL"))->SetAsFloat(fonte);
    // The panel has to be visible as well: a source that is already a forecast and keeps its
    // origin has "P" with the panel hidden, and its own emission date and local company are then
    // copied.
    const bool comDadosPrevisao = origem == QLatin1String("P") && Panel2->Visible();
    try {
        for (qsizetype i = 0; i < parcelas.size(); ++i) {
            TParcela &p = parcelas[i];
            // The key is drawn ahead of the block so that the cost lines can refer to it and the
            // detail can open the title afterwards. Keys drawn for a run that fails are not given
            // back, so gaps in the sequence are normal.
            p.Chave = PrimeiraLinha(QStringLiteral("select korva_fin.sq_titulo_pagar.nextval sequencial from dual"))
                          .value(0)
                          .toDouble();
            const QString n = QStringLiteral("_%1").arg(i + 1);
            bloco << InsereParcela(n);
            params.CreateParam(ftFloat, QStringLiteral("SEQUENCIAL_TITULO_PAGAR") + n)->SetAsFloat(p.Chave);
            params.CreateParam(ftDateTime, QStringLiteral("DATA_VENCIMENTO") + n)
                ->SetAsDateTime(QDateTime(p.Vencimento, QTime(0, 0), Qt::UTC));
            params.CreateParam(ftFloat, QStringLiteral("VALOR") + n)->SetAsFloat(double(p.Valor) / 100.0);
            params.CreateParam(ftString, QStringLiteral("PARCELA") + n)->SetAsString(p.Numero);
            params.CreateParam(ftString, QStringLiteral("ORIGEM") + n)->SetAsString(origem);
            TParam *emissao = params.CreateParam(ftDateTime, QStringLiteral("DATA_EMISSAO") + n);
            TParam *local = params.CreateParam(ftFloat, QStringLiteral("CODIGO_EMPRESA_LOCAL") + n);
            if (comDadosPrevisao) {
                emissao->SetAsDateTime(QDateTime(cxDateEdit2->Date(), QTime(0, 0), Qt::UTC));
                local->SetAsFloat(EditEmpresaLocal->Text().trimmed().toDouble());
            } else {
                // Left null, so the NVL in InsereParcela falls back to the source's values.
                emissao->Clear();
                local->Clear();
            }
            // Called after the title's own INSERT has joined the block, so the new title exists by
            // the time its cost lines are written.
            CopiaCustoParcela(fonte, p.Chave, double(p.Valor) / 100.0, n, bloco, params);
        }
        v_numero_titulo = parcelas.last().Numero;
        // One block: it stands or falls whole, and it commits nothing the session holds.
        TDatabase *db = t->Database();
        // join() puts semicolons only between statements, so the last one gets its own before END.
        // The block cannot be empty, because the count was checked to be at least 1.
        db->Execute(QStringLiteral("BEGIN\n") + bloco.join(QStringLiteral(";\n")) + QStringLiteral(";\nEND;"), &params);
        // Inside a transaction already open, the commit is left to whoever opened it.
        if (!db->InTransaction())
            db->Commit();
    } catch (...) {
        // Cleared before the error goes on, so that the detail does not look for a title that was
        // not written.
        v_new_sequencial = 0;
        throw;
    }
    // Set only once the block has run; b_parcelaClick reads it to show the last instalment
    // created.
    v_new_sequencial = parcelas.last().Chave;
    MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), mtInformation, mbOK);
    Foca(Edit1);
}

// Runs once per instalment and writes nothing itself: it reads the source's lines, has
// AjustaCustosParcela fit their values to Valor, and adds one statement and its parameters per
// line to the caller's block.
void TF_GerarParcelasContasPagar::CopiaCustoParcela(double Fonte, double Nova, double Valor, const QString &Sufixo,
                                                    QStringList &Bloco, TParams &Params)
{
    // The source's lines in the order the detail lists them; the last one takes the difference.
    TQuery custos;
    custos.SetDatabaseName(QStringLiteral("Data_Base"));
    // The id settles the order between lines of the same cost object, so the line that takes the
    // difference is the same on every run.
    custos.SQL->SetText(
        QStringLiteral("SELECT /*PRG#6123*/ ID_CUSTO_TITULO_PAGAR, VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL ORDER BY CODIGO_OBJETO_CUSTO, "
                       "ID_CUSTO_TITULO_PAGAR"));
    custos.ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(Fonte);
    custos.Open();
    QVector<QVariant> ids;
    QVector<qint64> valores;
    // ids and valores grow together; position k in both, and in ajustados after them, is the same
    // line.
    for (; !custos.Eof(); custos.Next()) {
        ids << custos.FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))->Value();
        valores << TCentavos::MascaraMetadeAfastada(custos.FieldByName(QStringLiteral("VALOR"))->AsFloat()).Valor();
    }
    const QVector<qint64> ajustados = AjustaCustosParcela(valores, TCentavos::MascaraMetadeAfastada(Valor).Valor());
    // A source without cost lines adds nothing, and the instalment is then created without any.
    for (qsizetype k = 0; k < ids.size(); ++k) {
        // Sufixo already names the instalment, so "_2" becomes "_2_1" for its first line and no
        // name repeats within the block.
        const QString m = Sufixo + QStringLiteral("_%1").arg(k + 1);
        Bloco << InsereCusto(m);
        Params.CreateParam(ftFloat, QStringLiteral("SEQUENCIAL_TITULO_PAGAR") + m)->SetAsFloat(Nova);
        Params.CreateParam(ftFloat, QStringLiteral("VALOR_CUSTO") + m)->SetAsFloat(double(ajustados[k]) / 100.0);
        Params.CreateParam(ftFloat, QStringLiteral("ID_CUSTO") + m)->SetValue(ids[k]);
    }
}

// ---------------------------------------------------------------- the detail's button

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(TObject *)
{
    // Instalments are new titles: without the right to insert, none is made and the title is
    // not stored for them.
    if (RecusaSemDireitoAgora(siLang_F_DetailGrid2, kIdsSemIncluir))
        return;
    if (DBEdit7->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Valor deve ser digitado !"), mtError, mbOK);
        if (DBEdit4->CanFocus())
            DBEdit4->SetFocus();
        return;
    }
    GeraCustoTituloPagar();
    TQuery *t = TabelaEmEdicao(MainTable);
    // Stores pending edits before the window opens, under the same condition B_OKClick uses, so
    // only an unsettled title in edit mode is written.
    if (AtivaOuDesativa && CampoTitulo("DATA_BAIXA")->IsNull() && EmEdicao(t))
        Grava();
    TF_GerarParcelasContasPagar *g = F_GerarParcelasContasPagar;
    // The window is shared between runs, so its count, value, start date and mode are set afresh
    // from this title before it is shown.
    g->Edit1->SetText(QStringLiteral("1"));
    g->Label7->SetCaption(FormatFloat(QStringLiteral("##,###,##0.00"), CampoTitulo("VALOR")->AsFloat()));
    // The field is hidden in the projection mode chosen next, but B_OKClick still takes the start
    // date from it.
    g->cxDateEdit1->SetDate(DBDateEdit2->Date());
    g->AdrockRadioGroup1->SetItemIndex(2);
    g->ShowModal();

    // Zero means no instalment was created, and the title the user came from is opened again.
    const double chave = g->v_new_sequencial != 0 ? g->v_new_sequencial : Chave().toDouble();
    // The query is closed before its text and parameters change. The list's SQL replaces the
    // current text only when the list exists and has one; either way the text must hold the
    // parameters set below.
    t->Close();
    if (F_Titulo_Pagar && !F_Titulo_Pagar->GetSQLPrincipal().isEmpty())
        t->SQL->SetText(F_Titulo_Pagar->GetSQLPrincipal());
    t->ParamByName(QStringLiteral("empresa"))->SetAsFloat(0);
    t->ParamByName(QStringLiteral("Usuario"))->SetAsString(UsuarioAtual());
    t->ParamByName(QStringLiteral("chave"))->SetAsFloat(chave);
    for (const char *p : {"aberto", "liquidado", "vencido"})
        t->ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("S"));
    t->Open();
    // The title shown, new or the same, goes straight back into edit mode.
    t->Edit();
    // The cost lines are reopened after the main query, as the title on show may now be another
    // one.
    AbreComChave(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit2->Enabled() && DBDateEdit2->CanFocus())
        DBDateEdit2->SetFocus();
    gerou_parcela = 1;
}
