// The payment-method window built: its controls, and each bank tab from its description.
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"

#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"
#include "paymethod/campos_pagina.h"
#include "paymethod/chave_pix.h"
#include "paymethod/consultas_aba.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/grade_campos_boleto.h"
#include "paymethod/leitor_codbar.h"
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
#include <QLabel>

#include <algorithm>

#include "paymethod/u_titulo_pagar_detalhe_modalidade_interno.h"

using namespace modalidade_janela;

namespace {
using T = TTipoCampo;

// Places controls left to right in rows on one parent, wrapping at its width, and knows
// how far they reach (a panel is made as large as what it holds).
struct TFluxo {
    TForm *Form;
    TWinControl *Pai;
    int Largura;
    int x = 8, y = 6, altura = 0;
    int largo = 0; // the right edge of what was placed
    void Quebra()
    {
        if (x == 8)
            return;
        x = 8;
        y += std::max(altura, 22) + 4;
        altura = 0;
    }
    void Poe(TControl *C, int W, int H)
    {
        if (x + W > Largura - 4 && x > 8)
            Quebra();
        C->SetBounds(x, y, W, H);
        x += W + 4;
        largo = std::max(largo, x);
        altura = std::max(altura, H);
    }
    // A caption; with the width of the control it names, both go to the next row when the
    // control would not fit beside it on this one.
    void Rotulo(const QString &Texto, const QString &Nome = QString(), int Controle = 0)
    {
        if (Texto.isEmpty())
            return;
        auto *l = CriaControle<TLabel>(Form, Pai, Nome);
        l->SetCaption(Texto);
        // The form's widths were drawn for a narrower type: a caption is never cut.
        const int largura = QFontMetrics(l->Widget()->font()).horizontalAdvance(Texto) + 4;
        if (Controle > 0 && x + largura + 4 + Controle > Largura - 4)
            Quebra();
        Poe(l, largura, 20);
    }
    int Fim() const { return y + std::max(altura, 22) + 6; }
};


int AlturaGrupo(int Itens, int Colunas)
{
    return 22 + 20 * ((Itens + Colunas - 1) / Colunas);
}

// A group's choices in rows as tight as the lines of a form: the long purpose lists fit
// their page.
void Compacta(TRadioGroupBase *G)
{
    if (auto *grade = qobject_cast<QGridLayout *>(G->Widget()->layout())) {
        grade->setContentsMargins(8, 2, 8, 4);
        grade->setVerticalSpacing(0);
    }
}

// A person-type group ("F" Física, "J" Jurídica) placed after its caption, as narrow as
// its two choices let it be: a name of sixty capitals, the group and the document share
// one row.
TDBRadioGroup *GrupoPessoa(TForm *Form, TFluxo &Fila, TWinControl *Pai, const QString &Nome, TDataSource *Fonte,
                           const char *Coluna)
{
    constexpr int kLargura = 170;
    Fila.Rotulo(QStringLiteral("Pessoa"), QString(), kLargura);
    auto *g = Liga(CriaControle<TDBRadioGroup>(Form, Pai, Nome), Fonte, Coluna);
    g->Columns = 2;
    g->Values = {QStringLiteral("F"), QStringLiteral("J")};
    g->SetItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
    Compacta(g);
    Fila.Poe(g, std::max(kLargura, g->Widget()->sizeHint().width()), std::max(26, g->Widget()->sizeHint().height()));
    return g;
}
const std::vector<TOpcaoModalidade> kLayoutCodigoBarra = {{"0", "Código de Barra"}, {"1", "Linha Digitável"}};

} // namespace


TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(TComponent *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    SetCaption(QStringLiteral("Modalidade de Pagamento"));
    resize(920, 700);
    // The detail's list and its title: every field of the window edits that row.
    if (auto *dono = dynamic_cast<QObject *>(AOwner)) {
        FFonte = dono->findChild<TDataSource *>(QStringLiteral("DS_Titulo_Modalidade"));
        FFonteTitulo = dono->findChild<TDataSource *>(QStringLiteral("DS_TituloPagar"));
    }
    B_AtualizaCadForn =
        AddToolButton(this, ToolBar1, QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
                      QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor = AddToolButton(this, ToolBar1, QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                             QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));

    const auto consulta = [this](const char *Nome, const char *Sql) {
        auto *q = CriaComponente<TQuery>(this, QString::fromLatin1(Nome));
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL->SetText(QString::fromUtf8(Sql));
        return q;
    };
    const auto fonte = [this](const char *Nome, TDataSet *Dados) {
        auto *d = CriaComponente<TDataSource>(this, QString::fromLatin1(Nome));
        d->SetDataSet(Dados);
        return d;
    };
    Q_Grid = new TGradeCamposBoleto(this);
    Q_Grid->setObjectName(QStringLiteral("Q_Grid"));
    DS_Grid = fonte("DS_Grid", Q_Grid);
    ComPortLeitor = CriaComponente<TComPort>(this, QStringLiteral("ComPortLeitor"));
    ComDataPacketLeitor = CriaComponente<TComDataPacket>(this, QStringLiteral("ComDataPacketLeitor"));
    ComDataPacketLeitor->SetComPort(ComPortLeitor);
    ComDataPacketLeitor->OnPacket = [this](TObject *s, const QString &Pacote) { ComDataPacketLeitorPacket(s, Pacote); };
    B_Leitor->OnClick = [this](TObject *s) { B_LeitorClick(s); };
    Q_ModalidadePagFor =
        consulta("Q_ModalidadePagFor",
                 "SELECT /*PRG #6018 */ MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, "
                 "EVIAR_OBSERVACAO\n  FROM KORVA_FIN.V_DESCRICAO_MODALIDADE_PAGTO\n"
                 " WHERE CODIGO_BANCO = :codigo_banco\n ORDER BY DESCRICAO_MODALIDADE");
    Q_FinalidadeDocPagto = consulta("Q_FinalidadeDocPagto",
                                    "SELECT /*PRG #6018 */ FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO\n"
                                    "  FROM KORVA_FIN.V_FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    Q_CompTipoServicoPagto =
        consulta("Q_CompTipoServicoPagto",
                 "SELECT /*PRG #6018 */ COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO\n"
                 "  FROM KORVA_FIN.V_COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    Q_FinalidadeTedPagto = consulta("Q_FinalidadeTedPagto",
                                    "SELECT /*PRG #6018 */ FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO\n"
                                    "  FROM KORVA_FIN.V_FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    DS_ModalidadePagFor = fonte("DS_ModalidadePagFor", Q_ModalidadePagFor);
    DS_FinalidadeDocPagto = fonte("DS_FinalidadeDocPagto", Q_FinalidadeDocPagto);
    DS_CompTipoServicoPagto = fonte("DS_CompTipoServicoPagto", Q_CompTipoServicoPagto);
    DS_FinalidadeTedPagto = fonte("DS_FinalidadeTedPagto", Q_FinalidadeTedPagto);

    pnlCabecalho = CriaControle<TPanel>(this, this, QStringLiteral("pnlCabecalho"), 0, 40, 920, 34);
    TFluxo h{this, pnlCabecalho, 920};
    h.Rotulo(QStringLiteral("Banco"));
    DBEdit2 =
        Liga(CriaControle<TDBEdit>(this, pnlCabecalho, QStringLiteral("DBEdit2")), FFonte, "CODIGO_BANCO_MODALIDADE");
    h.Poe(DBEdit2, 50, 22);
    SpeedButton6 = CriaControle<TSpeedButton>(this, pnlCabecalho, QStringLiteral("SpeedButton6"));
    SpeedButton6->SetCaption(QStringLiteral("..."));
    h.Poe(SpeedButton6, 23, 22);
    DBTextBancoModalidade = Liga(CriaControle<TDBText>(this, pnlCabecalho, QStringLiteral("DBTextBancoModalidade")),
                                 FFonte, "BANCO_MODALIDADE");
    h.Poe(DBTextBancoModalidade, 410, 22);
    DBEdit2->OnExit = [this](TObject *s) { DBEdit2Exit(s); };
    DBEdit2->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == VK_F3)
            SpeedButton6->Click();
    };
    SpeedButton6->OnClick = [this](TObject *s) { SpeedButton6Click(s); };

    PageControl1 = CriaControle<TPageControl>(this, this, QStringLiteral("PageControl1"), 0, 76, 920, 624);
    PageControl1->OnChange = [this](TObject *) { AplicaModalidade(); };
    for (const TAbaBanco &a : AbasBanco())
        MontaAba(a);
    FirstTabField = DBEdit2;

    // Every named component, so the rules find them; a name given twice is a fault.
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent *c = Components(i);
        auto *ctl = dynamic_cast<TControl *>(c);
        if (!ctl || c->Name().isEmpty())
            continue;
        if (FControles.contains(c->Name()))
            throw Exception(QStringLiteral("Controle repetido na janela de modalidade: %1").arg(c->Name()));
        FControles.insert(c->Name(), ctl);
    }
    LigaEntradas();
    LigaConsultas(*this);
    for (const TAbaMontada &a : Abas) {
        if (QString::fromLatin1(a.Aba->Nome) == u"TabBradesco") {
            DBEdit1 = static_cast<TWinControl *>(Controle(NomeValorFavorecido(*a.Aba)));
            DBComboBox1 = a.ListaModalidade;
            const QString banco = NomeNaAba(*a.Aba, TTipoPagina::Credito, TPapel::CODIGO_BANCO_FORNECEDOR);
            FBancoPagFor = dynamic_cast<TDBEdit *>(Controle(banco));
            if (!FBancoPagFor)
                throw Exception(QStringLiteral("%1 não é o controle que a janela de modalidade espera").arg(banco));
        }
        if (NomeProprio(*a.Aba, TTipoPagina::Titulo, TPapel::PainelPagador))
            FPaineisPagador.push_back(Controle(NomeNaAba(*a.Aba, TTipoPagina::Titulo, TPapel::PainelPagador)));
    }
    FRegrasModalidade = std::make_shared<TRegrasModalidade>(*this);
    LigaEscolhas(*this);
    LigaManipuladores();
}

TControl *TF_Titulo_Pagar_Detalhe_Modalidade::Controle(const QString &Nome) const
{
    TControl *c = FControles.value(Nome);
    if (!c)
        throw Exception(QStringLiteral("A janela de modalidade não tem o controle %1").arg(Nome));
    return c;
}

namespace {
// What building one tab works on: the window that owns the controls, the record's and the
// title's sources, the tab's description and what is kept of it as built.
struct TMontagem {
    TF_Titulo_Pagar_Detalhe_Modalidade &J;
    TDataSource *Fonte;
    TDataSource *FonteTitulo;
    const TAbaBanco &Aba;
    TAbaMontada &Montada;
};

constexpr int kLarguraAba = 908;

// The modality: a list of the window's own entries, or of the bank's codes.
void PoeListaModalidade(const TMontagem &A, TFluxo &Topo)
{
    const TAbaBanco &Aba = A.Aba;
    TTabSheet *tab = A.Montada.Tab;
    Topo.Rotulo(QStringLiteral("Forma de Lançamento"));
    if (Aba.Fonte == TFonteModalidades::Janela) {
        auto *lista = Liga(CriaControle<TDBComboBox>(&A.J, tab, QString::fromLatin1(Aba.ListaModalidade)), A.Fonte,
                           "DESCRICAO_MODALIDADE");
        lista->SetStyle(csDropDownList);
        QStringList itens;
        for (const TOpcaoModalidade &o : Aba.Modalidades)
            itens << QString::fromUtf8(o.Texto);
        lista->SetItems(itens);
        Topo.Poe(lista, 440, 22);
        A.Montada.ListaModalidade = lista;
    } else {
        auto *lista = Liga(CriaControle<TDBLookupComboBox>(&A.J, tab, QString::fromLatin1(Aba.ListaModalidade)),
                           A.Fonte, "MODALIDADE_PAGAMENTO");
        lista->SetListSource(A.J.DS_ModalidadePagFor);
        lista->SetKeyField(QStringLiteral("MODALIDADE_PAGAMENTO"));
        lista->SetListField(QStringLiteral("DESCRICAO_MODALIDADE"));
        Topo.Poe(lista, 440, 22);
        A.Montada.ListaModalidade = lista;
    }
}

// The favoured party below the modality: name (sixty capitals whole) and amount; its person
// type and number inside.
void PoeFavorecido(const TMontagem &A, int Topo)
{
    const TAbaBanco &Aba = A.Aba;
    TAbaMontada &m = A.Montada;
    TForm *form = &A.J;
    m.PainelFavorecido =
        CriaControle<TPanel>(form, m.Tab, QString::fromLatin1(Aba.Favorecido.Painel), 0, Topo, kLarguraAba, 62);
    m.PainelFavorecido->SetBevelOuter(bvNone);
    TFluxo fav{form, m.PainelFavorecido, kLarguraAba};
    fav.Rotulo(QStringLiteral("Favorecido"));
    fav.Poe(Liga(CriaControle<TDBEdit>(form, m.PainelFavorecido, NomeRazaoFavorecido(Aba)), A.Fonte,
                 "RAZAO_SOCIAL_FAVORECIDO"),
            420, 22);
    fav.Rotulo(QStringLiteral("Valor"));
    fav.Poe(Liga(CriaControle<TDBEdit>(form, m.PainelFavorecido, NomeValorFavorecido(Aba)), A.Fonte, "VALOR"), 110, 22);
    fav.Quebra();
    TWinControl *dadosPai = m.PainelFavorecido;
    TFluxo dados{form, m.PainelFavorecido, kLarguraAba, 8, fav.y};
    if (qstrcmp(Aba.Favorecido.PainelDados, Aba.Favorecido.Painel) != 0) {
        m.PainelDadosFavorecido = CriaControle<TPanel>(
            form, m.PainelFavorecido, QString::fromLatin1(Aba.Favorecido.PainelDados), 0, fav.y - 2, kLarguraAba, 30);
        m.PainelDadosFavorecido->SetBevelOuter(bvNone);
        dadosPai = m.PainelDadosFavorecido;
        dados = TFluxo{form, dadosPai, kLarguraAba, 8, 2};
    } else {
        m.PainelDadosFavorecido = m.PainelFavorecido;
    }
    GrupoPessoa(form, dados, dadosPai, NomePadraoAba(Aba, TTipoPagina::Credito, "rgTipoPessoaFavorecido%"), A.Fonte,
                "TIPO_PESSOA_FAVORECIDO");
    dados.Rotulo(QStringLiteral("CNPJ/CPF"));
    dados.Poe(Liga(CriaControle<TDBEdit>(form, dadosPai, NomeCnpjCpfFavorecido(Aba)), A.Fonte, "CNPJ_CPF_FAVORECIDO"),
              140, 22);

    // The panels as tall as what they hold.
    if (m.PainelDadosFavorecido != m.PainelFavorecido) {
        m.PainelDadosFavorecido->SetHeight(dados.Fim());
        m.PainelFavorecido->SetHeight(m.PainelDadosFavorecido->Top() + dados.Fim());
    } else {
        m.PainelFavorecido->SetHeight(dados.Fim());
    }
}

// Whether a page's field is on the tab: an optional one only where the tab names it, gives
// it choices or has it as a bar-code entry; a lamp only as an entry's; a group only with
// its choices.
bool CampoNaAba(const TAbaBanco &Aba, TTipoPagina Pagina, const TCampoPagina &C)
{
    const std::vector<TOpcaoModalidade> *itens = ItensAba(Aba, Pagina, C.Papel);
    const QString daEntrada = NomeDeEntrada(Aba, Pagina, C.Papel);
    if (C.Tipo == T::Led && daEntrada.isEmpty())
        return false;
    if (C.Opcional && !itens && !NomeProprio(Aba, Pagina, C.Papel) && daEntrada.isEmpty())
        return false;
    return C.Tipo != T::Grupo || itens;
}

// An edit, a date or a memo bound to its column, after its caption.
void PoeEntrada(const TMontagem &A, TTipoPagina Pagina, const TCampoPagina &C, TFluxo &Fila, TWinControl *Pai)
{
    const QString nome = NomeNaAba(A.Aba, Pagina, C.Papel);
    const char *campo = TextoPapel(C.Papel);
    Fila.Rotulo(QString::fromUtf8(C.Legenda), NomeNaAba(A.Aba, Pagina, C.Papel, TParteCampo::Rotulo), C.Largura);
    TControl *ctl = nullptr;
    if (C.Tipo == T::Memo)
        ctl = Liga(CriaControle<TDBMemo>(&A.J, Pai, nome), A.Fonte, campo);
    else if (C.Tipo == T::Data)
        ctl = Liga(CriaControle<TDBDateEdit>(&A.J, Pai, nome), A.Fonte, campo);
    else
        ctl = Liga(CriaControle<TDBEdit>(&A.J, Pai, nome), A.Fonte, campo);
    Fila.Poe(ctl, C.Largura, C.Tipo == T::Memo ? 44 : 22);
}

// A group over the tab's choices, in as many columns as its width takes.
void PoeGrupo(const TMontagem &A, TTipoPagina Pagina, const TCampoPagina &C, TFluxo &Fila, TWinControl *Pai)
{
    const QString legenda = QString::fromUtf8(C.Legenda);
    auto *g = Liga(CriaControle<TDBRadioGroup>(&A.J, Pai, NomeNaAba(A.Aba, Pagina, C.Papel)), A.Fonte,
                   C.Coluna ? C.Coluna : TextoPapel(C.Papel));
    g->SetCaption(legenda);
    QStringList rotulos, valores;
    int maior = 0;
    for (const TOpcaoModalidade &o : *ItensAba(A.Aba, Pagina, C.Papel)) {
        rotulos << QString::fromUtf8(o.Texto);
        valores << QString::fromUtf8(o.Codigo);
        maior = std::max(maior, QFontMetrics(g->Widget()->font()).horizontalAdvance(rotulos.back()));
    }
    const int colunas = std::clamp(C.Largura / (maior + 36), 1, int(rotulos.size()));
    g->Columns = colunas;
    g->Values = valores;
    g->SetItems(rotulos);
    Compacta(g);
    const QSize dica = g->Widget()->sizeHint();
    const int titulo = QFontMetrics(g->Widget()->font()).horizontalAdvance(legenda) + 24;
    Fila.Poe(g, std::max({std::min(C.Largura, colunas * (maior + 36) + 12), titulo, dica.width()}),
             std::max(AlturaGrupo(int(rotulos.size()), colunas), dica.height()));
}

// A look-up over one of the bank's database lists, keyed by its column.
void PoeLista(const TMontagem &A, TTipoPagina Pagina, const TCampoPagina &C, TFluxo &Fila, TWinControl *Pai)
{
    const QString coluna = QString::fromLatin1(TextoPapel(C.Papel));
    Fila.Rotulo(QString::fromUtf8(C.Legenda), QString(), C.Largura);
    auto *l = Liga(CriaControle<TDBLookupComboBox>(&A.J, Pai, NomeNaAba(A.Aba, Pagina, C.Papel)), A.Fonte,
                   TextoPapel(C.Papel));
    l->SetListSource(coluna == u"FINALIDADE_DOC"          ? A.J.DS_FinalidadeDocPagto
                         : coluna == u"COMP_TIPO_SERVICO" ? A.J.DS_CompTipoServicoPagto
                                                          : A.J.DS_FinalidadeTedPagto);
    l->SetKeyField(coluna);
    l->SetListField(coluna == u"FINALIDADE_DOC"          ? QStringLiteral("DESCRICAO_FINALIDADE_DOC")
                        : coluna == u"COMP_TIPO_SERVICO" ? QStringLiteral("DESCRICAO_COMP_TIPO_SERVICO")
                                                         : QStringLiteral("DESCRICAO_FINALIDADE_TED"));
    Fila.Poe(l, C.Largura, 22);
}

// The room of the bar-code field grid: one row per field of the layout, its description
// and its value to correct.
void PoeGrade(const TMontagem &A, TTipoPagina Pagina, const TCampoPagina &C, TFluxo &Fila, TWinControl *Pai)
{
    auto *g = CriaControle<TPanel>(&A.J, Pai, NomeNaAba(A.Aba, Pagina, C.Papel));
    g->SetBevelOuter(bvLowered);
    // Room for the nine or so fields of a layout without scrolling.
    Fila.Poe(g, C.Largura, 184);
    A.Montada.PainelGrade = g;
    auto *grade =
        CriaControle<TDBGrid>(&A.J, g, NomePadraoAba(A.Aba, Pagina, "dbgCamposBoleto%"), 2, 2, C.Largura - 4, 180);
    grade->SetDataSource(A.J.DS_Grid);
    grade->AddColumn(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo"))->SetReadOnly(true);
    grade->AddColumn(QStringLiteral("VALOR_CAMPO"), QStringLiteral("Valor"));
    grade->SetColumnAutoWidth(true);
    A.Montada.GradeCampos = grade;
}

// The bar-code entry's form: "Código de Barra" or "Linha Digitável".
void PoeLayout(const TMontagem &A, TTipoPagina Pagina, const TCampoPagina &C, TFluxo &Fila, TWinControl *Pai)
{
    auto *g = CriaControle<TRadioGroup>(&A.J, Pai, NomeNaAba(A.Aba, Pagina, C.Papel));
    g->SetCaption(QString::fromUtf8(C.Legenda));
    g->Columns = 2;
    g->SetItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
    g->SetItemIndex(0);
    Compacta(g);
    Fila.Poe(g, C.Largura, std::max(30, g->Widget()->sizeHint().height()));
    if (Pagina == TTipoPagina::Titulo)
        A.Montada.LayoutCodigoBarra = g;
}

// The reader's lamp and the caption beside it.
void PoeLed(const TMontagem &A, TTipoPagina Pagina, const TCampoPagina &C, TFluxo &Fila, TWinControl *Pai)
{
    Fila.Poe(CriaControle<TComLed>(&A.J, Pai, NomeNaAba(A.Aba, Pagina, C.Papel)), C.Largura, 14);
    const TLedLeitor led = LedLeitorDaPagina(A.Aba.Banco, LeiauteDaAba(A.Aba), Pagina != TTipoPagina::Titulo);
    // The one label the form shows switched off; the others say only what they are.
    Fila.Rotulo(led.RotuloDaPagina == u"lblCodBarBrd" ? QStringLiteral("Leitor CodBar desativado")
                                                      : QString::fromUtf8(C.Legenda),
                led.RotuloDaPagina);
}

// One field of a page, as its kind shows it (a panel is the page's, PoePagina).
void PoeCampo(const TMontagem &A, TTipoPagina Pagina, const TCampoPagina &C, TFluxo &Fila, TWinControl *Pai)
{
    TForm *form = &A.J;
    const QString nome = NomeNaAba(A.Aba, Pagina, C.Papel);
    const char *campo = TextoPapel(C.Papel);
    const QString legenda = QString::fromUtf8(C.Legenda);
    switch (C.Tipo) {
    case T::Edit:
    case T::Data:
    case T::Memo: PoeEntrada(A, Pagina, C, Fila, Pai); break;
    case T::Texto: Fila.Poe(Liga(CriaControle<TDBText>(form, Pai, nome), A.Fonte, campo), C.Largura, 22); break;
    case T::TextoLongo: {
        auto *texto = Liga(CriaControle<TDBText>(form, Pai, nome), A.Fonte, campo);
        auto *rotulo = static_cast<QLabel *>(texto->Widget());
        rotulo->setWordWrap(true);
        rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // As many lines as its most characters take in capitals, and one more for the room a wrap
        // leaves at a line's end.
        const QFontMetrics fm(rotulo->font());
        const int capitais = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        const int linhas = (C.Caracteres * capitais + 26 * C.Largura - 1) / (26 * C.Largura) + 1;
        Fila.Poe(texto, C.Largura, std::max(22, linhas * fm.lineSpacing() + 4));
        break;
    }
    case T::Marca: {
        auto *marca = Liga(CriaControle<TDBCheckBox>(form, Pai, nome), A.Fonte, campo);
        marca->SetCaption(legenda);
        marca->ValueChecked = QStringLiteral("1");
        marca->ValueUnchecked = QStringLiteral("0");
        Fila.Poe(marca, C.Largura, 22);
        break;
    }
    case T::Grupo: PoeGrupo(A, Pagina, C, Fila, Pai); break;
    case T::Lista: PoeLista(A, Pagina, C, Fila, Pai); break;
    case T::BotaoBanco:
    case T::Botao: {
        auto *b = CriaControle<TSpeedButton>(form, Pai, nome);
        b->SetCaption(legenda);
        // A page's own button is never narrower than its caption; a look-up's keeps its width.
        const int largura = C.Tipo == T::Botao
            ? std::max(C.Largura, QFontMetrics(b->Widget()->font()).horizontalAdvance(legenda) + 16)
            : C.Largura;
        Fila.Poe(b, largura, 22);
        break;
    }
    case T::CodigoBarra: {
        Fila.Rotulo(legenda, NomeNaAba(A.Aba, Pagina, C.Papel, TParteCampo::Rotulo));
        auto *e = CriaControle<TEdit>(form, Pai, nome);
        Fila.Poe(e, C.Largura, 22);
        A.Montada.CodigoBarra = e;
        break;
    }
    case T::Layout: PoeLayout(A, Pagina, C, Fila, Pai); break;
    case T::Grade: PoeGrade(A, Pagina, C, Fila, Pai); break;
    case T::Led: PoeLed(A, Pagina, C, Fila, Pai); break;
    case T::Rotulo: Fila.Poe(CriaControle<TLabel>(form, Pai, nome), C.Largura, 22); break;
    case T::DoTitulo: {
        Fila.Rotulo(legenda);
        auto *memo = Liga(CriaControle<TDBMemo>(form, Pai, nome), A.FonteTitulo, campo);
        memo->SetReadOnly(true);
        Fila.Poe(memo, C.Largura, 44);
        break;
    }
    case T::Pessoa: GrupoPessoa(form, Fila, Pai, nome, A.Fonte, campo); break;
    case T::Painel: break;
    }
}

// A page of the tab with the fields of its kind; a named panel holds the fields after it
// up to the next panel.
void PoePagina(const TMontagem &A, const TPaginaBanco &P)
{
    TForm *form = &A.J;
    auto *pagina = new TTabSheet(&A.J);
    pagina->SetName(QString::fromLatin1(P.Nome));
    pagina->SetPageControl(A.Montada.Paginas);
    pagina->SetCaption(QString::fromUtf8(P.Legenda));
    A.Montada.PaginasBanco.push_back(pagina);
    TFluxo f{form, pagina, kLarguraAba - 8};
    TWinControl *pai = pagina;
    TPanel *painel = nullptr;
    TFluxo fp{form, pagina, kLarguraAba - 8};
    const auto fechaPainel = [&] {
        if (!painel)
            return;
        f.Poe(painel, std::max(fp.largo, 40), fp.Fim() - 2);
        painel = nullptr;
        pai = pagina;
    };
    for (const TCampoPagina &c : CamposDaPagina(P.Tipo, A.Aba.Fonte == TFonteModalidades::BancoDeDados)) {
        if (!CampoNaAba(A.Aba, P.Tipo, c))
            continue;
        if (c.Tipo == T::Painel) {
            fechaPainel();
            if (c.NovaLinha)
                f.Quebra();
            painel = CriaControle<TPanel>(form, pagina, NomeNaAba(A.Aba, P.Tipo, c.Papel));
            painel->SetBevelOuter(bvNone);
            pai = painel;
            fp = TFluxo{form, painel, 0, 4, 2};
            fp.Largura = kLarguraAba - 16;
            continue;
        }
        TFluxo &fila = painel ? fp : f;
        if (c.NovaLinha && !painel)
            fila.Quebra();
        PoeCampo(A, P.Tipo, c, fila, pai);
    }
    fechaPainel();
}
} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaAba(const TAbaBanco &Aba)
{
    TAbaMontada m;
    m.Aba = &Aba;
    m.Tab = new TTabSheet(this);
    m.Tab->SetName(QString::fromLatin1(Aba.Nome));
    m.Tab->SetPageControl(PageControl1);
    m.Tab->SetCaption(QString::fromUtf8(Aba.Legenda));
    const TMontagem montagem{*this, FFonte, FFonteTitulo, Aba, m};

    TFluxo topo{this, m.Tab, kLarguraAba};
    PoeListaModalidade(montagem, topo);
    PoeFavorecido(montagem, topo.Fim());

    // The pages below the favoured party, down to the window's foot.
    const int alto = 624 - 26;
    const int topoPaginas = m.PainelFavorecido->Top() + m.PainelFavorecido->Height() + 2;
    m.Paginas = CriaControle<TPageControl>(this, m.Tab, QString::fromLatin1(Aba.Paginas), 0, topoPaginas, kLarguraAba,
                                           alto - topoPaginas);
    for (const TPaginaBanco &p : Aba.PaginasBanco)
        PoePagina(montagem, p);

    // The modality list's choice: the window's entry by position, or the bank's code.
    Abas.push_back(m);
    const size_t indice = Abas.size() - 1;
    if (auto *lista = dynamic_cast<TDBComboBox *>(m.ListaModalidade))
        lista->OnChange = [this, indice, lista](TObject *) { ModalidadeEscolhida(Abas[indice], lista->ItemIndex()); };
    else if (auto *lista2 = dynamic_cast<TDBLookupComboBox *>(m.ListaModalidade))
        lista2->OnChange = [this, lista2](TObject *) {
            if (EmEdicao(MainTable))
                CampoRegistro(*this, "DESCRICAO_MODALIDADE")->SetAsString(lista2->Text());
            AplicaModalidade();
        };
}
