// The title detail at its default size shows every text and number its columns may hold
// whole: each control of the header and of every page with the widest realistic value of
// its column's length (upper-case names, codes of all their digits; amounts up to
// 99.999.999,99, a title's realistic size), each grid column with such a row; a long
// number typed, saved and reopened reads whole, and the next title its own.
#include "detalhe_titulo_fixture.h"

#include "fixture/captura_tela.h"
#include "fixture/texto_inteiro.h"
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
        D()->resize(1008, 574);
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
};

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
    AbreTodos();
    for (const qint64 chave : {7004, 7201, 7007, 5002})
        AbreDetalhe(chave, Como::Altera, [&] {
            D()->resize(1008, 574);
            for (const Coluna &c : kColunas)
                if (c.Chave == chave)
                    ConfereColuna(chave, c.Pagina, c.Grade, c.Campo, c.Origem,
                                  c.Campo == std::string("VALOR") || QByteArray(c.Campo).startsWith("VALOR_") ? 13 : 7,
                                  false);
            SalvaTela(D(), Db.TempDir(), QStringLiteral("titulos_detalhe_grade_%1.png").arg(chave));
        });
}

// The other pages' grids, each with a row holding the longest values of its columns: the
// goods-receipt note, the advances used and the titles an advance paid, both cancellation
// histories, the conversion's two sides, the attachments and the payment history's document
// and observation. A free text of 255 characters (an attachment's description or file name,
// a payment's observation) shows as much as the widest column allows and is read whole in
// its own window: its column is that wide. A number a key holds is not widened.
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
    {7403, "TabSheet6", "cxGrid1", "NUMERO_TITULO", "TITULO_PAGAR.NUMERO_TITULO VARCHAR2(20)", 20},
    {7403, "TabSheet6", "cxGrid1", "RAZAO_SOCIAL", "FORNECEDOR.RAZAO_SOCIAL VARCHAR2(60)", 60},
    {7403, "TabSheet6", "cxGrid1", "VALOR_PAGO", "PAGAMENTO_TIT_COM_ADIANTAMENTO.VALOR_PAGO NUMBER(15,2)", 13},
    {7004, "TabSheet7", "DBGrid6", "NUMERO_PAGAMENTO", "PAGAMENTO_ELETRONICO.NUMERO_PAGAMENTO NUMBER(10)", 10},
    {7004, "TabSheet7", "DBGrid6", "MODALIDADE_PAGAMENTO", "TITULO_PAGAR_MODALIDADE.MODALIDADE_PAGAMENTO VARCHAR2(3)",
     3},
    {7004, "TabSheet7", "DBGrid6", "RETORNO", "HISTORICO_CANCELAMENTO_PAGFOR.RETORNO 'R', as 'Rejeitado'", 9},
    {7004, "TabSheet7", "DBGrid6", "USUARIO_CANCELAMENTO",
     "HISTORICO_CANCELAMENTO_PAGFOR.USUARIO_CANCELAMENTO VARCHAR2(30)", 30},
    {7004, "tbHistoricoCancelamentoBaixa", "grdHistorico", "USUARIO",
     "HISTORICO_CANCELAMENTO_LIQUIDA.USUARIO VARCHAR2(30)", 30},
    {7004, "tbHistoricoCancelamentoBaixa", "grdHistorico", "VALOR", "HISTORICO_CANCELAMENTO_LIQUIDA.VALOR NUMBER(15,2)",
     13},
    {7304, "tbs_Conversao", "dbg_Origem", "Esp", "ESPECIE_TITULO.CODIGO_ESPECIE VARCHAR2(5)", 5, false, "dbg_Destino"},
    {7304, "tbs_Conversao", "dbg_Origem", "Número Título", "TITULO_PAGAR.NUMERO_TITULO VARCHAR2(20)", 20, false,
     "dbg_Destino"},
    {7304, "tbs_Conversao", "dbg_Origem", "Valor", "ITEM_CONVERSAO_PAGAR.VALOR NUMBER(15,2)", 13},
    {7304, "tbs_Conversao", "dbg_Destino", "Valor", "TITULO_PAGAR.VALOR NUMBER(15,2)", 13},
    {7004, "tabAnexos", "cxGridAnexos", "DESCRICAO", "TITULO_PAGAR_ANEXOS.DESCRICAO VARCHAR2(255)", 255, true},
    {7004, "tabAnexos", "cxGridAnexos", "NOME_ARQUIVO", "TITULO_PAGAR_ANEXOS.NOME_ARQUIVO VARCHAR2(255)", 255, true},
    {7004, "TabSheet3", "DBGrid1", "DOCUMENTO",
     "'(' MOVIMENTO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO VARCHAR2(3) ') ' MOVIMENTO_BANCARIO.DOCUMENTO VARCHAR2(10)", 16},
    {7004, "TabSheet3", "DBGrid1", "OBSERVACAO", "PAGAMENTO_TITULO.OBSERVACAO VARCHAR2(255)", 255, true},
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
                          "VALUES (9990, 1, 1, 9876543210, TRUNC(SYSDATE))"));
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
                          "SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, VALOR) VALUES (9990, 7007, '%1', 1)")
               .arg(NomeLongo(3)));
    Commit(
        QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (SEQUENCIAL_TITULO_PAGAR, "
                       "SEQUENCIAL_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, RETORNO, DATA_BAIXA, USUARIO_CANCELAMENTO, "
                       "DATA_CANCELAMENTO) VALUES (7004, 9990, 9990, 'R', TRUNC(SYSDATE), '%1', SYSDATE)")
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
    AbreTodos();
    for (const qint64 chave : {7004, 7403, 7304})
        AbreDetalhe(chave, Como::Altera, [&] {
            D()->resize(1008, 574);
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
        });
}

// A number of twenty characters typed into the forecast's "Número", saved and reopened,
// reads whole; the next title shows its own number whole in the same place.
TEST_F(TextosDoDetalhe, ALongNumberTypedSavedAndReopenedReadsWhole)
{
    const QString numero = QStringLiteral("PREV ENERGIA 01/2027");
    ASSERT_EQ(numero.size(), 20);
    AbreTodos();
    AbreDetalhe(7009, Como::Altera, [&] {
        D()->resize(1008, 574);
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
            D()->resize(1008, 574);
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
        D()->resize(1008, 574);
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
