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

// A person-type group ("F" Física, "J" Jurídica) placed after its caption.
TDBRadioGroup *GrupoPessoa(TForm *Form, TFluxo &Fila, TWinControl *Pai, const QString &Nome, TDataSource *Fonte,
                           const char *Coluna)
{
    Fila.Rotulo(QStringLiteral("Pessoa"), QString(), 190);
    auto *g = Liga(CriaControle<TDBRadioGroup>(Form, Pai, Nome), Fonte, Coluna);
    g->Columns = 2;
    g->Values = {QStringLiteral("F"), QStringLiteral("J")};
    g->SetItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
    Compacta(g);
    Fila.Poe(g, std::max(190, g->Widget()->sizeHint().width()), std::max(26, g->Widget()->sizeHint().height()));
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
    h.Poe(DBTextBancoModalidade, 400, 22);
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
        }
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

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaAba(const TAbaBanco &Aba)
{
    TAbaMontada m;
    m.Aba = &Aba;
    const QString sufixo = QString::fromLatin1(Aba.Sufixo);
    m.Tab = new TTabSheet(this);
    m.Tab->SetName(QString::fromLatin1(Aba.Nome));
    m.Tab->SetPageControl(PageControl1);
    m.Tab->SetCaption(QString::fromUtf8(Aba.Legenda));
    const int largura = 908;

    // The modality: a list of the window's own entries, or of the bank's codes.
    TFluxo topo{this, m.Tab, largura};
    topo.Rotulo(QStringLiteral("Forma de Lançamento"));
    if (Aba.Fonte == TFonteModalidades::Janela) {
        auto *lista = Liga(CriaControle<TDBComboBox>(this, m.Tab, QString::fromLatin1(Aba.ListaModalidade)), FFonte,
                           "DESCRICAO_MODALIDADE");
        lista->SetStyle(csDropDownList);
        QStringList itens;
        for (const TOpcaoModalidade &o : Aba.Modalidades)
            itens << QString::fromUtf8(o.Texto);
        lista->SetItems(itens);
        topo.Poe(lista, 440, 22);
        m.ListaModalidade = lista;
    } else {
        auto *lista = Liga(CriaControle<TDBLookupComboBox>(this, m.Tab, QString::fromLatin1(Aba.ListaModalidade)),
                           FFonte, "MODALIDADE_PAGAMENTO");
        lista->SetListSource(DS_ModalidadePagFor);
        lista->SetKeyField(QStringLiteral("MODALIDADE_PAGAMENTO"));
        lista->SetListField(QStringLiteral("DESCRICAO_MODALIDADE"));
        topo.Poe(lista, 440, 22);
        m.ListaModalidade = lista;
    }

    // The favoured party: name and amount; its person type and number inside.
    m.PainelFavorecido =
        CriaControle<TPanel>(this, m.Tab, QString::fromLatin1(Aba.Favorecido.Painel), 0, topo.Fim(), largura, 62);
    m.PainelFavorecido->SetBevelOuter(bvNone);
    TFluxo fav{this, m.PainelFavorecido, largura};
    fav.Rotulo(QStringLiteral("Favorecido"));
    fav.Poe(Liga(CriaControle<TDBEdit>(this, m.PainelFavorecido, NomeRazaoFavorecido(Aba)), FFonte,
                 "RAZAO_SOCIAL_FAVORECIDO"),
            380, 22);
    fav.Rotulo(QStringLiteral("Valor"));
    fav.Poe(Liga(CriaControle<TDBEdit>(this, m.PainelFavorecido, NomeValorFavorecido(Aba)), FFonte, "VALOR"), 110, 22);
    fav.Quebra();
    TWinControl *dadosPai = m.PainelFavorecido;
    TFluxo dados{this, m.PainelFavorecido, largura, 8, fav.y};
    if (qstrcmp(Aba.Favorecido.PainelDados, Aba.Favorecido.Painel) != 0) {
        m.PainelDadosFavorecido = CriaControle<TPanel>(
            this, m.PainelFavorecido, QString::fromLatin1(Aba.Favorecido.PainelDados), 0, fav.y - 2, largura, 30);
        m.PainelDadosFavorecido->SetBevelOuter(bvNone);
        dadosPai = m.PainelDadosFavorecido;
        dados = TFluxo{this, dadosPai, largura, 8, 2};
    } else {
        m.PainelDadosFavorecido = m.PainelFavorecido;
    }
    GrupoPessoa(this, dados, dadosPai, NomePadraoAba(Aba, TTipoPagina::Credito, "rgTipoPessoaFavorecido%"), FFonte,
                "TIPO_PESSOA_FAVORECIDO");
    dados.Rotulo(QStringLiteral("CNPJ/CPF"));
    dados.Poe(Liga(CriaControle<TDBEdit>(this, dadosPai, NomeCnpjCpfFavorecido(Aba)), FFonte, "CNPJ_CPF_FAVORECIDO"),
              140, 22);

    // The panels as tall as what they hold.
    if (m.PainelDadosFavorecido != m.PainelFavorecido) {
        m.PainelDadosFavorecido->SetHeight(dados.Fim());
        m.PainelFavorecido->SetHeight(m.PainelDadosFavorecido->Top() + dados.Fim());
    } else {
        m.PainelFavorecido->SetHeight(dados.Fim());
    }

    // The pages, each with the fields of its kind.
    const int alto = 624 - 26;
    const int topoPaginas = m.PainelFavorecido->Top() + m.PainelFavorecido->Height() + 2;
    m.Paginas = CriaControle<TPageControl>(this, m.Tab, QString::fromLatin1(Aba.Paginas), 0, topoPaginas, largura,
                                           alto - topoPaginas);
    for (const TPaginaBanco &p : Aba.PaginasBanco) {
        auto *pagina = new TTabSheet(this);
        pagina->SetName(QString::fromLatin1(p.Nome));
        pagina->SetPageControl(m.Paginas);
        pagina->SetCaption(QString::fromUtf8(p.Legenda));
        m.PaginasBanco.push_back(pagina);
        TFluxo f{this, pagina, largura - 8};
        TWinControl *pai = pagina;
        TPanel *painel = nullptr;
        TFluxo fp{this, pagina, largura - 8};
        // A named panel holds the fields after it up to the next panel.
        const auto fechaPainel = [&] {
            if (!painel)
                return;
            f.Poe(painel, std::max(fp.largo, 40), fp.Fim() - 2);
            painel = nullptr;
            pai = pagina;
        };
        for (const TCampoPagina &c : CamposDaPagina(p.Tipo, Aba.Fonte == TFonteModalidades::BancoDeDados)) {
            const std::vector<TOpcaoModalidade> *itens = ItensAba(Aba, p.Tipo, c.Papel);
            const QString daEntrada = NomeDeEntrada(Aba, p.Tipo, c.Papel);
            if (c.Tipo == T::Led && daEntrada.isEmpty())
                continue;
            if (c.Opcional && !itens && !NomeProprio(Aba, p.Tipo, c.Papel) && daEntrada.isEmpty())
                continue;
            if (c.Tipo == T::Grupo && !itens)
                continue;
            const QString nome = NomeNaAba(Aba, p.Tipo, c.Papel);
            if (c.Tipo == T::Painel) {
                fechaPainel();
                if (c.NovaLinha)
                    f.Quebra();
                painel = CriaControle<TPanel>(this, pagina, nome);
                painel->SetBevelOuter(bvNone);
                pai = painel;
                fp = TFluxo{this, painel, 0, 4, 2};
                fp.Largura = largura - 16;
                continue;
            }
            TFluxo &fila = painel ? fp : f;
            if (c.NovaLinha && !painel)
                fila.Quebra();
            const QString coluna = QString::fromLatin1(TextoPapel(c.Papel));
            const char *campo = TextoPapel(c.Papel);
            const QString legenda = QString::fromUtf8(c.Legenda);
            switch (c.Tipo) {
            case T::Edit:
            case T::Data:
            case T::Memo: {
                fila.Rotulo(legenda, NomeNaAba(Aba, p.Tipo, c.Papel, TParteCampo::Rotulo), c.Largura);
                TControl *ctl = nullptr;
                if (c.Tipo == T::Memo)
                    ctl = Liga(CriaControle<TDBMemo>(this, pai, nome), FFonte, campo);
                else if (c.Tipo == T::Data)
                    ctl = Liga(CriaControle<TDBDateEdit>(this, pai, nome), FFonte, campo);
                else
                    ctl = Liga(CriaControle<TDBEdit>(this, pai, nome), FFonte, campo);
                fila.Poe(ctl, c.Largura, c.Tipo == T::Memo ? 44 : 22);
                break;
            }
            case T::Texto: fila.Poe(Liga(CriaControle<TDBText>(this, pai, nome), FFonte, campo), c.Largura, 22); break;
            case T::Marca: {
                auto *m2 = Liga(CriaControle<TDBCheckBox>(this, pai, nome), FFonte, campo);
                m2->SetCaption(legenda);
                m2->ValueChecked = QStringLiteral("1");
                m2->ValueUnchecked = QStringLiteral("0");
                fila.Poe(m2, c.Largura, 22);
                break;
            }
            case T::Grupo: {
                auto *g = Liga(CriaControle<TDBRadioGroup>(this, pai, nome), FFonte, c.Coluna ? c.Coluna : campo);
                g->SetCaption(legenda);
                QStringList rotulos, valores;
                int maior = 0;
                for (const TOpcaoModalidade &o : *itens) {
                    rotulos << QString::fromUtf8(o.Texto);
                    valores << QString::fromUtf8(o.Codigo);
                    maior = std::max(maior, QFontMetrics(g->Widget()->font()).horizontalAdvance(rotulos.back()));
                }
                const int colunas = std::clamp(c.Largura / (maior + 36), 1, int(rotulos.size()));
                g->Columns = colunas;
                g->Values = valores;
                g->SetItems(rotulos);
                Compacta(g);
                const QSize dica = g->Widget()->sizeHint();
                const int titulo = QFontMetrics(g->Widget()->font()).horizontalAdvance(legenda) + 24;
                fila.Poe(g, std::max({std::min(c.Largura, colunas * (maior + 36) + 12), titulo, dica.width()}),
                         std::max(AlturaGrupo(int(rotulos.size()), colunas), dica.height()));
                break;
            }
            case T::Lista: {
                fila.Rotulo(legenda);
                auto *l = Liga(CriaControle<TDBLookupComboBox>(this, pai, nome), FFonte, campo);
                l->SetListSource(coluna == u"FINALIDADE_DOC"          ? DS_FinalidadeDocPagto
                                     : coluna == u"COMP_TIPO_SERVICO" ? DS_CompTipoServicoPagto
                                                                      : DS_FinalidadeTedPagto);
                l->SetKeyField(coluna);
                l->SetListField(coluna == u"FINALIDADE_DOC"          ? QStringLiteral("DESCRICAO_FINALIDADE_DOC")
                                    : coluna == u"COMP_TIPO_SERVICO" ? QStringLiteral("DESCRICAO_COMP_TIPO_SERVICO")
                                                                     : QStringLiteral("DESCRICAO_FINALIDADE_TED"));
                fila.Poe(l, c.Largura, 22);
                break;
            }
            case T::BotaoBanco: {
                auto *b = CriaControle<TSpeedButton>(this, pai, nome);
                b->SetCaption(legenda);
                fila.Poe(b, c.Largura, 22);
                break;
            }
            case T::CodigoBarra: {
                fila.Rotulo(legenda, NomeNaAba(Aba, p.Tipo, c.Papel, TParteCampo::Rotulo));
                auto *e = CriaControle<TEdit>(this, pai, nome);
                fila.Poe(e, c.Largura, 22);
                m.CodigoBarra = e;
                break;
            }
            case T::Layout: {
                auto *g = CriaControle<TRadioGroup>(this, pai, nome);
                g->SetCaption(legenda);
                g->Columns = 2;
                g->SetItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
                g->SetItemIndex(0);
                Compacta(g);
                fila.Poe(g, c.Largura, std::max(30, g->Widget()->sizeHint().height()));
                if (p.Tipo == TTipoPagina::Titulo)
                    m.LayoutCodigoBarra = g;
                break;
            }
            case T::Grade: {
                auto *g = CriaControle<TPanel>(this, pai, nome);
                g->SetBevelOuter(bvLowered);
                // Room for the nine or so fields of a layout without scrolling.
                fila.Poe(g, c.Largura, 184);
                m.PainelGrade = g;
                // One row per field of the layout: its description, and its value to correct.
                auto *grade = CriaControle<TDBGrid>(this, g, NomePadraoAba(Aba, p.Tipo, "dbgCamposBoleto%"), 2, 2,
                                                    c.Largura - 4, 180);
                grade->SetDataSource(DS_Grid);
                grade->AddColumn(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo"))->SetReadOnly(true);
                grade->AddColumn(QStringLiteral("VALOR_CAMPO"), QStringLiteral("Valor"));
                grade->SetColumnAutoWidth(true);
                m.GradeCampos = grade;
                break;
            }
            case T::Botao: {
                auto *b = CriaControle<TSpeedButton>(this, pai, nome);
                b->SetCaption(legenda);
                fila.Poe(b, std::max(c.Largura, QFontMetrics(b->Widget()->font()).horizontalAdvance(legenda) + 16), 22);
                break;
            }
            case T::Led: {
                fila.Poe(CriaControle<TComLed>(this, pai, nome), c.Largura, 14);
                const TLedLeitor led = LedLeitorDaPagina(Aba.Banco, LeiauteDaAba(Aba), p.Tipo != TTipoPagina::Titulo);
                // The one label the form shows switched off; the others say only what they are.
                fila.Rotulo(led.RotuloDaPagina == u"lblCodBarBrd" ? QStringLiteral("Leitor CodBar desativado")
                                                                  : legenda,
                            led.RotuloDaPagina);
                break;
            }
            case T::Rotulo: fila.Poe(CriaControle<TLabel>(this, pai, nome), c.Largura, 22); break;
            case T::DoTitulo: {
                fila.Rotulo(legenda);
                auto *memo = Liga(CriaControle<TDBMemo>(this, pai, nome), FFonteTitulo, campo);
                memo->SetReadOnly(true);
                fila.Poe(memo, c.Largura, 44);
                break;
            }
            case T::Pessoa: GrupoPessoa(this, fila, pai, nome, FFonte, campo); break;
            case T::Painel: break;
            }
        }
        fechaPainel();
    }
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
