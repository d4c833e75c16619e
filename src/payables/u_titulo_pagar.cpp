/*
 * Shows accounts payable titles in a searchable grid and leads from there to entering, changing,
 * deleting and printing them and to their receipts. The constructor builds the controls, queries
 * and printed list in code, then wires the events. A search or a change of company ends in
 * AbreLista, which binds the filter values and opens Q_TituloPagar; its BeforeOpen handler then
 * switches marked blocks of the SQL text on or off to match. That statement text is shared state
 * that changes from one opening to the next, so blocks and operators are reset before new ones go
 * in. Changes to a title go through the detail form, which works on this same query.
 */
#include "payables/u_titulo_pagar.h"

#include "platform/ui/componentes.h"

#include "core/u_biblioteca.h"
#include "korvafin/exports.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_detail_grid2.h"
#include "forms/u_preview.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar_datapagamento.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/data/dbtables.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tupdatesql.h"
#include "platform/exceptions.h"
#include "platform/reports/quickrep.h"
#include "platform/reports/reportsource.h"
#include "platform/ui/dialogs.h"

#include <QPainter>
#include <QScopeGuard>
#include <memory>

// Cleared by the destructor when it still points at the dying form; ex_titulo_pagar hands it to
// ExportaJanela.
TF_Titulo_Pagar *F_Titulo_Pagar = nullptr;

namespace {

// Goes into the statements through %1, right after SELECT. Being an SQL comment, it does not alter
// the result.
const QString kTag = QStringLiteral("/*PRG #4043*/");

// Search fields of ComboBox1: the parameter each binds and its kind.
enum class TipoBusca {
    Texto,
    Numero,
    Data
};
struct CampoBusca {
    // Shown in ComboBox1 and decoded as UTF-8, since some of the texts carry accents.
    const char *Item;
    const char *Parametro;
    TipoBusca Tipo;
};
// Position is the key here. Entry n is item n of ComboBox1 and switches on the SQL block
// CRITERIO-n, written with two digits, and ComboBox1Change tells numbers and dates from texts by
// index (1 and 6 to 9). Inserting or moving an entry means changing the SQL blocks, those ranges
// and the upper limit of 13 in TodasAsMarcas together.
const CampoBusca kCamposBusca[] = {
    {"Numero_Titulo", "NUMERO_TITULO", TipoBusca::Texto},
    {"Sequencial_Titulo_Pagar", "CHAVE", TipoBusca::Numero},
    {"Codigo_Especie", "CODIGO_ESPECIE", TipoBusca::Texto},
    {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", TipoBusca::Texto},
    {"Favorecido", "FAVORECIDO", TipoBusca::Texto},
    {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", TipoBusca::Texto},
    {"Data_Emissao", "DATA_EMISSAO", TipoBusca::Data},
    {"Data_Vencimento", "DATA_VENCIMENTO", TipoBusca::Data},
    {"Data_Baixa", "DATA_BAIXA", TipoBusca::Data},
    {"Valor", "VALOR", TipoBusca::Numero},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", TipoBusca::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", TipoBusca::Texto},
    {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", TipoBusca::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", TipoBusca::Texto},
};

// The first three must stay in front: AplicaOperadorCriterio takes them by position and turns them
// into LIKE, while the others go into the SQL as they are written here.
const QStringList kOperadoresTexto{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                   QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                                   QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
// For numbers and dates. The three LIKE forms are left out, so BeforeOpen adds no % to a value
// that must still convert to a number or a date.
const QStringList kOperadoresValor{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                   QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};

// Names the blocks that BeforeOpen turns off before choosing its own: CRITERIO-00 to CRITERIO-13
// for the search fields, plus the lettered ones. A marker missing from this list would stay on in
// the SQL text once it had been enabled.
QStringList TodasAsMarcas()
{
    QStringList m;
    for (int i = 0; i <= 13; ++i)
        m << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const char *x : {"A", "B", "C", "D", "E", "U", "U2", "R", "F"})
        m << QStringLiteral("CRITERIO-") + QLatin1String(x);
    return m;
}

QStringList Marcas(std::initializer_list<const char *> Letras)
{
    QStringList m;
    for (const char *x : Letras)
        m << QStringLiteral("CRITERIO-") + QLatin1String(x);
    return m;
}

// Keeps the calendar day as it reads in d and sets the time to midnight, labelled UTC. The day is
// not converted between zones: 23:30 on the 5th gives 00:00 on the 5th.
QDateTime SoData(const QDateTime &d)
{
    return QDateTime(d.date(), QTime(0, 0), Qt::UTC);
}

// The two 17 x 16 pictures of the "PagFor" column: a filled arrow for a title sent in an
// electronic batch and not returned, an empty box for the others. Opaque, as a bitmap is
// drawn: the column's field under them does not show through.
QImage IconePagFor(bool Pendente)
{
    QImage img(17, 16, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    if (Pendente) {
        p.setBrush(QColor(0, 128, 0));
        p.setPen(Qt::NoPen);
        // The shaft spans x 2 to 9 and y 5 to 11; the head opens to y 1 and 15 at x 9 and ends in
        // the tip at (15, 8).
        const QPoint seta[] = {{2, 5}, {9, 5}, {9, 1}, {15, 8}, {9, 15}, {9, 11}, {2, 11}};
        p.drawPolygon(seta, 7);
    } else {
        p.setPen(QColor(128, 128, 128));
        p.drawRect(3, 3, 10, 10);
    }
    return img;
}

} // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(TComponent *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar"));
    SetCaption(QStringLiteral("Título a Pagar"));
    N3->SetVisible(false);
    N3->SetEnabled(false);
    Permisses1->SetVisible(false);
    Permisses1->SetEnabled(false);
    B_Print->SetEnabled(true);

    B_Recibo = AddToolButton(this, ToolBar1, QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"),
                             QStringLiteral("Imprime o recibo de pagamento"));

    Panel_Pesquisa = CriaControle<TPanel>(this, this, "Panel_Pesquisa");
    Panel_Pesquisa->SetAlign(alTop);
    Panel_Pesquisa->SetHeight(64);

    // The second SELECT adds a row with code 0, "<Todas>". BeforeOpen reads 0 as no company
    // filter, so this code must not be used for a real company.
    Q_Empresa = Consulta(this, "Q_Empresa",
                         QStringLiteral("SELECT %1 CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || "
                                        "RAZAO_SOCIAL RAZAO_SOCIAL\n"
                                        "  FROM KORVA_FIS.EMPRESA\n"
                                        " WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                                        "UNION\n"
                                        "SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL\n"
                                        " ORDER BY 2")
                             .arg(kTag));
    DSEmpresa = Fonte(this, "DSEmpresa", Q_Empresa);
    Combo_Empresa = Lista(this, Panel_Pesquisa, "Combo_Empresa", DSEmpresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    Combo_Empresa->SetBounds(8, 8, 260, 21);

    ComboBox1 = CriaControleCom<TComboBox>(this, Panel_Pesquisa, "ComboBox1", csDropDownList);
    // The items are filled from kCamposBusca in its own order, which lets BeforeOpen use the
    // selected index directly as an index into the table.
    QStringList campos;
    for (const CampoBusca &c : kCamposBusca)
        campos << QString::fromUtf8(c.Item);
    ComboBox1->SetItems(campos);
    ComboBox1->SetBounds(276, 8, 170, 21);
    ComboBox2 = CriaControleCom<TComboBox>(this, Panel_Pesquisa, "ComboBox2", csDropDownList);
    ComboBox2->SetItems(kOperadoresTexto);
    ComboBox2->SetBounds(452, 8, 90, 21);
    Word_Search = CriaControle<TEdit>(this, Panel_Pesquisa, "Word_Search");
    Word_Search->SetBounds(548, 8, 180, 21);
    B_Pesquisa = CriaControle<TSpeedButton>(this, Panel_Pesquisa, "B_Pesquisa");
    B_Pesquisa->SetCaption(QStringLiteral("Pesquisa"));
    B_Pesquisa->SetBounds(734, 7, 70, 23);
    RadioMaiuscula = CriaControle<TRadioButton>(this, Panel_Pesquisa, "RadioMaiuscula");
    RadioMaiuscula->SetCaption(QStringLiteral("&Maiúsculas"));
    RadioMaiuscula->SetChecked(true);
    RadioMaiuscula->SetBounds(276, 36, 90, 17);
    RadioMinuscula = CriaControle<TRadioButton>(this, Panel_Pesquisa, "RadioMinuscula");
    RadioMinuscula->SetCaption(QStringLiteral("Mi&núsculas"));
    RadioMinuscula->SetBounds(370, 36, 90, 17);
    RadioIdentico = CriaControle<TRadioButton>(this, Panel_Pesquisa, "RadioIdentico");
    RadioIdentico->SetCaption(QStringLiteral("&Idêntico"));
    RadioIdentico->SetBounds(464, 36, 80, 17);
    CheckBox1 = CriaControle<TCheckBox>(this, Panel_Pesquisa, "CheckBox1");
    CheckBox1->SetCaption(QStringLiteral("Abertos"));
    CheckBox1->SetChecked(true);
    CheckBox1->SetBounds(8, 36, 64, 17);
    CheckBox2 = CriaControle<TCheckBox>(this, Panel_Pesquisa, "CheckBox2");
    CheckBox2->SetCaption(QStringLiteral("Liquidados"));
    CheckBox2->SetBounds(72, 36, 72, 17);
    CheckBox3 = CriaControle<TCheckBox>(this, Panel_Pesquisa, "CheckBox3");
    CheckBox3->SetCaption(QStringLiteral("Vencidos"));
    CheckBox3->SetBounds(146, 36, 66, 17);
    CheckBox4 = CriaControle<TCheckBox>(this, Panel_Pesquisa, "CheckBox4");
    CheckBox4->SetCaption(QStringLiteral("PagFor"));
    CheckBox4->SetBounds(212, 36, 60, 17);

    Q_TituloPagar = Consulta(this, "Q_TituloPagar", SqlTituloPagar());
    // Every parameter binds a typed null until a search gives it a value.
    for (int i = 0; i < Q_TituloPagar->ParamCount(); ++i) {
        TParam *p = Q_TituloPagar->Params->Items(i);
        // The type is derived from the parameter's name. DATA_BAIXA becomes ftDateTime through its
        // prefix, VALOR becomes ftFloat through the list, and FAVORECIDO falls through to
        // ftString. A new numeric parameter must be added to the list, or it will bind as text.
        const QString n = p->Name().toUpper();
        const bool data = n == QLatin1String("HOJE") || n.startsWith(QLatin1String("DATA_"));
        const bool numero = n == QLatin1String("CHAVE") || n == QLatin1String("EMPRESA") ||
            n == QLatin1String("VALOR") || n == QLatin1String("RETORNO_PAGFOR");
        p->SetDataType(data ? ftDateTime : numero ? ftFloat : ftString);
        p->Clear();
    }
    UpdateSQL1 = new TUpdateSQL(this);
    UpdateSQL1->SetName(QStringLiteral("UpdateSQL1"));
    MontaUpdateSQL(UpdateSQL1);
    // With cached updates, posted rows stay in the query's cache until they are applied, and
    // UpdateSQL1 supplies the statements for that.
    Q_TituloPagar->SetCachedUpdates(true);
    Q_TituloPagar->SetUpdateObject(UpdateSQL1);
    DS_TituloPagar = Fonte(this, "DS_TituloPagar", Q_TituloPagar);

    Q_BloqueiaAlteracaoTitulo =
        Consulta(this, "Q_BloqueiaAlteracaoTitulo",
                 QStringLiteral("SELECT %1 ALTERA_TITULO_PAGAR FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = "
                                ":CODIGO_EMPRESA")
                     .arg(kTag));
    // Adds up the numeric complements of one title's occurrences that match the O filters. SUM
    // over no rows gives null, not 0, so a title without such occurrences yields one row with a
    // null ABATIMENTO.
    Q_Ocorrencias = Consulta(this, "Q_Ocorrencias",
                             QStringLiteral("SELECT %1 SUM(TO_NUMBER(H.COMPLEMENTO)) ABATIMENTO\n"
                                            "  FROM KORVA_FIN.HISTORICO_OCORRENCIA H\n"
                                            "  JOIN KORVA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = "
                                            "H.ID_OCORRENCIA_PAGAR\n"
                                            " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                                            "   AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A'\n"
                                            "   AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1")
                                 .arg(kTag));
    Q_ValidaEmpresa = Consulta(this, "Q_ValidaEmpresa",
                               QStringLiteral("SELECT %1 CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS WHERE "
                                              "CODIGO_EMPRESA = :CODIGO_EMPRESA")
                                   .arg(kTag));

    DBGrid1 = CriaControle<TDBGrid>(this, this, "DBGrid1");
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetDataSource(DS_TituloPagar);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetPopupMenu(PopupMenu1);
    // The order counts: RETORNO has to stay at index 10, because the lines after the loop fetch
    // that column by number to centre it and fix its width.
    const std::pair<const char *, const char *> colunas[] = {
        {"CODIGO_EMPRESA", "Empresa"},
        {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
        {"CODIGO_ESPECIE", "Espécie"},
        {"NUMERO_TITULO", "Número"},
        {"CODIGO_FORNECEDOR", "Fornecedor"},
        {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"},
        {"DATA_VENCIMENTO", "Vencimento"},
        {"CIFRA", "Moeda"},
        {"VALOR", "Valor"},
        {"SITUACAO", "Situação"},
        {"RETORNO", "PagFor"},
        {"VALOR_ATUALIZADO", "Valor Atualizado"},
        {"VALOR_PAGO", "Valor Pago"},
        {"NUMERO_TITULO_BANCO", "Nº Título Banco"},
        {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"},
        {"DATA_BAIXA", "Liquidação"},
        {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},
        {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"},
        {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento"},
        {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento"},
        {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento"},
        {"DOCUMENTO_PAGAMENTO", "Documento Pagamento"},
        {"NUMERO_ORDEM_VENDA", "No. Ordem Venda"},
        {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico"},
        {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente"},
    };
    for (const auto &[campo, titulo] : colunas)
        DBGrid1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    TColumn *pagfor = DBGrid1->Columns(10);
    pagfor->Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    pagfor->SetWidth(40);
    Grid = DBGrid1;

    // Image1 and Image2 are never seen as controls. They hold the two pictures that
    // DBGrid1DrawColumnCell copies into the RETORNO cells: Image1 the empty box, Image2 the arrow.
    Image1 = CriaControle<TImage>(this, this, "Image1");
    Image1->SetPicture(IconePagFor(false));
    Image1->SetVisible(false);
    Image2 = CriaControle<TImage>(this, this, "Image2");
    Image2->SetPicture(IconePagFor(true));
    Image2->SetVisible(false);

    // The printed list.
    ppRelatorio = new TQuickRep(this);
    ppRelatorio->setObjectName(QStringLiteral("ppRelatorio"));
    ppRelatorio->Page.LeftMargin = ppRelatorio->Page.RightMargin = 6.35;
    ppRelatorio->Page.TopMargin = ppRelatorio->Page.BottomMargin = 6.35;
    ppRelatorio->ReportTitle = QStringLiteral("Listagem de Títulos a Pagar");
    auto *cabecalho = new TQRBand(ppRelatorio, rbPageHeader, QStringLiteral("ppHeaderBand1"), 120);
    ppImage1 = cabecalho->AddPrintable<TQRImage>(QStringLiteral("ppImage1"));
    ppImage1->SetBounds(1, 1, 120, 48);
    ppImage1->Stretch = true;
    // Inside the constructor this local hides the form's own member titulo, the flag that FormShow
    // sets to false.
    auto *titulo = cabecalho->AddPrintable<TQRLabel>(QStringLiteral("ppTitulo"));
    titulo->Caption = ppRelatorio->ReportTitle;
    titulo->SetBounds(200, 4, 300, 20);
    auto *rotuloEmpresa = cabecalho->AddPrintable<TQRLabel>(QStringLiteral("ppLabelEmpresa"));
    rotuloEmpresa->Caption = QStringLiteral("Empresa:");
    rotuloEmpresa->SetBounds(200, 30, 60, 17);
    ppEmpresa = cabecalho->AddPrintable<TQRLabel>(QStringLiteral("ppEmpresa"));
    ppEmpresa->SetBounds(262, 30, 400, 17);
    // Holds the addresses of the four member pointers, so the loop can create each label and store
    // it in its member. B_PrintClick later writes "X" or nothing into them. Marks stand 100 apart
    // with their text 18 to the right: the fourth mark is at 500 and its text at 518.
    TQRLabel **marcas[] = {&myCheckBox1, &myCheckBox2, &myCheckBox3, &myCheckBox4};
    const char *rotulos[] = {"Abertos", "Liquidados", "Vencidos", "PagFor"};
    for (int i = 0; i < 4; ++i) {
        *marcas[i] = cabecalho->AddPrintable<TQRLabel>(QStringLiteral("myCheckBox%1").arg(i + 1));
        (*marcas[i])->SetBounds(200 + i * 100, 52, 16, 17);
        auto *r = cabecalho->AddPrintable<TQRLabel>(QStringLiteral("ppLabelMarca%1").arg(i + 1));
        r->Caption = QString::fromLatin1(rotulos[i]);
        r->SetBounds(218 + i * 100, 52, 80, 17);
    }
    // The texts (kind, number, payee) wrap and their line grows: a title's number is how
    // the user finds it, and the schema lets it run to 20 characters, a name to 60; the key
    // has room for its ten digits.
    const struct {
        const char *Titulo, *Campo;
        double Esquerda, Largura;
        bool Valor, Texto;
    } linhas[] = {
        {"Emp.", "CODIGO_EMPRESA", 0, 30, false, false},
        {"Chave", "SEQUENCIAL_TITULO_PAGAR", 32, 60, false, false},
        {"Esp.", "CODIGO_ESPECIE", 94, 34, false, true},
        {"Número", "NUMERO_TITULO", 130, 112, false, true},
        {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 244, 109, false, true},
        {"Emissão", "DATA_EMISSAO", 355, 62, false, false},
        {"Vencimento", "DATA_VENCIMENTO", 419, 62, false, false},
        {"Vr. Original", "VALOR", 483, 64, true, false},
        {"Vr. Aberto", "VALOR_ABERTO", 549, 64, true, false},
        {"Vr. Atualizado", "VALOR_ATUALIZADO", 615, 64, true, false},
        {"Vr.Pago", "VALOR_PAGO", 681, 64, true, false},
    };
    auto *detalhe = new TQRBand(ppRelatorio, rbDetail, QStringLiteral("ppDetailBand1"), 17);
    auto *resumo = new TQRBand(ppRelatorio, rbSummary, QStringLiteral("ppSummaryBand1"), 22);
    auto *total = resumo->AddPrintable<TQRLabel>(QStringLiteral("ppLabelTotal"));
    total->Caption = QStringLiteral("Total");
    // Placed at 419, under the due date column, so that it ends just before the first total at
    // 483.
    total->SetBounds(419, 2, 60, 17);
    for (const auto &l : linhas) {
        auto *t = cabecalho->AddPrintable<TQRLabel>(QStringLiteral("ppTitulo_") + QLatin1String(l.Campo));
        t->Caption = QString::fromUtf8(l.Titulo);
        t->SetBounds(l.Esquerda, 98, l.Largura, 17);
        auto *d = detalhe->AddPrintable<TQRDBText>(QStringLiteral("ppDB_") + QLatin1String(l.Campo));
        d->DataField = QLatin1String(l.Campo);
        d->SetBounds(l.Esquerda, 0, l.Largura, 17);
        d->AutoSize = false;
        // The two go together: the text wraps within its fixed width, and stretching lets the line
        // grow to show what wrapped.
        d->WordWrap = d->AutoStretch = l.Texto;
        if (l.Valor) {
            t->Alignment = d->Alignment = Qt::AlignRight;
            d->DisplayFormat = QStringLiteral("##,##0.00");
            auto *soma = resumo->AddPrintable<TQRExpr>(QStringLiteral("ppSoma_") + QLatin1String(l.Campo));
            soma->DataField = QLatin1String(l.Campo);
            soma->DisplayFormat = QStringLiteral("##,##0.00");
            soma->Alignment = Qt::AlignRight;
            soma->AutoSize = false;
            // Uses the column's own left edge and width, so the total stands right under the
            // figures it adds up.
            soma->SetBounds(l.Esquerda, 2, l.Largura, 17);
        }
    }
    auto *rodape = new TQRBand(ppRelatorio, rbPageFooter, QStringLiteral("ppFooterBand1"), 20);
    auto *korva = rodape->AddPrintable<TQRLabel>(QStringLiteral("ppLabelKorva"));
    korva->Caption = QStringLiteral("KORVA - Sistemas Corporativos");
    korva->SetBounds(1, 2, 200, 17);
    ppNomeUsuario = rodape->AddPrintable<TQRLabel>(QStringLiteral("ppNomeUsuario"));
    ppNomeUsuario->SetBounds(210, 2, 160, 17);
    auto *emissao = rodape->AddPrintable<TQRLabel>(QStringLiteral("ppEmissao"));
    emissao->SetBounds(380, 2, 220, 17);
    auto *pagina = rodape->AddPrintable<TQRSysData>(QStringLiteral("ppPagina"));
    pagina->Data = qrsPageNumber;
    pagina->SetBounds(640, 2, 60, 17);
    // Runs as printing starts, so user, company and time are those of the print and not of the
    // form's creation. Clock may be unset, in which case the local clock supplies the time. The
    // label emissao is captured because no member of the form holds it.
    ppRelatorio->BeforePrint = [this, emissao](TQuickRep &, bool &) {
        ppRelatorioBeforePrint();
        const QDateTime agora = ppRelatorio->Clock ? ppRelatorio->Clock() : RelogioLocal()();
        emissao->Caption = QStringLiteral("Emissão: ") + agora.toString(QStringLiteral("dd/MM/yyyy H:mm:ss"));
    };

    // The handlers are attached after the controls have received their first values, so ticking
    // CheckBox1 or filling the combos above runs none of them.
    MainTable = Q_TituloPagar;
    B_Pesquisa->OnClick = [this](TObject *s) { B_PesquisaClick(s); };
    B_Novo->OnClick = [this](TObject *s) { B_NovoClick(s); };
    B_Recibo->OnClick = [this](TObject *s) { B_ReciboClick(s); };
    Combo_Empresa->OnCloseUp = [this](TObject *s) { Combo_EmpresaCloseUp(s); };
    ComboBox1->OnChange = [this](TObject *s) { ComboBox1Change(s); };
    CheckBox4->OnClick = [this](TObject *s) { CheckBox4Click(s); };
    CheckBox2->OnClick = [this](TObject *s) { CheckBox2Click(s); };
    DBGrid1->OnDblClick = [this](TObject *s) { B_AlteraClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn *c) { OnCliqueTitulo(c); };
    DBGrid1->OnCustomDrawCell = [this](TDataGridBase *g, TCellDrawInfo &i) { DBGrid1DrawColumnCell(g, i); };
    OnKeyDown = [this](TObject *s, WORD &Key, TShiftState Shift) { FormKeyDown(s, Key, Shift); };
    Q_TituloPagar->BeforeOpen = [this](TDataSet *d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar->AfterOpen = [this](TDataSet *d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar->AfterScroll = [this](TDataSet *d) { Q_TituloPagarAfterScroll(d); };
    Q_TituloPagar->AfterInsert = [this](TDataSet *d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar->BeforePost = [this](TDataSet *d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar->AfterPost = [this](TDataSet *d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar->AfterEdit = [this](TDataSet *d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar->BeforeDelete = [this](TDataSet *d) { Q_TituloPagarBeforeDelete(d); };
}

TF_Titulo_Pagar::~TF_Titulo_Pagar()
{
    // The global may already point at another instance, which must keep its pointer.
    if (F_Titulo_Pagar == this)
        F_Titulo_Pagar = nullptr;
}

// Creates the two helper forms and connects the detail form to this form's query, so that it edits
// the row selected in the grid. This has to happen before the buttons are used, since their
// handlers use both forms without checking the pointers.
void TF_Titulo_Pagar::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    F_Titulo_Pagar_Detalhe = CreateForm<TF_Titulo_Pagar_Detalhe>(this);
    F_Titulo_Pagar_DataPagamento = CreateForm<TF_Titulo_Pagar_DataPagamento>(this);
    F_Titulo_Pagar_Detalhe->DS_TituloPagar->SetDataSet(Q_TituloPagar);
    MainTable = Q_TituloPagar;
    F_Titulo_Pagar_Detalhe->MainTable = Q_TituloPagar;
    v_origem = QStringLiteral("O");
    vCapitalGiro = false;
    // Keeps the statement as it stands before a search alters it; B_PesquisaClick starts again
    // from this copy.
    sql_titulo_pagar = Q_TituloPagar->SQL->Text();
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaAtual().toDouble());
    Q_BloqueiaAlteracaoTitulo->Open();
}

// Puts the filters in their starting state and runs a first search. The order matters: AbreLista
// takes the company from the current row of Q_Empresa, so that query must be open and standing on
// code 0 before the click, and ComboBox1Change must have loaded the operators that suit field 0.
void TF_Titulo_Pagar::FormShow(TObject *Sender)
{
    Q_Empresa->Close();
    Q_Empresa->Open();
    Combo_Empresa->SetKeyValue(0);
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 0);
    ComboBox1->SetItemIndex(0);
    ComboBox1Change(ComboBox1);
    ComboBox2->SetItemIndex(0);
    B_Pesquisa->Click();
    B_Recibo->SetVisible(ValorConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).toInt() == 1);
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar::FormDestroy(TObject *Sender)
{
    TF_EntryGrid2::FormDestroy(Sender);
    // The payment date form is freed here only if this form owns it; one with another owner is
    // left to that owner. The pointers are set to null after the release, which
    // Q_TituloPagarAfterScroll relies on when it tests for the detail form.
    if (F_Titulo_Pagar_DataPagamento && F_Titulo_Pagar_DataPagamento->Owner() == this) {
        F_Titulo_Pagar_DataPagamento->Free();
        F_Titulo_Pagar_DataPagamento = nullptr;
    }
    if (F_Titulo_Pagar_Detalhe) {
        F_Titulo_Pagar_Detalhe->Free();
        F_Titulo_Pagar_Detalhe = nullptr;
    }
}

// Makes Enter behave like a move to the next field. In the grid it steps one column to the right
// and wraps around: with the 25 columns added by the constructor, index 24 goes to (24 + 1) % 25 =
// 0. Elsewhere it moves the focus to the next control. The key is zeroed so that nothing else
// handles it.
void TF_Titulo_Pagar::FormKeyPress(TObject *, char16_t &Key)
{
    if (Key != 13)
        return;
    Key = 0;
    if (ActiveControl() == DBGrid1) {
        const int n = int(DBGrid1->ColumnCount());
        DBGrid1->SetSelectedIndex(n > 0 ? (DBGrid1->SelectedIndex() + 1) % n : 0);
    } else
        Perform(WM_NEXTDLGCTL, 0, 0);
}

void TF_Titulo_Pagar::FormKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_F9)
        B_Pesquisa->Click();
}

// Binds the values that do not depend on the search text and opens the query. The callers close it
// first, because the filters take effect through BeforeOpen, which runs only on a real opening.
// Without a company row the code is 0, meaning no company filter.
void TF_Titulo_Pagar::AbreLista()
{
    Q_TituloPagar->ParamByName(QStringLiteral("empresa"))
        ->SetAsFloat(Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                         ? Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                         : 0);
    Q_TituloPagar->ParamByName(QStringLiteral("Usuario"))->SetAsString(UsuarioAtual());
    // A key other than 0 would make BeforeOpen pass over the status filter, so the value left by
    // an earlier search by key has to be cleared.
    Q_TituloPagar->ParamByName(QStringLiteral("Chave"))->SetAsFloat(0);
    const auto sn = [](TCheckBox *c) { return c->Checked() ? QStringLiteral("S") : QStringLiteral("N"); };
    Q_TituloPagar->ParamByName(QStringLiteral("aberto"))->SetAsString(sn(CheckBox1));
    Q_TituloPagar->ParamByName(QStringLiteral("liquidado"))->SetAsString(sn(CheckBox2));
    Q_TituloPagar->ParamByName(QStringLiteral("vencido"))->SetAsString(sn(CheckBox3));
    Q_TituloPagar->Open();
}

void TF_Titulo_Pagar::B_PesquisaClick(TObject *)
{
    TCursorAmpulheta ampulheta;
    Q_TituloPagar->Close();
    Q_TituloPagar->SQL->SetText(sql_titulo_pagar);
    // The text has just been replaced by the untouched copy, so there is no operator left to undo.
    // With the old marker kept, DesfazOperadorCriterio would search the fresh statement for an
    // operator that was never put there.
    FMarcaOperador.clear();
    Q_TituloPagar->ParamByName(QStringLiteral("RETORNO_PAGFOR"))->SetAsFloat(CheckBox4->Checked() ? 1 : 0);
    AbreLista();
}

void TF_Titulo_Pagar::Combo_EmpresaCloseUp(TObject *)
{
    TCursorAmpulheta ampulheta;
    // AbreLista reads the company from the current row of Q_Empresa and not from the combo, so the
    // query must be moved to the chosen row first. The SQL text is not restored here; BeforeOpen
    // resets its blocks and operator.
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), Combo_Empresa->KeyValue());
    Q_TituloPagar->Close();
    AbreLista();
}

void TF_Titulo_Pagar::ComboBox1Change(TObject *)
{
    const int i = ComboBox1->ItemIndex();
    // Index 1 is the title's key, 6 to 8 are the dates and 9 is the amount. The operator goes back
    // to the first item because the two lists differ in content and length.
    const bool valor = i == 1 || (i >= 6 && i <= 9);
    ComboBox2->SetItems(valor ? kOperadoresValor : kOperadoresTexto);
    ComboBox2->SetItemIndex(0);
}

// Decides whether BeforeOpen switches on block U. The answer is yes when the user has no employee
// row and also when the flag is 0 or null, so seeing more takes an explicit non-zero value. The
// query runs again on each opening, and a changed flag takes effect on the next search.
bool TF_Titulo_Pagar::SomenteTitulosProprios()
{
    const QVector<QVariant> r = PrimeiraLinha(
        QStringLiteral("SELECT %1 VISUALIZAR_TITULO_PAGAR FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = :USERNAME")
            .arg(kTag),
        {{QStringLiteral("USERNAME"), UsuarioAtual().trimmed()}});
    return r.isEmpty() || r[0].toInt() == 0;
}

// Puts "=" back in the lines that carry the remembered marker. Skipping this would spoil the next
// replacement: with ">=" still in the line, choosing "<=" would replace its "=" and leave "><=".
void TF_Titulo_Pagar::DesfazOperadorCriterio()
{
    if (FMarcaOperador.isEmpty())
        return;
    QStringList linhas = Q_TituloPagar->SQL->Lines();
    for (QString &l : linhas)
        if (l.contains(FMarcaOperador))
            l = SubstituiTexto(l, FOperadorAplicado, QStringLiteral("="));
    Q_TituloPagar->SQL->Assign(linhas);
    FMarcaOperador.clear();
}

// Rewrites the comparison in the lines that carry the given marker, which are written with "=" in
// the statement. "Iniciado" turns "=" into LIKE and "<>" goes in as it is. For "=" there is
// nothing to change, so nothing is remembered for undoing. Marker and operator are stored
// together, as DesfazOperadorCriterio needs both.
void TF_Titulo_Pagar::AplicaOperadorCriterio(const QString &Marca)
{
    const QString op = ComboBox2->Text();
    const QString novo = kOperadoresTexto.mid(0, 3).contains(op) ? QStringLiteral("LIKE") : op;
    if (novo == QLatin1String("="))
        return;
    QStringList linhas = Q_TituloPagar->SQL->Lines();
    for (QString &l : linhas)
        if (l.contains(Marca))
            l = SubstituiTexto(l, QStringLiteral("="), novo);
    Q_TituloPagar->SQL->Assign(linhas);
    FMarcaOperador = Marca;
    FOperadorAplicado = novo;
}

// Builds the final filter just before the query runs. It first takes out what the last opening
// left in the text, then enables the blocks for user, company, PagFor and status, and last the one
// for the search field with its operator and value. Several blocks depend on parameters, so
// callers must bind those before calling Open.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(TDataSet *)
{
    TQuery *q = Q_TituloPagar;
    // Each opening starts from the statement as written: an operator of an earlier search
    // must not stay in force after a company or detail reload.
    DesfazOperadorCriterio();
    HabilitaBlocosSQL(q, TodasAsMarcas(), false);
    // The day comes from the database server, not from this machine. It is bound as HOJE and also
    // kept for the grid's overdue colour, so both work with the same day.
    FHoje = SoData(DataHoraServidor());
    q->ParamByName(QStringLiteral("HOJE"))->SetAsDate(FHoje);
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual().trimmed());
    if (SomenteTitulosProprios())
        HabilitaBlocosSQL(q, Marcas({"U"}), true);
    HabilitaBlocosSQL(q, Marcas({"U2"}), true);
    if (q->ParamByName(QStringLiteral("EMPRESA"))->AsFloat() != 0)
        HabilitaBlocosSQL(q, Marcas({"E"}), true);
    if (q->ParamByName(QStringLiteral("RETORNO_PAGFOR"))->AsFloat() == 1)
        HabilitaBlocosSQL(q, Marcas({"R"}), true);
    // A key set by the caller selects by block 01 and leaves the status filter out. A search by
    // key typed on the form is different: CHAVE is still 0 at this point and gets its value
    // further down, so the status boxes count there too.
    if (q->ParamByName(QStringLiteral("CHAVE"))->AsFloat() != 0)
        HabilitaBlocosSQL(q, Marcas({"01"}), true);
    else {
        // Joins the three boxes in the order open, settled, overdue: only "Abertos" ticked gives
        // "SNN" and enables A and B. "SSS" and "NNN" match no branch, so with all or none of the
        // boxes ticked no status block is enabled.
        const QString estado = q->ParamByName(QStringLiteral("aberto"))->AsString() +
            q->ParamByName(QStringLiteral("liquidado"))->AsString() +
            q->ParamByName(QStringLiteral("vencido"))->AsString();
        if (estado == QLatin1String("SNN"))
            HabilitaBlocosSQL(q, Marcas({"A", "B"}), true);
        else if (estado == QLatin1String("SSN"))
            HabilitaBlocosSQL(q, Marcas({"F"}), true);
        else if (estado == QLatin1String("SNS"))
            HabilitaBlocosSQL(q, Marcas({"A"}), true);
        else if (estado == QLatin1String("NSN"))
            HabilitaBlocosSQL(q, Marcas({"D"}), true);
        else if (estado == QLatin1String("NSS"))
            HabilitaBlocosSQL(q, Marcas({"C"}), true);
        else if (estado == QLatin1String("NNS"))
            HabilitaBlocosSQL(q, Marcas({"A", "C"}), true);
    }
    if (Word_Search->Text().isEmpty())
        return;
    const int campo = ComboBox1->ItemIndex();
    if (campo < 0 || campo >= int(std::size(kCamposBusca)))
        return;
    // Field 4, Favorecido, gives "CRITERIO-04". The two digits are needed to match the names built
    // in TodasAsMarcas.
    const QString marca = QStringLiteral("CRITERIO-%1").arg(campo, 2, 10, QLatin1Char('0'));
    HabilitaBlocosSQL(q, {marca}, true);
    AplicaOperadorCriterio(marca);
    QString valor = Word_Search->Text();
    if (RadioMaiuscula->Checked())
        valor = valor.toUpper().trimmed();
    else if (RadioMinuscula->Checked())
        valor = valor.toLower().trimmed();
    else
        valor = valor.trimmed();
    const QString op = ComboBox2->Text();
    // The pattern complements the LIKE set by AplicaOperadorCriterio. With uppercase selected,
    // "abc" becomes "%ABC%" for Contendo, "ABC%" for Iniciado and "%ABC" for Finalizado. Other
    // operators compare the value without a wildcard.
    if (op == QLatin1String("Contendo"))
        valor = QStringLiteral("%") + valor + QStringLiteral("%");
    else if (op == QLatin1String("Iniciado"))
        valor += QStringLiteral("%");
    else if (op == QLatin1String("Finalizado"))
        valor = QStringLiteral("%") + valor;
    const CampoBusca &c = kCamposBusca[campo];
    TParam *p = q->ParamByName(QLatin1String(c.Parametro));
    switch (c.Tipo) {
    case TipoBusca::Texto: p->SetAsString(valor); break;
    case TipoBusca::Numero: p->SetAsFloat(StrToFloat(valor)); break;
    case TipoBusca::Data: p->SetAsDate(StrToDateTime(valor)); break;
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(TDataSet *)
{
    // Each format changed alone would have the grid measure its rows again: the formats go
    // in together and the grid measures once, with the texts it will show.
    Q_TituloPagar->DisableControls();
    const auto mostra = qScopeGuard([this] { Q_TituloPagar->EnableControls(); });
    const auto formata = [this](std::initializer_list<const char *> Campos, const QString &Formato) {
        for (const char *n : Campos)
            if (TField *f = Q_TituloPagar->FindField(QLatin1String(n)))
                f->SetDisplayFormat(Formato);
    };
    formata({"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
             "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA",
             "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"},
            QStringLiteral(",0.00"));
    formata({"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"}, QStringLiteral(",0.0000"));
}

// Keeps the sales order description on the detail form in step with the current title. A title
// that has an order costs one lookup per move of the cursor. The detail form may not exist yet or
// may be gone already, hence the first test.
void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(TDataSet *)
{
    if (!F_Titulo_Pagar_Detalhe)
        return;
    TField *ov = Q_TituloPagar->FindField(QStringLiteral("ID_ORDEM_VENDA"));
    if (!ov || ov->IsNull())
        F_Titulo_Pagar_Detalhe->lblOrdemVenda->SetCaption(QString());
    else
        F_Titulo_Pagar_Detalhe->lblOrdemVenda->SetCaption(
            BuscaValor(QStringLiteral("KORVA_VEN.ordem_venda"), QStringLiteral("Descricao"),
                       QStringLiteral("id_ordem_Venda"), QString(), ov->Value())
                .toString());
}

void TF_Titulo_Pagar::B_NovoClick(TObject *)
{
    // Set on each way into the form because B_AlteraClick leaves it false after showing a title
    // for reading only.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(true);
    F_Titulo_Pagar_Detalhe->NovoRegistro(Q_TituloPagar);
}

// Opens the current title for editing or just for reading. With neither approval nor sign-off it
// is edited at once. Otherwise the parameter ALTERA_TITULO_PAGAR of the title's own company
// decides, and a non-zero value allows the change. FormCreate opened that query for the user's
// current company, so it is opened again here with the company of the row.
void TF_Titulo_Pagar::B_AlteraClick(TObject *Sender)
{
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty())
        return;
    const QVariant chave = Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    // Runs on each way out below, including an exception, and reloads the detail form's totals.
    // The key is copied beforehand because the query may stand on another row once the dialog has
    // closed.
    const auto recarregaTotal = qScopeGuard([this, chave] {
        TQuery *t = F_Titulo_Pagar_Detalhe->Q_Total;
        t->Close();
        t->ParamByName(QStringLiteral("Chave"))->SetAsFloat(chave.toDouble());
        t->Open();
    });
    const auto altera = [this, Sender] {
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
        TF_EntryGrid2::B_AlteraClick(Sender);
        F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(false);
        F_Titulo_Pagar_Detalhe->AlteraRegistro(Q_TituloPagar);
    };
    if (Q_TituloPagar->FieldByName(QStringLiteral("EXISTE_APROVACAO"))->AsFloat() <= 0 &&
        Q_TituloPagar->FieldByName(QStringLiteral("EXISTE_VISTO"))->AsFloat() <= 0) {
        altera();
        return;
    }
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_BloqueiaAlteracaoTitulo->Open();
    if (Q_BloqueiaAlteracaoTitulo->FieldByName(QStringLiteral("ALTERA_TITULO_PAGAR"))->AsFloat() != 0) {
        altera();
        return;
    }
    // Shown for reading: the title is not put into edit and its fields take no typing, so
    // nothing is offered there that closing would drop.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = false;
    TDataSource *fonte = F_Titulo_Pagar_Detalhe->DS_TituloPagar;
    // With AutoEdit off, typing in a bound field does not put the query into edit. The detail form
    // is kept and used again, so the guard gives the former setting back for the next opening.
    const bool autoEdit = fonte->AutoEdit();
    fonte->SetAutoEdit(false);
    const auto devolve = qScopeGuard([fonte, autoEdit] { fonte->SetAutoEdit(autoEdit); });
    F_Titulo_Pagar_Detalhe->ShowModal();
}

void TF_Titulo_Pagar::B_ExcluiClick(TObject *Sender)
{
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    TF_EntryGrid2::B_ExcluiClick(Sender);
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(Q_TituloPagar);
}

// Copies the state of the filter boxes to the report header and then shows the preview. A call
// with a sender other than B_Print stops after updating the marks.
void TF_Titulo_Pagar::B_PrintClick(TObject *Sender)
{
    const auto marca = [](TQRLabel *l, TCheckBox *c) { l->Caption = c->Checked() ? QStringLiteral("X") : QString(); };
    marca(myCheckBox1, CheckBox1);
    marca(myCheckBox2, CheckBox2);
    marca(myCheckBox3, CheckBox3);
    marca(myCheckBox4, CheckBox4);
    if (Sender != B_Print)
        return;
    // The report walks through the same query that feeds the grid; with its controls disabled the
    // grid does not follow row by row.
    Q_TituloPagar->DisableControls();
    TDataSetReportSource fonte(Q_TituloPagar);
    ppRelatorio->DataSet = &fonte;
    F_Preview = CreateForm<TF_Preview>(this);
    // Declared after fonte and so run before fonte is destroyed: the report lets go of the source
    // while it still exists. The global F_Preview is emptied before the form is freed, so it does
    // not point at a form being destroyed.
    const auto libera = qScopeGuard([this] {
        ppRelatorio->DataSet = nullptr;
        TF_Preview *p = F_Preview;
        F_Preview = nullptr;
        p->Free();
        Q_TituloPagar->EnableControls();
    });
    F_Preview->Execute(ppRelatorio);
}

void TF_Titulo_Pagar::ppRelatorioBeforePrint()
{
    // The flag is set only after a successful load. A failed attempt is therefore repeated at the
    // next printing, while a loaded logo is kept for the life of the form.
    if (!FLogoCarregado) {
        try {
            ppImage1->Picture = LogotipoEmpresa();
            FLogoCarregado = true;
        } catch (const Exception &) {
            // the list prints without the logo
        }
    }
    ppNomeUsuario->Caption = QStringLiteral("Usuário: ") + UsuarioAtual();
    // Prints the name of the row chosen in the filter, which is "<Todas>" when no company was
    // selected.
    ppEmpresa->Caption = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
        ? Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString()
        : QString();
}

void TF_Titulo_Pagar::B_ReciboClick(TObject *)
{
    F_Titulo_Pagar_DataPagamento->B_ReciboClick(*this);
}

// Chooses text colour and icon for one cell. Values are read with ValueAt for the row being
// painted, which is usually not the current row of the query. A negative row holds no title and is
// left alone.
void TF_Titulo_Pagar::DBGrid1DrawColumnCell(TDataGridBase *Grid, TCellDrawInfo &Info)
{
    TDataSet *ds = Grid->DataSet();
    if (!ds || !ds->Active() || Info.Row < 0)
        return;
    if (Info.Selected && ActiveControl() == Grid)
        Info.TextColor = clWhite;
    else {
        // A settled title keeps the default colour. An open one is red once its due date has
        // passed and blue otherwise, also when it has no due date. The comparison is strict: with
        // today the 10th, a title due on the 9th is red and one due on the 10th is blue.
        const QVariant baixa = ds->FieldByName(QStringLiteral("DATA_BAIXA"))->ValueAt(Info.Row);
        if (baixa.isNull()) {
            const QVariant venc = ds->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->ValueAt(Info.Row);
            const bool vencido = !venc.isNull() && venc.toDateTime().date() < FHoje.date();
            Info.TextColor = vencido ? clRed : clBlue;
        }
    }
    if (Info.Column && Info.Column->FieldName() == QLatin1String("RETORNO")) {
        const QVariant r = ds->FieldByName(QStringLiteral("RETORNO"))->ValueAt(Info.Row);
        // A null RETORNO converts to 0 and so gets the empty box.
        Info.Icon = r.toDouble() != 0 ? Image2->Picture() : Image1->Picture();
        Info.IconAt = QPoint(14, 2);
    }
}

void TF_Titulo_Pagar::DBGrid1MouseUp(TObject *)
{
    DBGrid1->Columns(10)->SetWidth(40);
}

// Ticking "PagFor" sets the other boxes to open and overdue without settled, the "SNS" case of
// BeforeOpen. Unticking it changes nothing else. The list itself stays as it is until the next
// search.
void TF_Titulo_Pagar::CheckBox4Click(TObject *)
{
    if (!CheckBox4->Checked())
        return;
    // Unticking CheckBox2 below runs CheckBox2Click, which would clear the box the user has just
    // ticked. The flag holds that back, and the guard lowers it again even if an exception occurs.
    FMarcandoPagFor = true;
    const auto fim = qScopeGuard([this] { FMarcandoPagFor = false; });
    CheckBox1->SetChecked(true);
    CheckBox3->SetChecked(true);
    CheckBox2->SetChecked(false);
}

// A click by the user on "Liquidados", in either direction, clears "PagFor", since that filter
// presets the box to unticked.
void TF_Titulo_Pagar::CheckBox2Click(TObject *)
{
    // Unticking "Liquidados" because "PagFor" was ticked leaves "PagFor" as it is.
    if (!FMarcandoPagFor)
        CheckBox4->SetChecked(false);
}

// The first parameter is ignored; Modal is passed on unchanged.
void ex_titulo_pagar(std::int32_t, bool Modal)
{
    ExportaJanela(F_Titulo_Pagar, Modal);
}
