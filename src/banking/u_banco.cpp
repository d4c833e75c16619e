/*
 * Shows the banks in a read-only grid and passes every insertion, change and deletion to a detail
 * window that works on the same query. The statements that write a bank are generated from one
 * list of column names, which also decides which fields of a new bank start at zero. The detail
 * window is created with this one, linked to the query, and freed before the base class takes its
 * own parts down. Two query events supply the starting values of a new bank and correct its first
 * remittance number before it is posted.
 */
#include "banking/u_banco.h"

#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "banking/u_banco_detalhe.h"
#include "core/u_biblioteca.h"
#include "korvafin/exports.h"

TF_Banco *F_Banco = nullptr;

namespace {
// The columns the bank window writes; the list reads further ones it carries unchanged.
const char *const kColunas[] = {"CODIGO_BANCO",
                                "NOME",
                                "HOME_PAGE",
                                "BANCO_CORRESPONDENTE",
                                "REMESSA_PAGAMENTO_ELETRONICO",
                                "RETORNO_PAGAMENTO_ELETRONICO",
                                "LEIAUTE_PAGFOR",
                                "CODIGO_ISPB",
                                "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
                                "DENSIDADE_GRAVACAO_PAGFOR",
                                "NUMERO_INICIAL_REMESSA_PAGFOR",
                                "QUANTIDADE_LINHAS",
                                "LARGURA",
                                "QUANTIDADE_CHEQUES",
                                "IMPRESSAO_OITAVOS",
                                "DIGITO_IMPRESSORA_CHEQUE",
                                "LINHA_VALOR",
                                "COLUNA_VALOR",
                                "LINHA_EXTENSO1",
                                "COLUNA_EXTENSO1",
                                "LINHA_EXTENSO2",
                                "COLUNA_EXTENSO2",
                                "LINHA_NOMINAL",
                                "COLUNA_NOMINAL",
                                "LINHA_DATA",
                                "COLUNA_DATA",
                                "LINHA_ANO",
                                "COLUNA_ANO",
                                "COLUNA_VALOR_CHEQUE2",
                                "COLUNA_EXTENSO1_CHEQUE2",
                                "COLUNA_EXTENSO2_CHEQUE2",
                                "COLUNA_NOMINAL_CHEQUE2",
                                "COLUNA_DATA_CHEQUE2",
                                "COLUNA_ANO_CHEQUE2",
                                "COLUNA_VALOR_CHEQUE3",
                                "COLUNA_EXTENSO1_CHEQUE3",
                                "COLUNA_EXTENSO2_CHEQUE3",
                                "COLUNA_NOMINAL_CHEQUE3",
                                "COLUNA_DATA_CHEQUE3",
                                "COLUNA_ANO_CHEQUE3",
                                "LINHA_VENCIMENTO",
                                "COLUNA_VENCIMENTO",
                                "DESCRICAO_VENCIMENTO",
                                "ANO_QUANTIDADE_CASAS",
                                "TIPO_NUMERACAO_BOLETO",
                                "NUMERO_DOCUMENTO_BOLETO",
                                "TAXA",
                                "ENDERECO",
                                "CIDADE",
                                "CEP",
                                "SEQUENCIAL_CONTA_GARANTIDA",
                                "INCIDE_FLUXO",
                                "SEQUENCIAL_CONTA_COBRANCA"};

// The first remittance number is never stored empty.
QString Valor(const QString &Coluna)
{
    const QString p = QLatin1Char(':') + Coluna;
    // Only this column is wrapped, giving "NVL(:NUMERO_INICIAL_REMESSA_PAGFOR, 1)"; for NOME the
    // result is just ":NOME".
    return Coluna == QLatin1String("NUMERO_INICIAL_REMESSA_PAGFOR")
        ? QStringLiteral("NVL(") + p + QStringLiteral(", 1)")
        : p;
}

// Both lists are filled in the same pass over kColunas, so each value stands at the position of
// its column. A column added to kColunas is therefore written by the insert and the update alike,
// and must exist in the table and in the list query.
QString Insere()
{
    QStringList colunas, valores;
    for (const char *c : kColunas) {
        colunas << QString::fromLatin1(c);
        valores << Valor(QString::fromLatin1(c));
    }
    return QStringLiteral("INSERT INTO KORVA_FIN.BANCO (") + colunas.join(QStringLiteral(", ")) +
        QStringLiteral(")\nVALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The code is among the columns being set, so a bank's code can itself be changed. That is why the
// row is found by :OLD_CODIGO_BANCO, the value before the edit, and not by the new one.
QString Altera()
{
    QStringList pares;
    for (const char *c : kColunas)
        pares << QString::fromLatin1(c) + QStringLiteral(" = ") + Valor(QString::fromLatin1(c));
    return QStringLiteral("UPDATE KORVA_FIN.BANCO SET ") + pares.join(QStringLiteral(", ")) +
        QStringLiteral("\n WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
}

// B.* brings every column of the bank, so each parameter of the generated statements has a field
// to take its value from. The left join keeps banks that have no account linked; their
// NUMERO_CONTA and NOME_CONTA come back null.
const QString kLista = QStringLiteral("SELECT B.*, C.NUMERO_CONTA, C.NOME NOME_CONTA\n"
                                      "  FROM KORVA_FIN.BANCO B\n"
                                      "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE C\n"
                                      "    ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
                                      " ORDER BY B.CODIGO_BANCO");
} // namespace

TF_Banco::TF_Banco(TComponent *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_Banco"));
    SetCaption(QStringLiteral("Banco"));
    SetBounds(0, 0, 620, 420);
    Q_Banco = ConsultaGravavel(this, "Q_Banco", kLista, U_Banco, Insere(), Altera(),
                               QStringLiteral("DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    DS_Banco = Fonte(this, "DS_Banco", Q_Banco);
    DBGrid1 = CriaControle<TDBGrid>(this, this, "DBGrid1", 0, 40, 620, 380);
    DBGrid1->SetDataSource(DS_Banco);
    // Nothing is typed in the grid; a double click goes through the change button to the detail
    // window.
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"))->Alignment =
        Qt::AlignRight | Qt::AlignVCenter;
    DBGrid1->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"))->SetWidth(300);
    DBGrid1->AddColumn(QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"))->SetWidth(200);
    DBGrid1->OnTitleClick = [this](TColumn *c) { OnCliqueTitulo(c); };
    DBGrid1->OnDblClick = [this](TObject *) { B_Altera->Click(); };
    Q_Banco->AfterInsert = [this](TDataSet *d) { Q_BancoAfterInsert(d); };
    Q_Banco->BeforePost = [this](TDataSet *d) { Q_BancoBeforePost(d); };
    B_Novo->OnClick = [this](TObject *s) { Novo1Click(s); };
    // The base leaves printing off; the bank list prints its grid as a listing.
    B_Print->SetEnabled(true);
    Grid = DBGrid1;
    // The global points to the window built last. The destructor clears it only if it still points
    // to the window being destroyed, so an older window going away does not erase a newer one.
    F_Banco = this;
}

TF_Banco::~TF_Banco()
{
    if (F_Banco == this)
        F_Banco = nullptr;
}

// The base runs first, then MainTable is set, and only then is the detail window made and bound to
// the same query. The handlers for new, change and delete use F_Banco_Detalhe without testing it,
// so they need this to have run.
void TF_Banco::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = Q_Banco;
    F_Banco_Detalhe = CreateForm<TF_Banco_Detalhe>(this);
    F_Banco_Detalhe->Liga(Q_Banco);
}

// The detail window is bound to Q_Banco, so it goes first, while the query still exists. Clearing
// the pointer keeps a second call from freeing it twice.
void TF_Banco::FormDestroy(TObject *Sender)
{
    if (F_Banco_Detalhe) {
        F_Banco_Detalhe->Free();
        F_Banco_Detalhe = nullptr;
    }
    TF_EntryGrid2::FormDestroy(Sender);
}

void TF_Banco::Novo1Click(TObject *)
{
    F_Banco_Detalhe->NovoRegistro(Q_Banco);
}

void TF_Banco::B_AlteraClick(TObject *)
{
    // With no bank in the list there is no record to open, and the click does nothing.
    if (Q_Banco->IsEmpty())
        return;
    // The change reads the user's rights and, without the update right, shows the bank
    // for reading only ("Visualiza").
    F_Banco_Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick(TObject *)
{
    F_Banco_Detalhe->ExcluiRegistro(Q_Banco);
}

// Runs when a record has just been inserted and gives it values the user can still change in the
// detail window. The remittance number starts at 1, the same floor that Q_BancoBeforePost and the
// NVL in the statements keep.
void TF_Banco::Q_BancoAfterInsert(TDataSet *DataSet)
{
    DataSet->FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->SetAsInteger(0);
    DataSet->FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->SetAsString(QStringLiteral("CNAB 240"));
    DataSet->FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"))->SetAsInteger(1);
    // The cheque form and every position on it start at 0 (not printed).
    for (const char *c : kColunas) {
        const QLatin1String coluna(c);
        // The two prefixes take in the position columns of the second and third cheque as well,
        // such as COLUNA_ANO_CHEQUE3. The other four names match neither prefix (QUANTIDADE_LINHAS
        // does not begin with LINHA_) and are compared whole. A new LINHA_ or COLUNA_ column in
        // kColunas gets its zero without a change here.
        if (coluna.startsWith(QLatin1String("LINHA_")) || coluna.startsWith(QLatin1String("COLUNA_")) ||
            coluna == QLatin1String("QUANTIDADE_LINHAS") || coluna == QLatin1String("LARGURA") ||
            coluna == QLatin1String("QUANTIDADE_CHEQUES") || coluna == QLatin1String("IMPRESSAO_OITAVOS"))
            DataSet->FieldByName(coluna)->SetAsInteger(0);
    }
    DataSet->FieldByName(QStringLiteral("DESCRICAO_VENCIMENTO"))->SetAsString(QStringLiteral("BOM PARA "));
    DataSet->FieldByName(QStringLiteral("ANO_QUANTIDADE_CASAS"))->SetAsInteger(4);
    DataSet->FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO"))->SetAsString(QStringLiteral("B"));
    DataSet->FieldByName(QStringLiteral("NUMERO_DOCUMENTO_BOLETO"))->SetAsString(QStringLiteral("T"));
}

void TF_Banco::Q_BancoBeforePost(TDataSet *DataSet)
{
    TField *numero = DataSet->FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    // An emptied field, 0 or a negative number becomes 1, while 7 stays 7. The NVL in the
    // statements covers only null, so zero and negatives are caught here.
    if (numero->IsNull() || numero->AsInteger() < 1)
        numero->SetAsInteger(1);
}

// The bank list for the host's own use: in the system it is opened from the payment
// method window's "Cadastrar Bancos" buttons.
KORVAFIN_EXPORT void ex_banco(std::int32_t, bool Modal)
{
    ExportaJanela(F_Banco, Modal);
}
