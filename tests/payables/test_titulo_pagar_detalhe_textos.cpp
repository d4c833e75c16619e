// The title detail at its default size shows every text and number its columns may hold
// whole: each control of the header and of every page with the widest realistic value of
// its column's length (upper-case names, codes of all their digits; amounts up to
// 99.999.999,99, a title's realistic size), each grid column with such a row; a long
// number typed, saved and reopened reads whole, and the next title its own.
#include "detalhe_titulo_fixture.h"

#include "fixture/captura_tela.h"
#include "fixture/texto_inteiro.h"
#include "payables/u_gerarparcelascontaspagar.h"
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"
#include "platform/ui/dbgrids.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <set>

namespace {

// What a control is given: A an upper-case text, 9 a code of digits, N a whole number of
// that many digits, V an amount, P a percentage, D a date, H a date and time, T the text
// given in Texto.
struct Controle {
    const char *Pagina; // the page it is on; null for the header
    const char *Nome;
    const char *Coluna; // the schema's column it shows
    int Tamanho;
    char Tipo;
    const char *Texto = nullptr;
};

// The values a user sees: the columns' full lengths, amounts to the realistic size.
const Controle kControles[] = {
    {nullptr, "DBText1", "TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR NUMBER(10)", 10, 'N'},
    {nullptr, "DBEdit20", "TITULO_PAGAR.CODIGO_EMPRESA NUMBER(5)", 5, 'N'},
    {nullptr, "DBText2", "EMPRESA.RAZAO_SOCIAL VARCHAR2(60)", 60, 'A'},
    {nullptr, "DBEdit15", "ESPECIE_TITULO.CODIGO_ESPECIE VARCHAR2(5)", 5, 'A'},
    {nullptr, "DBText3", "ESPECIE_TITULO.DESCRICAO VARCHAR2(40)", 40, 'A'},
    {nullptr, "DBEdit1", "TITULO_PAGAR.NUMERO_TITULO VARCHAR2(20)", 20, 'A'},
    {nullptr, "DBEdit2", "TITULO_PAGAR.CODIGO_FORNECEDOR NUMBER(10)", 10, 'N'},
    {nullptr, "DBText4", "FORNECEDOR.RAZAO_SOCIAL VARCHAR2(60)", 60, 'A'},
    {nullptr, "DBText25", "FORNECEDOR.CGC VARCHAR2(14)", 14, '9'},
    {nullptr, "DBEdit13", "TITULO_PAGAR.CODIGO_EMPRESA_LOCAL NUMBER(5)", 5, 'N'},
    {nullptr, "DBText16", "EMPRESA.RAZAO_SOCIAL VARCHAR2(60)", 60, 'A'},
    {nullptr, "DBEdit18", "TITULO_PAGAR.ID_CONTRATO NUMBER(10)", 10, 'N'},
    {nullptr, "dbdtDocumento", "TITULO_PAGAR.DOCUMENTO VARCHAR2(30)", 30, 'A'},
    {nullptr, "DBText32", "the day's rate 'DD/MM/YYYY - FM9990D000'", 21, 'T', "28/12/2026 - 9999,999"},
    {"TabSheet1", "DBDateEdit1", "TITULO_PAGAR.DATA_EMISSAO DATE", 10, 'D'},
    {"TabSheet1", "DBDateEdit2", "TITULO_PAGAR.DATA_VENCIMENTO_ORIGINAL DATE", 10, 'D'},
    {"TabSheet1", "DBDateEdit3", "TITULO_PAGAR.DATA_VENCIMENTO DATE", 10, 'D'},
    {"TabSheet1", "DBEdit7", "TITULO_PAGAR.VALOR NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "AdrockDBCalcEdit4", "TITULO_PAGAR.DESCONTO NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "DBComboBox1", "the discount's kind, '%' or '$'", 1, 'T', "$"},
    {"TabSheet1", "DBDateEdit4", "TITULO_PAGAR.DATA_DESCONTO DATE", 10, 'D'},
    {"TabSheet1", "DBEdit16", "TITULO_PAGAR.DESCONTO_DIARIO NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "DBEdit8", "TITULO_PAGAR.MULTA NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "dbMultaPerc", "TITULO_PAGAR.JUROS_MULTA NUMBER(15,2), a percentage", 15, 'P'},
    {"TabSheet1", "DBEdit9", "TITULO_PAGAR.MORA_DIARIA NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "dbMoraPerc", "TITULO_PAGAR.JUROS_MORA NUMBER(15,2), a percentage", 15, 'P'},
    {"TabSheet1", "DBEdit12", "TITULO_PAGAR.VALOR_JUROS NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "DBEdit14", "TITULO_PAGAR.DESPESAS NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "DBText26", "TITULO_PAGAR.ABATIMENTO NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "dbEdtTaxaBoleto", "TITULO_PAGAR.TAXA_BOLETO NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "DBText7", "the updated value, of NUMBER(15,2)", 15, 'V'},
    {"TabSheet1", "DBEdit4", "TITULO_PAGAR.CODIGO_INDICE NUMBER(5)", 5, 'N'},
    {"TabSheet1", "DBText5", "INDICE.DESCRICAO VARCHAR2(40)", 40, 'A'},
    {"TabSheet1", "DBText28", "the day's rate 'DD/MM/YYYY - FM9990D000'", 21, 'T', "28/12/2026 - 9999,999"},
    {"TabSheet1", "DBEdit11", "TITULO_PAGAR.NUMERO_TITULO_BANCO VARCHAR2(30)", 30, '9'},
    {"TabSheet1", "DBEdit10", "TITULO_PAGAR.CODIGO_BANCO NUMBER(5)", 5, 'N'},
    {"TabSheet1", "DBText6", "BANCO.NOME VARCHAR2(60)", 60, 'A'},
    {"TabSheet1", "cxDBDateEdit1", "TITULO_PAGAR.DATA_FECHAMENTO_CAMBIO DATE", 10, 'D'},
    {"TabSheet1", "DBEdit3", "TITULO_PAGAR.VALOR_FECHAMENTO_CAMBIO NUMBER(15,4)", 15, 'V'},
    {"TabSheet1", "edtOrdemExp", "TITULO_PAGAR.ID_ORDEM_VENDA NUMBER(10)", 10, 'N'},
    {"TabSheet1", "DBTextUsuarioCriacao", "TITULO_PAGAR.USUARIO_CRIACAO VARCHAR2(30)", 30, 'A'},
    {"TabSheet1", "DBTextDataCriacao", "TITULO_PAGAR.DATA_CRIACAO DATE", 19, 'H'},
    {"TabSheet1", "DBTextUsuarioVisto", "TITULO_PAGAR_APROVACAO.USUARIO VARCHAR2(30)", 30, 'A'},
    {"TabSheet1", "DBTextDataVisto", "TITULO_PAGAR_APROVACAO.DATA as DD/MM/YYYY HH24:MI:SS", 19, 'T',
     "28/12/2026 23:58:59"},
    {"TabSheet1", "DBTextUsuarioAprovacao", "TITULO_PAGAR_APROVACAO.USUARIO VARCHAR2(30)", 30, 'A'},
    {"TabSheet1", "DBTextDataAprovacao", "TITULO_PAGAR_APROVACAO.DATA as DD/MM/YYYY HH24:MI:SS", 19, 'T',
     "28/12/2026 23:58:59"},
    {"TabSheet1", "DBTextUsuarioRedirecionamento", "TITULO_PAGAR.USUARIO_REDIRECIONAMENTO VARCHAR2(30)", 30, 'A'},
    {"TabSheet1", "DBTextDataRedirecionamento", "TITULO_PAGAR.DATA_HORA_REDIRECIONAMENTO DATE", 19, 'H'},
    {"TabSheet2", "DBText14", "TITULO_PAGAR.VALOR NUMBER(15,2)", 15, 'V'},
    {"tbFavorecido", "edtFavorecido", "TITULO_PAGAR.CODIGO_FAVORECIDO NUMBER(10)", 10, 'N'},
    {"tbFavorecido", "txtFavorecido", "FORNECEDOR.RAZAO_SOCIAL VARCHAR2(60)", 60, 'A'},
    {"tbFavorecido", "txtCNPJ", "CONTA_CORRENTE_ENTIDADE.CNPJ_CPF VARCHAR2(14)", 14, '9'},
    {"tbFavorecido", "txtBanco", "BANCO.CODIGO_BANCO NUMBER(5) '-' BANCO.NOME VARCHAR2(60)", 66, 'T',
     "99999-BANCO COOPERATIVO DOS PRODUTORES DO ALTO VALE KORVA DO PARANA S/A"},
    {"tbFavorecido", "txtAgencia", "CONTA_CORRENTE_ENTIDADE.AGENCIA VARCHAR2(7) '-' DIGITO_AGENCIA VARCHAR2(2)", 10,
     'T', "9876543-21"},
    {"tbFavorecido", "txtConta", "CONTA_CORRENTE_ENTIDADE.CONTA VARCHAR2(13) '-' DIGITO_CONTA VARCHAR2(2)", 16, 'T',
     "9876543210987-65"},
    {"TabSheet4", "DBText17", "TITULO_PAGAR.VALOR_CARTEIRA NUMBER(15,2)", 15, 'V'},
    {"TabSheet3", "DBText8", "TITULO_PAGAR.VALOR NUMBER(15,2)", 15, 'V'},
    {"TabSheet3", "DBText9", "the updated value, of NUMBER(15,2)", 15, 'V'},
    {"TabSheet3", "DBText10", "the sum of PAGAMENTO_TITULO.VALOR_LIQUIDO NUMBER(15,2)", 15, 'V'},
    {"TabSheet3", "DBText27", "the sum of PAGAMENTO_TITULO.VALOR_LIQUIDO NUMBER(15,2)", 15, 'V'},
    {"TabSheet3", "DBText15", "the sum of PAGAMENTO_TITULO.VALOR_LIQUIDO NUMBER(15,2)", 15, 'V'},
    {"TabSheet3", "DBText11", "the open value, of NUMBER(15,2)", 15, 'V'},
};

QString TextoDe(const Controle &C)
{
    switch (C.Tipo) {
    case 'A': return NomeLongo(C.Tamanho);
    case '9': return DigitosLongos(C.Tamanho);
    case 'T': return QString::fromUtf8(C.Texto);
    default: return QString();
    }
}

void Escreve(TField *F, const Controle &C)
{
    TDataSet *ds = F->DataSet();
    if (ds->State() == dsBrowse)
        ds->Edit();
    switch (C.Tipo) {
    case 'N': F->SetAsFloat(DigitosLongos(C.Tamanho).toDouble()); break;
    case 'V': F->SetAsFloat(99999999.99); break;
    case 'P': F->SetAsFloat(100); break;
    case 'D': F->SetAsDateTime(QDateTime(QDate(2026, 12, 28), QTime(0, 0))); break;
    case 'H': F->SetAsDateTime(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 59))); break;
    default: F->SetAsString(TextoDe(C)); break;
    }
}

class TextosDoDetalhe : public DetalheTitulo {
protected:
    TControl *Acha(const char *Nome)
    {
        auto *c = dynamic_cast<TControl *>(D()->FindComponent(QString::fromLatin1(Nome)));
        EXPECT_NE(c, nullptr) << Nome;
        return c;
    }
    // Each row's cell of the grid's column on its page shows its text whole, of at least
    // Minimo characters; a free text's column is as wide as a column may be (480 px).
    void ConfereColuna(qint64 Chave, const char *Pagina, const char *Grade, const char *Campo, const char *Origem,
                       int Minimo, bool Livre)
    {
        D()->PageControl1->SetActivePage(dynamic_cast<TTabSheet *>(Acha(Pagina)));
        D()->grab();
        auto *g = dynamic_cast<TDataGridBase *>(Acha(Grade));
        ASSERT_NE(g, nullptr) << Grade;
        TColumn *col = g->ColumnByFieldName(QString::fromUtf8(Campo));
        ASSERT_NE(col, nullptr) << Grade << " " << Campo;
        const int indice = col->Index();
        const QString fora = ForaDaJanela(g);
        EXPECT_TRUE(fora.isEmpty()) << Chave << " " << Grade << " " << fora.toStdString();
        ASSERT_GT(g->DataSet()->RecordCount(), 0) << Grade << " lists no row of " << Chave;
        for (int r = 0; r < g->DataSet()->RecordCount(); ++r) {
            const QString texto = g->CellText(r, indice);
            if (texto.isEmpty() && Campo == std::string("DOCUMENTO"))
                continue; // a payment without a bank movement
            EXPECT_GE(texto.size(), Minimo)
                << Chave << " " << Grade << " " << Campo << " '" << texto.toStdString() << "'";
            const QString falta = FaltaNaColuna(g, indice, texto);
            if (Livre)
                EXPECT_GE(g->columnWidth(indice), 480) << Chave << " " << Grade << " " << Campo;
            else
                EXPECT_TRUE(falta.isEmpty()) << Chave << " " << Grade << " " << Campo << " (" << Origem << ") '"
                                             << texto.toStdString() << "' " << falta.toStdString();
        }
    }
    // Each control of the table shows its value whole, on its page at the default size.
    void Confere(const std::string &Contexto)
    {
        for (const Controle &c : kControles) {
            TControl *ctl = Acha(c.Nome);
            if (!ctl)
                continue;
            if (c.Pagina)
                D()->PageControl1->SetActivePage(dynamic_cast<TTabSheet *>(Acha(c.Pagina)));
            D()->grab(); // laid out as drawn
            QWidget *w = ctl->Widget();
            const QString mostrado = TextoMostrado(w);
            EXPECT_FALSE(mostrado.trimmed().isEmpty()) << Contexto << " " << c.Nome << " shows nothing";
            if (c.Tipo == 'A' || c.Tipo == 'T') {
                EXPECT_EQ(mostrado, TextoDe(c)) << Contexto << " " << c.Nome << " (" << c.Coluna << ")";
            }
            const QString falta = FaltaEspaco(w, mostrado);
            EXPECT_TRUE(falta.isEmpty()) << Contexto << " " << c.Nome << " (" << c.Coluna << ") '"
                                         << mostrado.toStdString() << "' " << falta.toStdString();
        }
    }
};

TEST_F(TextosDoDetalhe, TitulosScreenshotOfEveryControlWithTheLongestValueOfItsColumn)
{
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        ConfereTamanhoAberto();
        // What the hidden panels and the contract's and registration's fields show too.
        D()->pnlFechamentoCambio->SetVisible(true);
        for (const char *n : {"DBEdit18", "dbdtDocumento", "Label40", "lblDocumento"})
            if (auto *c = dynamic_cast<TControl *>(D()->FindComponent(QString::fromLatin1(n))))
                c->SetVisible(true);
        for (const Controle &c : kControles) {
            auto *l = dynamic_cast<TDBControlLink *>(Acha(c.Nome));
            ASSERT_NE(l, nullptr) << c.Nome;
            ASSERT_NE(l->Field(), nullptr) << c.Nome;
            Escreve(l->Field(), c);
        }
        Confere("longest");
        D()->PageControl1->SetActivePage(D()->TabSheet1);
        SalvaTela(D(), Db.TempDir(), QStringLiteral("titulos_detalhe_documento_longo.png"));
        D()->PageControl1->SetActivePage(D()->tbFavorecido);
        SalvaTela(D(), Db.TempDir(), QStringLiteral("titulos_detalhe_favorecido_longo.png"));
        Q()->Cancel();
    });
}

// A page's grid with the longest values stored in its rows: each column's cells whole.
struct Coluna {
    qint64 Chave; // the demo title whose rows the grid lists
    const char *Pagina;
    const char *Grade;
    const char *Campo;
    const char *Origem; // the schema's column
    int Minimo = 0;     // the fewest characters of the row's text; 0: 13 for an amount, else 7
};

// Codes and keys at every digit their columns allow, as the grid shows them.
const Coluna kColunas[] = {
    {7004, "TabSheet5", "DBGrid4", "DESCRICAO_OCORRENCIA", "OCORRENCIA_PAGAR.DESCRICAO VARCHAR2(60)"},
    {7004, "TabSheet5", "DBGrid4", "COMPLEMENTO", "HISTORICO_OCORRENCIA.COMPLEMENTO VARCHAR2(60)"},
    {7004, "TabSheet5", "DBGrid4", "USUARIO", "HISTORICO_OCORRENCIA.USUARIO VARCHAR2(30)"},
    {7004, "TabSheet3", "DBGrid1", "USUARIO", "PAGAMENTO_TITULO.USUARIO VARCHAR2(30)"},
    {7004, "TabSheet3", "DBGrid1", "VALOR_BRUTO", "PAGAMENTO_TITULO.VALOR_BRUTO NUMBER(15,2)"},
    {7004, "TabSheet3", "DBGrid1", "VALOR_LIQUIDO", "PAGAMENTO_TITULO.VALOR_LIQUIDO NUMBER(15,2)"},
    {7201, "TabSheet2", "DBGrid2", "DESCRICAO_OBJETO_CUSTO", "OBJETO_CUSTO.DESCRICAO VARCHAR2(60)"},
    {7201, "TabSheet2", "DBGrid2", "DESCRICAO_EMPENHO", "EMPENHO.DESCRICAO VARCHAR2(60)"},
    {7201, "TabSheet2", "DBGrid2", "VALOR", "CUSTO_TITULO_PAGAR.VALOR NUMBER(15,2)"},
    {7007, "tbsHistoricoAprovacao", "grdHistoricoAprovacao", "Usuário", "TITULO_PAGAR_APROVACAO.USUARIO VARCHAR2(30)"},
    {5002, "TabSheet4", "DBGrid3", "DESCRICAO_MODALIDADE", "TITULO_PAGAR_MODALIDADE.DESCRICAO_MODALIDADE VARCHAR2(60)"},
    {5002, "TabSheet4", "DBGrid3", "VALOR", "TITULO_PAGAR_MODALIDADE.VALOR NUMBER(15,2)"},
    {5002, "TabSheet4", "DBGrid3", "CODIGO_AGENCIA_FORNECEDOR",
     "TITULO_PAGAR_MODALIDADE.CODIGO_AGENCIA_FORNECEDOR VARCHAR2(7)"},
    {5002, "TabSheet4", "DBGrid3", "CONTA_CORRENTE_FORNECEDOR",
     "TITULO_PAGAR_MODALIDADE.CONTA_CORRENTE_FORNECEDOR VARCHAR2(13)"},
    {7004, "TabSheet5", "DBGrid4", "ID_HISTORICO_OCORRENCIA", "HISTORICO_OCORRENCIA.ID_HISTORICO_OCORRENCIA NUMBER(10)",
     10},
    {7004, "TabSheet5", "DBGrid4", "ID_OCORRENCIA_PAGAR", "HISTORICO_OCORRENCIA.ID_OCORRENCIA_PAGAR NUMBER(5)", 5},
    {7004, "TabSheet3", "DBGrid1", "CODIGO_TIPO_BAIXA", "PAGAMENTO_TITULO.CODIGO_TIPO_BAIXA NUMBER(5)", 5},
    {7004, "TabSheet3", "DBGrid1", "ACRESCIMOS", "PAGAMENTO_TITULO.ACRESCIMO1 + ACRESCIMO2 NUMBER(15,2)", 13},
    {7004, "TabSheet3", "DBGrid1", "DESCONTOS", "PAGAMENTO_TITULO.DESCONTO1 + DESCONTO2 NUMBER(15,2)", 13},
    {7004, "TabSheet3", "DBGrid1", "VALOR_COTACAO", "PAGAMENTO_TITULO.VALOR_COTACAO NUMBER(15,6)", 14},
    {7004, "TabSheet3", "DBGrid1", "CODIGO_BANCO", "CONTA_CORRENTE.CODIGO_BANCO NUMBER(5)", 5},
    {7004, "TabSheet3", "DBGrid1", "CODIGO_AGENCIA", "CONTA_CORRENTE.CODIGO_AGENCIA VARCHAR2(7)", 7},
    {7004, "TabSheet3", "DBGrid1", "NUMERO_CONTA", "CONTA_CORRENTE.NUMERO_CONTA VARCHAR2(13)", 13},
    {5002, "TabSheet4", "DBGrid3", "CODIGO_BANCO_MODALIDADE",
     "TITULO_PAGAR_MODALIDADE.CODIGO_BANCO_MODALIDADE NUMBER(5)", 5},
    {5002, "TabSheet4", "DBGrid3", "CODIGO_BANCO_FORNECEDOR",
     "TITULO_PAGAR_MODALIDADE.CODIGO_BANCO_FORNECEDOR VARCHAR2(3)", 3},
    {5002, "TabSheet4", "DBGrid3", "DIGITO_AGENCIA_FORNECEDOR",
     "TITULO_PAGAR_MODALIDADE.DIGITO_AGENCIA_FORNECEDOR VARCHAR2(2)", 2},
    {5002, "TabSheet4", "DBGrid3", "DIGITO_CONTA_FORNECEDOR",
     "TITULO_PAGAR_MODALIDADE.DIGITO_CONTA_FORNECEDOR VARCHAR2(2)", 2},
};

TEST_F(TextosDoDetalhe, TitulosScreenshotOfEveryGridColumnWithTheLongestValueOfItsColumn)
{
    const QString n60 = NomeLongo(60), n30 = NomeLongo(30);
    Commit(QStringLiteral("UPDATE KORVA_FIN.OCORRENCIA_PAGAR SET DESCRICAO = '%1'").arg(n60));
    Commit(
        QStringLiteral("UPDATE KORVA_FIN.HISTORICO_OCORRENCIA SET COMPLEMENTO = '%1', USUARIO = '%2'").arg(n60, n30));
    Commit(QStringLiteral("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET USUARIO = '%1', VALOR_BRUTO = 99999999.99, "
                          "VALOR_LIQUIDO = 99999999.99")
               .arg(n30));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_APROVACAO SET USUARIO = '%1'").arg(n30));
    Commit(
        QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = '%1' WHERE SEQUENCIAL_TITULO_PAGAR = 7007")
            .arg(n30));
    Commit(QStringLiteral("UPDATE KORVA_GER.OBJETO_CUSTO SET DESCRICAO = '%1'").arg(n60));
    Commit(QStringLiteral("UPDATE KORVA_GER.EMPENHO SET DESCRICAO = '%1'").arg(n60));
    // Two lines that share the title's whole value, as its closing check wants.
    Commit(QStringLiteral("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 49999999.99"));
    Commit(
        QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 99999999.98 WHERE SEQUENCIAL_TITULO_PAGAR = 7201"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = '%1', VALOR = "
                          "99999999.99, CODIGO_AGENCIA_FORNECEDOR = '%2', CONTA_CORRENTE_FORNECEDOR = '%3'")
               .arg(n60, DigitosLongos(7), DigitosLongos(13)));
    // The occurrences' keys and types, the payment's codes and rate, its account's bank,
    // agency and number, the paying bank and the favoured party's digits at all their digits.
    Commit(QStringLiteral("UPDATE KORVA_FIN.OCORRENCIA_PAGAR SET ID_OCORRENCIA_PAGAR = ID_OCORRENCIA_PAGAR + 98700"));
    Commit(
        QStringLiteral("UPDATE KORVA_FIN.HISTORICO_OCORRENCIA SET ID_HISTORICO_OCORRENCIA = ID_HISTORICO_OCORRENCIA + "
                       "9876540000, ID_OCORRENCIA_PAGAR = ID_OCORRENCIA_PAGAR + 98700"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET CODIGO_TIPO_BAIXA = 98765, ACRESCIMO1 = 49999999.99, "
                          "ACRESCIMO2 = 49999999.99, DESCONTO1 = 49999999.99, DESCONTO2 = 49999999.99, "
                          "VALOR_COTACAO = 987654321.987654"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_BANCO = 98765, CODIGO_AGENCIA = '%1', "
                          "NUMERO_CONTA = '%2' WHERE SEQUENCIAL_CONTA_CORRENTE IN (SELECT MB.SEQUENCIAL_CONTA_CORRENTE "
                          "FROM KORVA_FIN.MOVIMENTO_BANCARIO MB JOIN KORVA_FIN.PAGAMENTO_TITULO PT ON "
                          "PT.SEQUENCIAL_MOVIMENTO_BANCARIO = MB.SEQUENCIAL_MOVIMENTO_BANCARIO)")
               .arg(DigitosLongos(7), DigitosLongos(13)));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 98765, "
                          "CODIGO_BANCO_FORNECEDOR = '%1', DIGITO_AGENCIA_FORNECEDOR = '%2', "
                          "DIGITO_CONTA_FORNECEDOR = '%2'")
               .arg(DigitosLongos(3), DigitosLongos(2)));
    AbreTodos();
    for (const qint64 chave : {7004, 7201, 7007, 5002})
        AbreDetalhe(chave, Como::Altera, [&] {
            ConfereTamanhoAberto();
            for (const Coluna &c : kColunas)
                if (c.Chave == chave)
                    ConfereColuna(chave, c.Pagina, c.Grade, c.Campo, c.Origem,
                                  c.Minimo ? c.Minimo
                                      : c.Campo == std::string("VALOR") || QByteArray(c.Campo).startsWith("VALOR_") ? 13
                                                                                                                    : 7,
                                  false);
            SalvaTela(D(), Db.TempDir(), QStringLiteral("titulos_detalhe_grade_%1.png").arg(chave));
        });
}

// The other pages' grids, each with a row holding the longest values of its columns: the
// goods-receipt note, the advances used and the titles an advance paid, both cancellation
// histories, the conversion's two sides, the attachments and the payment history's document
// and observation. A free text of 255 characters (an attachment's description or file name,
// a payment's observation) shows as much as the widest column allows and is read whole in
// its own window: its column is that wide. A number a key holds is not widened. The keys
// and codes the grids list are of all the digits their columns allow: the advance, the
// conversion and its titles renumbered so, in a company of five digits.
constexpr qint64 kAdiantamento = 9876543212; // the advance 7403 renumbered
constexpr qint64 kDestino = 9876543204;      // the conversion's destination 7304 renumbered
constexpr qint64 kPagoPorAdiantamento = 9876543211;

struct OutraColuna {
    qint64 Chave; // the demo title whose rows the grid lists
    const char *Pagina;
    const char *Grade;
    const char *Campo;
    const char *Origem;           // the schema's column
    int Minimo;                   // the fewest characters the row's text has
    bool Livre = false;           // a free text of 255 characters: its column is as wide as a column may be
    const char *Tambem = nullptr; // another grid of the page that lists the same column
};

const OutraColuna kOutrasColunas[] = {
    {7004, "TabSheet6", "cxGrid2", "NOTA_ENTRADA", "NOTA_ENTRADA.NOTA_ENTRADA VARCHAR2(20)", 20},
    {7004, "TabSheet6", "cxGrid2", "ESPECIE", "NOTA_ENTRADA.ESPECIE VARCHAR2(5)", 5},
    {7004, "TabSheet6", "cxGrid2", "SERIE", "NOTA_ENTRADA.SERIE VARCHAR2(5)", 5},
    {7004, "TabSheet6", "cxGrid2", "DESC_CATEGORIA",
     "NOTA_ENTRADA.ID_CATEGORIA NUMBER(5) ' - ' CATEGORIA_NOTA_ENTRADA.DESCRICAO VARCHAR2(60)", 68},
    {7004, "TabSheet6", "cxGrid2", "VALOR_TOTAL", "NOTA_ENTRADA.VALOR_TOTAL NUMBER(15,2)", 13},
    {7004, "TabSheet6", "cxGrid2", "VALOR_PAGO", "NOTA_ENTRADA.VALOR_TOTAL NUMBER(15,2)", 13},
    {7004, "tabTitulosAdiantamento", "DBGrid7", "Número Título", "TITULO_PAGAR.NUMERO_TITULO VARCHAR2(20)", 20},
    {7004, "tabTitulosAdiantamento", "DBGrid7", "Fornecedor", "FORNECEDOR.RAZAO_SOCIAL VARCHAR2(60)", 60},
    {7004, "tabTitulosAdiantamento", "DBGrid7", "VALOR_PAGO", "PAGAMENTO_TIT_COM_ADIANTAMENTO.VALOR_PAGO NUMBER(15,2)",
     13},
    {kAdiantamento, "TabSheet6", "cxGrid1", "NUMERO_TITULO", "TITULO_PAGAR.NUMERO_TITULO VARCHAR2(20)", 20},
    {kAdiantamento, "TabSheet6", "cxGrid1", "RAZAO_SOCIAL", "FORNECEDOR.RAZAO_SOCIAL VARCHAR2(60)", 60},
    {kAdiantamento, "TabSheet6", "cxGrid1", "VALOR_PAGO", "PAGAMENTO_TIT_COM_ADIANTAMENTO.VALOR_PAGO NUMBER(15,2)", 13},
    {7004, "TabSheet7", "DBGrid6", "NUMERO_PAGAMENTO", "PAGAMENTO_ELETRONICO.NUMERO_PAGAMENTO NUMBER(10)", 10},
    {7004, "TabSheet7", "DBGrid6", "MODALIDADE_PAGAMENTO", "TITULO_PAGAR_MODALIDADE.MODALIDADE_PAGAMENTO VARCHAR2(3)",
     3},
    {7004, "TabSheet7", "DBGrid6", "RETORNO", "HISTORICO_CANCELAMENTO_PAGFOR.RETORNO 'R', as 'Rejeitado'", 9},
    {7004, "TabSheet7", "DBGrid6", "DATA_BAIXA", "HISTORICO_CANCELAMENTO_PAGFOR.DATA_BAIXA DATE", 10},
    {7004, "TabSheet7", "DBGrid6", "USUARIO_CANCELAMENTO",
     "HISTORICO_CANCELAMENTO_PAGFOR.USUARIO_CANCELAMENTO VARCHAR2(30)", 30},
    {7004, "tbHistoricoCancelamentoBaixa", "grdHistorico", "USUARIO",
     "HISTORICO_CANCELAMENTO_LIQUIDA.USUARIO VARCHAR2(30)", 30},
    {7004, "tbHistoricoCancelamentoBaixa", "grdHistorico", "VALOR", "HISTORICO_CANCELAMENTO_LIQUIDA.VALOR NUMBER(15,2)",
     13},
    {kDestino, "tbs_Conversao", "dbg_Origem", "Esp", "ESPECIE_TITULO.CODIGO_ESPECIE VARCHAR2(5)", 5, false,
     "dbg_Destino"},
    {kDestino, "tbs_Conversao", "dbg_Origem", "Número Título", "TITULO_PAGAR.NUMERO_TITULO VARCHAR2(20)", 20, false,
     "dbg_Destino"},
    {kDestino, "tbs_Conversao", "dbg_Origem", "Valor", "ITEM_CONVERSAO_PAGAR.VALOR NUMBER(15,2)", 13},
    {kDestino, "tbs_Conversao", "dbg_Destino", "Valor", "TITULO_PAGAR.VALOR NUMBER(15,2)", 13},
    {7004, "tabAnexos", "cxGridAnexos", "DESCRICAO", "TITULO_PAGAR_ANEXOS.DESCRICAO VARCHAR2(255)", 255, true},
    {7004, "tabAnexos", "cxGridAnexos", "NOME_ARQUIVO", "TITULO_PAGAR_ANEXOS.NOME_ARQUIVO VARCHAR2(255)", 255, true},
    {7004, "TabSheet3", "DBGrid1", "DOCUMENTO",
     "'(' MOVIMENTO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO VARCHAR2(3) ') ' MOVIMENTO_BANCARIO.DOCUMENTO VARCHAR2(10)", 16},
    {7004, "TabSheet3", "DBGrid1", "OBSERVACAO", "PAGAMENTO_TITULO.OBSERVACAO VARCHAR2(255)", 255, true},
    {7004, "tabTitulosAdiantamento", "DBGrid7", "Chave", "TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR NUMBER(10)", 10},
    {7004, "tabTitulosAdiantamento", "DBGrid7", "VALOR", "TITULO_PAGAR.VALOR NUMBER(15,2)", 13},
    {7004, "TabSheet7", "DBGrid6", "SEQUENCIAL_PAGAMENTO", "PAGAMENTO_ELETRONICO.SEQUENCIAL_PAGAMENTO NUMBER(10)", 10},
    {7010, "TabSheet6", "cxGrid1", "SEQUENCIAL_TITULO_PAGAR", "TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR NUMBER(10)", 10},
    {7010, "TabSheet6", "cxGrid2", "ADIANTAMENTO", "TITULO_PAGAR.VALOR NUMBER(15,2) of an advance", 13},
    {kDestino, "tbs_Conversao", "dbg_Origem", "Local", "TITULO_PAGAR.CODIGO_EMPRESA_LOCAL NUMBER(5)", 5, false,
     "dbg_Destino"},
    {kDestino, "tbs_Conversao", "dbg_Origem", "Empresa", "TITULO_PAGAR.CODIGO_EMPRESA NUMBER(5)", 5, false,
     "dbg_Destino"},
    {kDestino, "tbs_Conversao", "dbg_Origem", "Chave", "TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR NUMBER(10)", 10, false,
     "dbg_Destino"},
};

TEST_F(TextosDoDetalhe, TitulosScreenshotOfTheOtherPagesGridsWithTheLongestValueOfEachColumn)
{
    const QString n60 = NomeLongo(60), n30 = NomeLongo(30), n255 = NomeLongo(255);
    // A goods-receipt note of the title's, of the longest category: the title comes of materials.
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO) VALUES (99999, '%1')")
               .arg(n60));
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, "
                          "DATA_ENTRADA, DATA_EMISSAO, ID_CATEGORIA, VALOR_TOTAL) VALUES (990, '%1', '%2', '%3', "
                          "TRUNC(SYSDATE), TRUNC(SYSDATE), 99999, 99999999.99)")
               .arg(DigitosLongos(20), NomeLongo(5), DigitosLongos(5)));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 990, ORIGEM = 'M' "
                          "WHERE SEQUENCIAL_TITULO_PAGAR = 7004"));
    // The advance 7403 paid part of 7004; both of twenty-character numbers and suppliers of sixty.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_PAGO, "
                          "SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (7004, 7403, 99999999.99)"));
    Commit(QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET RAZAO_SOCIAL = '%1'").arg(n60));
    for (const auto &[chave, fim] :
         {std::pair{7004, "1"}, {7403, "2"}, {7301, "3"}, {7302, "4"}, {7303, "5"}, {7304, "6"}})
        Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET NUMERO_TITULO = '%1' "
                              "WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                   .arg(NomeLongo(19) + QString::fromLatin1(fim))
                   .arg(chave));
    // A cancelled electronic payment and a cancelled write-off of 7004.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                          "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA_PAGAMENTO) "
                          "VALUES (9876543210, 1, 1, 9876543210, TRUNC(SYSDATE))"));
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
                          "SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, VALOR) VALUES (9990, 7007, '%1', 1)")
               .arg(NomeLongo(3)));
    Commit(
        QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (SEQUENCIAL_TITULO_PAGAR, "
                       "SEQUENCIAL_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, RETORNO, DATA_BAIXA, USUARIO_CANCELAMENTO, "
                       "DATA_CANCELAMENTO) VALUES (7004, 9876543210, 9990, 'R', TRUNC(SYSDATE), '%1', SYSDATE)")
            .arg(n30));
    Commit(
        QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (TIPO, ID_DOCUMENTO, DATA_CRIACAO, DATA, "
                       "USUARIO, VALOR) VALUES ('P', 7004, SYSDATE, TRUNC(SYSDATE), '%1', 99999999.99)")
            .arg(n30));
    // The conversion's items and its destination of the realistic size.
    Commit(QStringLiteral("UPDATE KORVA_FIN.ITEM_CONVERSAO_PAGAR SET VALOR = 33333333.33"));
    Commit(
        QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 99999999.99 WHERE SEQUENCIAL_TITULO_PAGAR = 7304"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.ESPECIE_TITULO SET CODIGO_ESPECIE = SUBSTR('COOP' || "
                          "SEQUENCIAL_ESPECIE_TITULO, -5)"));
    // The attachments, the payments' observations and their bank documents.
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET DESCRICAO = '%1', NOME_ARQUIVO = '%2'")
               .arg(n255, NomeLongo(251) + QStringLiteral(".PDF")));
    Commit(QStringLiteral("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET OBSERVACAO = '%1'").arg(n255));
    Commit(
        QStringLiteral("UPDATE KORVA_FIN.MOVIMENTO_BANCARIO SET CODIGO_ESPECIE_MOVIMENTO = 'COO', DOCUMENTO = "
                       "SUBSTR('9876543210' || SEQUENCIAL_MOVIMENTO_BANCARIO, -10) WHERE SEQUENCIAL_MOVIMENTO_BANCARIO "
                       "IN (SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.PAGAMENTO_TITULO "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = 7004)"));
    // The advance 7403 under a key of ten digits and of the realistic size, with its cost
    // line and what it paid.
    Commit(
        QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 99999999.99 WHERE SEQUENCIAL_TITULO_PAGAR = 7403"));
    for (const char *tabela : {"TITULO_PAGAR", "CUSTO_TITULO_PAGAR"})
        Commit(
            QStringLiteral("UPDATE KORVA_FIN.%1 SET SEQUENCIAL_TITULO_PAGAR = %2 WHERE SEQUENCIAL_TITULO_PAGAR = 7403")
                .arg(QString::fromLatin1(tabela))
                .arg(kAdiantamento));
    Commit(QStringLiteral("UPDATE KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO SET SEQUENCIAL_TITULO_ADIANTAMENTO = %1 "
                          "WHERE SEQUENCIAL_TITULO_ADIANTAMENTO = 7403")
               .arg(kAdiantamento));
    // The advance 7010, of the realistic size and with the note, paid a title of ten digits.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                          "CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, "
                          "CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
                          "DATA_BAIXA, VALOR_PAGO, SITUACAO_APROVACAO, MODALIDADE_PAGAMENTO, USUARIO_CRIACAO, "
                          "NUMERO_TITULO_BANCO) VALUES (%1, 1, 1, 10, '%2', 1, 1, 'D', TRUNC(SYSDATE) - 5, "
                          "TRUNC(SYSDATE), TRUNC(SYSDATE), 99999999.99, TRUNC(SYSDATE), 99999999.99, 'N', '00', "
                          "'KORVA', '.')")
               .arg(kPagoPorAdiantamento)
               .arg(NomeLongo(19) + QStringLiteral("7")));
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_PAGO, "
                          "SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (%1, 7010, 99999999.99)")
               .arg(kPagoPorAdiantamento));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 99999999.99, SEQUENCIAL_NOTA_ENTRADA = 990 "
                          "WHERE SEQUENCIAL_TITULO_PAGAR = 7010"));
    // The conversion of a company of five digits, its titles and its own number of ten.
    Commit(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CODIGO_INDICE) VALUES "
                          "(98765, '%1', '11444777000242', 1)")
               .arg(n60));
    Commit(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 98765)"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.CONVERSAO_TITULO_PAGAR SET CODIGO_EMPRESA = 98765, SEQUENCIAL_CONVERSAO = "
                          "9876543210 WHERE SEQUENCIAL_CONVERSAO = 12"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.ITEM_CONVERSAO_PAGAR SET SEQUENCIAL_CONVERSAO = 9876543210, "
                          "SEQUENCIAL_TITULO_ORIGEM = SEQUENCIAL_TITULO_ORIGEM + %1, SEQUENCIAL_TITULO_DESTINO = "
                          "SEQUENCIAL_TITULO_DESTINO + %1 WHERE SEQUENCIAL_CONVERSAO = 12")
               .arg(kDestino - 7304));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_EMPRESA = 98765, CODIGO_EMPRESA_LOCAL = 98765, "
                          "SEQUENCIAL_TITULO_PAGAR = SEQUENCIAL_TITULO_PAGAR + %1 "
                          "WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 7301 AND 7304")
               .arg(kDestino - 7304));
    AbreTodos();
    for (const qint64 chave : {qint64(7004), kAdiantamento, qint64(7010), kDestino})
        AbreDetalhe(chave, Como::Altera, [&] {
            ConfereTamanhoAberto();
            std::set<std::string> fotos;
            for (const OutraColuna &c : kOutrasColunas) {
                if (c.Chave != chave)
                    continue;
                auto *pagina = dynamic_cast<TTabSheet *>(Acha(c.Pagina));
                ASSERT_NE(pagina, nullptr) << c.Pagina;
                EXPECT_TRUE(pagina->TabVisible()) << chave << " " << c.Pagina;
                for (const char *grade : {c.Grade, c.Tambem})
                    if (grade)
                        ConfereColuna(chave, c.Pagina, grade, c.Campo, c.Origem, c.Minimo, c.Livre);
                if (fotos.insert(c.Grade).second)
                    SalvaTela(D(), Db.TempDir(),
                              QStringLiteral("titulos_detalhe_outras_%1_%2.png")
                                  .arg(chave)
                                  .arg(QString::fromLatin1(c.Grade)));
            }
            // The note's buttons beside its grid, inside their group; the cancelled payment's
            // write-off read as the date stored.
            if (chave == 7004) {
                D()->PageControl1->SetActivePage(D()->TabSheet7);
                D()->grab();
                EXPECT_EQ(
                    D()->DBGrid6->CellText(0, D()->DBGrid6->ColumnByFieldName(QStringLiteral("DATA_BAIXA"))->Index()),
                    VistoDeFora(QStringLiteral("SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') FROM "
                                               "KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR WHERE "
                                               "SEQUENCIAL_TITULO_PAGAR = 7004"))
                        .toString());
                D()->PageControl1->SetActivePage(D()->TabSheet6);
                D()->grab();
                for (TControl *b :
                     {static_cast<TControl *>(D()->SpeedButton6), static_cast<TControl *>(D()->B_AnexosNotaEntrada)}) {
                    const QString fora = ForaDaJanela(b->Widget());
                    EXPECT_TRUE(fora.isEmpty()) << b->Name().toStdString() << " " << fora.toStdString();
                }
                EXPECT_FALSE(
                    D()->SpeedButton6->Widget()->geometry().intersects(D()->B_AnexosNotaEntrada->Widget()->geometry()));
            }
            // The advance's balance under its grids: values of the realistic size, a refund taken.
            if (chave == kAdiantamento) {
                D()->PageControl1->SetActivePage(D()->TabSheet6);
                D()->grab();
                for (const char *nome :
                     {"DBText_VALOR_ADIANTAMENTO", "DBText_T_COMPENSADO", "DBText_T_RESARCIDO", "DBText_SALDO"}) {
                    QWidget *w = dynamic_cast<TControl *>(Acha(nome))->Widget();
                    const QString mostrado = TextoMostrado(w);
                    EXPECT_FALSE(mostrado.isEmpty()) << nome;
                    const QString falta = FaltaEspaco(w, mostrado);
                    EXPECT_TRUE(falta.isEmpty())
                        << nome << " '" << mostrado.toStdString() << "' " << falta.toStdString();
                }
                EXPECT_EQ(TextoMostrado(dynamic_cast<TControl *>(Acha("DBText_VALOR_ADIANTAMENTO"))->Widget()),
                          QStringLiteral("99.999.999,99"));
            }
            // The conversion's own number, date and value above its grids.
            if (chave != kDestino)
                return;
            D()->PageControl1->SetActivePage(D()->tbs_Conversao);
            D()->grab();
            EXPECT_EQ(TextoMostrado(D()->DBTextConversao->Widget()), QStringLiteral("9876543210"));
            for (TDBText *t : {D()->DBTextConversao, D()->DBTextDataConversao, D()->DBTextValorConversao}) {
                const QString mostrado = TextoMostrado(t->Widget());
                EXPECT_FALSE(mostrado.isEmpty()) << t->Name().toStdString();
                const QString falta = FaltaEspaco(t->Widget(), mostrado);
                EXPECT_TRUE(falta.isEmpty())
                    << t->Name().toStdString() << " '" << mostrado.toStdString() << "' " << falta.toStdString();
            }
        });
}

// An occurrence recorded from the page, of a type of five digits typed whole into the entry
// dialog, takes the next key of ten: the page lists both whole after the save and after the
// title is reopened, and the next title lists its own under the following key.
TEST_F(TextosDoDetalhe, TitulosScreenshotOfAnOccurrenceRecordedWithKeysOfAllTheirDigits)
{
    Commit(QStringLiteral("DROP SEQUENCE KORVA_FIN.SQ_HISTORICO_OCORRENCIA"));
    Commit(QStringLiteral("CREATE SEQUENCE KORVA_FIN.SQ_HISTORICO_OCORRENCIA START WITH 9876543210 INCREMENT BY 1"));
    // A type without complement, as type 3 is, registered under a code of five digits.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, "
                          "TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) SELECT 98765, "
                          "DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, TIPO_MODIFICACAO, "
                          "ATUALIZA_TITULO FROM KORVA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = 3"));
    Commit(QStringLiteral(
        "INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (98765, 'KORVA')"));
    // The new row's key and type, whole in their columns of the page.
    const auto confere = [&](qint64 Chave, qint64 Id, const std::string &Contexto) {
        D()->PageControl1->SetActivePage(D()->TabSheet5);
        D()->grab();
        TDataGridBase *g = D()->DBGrid4;
        ASSERT_TRUE(D()->Q_HistoricoOcorrencia->Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), Id))
            << Contexto << " " << Chave;
        const int linha = D()->Q_HistoricoOcorrencia->RecNo() - 1;
        for (const auto &[campo, esperado] : {std::pair{"ID_HISTORICO_OCORRENCIA", QString::number(Id)},
                                              std::pair{"ID_OCORRENCIA_PAGAR", QStringLiteral("98765")}}) {
            const int coluna = g->ColumnByFieldName(QString::fromLatin1(campo))->Index();
            const QString texto = g->CellText(linha, coluna);
            EXPECT_EQ(texto, esperado) << Contexto << " " << Chave << " " << campo;
            const QString falta = FaltaNaColuna(g, coluna, texto);
            EXPECT_TRUE(falta.isEmpty()) << Contexto << " " << Chave << " " << campo << " " << falta.toStdString();
        }
    };
    AbreTodos();
    qint64 id = 9876543210;
    for (const qint64 chave : {7004, 7007}) {
        AbreDetalhe(chave, Como::Altera, [&] {
            ConfereTamanhoAberto();
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [&](TForm *f) {
                f->grab();
                auto *o = F_Titulo_Pagar_Detalhe_Ocorrencia;
                o->DBEdit1->SetFocus();
                QTest::keyClicks(o->DBEdit1, QStringLiteral("98765"));
                EXPECT_EQ(o->DBEdit1->Text(), QStringLiteral("98765"));
                const QString falta = FaltaEspaco(o->DBEdit1, o->DBEdit1->Text());
                EXPECT_TRUE(falta.isEmpty()) << chave << " the type typed " << falta.toStdString();
                o->DBEdit1->DoExit();
                SalvaTela(f, Db.TempDir(), QStringLiteral("titulos_ocorrencia_tipo_%1.png").arg(chave), 200);
                o->B_GravaClick(o->B_Grava);
            });
            D()->b_add_ocorrencia->Click();
            confere(chave, id, "saved");
            SalvaTela(D(), Db.TempDir(), QStringLiteral("titulos_detalhe_ocorrencia_%1.png").arg(chave));
        });
        EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE "
                                             "ID_HISTORICO_OCORRENCIA = %1 AND SEQUENCIAL_TITULO_PAGAR = %2 AND "
                                             "ID_OCORRENCIA_PAGAR = 98765")
                                  .arg(id)
                                  .arg(chave))
                      .toInt(),
                  1)
            << chave;
        AbreDetalhe(chave, Como::Altera, [&] {
            ConfereTamanhoAberto();
            confere(chave, id, "reopened");
        });
        ++id;
    }
}

// A number of twenty characters typed into the forecast's "Número", saved and reopened,
// reads whole; the next title shows its own number whole in the same place.
TEST_F(TextosDoDetalhe, ALongNumberTypedSavedAndReopenedReadsWhole)
{
    const QString numero = QStringLiteral("PREV ENERGIA 01/2027");
    ASSERT_EQ(numero.size(), 20);
    AbreTodos();
    AbreDetalhe(7009, Como::Altera, [&] {
        ConfereTamanhoAberto();
        ASSERT_TRUE(D()->DBEdit1->Enabled());
        D()->SetActiveControl(D()->DBEdit1);
        D()->DBEdit1->selectAll();
        QTest::keyClicks(D()->DBEdit1, numero);
        EXPECT_EQ(D()->DBEdit1->Text(), numero);
        EXPECT_NO_THROW(D()->B_GravaClick(D()->B_Grava)) << dialogs.Messages().join(u'|').toStdString();
        EXPECT_FALSE(Q()->UpdatesPending());
    });
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR "
                                         "WHERE SEQUENCIAL_TITULO_PAGAR = 7009"))
                  .toString(),
              numero);
    for (const auto &caso :
         {std::pair{qint64(7009), numero}, std::pair{qint64(7007), QStringLiteral("Reembolso 11/2026")}}) {
        const qint64 chave = caso.first;
        const QString esperado = caso.second;
        AbreDetalhe(chave, Como::Altera, [&] {
            ConfereTamanhoAberto();
            D()->grab();
            EXPECT_EQ(D()->DBEdit1->Text(), esperado);
            const QString falta = FaltaEspaco(D()->DBEdit1, D()->DBEdit1->Text());
            EXPECT_TRUE(falta.isEmpty()) << chave << " " << falta.toStdString();
        });
    }
}

// The sale order a title settled by compensation serves: its description of sixty capitals
// shows whole beside its number, the exchange closing beside it; an unknown order clears it.
TEST_F(TextosDoDetalhe, TheSaleOrdersDescriptionShowsWhole)
{
    Commit(QStringLiteral("UPDATE KORVA_VEN.ORDEM_VENDA SET DESCRICAO = '%1' WHERE ID_ORDEM_VENDA = 31")
               .arg(NomeLongo(60)));
    AbreTodos();
    AbreDetalhe(7002, Como::Altera, [&] {
        ConfereTamanhoAberto();
        D()->PageControl1->SetActivePage(D()->TabSheet1);
        D()->pnlOrdemVenda->SetVisible(true);
        D()->pnlFechamentoCambio->SetVisible(true);
        for (const auto &caso :
             {std::pair{QStringLiteral("31"), NomeLongo(60)}, std::pair{QStringLiteral("9999"), QString()}}) {
            D()->edtOrdemExp->SetText(caso.first);
            D()->edtOrdemExpExit(D()->edtOrdemExp);
            D()->grab();
            EXPECT_EQ(D()->lblOrdemVenda->Caption(), caso.second);
            const QString falta = FaltaEspaco(D()->lblOrdemVenda->Widget(), D()->lblOrdemVenda->Caption());
            EXPECT_TRUE(falta.isEmpty()) << caso.first.toStdString() << " " << falta.toStdString();
            EXPECT_FALSE(
                D()->pnlOrdemVenda->Widget()->geometry().intersects(D()->pnlFechamentoCambio->Widget()->geometry()));
            if (!caso.second.isEmpty())
                SalvaTela(D(), Db.TempDir(), QStringLiteral("titulos_detalhe_ordem_venda.png"));
        }
    });
}

} // namespace


namespace {

// The radio groups of the title detail and of the instalment window it opens, in both
// configurations of the academic origin: each group's title and choices in Portuguese,
// every choice whole beside its mark and inside the frame, the group clear of its panel's
// border and of its neighbours.
struct GrupoDeEscolhas {
    const char *Janela;
    const char *Grupo;
    int Academico; // the configuration "utiliza_academico"; -1 for both
    const char *Titulo;
    const char *Itens[9]; // ended by a null
};

const GrupoDeEscolhas kGrupos[] = {
    {"F_Titulo_Pagar_Detalhe",
     "RG_Origem",
     0,
     "Origem",
     {"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões", "Conversão",
      "Folha Pagamento"}},
    {"F_Titulo_Pagar_Detalhe",
     "RG_Origem",
     1,
     "Origem",
     {"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões", "Acadêmico", "Conversão",
      "Folha Pagamento"}},
    {"F_GerarParcelasContasPagar", "AdrockRadioGroup1", -1, "", {"Data Fixa", "Dia Fixo", "Projeção Dias"}},
    {"F_GerarParcelasContasPagar", "cxRadioGroup1", -1, "Origem", {"Manter  Origem", "Previsão"}},
};

class GruposDoDetalhe : public TextosDoDetalhe, public ::testing::WithParamInterface<int> {
protected:
    // Each group of the table on window Janela reads whole, with its own captions.
    void ConfereGrupos(TForm *Janela, const std::string &Contexto)
    {
        Janela->grab(); // laid out as drawn
        for (const GrupoDeEscolhas &g : kGrupos) {
            if (Janela->Name() != QString::fromLatin1(g.Janela) || (g.Academico >= 0 && g.Academico != GetParam()))
                continue;
            auto *grupo = dynamic_cast<TRadioGroupBase *>(Janela->FindComponent(QString::fromLatin1(g.Grupo)));
            ASSERT_NE(grupo, nullptr) << g.Grupo;
            QStringList itens;
            for (const char *const *i = g.Itens; *i; ++i)
                itens << QString::fromUtf8(*i);
            EXPECT_EQ(grupo->title(), QString::fromUtf8(g.Titulo)) << Contexto << " " << g.Grupo;
            EXPECT_EQ(grupo->Items(), itens) << Contexto << " " << g.Grupo;
            QStringList mostrados;
            for (const QAbstractButton *b : grupo->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
                if (b->isVisibleTo(grupo))
                    mostrados << b->text();
            EXPECT_EQ(mostrados.size(), itens.size()) << Contexto << " " << g.Grupo;
            for (const QString &m : mostrados)
                EXPECT_TRUE(itens.contains(m)) << Contexto << " " << g.Grupo << " '" << m.toStdString() << "'";
            const QString falta = FaltaNoGrupo(grupo);
            EXPECT_TRUE(falta.isEmpty()) << Contexto << " " << g.Grupo << ": " << falta.toStdString();
        }
    }
    QString Origem(qint64 Chave)
    {
        return VistoDeFora(
                   QStringLiteral("SELECT ORIGEM FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                       .arg(Chave))
            .toString();
    }
    QAbstractButton *Escolha(TRadioGroupBase *Grupo, const QString &Texto)
    {
        for (QAbstractButton *b : Grupo->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (b->text() == Texto)
                return b;
        ADD_FAILURE() << "no choice " << Texto.toStdString();
        return nullptr;
    }
};

// The forecast's origin chosen in the group, saved and reopened, shows checked in the whole
// group; the next title shows its own.
TEST_P(GruposDoDetalhe, TitulosScreenshotOfTheOriginGroupWithTheChoiceSavedAndReopened)
{
    const int academico = GetParam();
    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_ACADEMICO = %1").arg(academico));
    AbreTodos();
    AbreDetalhe(7009, Como::Altera, [&] {
        ConfereTamanhoAberto();
        ConfereGrupos(D(), "forecast");
        // A forecast being changed may only become another expense.
        QAbstractButton *outras = Escolha(D()->RG_Origem, QStringLiteral("Outras Despesas"));
        ASSERT_NE(outras, nullptr);
        ASSERT_TRUE(outras->isEnabled());
        outras->click();
        EXPECT_EQ(Campo("ORIGEM")->AsString(), QStringLiteral("D"));
        ConfereGrupos(D(), "changed");
        SalvaTela(D(), Db.TempDir(), QStringLiteral("titulos_detalhe_origem_%1.png").arg(academico));
        EXPECT_NO_THROW(D()->B_GravaClick(D()->B_Grava)) << dialogs.Messages().join(u'|').toStdString();
        EXPECT_FALSE(Q()->UpdatesPending());
    });
    EXPECT_EQ(Origem(7009), QStringLiteral("D"));
    for (const auto &[chave, origem] : {std::pair{qint64(7009), "D"}, std::pair{qint64(7007), "D"},
                                        std::pair{qint64(7304), "O"}, std::pair{qint64(7403), "A"}})
        AbreDetalhe(chave, Como::Altera, [&, chave = chave, origem = origem] {
            ConfereTamanhoAberto();
            const std::string contexto = std::to_string(chave);
            EXPECT_EQ(D()->RG_Origem->ItemIndex(), D()->IndiceValorOrigem(QString::fromLatin1(origem))) << contexto;
            ConfereGrupos(D(), contexto);
        });
}

// The instalment window's groups whole before and after a choice; a forecast instalment
// made with them is stored, and the window opened again on it shows them whole.
TEST_P(GruposDoDetalhe, TitulosScreenshotOfTheInstalmentWindowsGroupsWithTheirChoiceStored)
{
    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_ACADEMICO = %1").arg(GetParam()));
    // The forecast's local company, shown beside its code, of a name of sixty capitals.
    Commit(
        QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = '%1' WHERE CODIGO_EMPRESA = 1").arg(NomeLongo(60)));
    AbreTodos();
    double criada = 0;
    AbreDetalhe(7201, Como::Altera, [&] {
        ConfereTamanhoAberto();
        dialogs.OnModal(QStringLiteral("F_GerarParcelasContasPagar"), [&](TForm *f) {
            auto *g = static_cast<TF_GerarParcelasContasPagar *>(f);
            ConfereGrupos(g, "as opened");
            Escolha(g->AdrockRadioGroup1, QStringLiteral("Dia Fixo"))->click();
            Escolha(g->cxRadioGroup1, QStringLiteral("Previsão"))->click();
            ASSERT_TRUE(g->Panel2->Visible());
            ConfereGrupos(g, "forecast chosen");
            EXPECT_EQ(g->Label10->Caption(), NomeLongo(60));
            const QString falta = FaltaEspaco(g->Label10->Widget(), g->Label10->Caption());
            EXPECT_TRUE(falta.isEmpty()) << "the local company's name " << falta.toStdString();
            for (TControl *c : {static_cast<TControl *>(g->EditEmpresaLocal), static_cast<TControl *>(g->B_Local),
                                static_cast<TControl *>(g->cxDateEdit2)})
                EXPECT_FALSE(g->Label10->Widget()->geometry().intersects(c->Widget()->geometry()))
                    << c->Name().toStdString();
            SalvaTela(g, Db.TempDir(), QStringLiteral("titulos_parcelas_grupos_%1.png").arg(GetParam()), 200);
            g->Edit1->SetText(QStringLiteral("1"));
            dialogs.Expect(QStringLiteral("Confirma a criação das parcelas?"), mrYes);
            g->B_OKClick(g->B_OK);
            criada = g->v_new_sequencial;
            f->SetModalResult(mrCancel);
        });
        D()->b_parcelaClick(D()->b_parcela);
    });
    ASSERT_NE(criada, 0);
    EXPECT_EQ(Origem(qint64(criada)), QStringLiteral("P"));
    // Opened again on the instalment made and on the next title: the origin back to its first choice.
    for (const qint64 chave : {qint64(criada), qint64(7004)})
        AbreDetalhe(chave, Como::Altera, [&, chave = chave] {
            ConfereTamanhoAberto();
            dialogs.OnModal(QStringLiteral("F_GerarParcelasContasPagar"), [&](TForm *f) {
                auto *g = static_cast<TF_GerarParcelasContasPagar *>(f);
                EXPECT_EQ(g->cxRadioGroup1->ItemIndex(), 0) << chave;
                ConfereGrupos(g, std::to_string(chave));
                f->SetModalResult(mrCancel);
            });
            D()->b_parcelaClick(D()->b_parcela);
        });
}

INSTANTIATE_TEST_SUITE_P(Academico, GruposDoDetalhe, ::testing::Values(0, 1),
                         [](const auto &i) { return i.param ? std::string("WithAcademic") : std::string("Without"); });

} // namespace
